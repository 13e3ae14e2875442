#pragma once

namespace viewers::vire {

// Runs Vire: its window and the message loop.
int ExecuterVire(int argc, char** argv);

} // namespace viewers::vire
