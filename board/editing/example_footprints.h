// The footprints a new user finds in the first library folder: those of the
// program's data folder ("footprints/<family>/<name>.cps").
#pragma once

#include <string>

namespace editor {

// Copies each family of the data folder's footprints into the library
// folder when that folder holds no family yet; nothing there is written
// over. The number of files copied.
int InstallerEmpreintesExemple(const std::string& source, const std::string& bibliotheque);

} // namespace editor
