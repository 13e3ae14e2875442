// Orbisk, the 3D footprint visualiser and pack-file manager.
#include "scene3d/ui/orbisk_program.h"

int main(int argc, char** argv) {
    return scene3d::ExecuterOrbisk(argc, argv);
}
