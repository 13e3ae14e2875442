// Korvalin's program body, driven as a user would: once the frame shows, the
// background picture dialog of the open board is opened (it lists the
// scanners), closed with Cancel, and the frame closed. Any other question on
// the way is answered with its Cancel. Prints "TDlg120" once the dialog was
// seen; the exit status is the program's.
#include "board/dialogs/background_dialog.h"
#include "board/editor/child.h"
#include "board/editor/command_table.h"
#include "board/editor/korvalin_program.h"
#include "board/editor/main_frame.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>

namespace {

editor::TMDI_KORVALIN* Cadre() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<editor::TMDI_KORVALIN*>(w))
            return f;
    return nullptr;
}

void Piloter() {
    // Modal windows go with their Cancel; the picture dialog is noted.
    auto* fermer = new QTimer(qApp);
    QObject::connect(fermer, &QTimer::timeout, [] {
        QWidget* m = QApplication::activeModalWidget();
        if (m == nullptr)
            return;
        if (dynamic_cast<dialogs::TDlg120*>(m) != nullptr) {
            std::printf("TDlg120\n");
            std::fflush(stdout);
        }
        std::fprintf(stderr, "modal: %s %s\n", m->metaObject()->className(),
                     m->windowTitle().toUtf8().constData());
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
    });
    fermer->start(300);
    auto* ouvrir = new QTimer(qApp);
    QObject::connect(ouvrir, &QTimer::timeout, [ouvrir] {
        editor::TMDI_KORVALIN* f = Cadre();
        if (f == nullptr || QApplication::activeModalWidget() != nullptr || f->Enfants().empty())
            return;
        ouvrir->stop();
        editor::ExecuterCommandeNommee(*f, *f->Enfants().front(), "MenuImageFond");
        QTimer::singleShot(100, f, [f] { f->close(); });
    });
    ouvrir->start(200);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Piloter)

int main(int argc, char** argv) {
    return editor::ExecuterKorvalin(argc, argv);
}
