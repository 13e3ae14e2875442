/*
 * Prepares the defaults and shared services, then shows the single window and runs the Qt event
 * loop until it ends.
 */
#include "viewers/vire/vire_program.h"

#include "document/ui/program_icon.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/wait_window.h"
#include "foundation/version.h"
#include "viewers/vire/child.h"

#include <QApplication>

namespace viewers::vire {

int ExecuterVire(int argc, char** argv) {
    // No argument is taken: the command line only tells where the program lies.
    foundation::DefinirLigneCommande(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("VIRE");
    foundation::InitialiserVersion(foundation::TSoft::KV);
    // The defaults must be filled before the window is built, because its constructor reads the
    // options file with them as fallback values.
    OptionParDefaut(OptionDefaut());
    foundation::DossiersParDefaut(foundation::OptionDossierDefaut(), foundation::TSoft::KV);
    foundation::ChargerTraductionsQt();
    foundation::InstallerBoitesMessages();
    foundation::InstallerTraitementMessages();
    foundation::DefinirPolicesEcranQt();
    document::PoserIconeProgramme("vire");

    // Built after app and destroyed before it; its destructor saves the options once the event
    // loop has ended.
    TChild fenetre;
    fenetre.show();
    return QApplication::exec();
}

} // namespace viewers::vire
