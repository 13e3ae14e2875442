// The reference board of the connectivity benchmarks: 2,000 components of
// 20 through pads (40,000 pads) in 40 rows of 50, joined in each row by
// five bus nets of 50 pads routed as nested tracks of five segments
// (49,000 segments, alternate components on alternate faces, 40 clear of
// each other), a ground net through pad 20 of every component (another
// 6,000 segments), ratsnest links for every track plus pairs of
// neighbouring pads, and a copper-side insulating plane over the whole
// board tied to the ground net with thermal reliefs.
#pragma once

#include "model/board_document.h"

#include <memory>
#include <string>

namespace bench {

inline constexpr int kColonnes = 50;
inline constexpr int kRangees = 40;
inline constexpr int32_t kPasColonne = 1600;
inline constexpr int32_t kPasRangee = 1200;
inline constexpr int32_t kPasPastille = 127;

inline foundation::TPoint OrigineComposant(int rangee, int colonne) {
    return {1000 + colonne * kPasColonne, 1000 + rangee * kPasRangee + 500};
}

inline std::unique_ptr<model::TVardo> CarteReseaux() {
    using foundation::TPoint;
    using model::TFace;
    model::TCVis vis;
    vis.Face = model::kSetCuCo;
    auto vd = std::make_unique<model::TVardo>(vis);
    vd->FileName = "/tmp/reference.kv5";
    model::TDimPastille rond;
    rond.L = rond.H = 80;
    rond.Forme = model::TForme::fRonde;
    model::TDimPastille trou = rond;
    trou.L = trou.H = 40;

    auto pastille = [&](int r, int c, int n) {
        // Pads 1 to 10 on the top row, 11 to 20 on the bottom row.
        const TPoint o = OrigineComposant(r, c);
        const int k = (n - 1) % 10;
        return TPoint{o.X + k * kPasPastille, o.Y + ((n - 1) / 10) * 500};
    };
    for (int r = 0; r < kRangees; ++r)
        for (int c = 0; c < kColonnes; ++c) {
            auto co = std::make_unique<model::TComposant>();
            co->Divers.ID = r * kColonnes + c + 1;
            co->Champ[1].Text = "U" + std::to_string(co->Divers.ID);
            for (int n = 1; n <= 20; ++n) {
                auto p = std::make_unique<model::TPastille>();
                p->Pos = pastille(r, c, n);
                p->Numero = n;
                p->Face = model::kSetCuCo;
                p->FaceIdem = true;
                p->DimCu = p->DimCo = rond;
                p->DimTP = trou;
                co->LPa.Add(std::move(p));
            }
            vd->ListC.Add(std::move(co));
        }
    auto segment = [&](TPoint a, TPoint b, TFace face) {
        vd->ListS.Add(std::make_unique<model::TSegment>(a, b, 0, 0, face, 20));
    };
    auto lien = [&](int id1, int p1, int id2, int p2, TPoint a1, TPoint a2) {
        auto g = std::make_unique<model::TGuide>();
        g->ID1 = id1;
        g->P1 = p1;
        g->ID2 = id2;
        g->P2 = p2;
        g->A1 = a1;
        g->A2 = a2;
        vd->ListG.Add(std::move(g));
    };
    for (int r = 0; r < kRangees; ++r)
        for (int c = 0; c + 1 < kColonnes; ++c) {
            const TFace face = c % 2 == 0 ? TFace::fCu : TFace::fCo;
            const int id = r * kColonnes + c + 1;
            // Nested tracks: pad k + 1 to pad 5 - k of the next component,
            // the outer one highest.
            for (int k = 0; k < 5; ++k) {
                const TPoint a = pastille(r, c, k + 1);
                const TPoint b = pastille(r, c + 1, 5 - k);
                const int32_t y = a.Y - 200 - (4 - k) * 60;
                const int32_t x1 = a.X + (b.X - a.X) / 3;
                const int32_t x2 = a.X + 2 * (b.X - a.X) / 3;
                segment(a, {a.X, y}, face);
                segment({a.X, y}, {x1, y}, face);
                segment({x1, y}, {x2, y}, face);
                segment({x2, y}, {b.X, y}, face);
                segment({b.X, y}, b, face);
                lien(id, k + 1, id + 1, 5 - k, a, b);
            }
            // The ground through pad 20, below the row.
            const TPoint a = pastille(r, c, 20);
            const TPoint b = pastille(r, c + 1, 20);
            segment(a, {a.X, a.Y + 150}, TFace::fCu);
            segment({a.X, a.Y + 150}, {b.X, b.Y + 150}, TFace::fCu);
            segment({b.X, b.Y + 150}, b, TFace::fCu);
            lien(id, 20, id + 1, 20, a, b);
            // Pairs of neighbouring pads, not routed.
            if (c % 2 == 0)
                for (int n = 11; n <= 18; ++n)
                    lien(id, n, id + 1, n, pastille(r, c, n), pastille(r, c + 1, n));
        }
    // The rows' grounds joined at the left.
    for (int r = 0; r + 1 < kRangees; ++r) {
        const TPoint a = pastille(r, 0, 20);
        const TPoint b = pastille(r + 1, 0, 20);
        segment({a.X, a.Y + 150}, {a.X - 1500, a.Y + 150}, TFace::fCu);
        segment({a.X - 1500, a.Y + 150}, {b.X - 1500, b.Y + 150}, TFace::fCu);
        segment({b.X - 1500, b.Y + 150}, {b.X, b.Y + 150}, TFace::fCu);
        lien(r * kColonnes + 1, 20, (r + 1) * kColonnes + 1, 20, a, b);
    }
    auto pm = std::make_unique<model::TPlanMasse>();
    pm->Face = model::kSetCu;
    const int32_t xmax = 1000 + kColonnes * kPasColonne;
    const int32_t ymax = 1000 + kRangees * kPasRangee + 1000;
    for (TPoint p : {TPoint{0, 0}, TPoint{xmax, 0}, TPoint{xmax, ymax}, TPoint{0, ymax}})
        pm->Forme.LPt.AddPoint(p);
    pm->Pot_type = 2;
    pm->Pot_comp = "U1";
    pm->Pot_past = 20;
    pm->Gerber = model::TPGerber::gFreinT1;
    vd->ListP.Add(std::move(pm));
    vd->ListB.CreerContourCarte({0, 0}, {xmax, ymax}, 20);
    return vd;
}

} // namespace bench
