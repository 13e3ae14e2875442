// Generated boards for the tests and benchmarks, built through the model's
// own operations and the same for a given seed on every machine: the
// reference board (2,000 components of which 500 vias, about 40,000 pads,
// 50,000 track segments in 10,000 tracks, 30,000 links, ground planes, about
// 10 MB of ".kv5"), and small boards holding every kind of object, with
// texts drawn from the whole code page of the files.
#pragma once

#include "model/board_document.h"

#include <cstdint>
#include <memory>
#include <string>

namespace model_test {

struct TParamVardo {
    int NbComposants = 1500;
    int PastillesMin = 10;
    int PastillesMax = 46;
    int NbVias = 500;
    int NbPistes = 10000;
    int SegmentsParPiste = 5;
    int NbLiens = 30000;
    int NbTextes = 60;
    int NbLogos = 3;
    int NbPlans = 3;
    int PointsParPlan = 100;
    // Texts taken from every character the files can hold, not only letters.
    bool TextesVaries = false;
    uint64_t Graine = 1;
};

// The reference board.
TParamVardo ParamReference();
// A small board with every kind of object.
TParamVardo ParamPetit(uint64_t graine);

std::unique_ptr<model::TVardo> GenererVardo(const TParamVardo& p);

// A deterministic generator (xorshift), independent of the library.
class TAleatoire {
public:
    explicit TAleatoire(uint64_t graine) : etat_(graine * 2654435761u + 88172645463325252ull) {}
    uint64_t Suivant() {
        etat_ ^= etat_ << 13;
        etat_ ^= etat_ >> 7;
        etat_ ^= etat_ << 17;
        return etat_;
    }
    // min to max included.
    int32_t Entre(int32_t min, int32_t max) {
        return min + static_cast<int32_t>(Suivant() % static_cast<uint64_t>(max - min + 1));
    }
    bool Pile() { return (Suivant() & 1) != 0; }

private:
    uint64_t etat_;
};

// A text of n characters that a record field can hold (UTF-8).
std::string TexteAleatoire(TAleatoire& a, int n, bool varie);

} // namespace model_test
