// Gleamark's start: the application, the shared services of its windows,
// the translation form, the report window and the main window.
#pragma once

namespace viewers {

int ExecuterGleamark(int argc, char** argv);

} // namespace viewers
