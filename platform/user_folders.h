// The folders the programs keep their files in, taken from the XDG base
// folders and from the process. Every folder text ends with "/"; none is
// ever case-folded.
//
//   roaming application data   $XDG_CONFIG_HOME, else ~/.config/
//   local application data     $XDG_DATA_HOME, else ~/.local/share/
//   machine-wide data          first folder of $XDG_CONFIG_DIRS, else /etc/xdg/
//                              (installed by the administrator; users read it)
//   documents                  the folder "xdg-user-dir DOCUMENTS" names, else
//                              ~/Documents/ (also when it just answers the home)
//   programs                   /usr/bin/
//   temporary files            a private folder (mode 0700) of this user in
//                              $TMPDIR, else /tmp/
#pragma once

#include <string>

namespace platform {

// $HOME when it is an absolute path, else the account's home folder.
std::string DossierPersonnel();
std::string DossierConfigUtilisateur();
std::string DossierDonneesUtilisateur();
std::string DossierConfigMachine();
std::string DossierDocuments();
std::string DossierProgrammes();

// $TMPDIR when it is an absolute path, else /tmp/. Shared by every user:
// files go into DossierTemporairePrive instead.
std::string DossierTemporaireSysteme();

// "zentira-<uid>/" in the shared temporary folder, created with mode 0700.
// When that name is taken by anything but a folder of this user that no one
// else may enter (a link, another owner, wider rights), a new folder with a
// unique name is made and used for the rest of the run. Empty when no folder
// can be made.
std::string DossierTemporairePrive();

// The private folder of sockets and locks: "zentira/" in $XDG_RUNTIME_DIR
// when that is a folder of this user closed to others, else the private
// temporary folder. Empty when neither can be made.
std::string DossierExecutionPrive();

// Creates an empty file (mode 0600) with a name not yet used in the folder:
// the name given with "-" and six random characters before its extension
// ("Korvalin.cps" gives "Korvalin-k3X9aQ.cps"). The path of the file; empty
// when it cannot be created.
std::string CreerFichierTemporaire(const std::string& dossier, const std::string& nom);

// The running executable's path (from /proc/self/exe); empty when unknown.
std::string CheminExecutable();

} // namespace platform
