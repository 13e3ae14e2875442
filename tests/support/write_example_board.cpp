// Writes the example board: kv_ecrire_exemple <footprints folder> <file.kv5>.
#include "board/nets/connectivity_service.h"
#include "tests/support/example_board.h"

#include <exception>
#include <iostream>

// Builds the example board from the footprints folder given first and writes it to the file given
// second; it returns 2 for a wrong argument count, 1 after a caught exception, else 0.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kv_ecrire_exemple <footprints folder> <file.kv5>\n";
        return 2;
    }
    try {
        nets::EnregistrerServiceConnectivite();
        auto vd = test_support::ConstruireExemple(argv[1]);
        vd->FileName = argv[2];
        vd->EcrireFichier();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
