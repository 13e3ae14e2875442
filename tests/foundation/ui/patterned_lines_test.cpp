// Turned texts by picture, on the pixels of an image.
#include "foundation/patterned_lines.h"

#include "platform/ui/qt_canvas.h"

#include <gtest/gtest.h>

#include <set>

using namespace foundation;

namespace {

std::set<QRgb> Couleurs(const QImage& im) {
    std::set<QRgb> r;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            r.insert(im.pixel(x, y));
    return r;
}

} // namespace

TEST(EcrireTexteVertical, ImageTransparenteLaisseLeFond) {
    platform::QtImageCanvas c(80, 120, 0x00FF00);
    EcrireTexteVertical(c, {20, 100}, "Texte", 3, 0, 0x0000FF, 20, 0, "Arial");
    EXPECT_EQ(Couleurs(c.Image()), (std::set<QRgb>{0xFF00FF00, 0xFFFF0000}));
}

TEST(EcrireTexteVertical, ImageOpaqueCopieLeFondBlanc) {
    platform::QtImageCanvas c(80, 120, 0x00FF00);
    EcrireTexteVertical(c, {20, 100}, "Texte", 2, 0, 0x0000FF, 20, 0, "Arial");
    EXPECT_EQ(Couleurs(c.Image()), (std::set<QRgb>{0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF}));
    // The picture ends at the point going upward from it: nothing below it.
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(c.Image().pixel(x, 100), 0xFF00FF00);
    EXPECT_NE(c.Image().pixel(21, 99), 0xFF00FF00);
}

TEST(EcrireTexteVertical, LesTroisMethodesEcriventLeMemeTexte) {
    // The same letters whatever the method: compare the ink columns.
    auto encre = [](int mode) {
        platform::QtImageCanvas c(80, 120);
        EcrireTexteVertical(c, {20, 100}, "Texte", mode, 0, 0x000000, 20, 0, "Arial");
        int n = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 80; ++x)
                n += c.Image().pixel(x, y) == 0xFF000000;
        return n;
    };
    const int n1 = encre(1), n2 = encre(2), n3 = encre(3);
    EXPECT_GT(n1, 50);
    EXPECT_EQ(n2, n3);
    EXPECT_NEAR(n1, n2, n2 / 5);
}
