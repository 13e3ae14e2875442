// Pack files: the look-up of a footprint, the reading of a line, the
// object lines of a component and the resistor bands.
#include "render/pack_files.h"

#include "foundation/report_page.h"
#include "foundation/text_file.h"
#include "render/model_options_3d.h"
#include "render/pov_scene.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace render;

// A pack line of 34 fields: the flags at their indexes, the rest as given.
std::string LignePack(const std::string& nom, const std::string& drapeaux, const std::string& macro,
                      const std::string& dec = "0:0:0", const std::string& support = "",
                      const std::string& comDe = "", const std::string& comUs = "") {
    // drapeaux: the ten fields [01]..[09] as "0:1:...".
    return nom + ":" + drapeaux + ":" + support + ":30:socket:0:0:" + dec +
           ":0:0:0:0:::0:0:0:0:0:0:0:" + macro + ":" + comDe + ":" + comUs;
}

TEST(PackFiles, RechercheDUneEmpreinte) {
    // The order of this list is part of the test: the expected indexes are positions in it, and
    // DIP14 stands before DIP8 and DIP1 so that a look-up by prefix alone would pick the wrong
    // line.
    const TStringList packs{LignePack("DIP14", "0:0:0:0:0:0:0:0:0", "DIP14("),
                            LignePack("DIP8", "0:0:0:0:0:0:0:0:0", "DIP8("),
                            LignePack("DIP8", "1:0:0:0:0:0:0:0:0", "DIP8_BIS("),
                            LignePack("Résistance", "0:1:1:0:0:0:0:0:0", "RES("),
                            "COURTE:1:0:0",
                            LignePack("NONNUM", "x:0:0:0:0:0:0:0:0", "NN("),
                            LignePack("INJECTE", "0:0:0:0:0:0:0:0:0", "X() #fopen F("),
                            LignePack("DIP1", "0:0:0:0:0:0:0:0:0", "DIP1("),
                            LignePack("SOIC16", "0:0:0:0:0:0:0:0:0", "SOIC16(")};
    struct Cas {
        const char* empreinte;
        bool trouve;
        // Set on failure too: it is the position of the line found but refused, or -1 when no line
        // matched.
        int index;
        const char* macro;
    };
    const Cas cas[] = {
        {"DIP8", true, 1, "DIP8("},      // the first line for the name wins
        {"dip8", true, 1, "DIP8("},      // case ignored
        {"DIP1", true, 7, "DIP1("},      // its own line, though DIP14's comes first
        {"DIP", true, 0, "DIP14("},      // no line of its own: the first that begins with it
        {"soic", true, 8, "SOIC16("},    // that test ignores case too
        {"DIP140", false, -1, ""},       // a longer name is no prefix
        {"SOIC8", false, -1, ""},        // nor another one
        {"RÉSISTANCE", true, 3, "RES("}, // accented letters too
        {"", false, -1, ""},             // an empty name matches nothing
        {"COURTE", false, 4, ""},        // too few fields
        {"NONNUM", false, 5, ""},        // a flag that is not a number
        {"INJECTE", false, 6, ""},       // a macro head that is not an identifier
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.empreinte);
        TLAssign a;
        // Both start values are markers. The index must be overwritten in every case, while the
        // association may change only on success: a refused line must not leave half of its fields
        // in it.
        a.MacroPV = "avant";
        int index = 99;
        EXPECT_EQ(ChercherAssociation(packs, c.empreinte, a, index), c.trouve);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(a.MacroPV, c.trouve ? c.macro : "avant");
    }
    TLAssign a;
    int index = 0;
    ASSERT_FALSE(ChercherAssociation(packs, "COURTE", a, index));
    // The message gives the position counted from 0, the same number as the index, followed by the
    // text of the line.
    EXPECT_EQ(DernierMessage(), "Ligne 4: Ligne d'association incorrecte( COURTE:1:0:0 )");
}

TEST(PackFiles, LectureDesChamps) {
    TLAssign a;
    // The five ones among the flags must come back as AvecNom, AvecValeur, OptionLed, AvecSupport
    // and HQuartz, with AvecBandes checked as a zero. The socket height of 30 is a constant of
    // LignePack.
    ASSERT_TRUE(LireLigneAssociation(
        LignePack("LED5", "1:1:0:0:1:1:1:0:0", "LED_5MM(", "1,5:-2:0.25", "SOCKET8(", "de", "us"),
        0, a));
    EXPECT_EQ(a.FichierCPS, "LED5");
    EXPECT_TRUE(a.AvecNom);
    EXPECT_TRUE(a.AvecValeur);
    EXPECT_FALSE(a.AvecBandes);
    EXPECT_TRUE(a.OptionLed);
    EXPECT_TRUE(a.AvecSupport);
    EXPECT_TRUE(a.HQuartz);
    EXPECT_EQ(a.MacroSupp, "SOCKET8(");
    EXPECT_DOUBLE_EQ(a.HSupport, 30);
    // Written "1,5" in the line: a comma is accepted as the decimal separator, as a point is for
    // Dec_z.
    EXPECT_DOUBLE_EQ(a.Dec_x, 1.5);
    EXPECT_DOUBLE_EQ(a.Dec_y, -2);
    EXPECT_DOUBLE_EQ(a.Dec_z, 0.25);
    EXPECT_EQ(a.MacroPV, "LED_5MM(");
    EXPECT_EQ(a.Com_de, "de");
    EXPECT_EQ(a.Com_us, "us");
    // 33 fields: the second comment is the first; 32 fields: both empty.
    const std::string l32 = LignePack("X", "0:0:0:0:0:0:0:0:0", "M(");
    // LignePack ends with two empty comments, so l32 ends in "M(::". Cutting two characters leaves
    // 32 fields with the macro head last, and ":seul" then adds the 33rd.
    ASSERT_TRUE(LireLigneAssociation(l32.substr(0, l32.size() - 2) + ":seul", 0, a));
    EXPECT_EQ(a.Com_de, "seul");
    EXPECT_EQ(a.Com_us, "seul");
    // The association still holds "seul" from the read before, so the empty comments expected next
    // show that a short line clears them.
    ASSERT_TRUE(LireLigneAssociation(l32.substr(0, l32.size() - 2), 0, a));
    EXPECT_EQ(a.Com_de, "");
    EXPECT_EQ(a.Com_us, "");
}

TEST(PackFiles, PacksPersonnelPuisGeneral) {
    test_support::DossierTemporaire d;
    Option3D() = TOption3D();
    // The folder is joined to the file names by plain concatenation, so it has to end with a
    // slash.
    Option3D().DirDAT = d.Chemin().string() + "/";
    foundation::EcrireLignesFichier(d.Fichier(kFichierPack),
                                    {"/ general", "", LignePack("R", "0:0:0:0:0:0:0:0:0", "GEN(")});
    foundation::EcrireLignesFichier(d.Fichier(kFichierPackPerso),
                                    {LignePack("R", "0:0:0:0:0:0:0:0:0", "PERSO(")});
    Option3D().UsePack = true;
    Option3D().UsePackPerso = true;
    TStringList packs;
    ASSERT_TRUE(ChargerPacks(packs));
    // Four lines were written in the two files. The one that begins with a slash and the empty one
    // are dropped, which leaves one line from each file.
    ASSERT_EQ(packs.Count(), 2);
    TLAssign a;
    int index = 0;
    ASSERT_TRUE(ChercherAssociation(packs, "R", a, index));
    // Both files describe R. The personal lines are put first in the list, and the look-up takes
    // the first line for a name, so the user's own model wins.
    EXPECT_EQ(a.MacroPV, "PERSO(");

    Option3D().UsePack = false;
    Option3D().UsePackPerso = false;
    // Using no pack at all is a success, not an error. The list still holds two lines from the
    // call before, so it must be emptied.
    ASSERT_TRUE(ChargerPacks(packs));
    EXPECT_EQ(packs.Count(), 0);

    // The journal is shared by the whole program, so it is reset to make the count of one fatal
    // error below belong to this load.
    foundation::ErreurJournal = {};
    Option3D().DirDAT = d.Chemin().string() + "/absent/";
    Option3D().UsePack = true;
    EXPECT_FALSE(ChargerPacks(packs));
    EXPECT_EQ(DernierMessage(), Option3D().DirDAT + "kv3d_pack.dat: Fichier non trouvé");
    EXPECT_EQ(foundation::ErreurJournal.Nombre.Fatale, 1);
}

TEST(PackFiles, BaguesDeResistance) {
    // One texture per digit used in the table, named by its colour: TextureAnneau(n) is the ring
    // for the digit n, both as a significant digit and as a power of ten.
    const std::string noir = TextureAnneau(0), marron = TextureAnneau(1), rouge = TextureAnneau(2),
                      jaune = TextureAnneau(4), vert = TextureAnneau(5), violet = TextureAnneau(7),
                      blanc = TextureAnneau(9);
    struct Cas {
        const char* valeur;
        bool ok;
        // The two significant digits, then the multiplier. The fourth ring is the same gold for
        // each accepted value and is checked apart.
        std::string b1, b2, m;
    };
    // A value is written as two digits times a power of ten. 4.7k is 47 x 10^2, so yellow, violet,
    // red. 47 is 47 x 10^0, with a black multiplier, 4.7 is 47 x 10^-1, with gold, and 0.47 is 47
    // x 10^-2, with silver.
    const Cas cas[] = {
        {"0.47", true, jaune, violet, kTextureArgent},
        {"4.7", true, jaune, violet, kTextureOr},
        {"47", true, jaune, violet, noir},
        {"100", true, marron, noir, marron},
        {"4.7k", true, jaune, violet, rouge},
        {"4,7k", true, jaune, violet, rouge},
        {"1M", true, marron, noir, vert},
        // Two significant digits first: 99.6 is 100, never a digit "10".
        {"99.6", true, marron, noir, marron},
        {"9.96", true, marron, noir, noir},
        {"0.996", true, marron, noir, kTextureOr},
        {"abc", false, "", "", ""},
        {"-47", false, "", "", ""},
        {"99999999999999", false, "", "", ""},      // beyond the white multiplier
        {"99000000000", true, blanc, blanc, blanc}, // 99 x 10^9, the last value with bands
        {"99500000000", false, "", "", ""},         // rounds to 10 x 10^10
        {"990000000000", false, "", "", ""},        // 99 x 10^10
        // Far past any band: 2^31 x 10^20 and beyond are refused, not rounded.
        {"214748364800000000000000000000", false, "", "", ""},
        {"1000000000000000000000000000000000000000000000000000000000000", false, "", "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        std::string b1, b2, m, t;
        ASSERT_EQ(BaguesResistance(c.valeur, b1, b2, m, t), c.ok);
        // The contents of the rings are not checked for a refused value, so a caller should look
        // at the result first.
        if (!c.ok)
            continue;
        EXPECT_EQ(b1, c.b1);
        EXPECT_EQ(b2, c.b2);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(t, kTextureOr);
    }
    EXPECT_EQ(TextureAnneau(9), "texture{pigment{White}finish{phong 0.2}}");
    // Digits stop at 9; past them the texture is an empty string.
    EXPECT_EQ(TextureAnneau(10), "");
}

// Checks the object lines without user input: dpJamais takes the default options, and the hook
// counts the dialogs and cancels them. A test that wants answers changes the mode and installs its
// own hook.
class ObjetPOVTest : public ::testing::Test {
protected:
    void SetUp() override {
        OptionPac() = TOptionPac();
        OptionPac().TypeDemandePac = TTypeDemandePac::dpJamais;
        precedent_ = DefinirDialogueOptionPac([this](TOptionPac&) {
            ++dialogues_;
            return false;
        });
    }
    void TearDown() override { DefinirDialogueOptionPac(precedent_); }
    int dialogues_ = 0;
    TDialogueOptionPac precedent_;
};

TEST_F(ObjetPOVTest, ParametresRotationsEtDecalages) {
    TLAssign a;
    a.MacroPV = "RES(";
    a.AvecNom = true;
    a.AvecValeur = true;
    a.AvecBandes = true;
    a.Rot_y = 90;
    a.Dec_x = 1;
    a.Dec_y = 2;
    a.Dec_z = 3;
    TAssignString l;
    // The parts are chained in a fixed order: the model's own Rot_y, the first rotation given, the
    // second, the model's shift, then the placement text. POV-Ray applies transformations from
    // left to right and rotates about the origin, so another order would move the part elsewhere.
    CreerObjetPOV(a, 0, {0, 0, 180}, {0, 90, 0}, " translate<1,0,2>", "R\"1\\", "47", "", l);
    // The quote and the backslash of the designator each get a backslash before them, so they stay
    // inside the scene string. The rings come from the value 47: yellow, violet, black, then gold.
    const std::string p = "\"R\\\"1\\\\\",\"47\"," + TextureAnneau(4) + "," + TextureAnneau(7) +
                          "," + TextureAnneau(0) + "," + kTextureOr;
    EXPECT_EQ(l.L1, "object{RES(" + p +
                        ") rotate<0,90,0> rotate<0,0,180> rotate<0,90,0> translate<1,2,3> "
                        "translate<1,0,2>}");
    // Obj1 is the same object without any rotation or shift.
    EXPECT_EQ(l.Obj1, "object{RES(" + p + ")}");
    EXPECT_EQ(l.L2, "");
    struct Cas {
        int orientation;
        const char* t;
    };
    // The model's shift <1,2,3> follows the orientation. At 90 x and z change places, at 180 z
    // changes sign, at 270 they change places and the new x is negative. The height y stays 2. An
    // angle such as 45 leaves the shift as it is.
    for (const Cas& c : {Cas{90, " translate<3,2,1>"}, Cas{180, " translate<1,2,-3>"},
                         Cas{270, " translate<-3,2,1>"}, Cas{45, " translate<1,2,3>"}}) {
        SCOPED_TRACE(c.orientation);
        a.AvecNom = a.AvecValeur = a.AvecBandes = false;
        // With no rotation left, the lines hold no rotate at all: zero rotations are left out, not
        // written as rotate<0,0,0>.
        a.Rot_y = 0;
        CreerObjetPOV(a, c.orientation, {}, {}, "", "R1", "47", "", l);
        EXPECT_EQ(l.L1, std::string("object{RES()") + c.t + "}");
    }
    // A designator alone leaves its comma, as the macros expect.
    a.AvecNom = true;
    CreerObjetPOV(a, 0, {}, {}, "", "J1", "", "", l);
    EXPECT_EQ(l.Obj1, "object{RES(\"J1\",)}");
}

TEST_F(ObjetPOVTest, OptionsDuModeleEtSupport) {
    TLAssign a;
    a.FichierCPS = "DIP8";
    a.MacroPV = "DIP8(";
    a.MacroSupp = "SOCKET8(";
    a.HSupport = 30;
    a.AvecSupport = true;
    a.AvecCavalier = true;
    a.AvecLogo = true;
    a.HQuartz = true;
    OptionPac().TypeDemandePac = TTypeDemandePac::dpTjs;
    // The hook returned by this call can be dropped, because precedent_ already holds the one
    // TearDown restores. The same answer serves the four dialogs, one for each option flag set
    // above.
    DefinirDialogueOptionPac([this](TOptionPac& o) {
        ++dialogues_;
        o.Support.SupportPresent = true;
        o.Cavalier.CavalierPresent = true;
        o.NomLogo = {true, "ST"};
        o.Quartz.Hauteur = 3.25;
        return true;
    });
    // The questions are asked here, and ConstruireObjetPOV then works from the result alone. This
    // split lets one component be placed several times without asking again.
    const TParametresObjet p = PreparerObjetPOV(a, "U1", "NE555", "");
    EXPECT_EQ(dialogues_, 4);
    TAssignString l;
    ConstruireObjetPOV(p, 0, {}, {}, " translate<0,0,0.035>", l);
    ConstruireObjetPOV(p, 0, {}, {}, " translate<0,0,0.035>", l);
    EXPECT_EQ(dialogues_, 4); // asked once, placed twice
    EXPECT_EQ(l.L2, "object{SOCKET8() translate<0,0,0.035>}");
    // The options follow one another without commas: 1 for the jumper, the quoted logo, then the
    // quartz height. On its socket the part is raised by 3, from an HSupport of 30, while the
    // socket itself stays at board level.
    EXPECT_EQ(l.L1, "object{DIP8(1\"ST\"3.25) translate<0,3,0> translate<0,0,0.035>}");
    // The LED options replace the parameters.
    TLAssign led;
    led.FichierCPS = "LED5";
    led.MacroPV = "LED(";
    led.AvecNom = true;
    led.OptionLed = true;
    OptionPac().TypeDemandePac = TTypeDemandePac::dpJamais;
    // AvecNom is set, yet "D1" does not appear. The colour is the default 255, red in the low
    // byte, written as rgb<1,0,0>, and the value "Rouge" plays no part in it.
    CreerObjetPOV(led, 0, {}, {}, "", "D1", "Rouge", "", l);
    EXPECT_EQ(l.Obj1, "object{LED(rgb<1,0,0>,0.5,5)}");
}

} // namespace
