// The overlay's ghosts shown again only where they cross: the tiles a
// drawing touched hold every pixel it changed, long lines drawn in clipped
// pieces have the pixels of the line drawn whole, and the same drawing again
// leaves the image as it was.
#include "document/ui/overlay.h"
#include "platform/ui/qt_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace document_test {
namespace {

using platform::TPenMode;
using platform::TPenStyle;
using platform::TPoint;

constexpr int kLargeur = 640, kHauteur = 480;

// Lines across the surface and far beyond it, thin and wide, one at a time
// and in batches, with a few compact figures, in the inverting pen.
void Fantomes(platform::Canvas& c) {
    uint32_t etat = 2024;
    auto hasard = [&](int n) {
        etat = etat * 1664525u + 1013904223u;
        return static_cast<int32_t>((etat >> 8) % static_cast<uint32_t>(n));
    };
    c.Brush.Style = platform::TBrushStyle::bsClear;
    std::vector<platform::TTrait> lot;
    for (int i = 0; i < 24; ++i) {
        const TPoint a{hasard(3 * kLargeur) - kLargeur, hasard(3 * kHauteur) - kHauteur};
        const TPoint b{hasard(3 * kLargeur) - kLargeur, hasard(3 * kHauteur) - kHauteur};
        const int32_t largeur = i % 3 == 0 ? 2 + hasard(12) : 1;
        if (i % 4 == 3) {
            lot.push_back({a, b, largeur});
            continue;
        }
        c.Pen = {platform::clBlack, largeur, TPenStyle::psSolid, TPenMode::pmNot};
        c.MoveTo(a.X, a.Y);
        c.LineTo(b.X, b.Y);
    }
    c.Pen = {platform::clBlack, 1, TPenStyle::psSolid, TPenMode::pmNot};
    c.Traits(lot);
    c.Pen = {platform::clBlack, 1, TPenStyle::psDot, TPenMode::pmNot};
    c.MoveTo(5, 470);
    c.LineTo(630, 20);
    c.Pen = {0x3366CC, 3, TPenStyle::psSolid, TPenMode::pmXor};
    c.Rectangle(100, 100, 180, 150);
    c.Ellipse(300, 200, 360, 290);
    const TPoint polygone[] = {{400, 50}, {470, 120}, {420, 160}};
    c.Polygon(polygone);
    const TPoint ligne[] = {{20, 300}, {600, 310}, {40, 460}};
    c.Polyline(ligne);
}

TEST(Calque, FantomesMontresParTuilesCommeDessinesEntiers) {
    QImage base(kLargeur, kHauteur, QImage::Format_RGB32);
    for (int y = 0; y < kHauteur; ++y)
        for (int x = 0; x < kLargeur; ++x)
            base.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    // What the ghosts look like drawn whole, straight over the image.
    QImage attendu = base.copy();
    {
        platform::QtCanvas c(attendu);
        Fantomes(c);
    }
    ASSERT_NE(attendu, base);

    document::TCalque calque;
    calque.Dimensionner(base.size());
    QImage ecran = base.copy();
    auto montrer = [&] {
        std::vector<QRect> zones;
        calque.Inverser(Fantomes, &zones);
        for (const QRect& z : zones)
            calque.Composer(base, ecran, z);
    };
    montrer();
    EXPECT_EQ(ecran, attendu);
    QImage tout(base.size(), QImage::Format_RGB32);
    calque.Composer(base, tout, tout.rect());
    EXPECT_EQ(tout, attendu);

    // Drawn again: gone, pixel for pixel.
    montrer();
    EXPECT_EQ(ecran, base);
    calque.Composer(base, tout, tout.rect());
    EXPECT_EQ(tout, base);
}

// The tiles cover what a line touches, cut to the surface, whatever its
// size and place; a diagonal across the surface holds a strip of it.
TEST(Calque, TuilesDUnTraitDansLaSurface) {
    struct Cas {
        const char* nom;
        TPoint a, b;
        int32_t marge;
    } cas[] = {
        {"horizontal", {-50, 40}, {900, 40}, 2},
        {"vertical", {333, -9000}, {333, 9000}, 3},
        {"diagonale", {-1000000, -1000000}, {1000000, 1000000}, 2},
        {"point", {17, 17}, {17, 17}, 5},
        {"dehors", {-500, -500}, {-10, -400}, 2},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        document::TTuilesTouchees t;
        t.Dimensionner(kLargeur, kHauteur);
        t.AjouterTrait(k.a, k.b, k.marge);
        QImage couvert(kLargeur, kHauteur, QImage::Format_RGB32);
        couvert.fill(0);
        int64_t aire = 0;
        for (const QRect& r : t.Rectangles()) {
            EXPECT_TRUE(couvert.rect().contains(r));
            aire += int64_t{r.width()} * r.height();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    couvert.setPixel(x, y, 0xFFFFFFFFu);
        }
        // Every pixel within the margin of the segment is covered.
        QImage trace(kLargeur, kHauteur, QImage::Format_RGB32);
        trace.fill(0);
        {
            platform::QtCanvas c(trace);
            c.Pen = {platform::clWhite, 2 * k.marge - 1, TPenStyle::psSolid, TPenMode::pmCopy};
            c.MoveTo(k.a.X, k.a.Y);
            c.LineTo(k.b.X, k.b.Y);
        }
        int manques = 0;
        for (int y = 0; y < kHauteur; ++y)
            for (int x = 0; x < kLargeur; ++x)
                if ((trace.pixel(x, y) & 0xFFFFFFu) != 0 && (couvert.pixel(x, y) & 0xFFFFFFu) == 0)
                    ++manques;
        EXPECT_EQ(manques, 0);
        EXPECT_EQ(t.IsVide(), std::string(k.nom) == "dehors");
        if (std::string(k.nom) == "diagonale")
            EXPECT_LT(aire, int64_t{kLargeur} * kHauteur / 4);
    }
}

// A tool's drawings go to the overlay and the window is shown what changed:
// a ghost and its second drawing, a mark, and everything at the clearing.
TEST(Calque, UnOutilMontreCeQuIlChange) {
    document::TCalque calque;
    calque.Dimensionner({kLargeur, kHauteur});
    std::vector<platform::TRect> montres;
    document::TCalqueOutil outil(calque, [&](const platform::TRect& r) { montres.push_back(r); });
    const document::TDessinCalque rectangle = [](platform::Canvas& c) {
        c.Pen = {platform::clBlack, 1, TPenStyle::psSolid, TPenMode::pmNot};
        c.Brush.Style = platform::TBrushStyle::bsClear;
        c.Rectangle(10, 20, 50, 60);
    };
    outil.Inverser(rectangle);
    ASSERT_EQ(montres.size(), 1u);
    const platform::TRect r = montres[0];
    EXPECT_TRUE(r.Left <= 10 && r.Top <= 20 && r.Right >= 50 && r.Bottom >= 60);
    EXPECT_FALSE(calque.IsVide());
    outil.Inverser(rectangle);
    ASSERT_EQ(montres.size(), 2u);
    EXPECT_EQ(montres[1], r);
    outil.Marquer(rectangle, platform::TColor{0x0000FF});
    EXPECT_EQ(montres.size(), 3u);
    outil.Effacer();
    EXPECT_TRUE(calque.IsVide());
    EXPECT_EQ(montres.back(), (platform::TRect{0, 0, kLargeur, kHauteur}));
}

} // namespace
} // namespace document_test
