// The generated reference board of the benchmarks: 2,000 through-hole
// components of six pads in a grid, 50,000 track segments on both sides, an
// insulating main ground plane on the copper side with the clearances of
// every copper-side track and every pad (thermal spokes on one pad in ten),
// and the outline; 300 × 200 mm. The same seed gives the same board.
#pragma once

#include "model/board_document.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bench {

// A linear congruential generator whose state wraps at 32 bits. The unsigned arithmetic makes that
// wrap well defined, so a seed gives the same sequence with every compiler, which the standard
// library's distributions do not promise.
class TGenerateur {
public:
    explicit TGenerateur(uint32_t graine) : etat_(graine) {}
    // 0 ... n − 1.
    int32_t Entier(int32_t n) {
        etat_ = etat_ * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after very few draws, hence the shift by 8.
        // That leaves 24 bits, so n must be above 0 and well below 16 million for an even spread.
        return static_cast<int32_t>((etat_ >> 8) % static_cast<uint32_t>(n));
    }

private:
    uint32_t etat_;
};

// Lengths are in hundredths of a millimetre: 30000 is 300 mm.
inline constexpr int32_t kLargeurReference = 30000;
inline constexpr int32_t kHauteurReference = 20000;

// nbComposants in a grid, nbSegments tracks.
inline std::unique_ptr<model::TVardo>
CircuitReference(int nbComposants = 2000, int nbSegments = 50000, uint32_t graine = 12345) {
    using foundation::TPoint;
    using model::TDimPastille;
    using model::TForme;
    model::TCVis vis;
    vis.Face = model::kSetCu | model::kSetCo | model::kSetIm;
    auto v = std::make_unique<model::TVardo>(vis);
    TGenerateur g(graine);
    const int32_t l = kLargeurReference, h = kHauteurReference;

    // The plane's outline runs 1 mm inside the board's edges.
    v->PMasse.Tipe = model::TTipePlanMasse::pmIsol;
    v->PMasse.Face = model::kSetCu;
    for (TPoint p :
         {TPoint{100, 100}, TPoint{l - 100, 100}, TPoint{l - 100, h - 100}, TPoint{100, h - 100}})
        v->PMasse.Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));

    // With 50 columns, 2,000 components fill 40 rows. The last one starts at (29210, 19020) and
    // its outline ends at (29868, 19424), still on the board; a wider pitch or more columns has to
    // keep within that.
    const int colonnes = 50;
    for (int i = 0; i < nbComposants; ++i) {
        auto c = std::make_unique<model::TComposant>();
        c->Divers.Face = model::TFace::fCuCo;
        c->Divers.ID = i + 1;
        const TPoint o{300 + (i % colonnes) * 590, 300 + (i / colonnes) * 480};
        c->Origine = o;
        for (int k = 0; k < 6; ++k) {
            // Three pads a row and two rows: k = 4 gives column 1, row 1, so o.X + 254 and o.Y +
            // 254.
            const TPoint p{o.X + (k % 3) * 254, o.Y + (k / 3) * 254};
            auto pa = std::make_unique<model::TPastille>(
                p, k + 1, 0, model::TStateRoutage::srNone, "", foundation::TGenreBroche::simpl,
                model::kSetCuCo, true, TDimPastille{150, 150, TForme::fRonde},
                TDimPastille{150, 150, TForme::fRonde}, TDimPastille{80, 80, TForme::fRonde},
                model::TPGerber::gNone, 0);
            // The plane keeps its own entry for each pad, at the same place. Its diameter of 190
            // round a pad of 150 leaves a clearance of 20, or 0.2 mm, on every side.
            auto pm = std::make_unique<model::TPM_Pastille>();
            pm->Pos = p;
            pm->DimTP = {80, 80, TForme::fRonde};
            pm->DimPm = {190, 190, TForme::fRonde};
            pm->Face = model::TFace::fCu;
            // i * 6 + k numbers the pads across the whole board, so the spokes fall on different
            // pads from one component to the next: k = 0 of the first, k = 4 of the second.
            pm->Gerber = (i * 6 + k) % 10 == 0 ? model::TPGerber::gFreinT2 : model::TPGerber::gNone;
            v->PMasse.ListPMP.Add(std::move(pm));
            c->LPa.Add(std::move(pa));
        }
        // The outline stands 150 off the outer pad centres, which span 508 by 254: hence 658 and
        // 404.
        const TPoint coins[] = {{o.X - 150, o.Y - 150},
                                {o.X + 658, o.Y - 150},
                                {o.X + 658, o.Y + 404},
                                {o.X - 150, o.Y + 404}};
        for (int k = 0; k < 4; ++k)
            c->LCo.Add(std::make_unique<model::TContour>(coins[k], coins[(k + 1) % 4]));
        c->Champ[1].Text = "U" + std::to_string(i + 1);
        c->Champ[1].Pos = {o.X - 150, o.Y + 420};
        c->Champ[1].Police = {"Arial", 100, 0, 0, 0};
        c->Champ[1].Visible = true;
        c->Champ[2].Visible = false;
        v->ListC.Add(std::move(c));
    }

    for (int i = 0; i < nbSegments; ++i) {
        // The order of the draws is part of the board: one more or one less call to Entier changes
        // every track after it. Braces evaluate X before Y, which function arguments in
        // parentheses would not guarantee.
        const TPoint a{200 + g.Entier(l - 400), 200 + g.Entier(h - 400)};
        const int32_t d = 100 + g.Entier(700);
        TPoint b = a;
        switch (g.Entier(4)) {
        case 0:
            b.X += d;
            break;
        case 1:
            b.Y += d;
            break;
        case 2:
            b.X += d;
            b.Y += d;
            break;
        default:
            b.X += d;
            b.Y -= d;
            break;
        }
        const model::TFace face = i % 2 == 0 ? model::TFace::fCu : model::TFace::fCo;
        const int32_t largeur = g.Entier(2) == 0 ? 40 : 80;
        v->ListS.Add(std::make_unique<model::TSegment>(a, b, 0, i + 1, face, largeur));
        // Tracks on the other side do not cut this plane, so only every second track gets an
        // entry. It is 40 wider than the track, a clearance of 20 on each side: 80 for a track of
        // 40.
        if (face == model::TFace::fCu)
            v->PMasse.ListPMS.Add(std::make_unique<model::TPM_Segment>(a, b, face, largeur + 40));
    }
    const TPoint bords[] = {{0, 0}, {l, 0}, {l, h}, {0, h}};
    for (int k = 0; k < 4; ++k)
        v->ListB.Add(std::make_unique<model::TBordure>(bords[k], bords[(k + 1) % 4], 50));
    return v;
}

} // namespace bench
