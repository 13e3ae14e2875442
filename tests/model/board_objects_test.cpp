// Board objects: their record lines byte for byte, read-write-read identity,
// malformed lines, and the geometry and tests each kind offers.
#include "model/board_objects.h"

#include "foundation/display_texts.h"
#include "foundation/errors.h"
#include "model/component.h"
#include "tests/model/model_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::TPoint;
using model::TFace;

// The objects of every kind, built in memory, as the golden lines show them.
model::TSegment SegmentExemple() {
    // The example of the record table: 10 mm, 20 mm to 15 mm, 20 mm, net 3,
    // track 7, copper side, 0.8 mm, {asNone}.
    return model::TSegment({1000, 2000}, {1500, 2000}, 3, 7, TFace::fCu, 80);
}

// A link with a different value in nearly every field, so that two fields exchanged in reading or
// writing show up. Its record holds, for each end, the pad number, then the component id, then the
// face set: 1·5·1 and 14·9·3.
model::TGuide GuideExemple() {
    model::TGuide g;
    g.A1 = {100, 200};
    g.A2 = {-300, 400};
    g.Reseau = 12;
    g.StateR = model::TStateRoutage::srFait;
    g.Visible = false;
    g.P1 = 1;
    g.ID1 = 5;
    g.F1 = model::kSetCu;
    g.P2 = 14;
    g.ID2 = 9;
    g.F2 = model::kSetCuCo;
    return g;
}

// A text with every stored property moved off a plain value. The µ and the ° take more than one
// byte in UTF-8, so the record is also checked with text beyond ASCII.
model::TTexteKV TexteExemple() {
    model::TTexteKV t;
    t.Pos = {500, -600};
    t.Text = "Carte µC n°2";
    t.Police = {"Arial", 250, 90, 255, 5};
    t.AlignH = 6;
    t.Mirroir = true;
    t.Face = model::kSetCo;
    t.FondTr = true;
    return t;
}

TEST(ObjetsCarte, GoldenLinesAndReadWriteRead) {
    model_test::MesureurFixe mesure;
    // The zone's record starts with the number of points, then a 0, then the coordinates in pairs:
    // three points give 3·0· and six numbers.
    model::TZoneCuivre zone;
    for (TPoint p : {TPoint{0, 0}, {1000, 0}, {1000, -500}})
        zone.LPt.AddPoint(p);
    // The two lands differ in size and shape, so a reader that mixed up DimTP and DimPm would
    // change the line.
    model::TPM_Pastille area;
    area.Pos = {10, 20};
    area.DimTP = {80, 80, model::TForme::fRonde};
    area.DimPm = {220, 180, model::TForme::fRA};
    area.Face = TFace::fCo;
    area.Gerber = model::TPGerber::gFreinT2;
    model::TLogoKV logo;
    logo.Pos = {100, 200};
    logo.L = 3000;
    logo.H = 1500;
    logo.Fichier = "C:\\Images\\absent.png";
    logo.Prop_Garder = true;
    // The value 2 comes out as 2000 in the record, ahead of the 4 that stands for kSetIm.
    logo.Prop_Ori = 2;
    logo.Face = model::kSetIm;

    // The line written and the function that reads one back are held as text and as a
    // std::function, so objects of unrelated types fit in one table.
    struct Cas {
        const char* nom;
        std::string ecrit;
        std::string attendu;
        std::function<std::string(const std::string&)> relire;
    };
    // The expected lines are the file format itself: boards already saved depend on them, so a
    // change here means a change of format. Each ends with a separator after its last field.
    const std::vector<Cas> cas{
        {"segment", SegmentExemple().EcrireFichier(), "1000·2000·1500·2000·3·7·0·80·0·0·1·0·",
         [](const std::string& l) { return model::TSegment(l).EcrireFichier(); }},
        {"link", GuideExemple().EcrireFichier(), "100·200·-300·400·12·1·0·1·5·1·14·9·3·0·",
         [](const std::string& l) { return model::TGuide(l).EcrireFichier(); }},
        {"outline piece", model::TBordure({0, 0}, {5000, 0}, 50).EcrireFichier(),
         "0·0·5000·0·0·50·",
         [](const std::string& l) { return model::TBordure(l, 20).EcrireFichier(); }},
        {"board text", TexteExemple().EcrireFichier(),
         "500·-600·Carte µC n°2·Arial·250·90·255·5·6·1·2·1·0·",
         [](const std::string& l) { return model::TTexteKV(l).EcrireFichier(); }},
        {"logo", logo.EcrireFichier(), "100·200·3000·1500·C:\\Images\\absent.png·1·2000·4·0·",
         [](const std::string& l) { return model::TLogoKV(l).EcrireFichier(); }},
        {"copper zone", zone.EcrireFichier(), "3·0·0·0·1000·0·1000·-500·",
         [](const std::string& l) { return model::TZoneCuivre(l).EcrireFichier(); }},
        {"plane track band", model::TPM_Segment({1, 2}, {3, 4}, TFace::fCo, 140).EcrireFichier(),
         "1·2·3·4·1·140·0·",
         [](const std::string& l) { return model::TPM_Segment(l).EcrireFichier(); }},
        {"plane pad area", area.EcrireFichier(), "10·20·80·80·0·220·180·2·1·2·0·",
         [](const std::string& l) { return model::TPM_Pastille(l).EcrireFichier(); }},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.ecrit, c.attendu) << c.nom;
        // Reads the expected line and not the one just written, so reading is still judged on its
        // own when writing is wrong.
        EXPECT_EQ(c.relire(c.attendu), c.attendu) << c.nom;
    }
}

TEST(ObjetsCarte, ReadingGivesBackEveryStoredField) {
    // Checks the members directly after a trip through the record, so a value lost or put in the
    // wrong member is named by the comparison that fails.
    const model::TGuide g(GuideExemple().EcrireFichier());
    const model::TGuide attendu = GuideExemple();
    EXPECT_EQ(g.A1, attendu.A1);
    EXPECT_EQ(g.A2, attendu.A2);
    EXPECT_EQ(g.Reseau, 12);
    EXPECT_EQ(g.StateR, model::TStateRoutage::srFait);
    EXPECT_FALSE(g.Visible);
    EXPECT_EQ(std::tie(g.P1, g.ID1, g.F1, g.P2, g.ID2, g.F2),
              std::tie(attendu.P1, attendu.ID1, attendu.F1, attendu.P2, attendu.ID2, attendu.F2));
    const model::TTexteKV t(TexteExemple().EcrireFichier());
    const model::TTexteKV te = TexteExemple();
    EXPECT_EQ(t.Text, te.Text);
    EXPECT_EQ(t.Police, te.Police);
    EXPECT_EQ(std::tie(t.Pos, t.AlignH, t.Mirroir, t.Face, t.FondTr),
              std::tie(te.Pos, te.AlignH, te.Mirroir, te.Face, te.FondTr));
}

TEST(ObjetsCarte, SegmentSpareIntegersAreAlwaysZero) {
    // The 8 and the 9 sit in the two spare fields: they are accepted but dropped, and both come
    // out as 0. The attribute 3 is the two flags together and is kept.
    const model::TSegment s("1·2·3·4·5·6·1·70·8·9·3·0·");
    EXPECT_EQ(s.NU, model::TNonUtilise{});
    EXPECT_EQ(s.Attribut, model::kAttNone | model::kAttNoyePM);
    EXPECT_EQ(s.EcrireFichier(), "1·2·3·4·5·6·1·70·0·0·3·0·");
}

TEST(ObjetsCarte, OutlineKeepsItsOwnWidth) {
    // A line of a file that did not keep the width takes the caller's.
    EXPECT_EQ(model::TBordure("0·0·100·0·0·", 35).Largeur, 35);
    // Even the fifth field may be absent, so four coordinates are enough. Three are refused, as
    // the malformed lines below show.
    EXPECT_EQ(model::TBordure("0·0·100·0·", 35).Largeur, 35);
    // A line of ours keeps its own, whatever the caller's options say.
    const model::TBordure b("0·0·100·0·0·80·", 35);
    EXPECT_EQ(b.Largeur, 80);
    EXPECT_EQ(b.EcrireFichier(), "0·0·100·0·0·80·");
    // A width that is present but unreadable is an error; it does not fall back to the caller's
    // 35.
    EXPECT_THROW(model::TBordure("0·0·100·0·0·x·", 35), foundation::EConversion);
}

TEST(ObjetsCarte, LinkReadFromAFileIsSolidAndPickable) {
    // The pen style and CMSOK are not part of the record. They depend on the faces in view, so a
    // link just read starts solid and pickable, whatever it was when written.
    model::TGuide g = GuideExemple();
    g.STrait = foundation::TPenStyle::psDot;
    g.CMSOK = false;
    const model::TGuide lu(g.EcrireFichier());
    EXPECT_EQ(lu.STrait, foundation::TPenStyle::psSolid);
    EXPECT_TRUE(lu.CMSOK);
}

TEST(ObjetsCarte, MalformedLinesAreRefused) {
    // Two kinds of refusal: a line with too few fields raises EIndexListe, and a field that is
    // there but has a value out of range or not a number raises EConversion.
    enum class Erreur { Conversion, Index };
    struct Cas {
        const char* nom;
        std::function<void()> lire;
        Erreur erreur;
    };
    // The limits are tested one step outside where possible: face sets go up to 7, so 8 is
    // refused. The zone is the exception among short lines: its own count announces the points, so
    // a count larger than the points present is an EConversion, and so are the negative and the
    // huge count.
    const std::vector<Cas> cas{
        {"segment of 10 fields", [] { model::TSegment("1·2·3·4·5·6·0·80·0·0·"); }, Erreur::Index},
        {"segment face 6", [] { model::TSegment("1·2·3·4·5·6·6·80·0·0·1·0·"); },
         Erreur::Conversion},
        {"segment attribute 4", [] { model::TSegment("1·2·3·4·5·6·0·80·0·0·4·0·"); },
         Erreur::Conversion},
        {"segment width not a number", [] { model::TSegment("1·2·3·4·5·6·0·8,5·0·0·1·0·"); },
         Erreur::Conversion},
        {"link of 12 fields", [] { model::TGuide("1·2·3·4·5·0·1·1·5·3·2·6·"); }, Erreur::Index},
        {"link routing state 2", [] { model::TGuide("1·2·3·4·5·2·1·1·5·3·2·6·3·0·"); },
         Erreur::Conversion},
        {"link face set 8", [] { model::TGuide("1·2·3·4·5·0·1·1·5·8·2·6·3·0·"); },
         Erreur::Conversion},
        {"outline of 3 fields", [] { model::TBordure("1·2·3·", 20); }, Erreur::Index},
        {"text of 11 fields", [] { model::TTexteKV("1·2·a·Arial·300·0·0·0·0·0·1·"); },
         Erreur::Index},
        {"text face 255", [] { model::TTexteKV("1·2·a·Arial·300·0·0·0·0·0·255·0·0·"); },
         Erreur::Conversion},
        {"logo without its face", [] { model::TLogoKV("1·2·3·4·f.png·1·1000·"); }, Erreur::Index},
        {"zone count negative", [] { model::TZoneCuivre("-1·0·"); }, Erreur::Conversion},
        {"zone count beyond its points", [] { model::TZoneCuivre("2·0·1·1·"); },
         Erreur::Conversion},
        {"zone huge count", [] { model::TZoneCuivre("2147483647·0·1·1·"); }, Erreur::Conversion},
        {"zone point not a number", [] { model::TZoneCuivre("1·0·a·1·"); }, Erreur::Conversion},
        {"band face 9", [] { model::TPM_Segment("1·2·3·4·9·140·0·"); }, Erreur::Conversion},
        {"pad area shape 18", [] { model::TPM_Pastille("1·2·80·80·18·220·180·2·1·2·0·"); },
         Erreur::Conversion},
        {"pad area Gerber 4", [] { model::TPM_Pastille("1·2·80·80·0·220·180·2·1·4·0·"); },
         Erreur::Conversion},
        {"pad area of 9 fields", [] { model::TPM_Pastille("1·2·80·80·0·220·180·2·1·"); },
         Erreur::Index},
    };
    for (const Cas& c : cas) {
        // EXPECT_THROW needs the exception type when compiling, so the table can only hold a
        // marker and the type is chosen here.
        if (c.erreur == Erreur::Index)
            EXPECT_THROW(c.lire(), foundation::EIndexListe) << c.nom;
        else
            EXPECT_THROW(c.lire(), foundation::EConversion) << c.nom;
    }
}

TEST(ObjetsCarte, ZoneLinesAppendTheirPoints) {
    // A count of 0 is valid and gives an empty zone.
    model::TZoneCuivre z("0·0·");
    EXPECT_EQ(z.NombrePoints(), 0);
    // Lire adds to the points already there, so a zone may be spread over several lines. Two
    // points and then one give three, and writing joins them in a single line with the new count.
    z.Lire("2·0·1·2·3·4·");
    z.Lire("1·0·5·6·");
    EXPECT_EQ(z.EcrireFichier(), "3·0·1·2·3·4·5·6·");
    EXPECT_EQ(z.TexteInfo(), "3 Pts, [1,2][3,4][5,6]");
    // A failed line leaves the zone as it was.
    EXPECT_THROW(z.Lire("2·0·7·8·9·"), foundation::EConversion);
    // The first point of this line is readable and the failure comes at the last number, so the
    // points must not be added before the whole line has been read.
    EXPECT_THROW(z.Lire("2·0·7·8·9·x·"), foundation::EConversion);
    EXPECT_EQ(z.NombrePoints(), 3);
    const auto copie = model::DupliquerObjet(z);
    EXPECT_EQ(copie->EcrireFichier(), z.EcrireFichier());
}

TEST(ObjetsCarte, CopiesLeaveOutMarkingAndWorkFlags) {
    model::TSegment s = SegmentExemple();
    // Marking is a matter of the screen: the copy starts with ColorBril at 0, while everything
    // stored in the record is carried over.
    s.ColorBril = 0x123456;
    s.Attribut = model::kAttNoyePM;
    const auto cs = model::DupliquerObjet(s);
    EXPECT_EQ(cs->ColorBril, 0);
    EXPECT_EQ(cs->EcrireFichier(), s.EcrireFichier());
    model::TGuide g = GuideExemple();
    // The renumbering flag belongs to an operation in progress and is cleared in the copy. The pen
    // style and CMSOK are copied, although they are not in the record either.
    g.ID1Changed = true;
    g.STrait = foundation::TPenStyle::psDot;
    g.CMSOK = false;
    const auto cg = model::DupliquerObjet(g);
    EXPECT_FALSE(cg->ID1Changed);
    EXPECT_EQ(cg->STrait, foundation::TPenStyle::psDot);
    EXPECT_FALSE(cg->CMSOK);
    // Assigning from another kind of object is refused with an exception instead of copying the
    // fields the two have in common.
    EXPECT_THROW(s.Assign(g), foundation::EArgument);
    model::TBordure b({0, 0}, {1, 1}, 60);
    b.ColorBril = 5;
    EXPECT_EQ(model::DupliquerObjet(b)->Largeur, 60);
    EXPECT_EQ(model::DupliquerObjet(b)->ColorBril, 0);
}

// A1 stays fixed and only A2 moves. The tests run in a set order: too short, vertical, horizontal,
// then 45 degrees, and the table has a row for the places where that order decides.
TEST(ObjetsCarte, ForcerHV45) {
    struct Cas {
        TPoint a2;
        TPoint attendu;
    };
    // For (100, 95) the two distances differ by 5, within 10, so Y is brought to 100 while X is
    // kept. For (8, 8) X is already within 10 of vertical, so X becomes 0. The length of (6, 6) is
    // about 8.5, below the tolerance, and nothing moves.
    const std::vector<Cas> cas{
        {{100, 95}, {100, 100}},                         // within 10 of 45 degrees
        {{100, -95}, {100, -100}},                       // the same, toward the top of the screen
        {{-100, 95}, {-100, 100}}, {{5, 300}, {0, 300}}, // nearly vertical
        {{300, 5}, {300, 0}},                            // nearly horizontal
        {{8, 8}, {0, 8}},       // the vertical test comes before the 45 degree one
        {{6, 6}, {6, 6}},       // shorter than the tolerance
        {{100, 50}, {100, 50}}, // nothing near
        {{100, 0}, {100, 0}},
    };
    for (const Cas& c : cas) {
        model::TSegment s({0, 0}, c.a2, 0, 0, TFace::fCu, 20);
        s.ForcerHV45(10);
        EXPECT_EQ(s.A1, (TPoint{0, 0}));
        EXPECT_EQ(s.A2, c.attendu) << c.a2.X << "," << c.a2.Y;
    }
}

TEST(ObjetsCarte, ExtremePointsProlongByHalfTheWidth) {
    // p1 and p2 are the ends of the track as drawn with round caps: each lies half a width beyond
    // its end, on the line of the segment.
    struct Cas {
        TPoint a1, a2;
        int32_t largeur;
        TPoint p1, p2;
    };
    // For (300, 400) the length is 500, so half of the width 100 gives a step of 50 × 300 / 500 =
    // 30 in X and 40 in Y. In the vertical row p1 is the end with the larger Y, so callers cannot
    // take p1 for A1.
    const std::vector<Cas> cas{
        {{0, 0}, {1000, 0}, 100, {-50, 0}, {1050, 0}},
        {{1000, 0}, {0, 0}, 100, {-50, 0}, {1050, 0}}, // the ends are put in order first
        {{0, 0}, {0, 1000}, 100, {0, 1050}, {0, -50}},
        {{0, 0}, {300, 400}, 100, {-30, -40}, {330, 440}},
        {{7, 7}, {7, 7}, 100, {7, 7}, {7, 7}}, // no length: no division by zero
    };
    for (const Cas& c : cas) {
        model::TSegment s(c.a1, c.a2, 0, 0, TFace::fCu, c.largeur);
        TPoint p1;
        TPoint p2;
        s.DeterminerExtreme(p1, p2);
        EXPECT_EQ(p1, c.p1) << c.a1.X << "," << c.a1.Y << " " << c.a2.X << "," << c.a2.Y;
        EXPECT_EQ(p2, c.p2) << c.a1.X << "," << c.a1.Y << " " << c.a2.X << "," << c.a2.Y;
        // An outline piece of the same ends and width must give the same two points.
        model::TBordure b(c.a1, c.a2, c.largeur);
        b.DeterminerExtreme(p1, p2);
        EXPECT_EQ(p1, c.p1);
        EXPECT_EQ(p2, c.p2);
    }
}

// The direction is folded into 0 to 90 degrees, both included: a vertical segment gives 90 and not
// 0, and (-100, 100) gives 45 like (100, 100). A segment of no length gives 0.
TEST(ObjetsCarte, AngleModulo90) {
    struct Cas {
        TPoint a2;
        double angle;
    };
    const std::vector<Cas> cas{
        {{100, 0}, 0}, {{0, 100}, 90}, {{100, 100}, 45}, {{-100, 100}, 45}, {{0, 0}, 0},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(model::TSegment({0, 0}, c.a2, 0, 0, TFace::fCu, 0).AngleMod90(), c.angle, 1e-9);
}

TEST(ObjetsCarte, SegmentFacesAndIdentity) {
    model::TSegment s = SegmentExemple();
    // Same ends in the other order, with another net, track and width: identity looks at the ends
    // and the face only.
    model::TSegment t({1500, 2000}, {1000, 2000}, 0, 0, TFace::fCu, 10);
    EXPECT_TRUE(s.IdentiqueA(t));
    t.Face = TFace::fCo;
    EXPECT_TRUE(s.DifferentDe(t));
    // Turning over exchanges the two copper faces. The silkscreen has no counterpart for a track
    // and becomes fNone, so turning over twice does not bring it back.
    for (auto [avant, apres] : std::vector<std::pair<TFace, TFace>>{
             {TFace::fCu, TFace::fCo}, {TFace::fCo, TFace::fCu}, {TFace::fIm, TFace::fNone}}) {
        s.Face = avant;
        s.InverserFace();
        EXPECT_EQ(s.Face, apres);
    }
    model::TCVis vis;
    // A track shows when its own face is among those in view.
    vis.Face = model::kSetCo;
    s.Face = TFace::fCo;
    EXPECT_TRUE(s.IsVisible(vis));
    s.Face = TFace::fCu;
    EXPECT_FALSE(s.IsVisible(vis));
}

TEST(ObjetsCarte, SegmentTexts) {
    model::TSegment s = SegmentExemple();
    // The example carries the "none" flag, which gives empty brackets; an attribute of 0, with no
    // flag at all, gives an empty text below.
    EXPECT_EQ(s.TexteAttribut(), "[]");
    // Lengths are held in hundredths of a millimetre, so 80 reads 0.8mm, while the coordinates are
    // shown as stored. The space before the comma is part of the expected text.
    EXPECT_EQ(s.TexteInfo(), "piste=7, face=Cuivre, largeur=0.8mm , prop=[], [1000,2000], "
                             "[1500,2000]");
    EXPECT_EQ(s.TexteInfoBref(), "horizontal [1000,2000], [1500,2000], face=Cuivre, larg.=0.8mm");
    s.Attribut = model::kAttNoyePM;
    EXPECT_EQ(s.TexteAttribut(), "[NoyéPM]");
    s.Attribut = 0;
    EXPECT_EQ(s.TexteAttribut(), "");
    EXPECT_EQ(model::TBordure({0, 0}, {0, 500}, 25).TexteInfoBref(),
              "vertical [0,0], [0,500], larg.=0.25mm");
    EXPECT_EQ(model::TPM_Segment({0, 0}, {3, 4}, TFace::fCo, 140).TexteInfo(),
              "Largeur=1.4mm, Face=Composants, [0,0], [3,4]");
}

TEST(ObjetsCarte, LinkTexts) {
    const model::TGuide g = GuideExemple();
    // The link knows only ids, so the caller supplies the names, and also the text to show when a
    // component has none to give. The second brief form adds the net number.
    EXPECT_EQ(g.TexteInfoBref0("R1", " ?"), "1 de R1 (ID=5) <--> 14 de  ? (ID=9)");
    EXPECT_EQ(g.TexteInfoBref1("R1", "C2"), "1 de R1 (ID=5) <--> 14 de C2 (ID=9), Res=12");
    // The full form ends with a comma and a space, which are part of the text expected here.
    EXPECT_EQ(g.TexteInfo("R1", "C2"),
              "1 de R1 (ID=5," + model::TexteSetFace(model::kSetCu) + "), 14 de C2 (ID=9," +
                  model::TexteSetFace(model::kSetCuCo) + "), vis=N, cms=O, res=12, rou=" +
                  model::TexteStateRoutage(model::TStateRoutage::srFait) +
                  ", trait=Continu, [100,200], [-300,400], ");
}

// When a whole board is renumbered, a new id may equal an old one still to be replaced. After 5
// becomes 9 the end is marked as done, so the step from 9 to 12 leaves it alone; without the mark,
// two components would end up sharing their links.
TEST(ObjetsCarte, RenumberingChangesEachEndOnce) {
    model::TGuide g;
    g.ID1 = 5;
    g.ID2 = 7;
    g.ChangerID(5, 9);
    g.ChangerID(9, 12);
    EXPECT_EQ(g.ID1, 9);
    // Clears the marks, and the same call now takes effect. It has to come before each new round
    // of renumbering.
    g.InitIDChanged();
    g.ChangerID(9, 12);
    EXPECT_EQ(g.ID1, 12);
    EXPECT_EQ(g.ID2, 7);
}

TEST(ObjetsCarte, LinkEndsAndFaces) {
    const model::TGuide e0 = GuideExemple();
    model::TGuide g = GuideExemple();
    // Position, pad number, id and face of an end move together, and the result still counts as
    // the same link: MemeLiaison ignores the order of the ends.
    g.Permuter();
    EXPECT_EQ(std::tie(g.A1, g.P1, g.ID1, g.F1), std::tie(e0.A2, e0.P2, e0.ID2, e0.F2));
    EXPECT_EQ(std::tie(g.A2, g.P2, g.ID2, g.F2), std::tie(e0.A1, e0.P1, e0.ID1, e0.F1));
    EXPECT_TRUE(g.MemeLiaison(GuideExemple()));
    // One shared pad is enough for RelieA, here pad 14 of component 9, while MemeLiaison wants
    // both. With pad 13 only the component id agrees, and that does not join the links.
    model::TGuide h;
    h.ID1 = 9;
    h.P1 = 14;
    h.ID2 = 3;
    h.P2 = 3;
    EXPECT_TRUE(h.RelieA(GuideExemple()));
    EXPECT_FALSE(h.MemeLiaison(GuideExemple()));
    h.P1 = 13;
    EXPECT_FALSE(h.RelieA(GuideExemple()));

    // A component is joined to a link when it has the id of an end and also holds the pad with
    // that end's number; the answer tells which end it is.
    model::TComposant co;
    co.Divers.ID = 5;
    auto pad = std::make_unique<model::TPastille>();
    pad->Numero = 1;
    co.LPa.Add(std::move(pad));
    const model::TGuide e = GuideExemple();
    EXPECT_EQ(e.RelieA(co), model::TTypeLiaison::lA1);
    co.Divers.ID = 9;
    EXPECT_EQ(e.RelieA(co), model::TTypeLiaison::lNul); // no pad 14 on it
    co.LPa.Items(0)->Numero = 14;
    EXPECT_EQ(e.RelieA(co), model::TTypeLiaison::lA2);
    EXPECT_TRUE(e.RelieA(co, *co.LPa.Items(0)));

    // In each row, vues is the set of faces on screen and the last two columns are what the link
    // must become.
    struct Cas {
        model::TSetFace f1, f2;
        model::TSetFace vues;
        bool cmsok;
        foundation::TPenStyle trait;
    };
    using model::kSetCo;
    using model::kSetCu;
    using model::kSetCuCo;
    // A link can be picked when at least one end has a face in view, and is dotted when the other
    // end has none. With both ends out of view it cannot be picked, and the pen stays solid.
    const std::vector<Cas> cas{
        {kSetCu, kSetCu, kSetCu, true, foundation::TPenStyle::psSolid},
        {kSetCu, kSetCo, kSetCu, true, foundation::TPenStyle::psDot},
        {kSetCu, kSetCu, kSetCo, false, foundation::TPenStyle::psSolid},
        {kSetCuCo, kSetCo, kSetCu, true, foundation::TPenStyle::psDot},
    };
    for (const Cas& c : cas) {
        model::TGuide l;
        l.F1 = c.f1;
        l.F2 = c.f2;
        model::TCVis vis;
        vis.Face = c.vues;
        l.AffecterCMSOK(vis);
        EXPECT_EQ(l.CMSOK, c.cmsok);
        EXPECT_EQ(l.STrait, c.trait);
    }
    model::TGuide l;
    l.F1 = kSetCu;
    l.F2 = kSetCo | model::kSetIm;
    // The argument chooses the end: false turns over the second, true the first. The silkscreen
    // bit of the set is left in place while the copper bits are exchanged.
    l.InverserFace(false);
    EXPECT_EQ(l.F1, kSetCu);
    EXPECT_EQ(l.F2, kSetCu | model::kSetIm);
    l.InverserFace(true);
    EXPECT_EQ(l.F1, kSetCo);
    // The second end holds kSetCu at this point, yet fCu gives false: the answer here follows the
    // first end.
    EXPECT_TRUE(l.IsSurFace(TFace::fCo));
    EXPECT_FALSE(l.IsSurFace(TFace::fCu));
}

// ---- Board texts

TEST(TexteCarte, QuarterTurnsAndTheirShifts) {
    // Held for the whole test, so widths do not depend on the fonts of the machine.
    model_test::MesureurFixe mesure; // TailleX = characters × height / 2
    struct Cas {
        int32_t align;
        TPoint apres90;
    };
    // "ABCD" 200 high: TailleX 400. Turning about the text's own position.
    const std::vector<Cas> cas{
        {foundation::kAlignGauche, {1000 - 200, 1000 + 400}},
        {foundation::kAlignDroit, {1000 - 200, 1000 - 400}},
        {foundation::kAlignCentre, {1000 - 200, 1000}},
    };
    for (const Cas& c : cas) {
        model::TTexteKV t;
        t.Text = "ABCD";
        t.Police.Haut = 200;
        t.Police.Angle = 0;
        t.AlignH = c.align;
        t.Pos = {1000, 1000};
        t.Tourner({1000, 1000}, 90);
        // The angle only goes back and forth between 0 and 90, so a text is never upside down. The
        // position takes up the difference, which is why it has to be shifted at each turn.
        EXPECT_EQ(t.Police.Angle, 90);
        EXPECT_EQ(t.Pos, c.apres90) << c.align;
        t.Tourner({1000, 1000}, 90);
        EXPECT_EQ(t.Police.Angle, 0);
        // Two turns of 90 come back to angle 0, not to the first position.
        EXPECT_NE(t.Pos, (TPoint{1000, 1000})) << c.align;
        model::TTexteKV u;
        u.Text = "ABCD";
        u.Police.Haut = 200;
        u.AlignH = c.align;
        u.Pos = {1000, 1000};
        // The shifts of four quarter turns cancel out, also when turning about a point away from
        // the text.
        for (int i = 0; i < 4; ++i)
            u.Tourner({0, 0}, 90);
        EXPECT_EQ(u.Police.Angle, 0);
        EXPECT_EQ(u.Pos, (TPoint{1000, 1000})) << c.align;
        // Turning back by -90 undoes a turn by 90.
        model::TTexteKV v;
        v.Text = "ABCD";
        v.Police.Haut = 200;
        v.AlignH = c.align;
        v.Pos = {1000, 1000};
        v.Tourner({300, 700}, 90);
        v.Tourner({300, 700}, -90);
        EXPECT_EQ(v.Police.Angle, 0);
    }
    model::TTexteKV t;
    t.Police.Angle = 0;
    // A half turn leaves the angle as it is.
    t.Tourner({0, 0}, 180);
    EXPECT_EQ(t.Police.Angle, 0);
}

TEST(TexteCarte, Mirrors) {
    model_test::MesureurFixe mesure;
    // Each row gives the angle, the direction of the mirror, and the position and alignment
    // expected afterwards.
    struct Cas {
        int32_t angle;
        bool hori;
        TPoint pos;
        int32_t align;
    };
    // From (100, 100), left-aligned, 200 high, mirrored about (0, 0).
    const std::vector<Cas> cas{
        {0, true, {-100, 100}, foundation::kAlignDroit},
        {90, true, {-300, 100}, foundation::kAlignGauche},
        {0, false, {100, -300}, foundation::kAlignGauche},
        {90, false, {100, -100}, foundation::kAlignDroit},
    };
    for (const Cas& c : cas) {
        model::TTexteKV t;
        t.Text = "AB";
        t.Police.Haut = 200;
        t.Police.Angle = c.angle;
        t.Pos = {100, 100};
        t.Miroir2D({0, 0}, c.hori);
        EXPECT_TRUE(t.Mirroir);
        EXPECT_EQ(t.Pos, c.pos) << c.angle << c.hori;
        EXPECT_EQ(t.AlignH, c.align) << c.angle << c.hori;
    }
    model::TTexteKV t;
    // A centred text has no side to exchange, so its alignment must not change.
    t.AlignH = foundation::kAlignCentre;
    t.ChangerAlignH();
    EXPECT_EQ(t.AlignH, foundation::kAlignCentre);
}

TEST(TexteCarte, BoxesVisibilityAndText) {
    model_test::MesureurFixe mesure;
    model::TTexteKV t;
    t.Text = "ABC";
    t.Police.Haut = 100;
    t.Pos = {1000, 2000};
    // Three characters 100 high give 3 × 100 / 2 = 150 with the fixed measurer; the boxes below
    // follow from this.
    EXPECT_EQ(t.TailleX(), 150);
    foundation::TTaille b;
    t.CalculerTaille(b);
    EXPECT_EQ(b, (foundation::TTaille{1000, 2000, 1150, 2100}));
    // Turned by 90 the text runs toward smaller Y, from 2000 to 1850, and its height now lies
    // along X.
    t.Police.Angle = 90;
    t.CalculerTaille(b);
    EXPECT_EQ(b, (foundation::TTaille{1000, 1850, 1100, 2000}));


    // Aligned and turned: the box and the pick point are those of the same
    // footprint text.
    for (int32_t align : {foundation::kAlignGauche, foundation::kAlignDroit,
                          foundation::kAlignCentre})
        for (int32_t angle : {0, 90, 180, 270}) {
            t.AlignH = align;
            t.Police.Angle = angle;
            // The footprint text serves as the reference, so board texts and footprint texts
            // cannot drift apart. Angles 180 and 270 are included although Tourner does not
            // produce them, since Police.Angle can be set directly.
            model::TTexte pf(0);
            pf.Text[0] = t.Text;
            pf.Police = t.Police;
            pf.AlignH = align;
            pf.Pos = t.Pos;
            foundation::TTaille attendu;
            pf.CalculerTaille(attendu);
            t.CalculerTaille(b);
            EXPECT_EQ(b, attendu) << align << " " << angle;
            // One rectangle surrounds the position of the text and the other lies away from it, so
            // different answers can come up as the text turns.
            for (const auto& [a1, a2] : {std::pair<TPoint, TPoint>{{990, 1990}, {1010, 2010}},
                                         {{1100, 2050}, {1200, 2150}}})
                EXPECT_EQ(t.DansRectangle(a1, a2), pf.DansRectangle(a1, a2));
        }
    // Right alignment puts the text before its position: 1000 - 150 = 850.
    t.AlignH = foundation::kAlignDroit;
    t.Police.Angle = 0;
    t.CalculerTaille(b);
    EXPECT_EQ(b, (foundation::TTaille{850, 2000, 1000, 2100}));
    t.AlignH = foundation::kAlignGauche;

    model::TCVis vis;
    vis.Face = model::kSetCu;
    t.Face = model::kSetCu;
    EXPECT_TRUE(t.IsVisible(vis));
    t.Face = model::kSetIm;
    EXPECT_FALSE(t.IsVisible(vis));
    // Silkscreen texts depend on this switch and not on the copper faces in view: the view still
    // holds kSetCu only.
    vis.ContourCo = true;
    EXPECT_TRUE(t.IsVisible(vis));
    EXPECT_TRUE(t.SurFace(TFace::fIm));

    const model::TTexteKV e = TexteExemple();
    EXPECT_EQ(e.TexteInfo(), "Carte µC n°2, face=" + model::TexteSetFace(model::kSetCo) + ", " +
                                 foundation::TextePolice(e.Police) + ", " +
                                 foundation::TexteAlignH(6) + ", miroir2d=O, Fd Transp=O");
}

// ---- Ground-plane clearances

TEST(DegagementPastille, OffCentreLandsGetACentredRectangle) {
    struct Cas {
        model::TForme forme;
        model::TForme attendue;
    };
    // The off-centre shapes become the plain shape of the same family, and the shift goes into the
    // position instead. Shapes already centred are kept.
    const std::vector<Cas> cas{
        {model::TForme::fExcReG, model::TForme::fRect},
        {model::TForme::fExcReH, model::TForme::fRect},
        {model::TForme::fExcRaD, model::TForme::fRA},
        {model::TForme::fExcRaB, model::TForme::fRA},
        {model::TForme::fRonde, model::TForme::fRonde},
        {model::TForme::fOcto, model::TForme::fOcto},
    };
    for (const Cas& c : cas) {
        model::TPastille p;
        p.Pos = {1000, 1000};
        p.Face = model::kSetCuCo;
        p.DimCu = {200, 100, c.forme};
        p.DimCo = p.DimCu;
        p.DimTP = {80, 80, model::TForme::fRonde};
        p.Gerber = model::TPGerber::gFreinT1;
        // The clearance of 60 is added to each full dimension, so 200 by 100 becomes 260 by 160,
        // with 30 more on each side.
        const model::TPM_Pastille a(p, TFace::fCu, 60);
        EXPECT_EQ(a.DimPm, (model::TDimPastille{260, 160, c.attendue}));
        // The expected centre uses the model's own offset for the land, so this checks that the
        // offset is applied, not how large it is.
        const TPoint d = model::DecalageExcentre(p.DimCu);
        EXPECT_EQ(a.Pos, (TPoint{1000 + d.X, 1000 + d.Y}));
        EXPECT_EQ(a.DimTP, p.DimTP);
        EXPECT_EQ(a.Face, TFace::fCu);
        EXPECT_EQ(a.Gerber, model::TPGerber::gFreinT1);
    }
    model::TPastille p;
    p.Face = model::kSetCuCo;
    p.DimCu = {150, 150, model::TForme::fRonde};
    p.DimTP = {80, 80, model::TForme::fRonde};
    // A Gerber diameter set on the pad takes the place of DimTP.L, 90 instead of 80. DimTP.H keeps
    // its 80, as the text below shows with PT.H=0.8mm.
    p.DGerber = 90;
    EXPECT_EQ(model::TPM_Pastille(p, TFace::fCu, 0).DimTP.L, 90);
    EXPECT_EQ(model::TPM_Pastille(p, TFace::fCu, 0).TexteInfo(),
              "Pos=[0,0], PT.Forme=" + model::TexteFormePastille(model::TForme::fRonde) +
                  ", PT.L=0.9mm, PT.H=0.8mm, Pm.Forme=" +
                  model::TexteFormePastille(model::TForme::fRonde) +
                  ", Pm.L=1.5mm, Pm.H=1.5mm, Face=Cuivre, Gerber=néant");
}

TEST(ObjetsCarte, OverflowIsAnError) {
    model_test::MesureurFixe mesure;
    model::TTexteKV t;
    t.Text = "AB";
    t.Police.Haut = 200;
    // The turn has to take the height, 200, off X, and -2147483800 is below the smallest 32-bit
    // integer.
    t.Pos = {-2147483600, 0};
    EXPECT_THROW(t.Tourner({-2147483600, 0}, 90), foundation::EDebordement);
    // Nothing half done.
    EXPECT_EQ(t.Pos, (TPoint{-2147483600, 0}));
    EXPECT_EQ(t.Police.Angle, 0);
    // The track runs at 45 degrees and half its width is 100, so each end goes about 71 further on
    // both axes: 2147483600 + 71 is beyond 2147483647.
    model::TSegment s({0, 2147483600}, {100, 2147483600 - 100}, 0, 0, TFace::fCu, 200);
    // Preset to a recognisable value, to show that neither output is written when the computation
    // fails.
    TPoint p1{1, 1};
    TPoint p2{1, 1};
    EXPECT_THROW(s.DeterminerExtreme(p1, p2), foundation::EDebordement);
    EXPECT_EQ(p1, (TPoint{1, 1}));
    EXPECT_EQ(p2, (TPoint{1, 1}));
    // The distances in X and Y differ by 1500, within the tolerance of 2000, so the 45 degree case
    // applies. It would set Y to 1000 + 2147483000 = 2147484000, which does not fit, and A2 must
    // stay as it was.
    model::TSegment d({0, 1000}, {2147483000, 2147482500}, 0, 0, TFace::fCu, 20);
    EXPECT_THROW(d.ForcerHV45(2000), foundation::EDebordement);
    EXPECT_EQ(d.A2, (TPoint{2147483000, 2147482500}));
}

} // namespace
