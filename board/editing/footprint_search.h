// The search of the footprint library dialogs: the refusals of a search
// text, the search of the library folders by footprint name, and the
// thumbnail of a 3D model.
#pragma once

#include "foundation/file_search.h"
#include "foundation/library_folders.h"
#include "foundation/text_file.h"
#include "render/pack_view.h"

#include <array>
#include <string>
#include <vector>

namespace dialogs {

// The refusals of a search, their warning shown: an empty text, a text
// with a wildcard, no folder checked. True when the search may run.
bool RechercheAdmise(const std::string& texte, const std::array<bool, 3>& coches);
// Searches each checked library folder (recursively, no link followed
// twice) for the ".cps" files whose name contains the text; appends their
// paths to chemins and their lines ("D1:  " + the path within the folder)
// to lignes. fs.Stop ends it early.
void RechercherEmpreintes(foundation::TFileSearch& fs, const foundation::TDossiersBibliotheque& d,
                          const std::array<bool, 3>& coches, const std::string& texte,
                          foundation::TStringList& chemins, std::vector<std::string>& lignes);
// Whether the footprint file's name without extension contains the text,
// both lower-cased (the folder part never counts).
bool NomContientRecherche(const std::string& chemin, const std::string& texte);

// The thumbnail of a 3D model: KV3D_Vignette + model + ".png", ".jpg" or
// ".bmp", the first that exists; empty when none does or when the model
// name is not a plain file name (a name read from a pack file never leads
// outside the thumbnail folder).
inline constexpr std::initializer_list<const char*> kExtensionsVignette = {".png", ".jpg", ".bmp"};
std::string CheminVignette(const std::string& dossierVignette, const std::string& modele);
// The three paths a thumbnail is looked for at (none for an unsafe name).
std::vector<std::string> CheminsVignette(const std::string& dossierVignette,
                                         const std::string& modele);

} // namespace dialogs
