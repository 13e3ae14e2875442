// Whole files as bytes: reading, and the atomic save every document and
// settings file goes through (a temporary file of the same folder, flushed,
// then renamed over the old one, whose permissions it keeps, and the folder
// flushed), so a crash, a kill or a full disk never leaves a half-written
// file. Errors are EFichier.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// The file name as messages show it: between "\" " and " \"".
std::string CheminEntreGuillemets(const std::string& chemin);

// True when the path names an existing file that is not a folder, and an
// existing folder.
bool FichierExiste(const std::string& chemin);
bool DossierExiste(const std::string& chemin);

std::string LireOctetsFichier(const std::string& chemin);
void EcrireOctetsFichier(const std::string& chemin, std::string_view octets);

// One atomic save. The temporary file ".NAME.PID.XXXXXX" lies beside the
// file saved (through a symbolic link: beside the file the link names, so the
// link stays), with the mode of the file it replaces, or 0666 less the umask
// for a new one. Starting a save removes the temporary files of the same file
// left by writers that no longer run. Valider flushes the temporary file,
// renames it over the file and flushes the folder; without Valider the
// temporary file is removed. A writer that cannot go through a descriptor
// (a library that opens the file by name) writes to CheminTemporaire.
class TEnregistrementAtomique {
public:
    explicit TEnregistrementAtomique(const std::string& chemin);
    ~TEnregistrementAtomique();
    TEnregistrementAtomique(const TEnregistrementAtomique&) = delete;
    TEnregistrementAtomique& operator=(const TEnregistrementAtomique&) = delete;

    const std::string& CheminTemporaire() const { return cheminTemporaire_; }
    void Ecrire(std::string_view octets);
    void Valider();

private:
    void Ouvrir();
    void Liberer();
    [[noreturn]] void Echec(const std::string& quoi, int e) const;
    [[noreturn]] void Abandonner(const std::string& quoi);

    std::string chemin_;
    std::string nom_;
    std::string temporaire_;
    std::string cheminTemporaire_;
    int dossier_ = -1;
    int fd_ = -1;
};

// The process that wrote `entree` when it is a temporary file of a save of
// the file named `nom` (".nom.PID.XXXXXX" exactly).
std::optional<pid_t> AuteurTemporaire(std::string_view entree, std::string_view nom);

} // namespace platform
