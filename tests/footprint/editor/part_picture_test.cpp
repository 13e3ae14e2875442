// The picture of a copied part: white background, copper-side pads green,
// component-side pads red, pads of both faces in the options' pad colour,
// white holes, contours in the options' contour colour; the SVG, rendered
// by rsvg-convert, shows the same colours as the PNG.
#include "footprint/editor/part_picture.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::TPoint;

model::TPastille* Pastille(model::TComposant& c, TPoint p, model::TSetFace face, int32_t trou) {
    auto pa = std::make_unique<model::TPastille>();
    pa->Pos = p;
    pa->Face = face;
    pa->DimCu = pa->DimCo = {300, 300, model::TForme::fRonde};
    pa->DimTP = {trou, trou, model::TForme::fRonde};
    pa->FaceIdem = true;
    return c.LPa.Add(std::move(pa));
}

TEST(ImagePartie, LesCouleursDuDessinEtDeSonSvg) {
    model::TComposant c;
    Pastille(c, {500, 500}, model::kSetCu, 0);
    Pastille(c, {1500, 500}, model::kSetCo, 0);
    Pastille(c, {2500, 500}, model::kSetCuCo, 100);
    auto co = std::make_unique<model::TContour>(TPoint{0, 1500}, TPoint{3000, 1500});
    co->Width = 40;
    c.LCo.Add(std::move(co));
    footprint::TBlock b;
    ASSERT_TRUE(b.Creer(c, {-10, -10}, 1, {3010, 2010}));
    footprint::TOption o;
    o.Couleur[1] = 0x00FFFF; // contours yellow
    o.Couleur[2] = 0xFF0000; // pads of both faces blue
    const render::TCopieBloc copie =
        footprint::ImagePartie(b, 3000, 2000, footprint::EtatImagePartie(o, true, false));
    ASSERT_EQ(copie.Png.size(), QSize(300, 200));

    test_support::DossierTemporaire tmp;
    const std::string svg = tmp.Fichier("partie.svg");
    const std::string rendu = tmp.Fichier("partie.png");
    std::ofstream(svg, std::ios::binary) << copie.Svg.toStdString();
    test_support::SortieDe("rsvg-convert", {"--dpi-x", "254", "--dpi-y", "254",
                                            "--background-color", "white", "-o", rendu, svg});
    const QImage lu(QString::fromStdString(rendu));
    ASSERT_EQ(lu.size(), copie.Png.size());

    const struct {
        QPoint Pixel;
        QRgb Couleur;
    } cas[] = {
        {{10, 190}, qRgb(255, 255, 255)}, // background
        {{50, 50}, qRgb(0, 128, 0)},      // copper side
        {{150, 50}, qRgb(255, 0, 0)},     // component side
        {{262, 50}, qRgb(0, 0, 255)},     // both faces
        {{250, 50}, qRgb(255, 255, 255)}, // hole
        {{150, 150}, qRgb(255, 255, 0)},  // contour
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(testing::Message() << k.Pixel.x() << "," << k.Pixel.y());
        EXPECT_EQ(copie.Png.pixel(k.Pixel) & 0xFFFFFF, k.Couleur & 0xFFFFFF);
        EXPECT_EQ(lu.pixel(k.Pixel) & 0xFFFFFF, k.Couleur & 0xFFFFFF);
    }
}

} // namespace
