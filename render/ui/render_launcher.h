// POV-Ray started by the programs with its end watched: the image it made is
// shown with the desktop's viewer, and the user is told where the image lies
// when no viewer could show it, or how POV-Ray failed.
#pragma once

namespace render {

// Makes that launcher the one LancerRendu uses.
void InstallerLanceurRenduQt();

} // namespace render
