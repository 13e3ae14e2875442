// A printed elliptical pad, written to PDF and rasterised by pdftoppm, is
// an ellipse of the pad's size.
#include "platform/ui/qt_canvas.h"
#include "render/printing.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/print_test_support.h"

#include <QPageSize>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PastilleImprimeePdf, EllipseDeDeuxMillimetresSurUn) {
    test_support::DossierTemporaire d;
    const std::string pdf = d.Fichier("pastille.pdf");
    constexpr int kDpi = 600;
    {
        QPdfWriter ecrivain(QString::fromStdString(pdf));
        ecrivain.setResolution(kDpi);
        ecrivain.setPageSize(QPageSize(QSizeF(20, 20), QPageSize::Millimeter));
        ecrivain.setPageMargins(QMarginsF(0, 0, 0, 0));
        platform::QtCanvas canvas(ecrivain);
        render::TImpression imp;
        imp.Resolution = kDpi;
        // The pad's centre 10 mm from the page's corner.
        const int32_t centre = render::LongueurImprimante(imp, true, 1000);
        render::ImprimerFormePastille(canvas, imp, 0, {200, 100, model::TForme::fEli},
                                      {centre, centre});
    }
    const QImage im = print_test::Rasteriser(pdf, d.Fichier("page"), kDpi);
    ASSERT_FALSE(im.isNull());
    // 600 dpi: 1 mm = 23.6 px. The dark box is 2 x 1 mm around (236, 236).
    int xmin = im.width(), xmax = -1, ymin = im.height(), ymax = -1, sombres = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (print_test::Sombre(im, x, y)) {
                ++sombres;
                xmin = std::min(xmin, x);
                xmax = std::max(xmax, x);
                ymin = std::min(ymin, y);
                ymax = std::max(ymax, y);
            }
    const double mm = kDpi / 25.4;
    EXPECT_NEAR(xmax - xmin + 1, 2 * mm, 2);
    EXPECT_NEAR(ymax - ymin + 1, 1 * mm, 2);
    EXPECT_NEAR((xmin + xmax) / 2.0, 10 * mm, 2);
    EXPECT_NEAR((ymin + ymax) / 2.0, 10 * mm, 2);
    // An ellipse, not its box: pi/4 of the box's area, and the corners light.
    EXPECT_NEAR(sombres, M_PI / 4 * (2 * mm) * (1 * mm), 0.03 * 2 * mm * mm);
    EXPECT_FALSE(print_test::Sombre(im, xmin + 2, ymin + 2));
    EXPECT_FALSE(print_test::Sombre(im, xmax - 2, ymax - 2));
    EXPECT_TRUE(print_test::Sombre(im, (xmin + xmax) / 2, (ymin + ymax) / 2));
}

} // namespace
