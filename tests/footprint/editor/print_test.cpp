// The direct print of a footprint: no dialog, straight onto the current
// printer (here a PDF file at 300 dpi with margins of 5 mm, rasterised by
// pdftoppm), the pads at their places and sizes; without a printer, the
// warning.
#include "frame_fixture.h"
#include "render/printer_pages.h"
#include "tests/support/ui/print_test_support.h"

namespace rividuzov_test {
namespace {

class Impression : public FixtureFenetre {
protected:
    void TearDown() override {
        render::InstallerImprimanteQt();
        FixtureCadre::TearDown();
    }
};

TEST_F(Impression, LesPastillesASaPlaceEtASaTailleAuPixelPres) {
    constexpr int kDpi = 300;
    const std::string pdf = tmp.Fichier("empreinte.pdf");
    print_test::InstallerImprimantePdf(pdf, kDpi);
    // A square land of 2.54 mm with a hole of 0.8 mm, 10 mm from the
    // printable area's corner, and a round copper-side land of 1.5 mm.
    auto p = std::make_unique<model::TPastille>();
    p->Pos = {1000, 1000};
    p->Face = model::kSetCuCo;
    p->FaceIdem = true;
    p->DimCu = p->DimCo = {254, 254, model::TForme::fCarre};
    p->DimTP = {80, 80, model::TForme::fRonde};
    c->Cp->LPa.Add(std::move(p));
    auto q = std::make_unique<model::TPastille>();
    q->Pos = {2000, 1000};
    q->Face = model::kSetCu;
    q->DimCu = {150, 150, model::TForme::fRonde};
    c->Cp->LPa.Add(std::move(q));
    frame->Item(5500, "MenuFichierClick")->trigger();
    EXPECT_TRUE(messages.empty()) << messages[0].Texte;
    const QImage im = print_test::Rasteriser(pdf, tmp.Fichier("page"), kDpi);
    ASSERT_FALSE(im.isNull());
    const auto px = [](double mm) { return mm * kDpi / 25.4; };
    // The dark run along a row, first and past-the-last pixel.
    const auto etendue = [&im](int y, int de, int a) {
        int premier = -1, dernier = -1;
        for (int x = de; x < a; ++x)
            if (print_test::Sombre(im, x, y)) {
                if (premier < 0)
                    premier = x;
                dernier = x + 1;
            }
        return std::pair{premier, dernier};
    };
    const int y = static_cast<int>(px(15 + 0.8));
    const auto [g1, d1] = etendue(y, static_cast<int>(px(11)), static_cast<int>(px(19)));
    const auto [g2, d2] =
        etendue(static_cast<int>(px(15)), static_cast<int>(px(22)), static_cast<int>(px(28)));
    // The sizes and the distance between the pads within a pixel; the
    // places within a quarter of a millimetre of the printable area's
    // corner, which the PDF writer puts on whole pixels.
    EXPECT_NEAR(d1 - g1, px(2.54), 1.0);
    EXPECT_NEAR(d2 - g2, px(1.5), 1.0);
    EXPECT_NEAR((g2 + d2) / 2.0 - (g1 + d1) / 2.0, px(10), 1.0);
    EXPECT_NEAR((g1 + d1) / 2.0, px(5 + 10), px(0.25));
    // Its hole is left white.
    EXPECT_FALSE(print_test::Sombre(im, (g1 + d1) / 2, static_cast<int>((g1 + d1) / 2)));
    // Nothing else on the page.
    EXPECT_EQ(etendue(static_cast<int>(px(40)), 0, im.width()).first, -1);
}

TEST_F(Impression, SansImprimanteUnAvertissement) {
    render::DefinirImprimante({});
    frame->Item(5500, "MenuFichierClick")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Aucune imprimante connectée");
}

} // namespace
} // namespace rividuzov_test
