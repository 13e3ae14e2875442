#include "footprint/editor/child.h"

#include "footprint/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "platform/errors.h"

#include <QCloseEvent>
#include <QPalette>

#include <filesystem>

namespace footprint {

TChild::TChild(TMDI* frame, int nature, const std::string& chemin)
    : Cp(std::make_unique<model::TComposant>()), FileName(chemin), frame_(frame) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Child");
    setAutoFillBackground(true);
    QPalette pal = palette();
    const platform::TColor c = OptionCourante().Couleur[0];
    pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    setPalette(pal);
    if (nature == 2) {
        NewFile = false;
        if (foundation::VerifierFichierExiste(chemin)) {
            try {
                auto lu = std::make_unique<model::TComposant>();
                lu->LireFichier(chemin);
                Cp = std::move(lu);
            } catch (const platform::EErreur& e) {
                foundation::AfficherMessage(e.what());
            }
        }
    }
    setWindowTitle(QString::fromStdString(std::filesystem::path(chemin).filename().string()));
}

TChild::~TChild() = default;

bool TChild::Fermer() {
    return true;
}

void TChild::closeEvent(QCloseEvent* event) {
    if (!Fermer()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace footprint
