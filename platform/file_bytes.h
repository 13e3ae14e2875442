// Whole files as bytes: reading, and the atomic save every document and
// settings file goes through (a temporary file of the same folder, flushed,
// then renamed over the old one, whose permissions it keeps), so a crash or a
// full disk never leaves a half-written file. Errors are EFichier.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file name as messages show it: between "\" " and " \"".
std::string CheminEntreGuillemets(const std::string& chemin);

// True when the path names an existing file that is not a folder, and an
// existing folder.
bool FichierExiste(const std::string& chemin);
bool DossierExiste(const std::string& chemin);

std::string LireOctetsFichier(const std::string& chemin);
void EcrireOctetsFichier(const std::string& chemin, std::string_view octets);

} // namespace platform
