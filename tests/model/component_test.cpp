/*
 * Builds small footprints in memory, runs one or more operations on them and compares the result
 * with exact numbers or with their state beforehand. Pad and Remplir make the input; Corps writes
 * a component out as text lines, so that two states can be compared as a whole. Lengths are in
 * hundredths of a millimetre, as the expected texts show: 310 reads "3.1 mm". Divers.Face is a
 * summary kept beside the pads, so tests that add pads by hand call SetDiversFace before relying
 * on the side. Fields are numbered from 1 to 4, while the object lists start at 0.
 */
#include "model/component.h"

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "model_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using foundation::TPoint;
using foundation::TTaille;
using model::TComposant;
using model::TDimPastille;
using model::TFace;
using model::TForme;
using model::TPastille;
using model::TSetPastille;

namespace {

// By default this is a through pad with a round land of 160 and a round drill of 80. The same land
// size goes to both sides, even for a pad on one side, so a test that needs different lands sets
// one afterwards.
std::unique_ptr<TPastille> Pad(TPoint pos, int32_t numero, model::TSetFace face = model::kSetCuCo,
                               TDimPastille cu = {160, 160, TForme::fRonde}) {
    return std::make_unique<TPastille>(
        pos, numero, 0, model::TStateRoutage::srNone, "", foundation::TGenreBroche::simpl, face,
        false, cu, cu, TDimPastille{80, 80, TForme::fRonde}, model::TPGerber::gNone, 0);
}

// The body lines of a component: what the file would hold.
std::vector<std::string> Corps(const TComposant& c) {
    // Comparing written lines covers whatever Ecrire puts out without naming each member. State
    // that isn't written needs its own check, such as the pointer comparisons in the copy and
    // overflow tests.
    foundation::TStringList sl;
    c.Ecrire(sl);
    return sl.Lignes();
}

// A footprint with one object of every kind, eccentric pads included.
void Remplir(TComposant& c) {
    // The component keeps its default origin (762, 762) while the drawing lies around (0, 0), so a
    // transform that confused the two would give different numbers.
    c.LCo.Add(std::make_unique<model::TContour>(TPoint{-500, -300}, TPoint{500, -300}));
    c.LAr.Add(std::make_unique<model::TArc>(TPoint{0, 0}, 250, 30, 120, 20,
                                            foundation::TArcStyle::asExt));
    auto z = std::make_unique<model::TZoneDessin>();
    z->LPt.AddPoint(-100, -100);
    z->LPt.AddPoint(100, -100);
    z->LPt.AddPoint(0, 200);
    c.LZo.Add(std::move(z));
    c.LTe.Add(std::make_unique<model::TTexte>(0, TPoint{-200, 400}, "R1", "", 0,
                                              foundation::TPolice{"Arial", 200, 0, 0, 0}));
    // These three shapes depend on direction: a mirror or a turn has to change the shape as well
    // as the position. Symmetric lands would hide a shape that was not updated.
    c.LPa.Add(Pad({-254, 0}, 1, model::kSetCuCo, {200, 100, TForme::fExcReG}));
    c.LPa.Add(Pad({254, 0}, 2, model::kSetCuCo, {200, 100, TForme::fRA}));
    c.LPa.Add(Pad({0, 254}, 3, model::kSetCuCo, {150, 100, TForme::fExcRaB}));
    c.PlacerChampSousChamp1();
}

} // namespace

class ComposantTest : public testing::Test {
protected:
    // The expected text boxes rest on a width of half the font height per character: "Nom" at 300
    // is 450 wide and "ABCD" at 200 is 400. As a fixture member it is built anew for each test and
    // lives until that test ends.
    model_test::MesureurFixe mesureur_;
};

// ---- Defaults and copies

TEST_F(ComposantTest, DefaultFieldsAndMiscellany) {
    TComposant c;
    // These values differ from the defaults to show what InitChamp resets and what it keeps: the
    // price returns to 100, while the identifier 42 and the alignment 6 of field 3 survive.
    c.Divers.ID = 42;
    c.Divers.Prix = 5;
    c.Champ[3].AlignH = 6;
    c.InitChamp();
    EXPECT_EQ(c.Origine, (TPoint{762, 762}));
    EXPECT_EQ(c.Divers.ID, 42);
    EXPECT_EQ(c.Divers.Prix, 100);
    EXPECT_EQ(c.Divers.Designator, "Abr.");
    EXPECT_EQ(c.Divers.Face, TFace::fCuCo);
    // The first field sits 50 below the origin, 762 + 50 = 812, and each next one is a font height
    // of 300 further on.
    const int32_t y[] = {812, 1112, 1412, 1712};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(c.Champ[i].Pos, (TPoint{762, y[i - 1]}));
        EXPECT_EQ(c.Champ[i].Police, (foundation::TPolice{"Arial", 300, 0, 0, 0}));
        EXPECT_EQ(c.Champ[i].Visible, i <= 2);
    }
    EXPECT_EQ(c.Champ[1].Text, "Nom");
    EXPECT_EQ(c.Champ[2].Text, "Valeur");
    EXPECT_EQ(c.Champ[3].AlignH, 6);
    // Both ends of the range are tried: 0 lies just below the first field and 5 just above the
    // last, and each throws instead of reaching a neighbouring value.
    EXPECT_THROW(c.Champ[0], foundation::EIndexListe);
    EXPECT_THROW(c.ChampIsVide(5), foundation::EIndexListe);
    EXPECT_TRUE(c.ChampIsVide(3));
}

TEST_F(ComposantTest, AssignIsADeepCopy) {
    auto source = std::make_unique<TComposant>();
    Remplir(*source);
    source->Divers.NomType = "DIP";
    TComposant cible;
    // The target starts with a pad of its own, which must be gone afterwards: Assign replaces the
    // content and doesn't append to it.
    cible.LPa.Add(Pad({9, 9}, 9));
    cible.Assign(*source);
    const std::vector<std::string> attendu = Corps(*source);
    EXPECT_EQ(Corps(cible), attendu);
    // Equal lines alone would also pass if both components shared one pad object; different
    // addresses rule that out.
    EXPECT_NE(cible.LPa[0], source->LPa[0]);
    // Freeing the source leaves the copy whole (and nothing is freed twice).
    source.reset();
    EXPECT_EQ(Corps(cible), attendu);
    // Self-assignment must not empty the lists before reading them, or the lines would be lost
    // here.
    cible.Assign(cible);
    EXPECT_EQ(Corps(cible), attendu);
    auto copie = model::DupliquerObjet(cible);
    EXPECT_EQ(Corps(*copie), attendu);
}

// ---- Faces

TEST_F(ComposantTest, SetDiversFace) {
    // Each row gives the sides of the pads to add and the summary expected from them. Pads that
    // agree give their common side; any difference gives fMixte, even when one of them is a
    // through pad.
    struct Cas {
        std::vector<model::TSetFace> faces;
        TFace attendu;
    };
    const Cas cas[] = {
        {{}, TFace::fNone}, // no pads: unchanged
        {{model::kSetCuCo, model::kSetCuCo}, TFace::fCuCo},
        {{model::kSetCu, model::kSetCu}, TFace::fCu},
        {{model::kSetCo}, TFace::fCo},
        {{model::kSetCu, model::kSetCuCo}, TFace::fMixte},
        {{model::kSetCu, model::kSetCo}, TFace::fMixte},
    };
    for (const Cas& k : cas) {
        TComposant c;
        c.Divers.Face = TFace::fNone;
        // The height of 0 is deliberate. For a round land the length is the size that counts, so
        // synchronising copies 200 into the height, and the fMixte rows can see that it happened.
        for (model::TSetFace f : k.faces)
            c.LPa.Add(Pad({0, 0}, 1, f, {200, 0, TForme::fRonde}));
        c.SetDiversFace();
        EXPECT_EQ(c.Divers.Face, k.attendu);
        if (k.attendu == TFace::fMixte) { // the pads were synchronised
            EXPECT_EQ(c.LPa[0]->DimCu.H, 200);
        }
    }
}

TEST_F(ComposantTest, FaceEdits) {
    TComposant c;
    c.LPa.Add(Pad({0, 0}, 1, model::kSetCu));
    c.LPa.Add(Pad({100, 0}, 2, model::kSetCuCo));
    // ForcerFace moves the one-sided pad to the other side but leaves the through pad alone, so
    // the summary becomes fMixte. ModifierFace, below, puts both pads on the given side.
    c.ForcerFace(TFace::fCo);
    EXPECT_EQ(c.LPa[0]->Face, model::kSetCo);
    EXPECT_EQ(c.LPa[1]->Face, model::kSetCuCo);
    EXPECT_EQ(c.Divers.Face, TFace::fMixte);
    c.ModifierFace(model::kSetCo);
    EXPECT_EQ(c.Divers.Face, TFace::fCo);
    c.InverserFace();
    EXPECT_EQ(c.Divers.Face, TFace::fCu);
}

// ---- Transforms

TEST_F(ComposantTest, TurnBackAndForthGivesTheFootprintBack) {
    TComposant c;
    Remplir(c);
    // A start other than 0 shows that the angle is added to the orientation and not stored in its
    // place.
    c.Divers.Trf.Orientation = 30;
    const std::vector<std::string> depart = Corps(c);
    // Each angle is undone at once about the same off-centre point, so the next round starts from
    // the same lines. Quarter turns map integers to integers and leave no rounding error to build
    // up.
    for (int32_t angle : {90, -90, 180, 270}) {
        c.Tourner({37, -81}, angle);
        c.Tourner({37, -81}, -angle);
        EXPECT_EQ(Corps(c), depart) << angle;
    }
    // 30 - 90 gives -60, kept as a negative angle. A further -300 makes -360, a full turn, which
    // is stored as 0.
    c.Tourner({0, 0}, -90);
    EXPECT_EQ(c.Divers.Trf.Orientation, -60);
    c.Tourner({0, 0}, -300);
    EXPECT_EQ(c.Divers.Trf.Orientation, 0);
}

TEST_F(ComposantTest, FieldOneTurnsAboutItsTextCentre) {
    TComposant c;
    // "Nom" in a 300 font measures 450 × 300: its centre is Pos + (225, 150).
    c.Tourner({0, 0}, 90);
    // The centre of the text starts at (762 + 225, 812 + 150) = (987, 962) and turns to (-962,
    // 987). The text itself stays upright, so its corner is found by taking half the unturned box
    // away again, giving (-1187, 837).
    EXPECT_EQ(c.Champ[1].Pos, (TPoint{-962 - 225, 987 - 150}));
    // The other fields aren't turned one by one: they line up under field 1 in steps of 300, so
    // field 2 is at 837 + 300 and field 4 at 837 + 900.
    EXPECT_EQ(c.Champ[2].Pos, (TPoint{-1187, 837 + 300}));
    EXPECT_EQ(c.Champ[4].Pos, (TPoint{-1187, 837 + 900}));
    EXPECT_EQ(c.Origine, (TPoint{-762, 762}));
    EXPECT_EQ(c.Divers.Trf.Orientation, 90);
}

TEST_F(ComposantTest, MirrorTwiceGivesTheFootprintBack) {
    TComposant c;
    Remplir(c);
    const std::vector<std::string> depart = Corps(c);
    // The two axes need separate runs because the shape answers differently: mirroring X turns
    // fExcReG into fExcReD, while mirroring Y leaves it as it is. The flag Trf.Miroir2D toggles
    // either way, so a second mirror clears it.
    for (bool hori : {true, false}) {
        c.Miroir2D({15, 40}, hori);
        EXPECT_TRUE(c.Divers.Trf.Miroir2D);
        EXPECT_EQ(c.LPa[0]->DimCu.Forme, hori ? TForme::fExcReD : TForme::fExcReG);
        c.Miroir2D({15, 40}, hori);
        EXPECT_FALSE(c.Divers.Trf.Miroir2D);
        EXPECT_EQ(Corps(c), depart);
    }
}

TEST_F(ComposantTest, Miroir3DMovesTheFootprintToTheOtherSide) {
    TComposant c;
    c.LPa.Add(Pad({-254, 0}, 1, model::kSetCu, {200, 100, TForme::fExcReG}));
    // The unused side gets a size of its own, so that the flip can be seen to bring the 200 by 100
    // land over. Equal sizes on both sides would prove nothing.
    c.LPa[0]->DimCo = {10, 10, TForme::fRect};
    c.LPa.Add(Pad({254, 0}, 2, model::kSetCu, {120, 60, TForme::fRect}));
    // A new component says fCuCo whatever pads it is given, so the side has to be worked out
    // before the flip.
    c.SetDiversFace();
    ASSERT_EQ(c.Divers.Face, TFace::fCu);
    const std::vector<std::string> depart = Corps(c);
    c.Miroir3D_H();
    EXPECT_EQ(c.Divers.Face, TFace::fCo);
    EXPECT_EQ(c.LPa[0]->Face, model::kSetCo);
    // The mirror axis passes through the origin's X: 2 * 762 - (-254) = 1778. Y doesn't change.
    EXPECT_EQ(c.LPa[0]->Pos, (TPoint{762 + 762 + 254, 0}));
    // The land is now on the component side, still on the outer side of
    // its hole.
    EXPECT_EQ(c.LPa[0]->DimCo, (TDimPastille{200, 100, TForme::fExcReD}));
    EXPECT_TRUE(c.Divers.Trf.Miroir2D);
    c.Miroir3D_H();
    EXPECT_EQ(Corps(c), depart);
}

TEST_F(ComposantTest, OverflowLeavesTheFootprintAsItWas) {
    TComposant c;
    Remplir(c);
    // This pad has 647 units left before the int32_t limit, so a move by 1000 overflows. It is
    // last in the list, and the objects before it could all move, which is what makes a partial
    // change possible.
    c.LPa.Add(Pad({2147483000, 0}, 4));
    const TPastille* premiere = c.LPa[0];
    const std::vector<std::string> depart = Corps(c);
    EXPECT_THROW(c.Deplacer({1000, 0}), foundation::EDebordement);
    EXPECT_EQ(Corps(c), depart);
    // Same address as before: a failed move may not swap the pads for restored copies, since
    // callers may hold pointers to them.
    EXPECT_EQ(c.LPa[0], premiere); // views of its objects stay valid
    // A half turn sends x to 2 * centre - x, so a centre near the negative limit throws even for
    // small coordinates. The mirror below overflows the same way on the positive side.
    EXPECT_THROW(c.Tourner({-2147483000, 0}, 180), foundation::EDebordement);
    EXPECT_EQ(Corps(c), depart);
    EXPECT_THROW(c.Miroir3D({2147483000, 0}, true), foundation::EDebordement);
    EXPECT_EQ(Corps(c), depart);
}

TEST_F(ComposantTest, PositionnerAndDansRectangle) {
    TComposant c;
    Remplir(c);
    // The whole footprint shifts by the difference between the new and old origin, here (9238,
    // 19238), so the pads keep their distance from the origin.
    c.Positionner({10000, 20000});
    EXPECT_EQ(c.Origine, (TPoint{10000, 20000}));
    EXPECT_EQ(c.LPa[0]->Pos, (TPoint{-254 + 10000 - 762, 20000 - 762}));
    TComposant textes;
    textes.LTe.Add(std::make_unique<model::TTexte>(0, TPoint{0, 0}, "X", "", 0,
                                                   foundation::TPolice{"Arial", 100, 0, 0, 0}));
    // The text stands inside the rectangle, yet a component with nothing but texts isn't found by
    // it.
    EXPECT_FALSE(textes.DansRectangle({-10, -10}, {10, 10}));
    // The arc's centre, (0, 0) before the shift, is now at (9238, 19238) and falls in this window;
    // no pad does.
    EXPECT_TRUE(c.DansRectangle({9200, 19200}, {9300, 19300}));
    EXPECT_FALSE(c.DansRectangle({0, 0}, {100, 100}));
}

// ---- Bounds

TEST_F(ComposantTest, EmptyFootprintHasNoBoxButAPlace) {
    // With no objects there is no box to compute from, so each call falls back on the origin: both
    // centres return it, and the free space of 10 around it runs from 752 to 772.
    TComposant c;
    TTaille t;
    c.CalculerTailleExact(t);
    EXPECT_EQ(t, foundation::kTailleVide);
    EXPECT_EQ(c.Centre(), c.Origine);
    EXPECT_EQ(c.CentrePa(), c.Origine);
    EXPECT_EQ(c.EspaceLibreAutour(10, TFace::fCu), (TTaille{752, 752, 772, 772}));
    c.PlacerChampDessous();
    EXPECT_EQ(c.Champ[1].Pos, c.Origine);
    const double z = c.CentrerDansControle(200, 100, true, 1);
    EXPECT_DOUBLE_EQ(z, 4.0); // ratio 5 on both axes, 0.8 of it
    EXPECT_EQ(c.Origine, (TPoint{2500, 1250}));
    // The middle of the square is 500, but the origin lands on 254, the grid step below it, and
    // not on the nearer 508.
    c.Centrer(0, 0, 1000, 1000, true, false);
    EXPECT_EQ(c.Origine, (TPoint{254, 254}));
}

TEST_F(ComposantTest, SinglePointFootprintUsesRatioFive) {
    TComposant c;
    c.LCo.Add(std::make_unique<model::TContour>(TPoint{100, 100}, TPoint{100, 100}));
    // A box without width or height would mean dividing by zero, so the fixed ratio is used: 5 *
    // 0.8 = 4, times the last argument 2, gives 8.
    EXPECT_DOUBLE_EQ(c.CentrerDansControle(600, 600, false, 2), 8.0);
}

TEST_F(ComposantTest, Boxes) {
    TComposant c;
    c.LPa.Add(Pad({0, 0}, 1, model::kSetCu, {200, 100, TForme::fRect}));
    c.LPa.Add(Pad({1000, 0}, 2, model::kSetCo, {300, 300, TForme::fRonde}));
    TTaille t;
    // The pad on the other side is left out, so the box is just the first land: half of 200 and
    // half of 100 on either side of (0, 0).
    c.CalculerTaillePa(t, TFace::fCu);
    EXPECT_EQ(t, (TTaille{-100, -50, 100, 50}));
    // The frame uses pad positions without their lands, hence a height of 0. The exact box adds
    // the lands: 1000 + 150 = 1150 on the right, and the taller round land sets -150 and 150.
    c.CalculerTailleCadre(t);
    EXPECT_EQ(t, (TTaille{0, 0, 1000, 0}));
    c.CalculerTailleExact(t);
    EXPECT_EQ(t, (TTaille{-100, -150, 1150, 150}));
    // This is the middle of the exact box, (-100 + 1150) / 2 = 525, and not the middle between the
    // two pads, which would be 500.
    EXPECT_EQ(c.Centre(), (TPoint{525, 0}));

    TComposant textes;
    textes.LTe.Add(std::make_unique<model::TTexte>(0, TPoint{1000, 500}, "ABCD", "", 0,
                                                   foundation::TPolice{"Arial", 200, 0, 0, 0}));
    // Texts don't count as content for IsVide, but the frame still uses them when there is nothing
    // else: 4 characters of 100 make 400 by 200 from the text's position.
    EXPECT_TRUE(textes.IsVide());
    textes.CalculerTailleCadre(t);
    EXPECT_EQ(t, (TTaille{1000, 500, 1400, 700}));
}

TEST_F(ComposantTest, Chevauche) {
    TComposant cu;
    cu.LPa.Add(Pad({0, 0}, 1, model::kSetCu));
    // Left at the default fCuCo, both components would look like through ones, and two footprints
    // on opposite sides could not be told apart from overlapping ones.
    cu.SetDiversFace();
    TComposant co;
    co.LPa.Add(Pad({0, 0}, 1, model::kSetCo));
    co.SetDiversFace();
    TComposant traversant;
    traversant.LPa.Add(Pad({0, 0}, 1));
    traversant.SetDiversFace();
    EXPECT_FALSE(cu.Chevauche(co));
    EXPECT_FALSE(co.Chevauche(cu));
    EXPECT_TRUE(cu.Chevauche(traversant));
    // With no pads or drawing there is nothing to overlap, even though the default side is fCuCo.
    TComposant vide;
    EXPECT_FALSE(vide.Chevauche(traversant));
}

// ---- Pads

TEST_F(ComposantTest, PadLookups) {
    TComposant c;
    c.LPa.Add(Pad({0, 0}, 1));
    c.LPa.Add(Pad({500, 0}, 2));
    c.LPa.Add(Pad({500, 0}, 3));
    c.LPa.Add(Pad({900, 0}, 2));
    // A value that can't be a distance shows that a failed search leaves the output untouched. The
    // reach ends between 126, found, and 127, not found.
    double d = -1;
    EXPECT_EQ(c.PastilleProche({127, 0}, d), nullptr);
    EXPECT_EQ(d, -1);
    EXPECT_EQ(c.PastilleProche({126, 0}, d), c.LPa[0]);
    EXPECT_EQ(d, 126);
    // Number 2 and position (500, 0) each occur twice; the pad that comes first in the list is the
    // one returned.
    EXPECT_EQ(c.PastilleExiste(2), c.LPa[1]);
    EXPECT_EQ(c.PastilleAuPoint({500, 0}), c.LPa[1]);
    EXPECT_TRUE(c.PastilleExiste(c.LPa[3]));
    int32_t n1 = 0;
    int32_t n2 = 0;
    EXPECT_TRUE(c.PastilleMemeNumero(n1));
    EXPECT_EQ(n1, 2);
    // The pads with numbers 2 and 3 share a position; the pair is reported in list order.
    EXPECT_TRUE(c.PastilleMemePosition(n1, n2));
    EXPECT_EQ(n1, 2);
    EXPECT_EQ(n2, 3);
    EXPECT_EQ(c.NumeroPastilleMax(), 3);
    // A drill of 300 is longer than the land of 160 around it, so the check fails and names the
    // pad by its number.
    c.LPa[2]->DimTP.L = 300;
    std::string num;
    EXPECT_FALSE(c.PastilleDimValide(num));
    EXPECT_EQ(num, "3");
    foundation::TStringList sl;
    c.Champ[1].Text = "U1";
    // Pad 3 now has a drill of 300, so three of the four pads match 80.
    c.InfoTrouPercage(80, sl);
    EXPECT_EQ(sl.Count(), 3);
    EXPECT_EQ(sl[0], "Composant: U1, Pastille: 1");
}

TEST_F(ComposantTest, RangeEditsReachEveryPadNumber) {
    // 300 pads take the numbers past 255, so a range kept in a set of bytes or in eight bits would
    // lose the upper pads.
    TComposant c;
    for (int n = 1; n <= 300; ++n)
        c.LPa.Add(Pad({n * 100, 0}, n));
    // The reference carries the values to copy; its own position and number 0 aren't applied to
    // the pads. It is a copy, since the pad returned by Pad is freed at the end of this statement.
    TPastille ref = *Pad({0, 0}, 0, model::kSetCuCo, {50, 50, TForme::fCarre});
    ref.Gerber = model::TPGerber::gNoyee;
    auto touchees = [&c] {
        std::vector<int32_t> r;
        for (const TPastille* p : c.LPa)
            if (p->Gerber == model::TPGerber::gNoyee)
                r.push_back(p->Numero);
        return r;
    };
    // Both limits belong to the range, so 1 to 8 touches eight pads. The next range may run past
    // the last pad: 298 to 1000 adds three, which makes 11.
    c.ModifierPastilleGerber(ref, TSetPastille::spInt, 1, 8);
    EXPECT_EQ(touchees(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    c.ModifierPastilleGerber(ref, TSetPastille::spInt, 298, 1000);
    EXPECT_EQ(touchees().size(), 11u);
    EXPECT_EQ(touchees().back(), 300);
    // With spUne the first number picks the pad and the second is not used, so the 0 does no harm.
    c.ModifierPastilleForme(ref, TSetPastille::spUne, 299, 0);
    EXPECT_EQ(c.PastilleExiste(299)->DimCu.Forme, TForme::fCarre);
    EXPECT_EQ(c.PastilleExiste(298)->DimCu.Forme, TForme::fRonde);
    ref.Face = model::kSetCu;
    // Going from through to one-sided clears the drill to 0 by 0. Pad 255, just below the range,
    // keeps both sides, and the summary follows at once to fMixte.
    c.ModifierPastilleFace(ref, TSetPastille::spInt, 256, 300, true);
    EXPECT_EQ(c.PastilleExiste(256)->Face, model::kSetCu);
    EXPECT_EQ(c.PastilleExiste(256)->DimTP, (TDimPastille{0, 0, TForme::fRonde}));
    EXPECT_EQ(c.PastilleExiste(255)->Face, model::kSetCuCo);
    EXPECT_EQ(c.Divers.Face, TFace::fMixte);
    c.ModifierPastilleMetal(ref, TSetPastille::spToute, 0, 0);
}

TEST_F(ComposantTest, BatchSizeEdits) {
    TComposant c;
    c.LPa.Add(Pad({0, 0}, 1, model::kSetCuCo, {100, 100, TForme::fRonde}));
    model::TOptionModifPastille o;
    // The amount is added to the land, 100 + 20 = 120, and ForcerDTPZero clears the drill in the
    // same pass.
    o.AValeur = 20;
    o.ForcerDTPZero = true;
    c.ModifierPastilleTaille(o);
    EXPECT_EQ(c.LPa[0]->DimCu.L, 120);
    EXPECT_EQ(c.LPa[0]->DimTP.L, 0);
    c.DefinirCommeTraversee();
    // The component now counts as a via, and the option excludes vias, so a second pass leaves 120
    // where it would otherwise reach 140.
    o.Exclure.Traverse = true;
    c.ModifierPastilleTaille(o);
    EXPECT_EQ(c.LPa[0]->DimCu.L, 120);
    // The lands match the size and shape to look for, so they take the new ones. The height of 10
    // is overruled: an octagon uses its length for both, giving 90 by 90.
    c.ModifierPastilleForme(true, false, true, true, {120, 120, TForme::fRonde},
                            {90, 10, TForme::fOcto});
    EXPECT_EQ(c.LPa[0]->DimCu, (TDimPastille{90, 90, TForme::fOcto}));
    EXPECT_EQ(c.LPa[0]->DimTP.L, 0);
    c.ModifierDimTP(33);
    EXPECT_EQ(c.LPa[0]->DimTP, (TDimPastille{33, 33, TForme::fRonde}));
}

TEST_F(ComposantTest, EccentricLandsSplitIntoNewPads) {
    TComposant c;
    // The land is cut in two rectangles of the same length whose heights add up to the original
    // 100: 20 stays on the hole and 80 goes to a new pad at (0, 50). The new pad is added at the
    // end, so existing indexes stay valid, and the plain rectangle is not split.
    c.LPa.Add(Pad({0, 0}, 1, model::kSetCu, {200, 100, TForme::fExcReH}));
    c.LPa.Add(Pad({500, 0}, 2, model::kSetCu, {200, 100, TForme::fRect}));
    c.ModifierPastilleFormeExcentre();
    ASSERT_EQ(c.LPa.Count(), 3);
    EXPECT_EQ(c.LPa[0]->DimCu, (TDimPastille{200, 20, TForme::fRect}));
    EXPECT_EQ(c.LPa[2]->Pos, (TPoint{0, 50}));
    EXPECT_EQ(c.LPa[2]->DimCu, (TDimPastille{200, 80, TForme::fRect}));
}

TEST_F(ComposantTest, GridChecks) {
    TComposant c;
    // The pads are exactly 254 apart in X and Y, yet both are reported: positions are measured
    // from zero and not from each other. 260 leaves a remainder of 6 and 127 is half a step.
    c.LPa.Add(Pad({260, 127}, 1));
    c.LPa.Add(Pad({514, 381}, 2));
    foundation::TStringList sl;
    EXPECT_FALSE(c.VerifAupasR(sl, 254));
    ASSERT_EQ(sl.Count(), 2);
    EXPECT_EQ(sl[0], "Pastille 1:  X=260 ( Non au pas ) /  Y=127 ( Non au pas )");
    // With the finer step 127, X moves from 260 to 254, which is 2 * 127, and Y is already on the
    // grid. An empty footprint has no pad off the grid and so passes.
    EXPECT_TRUE(c.ForcerAuPas(127));
    EXPECT_EQ(c.LPa[0]->Pos, (TPoint{254, 127}));
    EXPECT_TRUE(TComposant().AuPasR(254));
}

// ---- Special components

TEST_F(ComposantTest, Strap) {
    TComposant c;
    // Filling the footprint first shows what the strap replaces: the old pads, contours and arcs
    // go, while the texts are kept.
    Remplir(c);
    c.DefinirCommeStrap({0, 0}, {1000, 0}, 180, 80);
    EXPECT_TRUE(c.IsStrap());
    ASSERT_EQ(c.LPa.Count(), 2);
    EXPECT_EQ(c.LPa[1]->Numero, 2);
    EXPECT_EQ(c.LPa[1]->Pos, (TPoint{1000, 0}));
    EXPECT_EQ(c.LCo.Count(), 1);
    EXPECT_TRUE(c.LAr.IsVide());
    EXPECT_EQ(c.LTe.Count(), 1); // texts stay
    EXPECT_EQ(c.Champ[3].Text, "strap");
    EXPECT_FALSE(c.Champ[2].Visible);
    // Field 1 is placed 10 right and 10 below the first point, which also becomes the origin.
    EXPECT_EQ(c.Champ[1].Pos, (TPoint{10, 10}));
    EXPECT_EQ(c.Divers.Designator, "strap");
    EXPECT_EQ(c.Origine, (TPoint{0, 0}));
}

TEST_F(ComposantTest, SinglePadComponents) {
    // The model has a position, number and metal of its own, to show what is carried over: the pad
    // itself goes to (0, 0) as number 1, and the model's position becomes the origin.
    TPastille modele = *Pad({300, 400}, 7, model::kSetCu, {200, 120, TForme::fRect});
    modele.FaceIdem = true;
    modele.Autre.Metal = model::TAMetal::m30_48;
    TComposant c;
    // The third argument decides whether the result is a via. Here it is false, so the metal
    // choice is dropped; the via below keeps it.
    c.DefinirCommePastille(modele, model::TFormeContour::fcCarre, false, true);
    ASSERT_EQ(c.LPa.Count(), 1);
    EXPECT_EQ(c.LPa[0]->Pos, (TPoint{0, 0}));
    EXPECT_EQ(c.LPa[0]->Numero, 1);
    EXPECT_EQ(c.LPa[0]->Autre.Metal, model::TAMetal::mNone);
    EXPECT_TRUE(c.IsPastilleUser());
    // The square contour follows the land, so its first corner is at half of 200 and half of 120.
    EXPECT_EQ(c.LCo[0]->A1, (TPoint{100, 60}));
    EXPECT_EQ(c.Champ[1].Text, "JP");
    EXPECT_EQ(c.Divers.NomFichier, "Pastille_KV");
    EXPECT_EQ(c.Origine, (TPoint{300, 400}));
    EXPECT_EQ(c.Divers.Face, TFace::fCuCo);

    TComposant via;
    via.DefinirCommePastille(modele, model::TFormeContour::fcCercleFixe, true, true);
    EXPECT_TRUE(via.IsTraverse());
    EXPECT_EQ(via.LPa[0]->Autre.Metal, model::TAMetal::m30_48);
    ASSERT_EQ(via.LAr.Count(), 1);
    EXPECT_EQ(via.LAr[0]->Rayon, 96);
    EXPECT_FALSE(via.IsPastilleUser());
}

TEST_F(ComposantTest, PositioningHoleTexts) {
    TComposant c;
    c.DefinirCommeTrouPos({1000, 2000}, 310);
    EXPECT_EQ(c.Champ[1].Text, "Trou Pos.");
    // The text starts clear of the hole: the radius 310 / 2 = 155 plus a gap of 200 to the right
    // of the centre, at the same height.
    EXPECT_EQ(c.Champ[1].Pos, (TPoint{1000 + 155 + 200, 2000}));
    EXPECT_EQ(c.Champ[2].Text, "3.1 mm");
    EXPECT_EQ(c.Divers.NomFichier, "Trou_Pos_KV");
}

// ---- Visibility and texts

TEST_F(ComposantTest, Visibility) {
    TComposant c;
    // The view shows pads on the opposite side, so the pads are hidden, while the contour and
    // texts have switches of their own and still show.
    c.Divers.Face = TFace::fCo;
    model::TCVis v;
    v.Past = true;
    v.Face = model::kSetCu;
    v.ContourCo = true;
    v.Champ.Maitre = true;
    EXPECT_FALSE(c.IsVisibleP(v));
    EXPECT_TRUE(c.IsVisibleC(v));
    EXPECT_TRUE(c.IsVisibleT(v));
    EXPECT_TRUE(c.IsVisibleSurFace(model::kSetCo));
    // A mixed component may have pads on either side, so it is shown whichever side the view asks
    // for.
    c.Divers.Face = TFace::fMixte;
    EXPECT_TRUE(c.IsVisibleP(v));
    c.Divers.Face = TFace::fCu;
    EXPECT_FALSE(c.IsVisibleC(v));
    EXPECT_FALSE(c.IsVisibleSurFace(model::kSetCo));
}

TEST_F(ComposantTest, Texts) {
    TComposant c;
    c.Divers.ID = 7;
    c.DefinirCommeTraversee();
    // Cleared so that the first text has no file part; the second call shows that the brackets
    // appear only when there is a name.
    c.Divers.NomFichier.clear();
    EXPECT_EQ(c.TexteInfo(1), "Traversée / Valeur [ID=7]");
    c.Divers.NomFichier = "via.cps";
    EXPECT_EQ(c.TexteInfo(1), "Traversée / Valeur [ID=7] ( via.cps )");
    EXPECT_EQ(TComposant().TexteDiversInfo(),
              "ID=0, Plac.=normal, ResI=0, Prix=100, , , Abr., Néant, Orient.=0, Miroir2D=N, , , "
              ", Texte visible=O");
    EXPECT_EQ(TComposant().TexteChampInfo(1),
              "Nom, vis.=O, Pos.=[762,812], Arial, 3 mm, 0°, Noir, ");

    model::TSetPastComp r;
    // The selection holds the address of a component, so the component has to outlive it. It is
    // pointed at another one further down to get the texts for an ordinary component.
    r.Co = &c;
    r.Min = 3;
    r.Max = 300;
    EXPECT_EQ(model::TexteAppliquerModif(r, TSetPastille::spInt),
              "De la pastille 3 à la pastille 300");
    // No pad was chosen in the selection, and spUne then gives a message in brackets instead of
    // reading a missing pad.
    EXPECT_EQ(model::TexteAppliquerModif(r, TSetPastille::spUne), "[Pas de pastille définie]");
    EXPECT_EQ(model::TexteSetComposant(r, model::TSetComposant::scType),
              "Les traversées de cette piste");
    EXPECT_EQ(model::TexteSetComposant(r, model::TSetComposant::scTous), "");
    TComposant u;
    u.Champ[1].Text = "U1";
    r.Co = &u;
    EXPECT_EQ(model::TexteSetComposant(r, model::TSetComposant::scUn),
              "Ce composant uniquement ( U1 )");
    EXPECT_EQ(model::TexteAppliquerModif(r, TSetPastille::spToute),
              "Toutes les pastilles du composant ( 0 pastille(s) )");
    EXPECT_EQ(model::TexteAccro(13), "0.01 mm");
    // A value with no text of its own gives an empty string and does not throw.
    EXPECT_EQ(model::TexteGrille(13), "");
    EXPECT_EQ(model::TexteGrille(7), "5 mm");
    EXPECT_EQ(model::TexteTypeSpecial(model::TSpecialKV::sBordure), "");
    EXPECT_EQ(model::TexteFormeContour(model::TFormeContour::fcCroixFixe), "Croix (Taille fixe)");
}

TEST_F(ComposantTest, FieldsAndDrawingEdits) {
    TComposant c;
    Remplir(c);
    // A text of spaces counts as empty: the field is hidden and the spaces are removed as well.
    c.Champ[3].Text = "  ";
    c.Champ[3].Visible = true;
    c.MasquerChampVide();
    EXPECT_FALSE(c.Champ[3].Visible);
    EXPECT_TRUE(c.Champ[3].Text.empty());
    // One of the flags is false, and the arc keeps its default colour while contour, field and
    // text change. That shows each kind of object has a switch of its own.
    c.ModifierColor(0x00FF00, true, false, true, true, true);
    EXPECT_EQ(c.Couleur(), 0x00FF00);
    EXPECT_EQ(c.LAr[0]->Color, 0xFF0000);
    EXPECT_EQ(c.Champ[4].Police.Color, 0x00FF00);
    EXPECT_EQ(c.LTe[0]->Police.Color, 0x00FF00);
    // The arcs are the ones selected here, so the contour width read below is still the default
    // 20.
    c.ModifierLargeurContour(55, false, true, false);
    int32_t l = 0;
    EXPECT_TRUE(c.LargeurContour1(l));
    EXPECT_EQ(l, 20);
    c.SupprimerContour();
    // With no contour left there is no width to report, so the result is false and has to be
    // tested before l is used.
    EXPECT_FALSE(c.LargeurContour1(l));
    EXPECT_EQ(c.NombreContour(), 0);
    // Each pad from Remplir has a drill of 80, so none is a surface pad and all of them go. The
    // text left behind doesn't stop IsVide from being true; Clear removes it too.
    c.SupprimerPastilleNonCMS();
    EXPECT_TRUE(c.IsVide());
    c.Clear();
    EXPECT_TRUE(c.LTe.IsVide());
}
