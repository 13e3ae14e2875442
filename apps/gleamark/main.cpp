// Gleamark, the footprint library viewer.
#include "viewers/gleamark/gleamark_program.h"

int main(int argc, char** argv) {
    return viewers::ExecuterGleamark(argc, argv);
}
