// A program's options file, read and written the one way every program of
// the family does it: a missing file gives the defaults, which are written at
// once; a file that cannot be read gives the defaults; a write that fails is
// said once while the writes keep failing (a read-only folder by its own
// message).
#pragma once

#include <functional>
#include <string>

namespace platform {
class IniFile;
}

namespace foundation {

// Without the file: parDefaut, then ecrire(fichier). Otherwise lire(ini);
// illisible when the file cannot be read.
void LireFichierOptions(const std::string& fichier,
                        const std::function<void(const platform::IniFile&)>& lire,
                        const std::function<void()>& parDefaut,
                        const std::function<void(const std::string&)>& ecrire,
                        const std::function<void()>& illisible);
// ecrire(ini) then the file written; echecSignale is the caller's flag of a
// failure already said.
void EcrireFichierOptions(const std::string& fichier,
                          const std::function<void(platform::IniFile&)>& ecrire,
                          bool& echecSignale);

} // namespace foundation
