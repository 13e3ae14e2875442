/*
 * Checks pads through what can be seen from outside: the fields after an operation, or the record
 * line written again. Most pads come from two small builders, while malformed lines are made by
 * splitting a known good line, changing a field and joining it again. The record line often serves
 * as the test of equality, so what it leaves out, such as the highlight colour, needs a check of
 * its own. Lengths are hundredths of a millimetre, 160 being 1.6 mm. The tests share constants
 * only, so they can run in any order.
 */
#include "model/pad.h"

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/text_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using foundation::TPoint;
using model::TDimPastille;
using model::TFace;
using model::TForme;
using model::TListPas;
using model::TPastille;

namespace {

// The round through pad of 1.6 mm with a 0.8 mm hole at (1000, 2000).
const std::string kLignePastille = "1000·2000·1·0·0··0·3·1·160·160·0·160·160·0·80·80·0·0·0·0·0·0·";

// The same pad as kLignePastille, built by the constructor. The two must be changed together,
// since the golden test compares them character by character.
TPastille PastilleRonde() {
    return TPastille({1000, 2000}, 1, 0, model::TStateRoutage::srNone, "",
                     foundation::TGenreBroche::simpl, model::kSetCuCo, true,
                     {160, 160, TForme::fRonde}, {160, 160, TForme::fRonde},
                     {80, 80, TForme::fRonde}, model::TPGerber::gNone, 0);
}

// The two lands are independent unless faceIdem is passed as true. The default hole is round and
// 80 wide, so a test that passes no hole still has one.
TPastille Pastille(TPoint pos, model::TSetFace face, TDimPastille cu, TDimPastille co,
                   TDimPastille tp = {80, 80, TForme::fRonde}, bool faceIdem = false) {
    return TPastille(pos, 1, 0, model::TStateRoutage::srNone, "", foundation::TGenreBroche::simpl,
                     face, faceIdem, cu, co, tp, model::TPGerber::gNone, 0);
}

// The fields of the golden line, to build lines of other lengths or values.
std::vector<std::string> ChampsDe(const std::string& ligne) {
    // The separator that ends the line does not produce an extra empty field: the golden line
    // gives 23 fields, not 24.
    return foundation::DecomposerLigne(ligne).Champs();
}

std::string Joindre(const std::vector<std::string>& champs) {
    // A separator follows each field, the last one included, as in the lines the pad writes.
    std::string r;
    for (const std::string& c : champs)
        r += c + "·";
    return r;
}

// The centre of the land of a pad on the copper side.
TPoint CentreTerre(const TPastille& p) {
    // Pos is the reference point of the pad. An eccentric land is centred elsewhere, so the offset
    // derived from its size and shape is added to a copy of Pos.
    TPoint c = p.Pos;
    foundation::DeplacerPoint(c, model::DecalageExcentre(p.DimCu));
    return c;
}

// Built once before the tests run, by casting the codes 0 to kNbForme - 1. This relies on the
// shape codes having no gaps.
const std::vector<TForme> kToutesFormes = [] {
    std::vector<TForme> r;
    for (int i = 0; i < model::kNbForme; ++i)
        r.push_back(static_cast<TForme>(i));
    return r;
}();

} // namespace

// ---- Record line

TEST(PastilleLigne, GoldenLineWrittenAndReadBack) {
    // Writing and reading are each checked against the fixed text. A round trip alone would still
    // pass if both sides changed in the same way, and stored lines would then no longer be
    // readable.
    EXPECT_EQ(PastilleRonde().EcrireFichier(), kLignePastille);
    const TPastille lue(kLignePastille);
    EXPECT_EQ(lue.Pos, (TPoint{1000, 2000}));
    EXPECT_EQ(lue.Face, model::kSetCuCo);
    EXPECT_TRUE(lue.FaceIdem);
    EXPECT_EQ(lue.DimCu, (TDimPastille{160, 160, TForme::fRonde}));
    EXPECT_EQ(lue.DimTP, (TDimPastille{80, 80, TForme::fRonde}));
    EXPECT_EQ(lue.EcrireFichier(), kLignePastille);
}

TEST(PastilleLigne, FieldCounts) {
    std::vector<std::string> champs = ChampsDe(kLignePastille);
    ASSERT_EQ(champs.size(), 23u);
    // 21 fields: no DGerber.
    std::vector<std::string> c21(champs.begin(), champs.begin() + 21);
    // DGerber is at index 21, so a line of 21 fields ends just before it and raises the index
    // error, not a conversion error.
    EXPECT_THROW(TPastille{Joindre(c21)}, foundation::EIndexListe);
    // 22 fields read; more are ignored.
    std::vector<std::string> c22(champs.begin(), champs.begin() + 22);
    c22[21] = "7";
    EXPECT_EQ(TPastille(Joindre(c22)).DGerber, 7);
    std::vector<std::string> c26 = c22;
    c26.insert(c26.end(), {"0", "x", "-5", "é"});
    // "x" and "é" could not be converted to numbers, so a read without an exception shows that the
    // surplus fields are not parsed at all.
    EXPECT_EQ(TPastille(Joindre(c26)).EcrireFichier(), TPastille(Joindre(c22)).EcrireFichier());
}

TEST(PastilleLigne, WidthIsWrittenButNeverReadBack) {
    TPastille p = PastilleRonde();
    p.Autre.Largeur = 35;
    const std::string ligne = p.EcrireFichier();
    // Index 20 is the width, just before DGerber. Reading gives 0 in its place, so a pad with a
    // width does not come back from its line unchanged.
    EXPECT_EQ(ChampsDe(ligne)[20], "35");
    EXPECT_EQ(TPastille(ligne).Autre.Largeur, 0);
}

TEST(PastilleLigne, BadFieldsAreRefused) {
    struct Cas {
        int champ;
        std::string valeur;
    };
    // Indexes count from 0, and each case spoils one field of a good line. Numbers are read
    // strictly: no empty text, plus sign, leading space or value beyond 32 bits. Codes are checked
    // against their range. Field 7, the faces, refuses 0, although the constructor accepts a pad
    // without a face.
    const Cas cas[] = {
        {0, "12a"}, {1, ""},   {2, "99999999999"}, {3, "+5"},  {4, "2"},   {6, "5"},
        {7, "0"},   {7, "4"},  {7, "255"},         {8, "x"},   {11, "99"}, {14, "18"},
        {17, "-1"}, {18, "4"}, {19, "3"},          {21, " 1"},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> champs = ChampsDe(kLignePastille);
        champs[static_cast<std::size_t>(c.champ)] = c.valeur;
        EXPECT_THROW(TPastille{Joindre(champs)}, foundation::EConversion)
            << "champ " << c.champ << " = \"" << c.valeur << "\"";
    }
}

TEST(PastilleLigne, NameWithAccentsAndSlash) {
    TPastille p = PastilleRonde();
    // In UTF-8 the characters °, µ and ² begin with the same byte as the separator "·". Splitting
    // on that byte alone would cut this name in pieces.
    p.Nom = "/VCC é°µ²€";
    EXPECT_EQ(TPastille(p.EcrireFichier()).Nom, p.Nom);
}

// ---- Copies

TEST(Pastille, AssignCopiesAllButHighlightColour) {
    TPastille a = PastilleRonde();
    a.Nom = "A";
    a.ColorBril = 0x123456;
    a.Autre = {model::TAMetal::m35_56, 12};
    TPastille b;
    b.ColorBril = 7;
    b.Assign(a);
    // The line carries the name, the metal and the width, so this one comparison covers them. The
    // highlight colour is not in the line and is checked apart.
    EXPECT_EQ(b.EcrireFichier(), a.EcrireFichier());
    EXPECT_EQ(b.ColorBril, 7);
    auto copie = model::DupliquerObjet(a);
    EXPECT_EQ(copie->EcrireFichier(), a.EcrireFichier());
    // The duplicate starts with colour 0, not with the 0x123456 of its source.
    EXPECT_EQ(copie->ColorBril, 0);
    model::TArc arc;
    // An object of another class is refused as a source.
    EXPECT_THROW(b.Assign(arc), foundation::EArgument);
}

// ---- Turning

TEST(PastilleTourner, EccentricShapesFollowTheTurn) {
    struct Cas {
        TForme avant;
        int32_t angle;
        TForme apres;
        // Whether L and H change places, which happens for an odd number of quarter turns.
        bool echange;
    };
    // A turn of +90 takes G to H, H to D, D to B and B back to G. Angles count modulo 360, so 450
    // acts as 90 and 270 as -90.
    const Cas cas[] = {
        {TForme::fExcReG, 90, TForme::fExcReH, true},
        {TForme::fExcReG, -90, TForme::fExcReB, true},
        {TForme::fExcReG, 180, TForme::fExcReD, false},
        {TForme::fExcReG, 270, TForme::fExcReB, true},
        {TForme::fExcReG, -270, TForme::fExcReH, true},
        {TForme::fExcReG, 360, TForme::fExcReG, false},
        {TForme::fExcReG, 450, TForme::fExcReH, true},
        {TForme::fExcReD, 90, TForme::fExcReB, true},
        {TForme::fExcReB, 90, TForme::fExcReG, true},
        {TForme::fExcReH, 90, TForme::fExcReD, true},
        {TForme::fExcRaG, 90, TForme::fExcRaH, true},
        {TForme::fExcRaD, -90, TForme::fExcRaH, true},
        {TForme::fExcRaB, 180, TForme::fExcRaH, false},
        {TForme::fRect, 180, TForme::fRect, false},
        {TForme::fRect, -90, TForme::fRect, true},
        // Not a quarter turn: the pad moves, its lands stay as they are.
        {TForme::fExcReG, 45, TForme::fExcReG, false},
        {TForme::fRect, 30, TForme::fRect, false},
    };
    for (const Cas& c : cas) {
        // The sides differ in both the lands and the hole, so that an exchange of L and H can be
        // seen. The pad is away from the axis, so that its position moves too.
        TPastille p = Pastille({300, 100}, model::kSetCuCo, {200, 100, c.avant},
                               {200, 100, c.avant}, {40, 20, TForme::fRect});
        p.Tourner({0, 0}, c.angle);
        // Adds the shape and angle to the failures reported below, which carry no message of their
        // own.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.avant) << " by " << c.angle);
        EXPECT_EQ(p.DimCu.Forme, c.apres);
        EXPECT_EQ(p.DimCo.Forme, c.apres);
        const TDimPastille attendu =
            c.echange ? TDimPastille{100, 200, c.apres} : TDimPastille{200, 100, c.apres};
        EXPECT_EQ(p.DimCu, attendu);
        // The hole follows the same exchange as the lands; a hole left unturned would no longer
        // fit its land.
        EXPECT_EQ(p.DimTP, (c.echange ? TDimPastille{20, 40, TForme::fRect}
                                      : TDimPastille{40, 20, TForme::fRect}));
        TPoint pos{300, 100};
        // The position turns for every angle, 45 and 30 included, even where the lands stay as
        // they are.
        foundation::TournerPoint(pos, {0, 0}, c.angle);
        EXPECT_EQ(p.Pos, pos);
    }
}

// The land of an eccentric pad turns with the pad: its centre after the
// turn is the turned centre, whatever the quarter turn and its sign.
TEST(PastilleTourner, LandCentreTurnsWithThePad) {
    const TPoint axe{-300, 700};
    // Codes 7 to 14 are the eccentric shapes. Renumbering the shapes would make this loop test
    // others.
    for (int code = 7; code <= 14; ++code)
        for (int32_t angle : {0, 90, 180, 270, 360, -90, -180, -270, -360, 630}) {
            TPastille p =
                Pastille({1000, 500}, model::kSetCu, {200, 100, static_cast<TForme>(code)}, {});
            // Taken before the turn, because Tourner changes both Pos and the land from which the
            // centre is derived.
            TPoint attendu = CentreTerre(p);
            foundation::TournerPoint(attendu, axe, angle);
            p.Tourner(axe, angle);
            EXPECT_EQ(CentreTerre(p), attendu) << "code " << code << " by " << angle;
        }
}

TEST(PastilleTourner, InverseTurnsGiveThePadBack) {
    for (TForme f : kToutesFormes) {
        TPastille depart = Pastille({1234, -567}, model::kSetCuCo, {200, 100, f}, {180, 60, f},
                                    {40, 20, TForme::fEli});
        // Symmetric shapes get H = L on the first turn.
        depart.SynchroniserDimension();
        for (int32_t angle : {90, -90, 180}) {
            TPastille p = depart;
            p.Tourner({10, 20}, angle);
            p.Tourner({10, 20}, -angle);
            EXPECT_EQ(p.EcrireFichier(), depart.EcrireFichier()) << static_cast<int>(f);
        }
        TPastille p = depart;
        // Four separate quarter turns pass through each orientation, whereas a single turn of 360
        // changes no shape. Rounding or a wrong step in the cycle would add up here.
        for (int i = 0; i < 4; ++i)
            p.Tourner({10, 20}, 90);
        EXPECT_EQ(p.EcrireFichier(), depart.EcrireFichier()) << static_cast<int>(f);
    }
}

TEST(PastilleTourner, RoundPadWithoutHeightKeepsItUntilSynchronised) {
    std::vector<std::string> champs = ChampsDe(kLignePastille);
    // Index 10 is the height of the copper land. The reader accepts 0 for a round land and does
    // not correct it.
    champs[10] = "0";
    TPastille p(Joindre(champs));
    EXPECT_EQ(p.DimCu.H, 0);
    p.Tourner({0, 0}, 90);
    // The turn makes the height equal to L, 160. Turning a pad read from such a line therefore
    // changes its record as well as its position.
    EXPECT_EQ(p.DimCu.H, 160);
}

// ---- Mirrors

TEST(PastilleMiroir, EccentricShapesChangeSide) {
    TPastille p = Pastille({100, 0}, model::kSetCu, {200, 100, TForme::fExcRaG}, {});
    p.Miroir2D({0, 0}, true);
    // A horizontal mirror exchanges left and right: X goes from 100 to -100 and the shape from G
    // to D.
    EXPECT_EQ(p.DimCu.Forme, TForme::fExcRaD);
    EXPECT_EQ(p.Pos, (TPoint{-100, 0}));
    TPastille q = Pastille({100, 0}, model::kSetCu, {200, 100, TForme::fExcRaG}, {});
    q.Miroir2D({0, 0}, false);
    // The other mirror acts on Y, so a shape whose offset lies along X keeps its code.
    EXPECT_EQ(q.DimCu.Forme, TForme::fExcRaG);
}

TEST(PastilleMiroir, LandCentreIsMirrored) {
    for (int code = 7; code <= 14; ++code)
        for (bool hori : {true, false})
            for (bool troisD : {false, true}) {
                // Miroir3D moves lands between the sides, while CentreTerre looks at the copper
                // land. Giving both sides the same land and setting faceIdem keeps the expected
                // centre the same for both kinds of mirror.
                TPastille p =
                    Pastille({1000, 500}, model::kSetCuCo, {200, 100, static_cast<TForme>(code)},
                             {200, 100, static_cast<TForme>(code)}, {}, true);
                TPoint attendu = CentreTerre(p);
                foundation::MiroirPoint(attendu, {50, -20}, hori);
                if (troisD)
                    p.Miroir3D({50, -20}, hori);
                else
                    p.Miroir2D({50, -20}, hori);
                EXPECT_EQ(CentreTerre(p), attendu)
                    << "code " << code << (hori ? " hori" : " vert") << (troisD ? " 3D" : "");
            }
}

TEST(PastilleMiroir, Miroir3DMovesTheLandsToTheOtherSide) {
    const TDimPastille a{200, 100, TForme::fRect};
    const TDimPastille b{150, 150, TForme::fRonde};
    struct Cas {
        model::TSetFace face;
        bool faceIdem;
        TDimPastille cu, co;
    };
    // With faceIdem the land of the pad's own face is copied over the other: copper when copper is
    // present, otherwise component. Without it the lands are exchanged, even when the pad has one
    // face.
    const Cas cas[] = {
        {model::kSetCuCo, false, b, a}, // exchanged
        {model::kSetCu, false, b, a},
        {model::kSetCu, true, a, a}, // copper land copied to the other side
        {model::kSetCo, true, b, b}, // component land copied
        {model::kSetCuCo, true, a, a},
    };
    for (const Cas& c : cas) {
        TPastille p = Pastille({0, 0}, c.face, a, b, {}, c.faceIdem);
        // The axis passes through the pad and neither shape has a left or a right, so only the
        // movement of the lands between the sides can show.
        p.Miroir3D({0, 0}, true);
        EXPECT_EQ(p.DimCu, c.cu);
        EXPECT_EQ(p.DimCo, c.co);
        // Face is deliberately left alone here. A caller mirroring a single pad this way has to
        // change its faces as well.
        EXPECT_EQ(p.Face, c.face) << "the footprint changes the faces";
    }
}

// ---- Splitting eccentric lands

TEST(PastilleExcentre, CopperSideRectangleIsSplit) {
    TPastille p =
        Pastille({1000, 0}, model::kSetCu, {200, 100, TForme::fExcReG}, {300, 300, TForme::fRonde});
    std::unique_ptr<TPastille> cu;
    std::unique_ptr<TPastille> co;
    // The pad itself is reduced to the part around its hole, and the rest comes back as a new pad.
    // A pointer stays null when its side is not split.
    p.ModifierExcentre(cu, co);
    ASSERT_TRUE(cu);
    EXPECT_FALSE(co);
    // A fifth of the length, 200 / 5 = 40, remains around the hole and the other 160 goes to the
    // new pad. Its centre is half the whole length away: 1000 + 100.
    EXPECT_EQ(p.DimCu, (TDimPastille{40, 100, TForme::fRect}));
    EXPECT_EQ(cu->DimCu, (TDimPastille{160, 100, TForme::fRect}));
    EXPECT_EQ(cu->Pos, (TPoint{1100, 0}));
    // The new part has no hole. With a copy of the hole, the same pad would be drilled twice, the
    // second time in the wrong place.
    EXPECT_EQ(cu->DimTP.L, 0);
    EXPECT_EQ(cu->DimTP.H, 0);
    EXPECT_EQ(cu->DimTP.Forme, TForme::fRonde);
    // The two rectangles cover the eccentric land exactly: -20 ... 180.
    EXPECT_EQ(p.Pos.X - p.DimCu.L / 2, 1000 - 20);
    // Both sides of this check give 1020: 1000 + 20 for the part with the hole, 1100 - 80 for the
    // new part. There is neither gap nor overlap.
    EXPECT_EQ(p.Pos.X + p.DimCu.L / 2, cu->Pos.X - cu->DimCu.L / 2);
    EXPECT_EQ(cu->Pos.X + cu->DimCu.L / 2, 1000 + 180);
}

TEST(PastilleExcentre, BottomHoleIsSplitAlongY) {
    TPastille p = Pastille({0, 0}, model::kSetCo, {}, {100, 300, TForme::fExcReB});
    std::unique_ptr<TPastille> cu;
    std::unique_ptr<TPastille> co;
    p.ModifierExcentre(cu, co);
    EXPECT_FALSE(cu);
    ASSERT_TRUE(co);
    // The same division along Y: 300 / 5 = 60 remains and 240 goes to the new pad, centred 300 / 2
    // = 150 below.
    EXPECT_EQ(p.DimCo, (TDimPastille{100, 60, TForme::fRect}));
    EXPECT_EQ(co->DimCo, (TDimPastille{100, 240, TForme::fRect}));
    EXPECT_EQ(co->Pos, (TPoint{0, -150}));
}

TEST(PastilleExcentre, WhichSidesAreSplit) {
    const TDimPastille exc{200, 100, TForme::fExcReD};
    struct Cas {
        model::TSetFace face;
        bool faceIdem;
        TDimPastille cu, co;
        bool nouvelleCu, nouvelleCo;
    };
    // Identical faces share one land, so one new pad on the copper side is enough. Rounded
    // eccentric shapes (fExcRa) are not split, nor is a land on a face the pad does not have, as
    // in the fourth and fifth cases.
    const Cas cas[] = {
        {model::kSetCuCo, true, exc, exc, true, false},
        {model::kSetCuCo, false, exc, exc, true, true},
        {model::kSetCuCo, false, {200, 100, TForme::fExcRaD}, exc, false, true},
        {model::kSetCu, false, {200, 100, TForme::fExcRaG}, exc, false, false},
        {0, false, exc, exc, false, false},
    };
    for (const Cas& c : cas) {
        TPastille p = Pastille({0, 0}, c.face, c.cu, c.co, {}, c.faceIdem);
        std::unique_ptr<TPastille> cu;
        std::unique_ptr<TPastille> co;
        p.ModifierExcentre(cu, co);
        EXPECT_EQ(cu != nullptr, c.nouvelleCu);
        EXPECT_EQ(co != nullptr, c.nouvelleCo);
    }
}

TEST(PastilleExcentre, NarrowLandGivesARectangleOfNoWidth) {
    TPastille p = Pastille({0, 0}, model::kSetCu, {5, 100, TForme::fExcReG}, {});
    std::unique_ptr<TPastille> cu;
    std::unique_ptr<TPastille> co;
    p.ModifierExcentre(cu, co);
    EXPECT_EQ(p.DimCu.L, 0);
    // A second pad is created even though its width is 0, so a non-null pointer does not promise a
    // land with an area.
    ASSERT_TRUE(cu);
    EXPECT_EQ(cu->DimCu.L, 0);
    EXPECT_EQ(cu->Pos.X, 2); // rnd(2.5) goes to the even neighbour
}

// ---- Size and shape edits

TEST(PastilleTaille, LandsNeverGoNegative) {
    TPastille p = Pastille({0, 0}, model::kSetCuCo, {200, 100, TForme::fRect},
                           {160, 160, TForme::fRonde}, {80, 80, TForme::fRonde});
    model::TOptionModifPastille o;
    o.Augmenter = false;
    o.AValeur = 150;
    p.ModifierTaille(o);
    // Each dimension is limited on its own: 200 - 150 = 50, while 100 - 150 stops at 0. The
    // original proportion is lost, and enlarging again does not restore it.
    EXPECT_EQ(p.DimCu, (TDimPastille{50, 0, TForme::fRect}));
    EXPECT_EQ(p.DimCo, (TDimPastille{10, 10, TForme::fRonde}));
    // ModifierTaille works on the lands; the hole has its own method.
    EXPECT_EQ(p.DimTP.L, 80);
    o.Augmenter = true;
    o.AValeur = 40;
    p.ModifierTaille(o);
    EXPECT_EQ(p.DimCu, (TDimPastille{90, 40, TForme::fRect}));
    // 90 + 2147483647 does not fit in 32 bits. The exception comes before the copper land is
    // written, so its old size is still there.
    o.AValeur = 2147483647;
    EXPECT_THROW(p.ModifierTaille(o), foundation::EDebordement);
    EXPECT_EQ(p.DimCu, (TDimPastille{90, 40, TForme::fRect}));
}

TEST(PastilleTaille, HoleShrinksToNothing) {
    TPastille p = PastilleRonde();
    // 80 - 1000 is limited to 0 in the same way as a land.
    p.ModifierTailleTP(-1000);
    EXPECT_EQ(p.DimTP, (TDimPastille{0, 0, TForme::fRonde}));
}

TEST(PastilleTaille, SquareShapes) {
    TPastille p =
        Pastille({0, 0}, model::kSetCuCo, {200, 100, TForme::fRect}, {200, 100, TForme::fRect});
    TPastille q = p;
    // True takes the shorter side for the square, 100 of 200 × 100; false takes the longer, 200.
    p.ModifierFormeC(true);
    EXPECT_EQ(p.DimCu, (TDimPastille{100, 100, TForme::fCarre}));
    q.ModifierFormeC(false);
    EXPECT_EQ(q.DimCo, (TDimPastille{200, 200, TForme::fCarre}));

    TPastille r =
        Pastille({0, 0}, model::kSetCuCo, {200, 200, TForme::fOcto}, {200, 100, TForme::fExcRaB});
    // Equal sides give a square and unequal sides a rectangle. An eccentric land becomes an
    // ordinary rectangle, so its offset is lost.
    r.ModifierFormeCR();
    EXPECT_EQ(r.DimCu.Forme, TForme::fCarre);
    EXPECT_EQ(r.DimCo.Forme, TForme::fRect);
    TPastille s =
        Pastille({0, 0}, model::kSetCuCo, {200, 100, TForme::fRA}, {200, 100, TForme::fExcRaH});
    // Replaces the rounded corners by square ones and keeps the rest: the eccentric land stays
    // eccentric, on the same side.
    s.ModifierFormeRA();
    EXPECT_EQ(s.DimCu.Forme, TForme::fRect);
    EXPECT_EQ(s.DimCo.Forme, TForme::fExcReH);
}

TEST(PastilleTaille, AssignFormeByFace) {
    const TPastille ref = Pastille({0, 0}, model::kSetCuCo, {300, 200, TForme::fRect},
                                   {400, 400, TForme::fRonde}, {90, 90, TForme::fRonde}, true);
    TPastille cu = Pastille({5, 5}, model::kSetCu, {}, {10, 10, TForme::fEli});
    // The receiving pad's own face decides what is taken. This one has copper only, so it receives
    // the copper land and the hole and keeps its component land.
    cu.AssignForme(ref);
    EXPECT_EQ(cu.DimCu, ref.DimCu);
    EXPECT_EQ(cu.DimCo, (TDimPastille{10, 10, TForme::fEli}));
    EXPECT_EQ(cu.DimTP, ref.DimTP);
    TPastille tr = Pastille({5, 5}, model::kSetCuCo, {}, {});
    // The reference has identical faces, so its 300 × 200 copper land serves both sides here. Its
    // separate 400 × 400 component land is not used.
    tr.AssignForme(ref);
    EXPECT_TRUE(tr.FaceIdem);
    EXPECT_EQ(tr.DimCo, ref.DimCu);
}

// ---- Tests and measures

TEST(PastilleMesure, DimValide) {
    struct Cas {
        TDimPastille cu, co, tp;
        bool faceIdem;
        bool attendu;
    };
    const TDimPastille rond160{160, 160, TForme::fRonde};
    // The hole must be strictly smaller than the land in both directions, so 160 in 160 is
    // refused. With faceIdem the component land is not looked at: the same 80 land fails in the
    // second case and passes in the third.
    const Cas cas[] = {
        {rond160, rond160, {80, 80, TForme::fRonde}, false, true},
        {rond160, {80, 80, TForme::fRonde}, {80, 80, TForme::fRonde}, false, false},
        {rond160, {80, 80, TForme::fRonde}, {80, 80, TForme::fRonde}, true, true},
        {{200, 50, TForme::fRect}, rond160, {100, 60, TForme::fRect}, true, false},
        {{200, 50, TForme::fRect}, rond160, {100, 40, TForme::fRect}, true, true},
        // A symmetric land is measured by its L in both directions.
        {{200, 0, TForme::fRonde}, rond160, {100, 150, TForme::fEli}, true, true},
        {rond160, rond160, {160, 160, TForme::fRonde}, true, false},
    };
    for (const Cas& c : cas) {
        const TPastille p = Pastille({0, 0}, model::kSetCuCo, c.cu, c.co, c.tp, c.faceIdem);
        EXPECT_EQ(p.DimValide(), c.attendu);
    }
}

TEST(PastilleMesure, DimTPValide) {
    // A round hole is judged by L alone, so a height of 0 is accepted. A rectangle needs both
    // sides above 0.
    EXPECT_TRUE(Pastille({}, model::kSetCuCo, {}, {}, {1, 0, TForme::fRonde}).DimTPValide());
    EXPECT_FALSE(Pastille({}, model::kSetCuCo, {}, {}, {0, 0, TForme::fRonde}).DimTPValide());
    EXPECT_FALSE(Pastille({}, model::kSetCuCo, {}, {}, {10, 0, TForme::fRect}).DimTPValide());
    EXPECT_TRUE(Pastille({}, model::kSetCuCo, {}, {}, {1, 1, TForme::fRect}).DimTPValide());
}

TEST(PastilleMesure, PbGerberMacro) {
    struct Cas {
        model::TSetFace face;
        TForme cu, co, trou;
        TFace demande;
        bool attendu;
    };
    // The first two cases differ only in the hole: the same land gives no problem with a round
    // hole and one with a rectangular hole. The fifth and sixth differ only in the face asked for,
    // and a face the pad does not have gives none.
    const Cas cas[] = {
        {model::kSetCuCo, TForme::fRA, TForme::fRonde, TForme::fRonde, TFace::fCu, false},
        {model::kSetCuCo, TForme::fRA, TForme::fRonde, TForme::fRect, TFace::fCu, true},
        {model::kSetCuCo, TForme::fRA, TForme::fRonde, TForme::fRect, TFace::fCo, true},
        {model::kSetCuCo, TForme::fRect, TForme::fRA, TForme::fRect, TFace::fCo, false},
        {model::kSetCu, TForme::fExcReG, TForme::fRonde, TForme::fCarre, TFace::fCu, true},
        {model::kSetCu, TForme::fExcReG, TForme::fRonde, TForme::fCarre, TFace::fCo, false},
        {model::kSetCo, TForme::fRonde, TForme::fFreinT2, TForme::fEli, TFace::fCo, true},
        {model::kSetCo, TForme::fRonde, TForme::FIgnore, TForme::fEli, TFace::fCo, false},
    };
    for (const Cas& c : cas) {
        const TPastille p =
            Pastille({}, c.face, {100, 100, c.cu}, {100, 100, c.co}, {50, 50, c.trou});
        EXPECT_EQ(p.PbGerberMacro(c.demande), c.attendu);
    }
}

TEST(PastilleMesure, FacesAndLands) {
    const TPastille cms =
        Pastille({}, model::kSetCo, {100, 50, TForme::fRect}, {80, 40, TForme::fRect});
    EXPECT_EQ(cms.FaceDessin(), TFace::fCo);
    // The helper's default gives this pad an 80 hole. Being surface mounted and having nothing to
    // drill therefore follow from its single face, not from the hole size.
    EXPECT_TRUE(cms.IsCMS());
    EXPECT_FALSE(cms.TrouAPercer());
    EXPECT_EQ(cms.DimFace(), cms.DimCo);
    EXPECT_EQ(cms.DimFace(TFace::fCu), cms.DimCu);
    EXPECT_EQ(cms.DimFace(TFace::fIm), cms.DimCo);
    EXPECT_EQ(cms.DimYMax(TFace::fCo), 40);
    const TPastille idem =
        Pastille({}, model::kSetCuCo, {100, 50, TForme::fRonde}, {80, 40, TForme::fRect}, {}, true);
    // With identical faces the stored component land, 80 × 40, is ignored even when the component
    // side is asked for.
    EXPECT_EQ(idem.DimFace(TFace::fCo), idem.DimCu);
    // The land is round and stored as 100 × 50. Its extent in Y is its L, 100, not the stored
    // height.
    EXPECT_EQ(idem.DimYMax(TFace::fCo), 100);
    EXPECT_EQ(Pastille({}, 0, {}, {}).FaceDessin(), TFace::fNone);

    model::TCVis vis;
    vis.Past = true;
    vis.Face = model::kSetCu;
    // Two conditions must hold: pads are shown at all, and the pad shares a face with the view.
    // This pad is on the component side and the view shows copper.
    EXPECT_FALSE(cms.IsVisible(vis));
    EXPECT_TRUE(idem.IsVisible(vis));
    vis.Past = false;
    EXPECT_FALSE(idem.IsVisible(vis));
}

TEST(PastilleMesure, PointProche) {
    const TPastille rect = Pastille({0, 0}, model::kSetCu, {100, 60, TForme::fRect}, {});
    // Radius (20 + 60) div 2 = 40, strictly.
    EXPECT_TRUE(rect.PointProche({39, 0}, 20, TFace::fCu));
    EXPECT_FALSE(rect.PointProche({40, 0}, 20, TFace::fCu));
    const TPastille ronde = Pastille({0, 0}, model::kSetCu, {101, 101, TForme::fRonde}, {});
    // Radius (20 + 101) / 2 = 60.5.
    EXPECT_TRUE(ronde.PointProche({60, 0}, 20, TFace::fCu));
    EXPECT_FALSE(ronde.PointProche({61, 0}, 20, TFace::fCu));
}

// ---- Special pads and rows

TEST(Pastille, StrapAndPositioningHole) {
    TPastille p = Pastille({7, 7}, model::kSetCu, {1, 2, TForme::fEli}, {});
    p.Numero = 9;
    p.Nom = "x";
    // The first argument is the land and the second the hole. The call overwrites the number,
    // name, faces and shapes, so nothing of the elliptical pad above remains except its place.
    p.DefinirCommeStrap(200, 90);
    EXPECT_EQ(p.Numero, 1);
    EXPECT_TRUE(p.Nom.empty());
    EXPECT_EQ(p.Face, model::kSetCuCo);
    EXPECT_TRUE(p.FaceIdem);
    EXPECT_EQ(p.DimCu, (TDimPastille{200, 200, TForme::fRonde}));
    EXPECT_EQ(p.DimCo, p.DimCu);
    EXPECT_EQ(p.DimTP, (TDimPastille{90, 90, TForme::fRonde}));
    p.DefinirCommeTrouPos(300);
    // The land is derived from the hole: 300 + 50 = 350.
    EXPECT_EQ(p.DimCu, (TDimPastille{350, 350, TForme::fRonde}));
    EXPECT_EQ(p.DimTP, (TDimPastille{300, 300, TForme::fRonde}));
}

TEST(Pastille, Repeter) {
    TPastille a = PastilleRonde();
    TPastille b = PastilleRonde();
    b.Numero = 4;
    b.Pos = {1254, 1900};
    b.Nom = "B";
    model::TRepeatPa r;
    // The step is the second pad minus the first: 4 - 1 = 3 for the number, 1254 - 1000 = 254 in X
    // and 1900 - 2000 = -100 in Y. The number and name to continue from are those of the second
    // pad.
    EXPECT_TRUE(a.Repeter(b, r));
    EXPECT_EQ(r.Numero.Ini, 4);
    EXPECT_EQ(r.Numero.Inc, 3);
    EXPECT_EQ(r.Numero.Ctr, 0);
    EXPECT_EQ(r.IncX, 254);
    EXPECT_EQ(r.IncY, -100);
    EXPECT_EQ(r.Nom, "B");
}

// ---- Texts

TEST(PastilleTextes, Dimensions) {
    // A round land is given by one measure and a rectangle by two. Decimals that are zero are
    // dropped, so 200 prints as 2.
    EXPECT_EQ(model::TexteInfoDim({160, 160, TForme::fRonde}), "Ronde, 1.6 mm");
    EXPECT_EQ(model::TexteInfoDim({150, 200, TForme::fRect}), "Rectangulaire, 1.5 x 2 mm");
    EXPECT_EQ(model::TexteFormePastille(TForme::fExcRaH), "Rect. arr. Excentré haut");
    for (TForme f : {TForme::fFreinT1, TForme::fFreinT2, TForme::FIgnore})
        EXPECT_EQ(model::TexteFormePastille(f), "");
}

TEST(PastilleTextes, Faces) {
    EXPECT_EQ(model::TexteSetFace(0), "");
    EXPECT_EQ(model::TexteSetFace(model::kSetCuCo), "Cu+Co");
    EXPECT_EQ(model::TexteSetFace(model::kSetCo), "Co");
    // The names of the faces present are joined by "+", and the empty set gives an empty text.
    EXPECT_EQ(model::TexteSetFace(model::kSetCu | model::kSetIm), "Cu+Imp.");
    EXPECT_EQ(model::TexteFace(TFace::fCu, 1, false), "Le coté cuivre");
    EXPECT_EQ(model::TexteFace(TFace::fCo, 2, false), "Coté composant");
    EXPECT_EQ(model::TexteFace(TFace::fIm, 3, true), "Implantation");
    EXPECT_EQ(model::TexteFace(TFace::fCuCo, 1, true), "");
    EXPECT_EQ(model::TexteFaceBref(TFace::fMixte), "mixte");
    EXPECT_TRUE(model::FacesCommunes(model::kSetCuCo, model::kSetCo));
    EXPECT_FALSE(model::FacesCommunes(model::kSetCu, model::kSetCo | model::kSetIm));
}

TEST(PastilleTextes, Info) {
    TPastille p = PastilleRonde();
    p.Nom = "VCC";
    // Lengths are converted to millimetres, 160 becoming 1.6mm, but the position is printed in raw
    // units.
    EXPECT_EQ(p.TexteInfo(true),
              "Num=1, Res=0, nul, VCC, Gen=Simple, Face=Cu+Co, FIdem=O, Cu.Forme=Ronde, "
              "Cu.L=1.6mm, Cu.H=1.6mm, Co.Forme=Ronde, Co.L=1.6mm, Co.H=1.6mm, TP.Forme=Ronde, "
              "TP.L=0.8mm, TP.H=0.8mm, Gerb=néant, DGerb=0mm, Métal=aucune, Pos[1000,2000]");
    EXPECT_EQ(p.TexteInfoBref(), "1 ( Nom=VCC, Face=Cu+Co )");
}

// ---- Pad list

TEST(ListePastille, NearestAndNumbers) {
    TListPas l;
    double d = 0;
    EXPECT_EQ(l.LaPlusProche({0, 0}, d), nullptr);
    // For an empty list the distance is set to a huge value, not left as it was. NumeroMin
    // likewise gives the largest 32-bit integer, so a caller must test for an empty list before
    // using either.
    EXPECT_EQ(d, 1.7e308);
    EXPECT_EQ(l.NumeroMin(), 2147483647);
    EXPECT_EQ(l.NumeroMax(), 0);
    // The list takes ownership and Add returns a plain pointer to the stored pad, which the test
    // uses to change the number in place.
    auto* a = l.Add(std::make_unique<TPastille>(Pastille({100, 0}, model::kSetCu, {}, {})));
    auto* b = l.Add(std::make_unique<TPastille>(Pastille({0, 100}, model::kSetCu, {}, {})));
    a->Numero = -3;
    b->Numero = -1;
    // Both pads are exactly 100 away; the one added first wins the tie.
    EXPECT_EQ(l.LaPlusProche({0, 0}, d), a);
    EXPECT_EQ(d, 100);
    EXPECT_EQ(l.LaPlusProcheSauf({0, 0}, a), b);
    // The maximum starts from 0, so a list holding only -3 and -1 still gives 0. The minimum has
    // no such floor.
    EXPECT_EQ(l.NumeroMax(), 0);
    EXPECT_EQ(l.NumeroMin(), -3);
    // Another pad now takes the first place in the list, so the pointer a must not be used after
    // this line.
    l.SetPastille(0, std::make_unique<TPastille>(PastilleRonde()));
    EXPECT_EQ(l.GetPastille(0)->Numero, 1);
    // The list holds two pads, so index 2 is the first one out of range.
    EXPECT_THROW(l.GetPastille(2), foundation::EIndexListe);
}
