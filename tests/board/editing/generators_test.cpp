/*
 * Checks the part generators on small cases that can be worked by hand: two-pad resistors and
 * capacitors, rows and circles of pads, and spiral inductors. One step is 254 board units and a
 * millimetre is 100, which is how the sizes given lead to the coordinates expected. For two-pad
 * parts the dimensions come first and then feed the builder, the names and the labels; pad series
 * and spirals are added to an empty board, starting from its Origine1.
 */
#include "board/editing/generators.h"
#include "model/board_document.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

using namespace dialogs;
using model::TPoint;

model::TPastille PastilleModele(int32_t cote) {
    model::TPastille p;
    p.Numero = 1;
    p.Face = model::kSetCuCo;
    p.DimCu = p.DimCo = {cote, cote, model::TForme::fCarre};
    p.DimTP = {80, 80, model::TForme::fRonde};
    return p;
}

using Trait = std::array<int32_t, 4>;
// Gathers the outline segments as a set, so the order of drawing does not matter but the direction
// of each segment does. Duplicates would merge unseen; the counts in the next test cover that.
std::set<Trait> Contours(const model::TComposant& c) {
    std::set<Trait> r;
    for (int i = 0; i < c.LCo.Count(); ++i) {
        const model::TContour& t = *c.LCo.Items(i);
        r.insert({t.A1.X, t.A1.Y, t.A2.X, t.A2.Y});
    }
    return r;
}

TEST(GenerateurRC, TheDefaultsGiveTheRectangularCapacitorOf1016) {
    const TDimensions106 d = Dimensions106(4, 2, 4);
    // These are half sizes: 4 steps of 254 make 1016, half of which is 508, and 2 stems give 254
    // for Vc. The full pad spacing, 1016, ends the file name.
    EXPECT_EQ(d.Hc, 508);
    EXPECT_EQ(d.Vc, 254);
    EXPECT_EQ(d.Hp, 508);
    model::TComposant c;
    ConstruireRC(c, PastilleModele(200), TMode106::CRect, d);
    ASSERT_EQ(c.LPa.Count(), 2);
    EXPECT_EQ(c.GetPastille(0)->Pos, (TPoint{-508, 0}));
    EXPECT_EQ(c.GetPastille(1)->Pos, (TPoint{508, 0}));
    EXPECT_EQ(c.GetPastille(1)->Numero, 2);
    EXPECT_EQ(c.Origine, (TPoint{0, 0}));
    EXPECT_EQ(Contours(c), (std::set<Trait>{{-508, -254, 508, -254},
                                            {508, -254, 508, 254},
                                            {508, 254, -508, 254},
                                            {-508, 254, -508, -254}}));
    EXPECT_EQ(Noms106(TMode106::CRect, d).NomFichier, "Condensateur_RE_1016");
    EXPECT_EQ(LabelP106(d), "[ 4 pas ]");
    EXPECT_EQ(LabelC106(TMode106::CRect, d), "[ 4 x 2 pas ]");
}

TEST(GenerateurRC, EachModelHasItsOutlineAndNames) {
    const TDimensions106 d = Dimensions106(3, 1.5, 5);
    struct Cas {
        TMode106 mode;
        int contours, arcs;
        const char* fichier;
        const char* designation;
        int32_t decalage;
    };
    for (const Cas& k : {Cas{TMode106::CAxial, 7, 0, "Condensateur_AX_1270", "C", d.Vc},
                         Cas{TMode106::CRadial, 0, 1, "Condensateur_RA_1270", "C", d.Rd / 2},
                         Cas{TMode106::RRect, 6, 0, "Résistance_H_1270", "R", d.Vc},
                         Cas{TMode106::RVert, 1, 1, "Résistance_V_1270", "R", d.Rd / 2}}) {
        model::TComposant c;
        // The first build leaves four outline segments in c; if the second did not clear them,
        // CAxial would count 11 instead of 7.
        ConstruireRC(c, PastilleModele(200), TMode106::CRect, d);
        ConstruireRC(c, PastilleModele(200), k.mode, d); // rebuilt, nothing left over
        EXPECT_EQ(c.LCo.Count(), k.contours) << k.fichier;
        EXPECT_EQ(c.LAr.Count(), k.arcs) << k.fichier;
        EXPECT_EQ(c.LPa.Count(), 2);
        const TNoms106 n = Noms106(k.mode, d);
        EXPECT_EQ(n.NomFichier, k.fichier);
        EXPECT_EQ(n.Designation, k.designation);
        EXPECT_EQ(n.DecalageChamp1, k.decalage);
    }
    model::TComposant c;
    ConstruireRC(c, PastilleModele(200), TMode106::RVert, d);
    EXPECT_EQ(c.LAr.Items(0)->Pos, (TPoint{-d.Hp, 0})); // circle on pad 1
    EXPECT_EQ(LabelC106(TMode106::RVert, d), "[ 3 pas ]");
    // A resistor has no rectangular shape: read as axial; "Radiale" ignores
    // the vertical entry (the round outline takes the horizontal one).
    EXPECT_EQ(Mode106Selon(true, 0), TMode106::RRect);
    EXPECT_EQ(Mode106Selon(true, 2), TMode106::RVert);
    EXPECT_EQ(Mode106Selon(false, 2), TMode106::CRadial);
    // The second argument goes from 1.5 to 9 and Rd stays the same.
    EXPECT_EQ(Dimensions106(3, 1.5, 5).Rd, Dimensions106(3, 9, 5).Rd);
}

TEST(GenerateurPastilles, TenPadsTwoStepsApartFromTheOrigin) {
    model::TVardo vd{model::TCVis{}};
    vd.Dive.Origine1 = {1000, 2000};
    // Ten positions along angle 0, each 508 units after the last, the first on the origin itself.
    const auto pos = PositionsLigne(vd.Dive.Origine1, 0, 2 * 254, 10);
    AjouterSeriePastilles(vd, PastilleModele(150), model::TFormeContour::fcCarre, true, pos,
                          {"JP1", true, true, "Valeur", false});
    ASSERT_EQ(vd.ListC.Count(), 10);
    std::set<int32_t> ids;
    for (int i = 0; i < 10; ++i) {
        const model::TComposant& c = *vd.ListC.GetComposant(i);
        EXPECT_EQ(c.Origine, (TPoint{1000 + 508 * i, 2000}));
        // The number at the end of "JP1" is counted up for each pad, giving JP1 to JP10.
        EXPECT_EQ(c.Champ[1].Text, "JP" + std::to_string(i + 1));
        EXPECT_FALSE(c.Champ[2].Visible);
        EXPECT_EQ(c.LPa.Count(), 1);
        // A set keeps one of each, so ten entries at the end prove that no ID was given twice.
        ids.insert(c.Divers.ID);
    }
    EXPECT_EQ(ids.size(), 10u);
    // 90 degrees goes up the screen (Y decreasing).
    const auto haut = PositionsLigne({0, 0}, 90, 100, 3);
    EXPECT_EQ(haut[2], (TPoint{0, -200}));
    EXPECT_TRUE(ChevauchementLigne(PastilleModele(150), 100));
    // Pads 150 wide placed 150 apart just touch, which is not an overlap; at 100 apart they
    // overlap.
    EXPECT_FALSE(ChevauchementLigne(PastilleModele(150), 150));
}

TEST(GenerateurPastilles, ACircleOfTenAt36DegreesIsOneTurn) {
    // 10 times 36 is 360, exactly one turn; an eleventh pad makes 396 and would land on the first.
    EXPECT_FALSE(ChevauchementCercle(10, 36));
    EXPECT_TRUE(ChevauchementCercle(11, 36));
    // With Y growing downwards, true turns clockwise on the screen: after (1000, 0) comes (0,
    // 1000).
    const auto h = PositionsCercle({0, 0}, 0, 90, 1000, 4, true);
    const auto ah = PositionsCercle({0, 0}, 0, 90, 1000, 4, false);
    EXPECT_EQ(h, (std::vector<TPoint>{{1000, 0}, {0, 1000}, {-1000, 0}, {0, -1000}}));
    EXPECT_EQ(ah, (std::vector<TPoint>{{1000, 0}, {0, -1000}, {-1000, 0}, {0, 1000}}));
}

TEST(GenerateurSelf, TheDefaultsGiveEightTurnsAnd868nH) {
    const TSelf s = CalculerSelf(25.4, 2.54, 0.5, 1.0);
    EXPECT_EQ(s.N, 8);
    EXPECT_EQ(LabelSpires(s), "Nombre de spire: 8");
    EXPECT_EQ(LabelValeurSelf(s), "Valeur self: 0.869 µH ou 868.855 nH");
    // Equal first and second sizes leave no room for a turn, so both labels report it and the
    // generator below adds no segment.
    const TSelf nul = CalculerSelf(10, 10, 0.5, 0.5);
    EXPECT_EQ(LabelSpires(nul), "calcul impossible");
    EXPECT_EQ(LabelValeurSelf(nul), "calcul impossible");
    model::TVardo vd{model::TCVis{}};
    EXPECT_EQ(GenererSelf(vd, 10, 10, 0.5, 0.5), 0);
    EXPECT_EQ(vd.ListS.Count(), 0);
}

TEST(GenerateurSelf, FourSegmentsATurnEachEndingWhereTheNextStarts) {
    model::TVardo vd{model::TCVis{}};
    vd.Dive.Origine1 = {500, 700};
    // Eight turns of four segments.
    ASSERT_EQ(GenererSelf(vd, 25.4, 2.54, 0.5, 1.0), 32);
    ASSERT_EQ(vd.ListS.Count(), 32);
    EXPECT_EQ(vd.ListS.Items(0)->A1, (TPoint{500, 700}));
    for (int i = 0; i + 1 < 32; ++i)
        EXPECT_EQ(vd.ListS.Items(i)->A2, vd.ListS.Items(i + 1)->A1) << i;
    for (int i = 0; i < 32; ++i) {
        const model::TSegment& s = *vd.ListS.Items(i);
        EXPECT_EQ(s.Largeur, 100);
        EXPECT_EQ(s.Face, model::TFace::fCu);
        // The first segment of each turn has Piste 0, the other three have 1.
        EXPECT_EQ(s.Piste, i % 4 == 0 ? 0 : 1);
    }
    // The first turn's far corner: D = 2540 from the origin.
    EXPECT_EQ(vd.ListS.Items(1)->A2, (TPoint{500 + 2540, 700 + 2540}));
}

} // namespace
