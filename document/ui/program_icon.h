// The program's icon on every window it opens, from the installed data.
#pragma once

#include <string>

namespace document {

// Sets the application's window icon to "icons/NAME.svg" of the data
// folder; nothing when the file is missing.
void PoserIconeProgramme(const std::string& nom);

} // namespace document
