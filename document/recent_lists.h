// The recent files and folders of a document program: three entries, the
// most recent first, and what the recent-file buttons show of them.
#pragma once

#include <array>
#include <string>

namespace document {

// Puts the path at the top of the list. When it equals none of the entries
// (case ignored) the entries move down and the third is dropped; when it
// equals one, the path takes the first place and the former first takes
// the place of the matching entry.
void AjouterDernier(std::array<std::string, 3>& liste, const std::string& chemin);
// What the recent-file button shows: the path, or its first folder, "..."
// and its last part when it is longer than 50 characters.
std::string TexteBoutonDernier(const std::string& chemin);

} // namespace document
