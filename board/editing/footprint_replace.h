// Replacing a placed component's footprint while it keeps its identity on
// the board: by another footprint, or by the same one read back from the
// hand-over file the footprint designer edited.
#pragma once

#include "model/component.h"

#include <optional>
#include <string>
#include <vector>

namespace dialogs {

// c takes a copy of nouvelle, keeping its four fields, its ID and its
// origin; when both footprints have a pad 1, the new pad 1 lands where the
// old one was.
void RemplacerEmpreinte(model::TComposant& c, const model::TComposant& nouvelle);

// The lines of the hand-over file, read only when the path names a regular
// file (a link is never followed); none otherwise. EFichier when a regular
// file cannot be read.
std::optional<std::vector<std::string>> LireFichierEchange(const std::string& chemin);

// c takes the footprint lu (read from a footprint file), keeping its four
// fields, its ID, its whole miscellany and its origin; turned about the
// origin to keep its orientation.
void RechargerEmpreinte(model::TComposant& c, const model::TComposant& lu);

} // namespace dialogs
