// gerbv reads our hand-written files and our exporter's files and writes
// them again in its own RS-274X; both read by our import must give the same
// board.
#include "tests/support/gerber_import_test.h"

#include "board/cam/gerber_export.h"
#include "model/ground_planes.h"
#include "platform/file_bytes.h"
#include "tests/support/gerbv_outil.h"
#include "tests/support/reference_board.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using gerber_test::Import;
using gerber_test::Importer;
using model::TPoint;

struct Mesures {
    int flashes = 0;
    int traits = 0;
    int arcs = 0;
    int pastilles = 0;
    int segments = 0;
    int plans = 0;
    int pointsPlans = 0;
    model::TTaille boite;
};

Mesures Mesurer(const Import& i) {
    Mesures m;
    m.flashes = i.NbItems(cam::TModeDessin::mdFlash);
    m.traits = i.NbItems(cam::TModeDessin::mdLigne);
    m.arcs = i.NbItems(cam::TModeDessin::mdArc);
    m.pastilles = i.vardo->ListC.Count();
    m.segments = i.vardo->ListS.Count();
    m.plans = i.vardo->ListP.Count();
    for (const model::TPlanMasse* p : i.vardo->ListP)
        m.pointsPlans += p->Forme.NombrePoints();
    i.vardo->CalculerTaille(m.boite);
    return m;
}

constexpr int kPx = 5; // pixels per millimetre

// gerbv reads the file and writes it again; our import of both must agree.
// Returns gerbv's copy.
std::string ComparerAvecGerbv(const std::string& source, const std::string& copie) {
    test_support::SortieDe("gerbv", {"-x", "rs274x", "-o", copie, source});
    const std::string texteCopie = test_support::LireFichier(copie);
    EXPECT_FALSE(texteCopie.empty());
    const Import a = Importer(test_support::LireFichier(source));
    const Import b = Importer(texteCopie);
    const Mesures ma = Mesurer(a);
    const Mesures mb = Mesurer(b);
    EXPECT_GT(ma.flashes + ma.traits + ma.arcs, 0);
    EXPECT_EQ(ma.flashes, mb.flashes);
    EXPECT_EQ(ma.traits, mb.traits);
    EXPECT_EQ(ma.arcs, mb.arcs);
    EXPECT_EQ(ma.pastilles, mb.pastilles);
    EXPECT_EQ(ma.segments, mb.segments);
    EXPECT_EQ(ma.plans, mb.plans);
    EXPECT_EQ(ma.pointsPlans, mb.pointsPlans);
    // gerbv writes inches with 6 decimals and aperture sizes with 4.
    EXPECT_NEAR(ma.boite.Xmin, mb.boite.Xmin, 2);
    EXPECT_NEAR(ma.boite.Ymin, mb.boite.Ymin, 2);
    EXPECT_NEAR(ma.boite.Xmax, mb.boite.Xmax, 2);
    EXPECT_NEAR(ma.boite.Ymax, mb.boite.Ymax, 2);
    // The same approximations and clear objects are reported, nothing else.
    EXPECT_EQ(a.lecteur->Rapport().size(), b.lecteur->Rapport().size());
    return texteCopie;
}

TEST(GerberImportExterne, GerbvWritesAgainWhatWeRead) {
    const test_support::DossierTemporaire dossier;
    for (const char* nom : {"arcs.gbr", "region_arcs.gbr", "clear_polarity.gbr", "macros.gbr"}) {
        SCOPED_TRACE(nom);
        ComparerAvecGerbv(std::string(KV_TEST_DATA) + "/gerber/" + nom,
                          dossier.Fichier(std::string("gerbv_") + nom));
    }
}

// Our exporter's files of a small reference board: gerbv flashes as many
// apertures as our import (which makes a pad of each primitive of a macro),
// and on the copper layers it draws the same copper from our file and from
// the board our import made of it.
TEST(GerberImportExterne, GerbvSeesInOurFilesWhatWeReadBack) {
    const test_support::DossierTemporaire dossier;
    test_support::JournalTest journal;
    auto p = test_support::ParamReference(100);
    p.NbTextes = 0;
    p.NbLogos = 0;
    p.NbPlans = 0;
    auto vd = test_support::GenererVardo(p);
    // Without planes the copper of pads and tracks shows in the pictures.
    vd->PMasse.FreeObjetPointe();
    cam::TReglagesGerber r;
    cam::GerberExporter e(*vd, vd->Dive.Origine1, r);
    const auto fichiers = e.ConstruireRS274X();
    model::TTaille t;
    ASSERT_TRUE(vd->CalculerTaille(t));
    const TPoint o = vd->Dive.Origine1;
    for (std::size_t n = 0; n < fichiers.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string source = dossier.Fichier(std::to_string(n) + ".gbr");
        platform::EcrireOctetsFichier(source, fichiers[n].Texte());
        const std::string copie = ComparerAvecGerbv(source, source + ".gerbv");
        const model::TFace face = n == cam::fgCo ? model::TFace::fCo : model::TFace::fCu;
        const Import i = Importer(fichiers[n].Texte(), face);
        int flashes = 0;
        for (const cam::TDessinAperture& d : i.lecteur->Liste_Dessin_Aperture())
            flashes += d.ModeDessin == cam::TModeDessin::mdFlash && d.Aperture->NombreD != 0;
        std::size_t d03 = 0;
        for (std::size_t k = copie.find("D03*"); k != std::string::npos;
             k = copie.find("D03*", k + 1))
            ++d03;
        EXPECT_EQ(static_cast<std::size_t>(flashes), d03);
        if (n != cam::fgCu && n != cam::fgCo)
            continue;
        EXPECT_GT(i.vardo->ListC.Count(), flashes);
        const std::string relu = dossier.Fichier(std::to_string(n) + "_relu.gbr");
        platform::EcrireOctetsFichier(relu, gerber_test::EcrireCoucheCuivre(*i.vardo, face));
        const double x0 = (t.Xmin - o.X) / 100.0 - 1, y0 = (o.Y - t.Ymax) / 100.0 - 1;
        const double l = (t.Xmax - t.Xmin) / 100.0 + 2, h = (t.Ymax - t.Ymin) / 100.0 + 2;
        const cam_test::RenduGerbv a =
            cam_test::RendreAvecGerbv({source}, source + ".png", l, h, kPx, x0, y0);
        const cam_test::RenduGerbv b =
            cam_test::RendreAvecGerbv({relu}, relu + ".png", l, h, kPx, x0, y0);
        ASSERT_TRUE(a.Lu && b.Lu);
        int compares = 0;
        EXPECT_GE(cam_test::AccordLoinDesBords(a.Image, b.Image, compares), 0.999) << compares;
        EXPECT_GT(compares, a.Image.Largeur * a.Image.Hauteur / 2);
    }
}

// Small files of the shapes the import once got wrong: gerbv's picture of
// each and the picture of the board our import made of it agree, and the
// report says what was approximated.
TEST(GerberImportExterne, SmallFilesAsGerbvDrawsThem) {
    const test_support::DossierTemporaire dossier;
    const std::string tete = "%FSLAX23Y23*%%MOMM*%G01*";
    const struct {
        const char* nom;
        std::string corps;
        std::vector<std::string> rapport;
    } cas[] = {
        {"rectangle", "%ADD10R,2X1*%D10*X0Y0D02*X20000Y0D01*X20000Y10000D01*X5000Y20000D01*", {}},
        {"repetition",
         "%ADD10C,1.5*%%ADD11R,1X2*%%SRX2Y3I12J7*%D10*X1000Y1000D03*D11*X4000Y1000D03*"
         "G36*X6000Y0D02*X9000Y0D01*X9000Y4000D01*X6000Y0D01*G37*%SR*%",
         {}},
        {"region_ouverte",
         "%ADD10C,1*%G36*X0Y0D02*X15000Y0D01*X15000Y10000D01*X0Y10000D01*G37*",
         {}},
        {"polygones",
         "%ADD10P,3X5X15*%%ADD11P,3X3*%%ADD12P,3X8X22.5*%%ADD13P,3X4X45*%%ADD14P,3X6*%"
         "D10*X2000Y2000D03*D11*X8000Y2000D03*D12*X14000Y2000D03*D13*X20000Y2000D03*"
         "D14*X26000Y2000D03*",
         {}},
        {"oblong",
         "%ADD10O,4X2*%D10*X3000Y3000D03*X10000Y3000D03*",
         {"Ouverture oblongue importée comme un rectangle arrondi: standard Orbround ( 2 )"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string texte = tete + c.corps + "M02*";
        const std::string source = dossier.Fichier(std::string(c.nom) + ".gbr");
        platform::EcrireOctetsFichier(source, texte);
        const Import i = Importer(texte);
        std::vector<std::string> rapport;
        for (const std::string& e : i.Rapport())
            rapport.push_back(e.substr(e.find("] ") + 2));
        EXPECT_EQ(rapport, c.rapport);
        const std::string relu = dossier.Fichier(std::string(c.nom) + "_relu.gbr");
        platform::EcrireOctetsFichier(relu,
                                      gerber_test::EcrireCoucheCuivre(*i.vardo, model::TFace::fCu));
        const cam_test::RenduGerbv a =
            cam_test::RendreAvecGerbv({source}, source + ".png", 40, 30, 20, -3, -3);
        const cam_test::RenduGerbv b =
            cam_test::RendreAvecGerbv({relu}, relu + ".png", 40, 30, 20, -3, -3);
        ASSERT_TRUE(a.Lu && b.Lu);
        EXPECT_EQ(a.Erreurs, "");
        int compares = 0;
        EXPECT_GE(cam_test::AccordLoinDesBords(a.Image, b.Image, compares), 0.99) << compares;
        EXPECT_GT(compares, 1000);
    }
}

} // namespace
