/*
 * Brings the utility up and runs its message loop until the window closes. The relay program's
 * path is read from the settings once, as the window is built, and handed to its constructor.
 */
#include "assoc/ui/quillet_program.h"

#include "assoc/ui/quillet_window.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/translation.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/translation_form.h"
#include "foundation/version.h"
#include "platform/ini_file.h"

#include <QApplication>

namespace assoc {

std::string ScaldornConfigure() {
    try {
        const platform::IniFile ini(foundation::NomFichierIni(foundation::kIniOptions));
        return ini.ReadString("Scaldorn", "Programme", "");
    } catch (const std::exception&) {
        // An unreadable settings file leaves the usual look-up.
        return {};
    }
}

int ExecuterQuillet(int argc, char** argv) {
    foundation::DefinirLigneCommande(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillet");
    // Comes before the window, whose constructor reads VersionLogiciel for its version label.
    foundation::InitialiserVersion(foundation::TSoft::KV);
    foundation::ChargerTraductionsQt();
    foundation::InstallerBoitesMessages();
    // A local of this function, so it lasts through the message loop and is destroyed after the
    // window.
    foundation::TFTrad traduction;
    foundation::DefinirLangueActive(1);
    TForm1 fenetre(ScaldornConfigure());
    fenetre.show();
    return QApplication::exec();
}

} // namespace assoc
