// Transkel, the converter of version-4 documents.
#include "converter/ui/transkel_program.h"

int main(int argc, char** argv) {
    return converter::ExecuterTranskel(argc, argv);
}
