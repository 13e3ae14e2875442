// What the footprint library dialogs share: the search of the library
// folders by footprint name, and the placement radio buttons that show a
// footprint's face.
#pragma once

#include "foundation/file_search.h"
#include "foundation/library_folders.h"
#include "foundation/text_file.h"
#include "model/pad.h"

#include <array>
#include <string>
#include <vector>

class QRadioButton;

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
// Checks the button of the face: fCuCo normal, fCu and fCo surface mount on
// that side, fMixte mixed.
void CocherFace(model::TFace face, QRadioButton* normal, QRadioButton* cu, QRadioButton* co,
                QRadioButton* mixte);

} // namespace dialogs
