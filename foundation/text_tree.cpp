/*
 * Walks the tree depth first, so a node's line comes directly before the lines of its descendants,
 * and siblings keep their order in Enfants.
 */
#include "foundation/text_tree.h"

#include <functional>

namespace foundation {

std::vector<std::string> LignesArbre(const TNoeudListe& racine) {
    std::vector<std::string> r;
    // A std::function, because the lambda calls itself by name. It writes only the children of the
    // node it gets, so the root's own text never appears.
    const std::function<void(const TNoeudListe&, int)> ecrire = [&](const TNoeudListe& n,
                                                                    int niveau) {
        for (const TNoeudListe& e : n.Enfants) {
            r.push_back(std::string(static_cast<std::size_t>(niveau), '\t') + e.Texte);
            ecrire(e, niveau + 1);
        }
    };
    ecrire(racine, 0);
    return r;
}

} // namespace foundation
