// The drawing surface: its canvas, its clearing, its paint event and the
// presses on its scroll bars.
#include "foundation/ui/drawing_surface.h"

#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace foundation;

namespace {

bool Uniforme(const QImage& im, QRgb couleur) {
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixel(x, y) != couleur)
                return false;
    return true;
}

QImage Vue(TScrollBoxPaint& b) {
    return b.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(TScrollBoxPaint, EffacerRemplitToutMalgreLeDefilement) {
    TScrollBoxPaint b;
    b.resize(200, 150);
    b.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b.horizontalScrollBar()->setRange(0, 500);
    b.horizontalScrollBar()->setValue(200);
    b.show();
    QCoreApplication::processEvents();
    b.Effacer(0x0000FF);
    EXPECT_TRUE(Uniforme(b.Image(), 0xFFFF0000));
    EXPECT_TRUE(Uniforme(Vue(b), 0xFFFF0000));
    EXPECT_EQ(b.Canvas().Brush.Color, 0x0000FF);
}

TEST(TScrollBoxPaint, SansGestionnaireSeulLeFond) {
    TScrollBoxPaint b;
    b.resize(120, 80);
    b.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Uniforme(Vue(b), b.palette().color(QPalette::Window).rgb()));
}

TEST(TScrollBoxPaint, OnPaintEtDessinHorsPeinture) {
    TScrollBoxPaint b;
    int peintures = 0;
    b.OnPaint = [&](TScrollBoxPaint* s) {
        EXPECT_EQ(s, &b);
        ++peintures;
        platform::Canvas& c = s->Canvas();
        c.Brush = {0x00FF00, platform::TBrushStyle::bsSolid};
        c.FillRect({0, 0, 10, 10});
    };
    b.resize(120, 80);
    b.show();
    QCoreApplication::processEvents();
    EXPECT_GE(peintures, 1);
    EXPECT_EQ(Vue(b).pixel(5, 5), 0xFF00FF00);

    // Drawing outside the paint event shows at once and runs no OnPaint.
    const int avant = peintures;
    platform::Canvas& c = b.Canvas();
    c.Pen = {0x0000FF, 3, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
    c.MoveTo(20, 40);
    c.LineTo(100, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(peintures, avant);
    EXPECT_EQ(Vue(b).pixel(60, 40), 0xFFFF0000);

    // Asked again, the area is cleared and painted by OnPaint.
    b.Invalider();
    QCoreApplication::processEvents();
    EXPECT_EQ(peintures, avant + 1);
    EXPECT_NE(Vue(b).pixel(60, 40), 0xFFFF0000);

    // The same canvas after a resize.
    b.resize(220, 160);
    QCoreApplication::processEvents();
    EXPECT_EQ(&b.Canvas(), &c);
    EXPECT_EQ(b.Image().width(), b.viewport()->width());
    EXPECT_EQ(c.Largeur(), b.viewport()->width());
}

TEST(TScrollBoxPaint, DesZonesPoseesEnUneFois) {
    // Zones of an image put over the client area: those pixels change, the
    // rest stays, parts beyond the area are left out, and the view shows it.
    TScrollBoxPaint b;
    b.resize(120, 80);
    b.show();
    QCoreApplication::processEvents();
    b.Effacer(0xFFFFFF);
    QImage image(b.Image().size(), QImage::Format_RGB32);
    image.fill(0xFF00FF00u);
    const std::vector<QRect> zones{
        {0, 0, 10, 5}, {30, 20, 3, 40}, {110, 70, 50, 50}, {5, 2, 20, 2}};
    b.PoserZones(image, zones);
    QCoreApplication::processEvents();
    const QRect surface = b.Image().rect();
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const bool dedans = std::any_of(zones.begin(), zones.end(),
                                            [&](const QRect& z) { return z.contains(x, y); });
            ASSERT_EQ(b.Image().pixel(x, y), dedans ? 0xFF00FF00u : 0xFFFFFFFFu) << x << ", " << y;
        }
    EXPECT_EQ(Vue(b), b.Image());
}

TEST(TScrollBoxPaint, PressionSurUneBarreDeDefilement) {
    TScrollBoxPaint b;
    int gauche = 0, droite = 0;
    b.OnNCLButtonDown = [&](TScrollBoxPaint*) { ++gauche; };
    b.OnNCRButtonDown = [&](TScrollBoxPaint*) { ++droite; };
    b.resize(200, 150);
    b.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QScrollBar* barre = b.horizontalScrollBar();
    barre->setRange(0, 500);
    barre->setPageStep(50);
    b.show();
    QCoreApplication::processEvents();
    QTest::mouseClick(barre, Qt::LeftButton, {}, QPoint(barre->width() - 30, barre->height() / 2));
    EXPECT_EQ(gauche, 1);
    EXPECT_GT(barre->value(), 0);
    QTest::mousePress(barre, Qt::RightButton, {}, QPoint(10, barre->height() / 2));
    EXPECT_EQ(droite, 1);
    // A press on the client area is not one.
    QTest::mouseClick(b.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(gauche, 1);
}
