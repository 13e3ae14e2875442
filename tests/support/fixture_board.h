// A fixture board holding every kind of object: tracks on both sides
// (horizontal, vertical, diagonal, of no length), components of each
// placement with pads of every shape, contours of every style, arcs of every
// style, zones of every style, footprint texts and fields at 0, 45 and 90
// degrees, ground planes (insulating with clearances and both thermal kinds,
// full, empty), board texts (plain, right-aligned, mirrored, at 90 and 45
// degrees), a PNG logo and the outline. 60 × 40 mm.
#pragma once

#include "model/board_document.h"
#include "platform/picture.h"

#include <memory>
#include <string>

namespace render_ui_test {

using foundation::TPoint;
using model::TDimPastille;
using model::TForme;

// One land serves both faces. Without a hole argument trou stays zero, as the surface-mount pads
// below use it; the flag after the face set is true only for a pad on both faces.
inline std::unique_ptr<model::TPastille> Pad(TPoint p, int32_t n, model::TSetFace face,
                                             TDimPastille land, TDimPastille trou = {}) {
    return std::make_unique<model::TPastille>(
        p, n, 0, model::TStateRoutage::srNone, "", foundation::TGenreBroche::simpl, face,
        face == model::kSetCuCo, land, land, trou, model::TPGerber::gNone, 0);
}

// Overwrites field i of a component and makes it visible, in black Arial 1.5 mm high with the
// angle in degrees. Fields that must not show have to be hidden by the caller.
inline void Champ(model::TComposant& c, int i, const std::string& texte, TPoint pos, int angle) {
    c.Champ[i].Text = texte;
    c.Champ[i].Pos = pos;
    c.Champ[i].Visible = true;
    c.Champ[i].Police = {"Arial", 150, angle, 0x000000, 0};
}

// The board; logoPng is the path of a PNG file the logo shows.
inline std::unique_ptr<model::TVardo> CircuitFixture(const std::string& logoPng) {
    // Both copper faces and the silkscreen are switched on, the three layers on which the objects
    // below are placed.
    model::TCVis vis;
    vis.Face = model::kSetCu | model::kSetCo | model::kSetIm;
    auto v = std::make_unique<model::TVardo>(vis);

    // Outline.
    const TPoint bord[] = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
    // The modulo closes the outline: side k = 3 goes from {0, 4000} back to {0, 0}.
    for (int k = 0; k < 4; ++k)
        v->ListB.Add(std::make_unique<model::TBordure>(bord[k], bord[(k + 1) % 4], 50));

    // Main plane: insulating, copper side, left part, with clearances.
    v->PMasse.Tipe = model::TTipePlanMasse::pmIsol;
    // This plane is a member of the board itself, whereas the full and the empty one further down
    // are added to ListP.
    v->PMasse.Face = model::kSetCu;
    for (TPoint p : {TPoint{200, 200}, TPoint{2400, 200}, TPoint{2400, 1800}, TPoint{200, 1800}})
        v->PMasse.Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));
    // The clearances are written by hand and no plane computation runs, so the result does not
    // depend on it. This one stands for a track 8 mm long, with a width of 120.
    v->PMasse.ListPMS.Add(std::make_unique<model::TPM_Segment>(
        TPoint{300, 1000}, TPoint{1100, 1000}, model::TFace::fCu, 120));
    // Each of the three thermal settings comes twice, on two different shapes. All places lie far
    // enough inside the main plane for the 300 × 200 clearance: the rightmost reaches 2100 + 150 =
    // 2250, short of the edge at 2400.
    const struct {
        TPoint p;
        TForme f;
        model::TPGerber g;
    } degagements[] = {{{600, 500}, TForme::fRonde, model::TPGerber::gFreinT1},
                       {{1100, 500}, TForme::fRonde, model::TPGerber::gFreinT2},
                       {{1600, 500}, TForme::fRect, model::TPGerber::gFreinT2},
                       {{2100, 500}, TForme::fOcto, model::TPGerber::gNone},
                       {{1600, 1400}, TForme::fHexa, model::TPGerber::gFreinT1},
                       {{2100, 1400}, TForme::fRA, model::TPGerber::gNone}};
    for (const auto& d : degagements) {
        auto pm = std::make_unique<model::TPM_Pastille>();
        pm->Pos = d.p;
        // Size and hole are the same for the whole table; only place, shape and thermal setting
        // vary. The round shapes therefore also carry unequal sides, 300 and 200.
        pm->DimPm = {300, 200, d.f};
        pm->DimTP = {80, 80, TForme::fRonde};
        pm->Face = model::TFace::fCu;
        pm->Gerber = d.g;
        v->PMasse.ListPMP.Add(std::move(pm));
    }

    // A full plane on the component side and an empty one on the copper side.
    auto plein = std::make_unique<model::TPlanMasse>();
    // The fourth of the five points, {4700, 3300}, is set back from the side between {5800, 3800}
    // and {3600, 3800}, which makes this outline concave.
    plein->Tipe = model::TTipePlanMasse::pmPlein;
    plein->Face = model::kSetCo;
    for (TPoint p : {TPoint{3600, 2600}, TPoint{5800, 2600}, TPoint{5800, 3800}, TPoint{4700, 3300},
                     TPoint{3600, 3800}})
        plein->Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));
    v->ListP.Add(std::move(plein));
    auto vide = std::make_unique<model::TPlanMasse>();
    // Lies wholly within the main plane and on the same face, in a gap between clearances: it ends
    // at Y 1250, and the nearest pad clearance starts at 1400 - 100 = 1300.
    vide->Tipe = model::TTipePlanMasse::pmVide;
    vide->Face = model::kSetCu;
    for (TPoint p :
         {TPoint{1800, 1100}, TPoint{2300, 1100}, TPoint{2300, 1250}, TPoint{1800, 1250}})
        vide->Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));
    v->ListP.Add(std::move(vide));

    // Tracks.
    const struct {
        // Among the rows are the edge cases: the fifth has equal ends, so no length but a width of
        // 120, the sixth is only 0.02 mm wide, and the seventh lies on the silkscreen.
        TPoint a, b;
        model::TFace f;
        int32_t l;
    } pistes[] = {{{300, 2200}, {2400, 2200}, model::TFace::fCu, 40},
                  {{300, 2400}, {2400, 2400}, model::TFace::fCo, 80},
                  {{2600, 300}, {2600, 2400}, model::TFace::fCu, 60},
                  {{2800, 300}, {3500, 1000}, model::TFace::fCo, 40},
                  {{3000, 2000}, {3000, 2000}, model::TFace::fCu, 120},
                  {{300, 2600}, {2400, 2600}, model::TFace::fCu, 2},
                  {{300, 2800}, {2400, 2800}, model::TFace::fIm, 20}};
    // Each row gets its own track number, counted from 1.
    int piste = 1;
    for (const auto& p : pistes)
        v->ListS.Add(std::make_unique<model::TSegment>(p.a, p.b, 0, piste++, p.f, p.l));

    // A through-hole component with a pad of every shape.
    {
        auto c = std::make_unique<model::TComposant>();
        c->Divers.Face = model::TFace::fCuCo;
        // Pads and contours are given in board coordinates, not relative to this origin, so
        // changing it here moves none of them.
        c->Origine = {3700, 300};
        const TForme formes[] = {TForme::fRonde,  TForme::fRect,   TForme::fRA,     TForme::fCarre,
                                 TForme::fEli,    TForme::fHexa,   TForme::fOcto,   TForme::fExcReG,
                                 TForme::fExcReD, TForme::fExcReB, TForme::fExcReH, TForme::fExcRaG,
                                 TForme::fExcRaD, TForme::fExcRaB, TForme::fExcRaH};
        // Fills a grid of five columns and three rows, one shape per pad. For i = 7, column 2 and
        // row 1 give {3700 + 900, 500 + 450} = {4600, 950}. The bound 15 is the length of formes,
        // so a new shape needs both changed.
        for (int i = 0; i < 15; ++i) {
            const TPoint p{3700 + (i % 5) * 450, 500 + (i / 5) * 450};
            c->LPa.Add(
                Pad(p, i + 1, model::kSetCuCo, {300, 200, formes[i]}, {100, 100, TForme::fRonde}));
        }
        // The frame clears the pad grid on each side: lands reach from 3550 to 5650 in X and from
        // 400 to 1500 in Y.
        const TPoint coins[] = {{3450, 250}, {5750, 250}, {5750, 1650}, {3450, 1650}};
        const foundation::TStyloStyle styles[] = {
            foundation::TStyloStyle::pSolid, foundation::TStyloStyle::pPoint1,
            foundation::TStyloStyle::pDot, foundation::TStyloStyle::pDashDot};
        for (int k = 0; k < 4; ++k) {
            auto co = std::make_unique<model::TContour>(coins[k], coins[(k + 1) % 4]);
            // One pen style per side, so styles needs as many entries as coins.
            co->Style = styles[k];
            c->LCo.Add(std::move(co));
        }
        Champ(*c, 1, "U1", {3450, 1700}, 0);
        Champ(*c, 2, "45°", {4400, 1700}, 45);
        Champ(*c, 3, "V90", {5900, 1600}, 90);
        c->LTe.Add(
            std::make_unique<model::TTexte>(0, TPoint{4700, 1850}, "Texte", "", 6,
                                            foundation::TPolice{"Arial", 150, 0, 0xFF0000, 1}));
        v->ListC.Add(std::move(c));
    }

    // Surface-mount components on each side, and a mixed one, with arcs and
    // zones of every style.
    auto cms = [&](model::TFace face, TPoint o, const char* nom) {
        auto c = std::make_unique<model::TComposant>();
        c->Divers.Face = face;
        c->Origine = o;
        // Whatever is not the copper side counts as component side; the two calls below pass fCu
        // and fCo only.
        const model::TSetFace f = face == model::TFace::fCu ? model::kSetCu : model::kSetCo;
        c->LPa.Add(Pad({o.X, o.Y}, 1, f, {160, 120, TForme::fRect}));
        c->LPa.Add(Pad({o.X + 400, o.Y}, 2, f, {160, 120, TForme::fRA}));
        // A single line, not a closed body.
        c->LCo.Add(std::make_unique<model::TContour>(TPoint{o.X - 150, o.Y - 150},
                                                     TPoint{o.X + 550, o.Y - 150}));
        Champ(*c, 1, nom, {o.X - 150, o.Y + 150}, 0);
        c->Champ[2].Visible = false;
        return c;
    };
    v->ListC.Add(cms(model::TFace::fCu, {300, 3000}, "R1"));
    v->ListC.Add(cms(model::TFace::fCo, {1300, 3000}, "R2"));
    {
        auto c = std::make_unique<model::TComposant>();
        c->Divers.Face = model::TFace::fMixte;
        c->Origine = {2900, 3000};
        // The two pads lie on opposite faces, the first on the copper side and the second on the
        // component side, which the fMixte face of the component stands for.
        c->LPa.Add(Pad({2900, 3000}, 1, model::kSetCu, {150, 150, TForme::fCarre}));
        c->LPa.Add(Pad({3300, 3000}, 2, model::kSetCo, {150, 150, TForme::fRonde}));
        const foundation::TArcStyle arcs[] = {
            foundation::TArcStyle::asExt,       foundation::TArcStyle::asCam,
            foundation::TArcStyle::asPle,       foundation::TArcStyle::asDiagCross,
            foundation::TArcStyle::asBDiagonal, foundation::TArcStyle::asHorizontal,
            foundation::TArcStyle::asFDiagonal, foundation::TArcStyle::asVertical,
            foundation::TArcStyle::asCross};
        // Nine arcs in a row, 350 apart and 300 across, which leaves 50 between neighbours; the
        // last is centred at 300 + 8 × 350 = 3100. The one at i = 2 gets the same value, 30, for
        // both angles, where the others get 30 and 300.
        for (int i = 0; i < 9; ++i) {
            auto a = std::make_unique<model::TArc>(TPoint{300 + i * 350, 3650}, 150, 30,
                                                   i == 2 ? 30 : 300, 20, arcs[i]);
            a->Color = 0x800080;
            c->LAr.Add(std::move(a));
        }
        // Eight zones in two rows of four. For s = 5, column 1 and row 1 give x = 3600 + 550 =
        // 4150 and y = 1950 + 300 = 2250. The last point is set in by 100, so the left side slants
        // and a mirrored or turned drawing would show.
        for (int s = 0; s < 8; ++s) {
            auto z = std::make_unique<model::TZoneDessin>();
            const int32_t x = 3600 + (s % 4) * 550, y = 1950 + (s / 4) * 300;
            for (TPoint p : {TPoint{x, y}, TPoint{x + 450, y}, TPoint{x + 450, y + 250},
                             TPoint{x + 100, y + 250}})
                z->LPt.Add(std::make_unique<model::TPointObjet>(p));
            // The loop index is itself the style, so the bound 8 covers the values 0 to 7 and
            // depends on the numbering of TBrushStyle.
            z->Style = static_cast<foundation::TBrushStyle>(s);
            z->ColorDef = false;
            z->Color = 0x008080;
            c->LZo.Add(std::move(z));
        }
        c->Champ[1].Visible = false;
        c->Champ[2].Visible = false;
        v->ListC.Add(std::move(c));
    }

    // Board texts.
    auto texte = [&](const char* t, TPoint p, int angle, int align, bool miroir,
                     model::TSetFace face) {
        // Each call adds one text straight to the board, in the order of the calls.
        auto x = std::make_unique<model::TTexteKV>();
        x->Text = t;
        x->Pos = p;
        x->Police = {"Arial", 200, angle, 0, 0};
        // 0 is the plain alignment and 2 the right one; Miroir combines the right alignment with
        // mirroring.
        x->AlignH = align;
        x->Mirroir = miroir;
        x->Face = face;
        v->ListT.Add(std::move(x));
    };
    texte("Cuivre", {300, 1950}, 0, 0, false, model::kSetCu);
    texte("Droite", {2400, 1950}, 0, 2, false, model::kSetCo);
    texte("Miroir", {2400, 1550}, 0, 2, true, model::kSetCu);
    texte("Vertical", {2800, 2400}, 90, 0, false, model::kSetCo);
    texte("Biais", {3200, 1200}, 45, 0, false, model::kSetCu);
    texte("Sérigraphie", {3600, 3400}, 0, 0, false, model::kSetIm);

    // A PNG logo on the silkscreen.
    v->ListL.Add(std::make_unique<model::TLogoKV>(300, 300, logoPng, model::kSetIm));
    // Index 0 is the logo just added, the only one on this new board; its place is set afterwards
    // because the constructor call does not give it.
    v->ListL[0]->Pos = {2250, 2950};
    return v;
}

// A small PNG picture: a red disc with a transparent background.
inline std::string LogoPng() {
    // The value 0 leaves each pixel fully transparent, so only the disc drawn below is opaque.
    platform::TBitmap b(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 196)
                b.SetPixel(x, y, 0xFFFF0000);
    // Gives the encoded picture, not a path; it has to be written to a file before CircuitFixture
    // can take that file's path.
    return platform::EncoderPng(b);
}

} // namespace render_ui_test
