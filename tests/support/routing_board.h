// A generated board for the autorouter: an outline, parts of two rows of
// pads on a regular grid, and links each joining two pads of neighbouring
// parts, every pad in at most one link (lengths in 1/100 mm).
#pragma once

#include "model/board_document.h"
#include "model/component.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace test_support {

struct TParamCarteRoutage {
    int32_t Largeur = 10160;
    int32_t Hauteur = 16256;
    int Colonnes = 10;
    int Rangees = 20;
    // The first part's first pad, and the step from part to part.
    model::TPoint Origine{254, 508};
    int32_t PasX = 1016;
    int32_t PasY = 762;
    // Pads per row (two rows), their step along a row, the rows' distance.
    int ParRangee = 5;
    int32_t PasPastilles = 127;
    int32_t EcartRangees = 508;
    int32_t Diametre = 90;
    int32_t Trou = 50;
    // A link's other part: at most this many columns and one row away.
    int Voisinage = 2;
    uint32_t Graine = 2024;
};

inline std::unique_ptr<model::TVardo> GenererCarteRoutage(const TParamCarteRoutage& q = {}) {
    auto vd = std::make_unique<model::TVardo>(model::TCVis{});
    const model::TPoint coins[4] = {{0, 0}, {q.Largeur, 0}, {q.Largeur, q.Hauteur}, {0, q.Hauteur}};
    for (int i = 0; i < 4; ++i)
        vd->ListB.Add(std::make_unique<model::TBordure>(coins[i], coins[(i + 1) % 4], 20));
    const int parts = q.Colonnes * q.Rangees;
    const int parPart = 2 * q.ParRangee;
    for (int k = 0; k < parts; ++k) {
        auto co = std::make_unique<model::TComposant>();
        co->Origine = {q.Origine.X + q.PasX * (k % q.Colonnes),
                       q.Origine.Y + q.PasY * (k / q.Colonnes)};
        co->Divers.ID = k + 1;
        for (int p = 0; p < parPart; ++p) {
            auto pa = std::make_unique<model::TPastille>();
            pa->Pos = {co->Origine.X + q.PasPastilles * (p % q.ParRangee),
                       co->Origine.Y + q.EcartRangees * (p / q.ParRangee)};
            pa->Numero = p + 1;
            pa->Face = model::kSetCuCo;
            pa->FaceIdem = true;
            pa->DimCu = pa->DimCo = {q.Diametre, q.Diametre, model::TForme::fRonde};
            pa->DimTP = {q.Trou, q.Trou, model::TForme::fRonde};
            co->LPa.Add(std::move(pa));
        }
        co->SetDiversFace();
        vd->ListC.Add(std::move(co));
    }
    std::mt19937 hasard(q.Graine);
    const int pads = parts * parPart;
    std::vector<int> ordre(static_cast<std::size_t>(pads));
    for (int i = 0; i < pads; ++i)
        ordre[static_cast<std::size_t>(i)] = i;
    std::shuffle(ordre.begin(), ordre.end(), hasard);
    std::vector<bool> pris(static_cast<std::size_t>(pads), false);
    const auto tirer = [&](int n) { return static_cast<int>(hasard() % static_cast<uint32_t>(n)); };
    for (const int a : ordre) {
        if (pris[static_cast<std::size_t>(a)])
            continue;
        const int ca = a / parPart;
        int choix = -1;
        for (int essai = 0; essai < 200 && choix < 0; ++essai) {
            const int cb =
                ca + tirer(2 * q.Voisinage + 1) - q.Voisinage + q.Colonnes * (tirer(3) - 1);
            const int b = cb * parPart + tirer(parPart);
            if (cb >= 0 && cb < parts && b != a && !pris[static_cast<std::size_t>(b)])
                choix = b;
        }
        if (choix < 0)
            continue;
        pris[static_cast<std::size_t>(a)] = pris[static_cast<std::size_t>(choix)] = true;
        auto g = std::make_unique<model::TGuide>();
        g->ID1 = a / parPart + 1;
        g->P1 = a % parPart + 1;
        g->ID2 = choix / parPart + 1;
        g->P2 = choix % parPart + 1;
        g->A1 = vd->ListC[a / parPart]->LPa[a % parPart]->Pos;
        g->A2 = vd->ListC[choix / parPart]->LPa[choix % parPart]->Pos;
        vd->ListG.Add(std::move(g));
    }
    return vd;
}

} // namespace test_support
