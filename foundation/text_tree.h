// A tree of text lines, as the object lists show it, and its text form.
#pragma once

#include <string>
#include <vector>

namespace foundation {

// One line of a tree: its text, its state image (-1 none) and the lines
// under it.
struct TNoeudListe {
    std::string Texte;
    int Image = -1;
    std::vector<TNoeudListe> Enfants;
    TNoeudListe& Ajouter(std::string texte, int image = -1) {
        Enfants.push_back({std::move(texte), image, {}});
        return Enfants.back();
    }
};

// The lines under the root, one per node, each level one tab deeper than
// the level above.
std::vector<std::string> LignesArbre(const TNoeudListe& racine);

} // namespace foundation
