/*
 * Asks for the block file to save or open and returns its path, empty when the user gives up. Both
 * dialogs start from one common setup and end in one common run; the opening one adds a preview
 * that follows the highlighted file. The pair of functions sits in one shared object that callers
 * reach by reference.
 */
#include "board/editor/block_dialogs.h"

#include "foundation/text_helpers.h"
#include "model/board_options.h"
#include "render/ui/block_picture.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace editor {

namespace {

constexpr int kTailleApercu = 160;

QFileDialog* NouveauDialogue(QWidget* parent, const std::string& dossier) {
    auto* dlg = new QFileDialog(parent, {}, QString::fromStdString(dossier),
                                QString::fromStdString(FiltreDialogue(kFiltreBloc)));
    // The opening dialog adds its preview to the layout of Qt's own dialog, which a native one
    // would not show.
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->setDefaultSuffix(QString::fromStdString(foundation::ExtensionSansPoint(".kvb")));
    return dlg;
}

std::string Choix(QFileDialog& dlg) {
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().front().toStdString();
}

} // namespace

// Splits at the first bar only: "Blocs|*.kvb" becomes "Blocs (*.kvb)", and a text without a bar
// comes back unchanged.
std::string FiltreDialogue(const std::string& filtre) {
    const std::size_t barre = filtre.find('|');
    if (barre == std::string::npos)
        return filtre;
    return filtre.substr(0, barre) + " (" + filtre.substr(barre + 1) + ")";
}

bool MontrerApercuBloc(QLabel& apercu, const std::string& fichier) {
    const QImage image = fichier.empty()
                             ? QImage()
                             : render::ApercuBloc(fichier, QSize(kTailleApercu, kTailleApercu),
                                                  model::OptionCourante());
    // A null image clears the label, so the preview of the file highlighted before does not
    // linger.
    apercu.setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    return !image.isNull();
}

TDialoguesBloc& DialoguesBloc() {
    static TDialoguesBloc d{
        [](QWidget* parent, const std::string& dossier) {
            // Deletes the dialog on return; the parent alone would keep it until its own end.
            std::unique_ptr<QFileDialog> dlg(NouveauDialogue(parent, dossier));
            // The dialog asks before replacing a file (Qt's default).
            dlg->setAcceptMode(QFileDialog::AcceptSave);
            return Choix(*dlg);
        },
        [](QWidget* parent, const std::string& dossier) {
            std::unique_ptr<QFileDialog> dlg(NouveauDialogue(parent, dossier));
            dlg->setFileMode(QFileDialog::ExistingFile);
            auto* apercu = new QLabel(dlg.get());
            apercu->setObjectName("Apercu");
            apercu->setFixedSize(kTailleApercu, kTailleApercu);
            apercu->setAlignment(Qt::AlignCenter);
            // Column indices start at 0, so columnCount() is the first free column, and the label
            // spans all the rows there.
            if (auto* grille = qobject_cast<QGridLayout*>(dlg->layout()))
                grille->addWidget(apercu, 0, grille->columnCount(), grille->rowCount(), 1);
            QObject::connect(dlg.get(), &QFileDialog::currentChanged, apercu,
                             [apercu](const QString& f) {
                                 // A highlighted folder is passed on as an empty name, which
                                 // empties the preview.
                                 MontrerApercuBloc(*apercu, QFileInfo(f).isFile() ? f.toStdString()
                                                                                  : std::string());
                             });
            return Choix(*dlg);
        }};
    return d;
}

} // namespace editor
