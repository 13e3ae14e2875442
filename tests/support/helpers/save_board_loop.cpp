// Test program that saves boards: "references FOLDER" writes the two boards
// as FOLDER/a.kv5 and FOLDER/b.kv5 and ends; "loop FILE" saves them in turn
// over FILE until it is stopped, writing one byte on its standard output
// after each save. The tests kill it at random moments.
#include "model/board_document.h"
#include "model/board_options.h"
#include "tests/support/reference_board.h"

#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::unique_ptr<model::TVardo> Carte(uint64_t graine) {
    return test_support::GenererVardo(test_support::ParamReference(100 + 50 * graine));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string chemin = argv[2];
    std::unique_ptr<model::TVardo> cartes[] = {Carte(0), Carte(1)};
    try {
        if (std::strcmp(argv[1], "references") == 0) {
            cartes[0]->FileName = chemin + "/a.kv5";
            cartes[1]->FileName = chemin + "/b.kv5";
            cartes[0]->EcrireFichier();
            cartes[1]->EcrireFichier();
            return 0;
        }
        for (auto& c : cartes)
            c->FileName = chemin;
        for (unsigned long i = 0;; ++i) {
            cartes[i % 2]->EcrireFichier();
            if (::write(1, "s", 1) != 1)
                return 1;
        }
    } catch (const std::exception&) {
        return 1;
    }
}
