/*
 * Has outside programs read the Gerber output and checks that they accept it and draw what is
 * meant. The first tests feed gerbv the stored reference files, the later ones export boards
 * afresh into a temporary folder. Each rendering gives a flag that the file was read, the reader's
 * complaints and an image, which is then sampled at points in millimetres or compared with that of
 * tracespace. Image checks come after an ASSERT on the flag, since without a rendering there is
 * nothing to sample.
 */
#include "board/cam/gerber_export.h"

#include "foundation/text_file.h"
#include "platform/file_bytes.h"
#include "tests/board/cam/gerber_fixtures.h"
#include "tests/support/gerbv_outil.h"
#include "tests/support/reference_board.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace cam {
namespace {

namespace fs = std::filesystem;

// The reference files of the export tests, RS-274X ones as they are.
TEST(GerberExportExterne, GerbvLitLesFichiersDeReference) {
    test_support::DossierTemporaire dossier;
    // Also names the images: the reference folders hold files of the same name, such as
    // carte_Cu.gbr, whose images would otherwise overwrite one another.
    int n = 0;
    for (const auto& f : fs::recursive_directory_iterator(fs::path(KV_TEST_DATA) / "cam_gerber")) {
        // The folder's name tells the run. RS-274D files are left out because they carry no
        // aperture definitions of their own.
        if (f.path().extension() != ".gbr" ||
            f.path().parent_path().filename().string().find("_x_") == std::string::npos)
            continue;
        const cam_test::RenduGerbv r = cam_test::RendreAvecGerbv(
            {f.path().string()}, dossier.Fichier(std::to_string(n++) + ".png"), 50, 40, 4);
        EXPECT_TRUE(r.Lu) << f.path();
        EXPECT_EQ(r.Erreurs, "") << f.path();
    }
    // Four RS-274X reference boards of seven files each. The count also keeps the test from
    // passing on an empty or misplaced folder.
    EXPECT_EQ(n, 28);
}

// An RS-274D file read with the apertures of its list: the list's lines
// become the definitions of an RS-274X header.
TEST(GerberExportExterne, GerbvLitLesFichiersRS274DAvecLeurListe) {
    test_support::DossierTemporaire dossier;
    for (const char* cas : {"simple_d_pouce", "plans_d_mm"}) {
        const fs::path dir = fs::path(KV_TEST_DATA) / "cam_gerber" / cas;
        const bool pouce = std::string(cas).ends_with("pouce");
        // The digits must be those the reference files were exported with, 2.4 in inches and 3.3
        // in millimetres, or the drawing would come out at the wrong scale.
        std::vector<std::string> entete{pouce ? "%FSLAX24Y24*%" : "%FSLAX33Y33*%",
                                        pouce ? "%MOIN*%" : "%MOMM*%"};
        for (const std::string& l : foundation::LireLignesFichier((dir / "carte.app").string())) {
            std::istringstream champs(l.substr(0, 32) + " " + l.substr(32));
            std::string code, nom, x, y;
            champs >> code;
            // Read by column and not with >>, since the name may be blank and the width would then
            // be taken for it.
            nom = l.substr(16, 16);
            // On a blank column find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // name is erased.
            nom.erase(nom.find_last_not_of(' ') + 1);
            std::istringstream tailles(l.substr(32));
            tailles >> x >> y;
            // Shapes without a name fall through to a rectangle of the listed size. The code
            // already holds its D: D10, Round, 1.6 becomes %ADD10C,1.6*%.
            const std::string forme = nom == "Round"  ? "C," + x
                                      : nom == "Oval" ? "O," + x + "X" + y
                                                      : "R," + x + "X" + y;
            entete.push_back("%AD" + code + forme + "*%");
        }
        for (const char* nomFichier :
             {"carte_Cu.gbr", "carte_Co.gbr", "carte_Tr.gbr", "carte_Im.gbr"}) {
            std::vector<std::string> lignes = entete;
            for (const std::string& l : foundation::LireLignesFichier((dir / nomFichier).string()))
                lignes.push_back(l);
            const std::string gbr = dossier.Fichier(std::string(cas) + nomFichier);
            foundation::EcrireLignesFichier(gbr, lignes);
            const cam_test::RenduGerbv r =
                cam_test::RendreAvecGerbv({gbr}, gbr + ".png", 50, 40, 4);
            EXPECT_TRUE(r.Lu) << gbr;
            EXPECT_EQ(r.Erreurs, "") << cas << " " << nomFichier;
        }
    }
}

// The planes of the copper side as gerbv draws them: the clearances and
// the thermal quarters cut the plane, the spokes join the pad.
TEST(GerberExportExterne, PolariteClaireDecoupeLesPlans) {
    test_support::DossierTemporaire dossier;
    const fs::path cu = fs::path(KV_TEST_DATA) / "cam_gerber" / "plans_x_mm" / "carte_Cu.gbr";
    const cam_test::RenduGerbv r =
        cam_test::RendreAvecGerbv({cu.string()}, dossier.Fichier("cu.png"), 45, 35, 10);
    ASSERT_TRUE(r.Lu);
    using cam_test::Sombre;
    // The last argument is the scale in pixels per millimetre and must equal the one given to the
    // rendering. The pad is centred on 10.05, 20.05: the thermal quarter is probed 0.85 mm off on
    // both axes, the spoke 1.25 mm straight above.
    EXPECT_TRUE(Sombre(r.Image, 6, 25, 10));         // plane
    EXPECT_FALSE(Sombre(r.Image, 6, 17.05, 10));     // track clearance
    EXPECT_FALSE(Sombre(r.Image, 10.9, 20.9, 10));   // thermal quarter
    EXPECT_TRUE(Sombre(r.Image, 10.05, 21.3, 10));   // spoke
    EXPECT_TRUE(Sombre(r.Image, 10.6, 20.05, 10));   // pad
    EXPECT_FALSE(Sombre(r.Image, 10.05, 20.05, 10)); // hole
    EXPECT_TRUE(Sombre(r.Image, 30, 5, 10));         // full plane
}

// The thermal reliefs, with the CircuitCam compatibility on or off: gerbv
// draws the plane, the clear quarters and the spokes joining the pad.
TEST(GerberExportExterne, FreinsThermiquesDessinesAvecOuSansLPKF) {
    test_support::DossierTemporaire dossier;
    test_support::JournalTest journal;
    const auto vd = cam_test::CartePlans();
    for (bool lpkf : {true, false}) {
        SCOPED_TRACE(lpkf);
        TReglagesGerber r;
        r.G = 3;
        r.ModeLPKF = lpkf;
        GerberExporter e(*vd, vd->Dive.Origine1, r);
        // The two modes build the reliefs from different drawing steps, yet the same sample points
        // must give the same answers in both.
        const auto listes = e.ConstruireRS274X();
        const std::string cu = dossier.Fichier(lpkf ? "lpkf.gbr" : "standard.gbr");
        platform::EcrireOctetsFichier(cu, listes[fgCu].Texte());
        const cam_test::RenduGerbv rendu = cam_test::RendreAvecGerbv({cu}, cu + ".png", 45, 35, 10);
        ASSERT_TRUE(rendu.Lu);
        EXPECT_EQ(rendu.Erreurs, "");
        using cam_test::Sombre;
        EXPECT_TRUE(Sombre(rendu.Image, 6, 25, 10));       // plane
        EXPECT_FALSE(Sombre(rendu.Image, 10.9, 20.9, 10)); // thermal quarter
        EXPECT_TRUE(Sombre(rendu.Image, 10.05, 21.3, 10)); // spoke up
        EXPECT_TRUE(Sombre(rendu.Image, 10.05, 18.7, 10)); // spoke down
        EXPECT_TRUE(Sombre(rendu.Image, 11.3, 20.05, 10)); // spoke right
        EXPECT_TRUE(Sombre(rendu.Image, 8.7, 20.05, 10));  // spoke left
        EXPECT_TRUE(Sombre(rendu.Image, 30, 5, 10));       // full plane
    }
}

// The seven files of the reference board with both ground planes computed:
// gerbv reads each without a word, and the outline is one closed loop.
TEST(GerberExportExterne, CarteDeReference) {
    test_support::DossierTemporaire dossier;
    test_support::JournalTest journal;
    const auto vd = test_support::GenererVardo(test_support::ParamDessin());
    TReglagesGerber r;
    r.G = 3;
    r.D = 3;
    r.Vectorisation = VectorisationInstallee();
    DefinirNomsFichiers(r, dossier.Chemin().string() + "/", "reference.kv5");
    GerberExporter e(*vd, vd->Dive.Origine1, r);
    const TResultatGerber res = e.ExporterRS274X();
    ASSERT_EQ(res.Crees.size(), 7u);
    for (int n = 0; n < kNbFichiersGerber; ++n) {
        const std::string& f = r.Fichiers[static_cast<std::size_t>(n)];
        const cam_test::RenduGerbv rendu = cam_test::RendreAvecGerbv({f}, f + ".png", 420, 320, 1);
        EXPECT_TRUE(rendu.Lu) << f;
        EXPECT_EQ(rendu.Erreurs, "") << f;
    }
    // The outline: every corner joins exactly two pieces, all in one loop.
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<std::string, std::string>>>
        voisins;
    std::pair<std::string, std::string> depart;
    const std::vector<std::string> bo = foundation::LireLignesFichier(r.Fichiers[fgBo]);
    // Coordinates stay as text, so two ends meet only when written identically, with no rounding
    // in between. X500Y500D02* gives 500 and 500; the line must start with X and hold both axes.
    auto point = [](const std::string& l) {
        const std::size_t y = l.find('Y');
        return std::pair{l.substr(1, y - 1), l.substr(y + 1, l.find('D', y) - y - 1)};
    };
    int pieces = 0;
    // A piece is a move followed at once by a draw. Each one enters its two ends as neighbours of
    // each other.
    for (std::size_t i = 0; i + 1 < bo.size(); ++i)
        if (bo[i].ends_with("D02*") && bo[i + 1].ends_with("D01*")) {
            const auto a = point(bo[i]);
            const auto b = point(bo[i + 1]);
            voisins[a].push_back(b);
            voisins[b].push_back(a);
            depart = a;
            ++pieces;
        }
    ASSERT_GT(pieces, 2);
    for (const auto& [p, v] : voisins)
        EXPECT_EQ(v.size(), 2u) << p.first << "," << p.second;
    auto precedent = depart;
    auto courant = voisins[depart][0];
    int pas = 1;
    // Walks from corner to corner, leaving by the neighbour it did not come from. The bound on pas
    // ends the walk if it falls into a ring that misses the start.
    while (courant != depart && pas <= pieces) {
        const auto& v = voisins[courant];
        const auto suivant = v[0] == precedent ? v[1] : v[0];
        precedent = courant;
        courant = suivant;
        ++pas;
    }
    // A triangle has 3 pieces and the walk is back at its start with pas at 3. With two separate
    // loops it would return too early and fall short of the total.
    EXPECT_EQ(pas, pieces);
}

// Both outside readers, gerbv and tracespace's gerber-to-svg, read every
// file of the export of the reference board and of the example board
// without a warning, and draw the same copper away from edges.
TEST(GerberExportExterne, DeuxLecteursDessinentLaMemeChose) {
    test_support::DossierTemporaire dossier;
    test_support::JournalTest journal;
    auto exemple = std::make_unique<model::TVardo>(model::TCVis{});
    exemple->FileName = std::string(KV_TEST_DATA) + "/../../data/examples/exemple.kv5";
    exemple->LireFichier();
    const struct {
        const char* nom;
        std::unique_ptr<model::TVardo> carte;
        double pixelsParMm;
    } cartes[] = {
        {"reference", test_support::GenererVardo(test_support::ParamDessin()), 8},
        {"exemple", std::move(exemple), 10},
    };
    for (const auto& c : cartes) {
        TReglagesGerber r;
        r.G = 3;
        r.D = 3;
        r.Vectorisation = VectorisationInstallee();
        GerberExporter e(*c.carte, c.carte->Dive.Origine1, r);
        const auto fichiers = e.ConstruireRS274X();
        for (std::size_t n = 0; n < fichiers.size(); ++n) {
            SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(n));
            const std::string gbr = dossier.Fichier(c.nom + std::to_string(n) + ".gbr");
            platform::EcrireOctetsFichier(gbr, fichiers[n].Texte());
            // tracespace goes first because its rendering reports the size and position of the
            // drawing. gerbv is then given that same window and scale, without which the pixels of
            // the two images would not correspond.
            const cam_test::RenduTracespace t =
                cam_test::RendreAvecTracespace(gbr, gbr + ".ts.png", c.pixelsParMm);
            ASSERT_TRUE(t.Lu);
            EXPECT_EQ(t.Avertissements, "");
            const cam_test::RenduGerbv g = cam_test::RendreAvecGerbv(
                {gbr}, gbr + ".gv.png", t.LargeurMm, t.HauteurMm, c.pixelsParMm, t.XMm, t.YMm);
            ASSERT_TRUE(g.Lu);
            EXPECT_EQ(g.Erreurs, "");
            int compares = 0;
            // Taken with each image in turn as the first argument, so that copper drawn by just
            // one of the readers counts whichever it is. At least 99.9 % must agree.
            EXPECT_GE(cam_test::AccordLoinDesBords(g.Image, t.Image, compares), 0.999) << compares;
            EXPECT_GE(cam_test::AccordLoinDesBords(t.Image, g.Image, compares), 0.999) << compares;
        }
    }
}

} // namespace
} // namespace cam
