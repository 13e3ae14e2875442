// The example board of a new user's first start, exported to Gerber from a
// fresh home as the user does it: seven files that gerbv reads without a
// word, and a copper-side picture whose pads of different nets are apart
// while the ground pads meet through the plane.
#include "board/cam/ui/gerber_export_dialog.h"
#include "board/editor/commands/machining_commands.h"
#include "editor_fixture.h"
#include "model/board_nets.h"
#include "tests/support/gerbv_outil.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <queue>

namespace editor_test {
namespace {

using ExempleExterne = FixtureEditeur;

// The dark areas of a picture, numbered from 1 (0: light).
std::vector<int> Zones(const platform::TBitmap& image) {
    std::vector<int> zone(static_cast<std::size_t>(image.Largeur) * image.Hauteur, 0);
    int n = 0;
    for (int y0 = 0; y0 < image.Hauteur; ++y0)
        for (int x0 = 0; x0 < image.Largeur; ++x0) {
            const std::size_t i0 = static_cast<std::size_t>(y0) * image.Largeur + x0;
            if (zone[i0] != 0 || !cam_test::PixelSombre(image.Pixel(x0, y0)))
                continue;
            zone[i0] = ++n;
            std::queue<std::pair<int, int>> file;
            file.push({x0, y0});
            while (!file.empty()) {
                const auto [x, y] = file.front();
                file.pop();
                for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= image.Largeur || v >= image.Hauteur)
                        continue;
                    const std::size_t j = static_cast<std::size_t>(v) * image.Largeur + u;
                    if (zone[j] == 0 && cam_test::PixelSombre(image.Pixel(u, v))) {
                        zone[j] = n;
                        file.push({u, v});
                    }
                }
            }
        }
    return zone;
}

TEST_F(ExempleExterne, LeGerberDUnNouveauFoyerDonneSeptFichiersAuxPastillesSeparees) {
    editor::TChild* c = FoyerNeuf().OuvrirExemple();
    ASSERT_NE(c, nullptr);

    cam::TResultatGerber resultat;
    platform::TPoint origine;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<cam::TDlg119*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        origine = d->Origine;
        QTest::mouseClick(d->Button1, Qt::LeftButton); // all seven files
        QTest::mouseClick(d->SB25, Qt::LeftButton);
        resultat = d->DernierResultat;
        d->reject();
    });
    c->CommandesUsinage().MenuFAOGerber();
    EXPECT_EQ(Textes(), "");
    ASSERT_EQ(resultat.Crees.size(), 7u);
    EXPECT_TRUE(resultat.NonCrees.empty());

    // Each file as gerbv draws the board's window, 20 pixels a millimetre.
    constexpr int kPx = 20;
    model::TTaille t;
    c->Vd->CalculerTailleBo(t);
    const double x0 = (t.Xmin - origine.X) / 100.0, y0 = (origine.Y - t.Ymax) / 100.0;
    const double l = (t.Xmax - t.Xmin) / 100.0, h = (t.Ymax - t.Ymin) / 100.0;
    platform::TBitmap image;
    for (const std::string& f : resultat.Crees) {
        SCOPED_TRACE(f);
        const cam_test::RenduGerbv r = cam_test::RendreAvecGerbv(
            {f}, tmp.Fichier(fs::path(f).filename().string() + ".png"), l, h, kPx, x0, y0);
        ASSERT_TRUE(r.Lu);

        EXPECT_EQ(r.Erreurs, "");
        if (fs::path(f).filename() == "exemple_Cu.gbr")
            image = r.Image;
    }
    ASSERT_FALSE(image.IsVide());

    // Each pad's copper ring, 0.62 mm above its centre (its hole is light),
    // lies in the copper area of its own net and of no other.
    model::SynchroniserReseau(*c->Vd);
    const std::vector<int> zones = Zones(image);
    std::map<int, std::set<int32_t>> reseauxParZone;
    std::map<int32_t, std::set<int>> zonesParReseau;
    for (const model::TComposant* co : c->Vd->ListC)
        for (const model::TPastille* p : co->LPa) {
            SCOPED_TRACE(std::to_string(p->Numero) + " de " + model::NomComposant(*co));
            const int x = static_cast<int>((p->Pos.X - t.Xmin) / 100.0 * kPx);
            const int y = static_cast<int>((p->Pos.Y - t.Ymin - 62) / 100.0 * kPx);
            ASSERT_TRUE(x >= 0 && y >= 0 && x < image.Largeur && y < image.Hauteur);
            const int z = zones[static_cast<std::size_t>(y) * image.Largeur + x];
            ASSERT_NE(z, 0);
            ASSERT_NE(p->Reseau, 0);
            reseauxParZone[z].insert(p->Reseau);
            zonesParReseau[p->Reseau].insert(z);
        }
    for (const auto& [z, reseaux] : reseauxParZone)
        EXPECT_EQ(reseaux.size(), 1u) << "zone " << z;
    // The ground: the pads of the terminal, U1, C1, C2 and D1 meet through
    // the plane's thermal reliefs.
    const int32_t masse = c->Vd->ListC.NomExiste("J1")->PastilleExiste(2)->Reseau;
    EXPECT_EQ(zonesParReseau[masse].size(), 1u);
    int pastillesMasse = 0;
    for (const model::TComposant* co : c->Vd->ListC)
        for (const model::TPastille* p : co->LPa)
            pastillesMasse += p->Reseau == masse;
    EXPECT_EQ(pastillesMasse, 5);
}

} // namespace
} // namespace editor_test
