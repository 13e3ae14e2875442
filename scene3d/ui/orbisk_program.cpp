/*
 * Starts the Qt application in French, builds the main window, applies the language of its checked
 * button and returns the event loop's exit code.
 */
#include "scene3d/ui/orbisk_program.h"

#include "foundation/files_folders.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/version.h"
#include "render/ui/model_options_3d_dialog.h"
#include "scene3d/pack_lines.h"
#include "scene3d/ui/child.h"
#include "scene3d/ui/orbisk_translation.h"

#include <QApplication>

namespace scene3d {

int ExecuterOrbisk(int argc, char** argv) {
    foundation::DefinirLigneCommande(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orbisk");
    foundation::InitialiserVersion(foundation::TSoft::OB3);
    DefinirLangueInterface(kFrancais);
    foundation::ChargerTraductionsQt();
    foundation::InstallerBoitesMessages();
    TChild fenetre;
    // The per-model options asked while a scene is written.
    render::InstallerDialogueOptionPac(&fenetre);
    // The buttons exist only once the window is built, and windows bound to the form by then are
    // retranslated here; with none checked, French stays.
    FTrad().SetLanguage(fenetre.RBFrancais, fenetre.RBEnglish, fenetre.RBSpanish);
    fenetre.show();
    return QApplication::exec();
}

} // namespace scene3d
