// Quillet, the file-association utility.
#include "assoc/ui/quillet_program.h"

int main(int argc, char** argv) {
    return assoc::ExecuterQuillet(argc, argv);
}
