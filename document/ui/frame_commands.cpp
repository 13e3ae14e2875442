/*
 * Opens the about and internet dialogs, each living only for its call, and starts another program
 * of the family unless it already runs.
 */
#include "document/ui/frame_commands.h"

#include "foundation/files_folders.h"
#include "foundation/ui/info_dialog.h"
#include "foundation/ui/internet_dialog.h"
#include "foundation/version.h"

namespace document {

void MenuAPropos(QWidget* owner, const std::string& programme, const std::string& fichier) {
    foundation::TDlgInfo info(owner, programme, foundation::VersionLogiciel(), 1);
    // Set before exec, which returns only once the dialog is closed.
    info.FichierDeTravail = fichier;
    info.exec();
}

void MenuRessourceInternet(QWidget* owner) {
    foundation::TDlgInternet dlg(owner);
    dlg.exec();
}

void LancerProgrammeFamille(const std::string& executable, const std::string& titre) {
    if (foundation::ProgrammeDejaLance(titre, true))
        return;
    // The name is joined directly to DossierExe's folder.
    foundation::ExecuterProgramme(foundation::DossierExe() + executable, {});
}

} // namespace document
