// Vire, the small footprint viewer.
#include "viewers/vire/vire_program.h"

int main(int argc, char** argv) {
    return viewers::vire::ExecuterVire(argc, argv);
}
