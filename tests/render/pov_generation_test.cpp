// Generation of a board's scene: its order and composition, its failures,
// and Debian's povray 3.7 parsing and rendering what we write.
#include "render/pov_generation.h"

#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/text_file.h"
#include "platform/file_bytes.h"
#include "render/model_options_3d.h"
#include "render/pack_files.h"
#include "render/pov_scene.h"
#include "tests/support/pov_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace render;
using model::TFace;
using model::TForme;
using pov_test::CircuitTest;

// Generates scenes into a temporary data folder and has POV-Ray render them. Several settings are
// shared by the program (journal, message output, dialog hook, options, source of the installed 3D
// files), so SetUp gives each of them a known state, and TearDown puts back the two hooks.
class GenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal goes to the temporary folder, which keeps the pages written by failing
        // generations out of any real one.
        foundation::HTMLJournal().DefinirDossierJournal(dossier_.Fichier("journal") + "/");
        foundation::HTMLJournal().DefinirDossierFichiersInstalles("");
        DefinirDossier3DInstalle(pov_test::Dossier3DSource());
        // Just a path: the folder is not created here, so a generation also has to cope with a
        // data folder that does not exist yet.
        dirDAT_ = dossier_.Fichier("3D") + "/";
        // A second folder handed to the renderer, apart from the data folder. Tests look in it for
        // files that a scene might have created.
        travail_ = dossier_.Fichier("ailleurs");
        std::filesystem::create_directories(travail_);
        // Messages are answered Ok at once, so that a generation that reports something does not
        // wait for a user.
        messages_ = foundation::DefinirSortieMessages(
            [](const foundation::TMessage&) { return foundation::TReponseMessage::Ok; });
        dialogue_ = DefinirDialogueOptionPac(nullptr);
        OptionPac() = TOptionPac();
    }
    void TearDown() override {
        foundation::DefinirSortieMessages(messages_);
        DefinirDialogueOptionPac(dialogue_);
    }

    // Generates and returns the scene's lines (empty when no file).
    bool Generer(const CircuitTest& c, const TChoixExport3D& choix) {
        // Cleared first, so that a generation that stops before choosing a name cannot make the
        // previous scene be read again.
        fichier_.clear();
        const bool ok = GenererFichierPOV(c.scene, choix, dirDAT_, fichier_);
        // The file is read whatever the result: a failed generation may still leave a scene, and
        // EchecsDeLaGeneration looks into it.
        lignes_ = platform::FichierExiste(fichier_)
                      ? foundation::DecouperLignes(platform::LireOctetsFichier(fichier_))
                      : std::vector<std::string>{};
        return ok;
    }
    // Compares whole lines; ContentDebut serves for lines whose end depends on positions or
    // options.
    bool Contient(const std::string& ligne) const {
        return std::find(lignes_.begin(), lignes_.end(), ligne) != lignes_.end();
    }
    bool ContientDebut(const std::string& debut) const {
        return std::any_of(lignes_.begin(), lignes_.end(),
                           [&](const std::string& l) { return l.starts_with(debut); });
    }
    // The lines from the title of a section to the next title.
    std::vector<std::string> Section(const std::string& nom) const {
        // Stays empty when the section is not in the scene, which the tests use as the sign of its
        // absence.
        std::vector<std::string> r;
        auto it = std::find(lignes_.begin(), lignes_.end(), "// ===== " + nom + " =====");
        if (it == lignes_.end())
            return r;
        // Two lines are skipped: the title and the line that follows it, which does not belong to
        // the body.
        for (it += 2; it != lignes_.end() && !it->starts_with("// ====="); ++it)
            r.push_back(*it);
        // A last line "// " separates the section from the next title and is dropped, so that
        // callers compare the body alone.
        if (!r.empty() && r.back() == "// ")
            r.pop_back();
        return r;
    }
    // Renders the file named by fichier_ and keeps the picture in image_. A failed ASSERT leaves
    // this function but not the calling test, and image_ then still holds the earlier picture.
    void VerifierRendu(const std::string& cas) {
        SCOPED_TRACE(cas);
        const pov_test::RenduPov r = pov_test::Rendre(fichier_, dirDAT_, travail_);
        ASSERT_TRUE(r.lance) << "povray is missing: scripts/setup --tests installs it";
        EXPECT_EQ(r.code, 0) << r.sortie;
        EXPECT_EQ(r.sortie.find("Parse Error"), std::string::npos) << r.sortie;
        EXPECT_EQ(r.sortie.find("Possible Parse Error"), std::string::npos) << r.sortie;
        ASSERT_EQ(r.image.Largeur, 64);
        ASSERT_EQ(r.image.Hauteur, 48);
        // A scene can parse and still show nothing, with the camera pointing away for instance. A
        // picture of more than ten colours rules out a plain background.
        EXPECT_GT(pov_test::CouleursDistinctes(r.image), 10u);
        image_ = r.image;
    }

    test_support::DossierTemporaire dossier_;
    std::string dirDAT_;
    std::string travail_;
    std::string fichier_;
    std::vector<std::string> lignes_;
    platform::TBitmap image_;
    foundation::TSortieMessages messages_;
    TDialogueOptionPac dialogue_;
};

TEST_F(GenerationTest, CircuitCompletRenduParPovray) {
    CircuitTest c;
    pov_test::RemplirCircuitComplet(c);
    TChoixExport3D choix;
    choix.TrouInclure = true;
    // The holes go through the whole assembly, not just the board, which is why the difference of
    // the positive and negative macros is expected below.
    choix.TrouPCBOnly = false;
    choix.DebugAxes = true;
    choix.DebugCom = true;
    choix.DemandePac = TTypeDemandePac::dpTjs;
    // Answers each dialog with a socket and a logo. They show up below in the socket line of U1
    // and in "PHILIPS" among its parameters.
    DefinirDialogueOptionPac([](TOptionPac& o) {
        o.Support.SupportPresent = true;
        o.NomLogo = {true, "PHILIPS"};
        return true;
    });
    // The board includes X1, whose footprint INCONNU has no model. That must not fail the
    // generation: the part is just named in a comment line of the scene.
    EXPECT_TRUE(Generer(c, choix));
    EXPECT_EQ(fichier_, dirDAT_ + "essai.pov");
    // The include and pack files were installed into the data folder.
    EXPECT_TRUE(platform::FichierExiste(dirDAT_ + "kv3d_modele.inc"));
    EXPECT_TRUE(platform::FichierExiste(dirDAT_ + "kv3d_pack.dat"));
    for (const char* ligne :
         {"kv3d_axe()", "kv3d_plan_masse()", "kv3d_texte()", "kv3d_implantation()",
          "kv3d_composant()", "difference{kv3d_positif() kv3d_negatif()}",
          "object{KV3D_SUPPORT_DIP8() translate<48.89,0.035,36.19>}"})
        EXPECT_TRUE(Contient(ligne)) << ligne;
    // In the scene the value reads NE555, two backslashes, then the accented letter: the single
    // backslash of the board is doubled, and the accent is kept as it is.
    EXPECT_TRUE(ContientDebut("object{KV3D_DIP8(\"U1\",\"NE555 \\\\ à\",\"PHILIPS\")"));
    EXPECT_TRUE(ContientDebut("#local composant = object{KV3D_CMS0805()};"));
    EXPECT_TRUE(Contient("//CMS non retourné: C2 / 10n / CMS0805.cps"));
    EXPECT_TRUE(Contient("//X1 / ? / INCONNU.cps"));
    VerifierRendu("circuit complet");
    if (IsSkipped())
        return;
    // No text of the board ran as scene code.
    EXPECT_FALSE(platform::FichierExiste(travail_ + "/pwn.txt"));
    // The board fills the middle of the view.
    EXPECT_NE(image_.Pixel(32, 24), image_.Pixel(0, 0));

    // Seen from the copper side, the picture changes.
    const platform::TBitmap dessus = image_;
    choix.CoteCu = true;
    ASSERT_TRUE(Generer(c, choix));
    EXPECT_TRUE(Contient(" rotate<180,0,0>"));
    EXPECT_TRUE(Contient("#local pcb_rotate_x = 0;"));
    VerifierRendu("vue coté cuivre");
    if (IsSkipped())
        return;
    EXPECT_NE(image_, dessus);
}

TEST_F(GenerationTest, CasQuiFaisaientEchouerPovray) {
    struct Cas {
        const char* nom;
        std::function<void(CircuitTest&, TChoixExport3D&)> preparer;
        std::string attendu;
    };
    // Each entry adds one awkward thing to a board with a single track, and names a piece of text
    // that the scene must then contain. Both are needed: the text shows how the case was handled,
    // the rendering that POV-Ray accepts it.
    const Cas cas[] = {
        {"guillemet et antislash",
         [](CircuitTest& c, TChoixExport3D&) {
             // The text has a quote followed by scene directives. The quotes must come out with a
             // backslash, so that the directives remain letters of the text object.
             c.Texte("A\" 0.1,0} #fopen F \"pwn.txt\" write #write(F,\"x\\n\") #fclose F "
                     "text{ttf \"timrom.ttf\" \"B",
                     {2000, 5000}, model::kSetCo);
         },
         "#fopen F \\\"pwn.txt\\\""},
        {"accents",
         [](CircuitTest& c, TChoixExport3D&) {
             c.Texte("Résistance à ç € œ", {2000, 5000}, model::kSetIm);
         },
         "Résistance à ç € œ"},
        {"police Arial",
         [](CircuitTest& c, TChoixExport3D&) {
             // The font name of the board is not a file POV-Ray can open. What counts is that the
             // scene names a .ttf file, not which one.
             c.Texte("Arial", {2000, 5000}, model::kSetCu, "Arial");
         },
         ".ttf\""},
        {"résistance 99.6",
         [](CircuitTest& c, TChoixExport3D&) {
             // To two significant digits 99.6 becomes 100, or 10 x 10^1, so the rings begin with
             // brown for 1 and black for 0.
             model::TComposant& r = c.Composant("RES400", TFace::fCuCo, "R1", "99.6");
             CircuitTest::Pastille(r, {3000, 4000}, model::kSetCuCo, {180, 180, TForme::fRonde});
         },
         "KV3D_RESISTANCE(texture{pigment{DarkBrown}finish{phong 0.2}},texture{pigment{Black}"},
        {"zone d'un point",
         [](CircuitTest& c, TChoixExport3D&) {
             // A zone and a copper plane of one point each, too few for a polygon. The zone has to
             // leave a comment line naming its component.
             model::TComposant& u = c.Composant("DIP8", TFace::fCuCo, "U1", "");
             auto z = std::make_unique<model::TZoneDessin>();
             z->LPt.AddPoint(5000, 5000);
             u.LZo.Add(std::move(z));
             c.scene.Plans.push_back({{{6000, 6000}}, model::kSetCu});
         },
         "//Zone de dessin ignorée ( moins de 3 points ): U1 /  ( DIP8.cps )"},
        {"angle 200",
         [](CircuitTest&, TChoixExport3D& choix) {
             // The camera is placed by hand here, and the requested angle is then limited to 179,
             // since a perspective camera in POV-Ray needs an angle below 180 degrees.
             choix.CameraAuto = false;
             choix.CamX = 50;
             choix.CamY = 120;
             choix.CamZ = -40;
             choix.VueX = 50;
             choix.VueZ = 40;
             choix.AngleCamera = 200;
         },
         "#local cam_a = 179;"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CircuitTest c;
        c.Segment({2000, 2000}, {6000, 2000}, TFace::fCo);
        TChoixExport3D choix;
        // Called after the track is added and before the generation, as a case may change the
        // board, the choices or both.
        k.preparer(c, choix);
        ASSERT_TRUE(Generer(c, choix));
        EXPECT_TRUE(std::any_of(lignes_.begin(), lignes_.end(), [&](const std::string& l) {
            return l.find(k.attendu) != std::string::npos;
        })) << k.attendu;
        VerifierRendu(k.nom);
        if (IsSkipped())
            return;
        // A scene that opened a file by a bare name could have created it in either folder, so
        // both are checked.
        EXPECT_FALSE(platform::FichierExiste(travail_ + "/pwn.txt"));
        EXPECT_FALSE(platform::FichierExiste(dirDAT_ + "pwn.txt"));
    }
}

// Follows the two hole options through three places: the body inside the positive macro, the final
// line that draws the scene, and the presence of the hole and negative macros.
TEST_F(GenerationTest, CompositionSelonLesTrous) {
    CircuitTest c;
    struct Cas {
        // Whether holes are made at all, then whether they go through the board alone. In the
        // first case the difference stands inside kv3d_positif(), in the second around the whole.
        bool inclure, circuitSeul;
        const char* pcb;
        const char* synthese;
        bool negatif;
    };
    const Cas cas[] = {
        {false, true, "kv3d_pcb()", "kv3d_positif()", false},
        // The negative macro is written, but only the positive one is used.
        {true, true, "difference{kv3d_pcb() kv3d_trou()}", "kv3d_positif()", true},
        {true, false, "kv3d_pcb()", "difference{kv3d_positif() kv3d_negatif()}", true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.synthese);
        TChoixExport3D choix;
        choix.TrouInclure = k.inclure;
        choix.TrouPCBOnly = k.circuitSeul;
        ASSERT_TRUE(Generer(c, choix));
        // No texts, planes or components: neither their macros nor their calls.
        EXPECT_EQ(
            Section("Positif"),
            (std::vector<std::string>{"#macro kv3d_positif()", "union{", k.pcb, "kv3d_segment()",
                                      "kv3d_pastille()", "kv3d_implantation()", "}", "#end"}));
        // The section must be this one line: a second drawing call would put the uncut objects
        // back over the holes.
        EXPECT_EQ(Section("Synthèse"), std::vector<std::string>{k.synthese});
        EXPECT_EQ(!Section("Négatif").empty(), k.negatif);
        // The hole macro depends on the first option alone; it is also written when the board
        // itself is drawn whole and the cut is made at the end.
        EXPECT_EQ(Contient("#macro kv3d_trou()"), k.inclure);
        EXPECT_FALSE(Contient("#macro kv3d_texte()"));
        EXPECT_FALSE(Contient("#macro kv3d_composant()"));
        // Sections are separated by comment lines, so a truly empty line would mean that some part
        // wrote nothing where it should have been left out.
        EXPECT_FALSE(std::any_of(lignes_.begin(), lignes_.end(),
                                 [](const std::string& l) { return l.empty(); }));
    }
}

TEST_F(GenerationTest, EchecsDeLaGeneration) {
    // Shared by the blocks below, so a block that changes an option for its own case has to put it
    // back.
    TChoixExport3D choix;
    {
        SCOPED_TRACE("contour ouvert");
        CircuitTest c;
        c.scene.ContourFerme = false;
        EXPECT_FALSE(Generer(c, choix));
        EXPECT_FALSE(platform::FichierExiste(dirDAT_ + "essai.pov"));
        // The last block expects 1 again after other failed generations, so the count must start
        // anew with a generation and not add up.
        EXPECT_EQ(foundation::ErreurJournal.Nombre.Fatale, 1);
    }
    {
        SCOPED_TRACE("sans contour, corps rectangulaire");
        CircuitTest c;
        // The rectangular body takes its size from the outline. With neither a box nor corners
        // there is nothing to draw, and no scene is left.
        c.scene.BoiteContour = {};
        c.scene.Coins.clear();
        choix.PcbBox = true;
        EXPECT_FALSE(Generer(c, choix));
        EXPECT_TRUE(lignes_.empty());
        choix.PcbBox = false;
    }
    {
        SCOPED_TRACE("circuit jamais enregistré");
        CircuitTest c;
        // The scene is named after the board file, so a board without a name gives neither a path
        // nor a file.
        c.scene.FileName.clear();
        EXPECT_FALSE(Generer(c, choix));
        EXPECT_EQ(fichier_, "");
    }
    {
        SCOPED_TRACE("fichier pack absent");
        CircuitTest c;
        model::TComposant& r = c.Composant("RES400", TFace::fCuCo, "R1", "1k");
        CircuitTest::Pastille(r, {3000, 4000}, model::kSetCuCo, {180, 180, TForme::fRonde});
        choix.UsePackPerso = true; // not installed: the user's own file
        EXPECT_FALSE(Generer(c, choix));
        EXPECT_EQ(foundation::ErreurJournal.Nombre.Fatale, 1);
        // Unlike the cases above, the scene is kept without its components. Both the macro and its
        // call must be missing, because a call to an undefined macro would make the rest
        // unreadable for POV-Ray.
        EXPECT_TRUE(platform::FichierExiste(fichier_));
        EXPECT_FALSE(Contient("#macro kv3d_composant()"));
        EXPECT_FALSE(Contient("kv3d_composant()"));
    }
}

TEST_F(GenerationTest, NomDuFichierDeScene) {
    EXPECT_EQ(NomFichierPOV("/d/3D/", "/cartes/ma carte.kv5"), "/d/3D/ma carte.pov");
    EXPECT_EQ(NomFichierPOV("/d/3D/", "/cartes/a\"b.kv5"), "/d/3D/a_b.pov");
    // Each character outside ASCII becomes one underscore, however many bytes it takes: two for
    // the accented e, three for the euro sign. The space is kept.
    EXPECT_EQ(NomFichierPOV("/d/3D/", "/cartes/Réseau €.kv5"), "/d/3D/R_seau _.pov");
    EXPECT_EQ(NomFichierPOV("/d/3D/", ""), "");
}

TEST_F(GenerationTest, FichiersDeLUtilisateurGardes) {
    std::filesystem::create_directories(dirDAT_);
    // Put in place before the installation: a file already there must keep its contents, while a
    // missing one such as tools.inc is added.
    platform::EcrireOctetsFichier(dirDAT_ + "user.inc", "// mien\r\n");
    ASSERT_TRUE(PreparerDossier3D(dirDAT_));
    EXPECT_EQ(platform::LireOctetsFichier(dirDAT_ + "user.inc"), "// mien\r\n");
    EXPECT_TRUE(platform::FichierExiste(dirDAT_ + "tools.inc"));
}

} // namespace

namespace {

// The fixture board as a board document, written to a ".kv5" file and read
// back: the scene comes from what the board file holds.
TEST_F(GenerationTest, CircuitLuDUnFichierKv5) {
    CircuitTest c;
    pov_test::RemplirCircuitComplet(c);
    model::TVardo vd(model::TCVis{});
    vd.FileName = dossier_.Fichier("carte complète.kv5");
    // A rectangle between two opposite corners, so the scene read back should have a closed
    // outline of 4 corners.
    vd.ListB.CreerContourCarte({1000, 1000}, {11000, 9000}, 20);
    // The objects are moved into the document, which owns them from here on. The lists of c must
    // not be used after these loops.
    for (auto& s : c.segments)
        vd.ListS.Add(std::move(s));
    for (auto& t : c.textes)
        vd.ListT.Add(std::move(t));
    for (auto& co : c.composants)
        vd.ListC.AddNewComposant(std::move(co));
    // The planes exist in the fixture just as lists of points, so board objects are built from
    // them here.
    for (const TPlanScene& p : c.scene.Plans) {
        auto plan = std::make_unique<model::TPlanMasse>();
        plan->Face = p.Face;
        for (const TPoint& pt : p.Points)
            plan->Forme.LPt.AddPoint(pt);
        vd.ListP.Add(std::move(plan));
    }
    vd.EcrireFichier();
    // A second, empty document reads the file, so that nothing still in the memory of the first
    // can hide a loss in writing or reading.
    model::TVardo lu(model::TCVis{});
    lu.FileName = vd.FileName;
    lu.LireFichier();
    const TCircuitScene scene = CircuitScene(lu);
    EXPECT_TRUE(scene.ContourFerme);
    EXPECT_EQ(scene.Coins.size(), 4u);
    EXPECT_EQ(scene.Segments.size(), 4u);
    EXPECT_EQ(scene.Textes.size(), 5u);
    EXPECT_EQ(scene.Plans.size(), 3u);
    EXPECT_EQ(scene.Composants.size(), 6u);
    TChoixExport3D choix;
    choix.TrouInclure = true;
    std::string fichier;
    EXPECT_TRUE(GenererFichierPOV(scene, choix, dirDAT_, fichier));
    // POV-Ray opens only ASCII names.
    EXPECT_EQ(fichier, dirDAT_ + "carte compl_te.pov");
    // The generation was called directly and not through Generer, so the path has to be set for
    // VerifierRendu.
    fichier_ = fichier;
    VerifierRendu("fichier kv5");
}

// An outline whose walk loops without coming back to its start ends, as open.
TEST_F(GenerationTest, ContourEnBoucle) {
    model::TVardo vd(model::TCVis{});
    vd.FileName = "/cartes/boucle.kv5";
    // From a to b, then round the loop c-d-e for ever: at c the first other
    // piece is always c-d, never the way back to b.
    const TPoint a{0, 0}, b{1000, 0}, c{2000, 0}, d{3000, 0}, e{2500, 1000};
    // The order of the pieces is what makes the loop: b-c is added last, so that c-d is met before
    // it. The corner a belongs to a single piece, so the outline cannot close.
    for (const auto& [p1, p2] :
         {std::pair{a, b}, std::pair{c, d}, std::pair{d, e}, std::pair{e, c}, std::pair{b, c}})
        vd.ListB.Add(std::make_unique<model::TBordure>(p1, p2, 20));
    // Reaching the next line is half of the test: a walk that waited to come back to its start
    // would not return from this call.
    const TCircuitScene scene = CircuitScene(vd);
    EXPECT_FALSE(scene.ContourFerme);
    std::string fichier;
    EXPECT_FALSE(GenererFichierPOV(scene, TChoixExport3D{}, dirDAT_, fichier));
    EXPECT_FALSE(platform::FichierExiste(fichier));
}

} // namespace
