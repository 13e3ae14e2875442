// Scene texts: numbers, vectors, colours, strings, fonts, the coordinate
// conversion, the introduction and the board body.
#include "render/pov_scene.h"

#include "platform/file_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace render;

// Position 0 counts as found; only a negative index means that the line is absent.
bool Contient(const TStringList& l, const std::string& ligne) {
    return l.IndexOf(ligne) >= 0;
}

// These tests change global options, scene values and lines, so SetUp restores them. The board
// size is left to the tests, as one of them checks what happens when no size can be computed.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Option3D() = TOption3D();
        ValeursSceneParDefaut();
        LignesScene().Clear();
    }
    // A board outline box of 100 x 80 mm from (10, 20) mm.
    void Carte100x80() { ASSERT_TRUE(CalculerTaillePCB({1000, 2000, 11000, 10000})); }
};

TEST_F(SceneTest, NombresEtVecteurs) {
    EXPECT_EQ(TexteReel(1.5), "1.5");
    EXPECT_EQ(TexteReel(2.0), "2");
    EXPECT_EQ(TexteReel(0.035), "0.035");
    // Three decimals are kept by default and trailing zeros dropped, so 0.0004 becomes 0. The
    // negative value must not give "-0".
    EXPECT_EQ(TexteReel(0.0004), "0");
    EXPECT_EQ(TexteReel(-0.0004), "0");
    EXPECT_EQ(TexteReel(1.25, 2), "1.25");
    EXPECT_EQ(TexteVecteur3(1, -1.5, 0.035), "<1,-1.5,0.035>");
    EXPECT_EQ(TexteVecteur2(0.5, 2), "<0.5,2>");
    // A zero move or turn gives no text at all, which keeps object lines short. A scale of 1 is
    // still written, as the line for TexteScale shows.
    EXPECT_EQ(TexteTranslate(0, 0, 0), "");
    EXPECT_EQ(TexteRotate(0, 0, 0), "");
    EXPECT_EQ(TexteTranslate(0, 0, -1), " translate<0,0,-1>");
    EXPECT_EQ(TexteRotate(180, 0, 0), " rotate<180,0,0>");
    EXPECT_EQ(TexteScale(1, 1, 1), " scale<1,1,1>");
    // This form takes texts instead of numbers, for values that POV-Ray works out itself.
    EXPECT_EQ(TexteTranslateTexte("a", "0", "-1"), " translate<a,0,-1>");
    EXPECT_EQ(CouleurPovRay(0x0000FF), "rgb<1,0,0>");
    EXPECT_EQ(CouleurPovRay(0x008080), "rgb<0.5,0.5,0>");
    EXPECT_EQ(CouleurPovRay(0xFFFFFF), "rgb<1,1,1>");
}

TEST_F(SceneTest, ChainesEchappees) {
    struct Cas {
        std::string texte, attendu;
    };
    // Quotes and backslashes get a backslash, control characters (tab, carriage return, 0x7F) are
    // dropped, and UTF-8 letters pass unchanged. The last text contains scene language: with its
    // quotes escaped, it remains one plain string.
    const Cas cas[] = {
        {"R1", "R1"},
        {"A\"B", "A\\\"B"},
        {"C:\\x", "C:\\\\x"},
        {"Résistance €", "Résistance €"},
        {"a\tb\rc\x7F", "abc"},
        {"A\" 0.1,0} #fopen F \"pwn.txt\" write", "A\\\" 0.1,0} #fopen F \\\"pwn.txt\\\" write"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteChainePOV(c.texte), c.attendu) << c.texte;
    // ChainePOV adds the outer quotes that TexteChainePOV leaves out.
    EXPECT_EQ(ChainePOV("x\"y"), "\"x\\\"y\"");
}

TEST_F(SceneTest, PolicesEnFichiers) {
    // fontconfig gives Arial as the TrueType file of a metric-compatible font.
    bool manquante = true;
    // The flag starts as true, so finding it false proves that the call has set it.
    const std::string arial = FichierPolicePOV("Arial", &manquante);
    EXPECT_FALSE(manquante);
    EXPECT_TRUE(arial.ends_with(".ttf")) << arial;
    EXPECT_TRUE(platform::FichierExiste(arial)) << arial;

    // An empty answer means that the font is unknown. The result is then timrom.ttf, a font that
    // comes with POV-Ray, and the flag is set.
    const auto precedent = DefinirResolveurPolice([](std::string_view f) {
        return f == "Connue" ? std::string("/polices/connue.ttf") : std::string();
    });
    EXPECT_EQ(FichierPolicePOV("Connue", &manquante), "/polices/connue.ttf");
    EXPECT_FALSE(manquante);
    EXPECT_EQ(FichierPolicePOV("Inconnue", &manquante), "timrom.ttf");
    EXPECT_TRUE(manquante);
    // The resolver is global; leaving the test one in place would affect later tests.
    DefinirResolveurPolice(precedent);
}

TEST_F(SceneTest, Coordonnees) {
    Carte100x80();
    // (10, 20) mm is the top-left corner: x 0, z 80 (board Y is mirrored).
    EXPECT_EQ(TexteTranslatePoint({1000, 2000}, 0), " translate<0,0,80>");
    // The opposite corner: x is (11000 - 1000) / 100 = 100 and z is 0. The height is in hundredths
    // too, so -153.5 becomes -1.535.
    EXPECT_EQ(TexteTranslatePoint({11000, 10000}, -153.5), " translate<100,-1.535,0>");
    EXPECT_EQ(TextePointsPrisme({{1000, 2000}, {11000, 2000}}, 0), "<0,80><100,80>");
    // With 2 the points are only divided by 100: no origin is subtracted and Y is not mirrored, so
    // -50 stays negative.
    EXPECT_EQ(TextePointsPrisme({{150, -50}}, 2), "<1.5,-0.5>");
}

TEST_F(SceneTest, CorpsRectangulaire) {
    Carte100x80();
    // The rectangular form is built from the board size alone, which is why an empty outline is
    // enough. The body goes from 0 down to -1.5, leaving height 0 as the component face.
    Option3D().PcbRect = true;
    EcrireIntroduction();
    EcrirePCB({});
    const TStringList& l = LignesScene();
    EXPECT_TRUE(Contient(l, "#declare pcb_x_size = 100;"));
    EXPECT_TRUE(Contient(l, "#declare pcb_y_size = 80;"));
    EXPECT_TRUE(Contient(l, "box{<0,0,0><100,-1.5,80> texture{col_brd}}"));
    EXPECT_TRUE(Contient(l, "// ===== PCB ( box ) ====="));
}

TEST_F(SceneTest, CorpsPrismeEtCouleurPropre) {
    Carte100x80();
    Option3D().Circuit.UseCol_preset = false;
    Option3D().Circuit.Color = 0x0000FF;
    // The outline is already closed, and the prism keeps its 4 points without adding another. With
    // the preset off, the body takes its own colour, where 0x0000FF is red, instead of the texture
    // col_brd.
    EcrirePCB({{1000, 2000}, {11000, 2000}, {11000, 10000}, {1000, 2000}});
    // The body is the last line but one, as one closing line follows it.
    EXPECT_EQ(LignesScene()[LignesScene().Count() - 2],
              "prism{-1.5,0,4<0,80><100,80><100,0><0,80> pigment{rgb<1,0,0>}}");
}

TEST_F(SceneTest, IntroductionParDefaut) {
    Carte100x80();
    EcrireIntroduction();
    const TStringList& l = LignesScene();
    EXPECT_EQ(l[0], "// Korvalin 3D");
    // The date changes from run to run, so only the beginning of the line is compared.
    EXPECT_TRUE(l[3].starts_with("// Date de création: ")) << l[3];
    for (const char* ligne :
         {"#version 3.6;", "#declare global_res_shape = 1;", "#declare pcb_rotdir = x;",
          "#declare pin_length = 2.5;", "#local pcb_rotate_x = 0;", "#local pcb_board = on;",
          "#declare pcb_hight = 1.5;", "#declare pcb_cuheight = 0.035;",
          "#include \"kv3d_modele.inc\"", "global_settings{charset utf8}",
          "plane {y,-10 texture{T_Chrome_2D normal{waves 0.1 frequency 3000.0 scale 3000.0}} "
          "translate<0,0,0>}",
          "light_source{<lgt4_pos_x,lgt4_pos_y,lgt4_pos_z> White*lgt4_intense}",
          "#local lgt1_pos_x = 50;", "#local lgt1_pos_y = 180;", "#local lgt1_pos_z = 0;",
          "#local lgt1_intense = 0.75;", "#local cam_a = 65;", "angle cam_a"})
        EXPECT_TRUE(Contient(l, ligne)) << ligne;
    // The pad colour is declared only when the user has chosen one; EnvironnementEtCouleurs covers
    // that case.
    EXPECT_FALSE(Contient(l, "#declare col_pds = pigment{rgb<0.5,0.5,0.5>};"));
    // Here the order matters as well as the presence: the include must come before the global
    // settings.
    EXPECT_LT(l.IndexOf("#include \"tools.inc\""), l.IndexOf("global_settings{charset utf8}"));
}

TEST_F(SceneTest, CameraAutomatique) {
    Carte100x80();
    struct Cas {
        bool dessous;
        int pos, zoom;
        double x, z, lx, lz, a, rx;
    };
    // Positions 1 and 2 look from the z edges and aim at 40 % and 60 % of the depth 80, that is 32
    // and 48. Positions 3 and 4 do the same along the width 100, giving 60 and 40. Zoom 1 gives an
    // angle of 65 degrees and zoom 2 gives 80. From below, the half turn about x puts the board at
    // negative z, hence the aim at -32.
    const Cas cas[] = {
        {false, 1, 1, 50, 0, 50, 32, 65, 0},   {false, 2, 1, 50, 80, 50, 48, 65, 0},
        {false, 3, 2, 100, 40, 60, 40, 80, 0}, {false, 4, 2, 0, 40, 40, 40, 80, 0},
        {true, 3, 1, 50, 0, 50, -32, 65, 180},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pos);
        // Reset for every case, so that the 180 expected from below can only come from this call.
        ValeursScene().pcb_rotate_x = 0;
        ValeursScene().pcb_upsidedown = c.dessous;
        Option3D().Camera.Pos = c.pos;
        Option3D().Camera.Zoom = c.zoom;
        PositionnerCamera();
        const TValeursScene& v = ValeursScene();
        EXPECT_DOUBLE_EQ(v.cam_x, c.x);
        EXPECT_DOUBLE_EQ(v.cam_y, 100);
        EXPECT_DOUBLE_EQ(v.cam_z, c.z);
        EXPECT_DOUBLE_EQ(v.cam_look_x, c.lx);
        EXPECT_DOUBLE_EQ(v.cam_look_y, 0);
        EXPECT_DOUBLE_EQ(v.cam_look_z, c.lz);
        EXPECT_DOUBLE_EQ(v.cam_a, c.a);
        EXPECT_DOUBLE_EQ(v.pcb_rotate_x, c.rx);
    }
}

TEST_F(SceneTest, LampesVuesDeDessous) {
    Carte100x80();
    ValeursScene().pcb_upsidedown = true;
    PositionnerLampes();
    const TValeursScene& v = ValeursScene();
    // The board turned about x lies between z 0 and -80, and the first three lamps stand at its
    // near edge, middle and far edge.
    EXPECT_DOUBLE_EQ(v.lgt[0].pos_z, 0);
    EXPECT_DOUBLE_EQ(v.lgt[1].pos_z, -40);
    EXPECT_DOUBLE_EQ(v.lgt[2].pos_z, -80);
    EXPECT_DOUBLE_EQ(v.lgt[3].pos_x, 0);
    // This is half of the 0.75 that the default introduction gives to its first lamp.
    EXPECT_DOUBLE_EQ(v.lgt[3].intense, 0.375);
}

TEST_F(SceneTest, EnvironnementEtCouleurs) {
    Carte100x80();
    // Without the environment, a plain background and plane replace the chrome one. The three
    // colours differ so that a swap would show: 0xFF0000 is blue for the background, 0x00FF00
    // green for the plane.
    ValeursScene().environment = false;
    Option3D().Environnement.Choix = 2;
    Option3D().Environnement.ColorPlanUni = 0x00FF00;
    Option3D().Environnement.ColorBackGround = 0xFF0000;
    Option3D().Pastille.UseCol_Pds = false;
    Option3D().Pastille.Color = 0x808080;
    EcrireIntroduction();
    const TStringList& l = LignesScene();
    EXPECT_TRUE(Contient(l, "background{rgb<0,0,1>}"));
    EXPECT_TRUE(Contient(l, "plane {y,-10 pigment {rgb<0,1,0>} finish {reflection 0} normal "
                            "{bozo .02 scale .1}}"));
    EXPECT_TRUE(Contient(l, "#declare col_pds = pigment{rgb<0.5,0.5,0.5>};"));
}

TEST_F(SceneTest, BoiteVide) {
    // An empty box is refused and the default width of 100 remains, so later divisions or
    // positions still have a usable size.
    EXPECT_FALSE(CalculerTaillePCB(TTaille{}));
    EXPECT_DOUBLE_EQ(ValeursScene().pcb_x_size, 100);
    // The whole coordinate range still gives a size, without overflow.
    ASSERT_TRUE(CalculerTaillePCB({INT32_MIN, 0, INT32_MAX, 100}));
    // The width is 2147483647 + 2147483648 = 4294967295 hundredths, more than a signed 32-bit
    // integer holds, so the difference needs a wider type.
    EXPECT_DOUBLE_EQ(ValeursScene().pcb_x_size, 42949672.95);
}

} // namespace
