// The copper layers of the reference board as gerbv draws our Gerber files,
// against the board drawing of the image export (black and white, same scale).
#include "board/cam/gerber_export.h"
#include "render/image_export.h"
#include "render/ui/image_export_dialog.h"

#include "model/board_options.h"
#include "tests/support/gerbv_outil.h"
#include "tests/support/reference_board.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace cam {
namespace {

constexpr int kPx = 5; // pixels per millimetre (127 dots per inch)

TEST(GerberRasterExterne, CuivreCommeNotreDessin) {
    test_support::DossierTemporaire dossier;
    test_support::JournalTest journal;
    auto vd = test_support::GenererVardo(test_support::ParamDessin());
    // Logos are no part of Gerber files, and board texts are drawn there with
    // the stroke font, not the screen's fonts: both are left out here.
    vd->ListL.FreeObjetPointe();
    vd->ListT.FreeObjetPointe();
    TReglagesGerber r;
    r.G = 3;
    r.D = 3;
    r.Bordure = false;
    r.Vectorisation = VectorisationInstallee();
    DefinirNomsFichiers(r, dossier.Chemin().string() + "/", "reference.kv5");
    GerberExporter e(*vd, vd->Dive.Origine1, r);
    ASSERT_EQ(e.ExporterRS274X().Crees.size(), 7u);

    const double largeurMm = 410;
    const double hauteurMm = 310;
    const foundation::TPoint o = vd->Dive.Origine1;
    for (int face : {1, 2}) {
        render::TChoixImage choix;
        choix.Selection = face;
        choix.NiveauGris = model::TNiveauGris::ngNB;
        choix.Trous = false;
        choix.Bordures = false;
        choix.Resolution = 4;
        render::TEtatDessin etat = render::EtatDessinImage(choix, model::OptionDefaut());
        etat.ParamDessin.Zoom = kPx;
        const platform::TBitmap nous = render::DessinerBitmapCircuit(
            etat, *vd, false,
            render::TTailleImage{static_cast<int64_t>(largeurMm * kPx),
                                 static_cast<int64_t>(hauteurMm * kPx)});
        // gerbv's picture over the same board area: board (0, 0) at its top
        // left corner.
        const std::string& fichier = r.Fichiers[face == 1 ? fgCu : fgCo];
        const cam_test::RenduGerbv g =
            cam_test::RendreAvecGerbv({fichier}, fichier + ".png", largeurMm, hauteurMm, kPx,
                                      -o.X / 100.0, o.Y / 100.0 - hauteurMm);
        ASSERT_TRUE(g.Lu);
        EXPECT_EQ(g.Erreurs, "");
        int compares = 0;
        const double accord = cam_test::AccordLoinDesBords(nous, g.Image, compares);
        EXPECT_GT(compares, nous.Largeur * nous.Hauteur / 2) << face;
        EXPECT_GE(accord, 0.99) << "face " << face << ": " << compares << " pixels";
    }
}

} // namespace
} // namespace cam
