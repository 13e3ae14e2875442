// The object list of a board: every object as a tree, its text lines, the
// component list of the text file, and deleting one object by kind and
// number.
#pragma once

#include "foundation/text_tree.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace model {
class TVardo;
}

namespace dialogs {

using foundation::LignesArbre;
using foundation::TNoeudListe;

// The tree of the board's objects (with pointeur, each object's line is
// preceded by its address); avance is called once per object listed.
TNoeudListe ArbreObjets(const model::TVardo& vd, bool pointeur,
                        const std::function<void()>& avance = {});
// The total of the progress: components, segments, planes, outline
// segments, texts and connections.
int NombreObjetsListe(const model::TVardo& vd);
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
