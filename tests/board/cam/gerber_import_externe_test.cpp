// gerbv reads our hand-written files and writes them again in its own
// RS-274X; both read by our import must give the same board.
#include "tests/board/cam/gerber_import_test.h"

#include "model/ground_planes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using gerber_test::Import;
using gerber_test::Importer;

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

TEST(GerberImportExterne, GerbvWritesAgainWhatWeRead) {
    const test_support::DossierTemporaire dossier;
    for (const char* nom : {"arcs.gbr", "region_arcs.gbr", "clear_polarity.gbr", "macros.gbr"}) {
        SCOPED_TRACE(nom);
        const std::string source = std::string(KV_TEST_DATA) + "/gerber/" + nom;
        const std::string copie = dossier.Fichier(std::string("gerbv_") + nom);
        test_support::SortieDe("gerbv", {"-x", "rs274x", "-o", copie, source});
        const std::string texteCopie = test_support::LireFichier(copie);
        ASSERT_FALSE(texteCopie.empty());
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
    }
}

} // namespace
