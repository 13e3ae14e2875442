// Transkel's program body: the main window and its journal, hidden until a
// batch reports; no file is taken from the command line and a second start
// runs beside the first.
#pragma once

namespace converter {

int ExecuterTranskel(int argc, char** argv);

} // namespace converter
