// The three footprint library folders as the dialogs that browse them show
// them: the folder settings read again from the family file, and for each
// folder its path and its hint (the path, or "(vide)" when it is not set).
#pragma once

#include "foundation/version.h"

#include <array>
#include <string>

namespace foundation {

struct TDossiersBibliotheque {
    std::array<std::string, 3> Chemins;
    std::array<std::string, 3> Bulles;
};

// Reloads the folder settings of the program (a file that cannot be read
// leaves the record in force) and returns the three library folders.
TDossiersBibliotheque InitDossiers(TSoft soft);

} // namespace foundation
