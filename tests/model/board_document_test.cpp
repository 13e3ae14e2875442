/*
 * Tests the board model by building small boards in memory, running one operation on each and
 * comparing the result with coordinates worked out by hand. The helpers at the top make tracks,
 * square planes and one-pad components, which the tests add to the board's lists (ListC
 * components, ListS tracks, ListP planes, ListG links, ListT texts, ListB outline). Lists own what
 * is added, so tests reach the objects again by index or raw pointer. Where a whole board must
 * stay equal, the lines of LignesFichier serve as its snapshot. The DXF test is the one that
 * changes state outside its own board, and it puts that back at the end.
 */
#include "model/board_document.h"

#include "foundation/errors.h"
#include "model/board_options.h"
#include "tests/support/reference_board.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

using foundation::TPoint;
using foundation::TTaille;
using namespace model;

namespace {

// Returns a copy of the default visibility, so a test that changes its board's CVis leaves the
// shared defaults alone.
TCVis Visibilite() {
    TCVis v = OptionDefaut().Demarre.CVis;
    return v;
}

std::unique_ptr<TSegment> Segment(TPoint a, TPoint b, TFace f, int32_t piste = 1) {
    return std::make_unique<TSegment>(a, b, 0, piste, f, 50);
}

// The square is given by its four corners without repeating the first one; closing it is left to
// the code that uses the shape, as the Encadrer test checks.
std::unique_ptr<TPlanMasse> Plan(TSetFace face, TTipePlanMasse tipe = TTipePlanMasse::pmIsol) {
    auto p = std::make_unique<TPlanMasse>();
    p->Face = face;
    p->Tipe = tipe;
    for (TPoint q : {TPoint{0, 0}, TPoint{1000, 0}, TPoint{1000, 1000}, TPoint{0, 1000}})
        p->Forme.LPt.Add(std::make_unique<TPointObjet>(q));
    return p;
}

// A component with one pad at pos (through, or on one side).
std::unique_ptr<TComposant> Composant(TPoint pos, TSetFace face = kSetCuCo, int32_t id = 0,
                                      TDimPastille trou = {80, 80, TForme::fRonde}) {
    auto c = std::make_unique<TComposant>();
    c->Origine = pos;
    // The pad gets number 1, the number that links give as P1 or P2 to name their pad.
    c->LPa.Add(std::make_unique<TPastille>(
        pos, 1, 0, TStateRoutage::srNone, "", TGenreBroche::simpl, face, true,
        TDimPastille{150, 150, TForme::fRonde}, TDimPastille{150, 150, TForme::fRonde}, trou,
        TPGerber::gNone, 0));
    c->Divers.ID = id;
    // Field 1 carries a label such as "R2" for ID 2, placed 200 above the pad because Y grows
    // downwards. The text tests rely on both the label and its place.
    c->Champ[1].Text = "R" + std::to_string(id);
    c->Champ[1].Visible = true;
    c->Champ[1].Pos = {pos.X, pos.Y - 200};
    // Comes after the pad has been added, since no other line here gives the component a face: it
    // can come only from what is already in it.
    c->SetDiversFace();
    return c;
}

TEST(Vardo, VideEtBornes) {
    TVardo vd(Visibilite());
    TTaille t;
    // With nothing on the board there is no box to give, so the result is false, and the origins
    // below fall back to (0, 0) or to the default user origin.
    EXPECT_FALSE(vd.CalculerTaille(t));
    EXPECT_EQ(vd.Origine_Centre(), (TPoint{0, 0}));
    EXPECT_EQ(vd.Origine_BG(), (TPoint{0, 0}));
    EXPECT_EQ(vd.Origine(TPosOrigine::poUser), kOrigineDefaut);
    TPoint a, b, c, d;
    vd.Origine_Angle(a, b, c, d);
    EXPECT_EQ(a, (TPoint{0, 0}));
    EXPECT_EQ(d, (TPoint{0, 0}));
    // Placing, holes and the main plane do nothing without an outline.
    EXPECT_EQ(vd.PositionnerSurFeuille({0, 0}, 1), (TPoint{0, 0}));
    EXPECT_EQ(vd.PositionnerSurFeuille({0, 0}, 2), (TPoint{0, 0}));
    vd.CreerTrouPositionnement(300, 500);
    EXPECT_TRUE(vd.ListC.IsVide());
    EXPECT_FALSE(vd.CreerPlanMassePrincipal());
    // Only links or only logos: still empty.
    vd.ListG.Add(std::make_unique<TGuide>());
    vd.ListL.Add(std::make_unique<TLogoKV>());
    EXPECT_TRUE(vd.IsVide());
    vd.ListB.CreerContourCarte({100, 200}, {1100, 700}, 50);
    EXPECT_FALSE(vd.IsVide());
    EXPECT_TRUE(vd.CalculerTaille(t));
    // The box runs along the centre lines of the outline: the width of 50 adds nothing to the
    // corners given.
    EXPECT_EQ(t, (TTaille{100, 200, 1100, 700}));
    // The bottom left corner takes the smallest X and the largest Y, as Y grows downwards.
    EXPECT_EQ(vd.Origine_BG(), (TPoint{100, 700}));
    // (100 + 1100) / 2 = 600 and (200 + 700) / 2 = 450.
    EXPECT_EQ(vd.Origine_Centre(), (TPoint{600, 450}));
    EXPECT_EQ(vd.Origine(TPosOrigine::poInterne), (TPoint{0, 0}));
    // Texts and planes only extend the box they are given.
    TTaille u = foundation::kTailleVide;
    vd.ListP.Add(Plan(kSetCu));
    vd.CalculerTaillePm(u);
    EXPECT_EQ(u, (TTaille{0, 0, 1000, 1000}));
}

TEST(Vardo, PlanPrincipal) {
    TVardo vd(Visibilite());
    vd.ListB.Add(std::make_unique<TBordure>(TPoint{0, 0}, TPoint{10, 0}, 5));
    vd.ListB.Add(std::make_unique<TBordure>(TPoint{10, 0}, TPoint{10, 10}, 5));
    // Two sides of an outline do not close, so no plane is made and PMasse keeps no points.
    EXPECT_FALSE(vd.CreerPlanMassePrincipal());
    EXPECT_EQ(vd.PMasse.Forme.NombrePoints(), 0);
    // Empties the outline list, so that the open pieces above do not mix with the closed
    // rectangle.
    vd.ListB.FreeObjetPointe();
    vd.ListB.CreerContourCarte({0, 0}, {100, 50}, 5);
    // A null piece and a copy go first.
    vd.ListB.Add(std::make_unique<TBordure>(TPoint{7, 7}, TPoint{7, 7}, 5));
    // Joins the same two corners as the rectangle's side at Y = 0, so it counts as a copy. With
    // the null piece the list holds six pieces, and cleaning brings it back to four.
    vd.ListB.Add(std::make_unique<TBordure>(TPoint{100, 0}, TPoint{0, 0}, 5));
    EXPECT_TRUE(vd.CreerPlanMassePrincipal());
    EXPECT_EQ(vd.ListB.Count(), 4);
    EXPECT_EQ(vd.PMasse.Forme.NombrePoints(), 4);
}

TEST(Vardo, Faces) {
    struct Cas {
        const char* nom;
        std::function<void(TVardo&)> action;
        std::vector<TSetFace> plans;
        int segmentsCu, segmentsCo;
    };
    // Every case starts from planes on Cu, on both faces and on Co, with two Cu tracks and one Co
    // track. Erasing a face takes it out of a two-face plane, which stays on the other face.
    // Copying Cu to Co appends one plane only, because the two-face plane is already on Co, and
    // gives 1 + 2 = 3 Co tracks. Inverting leaves the two-face plane as it is.
    const Cas cas[] = {
        {"effacer le cuivre",
         [](TVardo& v) { v.EffacerUneFace(TFace::fCu); },
         {kSetCo, kSetCo},
         0,
         1},
        {"effacer le côté composants",
         [](TVardo& v) { v.EffacerUneFace(TFace::fCo); },
         {kSetCu, kSetCu},
         2,
         0},
        {"copier le cuivre",
         [](TVardo& v) { v.CopierFace(TFace::fCu, TFace::fCo); },
         {kSetCu, kSetCuCo, kSetCo, kSetCo},
         2,
         3},
        {"inverser", [](TVardo& v) { v.InverserLesFace(); }, {kSetCo, kSetCuCo, kSetCu}, 1, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh board for each case, since the actions change the lists they work on.
        TVardo vd(Visibilite());
        vd.ListS.Add(Segment({0, 0}, {10, 0}, TFace::fCu));
        vd.ListS.Add(Segment({0, 5}, {10, 5}, TFace::fCo));
        vd.ListS.Add(Segment({0, 9}, {10, 9}, TFace::fCu));
        vd.ListP.Add(Plan(kSetCu));
        vd.ListP.Add(Plan(kSetCuCo));
        vd.ListP.Add(Plan(kSetCo));
        c.action(vd);
        std::vector<TSetFace> plans;
        for (const TPlanMasse* p : vd.ListP)
            plans.push_back(p->Face);
        // Compares the order as well as the faces: a copied plane must come after the existing
        // ones.
        EXPECT_EQ(plans, c.plans);
        int cu = 0, co = 0;
        for (const TSegment* s : vd.ListS) {
            // A track has a single face, so each one adds 1 to at most one of the two counts.
            cu += s->Face == TFace::fCu;
            co += s->Face == TFace::fCo;
        }
        EXPECT_EQ(cu, c.segmentsCu);
        EXPECT_EQ(co, c.segmentsCo);
    }
}

// The flip of the whole board takes the components and links along.
TEST(Vardo, Miroir3D) {
    TVardo vd(Visibilite());
    // Shows the copper face alone, which decides how the link is drawn after the flip.
    vd.CVis.Face = kSetCu;
    vd.ListC.Add(Composant({100, 100}, kSetCu, 1));
    vd.ListC.Add(Composant({500, 100}, kSetCuCo, 2));
    auto g = std::make_unique<TGuide>();
    g->A1 = {100, 100};
    g->A2 = {500, 100};
    g->ID1 = 1;
    g->P1 = 1;
    g->F1 = kSetCu;
    g->ID2 = 2;
    g->P2 = 1;
    g->F2 = kSetCuCo;
    vd.ListG.Add(std::move(g));
    auto t = std::make_unique<TTexteKV>();
    t->Face = kSetCu;
    t->Pos = {50, 50};
    vd.ListT.Add(std::move(t));
    vd.Dive.Origine1 = {300, 0};
    // With true the X coordinates are reversed about X = 300: the pad at 100 goes to 2 * 300 - 100
    // = 500.
    vd.Miroir3D({300, 0}, true);
    EXPECT_EQ(vd.ListC[0]->Divers.Face, TFace::fCo);
    EXPECT_EQ(vd.ListC[0]->LPa[0]->Pos, (TPoint{500, 100}));
    EXPECT_EQ(vd.ListC[1]->Divers.Face, TFace::fCuCo);
    EXPECT_EQ(vd.ListG[0]->F1, kSetCo);
    // Swapping the two faces of a through pad gives the same set, so this end keeps its faces.
    EXPECT_EQ(vd.ListG[0]->F2, kSetCuCo);
    EXPECT_EQ(vd.ListG[0]->A1, (TPoint{500, 100}));
    // Only one end is on a shown face now: the link is drawn dotted.
    EXPECT_EQ(vd.ListG[0]->STrait, foundation::TPenStyle::psDot);
    // Unlike components and link ends, the text keeps its face through the flip.
    EXPECT_EQ(vd.ListT[0]->Face, kSetCu);
    // The origin lies on the axis, so mirroring maps it to itself.
    EXPECT_EQ(vd.Dive.Origine1, (TPoint{300, 0}));
}

TEST(Vardo, TransformationEnDebordement) {
    auto vd = test_support::GenererVardo(test_support::ParamPetit(2));
    // Snapshot of the whole board: a transformation that throws must leave every line of it
    // unchanged, with no object moved before the overflow is found.
    const foundation::TStringList avant = vd->LignesFichier();
    // Any X above 100 would pass INT32_MAX with this shift.
    EXPECT_THROW(vd->Deplacer({INT32_MAX - 100, 0}), foundation::EDebordement);
    EXPECT_TRUE(vd->LignesFichier() == avant);
    // Here the centre itself is extreme, so the overflow comes from the distances to it.
    EXPECT_THROW(vd->Tourner({INT32_MAX - 10, INT32_MIN + 10}, 90), foundation::EDebordement);
    EXPECT_TRUE(vd->LignesFichier() == avant);
    vd->Deplacer({100, -50});
    vd->Deplacer({-100, 50});
    EXPECT_TRUE(vd->LignesFichier() == avant);
}

TEST(Vardo, TransformationsEnOrdre) {
    TVardo vd(Visibilite());
    vd.ListC.Add(Composant({100, 100}));
    vd.ListS.Add(Segment({0, 0}, {100, 0}, TFace::fCu));
    vd.ListB.CreerContourCarte({0, 0}, {200, 100}, 5);
    vd.PMasse.Forme.LPt.Add(std::make_unique<TPointObjet>(TPoint{10, 10}));
    vd.Dive.Origine1 = {20, 30};
    // A turn of 90 about (0, 0) sends (x, y) to (-y, x). Tracks, pads, the main plane and the user
    // origin must all follow: (20, 30) becomes (-30, 20).
    vd.Tourner({0, 0}, 90);
    EXPECT_EQ(vd.ListS[0]->A2, (TPoint{0, 100}));
    EXPECT_EQ(vd.ListC[0]->LPa[0]->Pos, (TPoint{-100, 100}));
    EXPECT_EQ(vd.PMasse.Forme.LPt[0]->GetPoint(), (TPoint{-10, 10}));
    EXPECT_EQ(vd.Dive.Origine1, (TPoint{-30, 20}));
    // With false the Y coordinates are reversed, the other direction from the true used in
    // Miroir3D.
    vd.Miroir2D({0, 0}, false);
    EXPECT_EQ(vd.Dive.Origine1, (TPoint{-30, -20}));
    TPoint a, b, c, d;
    vd.Origine_Angle(a, b, c, d);
    // The outline of 200 by 100 covers X -100 to 0 and Y 0 to 200 after the turn, then Y -200 to 0
    // after the mirror. The first corner has the smallest X and Y, the last the largest.
    EXPECT_EQ(a, (TPoint{-100, -200}));
    EXPECT_EQ(d, (TPoint{0, 0}));
}

TEST(Vardo, PositionnerSurFeuille) {
    TVardo vd(Visibilite());
    vd.ListB.CreerContourCarte({1000, 1000}, {5000, 3000}, 5);
    // The result is the shift applied to the board, which the caller keeps in order to undo it
    // later.
    const TPoint d1 = vd.PositionnerSurFeuille({0, 0}, 1);
    // ((21000 + 1000 - 5000) / 2 - 1000 + 762) = 8262, snapped to 2.54 mm.
    EXPECT_EQ(d1, (TPoint{8128, 13462}));
    // 8262 is cut down to 32 * 254 = 8128, not rounded to the nearest step, which would be 33. The
    // board's corner moves by exactly the returned shift.
    EXPECT_EQ(vd.Origine_BG(), (TPoint{1000 + 8128, 3000 + 13462}));
    // Mode 0 takes the earlier shift back, so it needs the value returned by the call that made
    // it.
    const TPoint d0 = vd.PositionnerSurFeuille(d1, 0);
    EXPECT_EQ(d0, (TPoint{-8128, -13462}));
    EXPECT_EQ(vd.Origine_BG(), (TPoint{1000, 3000}));
    const TPoint d2 = vd.PositionnerSurFeuille({0, 0}, 2);
    EXPECT_EQ(d2, (TPoint{0, 0}));
}

TEST(Vardo, TrousDePositionnement) {
    TVardo vd(Visibilite());
    vd.ListC.Add(Composant({0, 0}, kSetCuCo, 1));
    vd.ListB.CreerContourCarte({0, 0}, {1001, 500}, 5);
    // The holes, 300 wide, lie 400 outside the outline on the middle of its width: X = 1001 / 2 =
    // 500 in whole numbers, Y = 0 - 400 = -400 and 500 + 400 = 900.
    vd.CreerTrouPositionnement(300, 400);
    ASSERT_EQ(vd.ListC.Count(), 3);
    for (int i : {1, 2}) {
        const TComposant* c = vd.ListC[i];
        EXPECT_EQ(c->Divers.Special, TSpecialKV::sTrouPos);
        // New components take the IDs after the existing 1, giving 2 and 3.
        EXPECT_EQ(c->Divers.ID, i + 1);
        ASSERT_EQ(c->LPa.Count(), 1);
        EXPECT_EQ(c->LPa[0]->DimTP.L, 300);
        EXPECT_EQ(c->Champ[1].Text, "Trou Pos.");
    }
    EXPECT_EQ(vd.ListC[1]->LPa[0]->Pos, (TPoint{500, -400}));
    EXPECT_EQ(vd.ListC[2]->LPa[0]->Pos, (TPoint{500, 900}));
}

TEST(Vardo, DeplacerComposant) {
    TVardo vd(Visibilite());
    vd.ListC.Add(Composant({0, 0}, kSetCuCo, 1));
    // The pointer stays good when the second component is added, because the list holds its
    // objects through pointers.
    TComposant* c = vd.ListC[0];
    c->LPa.Add(std::make_unique<TPastille>(
        TPoint{100, 0}, 2, 0, TStateRoutage::srNone, "", TGenreBroche::simpl, kSetCuCo, true,
        TDimPastille{150, 150, TForme::fRonde}, TDimPastille{150, 150, TForme::fRonde},
        TDimPastille{80, 80, TForme::fRonde}, TPGerber::gNone, 0));
    vd.ListC.Add(Composant({1000, 0}, kSetCuCo, 2));
    auto lien = [](int32_t id1, int32_t p1, TPoint a1, int32_t id2, int32_t p2, TPoint a2) {
        auto g = std::make_unique<TGuide>();
        g->ID1 = id1;
        g->P1 = p1;
        g->A1 = a1;
        g->ID2 = id2;
        g->P2 = p2;
        g->A2 = a2;
        return g;
    };
    // The first link joins two pads of the moved component, so both ends must move. The second
    // leaves for component 2, so one end must stay at (1000, 0).
    vd.ListG.Add(lien(1, 1, {0, 0}, 1, 2, {100, 0}));
    vd.ListG.Add(lien(1, 2, {100, 0}, 2, 1, {1000, 0}));
    vd.ListS.Add(Segment({0, 0}, {100, 0}, TFace::fCu));
    vd.ListS.Add(Segment({1000, 0}, {100, 0}, TFace::fCu));
    vd.DeplacerComposant(*c, {0, 50}, true);
    EXPECT_EQ(c->LPa[0]->Pos, (TPoint{0, 50}));
    EXPECT_EQ(vd.ListG[0]->A1, (TPoint{0, 50}));
    EXPECT_EQ(vd.ListG[0]->A2, (TPoint{100, 50}));
    // A link with one end on it is turned so that A2 is that end.
    EXPECT_EQ(vd.ListG[1]->A1, (TPoint{1000, 0}));
    EXPECT_EQ(vd.ListG[1]->A2, (TPoint{100, 50}));
    EXPECT_EQ(vd.ListG[1]->ID2, 1);
    EXPECT_EQ(vd.ListS[0]->A2, (TPoint{100, 50}));
    EXPECT_EQ(vd.ListS[1]->A1, (TPoint{1000, 0}));
    // The track end on pad 2 follows the component while the far end stays, so the track
    // stretches.
    EXPECT_EQ(vd.ListS[1]->A2, (TPoint{100, 50}));
    // Without tracks only the links follow; an overflow moves nothing.
    vd.DeplacerComposant(*c, {0, -50}, false);
    EXPECT_EQ(vd.ListS[0]->A1, (TPoint{0, 50}));
    EXPECT_EQ(vd.ListG[0]->A1, (TPoint{0, 0}));
    // Pad 1 at X = 0 could still take this shift, but pad 2 at X = 100 could not. Pad 1 must
    // therefore not have moved when the error comes out.
    EXPECT_THROW(vd.DeplacerComposant(*c, {INT32_MAX, 0}, true), foundation::EDebordement);
    EXPECT_EQ(c->LPa[0]->Pos, (TPoint{0, 0}));
    EXPECT_EQ(vd.ListG[0]->A1, (TPoint{0, 0}));
    EXPECT_EQ(vd.ListS[0]->A1, (TPoint{0, 50}));
}

TEST(Vardo, Textes) {
    TVardo vd(Visibilite());
    vd.ListC.Add(Composant({0, 0}, kSetCu, 1));
    vd.ListC.Add(Composant({500, 0}, kSetCo, 2));
    vd.ListC.Add(Composant({900, 0}, kSetCuCo, 3));
    vd.ListC[2]->Champ[1].Visible = false;
    // Makes texts from the visible fields of components on this face: R1 qualifies, R2 is on the
    // other side and the third one's field is hidden.
    vd.CreerTexte(TFace::fCu);
    ASSERT_EQ(vd.ListT.Count(), 1);
    EXPECT_EQ(vd.ListT[0]->Text, "R1");
    // Texts made for the copper face are mirrored, those for the component side are not.
    EXPECT_TRUE(vd.ListT[0]->Mirroir);
    EXPECT_TRUE(vd.ListT[0]->FondTr);
    EXPECT_EQ(vd.ListT[0]->Face, kSetCu);
    EXPECT_EQ(vd.ListT[0]->Pos, (TPoint{0, -200}));
    vd.CreerTexte(TFace::fCo);
    ASSERT_EQ(vd.ListT.Count(), 2);
    EXPECT_FALSE(vd.ListT[1]->Mirroir);
    EXPECT_EQ(vd.NombreTexteNonFondTr(), 0);
    // The type of the second argument picks the overload: a bool sets FondTr on the texts of that
    // face, a TFace moves them to another face.
    vd.ModifierTexte(TFace::fCo, false);
    EXPECT_EQ(vd.NombreTexteNonFondTr(), 1);
    vd.ModifierTexte(TFace::fCo, TFace::fIm);
    EXPECT_EQ(vd.ListT[1]->Face, kSetIm);
    // Emptying R1 makes it the one to be removed, and R2 then takes index 0.
    vd.ListT[0]->Text.clear();
    vd.SupprimerTexteVide();
    ASSERT_EQ(vd.ListT.Count(), 1);
    EXPECT_EQ(vd.ListT[0]->Text, "R2");
}

TEST(Vardo, Encadrer) {
    TVardo vd(Visibilite());
    vd.ListP.Add(Plan(kSetCu, TTipePlanMasse::pmIsol));
    vd.ListP.Add(Plan(kSetCuCo, TTipePlanMasse::pmPlein));
    vd.ListP.Add(Plan(kSetCo, TTipePlanMasse::pmVide));
    // Only the insulating plane is framed. The full plane also covers the copper face but gets no
    // tracks, so four segments come out instead of eight.
    vd.EncadrerPlanMasse(TFace::fCu, 30);
    ASSERT_EQ(vd.ListS.Count(), 4);
    for (const TSegment* s : vd.ListS) {
        EXPECT_EQ(s->Piste, -1);
        EXPECT_EQ(s->Reseau, -1);
        EXPECT_EQ(s->Largeur, 30);
        EXPECT_EQ(s->Face, TFace::fCu);
    }
    // The last segment runs from the fourth corner back to the first and closes the frame.
    EXPECT_EQ(vd.ListS[3]->A1, (TPoint{0, 1000}));
    EXPECT_EQ(vd.ListS[3]->A2, (TPoint{0, 0}));
}

TEST(Vardo, ListeDesTrous) {
    TVardo vd(Visibilite());
    for (int i = 0; i < 10; ++i)
        vd.ListC.Add(Composant({i * 100, 0}, kSetCuCo, i + 1));
    for (int i = 0; i < 2; ++i)
        vd.ListC.Add(Composant({i * 100, 500}, kSetCuCo, 20 + i, {120, 120, TForme::fRonde}));
    // The empty braces give a hole of size zero, listed below as "0 mm".
    vd.ListC.Add(Composant({0, 900}, kSetCu, 30, {}));
    vd.ListC.Add(Composant({0, 990}, kSetCuCo, 31, {150, 60, TForme::fRect}));
    // The larger hole first: the list sorts by H.
    vd.ListC.Add(Composant({0, 950}, kSetCuCo, 32, {100, 95, TForme::fRonde}));
    // There are 10 + 2 + 3 = 15 components, but the one with the zero hole is left out of this
    // count, although the list below has a line for it.
    EXPECT_EQ(vd.NombreTrouPercage(), 14);
    foundation::TStringList sl;
    vd.CompterTrouPercage(sl);
    // Holes are grouped by shape, each group after an empty line, and sizes in hundredths of a
    // millimetre are written in millimetres. The round 100 by 95 hole falls between 80 and 120 by
    // its H but is shown by its L, as 1 mm.
    EXPECT_EQ(sl, (foundation::TStringList{
                      "", "Forme: " + TexteFormePastille(TForme::fRonde), "1 trou(s) de 0 mm",
                      "10 trou(s) de 0.8 mm", "1 trou(s) de 1 mm", "2 trou(s) de 1.2 mm", "",
                      "Forme: " + TexteFormePastille(TForme::fRect), "1 trou(s) de 1.5 x 0.6 mm"}));
}

TEST(Vardo, Copies) {
    auto vd = test_support::GenererVardo(test_support::ParamPetit(4));
    TVardo cible(Visibilite());
    // Gives the target a view of its own, which the copy must not overwrite.
    cible.ParamUser = {2, 1, 1, 1, 1, false, false, false};
    vd->DupliquerDans(cible);
    // The view is part of the written lines, so it is made equal before the two boards are
    // compared.
    cible.ParamUser = vd->ParamUser;
    EXPECT_TRUE(cible.LignesFichier() == vd->LignesFichier());
    EXPECT_EQ(cible.FileName, vd->FileName);
    // DupliquerDans keeps the target's view; Dupliquer and Assign copy it.
    TVardo autre(Visibilite());
    vd->DupliquerDans(autre);
    EXPECT_EQ(autre.ParamUser.Zoom, 0);
    auto copie = vd->Dupliquer();
    EXPECT_TRUE(static_cast<TVardo&>(*copie).LignesFichier() == vd->LignesFichier());
    TVardo assigne(Visibilite());
    // A track already in the target must be gone after Assign, which replaces the contents instead
    // of adding to them.
    assigne.ListS.Add(Segment({1, 1}, {2, 2}, TFace::fCu));
    assigne.Assign(*vd);
    EXPECT_TRUE(assigne.LignesFichier() == vd->LignesFichier());
    // The copies are independent.
    vd->ListS[0]->Largeur = 999;
    EXPECT_NE(static_cast<TVardo&>(*copie).ListS[0]->Largeur, 999);
    // A board can be assigned from another board, not from a track: the wrong kind of object is
    // refused with EArgument.
    EXPECT_THROW(assigne.Assign(*vd->ListS[0]), foundation::EArgument);
}

TEST(Identites, RenumerotationEtLiens) {
    TVardo vd(Visibilite());
    vd.ListC.Add(Composant({0, 0}, kSetCuCo, 3));
    vd.ListC.Add(Composant({100, 0}, kSetCuCo, 3));
    vd.ListC.Add(Composant({200, 0}, kSetCuCo, -4));
    foundation::TStringList rapport;
    // The first component with ID 3 keeps it. The duplicate and the negative ID get the lowest
    // free numbers, 1 and 2, hence two changes and two report lines. This runs before the link
    // check, as the links below refer to the new numbers.
    EXPECT_EQ(RenumeroterIDsInvalides(vd.ListC, &rapport), 2);
    EXPECT_EQ(vd.ListC[0]->Divers.ID, 3);
    EXPECT_EQ(vd.ListC[1]->Divers.ID, 1);
    EXPECT_EQ(vd.ListC[2]->Divers.ID, 2);
    EXPECT_EQ(rapport.Count(), 2);
    auto lien = [](int32_t id1, TPoint a1, int32_t id2, TPoint a2) {
        auto g = std::make_unique<TGuide>();
        g->ID1 = id1;
        g->P1 = 1;
        g->A1 = a1;
        g->ID2 = id2;
        g->P2 = 1;
        g->A2 = a2;
        return g;
    };
    vd.ListG.Add(lien(3, {0, 0}, 1, {100, 0})); // kept
    vd.ListG.Add(lien(3, {0, 0}, 9, {200, 0})); // rebound by its points
    vd.ListG.Add(lien(3, {0, 0}, 9, {555, 0})); // no pad there: removed
    vd.ListG.Add(lien(3, {0, 0}, 3, {0, 0}));   // a pad to itself: removed
    rapport.Clear();
    // Counts the rebound link as well as the two removed ones. ID 9 does not exist, but the point
    // (200, 0) is on the pad of component 2, so that end is given ID 2.
    EXPECT_EQ(VerifierLiensComposants(vd.ListG, vd.ListC, vd.CVis, &rapport), 3);
    ASSERT_EQ(vd.ListG.Count(), 2);
    EXPECT_EQ(vd.ListG[1]->ID2, 2);
    EXPECT_EQ(rapport.Count(), 3);
}

} // namespace

TEST(Vardo, CreerFichierDXFPasseParLExportEnregistre) {
    TVardo vd(Visibilite());
    TOptionDXF option{"/tmp/x.dxf", TUnitDXF::udxf1, true};
    // The export function is shared by the whole program. Setting it returns the one in place
    // before, and with none set, CreerFichierDXF throws.
    const TExportDXF avant = DefinirExportDXF(nullptr);
    EXPECT_THROW(vd.CreerFichierDXF(option), foundation::EErreur);
    const TVardo* vu = nullptr;
    TOptionDXF recu;
    DefinirExportDXF([&](const TVardo& v, const TOptionDXF& o) {
        vu = &v;
        recu = o;
    });
    vd.CreerFichierDXF(option);
    // Compares addresses: the export must be handed this very board, not a copy.
    EXPECT_EQ(vu, &vd);
    EXPECT_EQ(recu, option);
    // Must run before the test ends, because the recording function refers to local variables that
    // are gone afterwards.
    DefinirExportDXF(avant);
}
