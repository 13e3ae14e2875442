// Orbisk's start: the main window and the translation form, the language
// chosen on the window applied, the message loop. No file is taken from the
// command line; a second start runs beside the first.
#pragma once

namespace scene3d {

int ExecuterOrbisk(int argc, char** argv);

} // namespace scene3d
