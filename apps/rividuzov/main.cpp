// Rividuzov, the footprint designer.
#include "footprint/editor/rividuzov_program.h"

int main(int argc, char** argv) {
    return footprint::ExecuterRividuzov(argc, argv);
}
