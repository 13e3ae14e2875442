// The footprint a board program hands to the footprint designer for editing:
// a ".cps" file named after the program, with a unique name, in the user's
// private temporary folder (never in the shared one, where another user
// could put a file or a link of that name first).
#pragma once

#include "foundation/version.h"
#include "model/component.h"

#include <string>

namespace model {

// Writes the footprint into a new file of the private temporary folder and
// returns its path ("Korvalin-k3X9aQ.cps"). EFichier when no such file can
// be made or written (nothing is left behind then).
std::string EcrireFichierEchange(const TComposant& composant,
                                 const foundation::TVersionLogiciel& v);

// Deletes a hand-over file once it has been used. Only a file lying directly
// in the private temporary folder is deleted; false for any other path.
bool SupprimerFichierEchange(const std::string& chemin);

} // namespace model
