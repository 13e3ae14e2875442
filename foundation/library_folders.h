// The three footprint library folders as the dialogs that browse them show
// them: the folder settings read again from the family file, and for each
// folder its path and its hint (the path, or "(vide)" when it is not set).
#pragma once

#include "foundation/version.h"

#include <array>
#include <string>
#include <system_error>
#include <vector>

namespace foundation {

struct TDossiersBibliotheque {
    std::array<std::string, 3> Chemins;
    std::array<std::string, 3> Bulles;
};

// Reloads the folder settings of the program (a file that cannot be read
// leaves the record in force) and returns the three library folders.
TDossiersBibliotheque InitDossiers(TSoft soft);

// The names of the folder's sub-folders, sorted without regard to case; ec
// tells why the folder could not be read (then none).
std::vector<std::string> SousDossiers(const std::string& dossier, std::error_code& ec);
// The names of the footprint files (".cps" in any case) right in the folder,
// sorted without regard to case; none when it cannot be read.
std::vector<std::string> FichiersEmpreintes(const std::string& dossier);

} // namespace foundation
