// The file names under which the footprints of a board are saved, one
// ".cps" file per component.
#pragma once

#include <string>
#include <vector>

namespace model {
class TVardo;
}

namespace dialogs {

// The footprint files of a board: each component's name (designator,
// value or footprint file), made unique within the run, ending in ".cps".
struct TEmpreinteASauver {
    int Index = 0;
    std::string Reference;
    // The file name, or the name refused.
    std::string Nom;
    // Empty for a valid name; why it was refused otherwise.
    std::string Raison;
    // The name was met before in this run and got a numbered suffix.
    bool Renomme = false;
};
// choix: 0 designator, 1 value, 2 footprint file name.
std::vector<TEmpreinteASauver> NomsEmpreintes(const model::TVardo& vd, int choix);

} // namespace dialogs
