// Orbisk's scene writer: the template's edited lines, the views, the grid,
// the package macro and its cut, the scene's name and its failures, and
// Debian's povray rendering the scenes of the shipped pack file.
#include "scene3d/scene_writer.h"

#include "foundation/message.h"
#include "foundation/text_file.h"
#include "platform/file_bytes.h"
#include "render/model_options_3d.h"
#include "render/pov_scene.h"
#include "tests/support/pov_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace scene3d;

// A line that decodes, with its 34 fields; the macro is field 31.
const char* const kLigneDIL14 =
    "DIL14:1:1:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:DIL14(:DE:US";
// Four fields instead of 34, so the line cannot be decoded.
const char* const kLigneIndecodable = "DIL14:1:1:0";

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The closing slash matters: paths are built by appending file names to these folders.
        include_ = dossier_.Fichier("3D") + "/";
        scenes_ = dossier_.Fichier("scenes") + "/";
        std::filesystem::create_directories(scenes_);
        // A copy of the 3D folder lets a test delete the introduction or write a scene beside the
        // include files without touching the source.
        std::filesystem::copy(pov_test::Dossier3DSource(), include_,
                              std::filesystem::copy_options::recursive);
        reglages_.DossierInclude = include_;
        reglages_.DossierScene = scenes_;
        reglages_.FichierOptions = dossier_.Fichier("OptionPac.ini");
        reglages_.TexteVersion = "Version 8.3";
        reglages_.TexteAuteur = "Auteur";
        reglages_.AdresseWeb = "exemple.org";
        // Messages are collected instead of shown, and answered with Ok. The handler captures this
        // object, so TearDown has to put the earlier one back before the fixture is destroyed.
        messages_ = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            affiches_.push_back(m.Texte);
            return foundation::TReponseMessage::Ok;
        });
        dialogue_ = render::DefinirDialogueOptionPac(nullptr);
        police_ = render::DefinirResolveurPolice(
            [](std::string_view) { return std::string("/polices/LiberationSans-Regular.ttf"); });
        // The options are shared by the process; a fresh value keeps an earlier test's choice out
        // of this one.
        render::OptionPac() = render::TOptionPac();
    }
    void TearDown() override {
        foundation::DefinirSortieMessages(messages_);
        render::DefinirDialogueOptionPac(dialogue_);
        render::DefinirResolveurPolice(police_);
        DefinirLangueInterface(kFrancais);
    }

    TResultatScene Creer(const std::string& ligne, bool interactif = true) {
        // The folder passed stays scenes_ even when a test changes reglages_.DossierScene, so such
        // a test varies the folder in the settings, not the one given here.
        resultat_ = CreerFichierPOV(ligne, scenes_, interactif, reglages_);
        // After a refusal the path is empty and lignes_ becomes empty too, so lines of an earlier
        // scene cannot satisfy a later check.
        lignes_ =
            platform::FichierExiste(resultat_.FichierPOV)
                ? foundation::DecouperLignes(platform::LireOctetsFichier(resultat_.FichierPOV))
                : std::vector<std::string>{};
        return resultat_;
    }
    // Compares whole lines, while Nombre counts the lines holding a fragment, one per line even if
    // it occurs there twice.
    bool Contient(const std::string& ligne) const {
        return std::find(lignes_.begin(), lignes_.end(), ligne) != lignes_.end();
    }
    int Nombre(const std::string& morceau) const {
        return static_cast<int>(std::count_if(lignes_.begin(), lignes_.end(), [&](auto& l) {
            return l.find(morceau) != std::string::npos;
        }));
    }

    test_support::DossierTemporaire dossier_;
    std::string include_;
    std::string scenes_;
    TReglagesScene reglages_;
    TResultatScene resultat_;
    std::vector<std::string> lignes_;
    std::vector<std::string> affiches_;
    foundation::TSortieMessages messages_;
    render::TDialogueOptionPac dialogue_;
    render::TResolveurPolice police_;
};

TEST_F(SceneTest, CamerasDesVues) {
    struct Cas {
        // A pointer to member, so one row of the table can name the view flag to set.
        bool TOptionVue3D::*vue;
        bool zm, zp;
        const char* camera;
    } const cas[] = {
        {&TOptionVue3D::Vue3, true, false, "camera { location <0,50,0> look_at <0,0,0> angle 80}"},
        {&TOptionVue3D::Vue5, false, true,
         "camera { location <0,0,-100> look_at <0,0,0> angle 40}"},
        {&TOptionVue3D::Vue5, true, false,
         "camera { location <0,0,-100> look_at <0,0,0> angle 60}"},
        {&TOptionVue3D::Vue1a, false, false,
         " camera { location <0,50,-20> look_at <0,0,0> angle 60}"},
        {&TOptionVue3D::Vue1b, false, true,
         " camera { location <-5,50,-20> look_at <0,0,0> angle 40}"},
        {&TOptionVue3D::Vue2, false, false,
         "camera { location <0,-50,-20> look_at <0,0,0> angle 60}"},
        {&TOptionVue3D::Vue4, true, true, "camera { location <0,-50,0> look_at <0,0,0> angle 80}"},
        {&TOptionVue3D::Vue6, false, false,
         "camera { location <100,0,0> look_at <0,0,0> angle 40}"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.camera);
        TOptionVue3D o;
        // Cleared before the case's view is set: in the row for Vue1b the next line sets the flag
        // again, so the order matters.
        o.Vue1b = false;
        o.*c.vue = true;
        // These two flags change the camera's angle: Vue5 has 40 with Zp and 60 with Zm.
        o.Zm = c.zm;
        o.Zp = c.zp;
        TStringList l;
        EcrireVues(o, l);
        EXPECT_EQ(l.IndexOf(c.camera) >= 0, true);
        // The first line that mentions a camera must be the expected one, which catches another
        // view written before it. IndexOf wants the whole line, leading space included.
        EXPECT_EQ(ChercherLigneContenant(l, "camera"), l.IndexOf(c.camera));
    }
    DefinirLangueInterface(kAnglais);
    TOptionVue3D o;
    TStringList l;
    EcrireVues(o, l);
    EXPECT_GE(l.IndexOf("// Top view ( perpective )"), 0);
}

TEST_F(SceneTest, GrilleAxesEtPolice) {
    TOptionVue3D o;
    o.Grille1 = false;
    o.Grille2 = true;
    o.NbLigne = 10;
    TStringList l;
    EcrireVues(o, l);
    EXPECT_GE(l.IndexOf("#declare NbLigne = 10;"), 0);
    EXPECT_GE(l.IndexOf("#declare CGrille = 2;"), 0);
    EXPECT_GE(l.IndexOf("#declare MaxCoupe = NbLigne * Pas;"), 0);
    // The axes' texts name the font file found for Arial, never "arial.ttf".
    EXPECT_GE(l.IndexOf("text {  ttf \"/polices/LiberationSans-Regular.ttf\", \"X\", 0.1, 0  "
                        "pigment {color <1,0,0>} scale 2 rotate<90,0,0> translate <25,0,1>}"),
              0);
    EXPECT_EQ(ChercherLigneContenant(l, "arial.ttf"), -1);

    o.Grille2 = false;
    o.Grille3 = true;
    o.AxeXZ = false;
    o.AxeY = false;
    // With Grille3 set there is no grid and so no Pas; QuadV must then write nothing that depends
    // on it.
    o.QuadV = true;
    o.Vue1b = false;
    o.Vue5 = true;
    TStringList sans;
    EcrireVues(o, sans);
    EXPECT_EQ(ChercherLigneContenant(sans, "Pas"), -1); // no grid, no vertical lines
    EXPECT_EQ(ChercherLigneContenant(sans, "ttf"), -1);
    o.Grille3 = false;
    o.Grille1 = true;
    TStringList quad;
    EcrireVues(o, quad);
    EXPECT_GE(quad.IndexOf("#end "), 0);
}

TEST_F(SceneTest, CoupeAvecLaSeuleVueDessus) {
    render::TLAssign a;
    ASSERT_TRUE(render::LireLigneAssociation(kLigneDIL14, 0, a));
    struct Cas {
        bool vue3;
        bool grille;
        bool coupe;
        const char* declaration; // of the cut's size, when the cut declares it
    } const cas[] = {{false, true, false, nullptr},
                     {true, true, true, nullptr},
                     {true, false, true, "#declare MaxCoupe = 25.4;"},
                     {false, false, false, nullptr}};
    // The cut, asked for in each case, appears with Vue3 and not with Vue1b. With a grid,
    // EcrireVues already declares MaxCoupe and the macro must not repeat it; without one the macro
    // declares 25.4 itself.
    for (const Cas& c : cas) {
        TOptionVue3D o;
        o.Vue1b = !c.vue3;
        o.Vue3 = c.vue3;
        o.Grille1 = c.grille;
        o.Grille3 = !c.grille;
        o.Coupe = true;
        TStringList l;
        // EcrireVues is not called here, so a MaxCoupe found in the list comes from the cut.
        EcrireMacroPackage(o, a, 0, reglages_.FichierOptions, l);
        EXPECT_EQ(ChercherLigneContenant(l, "Orbisk_Coupe()") >= 0, c.coupe);
        // The body is called in one of two ways: inside the difference with the cut, or by a plain
        // line of its own.
        EXPECT_EQ(l.IndexOf("difference{Orbisk_Package() Orbisk_Coupe()  translate<0,1,0>}") >= 0,
                  c.coupe);
        EXPECT_EQ(l.IndexOf("Orbisk_Package()") >= 0, !c.coupe);
        EXPECT_EQ(ChercherLigneContenant(l, "#declare MaxCoupe"),
                  c.declaration ? l.IndexOf(c.declaration) : -1);
        EXPECT_GE(l.IndexOf("// Boitier: DIL14"), 0);
        EXPECT_GE(l.IndexOf("// Macro Povray: DIL14("), 0);
    }
}

TEST_F(SceneTest, FichierNommeDApresLaMacro) {
    ASSERT_TRUE(Creer(kLigneDIL14).Resultat);
    EXPECT_EQ(resultat_.FichierPOV, scenes_ + "DIL14.pov");
    EXPECT_TRUE(resultat_.StatutSucces);
    EXPECT_EQ(resultat_.Statut, "Création du fichier: " + scenes_ + "DIL14.pov");
    EXPECT_EQ(lignes_.front(), "// Orbisk: introduction of the scenes of one package body.");
    EXPECT_TRUE(Contient("#macro Orbisk_Package()"));
    EXPECT_TRUE(Contient("// Orbisk Version 8.3"));
    EXPECT_TRUE(Contient("// Auteur - exemple.org"));
    EXPECT_TRUE(Contient("#declare HDRIenvironment = no;"));
    // Written over an existing scene.
    reglages_.Vue.HDRI = true;
    // The name is the same, so the scene is replaced. Two lines with HDRIenvironment, not four,
    // show that nothing was appended.
    ASSERT_TRUE(Creer(kLigneDIL14).Resultat);
    EXPECT_TRUE(Contient("#declare HDRIenvironment = on;"));
    EXPECT_EQ(Nombre("HDRIenvironment"), 2); // the declaration and its use
}

TEST_F(SceneTest, NomDeMacroQuiSortiraitDuDossier) {
    // The default is 0; with 4 the message shows that the number comes from the settings.
    reglages_.IndexLigne = 4;
    // The names are empty, or hold a separator of either system, a lone dot, two dots in a row or
    // a control character. None of them may become a file name: they are refused rather than
    // altered.
    for (const char* macro : {"../../x(", "(", "a/b(", ".(", "a\\b(", "x..y(", "a\tb(", "\x7f("}) {
        SCOPED_TRACE(macro);
        // Searching for "DIL14(:" skips the package name in field 0, and replacing 6 characters
        // leaves the colon, so the line still has 34 fields and is refused for its macro alone.
        const std::string ligne =
            std::string(kLigneDIL14).replace(std::string(kLigneDIL14).find("DIL14(:"), 6, macro);
        EXPECT_FALSE(Creer(ligne).Resultat);
        EXPECT_TRUE(resultat_.FichierPOV.empty());
        EXPECT_FALSE(resultat_.StatutSucces);
        // The message names the line.
        EXPECT_EQ(resultat_.Statut, "Ligne 4: Ligne d'association incorrecte( " + ligne + " )");
    }
    EXPECT_TRUE(std::filesystem::is_empty(scenes_));
    EXPECT_FALSE(std::filesystem::exists(scenes_ + "../../x.pov"));
}

TEST_F(SceneTest, LigneIndecodable) {
    // "NomMacro.pov": nothing is written.
    EXPECT_FALSE(Creer(kLigneIndecodable).Resultat);
    EXPECT_TRUE(resultat_.FichierPOV.empty());
    EXPECT_FALSE(resultat_.Decodee);
    EXPECT_EQ(resultat_.MessageDecodage,
              std::string("Ligne 0: Ligne d'association incorrecte( ") + kLigneIndecodable + " )");
    EXPECT_TRUE(std::filesystem::is_empty(scenes_));
    // Not interactive: nothing to show.
    EXPECT_FALSE(Creer(kLigneIndecodable, false).Resultat);
    EXPECT_TRUE(resultat_.MessageDecodage.empty());
    // "Image.pov": a scene without body.
    reglages_.NomMacro = false;
    EXPECT_FALSE(Creer(kLigneIndecodable).Resultat);
    EXPECT_EQ(resultat_.FichierPOV, scenes_ + "Image.pov");
    EXPECT_EQ(resultat_.Statut, "Fichier POV créé, mais sans boitier");
    EXPECT_FALSE(resultat_.StatutSucces);
    EXPECT_FALSE(lignes_.empty());
    EXPECT_EQ(Nombre("Orbisk_Package"), 0);
    DefinirLangueInterface(kEspagnol);
    Creer(kLigneIndecodable);
    EXPECT_EQ(resultat_.Statut, "Archivo POV creado, pero sin paquete");
    // A decodable line under "Image.pov".
    ASSERT_TRUE(Creer(kLigneDIL14).Resultat);
    EXPECT_EQ(resultat_.FichierPOV, scenes_ + "Image.pov");
    EXPECT_EQ(Nombre("#macro Orbisk_Package()"), 1);
}

TEST_F(SceneTest, ModeleAbsent) {
    std::filesystem::remove(include_ + kFichierIntroduction);
    EXPECT_FALSE(Creer(kLigneDIL14).Resultat);
    EXPECT_TRUE(resultat_.FichierPOV.empty());
    EXPECT_EQ(resultat_.Statut, "Fichier non trouvé: " + include_ + kFichierIntroduction);
    // The user sees one message and the status repeats the path; the scene is not begun when the
    // template is missing.
    ASSERT_EQ(affiches_.size(), 1u);
    EXPECT_NE(affiches_[0].find(include_ + kFichierIntroduction), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(scenes_));
}

TEST_F(SceneTest, CheminsDesInclusions) {
    const std::string inclusion = "#include \"" + include_ + "tools.inc\"";
    // Distinct folders: the three include lines name the include folder.
    ASSERT_TRUE(Creer(kLigneDIL14).Resultat);
    EXPECT_TRUE(Contient(inclusion));
    EXPECT_TRUE(Contient("#include \"" + include_ + "user.inc\""));
    EXPECT_TRUE(Contient("#include \"" + include_ + "kv3d_modele.inc\""));
    EXPECT_EQ(Nombre("//Modifié par Orbisk: Ajout du chemin: " + include_), 3);
    // The same folder, written otherwise: left as in the template.
    reglages_.DossierScene = include_.substr(0, include_.size() - 1);
    ASSERT_TRUE(Creer(kLigneDIL14).Resultat);
    EXPECT_TRUE(Contient("#include \"tools.inc\""));
    EXPECT_EQ(Nombre("Modifié par Orbisk"), 0);
    // Equal but for case: two folders here.
    std::string casse = include_;
    // include_ ends in "3D/", so this turns the D into d.
    casse[casse.size() - 2] = 'd';
    reglages_.DossierScene = casse;
    ASSERT_TRUE(Creer(kLigneDIL14).Resultat);
    EXPECT_TRUE(Contient(inclusion));
}

TEST_F(SceneTest, EagleSansModeleKorvalin) {
    reglages_.LogicielToUse = TLogicielToUse::lEagle;
    // The line has to go whether or not the include paths are rewritten: scenes_ differs from the
    // include folder, include_ equals it.
    for (const std::string& scene : {scenes_, include_}) {
        reglages_.DossierScene = scene;
        ASSERT_TRUE(Creer(kLigneDIL14).Resultat);
        EXPECT_EQ(Nombre("kv3d_modele.inc"), 0);
        EXPECT_EQ(Nombre("tools.inc"), 1);
    }
}

TEST_F(SceneTest, OptionsDuModeleDemandeesAChaqueFois) {
    int demandes = 0;
    // The handler returns false, yet the scene is still created. It refers to a local counter, so
    // it must not outlive the test; TearDown replaces it.
    render::DefinirDialogueOptionPac([&](render::TOptionPac& o) {
        ++demandes;
        EXPECT_EQ(o.TypeOptionPac, render::TTypeOptionPac::opLed);
        return false;
    });
    const auto lignes = foundation::LireLignesFichier(include_ + "kv3d_pack.dat");
    const auto led = std::find_if(lignes.begin(), lignes.end(),
                                  [](const std::string& l) { return l.starts_with("LED5:"); });
    ASSERT_NE(led, lignes.end());
    ASSERT_TRUE(Creer(*led).Resultat);
    EXPECT_EQ(demandes, 1);
    // The second creation has to ask again: an answer kept from the first would leave the count at
    // 1.
    ASSERT_TRUE(Creer(*led).Resultat);
    EXPECT_EQ(demandes, 2);
    // The request mode of the 3D export is left as it was.
    EXPECT_EQ(render::OptionPac().TypeDemandePac, render::TTypeDemandePac::dpSiBesoin);
}

// ---- Debian's povray renders what we write.

class SceneExterne : public SceneTest {
protected:
    void SetUp() override {
        // The base comes first: it makes the folders and sets the resolver replaced below, and its
        // TearDown restores the earlier one.
        SceneTest::SetUp();
        render::DefinirResolveurPolice(nullptr); // the real font
        travail_ = dossier_.Fichier("travail");
        std::filesystem::create_directories(travail_);
        // Keeps the lines that are neither empty nor begun by a slash; the tests below pick their
        // packages from them by index.
        for (const std::string& l : foundation::LireLignesFichier(include_ + "kv3d_pack.dat"))
            if (!l.empty() && l[0] != '/')
                packs_.push_back(l);
    }
    // Exit 0, no parse error, a picture of more than `couleurs` colours.
    void Rendre(const std::string& cas, std::size_t couleurs = 2) {
        // A failed ASSERT leaves this function and not the calling test, so a loop goes on with
        // its next case.
        SCOPED_TRACE(cas);
        ASSERT_FALSE(resultat_.FichierPOV.empty());
        const pov_test::RenduPov r = pov_test::Rendre(resultat_.FichierPOV, include_, travail_);
        ASSERT_TRUE(r.lance) << "povray is missing: scripts/setup --tests installs it";
        EXPECT_EQ(r.code, 0) << r.sortie;
        EXPECT_EQ(r.sortie.find("Parse Error"), std::string::npos) << r.sortie;
        ASSERT_EQ(r.image.Largeur, 64);
        EXPECT_GT(pov_test::CouleursDistinctes(r.image), couleurs) << resultat_.FichierPOV;
    }
    std::string travail_;
    std::vector<std::string> packs_;
};

TEST_F(SceneExterne, ToutesLesLignesEtLesSeptVues) {
    // At least seven lines are needed for i % 7 to reach each view; with nine, Vue1a and Vue1b are
    // rendered twice.
    ASSERT_EQ(packs_.size(), 9u);
    bool TOptionVue3D::*const vues[] = {
        &TOptionVue3D::Vue1a, &TOptionVue3D::Vue1b, &TOptionVue3D::Vue2, &TOptionVue3D::Vue3,
        &TOptionVue3D::Vue4,  &TOptionVue3D::Vue5,  &TOptionVue3D::Vue6};
    for (std::size_t i = 0; i < packs_.size(); ++i) {
        TOptionVue3D o;
        o.Vue1b = false;
        o.*vues[i % 7] = true;
        // The remainders mix the options: index 4 has QuadV with Grille2, index 5 has Grille1
        // without QuadV.
        o.QuadV = i % 2 == 0;
        o.Grille2 = i % 3 == 1;
        o.Grille1 = !o.Grille2;
        reglages_.Vue = o;
        reglages_.IndexLigne = static_cast<int>(i);
        ASSERT_TRUE(Creer(packs_[i]).Resultat) << packs_[i];
        Rendre(packs_[i]);
    }
}

TEST_F(SceneExterne, CoupeSansGrilleHDRIEtMemeDossier) {
    struct Cas {
        const char* nom;
        bool grille3, coupe, hdri, memeDossier, axes;
    } const cas[] = {
        {"coupe sans grille", true, true, false, false, true},
        {"coupe avec grille", false, true, false, false, false},
        {"HDRI", false, false, true, false, true},
        {"même dossier", false, false, false, true, true},
    };
    for (const Cas& c : cas) {
        TOptionVue3D o;
        o.Vue1b = false;
        // The cut needs this view; with Vue1b, for example, the Coupe cases would render an uncut
        // body.
        o.Vue3 = true;
        o.Grille1 = !c.grille3;
        o.Grille3 = c.grille3;
        o.Coupe = c.coupe;
        o.HDRI = c.hdri;
        o.AxeXZ = o.AxeY = c.axes;
        o.UseValeur = true;
        reglages_.Vue = o;
        reglages_.DossierScene = c.memeDossier ? include_ : scenes_;
        // Called directly because Creer passes scenes_ and the last case needs include_. lignes_
        // is not refreshed, so line checks would see old content here.
        resultat_ = CreerFichierPOV(packs_[4], c.memeDossier ? include_ : scenes_, true, reglages_);
        ASSERT_TRUE(resultat_.Resultat) << c.nom;
        // The cut takes off everything above the board: grid and pins remain.
        Rendre(c.nom, c.coupe ? 1 : 2);
    }
}

} // namespace
