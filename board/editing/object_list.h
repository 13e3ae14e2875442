// The object list of a board: every object as a tree, its text lines, the
// component list of the text file, and deleting one object by kind and
// number.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace model {
class TVardo;
}

namespace dialogs {

// One line of the object tree: its text, its state image (-1 none) and the
// lines under it.
struct TNoeudListe {
    std::string Texte;
    int Image = -1;
    std::vector<TNoeudListe> Enfants;
    TNoeudListe& Ajouter(std::string texte, int image = -1) {
        Enfants.push_back({std::move(texte), image, {}});
        return Enfants.back();
    }
};

// The tree of the board's objects (with pointeur, each object's line is
// preceded by its address); avance is called once per object listed.
TNoeudListe ArbreObjets(const model::TVardo& vd, bool pointeur,
                        const std::function<void()>& avance = {});
// The total of the progress: components, segments, planes, outline
// segments, texts and connections.
int NombreObjetsListe(const model::TVardo& vd);
// The tree as text, one line per node, a tab per level.
std::vector<std::string> LignesArbre(const TNoeudListe& racine);
// The component list of the text file: with sansUnePastille the
// components of exactly one pad are left out, with champ4 field 4 is
// added to each line.
std::vector<std::string> LignesComposants(const model::TVardo& vd, bool sansUnePastille,
                                          bool champ4);

// The kinds of objects deleted by number, in the order of the tags 1 to 7.
inline constexpr int kNbGenreObjet = 7;
std::array<int, kNbGenreObjet> NombresObjets(const model::TVardo& vd);
// "le composant", ... "l'image" for the tags 1 to 7.
std::string ArticleGenre(int tag);
// Deletes object number n of the kind; for a component, the connections
// left without their pad are removed too and their number returned.
int SupprimerObjet(model::TVardo& vd, int tag, int n);

} // namespace dialogs
