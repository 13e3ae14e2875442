// The program's own file version, fixed when it is built.
#pragma once

#include <string>

namespace platform {

// major.minor.release.build of this build, as "%d.%d.%d.%d". Never fails.
std::string VersionProgramme();

} // namespace platform
