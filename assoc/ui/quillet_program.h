// The association utility's start: the window, the translation form and
// the message loop. No file is taken from the command line.
#pragma once

#include <string>

namespace assoc {

int ExecuterQuillet(int argc, char** argv);

// The relay program's path from the utility's settings: key "Programme" of
// section "Scaldorn" in its options file; empty when not set.
std::string ScaldornConfigure();

} // namespace assoc
