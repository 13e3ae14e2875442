/*
 * Wraps the reading and writing of an options file around callbacks that know its contents. Only
 * platform::EErreur is caught; other exceptions reach the caller.
 */
#include "foundation/options_file.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"

#include <filesystem>

namespace foundation {

void LireFichierOptions(const std::string& fichier,
                        const std::function<void(const platform::IniFile&)>& lire,
                        const std::function<void()>& parDefaut,
                        const std::function<void(const std::string&)>& ecrire,
                        const std::function<void()>& illisible) {
    if (!platform::FichierExiste(fichier)) {
        parDefaut();
        ecrire(fichier);
        return;
    }
    try {
        const platform::IniFile ini(fichier);
        // An EErreur thrown by lire is caught too, so illisible may run after some options have
        // already been set.
        lire(ini);
    } catch (const platform::EErreur&) {
        illisible();
    }
}

void EcrireFichierOptions(const std::string& fichier,
                          const std::function<void(platform::IniFile&)>& ecrire,
                          bool& echecSignale) {
    try {
        platform::IniFile ini(fichier);
        ecrire(ini);
        ini.UpdateFile();
        // Reached only once UpdateFile has returned, so a later failure is reported afresh.
        echecSignale = false;
    } catch (const platform::EErreur& e) {
        if (echecSignale)
            return;
        // Set before the message is shown, so a write that fails meanwhile with the same flag
        // stays silent.
        echecSignale = true;
        const std::string dossier = std::filesystem::path(fichier).parent_path().string() + "/";
        if (!DossierEnLectureSeule(dossier, true))
            AfficherMessage(e.what());
    }
}

} // namespace foundation
