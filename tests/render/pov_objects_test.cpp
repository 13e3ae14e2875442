// Scene objects of a board: the lines each writer gives for the cases that
// are easy to get wrong (angles, heights, offsets, flips, shapes).
#include "render/pov_objects.h"

#include "foundation/report_page.h"
#include "render/pack_files.h"
#include "render/pov_scene.h"
#include "tests/support/pov_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace render;
using model::TFace;
using model::TForme;
using pov_test::CircuitTest;

// Scene options, scene values and scene lines sit behind global accessors, so one test's settings
// would reach the next if SetUp did not reset them. Expected texts are in mm, while board points
// are in hundredths: x is X / 100 and z is 80 - Y / 100.
class ObjetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Option3D() = TOption3D();
        Option3D().Face =
            static_cast<model::TSetFace>(model::kSetCuCo | model::SetFace(TFace::fCuCo));
        // The defaults come before the size is computed, since they would otherwise replace the
        // size of this board. The size gives the 80 that mirrors Y in the expected z values. A
        // failed ASSERT in SetUp makes GoogleTest skip the test body.
        ValeursSceneParDefaut();
        // The board from (0, 0) to (100, 80) mm.
        ASSERT_TRUE(CalculerTaillePCB({0, 0, 10000, 8000}));
        LignesScene().Clear();
        OptionPac().TypeDemandePac = TTypeDemandePac::dpJamais;
    }
    // Works on the lines that a scene writer has left in the global list, so one of the two
    // opening lines must already be there. It returns a copy, which stays valid after the list is
    // cleared.
    std::vector<std::string> Corps() const {
        // The lines between "union{" (or the macro line) and the closing lines.
        const auto& l = LignesScene().Lignes();
        // The exact "union{" line is sought first, so a "#macro" header standing before it is not
        // taken as part of the body.
        auto debut = std::find(l.begin(), l.end(), "union{");
        if (debut == l.end())
            debut = std::find_if(l.begin(), l.end(),
                                 [](const std::string& s) { return s.starts_with("#macro"); });
        std::vector<std::string> r(debut + 1, l.end());
        // The number of closing lines may vary, so they are removed from the end until another
        // line appears. Only a lone "}" matches; an object line that ends with "}" stays.
        while (!r.empty() &&
               (r.back() == "#end" || r.back() == "}" || r.back().starts_with("texture")))
            r.pop_back();
        return r;
    }
    // A pack line giving the footprint an offset (mm).
    static std::string LigneDecalee(const std::string& nom, const std::string& dec) {
        // dec fills three fields at once and must hold exactly two colons, as in "1:0.5:-2". With
        // one more or one fewer, the later fields would shift and the model call M( would no
        // longer be in its place.
        return nom + ":0:0:0:0:0:0:0:0:0::0::0:0:" + dec + ":0:0:0:0:::0:0:0:0:0:0:0:M(:c:c";
    }
};

// Each track becomes two round ends and a box. The width 40 is 0.4 mm, hence the radius 0.2 and a
// box from -0.2 to 0.2. The box is built along z, so the horizontal track needs a quarter turn
// about y and the vertical one none.
TEST_F(ObjetsTest, PistesHorizontalesEtVerticales) {
    CircuitTest c;
    c.Segment({1000, 2000}, {3000, 2000}, TFace::fCo, 40);
    // Y runs from 4000 to 2000, which gives z 40 to 60. The box starts at the smaller z and is 20
    // long. On the copper side the height is -1.535: 1.5 of board plus 0.035 of copper.
    c.Segment({1000, 4000}, {1000, 2000}, TFace::fCu, 40);
    EcrireSegments(c.scene.Segments);
    EXPECT_EQ(Corps(), (std::vector<std::string>{
                           "cylinder{<0,0,0><0,0.035,0>0.2 translate<10,0,60>}",
                           "cylinder{<0,0,0><0,0.035,0>0.2 translate<30,0,60>}",
                           "box{<-0.2,0,0><0.2,0.035,20> rotate<0,90,0> translate<10,0,60>}",
                           "cylinder{<0,0,0><0,0.035,0>0.2 translate<10,-1.535,40>}",
                           "cylinder{<0,0,0><0,0.035,0>0.2 translate<10,-1.535,60>}",
                           "box{<-0.2,0,0><0.2,0.035,20> translate<10,-1.535,40>}"}));
}

TEST_F(ObjetsTest, PlansDeMasseSelonLaFace) {
    TListesScene listes;
    // The first two outlines have three distinct points and are closed by repeating the first,
    // hence the count 4 in the prism. The third returns to its start after two points and encloses
    // no area.
    EcrirePlansMasse({{{{0, 0}, {1000, 0}, {1000, 1000}}, model::kSetCu},
                      {{{0, 0}, {1000, 0}, {1000, 1000}}, model::kSetCo},
                      {{{0, 0}, {1000, 0}, {0, 0}}, model::kSetCo}},
                     listes);
    EXPECT_EQ(Corps(), (std::vector<std::string>{"prism{-1.535,-0.035,4<0,80><10,80><10,70><0,80>}",
                                                 "prism{0,0.035,4<0,80><10,80><10,70><0,80>}"}));
    // The flat outline gives no prism but is counted in Ignores, so the user can be told of it.
    EXPECT_EQ(listes.Ignores.Count(), 1);
}

TEST_F(ObjetsTest, FormesDePastille) {
    struct Cas {
        model::TDimPastille dim;
        std::vector<std::string> lignes;
    };
    // The point (1000, 1000) gives x 10 and z 80 - 10 = 70; the height argument 100 is also in
    // hundredths and gives y 1.
    const std::string fin = " translate<10,1,70>}";
    // The sizes 200 by 100 are 2 by 1 mm. fCarre takes only the first, so its box is 2 by 2. fEli
    // is a circle of radius 0.5 stretched twice in x. fExcReG keeps the width 2 but runs from -0.2
    // to 1.8, off the pad centre. fHexa writes 7 points, its 6 corners and the first again. fRA is
    // two crossed boxes with a cylinder of radius 0.25 filling each corner.
    const Cas cas[] = {
        {{160, 160, TForme::fRonde}, {"cylinder{<0,0,0><0,0.035,0>0.8" + fin}},
        {{200, 100, TForme::fRect}, {"box{<-1,0,-0.5><1,0.035,0.5>" + fin}},
        {{200, 100, TForme::fCarre}, {"box{<-1,0,-1><1,0.035,1>" + fin}},
        {{200, 100, TForme::fEli}, {"cylinder{<0,0,0><0,0.035,0>0.5 scale<2,1,1>" + fin}},
        {{200, 100, TForme::fExcReG}, {"box{<-0.2,0,-0.5><1.8,0.035,0.5>" + fin}},
        {{200, 200, TForme::fHexa},
         {"prism{0.035,0,7<0.5,0.87><-0.5,0.87><-1,0><-0.5,-0.87><0.5,-0.87><1,0><0.5,0.87>" +
          fin}},
        {{200, 100, TForme::fRA},
         {"box{<-0.75,0,-0.5><0.75,0.035,0.5>" + fin, "box{<-1,0,-0.25><1,0.035,0.25>" + fin,
          "cylinder{<-0.75,0,-0.25><-0.75,0.035,-0.25>0.25" + fin,
          "cylinder{<-0.75,0,0.25><-0.75,0.035,0.25>0.25" + fin,
          "cylinder{<0.75,0,-0.25><0.75,0.035,-0.25>0.25" + fin,
          "cylinder{<0.75,0,0.25><0.75,0.035,0.25>0.25" + fin}},
    };
    for (const Cas& k : cas) {
        // The shape's number is shown with a failure, which tells the table rows apart.
        SCOPED_TRACE(static_cast<int>(k.dim.Forme));
        // The whole list is compared here, not Corps(), because this writer adds no opening or
        // closing line. Lines of the previous shape must therefore be gone.
        LignesScene().Clear();
        EcrireFormePastille(k.dim, {1000, 1000}, 0.035, 100);
        EXPECT_EQ(LignesScene().Lignes(), k.lignes);
    }
    LignesScene().Clear();
    EcrireFormePastille({200, 200, TForme::fOcto}, {1000, 1000}, 0.035, 100);
    // The 9 stands for eight corners plus the repeated first one. Only the start of the line is
    // checked, not the rounded corner coordinates.
    EXPECT_TRUE(LignesScene()[0].starts_with("prism{0.035,0,9<")) << LignesScene()[0];
}

// Two pads at the same point differ only in their footprint: DEC has a pack line with an offset
// and SANS has none, so the second result of each pair shows the unshifted position.
TEST_F(ObjetsTest, DecalageDuPackSurPastillesTrousEtImplantation) {
    CircuitTest c;
    // r is used again after the second component has been added, so the fixture must keep
    // components at a fixed address.
    model::TComposant& r = c.Composant("DEC", TFace::fCuCo, "R1", "1k");
    CircuitTest::Pastille(r, {1000, 1000}, model::kSetCuCo, {160, 160, TForme::fRonde});
    r.LCo.Add(std::make_unique<model::TContour>(TPoint{1000, 2000}, TPoint{2000, 2000}));
    model::TComposant& s = c.Composant("SANS", TFace::fCuCo, "R2", "1k");
    CircuitTest::Pastille(s, {1000, 1000}, model::kSetCuCo, {160, 160, TForme::fRonde});
    const TStringList packs{LigneDecalee("DEC", "1:0.5:-2")};
    // Pads: x + 1 mm, board Y - (-2) mm (z - 2 mm), height + 0.5 mm.
    EcrirePastilles(c.scene.Composants, packs);
    EXPECT_EQ(Corps(), (std::vector<std::string>{
                           "cylinder{<0,0,0><0,0.035,0>0.8 translate<11,-1.035,68>}",
                           "cylinder{<0,0,0><0,0.035,0>0.8 translate<10,-1.535,70>}"}));
    // Corps() reads from the first "union{", so without this it would return the pads again.
    LignesScene().Clear();
    EcrireTrous(c.scene.Composants, packs);
    // The offset raises the hole start from 0.045 to 0.545. The unshifted hole goes 2.5 down from
    // 0.045 to -2.455, past the lower copper face at -1.535, and so passes through the whole
    // board.
    EXPECT_EQ(Corps(),
              (std::vector<std::string>{"cylinder{<0,0,0><0,-2.5,0>0.4 translate<11,0.545,68>}",
                                        "cylinder{<0,0,0><0,-2.5,0>0.4 translate<10,0.045,70>}"}));
    LignesScene().Clear();
    TListesScene listes;
    EcrireImplantation({&r}, packs, false, listes);
    // Here the offset is not added into the coordinates: it follows as a second translate with the
    // signs of the pack line. The end points stay at z 60, from Y 2000, and the -2 moves them to
    // 58.
    EXPECT_EQ(Corps(), (std::vector<std::string>{
                           "cylinder{<0,0,0><0,0.535,0>0.1 translate<10,0,60> translate<1,0.5,-2>}",
                           "cylinder{<0,0,0><0,0.535,0>0.1 translate<20,0,60> translate<1,0.5,-2>}",
                           "box{<-0.1,0,0><0.1,0.535,10> rotate<0,90,0> translate<10,0,60> "
                           "translate<1,0.5,-2>}"}));
}

TEST_F(ObjetsTest, PastilleTraversanteDesDeuxCotes) {
    CircuitTest c;
    model::TComposant& r = c.Composant("X", TFace::fCuCo, "R1", "1k");
    CircuitTest::Pastille(r, {1000, 1000}, model::kSetCuCo, {160, 160, TForme::fRonde});
    // The same pad without this option gives only the disc at -1.535, as the test above shows.
    // With it a second disc is written on the component face, at height 0, after the copper one.
    Option3D().Pastille.NormalCoteComposant = true;
    EcrirePastilles(c.scene.Composants, {});
    EXPECT_EQ(Corps(),
              (std::vector<std::string>{"cylinder{<0,0,0><0,0.035,0>0.8 translate<10,-1.535,70>}",
                                        "cylinder{<0,0,0><0,0.035,0>0.8 translate<10,0,70>}"}));
}

TEST_F(ObjetsTest, DessinCoteCuivreDansLeCorps) {
    CircuitTest c;
    model::TComposant& u = c.Composant("X", TFace::fCu, "U1", "");
    auto z = std::make_unique<model::TZoneDessin>();
    z->LPt.AddPoint(0, 0);
    z->LPt.AddPoint(1000, 0);
    z->LPt.AddPoint(1000, 1000);
    // The component takes ownership of the zone, so z must not be used after this line.
    u.LZo.Add(std::move(z));
    u.LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{0, 1000}));
    TListesScene listes;
    // The contour is written before the zone although the zone was added first. Its ends have z 80
    // and 70, and the smaller comes first because the box grows towards larger z. The prism points
    // already hold board positions, so its translate carries the height alone.
    EcrireImplantation(c.scene.Composants, {}, false, listes);
    // From -pcb_height up by q = 0.5 + 0.035, inside the board body.
    EXPECT_EQ(Corps(), (std::vector<std::string>{
                           "cylinder{<0,0,0><0,0.535,0>0.1 translate<0,-1.5,70>}",
                           "cylinder{<0,0,0><0,0.535,0>0.1 translate<0,-1.5,80>}",
                           "box{<-0.1,0,0><0.1,0.535,10> translate<0,-1.5,70>}",
                           "prism{0,0.535,4<0,80><10,80><10,70><0,80> translate<0,-1.5,0>}"}));
}

TEST_F(ObjetsTest, ComposantsCoteCuivre) {
    foundation::HTMLJournal().EffacerTout();
    CircuitTest c;
    model::TComposant& m = c.Composant("CMS", TFace::fCu, "C1", "1n");
    CircuitTest::Pastille(m, {1000, 1000}, model::kSetCu, {100, 100, TForme::fRect});
    // The mirrored C1 is turned half round about z and hangs under the board. C2 has the same
    // footprint without the flag, which leads to the measured placement and the notice in Autres.
    m.Divers.Trf.Miroir2D = true;
    model::TComposant& n = c.Composant("CMS", TFace::fCu, "C2", "2n");
    CircuitTest::Pastille(n, {2000, 1000}, model::kSetCu, {100, 100, TForme::fRect});
    model::TComposant& x = c.Composant("AUTRE", TFace::fCo, "X1", "?");
    CircuitTest::Pastille(x, {3000, 1000}, model::kSetCo, {100, 100, TForme::fRect});
    const TStringList packs{"CMS:0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:CHIP(::"};
    TListesScene listes;
    EcrireComposants(c.scene.Composants, packs, listes);
    // For C2 the model's height is known only to POV-Ray, so the scene measures it with
    // max_extent. A model reaching y = 2 gets the shift -2 - 1.535 = -3.535, which puts its top at
    // -1.535, against the copper face.
    EXPECT_EQ(
        Corps(),
        (std::vector<std::string>{
            "object{CHIP() rotate<0,0,180> translate<10,0,70> translate<0,-1.535,0>}",
            "#local composant = object{CHIP()};", "#local decalage = - max_extent (composant);",
            "object{CHIP() translate<20,0,70> translate<0,decalage.y-1.535,0>}"}));
    EXPECT_EQ(listes.Associes.Count(), 2);
    // X1 has no pack line: it gives no object, only this entry with its reference, value and
    // footprint.
    EXPECT_EQ(listes.NonAssocies.Lignes(), std::vector<std::string>{"X1 / ? / AUTRE.cps"});
    EXPECT_EQ(listes.Autres.Lignes(),
              std::vector<std::string>{"CMS non retourné: C2 / 2n / CMS.cps"});
    // Without pack lines, every component lacks a model.
    LignesScene().Clear();
    // Fresh lists are needed, as the first call has already put entries in the others.
    TListesScene vides;
    EcrireComposants(c.scene.Composants, {}, vides);
    EXPECT_TRUE(Corps().empty());
    EXPECT_EQ(vides.NonAssocies.Count(), 3);
}

// A footprint takes the line of its own name even after a line that begins
// with that name; a footprint without a line of its own takes the first one.
TEST_F(ObjetsTest, ModeleDuNomExactAvantUnNomPlusLong) {
    CircuitTest c;
    c.Composant("DIP1", TFace::fCo, "U1", "a");
    // The lower-case name has no line of its own. It matches the start of "DIP14" without regard
    // to case, and that line comes first, so U2 gets M14. DIP2 begins neither line and stays
    // without a model.
    c.Composant("dip", TFace::fCo, "U2", "b");
    c.Composant("DIP2", TFace::fCo, "U3", "c");
    const std::string suite = ":0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:";
    // The longer name stands first on purpose of the check: taking the first line that begins with
    // "DIP1" would give U1 the model M14.
    const TStringList packs{"DIP14" + suite + "M14(::", "DIP1" + suite + "M1(::"};
    TListesScene listes;
    EcrireComposants(c.scene.Composants, packs, listes);
    EXPECT_EQ(listes.Associes.Lignes(),
              (std::vector<std::string>{"U1 [DIP1.cps] : M1", "U2 [dip.cps] : M14"}));
    EXPECT_EQ(listes.NonAssocies.Lignes(), std::vector<std::string>{"U3 / c / DIP2.cps"});
}

// A value that no band can show gives gold bands, as an unreadable one does,
// and the export goes on with the next component.
TEST_F(ObjetsTest, ValeurSansBagues) {
    CircuitTest c;
    // The first value is 21 followed by 28 zeros, and a multiplier ring shows one digit. 47 is the
    // readable case: 4, 7 and multiplier 0, then gold.
    const char* const valeurs[] = {"214748364800000000000000000000", "abc", "47"};
    for (const char* v : valeurs)
        c.Composant("RES", TFace::fCo, "R", v);
    // The third field after the name is 1, unlike in the other pack lines of these tests, and the
    // model call receives four ring textures as arguments.
    const TStringList packs{"RES:0:0:1:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:R(::"};
    TListesScene listes;
    EcrireComposants(c.scene.Composants, packs, listes);
    const std::string or4 =
        std::string(kTextureOr) + "," + kTextureOr + "," + kTextureOr + "," + kTextureOr;
    // No pad is given, so the place comes from the component's initial position: 7.62 mm both
    // ways, as 80 - 7.62 = 72.38. The model stands on the copper, at 0.035.
    const std::string place = ") translate<7.62,0.035,72.38>}";
    EXPECT_EQ(Corps(),
              (std::vector<std::string>{"object{R(" + or4 + place, "object{R(" + or4 + place,
                                        "object{R(" + TextureAnneau(4) + "," + TextureAnneau(7) +
                                            "," + TextureAnneau(0) + "," + kTextureOr + place}));
    EXPECT_EQ(listes.Associes.Count(), 3);
    EXPECT_TRUE(listes.Autres.Vide());
}

TEST_F(ObjetsTest, TextesDuCircuit) {
    // The font resolver is global, so the previous one is kept and put back after the texts are
    // written. The quote in the returned path shows that paths are escaped as well as texts.
    const auto precedent =
        DefinirResolveurPolice([](std::string_view) { return std::string("/p/a\"b.ttf"); });
    CircuitTest c;
    c.Texte("Cu", {1000, 1000}, model::kSetCu);
    c.Texte("Co \"x\"", {1000, 1000}, model::kSetCo, "Arial", 90);
    // SetUp does not select this layer, so it is added for the third text.
    Option3D().Face |= model::kSetIm;
    c.Texte("Im", {1000, 1000}, model::kSetIm);
    TListesScene listes;
    EcrireTextes(c.scene.Textes, listes);
    DefinirResolveurPolice(precedent);
    const std::string f = "\"/p/a\\\"b.ttf\"";
    // The quarter turn about x lays the text flat with its thickness downwards, so on the
    // component side the height equals the thickness: 0.035 reaches down to 0. On the copper side
    // the half turn about z makes it run towards smaller x, which Text_Width makes up for, and its
    // thickness goes up from -1.535 to -1.5.
    EXPECT_EQ(Corps(), (std::vector<std::string>{
                           "text{ttf" + f +
                               "\"Cu\"0.035,0  scale<2.5,2.5,1> rotate<90,0,180> "
                               "translate<10,-1.535,70> translate<Text_Width(" +
                               f + "\"Cu\"2.5,0),0,-2.5>texture{col_pds}}",
                           "text{ttf" + f +
                               "\"Co \\\"x\\\"\"0.035,0  scale<2.5,2.5,1> rotate<90,-90,0> "
                               "translate<10,0.035,70> translate<2.5,0,-2.5>texture{col_pds}}",
                           "text{ttf" + f +
                               "\"Im\"0.535,0  scale<2.5,2.5,1> rotate<90,0,0> "
                               "translate<10,0.535,70> translate<0,0,-2.5>texture{col_slk}}"}));
}

} // namespace
