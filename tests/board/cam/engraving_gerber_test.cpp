// The engraving of oval pads measured against the copper gerbv draws from
// our Gerber file of the same board: the cutter never cuts into it.
#include "board/cam/gerber_export.h"
#include "board/cam/isolation_milling.h"

#include "model/board_document.h"
#include "model/component.h"
#include "platform/file_bytes.h"
#include "tests/support/gerbv_outil.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using model::TForme;
using model::TPoint;

// Oval pads of several sizes and proportions, each alone on a 40 x 20 mm
// board whose Gerber origin is its lower left corner.
std::unique_ptr<model::TVardo> CarteOvales() {
    auto vd = std::make_unique<model::TVardo>(model::TCVis{});
    vd->Dive.Origine1 = {0, 2000};
    const struct {
        TPoint pos;
        int32_t l, h;
    } ovales[] = {{{500, 500}, 300, 150}, {{1200, 500}, 150, 300}, {{2000, 500}, 500, 180},
                  {{3000, 500}, 120, 60}, {{500, 1400}, 800, 300}, {{2000, 1400}, 250, 240}};
    int numero = 1;
    for (const auto& o : ovales) {
        auto c = std::make_unique<model::TComposant>();
        c->Origine = o.pos;
        const model::TDimPastille dim{o.l, o.h, TForme::fEli};
        c->LPa.Add(std::make_unique<model::TPastille>(
            o.pos, numero++, 0, model::TStateRoutage::srNone, "1", model::TGenreBroche::simpl,
            model::kSetCu, false, dim, dim, model::TDimPastille{}, model::TPGerber::gNone, 0));
        c->SetDiversFace();
        vd->ListC.AddNewComposant(std::move(c));
    }
    return vd;
}

TEST(GravureGerberExterne, LaFraiseResteHorsDuCuivreQueGerbvDessine) {
    test_support::DossierTemporaire dossier;
    test_support::JournalTest journal;
    const auto vd = CarteOvales();
    cam::TReglagesGerber r;
    r.G = 3;
    cam::GerberExporter e(*vd, vd->Dive.Origine1, r);
    const auto fichiers = e.ConstruireRS274X();
    const std::string cu = dossier.Fichier("ovales_Cu.gbr");
    platform::EcrireOctetsFichier(cu, fichiers[cam::fgCu].Texte());
    constexpr double kParMm = 600 / 25.4;
    const cam_test::RenduGerbv g = cam_test::RendreAvecGerbv({cu}, cu + ".png", 40, 20, kParMm);
    ASSERT_TRUE(g.Lu);
    EXPECT_EQ(g.Erreurs, "");

    constexpr int32_t kFraise = 20; // 0.2 mm
    cam::TListOrdre l;
    l.ParamCalcul.Face = model::TFace::fCu;
    l.ParamCalcul.Fraise.Diametre_G = kFraise;
    l.Calcul_Gravure(*vd);
    ASSERT_GT(l.Count(), 0);
    // Every 0.01 mm of the cutter's centre: no copper pixel nearer than the
    // cutter's radius (less a pixel for the picture's own rounding).
    const double rayonPx = kFraise / 200.0 * kParMm - 1;
    const platform::TBitmap& im = g.Image;
    double pire = 1e9;
    for (int i = 0; i < l.Count(); ++i) {
        const cam::TOrdre& o = l.Ordre(i);
        if (o.Nature != cam::TNatureOrdre::naSegment)
            continue;
        const double lx = o.A2.X - o.A1.X, ly = o.A2.Y - o.A1.Y;
        const int pas = 1 + static_cast<int>(std::hypot(lx, ly));
        for (int k = 0; k <= pas; ++k) {
            // Board units to picture pixels: Gerber Y up, the picture's rows
            // down from 20 mm.
            const double x = (o.A1.X + lx * k / pas) / 100.0 * kParMm;
            const double y = im.Hauteur - (2000 - (o.A1.Y + ly * k / pas)) / 100.0 * kParMm;
            const int r = static_cast<int>(std::ceil(rayonPx));
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int px = static_cast<int>(std::floor(x)) + dx;
                    const int py = static_cast<int>(std::floor(y)) + dy;
                    if (px < 0 || py < 0 || px >= im.Largeur || py >= im.Hauteur)
                        continue;
                    if (!cam_test::PixelSombre(im.Pixel(px, py)))
                        continue;
                    pire = std::min(pire, std::hypot(px + 0.5 - x, py + 0.5 - y));
                }
        }
    }
    EXPECT_GE(pire, rayonPx) << "a copper pixel " << pire / kParMm
                             << " mm from the cutter's centre";
}

} // namespace
