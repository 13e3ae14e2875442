// Korvalin's program body: one running copy per user. A later start hands
// the document of its command line to the running copy and ends without a
// window; the first start registers the program's services, creates the
// long-lived windows and the main frame, opens the document of its command
// line (or, for a new user, the example board) and runs until the frame
// closes.
#pragma once

namespace editor {

int ExecuterKorvalin(int argc, char** argv);

// The services the program registers at its start, once the application
// exists: message boxes, pictures, printer, exports, the fonts of the
// screen, the connectivity engine.
void InstallerServicesKorvalin();

} // namespace editor
