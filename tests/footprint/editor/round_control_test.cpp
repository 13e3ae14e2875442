// The round angle control: a left click picks the direction from the centre
// snapped to 45 degrees and tells it; SetAngle takes only a new angle of
// 0 ... 360; the needle inverts the dial under it.
#include "footprint/editor/round_control.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using footprint::TRond;

TEST(RondAngle, SeizeClicsAutourDuCentre) {
    // Points about the centre (40, 40) of the 80-pixel dial, at the direction
    // in degrees named first (counter-clockwise, the screen's Y downward).
    struct TCas {
        int Direction, X, Y, Angle;
    };
    const TCas cas[] = {
        {0, 70, 40, 0},     {20, 68, 30, 0},    {25, 67, 27, 45},   {70, 50, 12, 90},
        {90, 40, 10, 90},   {115, 27, 13, 135}, {135, 19, 19, 135}, {160, 12, 30, 180},
        {180, 10, 40, 180}, {200, 12, 50, 180}, {225, 19, 61, 225}, {250, 30, 68, 270},
        {270, 40, 70, 270}, {290, 50, 68, 270}, {315, 61, 61, 315}, {340, 68, 50, 360},
    };
    for (const TCas& c : cas) {
        TRond rond;
        QSignalSpy changes(&rond, &TRond::OnChange);
        QTest::mouseClick(&rond, Qt::LeftButton, {}, QPoint(c.X, c.Y));
        EXPECT_EQ(rond.Angle(), c.Angle) << c.Direction;
        EXPECT_EQ(changes.count(), 1) << c.Direction;
        EXPECT_EQ(footprint::AngleDuClic(80, c.X, c.Y), c.Angle) << c.Direction;
    }
}

TEST(RondAngle, AutresBoutonsEtCentreSansEffet) {
    TRond rond;
    QSignalSpy changes(&rond, &TRond::OnChange);
    QTest::mouseClick(&rond, Qt::RightButton, {}, QPoint(40, 10));
    QTest::mouseClick(&rond, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(rond.Angle(), 35);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(footprint::AngleDuClic(80, 40, 40), std::nullopt);
}

TEST(RondAngle, SetAngleNeRetientQueLesNouveauxAnglesValides) {
    TRond rond;
    QSignalSpy changes(&rond, &TRond::OnChange);
    for (const int refuse : {361, -1, 35})
        rond.SetAngle(refuse);
    EXPECT_EQ(rond.Angle(), 35);
    EXPECT_EQ(changes.count(), 0);
    rond.SetAngle(360);
    EXPECT_EQ(rond.Angle(), 360);
    EXPECT_EQ(changes.count(), 1);
}

TEST(RondAngle, LAiguilleInverseLeCadran) {
    TRond rond;
    rond.SetAngle(0);
    const QImage droite = rond.Dessin();
    rond.SetAngle(180);
    const QImage gauche = rond.Dessin();
    // The horizontal axis is inverted on the needle's side only.
    EXPECT_EQ(droite.pixel(20, 40), gauche.pixel(60, 40));
    EXPECT_NE(droite.pixel(60, 40), droite.pixel(20, 40));
    EXPECT_EQ(droite.pixel(60, 40), gauche.pixel(20, 40));
    // The blue vertical axis and the red cardinal markers.
    EXPECT_EQ(droite.pixel(40, 20), qRgb(0, 0, 255));
    EXPECT_EQ(droite.pixel(2, 40), qRgb(255, 0, 0));
}

} // namespace
