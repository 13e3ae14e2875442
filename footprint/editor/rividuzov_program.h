// Rividuzov's program body: one running copy per user. A later start hands
// the footprint of its command line (a ".cps" file) to the running copy and
// ends without a window; the first start creates the main frame, the report
// window and the translation form, opens the footprint of its command line
// and runs until the frame closes.
#pragma once

#include <string>

namespace footprint {

int ExecuterRividuzov(int argc, char** argv);

// The message a later start hands over: the ".cps" file of the command line
// (made absolute) when it names an existing one, otherwise none (the running
// copy only comes to front).
std::string MessageLigneCommande();

} // namespace footprint
