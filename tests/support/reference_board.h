// Generated boards for the tests and the benchmarks, built through the
// model's own operations and the same for a given seed on every machine.
// Two layouts:
// - mixed: components of 10 to 46 pads on a grid (a quarter of them surface
//   mounted), vias, tracks starting on pads and wandering at random, links,
//   texts, logos and ground planes. The reference board (2,000 components of
//   which 500 vias, about 40,000 pads, 50,000 track segments in 10,000
//   tracks, 30,000 links, about 10 MB of ".kv5"); small boards of it hold
//   every kind of object, with texts drawn from the whole code page of the
//   files.
// - bus rows: rows of 50 components of 20 through pads, joined in each row
//   by five bus nets routed as nested tracks of five segments (alternate
//   components on alternate faces, 40 clear of each other), a ground net
//   through pad 20 of every component, ratsnest links for every track plus
//   pairs of neighbouring pads, and a copper-side insulating plane over the
//   whole board tied to the ground net with thermal reliefs. At 2,000
//   components: 40,000 pads, 55,000 segments.
// Either layout takes a size: a board of n components holds n / 2,000 times
// the reference board's counts on an area as many times larger.
#pragma once

#include "model/board_document.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

inline constexpr int kComposantsReference = 2000;

enum class TDisposition { dMelange, dBus };

struct TParamVardo {
    TDisposition Disposition = TDisposition::dMelange;
    // Components (vias apart) on a grid of this many columns; for bus rows, a
    // multiple of the columns.
    int NbComposants = 1500;
    int Colonnes = 50;
    // The outline, from (0, 0).
    int32_t Largeur = 40000;
    int32_t Hauteur = 30000;
    // The mixed layout only, from here on.
    int PastillesMin = 10;
    int PastillesMax = 46;
    // The lands' shapes, drawn at random from these.
    std::vector<model::TForme> FormesPastilles = {
        model::TForme::fRonde, model::TForme::fRect, model::TForme::fRA,  model::TForme::fCarre,
        model::TForme::fEli,   model::TForme::fHexa, model::TForme::fOcto};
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
    // The main plane insulating, with the clearances of every copper-side pad
    // and track (thermal spokes on one pad in ten), as its computation leaves
    // them; otherwise a full plane.
    bool PlanPrincipalIsole = false;
    uint64_t Graine = 1;
};

// The reference board, and the same at another size (mixed layout).
TParamVardo ParamReference(int composants = kComposantsReference);
// The reference board with its main plane insulating: the board of the
// drawing benchmarks and tests.
TParamVardo ParamDessin(int composants = kComposantsReference);
// The board of the connectivity benchmarks (bus rows); composants is a
// multiple of 50.
TParamVardo ParamReseaux(int composants = kComposantsReference);
// A small board with every kind of object.
TParamVardo ParamPetit(uint64_t graine);

std::unique_ptr<model::TVardo> GenererVardo(const TParamVardo& p);

} // namespace test_support
