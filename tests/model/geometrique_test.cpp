/*
 * Checks the plane geometry of segments, circles and turned rectangles, then the lists of segments
 * that chain and merge outlines. The contact tests call LiaisonAvec, which answers whether two
 * shapes touch and writes their distance through its second argument, 0 on contact. The list tests
 * build their input with Segments, run one operation in place and compare the result through
 * Bouts, so that the order and the direction of the segments both count.
 */
#include "model/geometrique.h"

#include <gtest/gtest.h>

#include <vector>

using foundation::TPoint;
using model::TCercle;
using model::TListSegDroite;
using model::TPointR;
using model::TRectangle;
using model::TSegDroite;

namespace {

TEST(Geometrique, SegmentContactAndDistance) {
    struct Cas {
        const char* nom;
        TSegDroite a, b;
        bool contact;
        double distance;
    };
    const std::vector<Cas> cas{
        {"end to end", {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, true, 0},
        {"gap of one on one line", {{0, 0}, {10, 0}}, {{11, 0}, {20, 0}}, false, 1},
        {"crossing", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true, 0},
        {"parallel", {{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}, false, 5},
        {"T junction", {{0, 0}, {10, 0}}, {{5, 0}, {5, 8}}, true, 0},
        {"overlapping on one line", {{0, 0}, {10, 0}}, {{5, 0}, {20, 0}}, true, 0},
        {"vertical apart on one line", {{0, 0}, {0, 10}}, {{0, 12}, {0, 20}}, false, 2},
        {"short of the other", {{0, 0}, {10, 0}}, {{5, 3}, {5, 8}}, false, 3},
        {"two equal points", {{4, 4}, {4, 4}}, {{4, 4}, {4, 4}}, true, 0},
        {"a point on a segment", {{5, 0}, {5, 0}}, {{0, 0}, {10, 0}}, true, 0},
        {"a point off a segment", {{5, 2}, {5, 2}}, {{0, 0}, {10, 0}}, false, 2},
    };
    for (const Cas& k : cas) {
        // No case expects -1, so a call that leaves d unwritten fails the distance check.
        double d = -1;
        EXPECT_EQ(k.a.LiaisonAvec(k.b, d), k.contact) << k.nom;
        EXPECT_NEAR(d, k.distance, 1e-9) << k.nom;
        EXPECT_EQ(k.b.LiaisonAvec(k.a, d), k.contact) << k.nom << " (reversed)";
    }
}

// Boards larger than 46 cm: the side test no longer overflows, for any
// coordinates.
TEST(Geometrique, SideTestIsExactOnHugeBoards) {
    // The ends are 4000000000 apart on each axis, so the differences exceed 32 bits and a product
    // of two of them, 1.6e19, exceeds signed 64 bits.
    const TSegDroite a{{-2000000000, -2000000000}, {2000000000, 2000000000}};
    const TSegDroite b{{-2000000000, 2000000000}, {2000000000, -2000000000}};
    double d = -1;
    EXPECT_TRUE(a.LiaisonAvec(b, d));
    // Parallel to a and one unit above it, about 0.71 away: rounding must not turn that gap into a
    // contact.
    const TSegDroite c{{-2000000000, -1999999999}, {2000000000, 2000000001}};
    EXPECT_FALSE(a.LiaisonAvec(c, d));
    // 1 means that the three points turn counterclockwise with Y upwards, -1 that they turn
    // clockwise and 0 that they are aligned.
    EXPECT_EQ(model::CoteDe({0, 0}, {2147483647, 2147483647}, {-2147483647 - 1, 2147483647}), 1);
    EXPECT_EQ(model::CoteDe({0, 0}, {2147483647, 2147483647}, {2147483647, -2147483647 - 1}), -1);
    EXPECT_EQ(model::CoteDe({0, 0}, {100000, 100000}, {60000, 60000}), 0);
}

TEST(Geometrique, Circles) {
    const TCercle c({0, 10}, 5);
    double d = -1;
    // The centre is 10 from the segment and the radius is 5, which leaves 5 to the rim.
    EXPECT_FALSE(c.LiaisonAvec(TSegDroite({-10, 0}, {10, 0}), d));
    EXPECT_DOUBLE_EQ(d, 5);
    EXPECT_TRUE(TSegDroite({-10, 7}, {10, 7}).LiaisonAvec(c, d));
    EXPECT_EQ(d, 0);
    // Tangent circles touch: 10 between the centres equals 5 + 5, while 13 leaves a gap of 3.
    EXPECT_TRUE(TCercle({0, 0}, 5).LiaisonAvec(TCercle({10, 0}, 5), d));
    EXPECT_DOUBLE_EQ(d, 0);
    EXPECT_FALSE(TCercle({0, 0}, 5).LiaisonAvec(TCercle({13, 0}, 5), d));
    EXPECT_DOUBLE_EQ(d, 3);
    EXPECT_TRUE(TCercle({3, 3}, 0).LiaisonAvec(TCercle({3, 3}, 0), d));
    EXPECT_EQ(d, 0);
    // A circle and a segment of no length.
    EXPECT_TRUE(TCercle({0, 0}, 5).LiaisonAvec(TSegDroite({3, 4}, {3, 4}), d));
    EXPECT_EQ(TCercle({1, -2}, 150).TexteInfo(), "Cercle, [1,-2], rayon: 150");
    EXPECT_EQ(TSegDroite({1, 2}, {3, 4}).TexteInfo(), "Droite, [1,2], [3,4]");
    EXPECT_THROW(TRectangle().TexteInfo(), model::EAppelAbstrait);
}

TEST(Geometrique, LinesOfSegments) {
    double a = 0;
    double b = 0;
    // The slope is (5 - 1) / (2 - 0) = 2, and the line meets x = 0 at 1.
    TSegDroite({0, 1}, {2, 5}).CalculerAB(a, b);
    EXPECT_DOUBLE_EQ(a, 2);
    EXPECT_DOUBLE_EQ(b, 1);
    // A vertical segment has no slope: CalculerAB returns two fixed values as markers and CoefDir
    // a different one, so code that recognises verticals must test the value that belongs to the
    // call.
    TSegDroite({3, 1}, {3, 5}).CalculerAB(a, b);
    EXPECT_EQ(a, 2147483647);
    EXPECT_EQ(b, -2147483647);
    EXPECT_EQ(TSegDroite({3, 1}, {3, 5}).CoefDir(), 1.7e308);
    TSegDroite s({1, 2}, {3, 2});
    EXPECT_TRUE(s.Hori());
    EXPECT_FALSE(s.Verti());
    s.Permuter();
    EXPECT_EQ(s.A1, (TPoint{3, 2}));
    EXPECT_TRUE(TSegDroite({1, 1}, {1, 1}).Is1Point());
}

TEST(Geometrique, TurnedRectangles) {
    // A square turned by 45 degrees around (0, 0).
    const TRectangle r({0, -10}, {10, 0}, {0, 10}, {-10, 0});
    struct Cas {
        TPointR p;
        bool dedans;
    };
    // Inside means |x| + |y| < 10 for this square: 4.9 + 4.9 = 9.8 passes, while 5 + 5 = 10 lies
    // on an edge and counts as outside, as the corners do.
    for (const Cas& k : {Cas{{0, 0}, true}, Cas{{4.9, 4.9}, true}, Cas{{5, 5}, false},
                         Cas{{0, -10}, false}, Cas{{10, 0}, false}, Cas{{8, 8}, false}})
        EXPECT_EQ(r.PointRDans(k.p), k.dedans) << k.p.X << "," << k.p.Y;
    // Only the ends and the midpoint count: a segment crossing with all three
    // outside is not in the rectangle.
    EXPECT_TRUE(TSegDroite({-20, 0}, {20, 0}).Dans1Rect(r));
    // The segment runs through the small square, but its midpoint is (-10, 0) and both ends are
    // outside.
    EXPECT_FALSE(
        TSegDroite({-30, 0}, {10, 0}).Dans1Rect(TRectangle({0, -1}, {1, 0}, {0, 1}, {-1, 0})));
    model::TListObjet<TRectangle> rectangles;
    rectangles.Add(std::make_unique<TRectangle>(TPoint{100, 100}, TPoint{110, 100},
                                                TPoint{110, 110}, TPoint{100, 110}));
    // One rectangle that holds the segment is enough, so the answer changes once r joins the far
    // square.
    EXPECT_FALSE(TSegDroite({0, 0}, {1, 1}).DansRect(rectangles));
    rectangles.Add(std::make_unique<TRectangle>(r));
    EXPECT_TRUE(TSegDroite({0, 0}, {1, 1}).DansRect(rectangles));
}

std::vector<std::pair<TPoint, TPoint>> Bouts(const TListSegDroite& l) {
    std::vector<std::pair<TPoint, TPoint>> r;
    for (const TSegDroite* s : l)
        r.emplace_back(s->A1, s->A2);
    return r;
}

TListSegDroite Segments(std::initializer_list<std::pair<TPoint, TPoint>> bouts) {
    TListSegDroite l;
    for (auto [a, b] : bouts)
        l.Add(std::make_unique<TSegDroite>(a, b));
    return l;
}

// A reversed segment counts as the same one. A refusal gives the new object back to the caller; an
// accepted segment belongs to the list and the result is null.
TEST(ListSegDroite, AddIfNewHandsBackARefusedSegment) {
    TListSegDroite l = Segments({{{0, 0}, {5, 5}}});
    std::unique_ptr<TSegDroite> refuse =
        l.AddIfNew(std::make_unique<TSegDroite>(TPoint{5, 5}, TPoint{0, 0}));
    ASSERT_NE(refuse, nullptr);
    EXPECT_EQ(refuse->A1, (TPoint{5, 5}));
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.AddIfNew(std::make_unique<TSegDroite>(TPoint{5, 5}, TPoint{9, 9})), nullptr);
    EXPECT_EQ(l.Count(), 2);
}

TEST(ListSegDroite, OptimiserContourChainsAndTags) {
    TListSegDroite l =
        Segments({{{0, 0}, {10, 0}}, {{10, 10}, {0, 10}}, {{10, 0}, {10, 10}}, {{0, 10}, {0, 0}}});
    // From (10, 0) the third segment continues the first, then come the second and the fourth,
    // which closes the square. Tag numbers the chain.
    l.OptimiserContour();
    EXPECT_EQ(Bouts(l),
              (std::vector<std::pair<TPoint, TPoint>>{
                  {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}}));
    for (const TSegDroite* s : l)
        EXPECT_EQ(s->Tag, 1);

    // Two chains, the second with a segment to turn round.
    TListSegDroite m =
        Segments({{{0, 0}, {1, 0}}, {{50, 0}, {60, 0}}, {{2, 2}, {1, 0}}, {{70, 5}, {60, 0}}});
    // Only the second end of the third segment meets (1, 0), so it is reversed. Nothing continues
    // from (2, 2), so (50, 0) opens chain 2.
    m.OptimiserContour();
    EXPECT_EQ(Bouts(m),
              (std::vector<std::pair<TPoint, TPoint>>{
                  {{0, 0}, {1, 0}}, {{1, 0}, {2, 2}}, {{50, 0}, {60, 0}}, {{60, 0}, {70, 5}}}));
    std::vector<int32_t> tags;
    for (const TSegDroite* s : m)
        tags.push_back(s->Tag);
    EXPECT_EQ(tags, (std::vector<int32_t>{1, 1, 2, 2}));
}

TEST(ListSegDroite, OptimiserAngleMergesWithoutCleaning) {
    TListSegDroite l =
        Segments({{{0, 0}, {100, 0}}, {{100, 0}, {300, 0}}, {{0, 0}, {0, 100}}, {{7, 7}, {7, 7}}});
    // The two aligned segments that meet at (100, 0) become one; the one at a right angle and the
    // one of no length stay.
    l.OptimiserAngle();
    EXPECT_EQ(Bouts(l), (std::vector<std::pair<TPoint, TPoint>>{
                            {{0, 0}, {300, 0}}, {{0, 0}, {0, 100}}, {{7, 7}, {7, 7}}}));
    // The search starts from the second end, (300, 0); the vertical segment shares only the first
    // end and is no successor.
    TSegDroite* s = l[0];
    EXPECT_EQ(l.SegSuivantExiste(s), nullptr);
    TListSegDroite m = Segments({{{0, 0}, {5, 0}}, {{9, 9}, {5, 0}}});
    // The segment found is also turned in place so that its A1 is the joint (5, 0), as the next
    // check shows.
    EXPECT_EQ(m.SegSuivantExiste(m[0]), m[1]);
    EXPECT_EQ(m[1]->A1, (TPoint{5, 0}));
    EXPECT_TRUE(m.Existe(TSegDroite({0, 9}, {0, 9})) == false);
}

} // namespace
