/*
 * Checks the geometry routines on zoom factors, grids, points, rotation, scaling, boxes and
 * segments, mostly with results worked out by hand. Coordinates are 32-bit integers, and a result
 * that does not fit raises EDebordement. Many routines write through a reference, so the tests
 * load it with a known value first and verify that a refused call left it alone. Rounding differs
 * between routines: some cut toward zero, others round halves to the even neighbour. The tests
 * share no state and can run in any order.
 */
#include "foundation/errors.h"
#include "foundation/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

using namespace foundation;
using platform::ssAlt;
using platform::ssCtrl;
using platform::ssShift;

namespace {

// Takes the point by value and returns the turned copy, so that a rotation fits inside a
// comparison. The tests that check a point after a throw call TournerPoint directly, because this
// copy would be lost.
TPoint Tourne(TPoint p, TPoint centre, int32_t angle) {
    TournerPoint(p, centre, angle);
    return p;
}

} // namespace

// ---- Zoom table

TEST(Zoom, NextFactor) {
    double z = -1;
    // 8 is the last factor, so there is no next one and z must keep its -1.
    EXPECT_FALSE(ZoomSuivant(z, 8));
    EXPECT_EQ(z, -1);
    EXPECT_FALSE(ZoomSuivant(z, 12));
    // The search wants the first factor strictly above the given one: 0.9 gives 1, and 1 gives
    // 1.5. The start value need not be in the table.
    EXPECT_TRUE(ZoomSuivant(z, 0.9));
    EXPECT_EQ(z, 1);
    EXPECT_TRUE(ZoomSuivant(z, 1));
    EXPECT_EQ(z, 1.5);
    EXPECT_TRUE(ZoomSuivant(z, 0));
    EXPECT_EQ(z, 0.2);
    EXPECT_TRUE(ZoomSuivant(z, 6));
    EXPECT_EQ(z, 8);
}

TEST(Zoom, PreviousFactor) {
    double z = -1;
    EXPECT_FALSE(ZoomPrecedent(z, 0.2));
    EXPECT_EQ(z, -1);
    EXPECT_FALSE(ZoomPrecedent(z, 0.1));
    // Mirror of the search upward: the nearest factor strictly below, so both 0.9 and 1 give 0.8,
    // and 100 falls back to the top entry 8.
    EXPECT_TRUE(ZoomPrecedent(z, 0.9));
    EXPECT_EQ(z, 0.8);
    EXPECT_TRUE(ZoomPrecedent(z, 1));
    EXPECT_EQ(z, 0.8);
    EXPECT_TRUE(ZoomPrecedent(z, 100));
    EXPECT_EQ(z, 8);
}

TEST(Zoom, IndexOfAFactor) {
    const double facteurs[] = {0.2, 0.5, 0.8, 1, 1.5, 2, 4, 6, 8};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(IndiceZoom(facteurs[i]), i);
    // A factor between two entries is not taken to the nearest one; -1 tells the caller that it is
    // not in the table.
    EXPECT_EQ(IndiceZoom(1.25), -1);
    EXPECT_EQ(IndiceZoom(0), -1);
    // NaN differs from every number, so an equality search must end without a match.
    EXPECT_EQ(IndiceZoom(std::numeric_limits<double>::quiet_NaN()), -1);
}

// ---- Grid

TEST(Grid, IsMultiple) {
    EXPECT_TRUE(IsMultiple(508, 254));
    EXPECT_FALSE(IsMultiple(256, 254));
    EXPECT_TRUE(IsMultiple(0, 254));
    EXPECT_TRUE(IsMultiple(-508, 254));
    // The step is a real number: 127 is 2 × 63.5, although 63.5 is not an integer.
    EXPECT_TRUE(IsMultiple(127, 63.5));
    EXPECT_FALSE(IsMultiple(128, 63.5));
}

TEST(Grid, IsAuPasWithinTwoUnitsForFineSteps) {
    // The tolerance applies on both sides of a multiple: 52 is 50 + 2 and 48 is 50 - 2, while 53
    // and 47 are 3 away. The value 1 passes because it is near the multiple 0.
    EXPECT_TRUE(IsAuPas(52, 50));
    EXPECT_FALSE(IsAuPas(53, 50));
    EXPECT_TRUE(IsAuPas(48, 50));
    EXPECT_FALSE(IsAuPas(47, 50));
    EXPECT_TRUE(IsAuPas(-52, 50));
    EXPECT_FALSE(IsAuPas(-53, 50));
    EXPECT_TRUE(IsAuPas(1, 50));
    // 63.5 itself is still a fine step.
    EXPECT_TRUE(IsAuPas(129, 63.5));
    EXPECT_FALSE(IsAuPas(130, 63.5));
}

TEST(Grid, IsAuPasExactForCoarseSteps) {
    // 256 is also 2 away from a multiple, but at a step of 254 the tolerance is gone.
    EXPECT_FALSE(IsAuPas(256, 254));
    EXPECT_TRUE(IsAuPas(508, 254));
    EXPECT_FALSE(IsAuPas(509, 254));
    EXPECT_TRUE(IsAuPas(-254, 254));
}

TEST(Grid, PointAuPasTruncatesTowardZeroThenRounds) {
    // 130 / 50 = 2.6 is cut to 2 steps, giving 100, where the nearest grid point would be 150.
    // Cutting toward zero makes the negative side its mirror image.
    TPoint p{130, -130};
    PointAuPas(p, 50);
    EXPECT_EQ(p, (TPoint{100, -100}));
    p = {49, -49};
    PointAuPas(p, 50);
    EXPECT_EQ(p, (TPoint{0, 0}));
    // 63.5 × 3 = 190.5 and 63.5 × 5 = 317.5: halves go to the even neighbour.
    p = {200, -200};
    PointAuPas(p, 63.5);
    EXPECT_EQ(p, (TPoint{190, -190}));
    p = {330, -330};
    PointAuPas(p, 63.5);
    EXPECT_EQ(p, (TPoint{318, -318}));
    // With a step of 1 both limits of the 32-bit range must come back unchanged, so the passage
    // through a real number may not lose a unit.
    p = {INT32_MAX, INT32_MIN};
    PointAuPas(p, 1);
    EXPECT_EQ(p, (TPoint{INT32_MAX, INT32_MIN}));
}

TEST(Grid, AStepThatIsNotPositiveMeansNoGrid) {
    // Infinity is in the list too, although it is positive. NaN needs its own care: a test written
    // `pas <= 0` is false for it and would let it through to the division.
    const double sansGrille[] = {0, -0.0, -50, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity()};
    for (double pas : sansGrille) {
        EXPECT_TRUE(IsMultiple(7, pas)) << pas;
        EXPECT_TRUE(IsAuPas(7, pas)) << pas;
        // Without a grid every value counts as on it, and a point stays where it is.
        TPoint p{7, -13};
        PointAuPas(p, pas);
        EXPECT_EQ(p, (TPoint{7, -13})) << pas;
    }
}

// ---- Points

TEST(PointRoutines, MoveAndDifference) {
    EXPECT_TRUE(MemePoint({1, 2}, {1, 2}));
    EXPECT_FALSE(MemePoint({1, 2}, {2, 1}));
    TPoint d{};
    // The displacement is second point minus first: -5 - 10 = -15 and 50 - 20 = 30. Adding it to
    // the first point, as done below, leads to the second.
    DeplacementEntre({10, 20}, {-5, 50}, d);
    EXPECT_EQ(d, (TPoint{-15, 30}));
    TPoint p{10, 20};
    DeplacerPoint(p, {-15, 30});
    EXPECT_EQ(p, (TPoint{-5, 50}));
}

TEST(PointRoutines, OverflowRaisesAndLeavesThePoint) {
    TPoint p{INT32_MAX, 0};
    EXPECT_THROW(DeplacerPoint(p, {1, 0}), EDebordement);
    EXPECT_EQ(p, (TPoint{INT32_MAX, 0}));
    // X alone would fit, as 0 + 5, but Y overflows. X must still be 0 afterwards, so both sums
    // have to be checked before either is stored.
    p = {0, INT32_MIN};
    EXPECT_THROW(DeplacerPoint(p, {5, -1}), EDebordement);
    EXPECT_EQ(p, (TPoint{0, INT32_MIN}));
    TPoint d{3, 4};
    // 1 - INT32_MIN is 2147483649, two more than INT32_MAX.
    EXPECT_THROW(DeplacementEntre({INT32_MIN, 0}, {1, 0}, d), EDebordement);
    EXPECT_EQ(d, (TPoint{3, 4}));
    p = {INT32_MAX - 1, 0};
    DeplacerPoint(p, {1, 0});
    EXPECT_EQ(p.X, INT32_MAX);
}

TEST(PointRoutines, MiddleNeverOverflowsAndTruncatesTowardZero) {
    TPoint m{};
    // The sum of the coordinates leaves 32 bits here although the middle fits, so the addition
    // needs a wider type.
    PointMilieu({INT32_MAX, INT32_MIN}, {INT32_MAX - 2, INT32_MIN}, m);
    EXPECT_EQ(m, (TPoint{INT32_MAX - 1, INT32_MIN}));
    // -1.5 and 1.5 become -1 and 1; a shift to the right would give -2 for the first.
    PointMilieu({-3, 3}, {0, 0}, m);
    EXPECT_EQ(m, (TPoint{-1, 1}));
    PointMilieu({INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, m);
    EXPECT_EQ(m, (TPoint{0, 0}));
}

TEST(PointRoutines, ShiftLocksAnAxis) {
    TPoint d{};
    DeplacementSelonShift({10, 10}, {15, 30}, 0, d);
    EXPECT_EQ(d, (TPoint{5, 20}));
    // Despite the routine's name, ssShift has no effect of its own. ssAlt cancels the X part and
    // ssCtrl the Y part, so both together leave no movement.
    DeplacementSelonShift({10, 10}, {15, 30}, ssShift, d);
    EXPECT_EQ(d, (TPoint{5, 20}));
    DeplacementSelonShift({10, 10}, {15, 30}, ssAlt, d);
    EXPECT_EQ(d, (TPoint{0, 20}));
    DeplacementSelonShift({10, 10}, {15, 30}, ssCtrl, d);
    EXPECT_EQ(d, (TPoint{5, 0}));
    DeplacementSelonShift({10, 10}, {15, 30}, ssAlt | ssCtrl, d);
    EXPECT_EQ(d, (TPoint{0, 0}));

    TPoint p{15, 30};
    BloquerSelonShift(p, {10, 10}, 0);
    EXPECT_EQ(p, (TPoint{15, 30}));
    // Same keys, but applied to a position: the locked coordinate takes the value of the reference
    // point, here X = 10, instead of becoming 0.
    BloquerSelonShift(p, {10, 10}, ssAlt);
    EXPECT_EQ(p, (TPoint{10, 30}));
    p = {15, 30};
    BloquerSelonShift(p, {10, 10}, ssCtrl);
    EXPECT_EQ(p, (TPoint{15, 10}));
    p = {15, 30};
    BloquerSelonShift(p, {10, 10}, ssAlt | ssCtrl | ssShift);
    EXPECT_EQ(p, (TPoint{10, 10}));
}

TEST(PointRoutines, PointInRectangleEdgesIncluded) {
    // The two corners may be given in any order, so the routine has to sort each axis for itself.
    // A point lying on an edge or a corner is inside.
    EXPECT_TRUE(PointDansRect({5, 5}, {0, 0}, {10, 10}));
    EXPECT_TRUE(PointDansRect({5, 5}, {10, 10}, {0, 0}));
    EXPECT_TRUE(PointDansRect({0, 10}, {10, 0}, {0, 10}));
    EXPECT_TRUE(PointDansRect({10, 5}, {0, 10}, {10, 0}));
    EXPECT_FALSE(PointDansRect({11, 5}, {0, 0}, {10, 10}));
    EXPECT_FALSE(PointDansRect({5, -1}, {0, 10}, {10, 0}));
}

TEST(PointRoutines, Mirror) {
    TPoint p{10, 20};
    // true reflects X about the centre: 2 × 100 - 10 = 190. false reflects Y: 2 × (-5) - 20 = -30.
    // The other coordinate is left as it is.
    MiroirPoint(p, {100, 0}, true);
    EXPECT_EQ(p, (TPoint{190, 20}));
    MiroirPoint(p, {0, -5}, false);
    EXPECT_EQ(p, (TPoint{190, -30}));
    // 2 × 1.5e9 does not fit in 32 bits, the result does.
    p = {2000000000, 0};
    MiroirPoint(p, {1500000000, 0}, true);
    EXPECT_EQ(p.X, 1000000000);
    p = {-2000000000, 0};
    // 2 × 1500000000 + 2000000000 = 5000000000 does not fit, and the point keeps its old X.
    EXPECT_THROW(MiroirPoint(p, {1500000000, 0}, true), EDebordement);
    EXPECT_EQ(p.X, -2000000000);
}

TEST(PointRoutines, DistanceBeyond463MillimetresIsExact) {
    EXPECT_DOUBLE_EQ(DistanceEntre({0, 0}, {3, 4}), 5);
    EXPECT_DOUBLE_EQ(DistanceEntre({0, 0}, {50000, 0}), 50000);
    // 46341 is the first integer whose square, 2147488281, exceeds INT32_MAX. Squares kept in 32
    // bits would go wrong from here on.
    EXPECT_DOUBLE_EQ(DistanceEntre({-46341, 0}, {0, 46341}), 46341 * std::numbers::sqrt2);
    EXPECT_DOUBLE_EQ(DistanceEntre({100000, -200000}, {400000, 200000}), 500000);
    // Each difference is 2^32 - 1, so the subtraction itself must be done in a wider type, before
    // any squaring.
    EXPECT_DOUBLE_EQ(DistanceEntre({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}),
                     4294967295.0 * std::numbers::sqrt2);
    EXPECT_EQ(DistanceEntre({7, 7}, {7, 7}), 0);
}

TEST(PointRoutines, RealDistanceSubstituteOnlyWhenNotFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_DOUBLE_EQ(DistanceEntreR(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(DistanceEntreR(1.5, -2.5, 1.5, 7.5), 10);
    // A finite distance is returned even when it is larger than the substitute 2147483647.
    EXPECT_DOUBLE_EQ(DistanceEntreR(0, 0, 3e9, 4e9), 5e9);
    // The square of 3e200 exceeds the range of a double, yet the distance does not. A plain square
    // root of the sum of squares would yield infinity and wrongly bring in the substitute.
    EXPECT_DOUBLE_EQ(DistanceEntreR(0, 0, 3e200, 4e200), 5e200);
    // Here the distance itself, about 2.4e308, is too large for a double.
    EXPECT_EQ(DistanceEntreR(0, 0, 1.7e308, 1.7e308), 2147483647.0);
    EXPECT_EQ(DistanceEntreR(0, 0, inf, 0), 2147483647.0);
    EXPECT_EQ(DistanceEntreR(nan, 0, 0, 0), 2147483647.0);
}

TEST(PointRoutines, AngleOfASegment) {
    const double pi = std::numbers::pi;
    // Two equal points have no direction; the routine answers 0.
    EXPECT_EQ(AngleSegment({5, 5}, {5, 5}), 0);
    EXPECT_DOUBLE_EQ(AngleSegment({0, 0}, {10, 0}), 0);
    EXPECT_DOUBLE_EQ(AngleSegment({0, 0}, {0, 10}), pi / 2);
    EXPECT_DOUBLE_EQ(AngleSegment({0, 0}, {0, -10}), -pi / 2);
    // A segment pointing left gives +π, not -π.
    EXPECT_DOUBLE_EQ(AngleSegment({0, 0}, {-10, 0}), pi);
    EXPECT_DOUBLE_EQ(AngleSegment({0, 0}, {10, -10}), -pi / 4);
    EXPECT_DOUBLE_EQ(AngleSegment({10, 10}, {0, 20}), 3 * pi / 4);
    // The difference 2^32 - 1 would wrap to -1 in 32 bits and turn the answer into π.
    EXPECT_DOUBLE_EQ(AngleSegment({INT32_MIN, 0}, {INT32_MAX, 0}), 0);
}

TEST(PointRoutines, CosAndSinAreExactAtRightAngles) {
    struct Cas {
        double angle, c, s;
    };
    // Compared with EXPECT_EQ on purpose. π has no exact double, so the library cosine of π / 2 is
    // a tiny number instead of 0, and right angles need separate treatment. 3600090 is 10000 full
    // turns plus 90.
    const Cas cas[] = {{0, 1, 0},   {90, 0, 1},   {180, -1, 0},  {270, 0, -1},
                       {360, 1, 0}, {-90, 0, -1}, {-180, -1, 0}, {-270, 0, 1},
                       {450, 0, 1}, {720, 1, 0},  {-720, 1, 0},  {3600090, 0, 1}};
    for (const auto& c : cas) {
        EXPECT_EQ(CosDegre(c.angle), c.c) << c.angle;
        EXPECT_EQ(SinDegre(c.angle), c.s) << c.angle;
    }
    // The halves must be exact as well, because the rounding of rotated points at 30° or 60°
    // depends on them.
    EXPECT_EQ(SinDegre(30), 0.5);
    EXPECT_EQ(CosDegre(60), 0.5);
    EXPECT_EQ(SinDegre(150), 0.5);
    EXPECT_EQ(SinDegre(-30), -0.5);
    EXPECT_EQ(CosDegre(45), SinDegre(45));
    EXPECT_EQ(CosDegre(45), std::numbers::sqrt2 / 2);
    // 7.25 is exact in binary, so the repeated addition does not drift. The reference is computed
    // in long double to keep its own error small beside the tolerance.
    for (double a = -400; a <= 400; a += 7.25) {
        const long double rad = a * std::numbers::pi_v<long double> / 180;
        EXPECT_NEAR(CosDegre(a), static_cast<double>(std::cos(rad)), 4e-16) << a;
        EXPECT_NEAR(SinDegre(a), static_cast<double>(std::sin(rad)), 4e-16) << a;
    }
    EXPECT_TRUE(std::isnan(CosDegre(std::numeric_limits<double>::infinity())));
}

TEST(PointRoutines, Swap) {
    TPoint a{1, 2};
    TPoint b{-3, 4};
    EchangerPoint(a, b);
    EXPECT_EQ(a, (TPoint{-3, 4}));
    EXPECT_EQ(b, (TPoint{1, 2}));
}

// ---- Rotation

TEST(Rotation, RightAnglesAreExactIntegerMaps) {
    struct Cas {
        TPoint p, centre;
        int32_t angle;
        TPoint attendu;
    };
    // A quarter turn takes an offset (x, y) to (-y, x), with no sine or rounding involved. For
    // {-1500, -2500} about {1000, -2000} the offset is (-2500, -500), which becomes (500, -2500),
    // and adding the centre gives {1500, -4500}. Angles that differ by full turns, such as 90,
    // -270 and 450, must agree.
    const Cas cas[] = {
        {{10, 0}, {0, 0}, 90, {0, 10}},
        {{10, 0}, {0, 0}, -270, {0, 10}},
        {{10, 0}, {0, 0}, 450, {0, 10}},
        {{10, 0}, {0, 0}, 270, {0, -10}},
        {{10, 0}, {0, 0}, -90, {0, -10}},
        {{10, 0}, {0, 0}, 630, {0, -10}},
        {{10, 0}, {0, 0}, 180, {-10, 0}},
        {{10, 0}, {0, 0}, -180, {-10, 0}},
        {{10, 0}, {0, 0}, 540, {-10, 0}},
        {{3, 7}, {0, 0}, 90, {-7, 3}},
        {{3, 7}, {0, 0}, 180, {-3, -7}},
        {{3, 7}, {0, 0}, 270, {7, -3}},
        // Negative coordinates and a centre elsewhere.
        {{-1500, -2500}, {1000, -2000}, 90, {1500, -4500}},
        {{-1500, -2500}, {1000, -2000}, -90, {500, 500}},
        {{-1500, -2500}, {1000, -2000}, 180, {3500, -1500}},
        {{-1500, -2500}, {1000, -2000}, -180, {3500, -1500}},
        {{-1500, -2500}, {1000, -2000}, 270, {500, 500}},
        {{-1500, -2500}, {1000, -2000}, -270, {1500, -4500}},
        {{-1500, -2500}, {1000, -2000}, 0, {-1500, -2500}},
        {{-1500, -2500}, {1000, -2000}, 360, {-1500, -2500}},
        {{-1500, -2500}, {1000, -2000}, 720, {-1500, -2500}},
        {{-1500, -2500}, {1000, -2000}, -360, {-1500, -2500}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Tourne(c.p, c.centre, c.angle), c.attendu)
            << c.p.X << "," << c.p.Y << " by " << c.angle;
}

TEST(Rotation, FullTurnsLeaveEveryPointWhereItIs) {
    // A point whose direction is not a whole degree does not move.
    const TPoint points[] = {{1000, 184}, {-7000, -3000}, {123456, -65432}, {1, 1}, {0, 0}};
    for (int32_t angle : {0, 360, -360, 720, 3600}) {
        for (TPoint p : points)
            EXPECT_EQ(Tourne(p, {0, 0}, angle), p) << angle;
        // The offset from this centre does not fit in 32 bits, yet a full turn must not raise,
        // since the result is the point itself.
        EXPECT_EQ(Tourne({INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, angle),
                  (TPoint{INT32_MAX, INT32_MIN}));
    }
}

TEST(Rotation, OtherAnglesTurnExactlyAndRoundOnlyTheResult) {
    struct Cas {
        TPoint p, centre;
        int32_t angle;
        TPoint attendu;
    };
    // By 45° the first point gives (1000 - 184) × 0.7071 = 577.0 and (1000 + 184) × 0.7071 =
    // 837.2. The rows with centre {500, -700} and {0, 0} share the same offset, so their results
    // differ by just that centre.
    const Cas cas[] = {
        // A point at 10.4°: turned by 45 it is not first taken to 10°
        // (which would give (583, 833)).
        {{1000, 184}, {0, 0}, 45, {577, 837}},
        {{1000, 184}, {0, 0}, -45, {837, -577}},
        {{1000, 184}, {0, 0}, 405, {577, 837}},
        {{1000, 184}, {0, 0}, 135, {-837, 577}},
        {{1000, 184}, {0, 0}, 30, {774, 659}},
        {{1000, 184}, {0, 0}, 1, {997, 201}},
        {{1000, 184}, {0, 0}, 10, {953, 355}},
        {{10000, 0}, {0, 0}, 45, {7071, 7071}},
        {{10000, 10000}, {0, 0}, 45, {0, 14142}},
        {{10000, 10000}, {0, 0}, -45, {14142, 0}},
        {{-7000, -3000}, {0, 0}, 45, {-2828, -7071}},
        {{-7000, -3000}, {0, 0}, -30, {-7562, 902}},
        {{123456, -65432}, {0, 0}, 10, {132943, -43000}},
        {{123456 + 500, -65432 - 700}, {500, -700}, 10, {132943 + 500, -43000 - 700}},
        {{0, 0}, {0, 0}, 45, {0, 0}},
        {{5, 5}, {5, 5}, 37, {5, 5}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Tourne(c.p, c.centre, c.angle), c.attendu)
            << c.p.X << "," << c.p.Y << " by " << c.angle;
}

TEST(Rotation, ExactHalvesRoundToEven) {
    // sin 30° = cos 60° = 0.5 exactly, so these land on exact halves.
    EXPECT_EQ(Tourne({3, 0}, {0, 0}, 30), (TPoint{3, 2}));    // (2.598, 1.5)
    // 2.5 goes down to 2, while 1.5 on the line above goes up to 2. A sine slightly off 0.5 would
    // push such values to the wrong side.
    EXPECT_EQ(Tourne({5, 0}, {0, 0}, 30), (TPoint{4, 2}));    // (4.330, 2.5)
    EXPECT_EQ(Tourne({-3, 0}, {0, 0}, 30), (TPoint{-3, -2})); // (-2.598, -1.5)
    EXPECT_EQ(Tourne({-5, 0}, {0, 0}, 30), (TPoint{-4, -2})); // (-4.330, -2.5)
    EXPECT_EQ(Tourne({5, 0}, {0, 0}, 60), (TPoint{2, 4}));    // (2.5, 4.330)
    EXPECT_EQ(Tourne({3, 0}, {0, 0}, 60), (TPoint{2, 3}));    // (1.5, 2.598)
    EXPECT_EQ(Tourne({5, 0}, {0, 0}, 150), (TPoint{-4, 2}));  // (-4.330, 2.5)
    EXPECT_EQ(Tourne({5, 0}, {0, 0}, 210), (TPoint{-4, -2})); // (-4.330, -2.5)
    EXPECT_EQ(Tourne({0, 5}, {0, 0}, -30), (TPoint{2, 4}));   // (2.5, 4.330)
    // The offset result 2.5 lands on 102 whether it is rounded before or after adding the centre,
    // because 100 is even. With a centre of 101 the two orders would give 103 and 104.
    EXPECT_EQ(Tourne({105, 100}, {100, 100}, 30), (TPoint{104, 102}));
}

TEST(Rotation, MatchesAnExactComputationOnRandomPoints) {
    // The seed is fixed, so a failure can be reproduced with the same standard library.
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<int32_t> coord(-2000000, 2000000);
    std::uniform_int_distribution<int32_t> angle(-1000, 1000);
    for (int i = 0; i < 5000; ++i) {
        // Values inside braces are evaluated from left to right, so X is drawn before Y whatever
        // the compiler.
        const TPoint p{coord(gen), coord(gen)};
        const TPoint c{coord(gen), coord(gen)};
        const int32_t a = angle(gen);
        const long double rad = a * std::numbers::pi_v<long double> / 180;
        const long double dx = static_cast<long double>(p.X) - c.X;
        const long double dy = static_cast<long double>(p.Y) - c.Y;
        const long double x = dx * std::cos(rad) - dy * std::sin(rad);
        const long double y = dx * std::sin(rad) + dy * std::cos(rad);
        // True when the fractional part is more than 1e-6 away from 0.5. Near a half, a tiny error
        // decides the direction, and std::llround sends exact halves away from zero where
        // TournerPoint goes to even. Such coordinates are skipped; 2.5 gives |2.5 - 2 - 0.5| = 0.
        const auto loinDUneMoitie = [](long double v) {
            return std::fabs(v - std::floor(v) - 0.5L) > 1e-6L;
        };
        const TPoint r = Tourne(p, c, a);
        // X and Y are filtered separately, so a half on one axis does not stop the other from
        // being checked.
        if (loinDUneMoitie(x)) {
            EXPECT_EQ(r.X, c.X + std::llround(x)) << p.X << "," << p.Y << " by " << a;
        }
        if (loinDUneMoitie(y)) {
            EXPECT_EQ(r.Y, c.Y + std::llround(y)) << p.X << "," << p.Y << " by " << a;
        }
    }
}

TEST(Rotation, ResultOutsideThirtyTwoBitsRaises) {
    TPoint p{INT32_MIN, 0};
    // A half turn needs -INT32_MIN = 2147483648, one more than the largest value.
    EXPECT_THROW(TournerPoint(p, {0, 0}, 180), EDebordement);
    EXPECT_EQ(p, (TPoint{INT32_MIN, 0}));
    EXPECT_THROW(TournerPoint(p, {0, 0}, 270), EDebordement);
    EXPECT_EQ(p, (TPoint{INT32_MIN, 0}));
    p = {INT32_MIN, INT32_MIN};
    // X would be 0, but Y is about -3.04e9. The failure of one axis must leave both untouched.
    EXPECT_THROW(TournerPoint(p, {0, 0}, 45), EDebordement);
    EXPECT_EQ(p, (TPoint{INT32_MIN, INT32_MIN}));
    // Offsets beyond 32 bits whose turned point fits are fine.
    EXPECT_EQ(Tourne({INT32_MIN, 0}, {0, 0}, 90), (TPoint{0, INT32_MIN}));
    EXPECT_EQ(Tourne({INT32_MAX, 0}, {0, 0}, 180), (TPoint{-INT32_MAX, 0}));
    // The offset is (4000000000, 0). Turned by 45° it is 2828427124.7 on each axis, and
    // subtracting 2000000000 brings it back into range.
    EXPECT_EQ(Tourne({2000000000, -2000000000}, {-2000000000, -2000000000}, 45),
              (TPoint{828427125, 828427125}));
}

// ---- Scaling

TEST(Scaling, CoefTwoDoublesOrHalvesTowardZero) {
    int32_t v = -3;
    // true multiplies and false divides. With a coefficient of 2, -1.5 is cut to -1 as in integer
    // division; the rule used for other coefficients would give -2.
    AgrandirValeur(v, false, 2);
    EXPECT_EQ(v, -1);
    v = 3;
    AgrandirValeur(v, false, 2);
    EXPECT_EQ(v, 1);
    v = -3;
    AgrandirValeur(v, true, 2);
    EXPECT_EQ(v, -6);
    v = INT32_MAX;
    EXPECT_THROW(AgrandirValeur(v, true, 2), EDebordement);
    EXPECT_EQ(v, INT32_MAX);
}

TEST(Scaling, OtherCoefsRoundHalfToEven) {
    struct Cas {
        int32_t v;
        bool plus;
        double coef;
        int32_t attendu;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, with the same result on
    // the negative side. Other fractions go to the nearest integer, as in 100 / 1.5 = 66.67, which
    // gives 67.
    const Cas cas[] = {{5, true, 0.5, 2},   {7, true, 0.5, 4},     {-5, true, 0.5, -2},
                       {-7, true, 0.5, -4}, {10, false, 4, 2},     {6, false, 4, 2},
                       {-10, false, 4, -2}, {100, true, 1.5, 150}, {100, false, 1.5, 67},
                       {100, true, 1, 100}, {3, false, 0.5, 6},    {0, false, 3, 0}};
    for (const auto& c : cas) {
        int32_t v = c.v;
        AgrandirValeur(v, c.plus, c.coef);
        EXPECT_EQ(v, c.attendu) << c.v << (c.plus ? " × " : " / ") << c.coef;
    }
    int32_t v = 2000000000;
    EXPECT_THROW(AgrandirValeur(v, true, 1.5), EDebordement);
    EXPECT_EQ(v, 2000000000);
}

TEST(Scaling, ACoefThatIsNotPositiveIsRefused) {
    const double refuses[] = {0,
                              -0.0,
                              -2,
                              -0.5,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (double coef : refuses) {
        // Division would turn an infinite coefficient into 0 without overflowing, so the refusal
        // has to come from a check of the coefficient itself, in both directions.
        for (bool plus : {true, false}) {
            int32_t v = 10;
            EXPECT_THROW(AgrandirValeur(v, plus, coef), EArgument) << coef;
            EXPECT_EQ(v, 10);
            TPoint p{10, 20};
            EXPECT_THROW(AgrandirPoint(p, plus, TDirHV::dirHV, coef), EArgument) << coef;
            EXPECT_EQ(p, (TPoint{10, 20}));
        }
    }
}

TEST(Scaling, PointAlongOneOrBothAxes) {
    TPoint p{10, -30};
    AgrandirPoint(p, true, TDirHV::dirH, 2);
    EXPECT_EQ(p, (TPoint{20, -30}));
    AgrandirPoint(p, true, TDirHV::dirV, 3);
    EXPECT_EQ(p, (TPoint{20, -90}));
    AgrandirPoint(p, false, TDirHV::dirHV, 4);
    EXPECT_EQ(p, (TPoint{5, -22})); // -22.5 to the even neighbour
    // X could be doubled to 2, but Y overflows. X must remain 1, so neither axis may be stored
    // before both are known.
    p = {1, INT32_MAX};
    EXPECT_THROW(AgrandirPoint(p, true, TDirHV::dirHV, 2), EDebordement);
    EXPECT_EQ(p, (TPoint{1, INT32_MAX}));
}

// ---- Boxes

TEST(Boxes, FromPointsAndInOrder) {
    TTaille t;
    // A box is written as low X, low Y, high X, high Y. The two points are any opposite corners,
    // and each axis is sorted separately.
    TailleSelonPoints({10, -5}, {-3, 20}, t);
    EXPECT_EQ(t, (TTaille{-3, -5, 10, 20}));
    TailleCarree({1, 2}, 5, t);
    EXPECT_EQ(t, (TTaille{1, 2, 6, 7}));
    EXPECT_THROW(TailleCarree({INT32_MAX, 0}, 1, t), EDebordement);
    TTaille o;
    // X (10, 0) and Y (20, -5) are both reversed, so each pair is swapped.
    OrdonnerTaille({10, 20, 0, -5}, o);
    EXPECT_EQ(o, (TTaille{0, -5, 10, 20}));
    OrdonnerTaille({0, 0, 10, 10}, o);
    EXPECT_EQ(o, (TTaille{0, 0, 10, 10}));
}

TEST(Boxes, UnionAndWidening) {
    TTaille t;
    UnionTaille({0, 0, 10, 10}, {-5, 5, 3, 20}, t);
    EXPECT_EQ(t, (TTaille{-5, 0, 10, 20}));
    // The empty box is neutral in a union: its low sides sit at INT32_MAX and its high sides at
    // INT32_MIN, so any real coordinate replaces them. It can serve as the start value when boxes
    // are accumulated.
    UnionTaille(kTailleVide, {1, 2, 3, 4}, t);
    EXPECT_EQ(t, (TTaille{1, 2, 3, 4}));
    t = {10, 20, 0, 0};
    // The reversed box is put in order first, to {0, 0, 10, 20}, and then widened by 5 on each
    // side. Widening it as given would move the sides the wrong way.
    ElargirTaille(t, 5);
    EXPECT_EQ(t, (TTaille{-5, -5, 15, 25}));
    ElargirTaille(t, -5);
    EXPECT_EQ(t, (TTaille{0, 0, 10, 20}));
    t = {INT32_MIN, 0, 0, 0};
    EXPECT_THROW(ElargirTaille(t, 1), EDebordement);
    EXPECT_EQ(t, (TTaille{INT32_MIN, 0, 0, 0}));
}

TEST(Boxes, OverlapAndInclusionEdgesIncluded) {
    const TTaille a{0, 0, 10, 10};
    // Sharing the single corner (10, 10) is enough to overlap.
    EXPECT_TRUE(TailleChevauche(a, {10, 10, 20, 20}));
    EXPECT_TRUE(TailleChevauche(a, {-5, 3, 2, 4}));
    EXPECT_TRUE(TailleChevauche(a, {2, 2, 3, 3}));
    EXPECT_FALSE(TailleChevauche(a, {11, 0, 20, 10}));
    EXPECT_FALSE(TailleChevauche(a, {0, -10, 10, -1}));
    EXPECT_FALSE(TailleChevauche(a, kTailleVide));
    EXPECT_TRUE(TailleDansTaille(a, a));
    // The inner box comes first. It may touch the outer one's sides, so a box is also inside
    // itself.
    EXPECT_TRUE(TailleDansTaille({2, 0, 10, 3}, a));
    EXPECT_FALSE(TailleDansTaille({2, 0, 11, 3}, a));
    EXPECT_FALSE(TailleDansTaille(a, {2, 2, 3, 3}));
}

TEST(Boxes, Validity) {
    EXPECT_FALSE(IsTailleValide(kTailleVide));
    EXPECT_TRUE(IsTailleValide({0, 0, 0, 0}));
    // One coordinate holding the empty box's value is enough to make the box invalid, even when
    // the other three look normal.
    EXPECT_FALSE(IsTailleValide({INT32_MAX, 0, 0, 0}));
    EXPECT_FALSE(IsTailleValide({0, INT32_MAX, 0, 0}));
    EXPECT_FALSE(IsTailleValide({0, 0, INT32_MIN, 0}));
    EXPECT_FALSE(IsTailleValide({0, 0, 0, INT32_MIN}));
    // Only the empty box's value for that very coordinate counts.
    EXPECT_TRUE(IsTailleValide({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}));
}

TEST(Boxes, BoxOfATableOfPointsStartsAtIndexOne) {
    TTabZoneDessin points{};
    // A decoy: if slot 0 were read, the low corner would drop to -1000.
    points[0] = {-1000, -1000};
    points[1] = {5, 7};
    points[2] = {-3, 20};
    points[3] = {12, -4};
    TTaille t;
    TailleTabPoint(points, 3, t);
    EXPECT_EQ(t, (TTaille{-3, -4, 12, 20}));
    TailleTabPoint(points, 1, t);
    EXPECT_EQ(t, (TTaille{5, 7, 5, 7}));
    // With no points the result is the empty box, not a box at the origin.
    TailleTabPoint(points, 0, t);
    EXPECT_EQ(t, kTailleVide);
    // 100 is the last index accepted. Slots 4 to 99 still hold (0, 0) from the initialisation,
    // which lies within the box already found and so changes nothing.
    points[100] = {500, 500};
    TailleTabPoint(points, 100, t);
    EXPECT_EQ(t, (TTaille{-3, -4, 500, 500}));
    t = {1, 2, 3, 4};
    // The count is checked before the output is touched.
    EXPECT_THROW(TailleTabPoint(points, 101, t), EIndexListe);
    EXPECT_EQ(t, (TTaille{1, 2, 3, 4}));
}

// ---- Segments

TEST(Segments, PointOnSegmentEnds) {
    // pos starts at a value that none of the checks expect, so a call that forgot to set it would
    // show. dmin works both ways: on entry it is the largest distance accepted, on return the
    // distance found.
    TPositionSD pos = TPositionSD::pFle;
    // Equally near both ends of a short segment: P2 wins, and the foot inside
    // still lowers Dmin without making it pEntre.
    double dmin = 10;
    EXPECT_TRUE(PointSurSegment({0, 0}, {2, 0}, {1, 5}, pos, dmin));
    EXPECT_EQ(pos, TPositionSD::pBout2);
    EXPECT_DOUBLE_EQ(dmin, 5);
    // The segment's own end P1 with Dmin 0.
    dmin = 0;
    // A distance equal to dmin is accepted; a strict comparison would miss this point.
    EXPECT_TRUE(PointSurSegment({0, 0}, {1000, 0}, {0, 0}, pos, dmin));
    EXPECT_EQ(pos, TPositionSD::pBout1);
    EXPECT_EQ(dmin, 0);
    dmin = 50;
    // The end P2 is √(10² + 20²) = 22.4 away and the perpendicular 20. The end decides pos, while
    // dmin receives the smaller distance.
    EXPECT_TRUE(PointSurSegment({0, 0}, {1000, 0}, {990, 20}, pos, dmin));
    EXPECT_EQ(pos, TPositionSD::pBout2);
    EXPECT_DOUBLE_EQ(dmin, 20);
}

TEST(Segments, PointOnSegmentBetweenAndNowhere) {
    TPositionSD pos = TPositionSD::pFle;
    double dmin = 50;
    EXPECT_TRUE(PointSurSegment({0, 0}, {1000, 0}, {500, -30}, pos, dmin));
    EXPECT_EQ(pos, TPositionSD::pEntre);
    EXPECT_DOUBLE_EQ(dmin, 30);
    dmin = 80;
    // The distance to the diagonal is 100 / √2 = 70.7, below the limit of 80, and both ends are
    // hundreds of units away.
    EXPECT_TRUE(PointSurSegment({0, 0}, {1000, 1000}, {600, 500}, pos, dmin));
    EXPECT_EQ(pos, TPositionSD::pEntre);
    EXPECT_NEAR(dmin, 100 / std::numbers::sqrt2, 1e-9);
    dmin = 10;
    // On a miss pos becomes pNul but dmin keeps the caller's limit, so the same variable can go on
    // to the next segment.
    EXPECT_FALSE(PointSurSegment({0, 0}, {1000, 0}, {500, 30}, pos, dmin));
    EXPECT_EQ(pos, TPositionSD::pNul);
    EXPECT_EQ(dmin, 10);
    // Beyond an end the perpendicular is not looked at.
    dmin = 50;
    EXPECT_FALSE(PointSurSegment({0, 0}, {1000, 0}, {1100, 0}, pos, dmin));
    EXPECT_EQ(pos, TPositionSD::pNul);
    // A segment of no length matches nothing.
    pos = TPositionSD::pFle;
    dmin = 50;
    EXPECT_FALSE(PointSurSegment({7, 7}, {7, 7}, {7, 7}, pos, dmin));
    EXPECT_EQ(pos, TPositionSD::pNul);
    EXPECT_EQ(dmin, 50);
}

TEST(Segments, DistanceFromAPoint) {
    EXPECT_DOUBLE_EQ(DistancePointSegment({0, 0}, {0, 100}, {30, 50}), 30);
    EXPECT_DOUBLE_EQ(DistancePointSegment({0, 100}, {0, 0}, {-40, 100}), 40);
    // The foot would lie 40 past the end, so the distance is taken to that end: √(30² + 40²) = 50.
    EXPECT_DOUBLE_EQ(DistancePointSegment({0, 0}, {0, 100}, {30, 140}), 50);
    EXPECT_DOUBLE_EQ(DistancePointSegment({0, 5}, {100, 5}, {50, -15}), 20);
    EXPECT_DOUBLE_EQ(DistancePointSegment({100, 5}, {0, 5}, {-3, 9}), 5);
    EXPECT_NEAR(DistancePointSegment({0, 0}, {100, 100}, {0, 100}), 50 * std::numbers::sqrt2, 1e-9);
    EXPECT_NEAR(DistancePointSegment({0, 0}, {100, 100}, {-30, -40}), 50, 1e-9);
    // From P2 the point is offset by (400, -300), at a right angle to the segment, so the foot is
    // exactly P2.
    EXPECT_NEAR(DistancePointSegment({0, 0}, {300, 400}, {300 + 400, 400 - 300}), 500, 1e-9);
    // This point is on the line through the segment, but 500 past its end. The distance to the
    // infinite line would be 0.
    EXPECT_NEAR(DistancePointSegment({0, 0}, {300, 400}, {600, 800}), 500, 1e-9);
    // With no length there is no direction to project on, and the distance to the single point is
    // used.
    EXPECT_DOUBLE_EQ(DistancePointSegment({7, 7}, {7, 7}, {10, 11}), 5);
    // Far apart points, well beyond what 32-bit squares hold.
    EXPECT_NEAR(DistancePointSegment({-2000000000, 0}, {2000000000, 2}, {0, 100001}), 100000, 1e-6);
}

TEST(Segments, RectangleOfAVerticalOrHorizontalSegment) {
    TPoint c1, c2, c3, c4;
    // The half width is 21 / 2 cut to 10. The corners go round the rectangle in order, and in
    // these two calls c1 and c2 lie at the second point, c3 and c4 at the first.
    RectangleSegment({0, 100}, {0, 0}, 21, c1, c2, c3, c4);
    EXPECT_EQ(c1, (TPoint{-10, 0}));
    EXPECT_EQ(c2, (TPoint{10, 0}));
    EXPECT_EQ(c3, (TPoint{10, 100}));
    EXPECT_EQ(c4, (TPoint{-10, 100}));
    RectangleSegment({100, 5}, {0, 5}, 20, c1, c2, c3, c4);
    EXPECT_EQ(c1, (TPoint{0, 15}));
    EXPECT_EQ(c2, (TPoint{0, -5}));
    EXPECT_EQ(c3, (TPoint{100, -5}));
    EXPECT_EQ(c4, (TPoint{100, 15}));
}

TEST(Segments, RectangleOfASlopeOfOneUses0707) {
    TPoint c1, c2, c3, c4;
    // 0.707 × 5000 = 3535, where 5000 / √2 would round to 3536.
    RectangleSegment({0, 0}, {100, 100}, 10001, c1, c2, c3, c4);
    // On a slope c1 and c2 lie at the first point and c3 and c4 at the second, the reverse of the
    // two straight cases above.
    EXPECT_EQ(c1, (TPoint{3535, -3535}));
    EXPECT_EQ(c2, (TPoint{-3535, 3535}));
    EXPECT_EQ(c3, (TPoint{100 - 3535, 100 + 3535}));
    EXPECT_EQ(c4, (TPoint{100 + 3535, 100 - 3535}));
    // 0.707 × 100 = 70.7, rounded to 71.
    RectangleSegment({0, 0}, {100, -100}, 200, c1, c2, c3, c4);
    EXPECT_EQ(c1, (TPoint{-71, -71}));
    EXPECT_EQ(c2, (TPoint{71, 71}));
    EXPECT_EQ(c3, (TPoint{171, -29}));
    EXPECT_EQ(c4, (TPoint{29, -171}));
}

TEST(Segments, RectangleOfAnyOtherSlope) {
    TPoint c1, c2, c3, c4;
    // cos θ = 0.6, sin θ = 0.8: u = 300, v = 400.
    RectangleSegment({0, 0}, {300, 400}, 1001, c1, c2, c3, c4);
    // The half width 1001 / 2 is cut to 500, hence u = 0.6 × 500 and v = 0.8 × 500. c1 is the
    // first point plus (v, -u), and c2 is that point minus it.
    EXPECT_EQ(c1, (TPoint{400, -300}));
    EXPECT_EQ(c2, (TPoint{-400, 300}));
    EXPECT_EQ(c3, (TPoint{-100, 700}));
    EXPECT_EQ(c4, (TPoint{700, 100}));
    // Swapping the ends keeps the slope, so u and v do not change; the corner pairs trade places
    // instead.
    RectangleSegment({300, 400}, {0, 0}, 1000, c1, c2, c3, c4);
    EXPECT_EQ(c1, (TPoint{700, 100}));
    EXPECT_EQ(c2, (TPoint{-100, 700}));
    EXPECT_EQ(c3, (TPoint{-400, 300}));
    EXPECT_EQ(c4, (TPoint{400, -300}));
    // Slope -4/3: θ negative, v negative.
    RectangleSegment({0, 0}, {300, -400}, 1000, c1, c2, c3, c4);
    EXPECT_EQ(c1, (TPoint{-400, -300}));
    EXPECT_EQ(c2, (TPoint{400, 300}));
    EXPECT_EQ(c3, (TPoint{700, -100}));
    EXPECT_EQ(c4, (TPoint{-100, -700}));
}

TEST(Segments, RectangleOfASegmentOfNoLengthWritesNothing) {
    TPoint c1{1, 1}, c2{2, 2}, c3{3, 3}, c4{4, 4};
    // The corners keep what the caller put in them, so they must be initialised if such a segment
    // is possible.
    RectangleSegment({5, 5}, {5, 5}, 100, c1, c2, c3, c4);
    EXPECT_EQ(c1, (TPoint{1, 1}));
    EXPECT_EQ(c2, (TPoint{2, 2}));
    EXPECT_EQ(c3, (TPoint{3, 3}));
    EXPECT_EQ(c4, (TPoint{4, 4}));
    // Half the width, 5, added to INT32_MAX overflows, and the first corner must not have been
    // written by then.
    EXPECT_THROW(RectangleSegment({INT32_MAX, 0}, {INT32_MAX, 10}, 10, c1, c2, c3, c4),
                 EDebordement);
    EXPECT_EQ(c1, (TPoint{1, 1}));
}
