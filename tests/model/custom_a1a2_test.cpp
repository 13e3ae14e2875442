/*
 * Checks two-point objects alone and then lists of them, from the text line they are read from to
 * the clean-up passes that shorten a drawing. TCustomA1A2 holds the geometry and TContour adds
 * width, style and colour, so the geometry tests run on either. Liste and Bouts turn plain pairs
 * of points into a list and back, which lets a test compare the order and direction of the pieces
 * after a pass. Y grows downwards, since a shift towards haut lowers it.
 */
#include "model/custom_a1a2.h"

#include "foundation/display_texts.h"

#include <gtest/gtest.h>

#include <vector>

using foundation::TPoint;
using foundation::TTaille;
using model::TContour;
using model::TCustomA1A2;
using model::TListCustomA1A2;

namespace {

// Width, style and colour are dropped here, so the list tests compare ends alone. The direction
// counts: a segment with its ends swapped is a different pair.
std::vector<std::pair<TPoint, TPoint>> Bouts(const TListCustomA1A2& l) {
    std::vector<std::pair<TPoint, TPoint>> r;
    for (const TCustomA1A2* c : l)
        r.emplace_back(c->A1, c->A2);
    return r;
}

TListCustomA1A2 Liste(std::initializer_list<std::pair<TPoint, TPoint>> bouts) {
    TListCustomA1A2 l;
    for (auto [a1, a2] : bouts)
        l.Add(std::make_unique<TContour>(a1, a2));
    return l;
}

TEST(Contour, ConstructorDefaultsAndGoldenLine) {
    TContour c({0, 0}, {1000, 0});
    EXPECT_EQ(c.Width, 20);
    EXPECT_EQ(c.Style, foundation::TStyloStyle::pSolid);
    EXPECT_EQ(c.Color, 0xFF0000);
    // The ends come first, then width 20, style 0 and the colour in decimal: 0xFF0000 is 16711680.
    // Two zeros close the line.
    EXPECT_EQ(c.EcrireFichier(), "0·0·1000·0·20·0·16711680·0·0·");
}

TEST(Contour, ReaderTakesSevenFieldsAndResetsGr) {
    // The eighth value, 9, is present in the line but not taken, so Gr stays 0. A negative colour
    // is accepted as it stands.
    TContour c("-5·7·100·-200·35·4·-16777201·9·0·");
    EXPECT_EQ(c.A1, (TPoint{-5, 7}));
    EXPECT_EQ(c.A2, (TPoint{100, -200}));
    EXPECT_EQ(c.Width, 35);
    EXPECT_EQ(c.Style, foundation::TStyloStyle::pDot);
    EXPECT_EQ(c.Color, -16777201);
    EXPECT_EQ(c.Gr, 0);
    // A line of exactly the seven fields read, and one with extra fields.
    EXPECT_EQ(TContour("1·2·3·4·5·0·6·").EcrireFichier(), "1·2·3·4·5·0·6·0·0·");
    EXPECT_EQ(TContour("1·2·3·4·5·0·6·0·0·extra·9·").EcrireFichier(), "1·2·3·4·5·0·6·0·0·");
}

TEST(Contour, AssignCopiesGeometryAndCharacteristicsOnly) {
    TContour a({1, 2}, {3, 4}, 77);
    a.Width = 50;
    a.Style = foundation::TStyloStyle::pDashDot;
    TContour b;
    b.Assign(a);
    EXPECT_EQ(b.EcrireFichier(), a.EcrireFichier());
    TContour c({9, 9}, {8, 8});
    // AssignCarac takes width, style and colour but leaves the ends, so (9, 9) survives.
    c.AssignCarac(a);
    EXPECT_EQ(c.A1, (TPoint{9, 9}));
    EXPECT_EQ(c.Width, 50);
    EXPECT_EQ(c.Color, 77);
    auto d = model::DupliquerObjet(a);
    EXPECT_EQ(d->EcrireFichier(), a.EcrireFichier());
    // A bare two-point object can be assigned to but not duplicated.
    TCustomA1A2 nu;
    // A bare object can take the ends of a contour and ignore the rest. The other way round
    // throws, because a bare object has no width, style or colour to give.
    nu.Assign(a);
    EXPECT_EQ(nu.A2, (TPoint{3, 4}));
    EXPECT_THROW((void)nu.Dupliquer(), model::EAppelAbstrait);
    EXPECT_THROW(a.Assign(TCustomA1A2()), foundation::EArgument);
}

TEST(Contour, TexteInfo) {
    TContour c({0, 0}, {1000, 0});
    c.Width = 25;
    EXPECT_EQ(c.TexteInfo(),
              "[0,0], [1000,0], Epaisseur=0.25mm, " + foundation::TexteStyloStyle(c.Style, true));
    EXPECT_EQ(TCustomA1A2({1, -2}, {3, 4}).TexteInfo(), "[1,-2], [3,4]");
}

TEST(CustomA1A2, QueriesAndOrdering) {
    // Each row gives two ends, the same ends after Ordonner, the angle in degrees and whether the
    // slope is exactly diagonal.
    struct Cas {
        TPoint a1, a2;
        TPoint ordonneA1, ordonneA2;
        double angle;
        bool is45;
    };
    // Ordonner puts the smaller X first and, on a vertical line, the larger Y. The angle is 180
    // for a line running to the left, but 90 for a vertical one either way. A single point has
    // angle 0 and still counts as diagonal, its X and Y differences being equal.
    const std::vector<Cas> cas{
        {{10, 0}, {0, 0}, {0, 0}, {10, 0}, 180, false},
        {{0, 0}, {0, 10}, {0, 10}, {0, 0}, 90, false},
        {{0, 10}, {0, 0}, {0, 10}, {0, 0}, 90, false},
        {{0, 0}, {5, -5}, {0, 0}, {5, -5}, 45, true},
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}, 0, true},
    };
    for (const Cas& k : cas) {
        TCustomA1A2 c(k.a1, k.a2);
        EXPECT_NEAR(c.Angle(), k.angle, 1e-9);
        EXPECT_EQ(c.Is45(), k.is45);
        c.Ordonner();
        EXPECT_EQ(c.A1, k.ordonneA1);
        EXPECT_EQ(c.A2, k.ordonneA2);
    }
    // A vertical line has no slope, so a huge constant stands in for the division by zero.
    EXPECT_EQ(TCustomA1A2({0, 0}, {0, 5}).CoefDir(), 1.7e308);
    EXPECT_DOUBLE_EQ(TCustomA1A2({0, 0}, {4, -2}).CoefDir(), -0.5);
    TCustomA1A2 c({0, 0}, {10, 0});
    // Couper moves the second end to the given point and leaves the first where it is.
    c.Couper({4, 4});
    EXPECT_EQ(c.A2, (TPoint{4, 4}));
    // Both ends move by 5, to (0, -5) and (4, -1), and the checks below rely on these values. The
    // direction centre moves nothing.
    c.Decaler(5, foundation::TSens::haut);
    EXPECT_EQ(c.A1, (TPoint{0, -5}));
    c.Decaler(5, foundation::TSens::centre);
    EXPECT_EQ(c.A1, (TPoint{0, -5}));
    // The two points are given in the opposite order to the ends and still match.
    EXPECT_TRUE(c.SurLesPoints({4, -1}, {0, -5}));
    TCustomA1A2 suivant({7, 7}, {4, -1});
    // The query can change its object: suivant touches c with its second end, so its ends are
    // swapped to make it start where c stops. The next line depends on that swap.
    EXPECT_TRUE(suivant.IsSuivantDe_A2(c));
    EXPECT_EQ(suivant.A1, (TPoint{4, -1}));
    EXPECT_FALSE(TCustomA1A2({1, 1}, {2, 2}).IsSuivantDe_A2(c));
}

TEST(CustomA1A2, TransformsAreAllOrNothing) {
    // The first end could move or grow without trouble and the second overflows, so a transform
    // that stored the first end before checking the second would be caught.
    TCustomA1A2 c({0, 0}, {2147483000, 0});
    EXPECT_THROW(c.Deplacer({1000, 0}), foundation::EDebordement);
    EXPECT_EQ(c.A1, (TPoint{0, 0}));
    EXPECT_THROW(c.Agrandir(2, true, foundation::TDirHV::dirHV), foundation::EDebordement);
    EXPECT_EQ(c.A2, (TPoint{2147483000, 0}));
}

// Each transform of a contour: its ends and its box afterwards.
TEST(CustomA1A2, TransformTable) {
    // The transform is a plain function pointer, which works because none of the lambdas captures
    // anything. A new contour is made for each row, so the rows don't depend on each other.
    struct Cas {
        const char* nom;
        void (*transformer)(TCustomA1A2&);
        TPoint a1, a2;
        TTaille boite;
    };
    // Start: (100, 0) to (300, 100), turned and mirrored about (0, 0).
    const std::vector<Cas> cas{
        {"turn 90",
         [](TCustomA1A2& c) {
             // A quarter turn maps (x, y) to (-y, x), so (300, 100) goes to (-100, 300).
             c.Tourner({0, 0}, 90);
         },
         {0, 100},
         {-100, 300},
         {-100, 100, 0, 300}},
        {"turn -90",
         [](TCustomA1A2& c) {
             // The opposite quarter turn maps (x, y) to (y, -x), so (300, 100) goes to (100,
             // -300).
             c.Tourner({0, 0}, -90);
         },
         {0, -100},
         {100, -300},
         {0, -300, 100, -100}},
        {"turn 180",
         [](TCustomA1A2& c) {
             c.Tourner({0, 0}, 180);
         },
         {-100, 0},
         {-300, -100},
         {-300, -100, -100, 0}},
        {"turn 45",
         [](TCustomA1A2& c) {
             // Each result is rounded to the nearest unit: 100 / √2 = 70.7 gives 71, and (300,
             // 100) gives 200 / √2 = 141.4 and 400 / √2 = 282.8, hence (141, 283).
             c.Tourner({0, 0}, 45);
         },
         {71, 71},
         {141, 283},
         {71, 71, 141, 283}},
        {"mirror vertical",
         [](TCustomA1A2& c) {
             // The axis is at X = 50, so x becomes 100 - x: 100 goes to 0 and 300 to -200.
             c.Miroir2D({50, 0}, true);
         },
         {0, 0},
         {-200, 100},
         {-200, 0, 0, 100}},
        {"mirror horizontal",
         [](TCustomA1A2& c) {
             // Here Y becomes 100 - y, which swaps the heights of the two ends. The box stays the
             // same, since it is ordered by value and not by end.
             c.Miroir2D({0, 50}, false);
         },
         {100, 100},
         {300, 0},
         {100, 0, 300, 100}},
        {"scale x2",
         [](TCustomA1A2& c) { c.Agrandir(2, true, foundation::TDirHV::dirHV); },
         {200, 0},
         {600, 200},
         {200, 0, 600, 200}},
        {"scale /2 X only",
         [](TCustomA1A2& c) { c.Agrandir(2, false, foundation::TDirHV::dirH); },
         {50, 0},
         {150, 100},
         {50, 0, 150, 100}},
        {"scale x1.5 Y only",
         [](TCustomA1A2& c) { c.Agrandir(1.5, true, foundation::TDirHV::dirV); },
         {100, 0},
         {300, 150},
         {100, 0, 300, 150}},
    };
    for (const Cas& k : cas) {
        TContour c({100, 0}, {300, 100});
        k.transformer(c);
        EXPECT_EQ(c.A1, k.a1) << k.nom;
        EXPECT_EQ(c.A2, k.a2) << k.nom;
        TTaille t;
        c.CalculerTaille(t);
        EXPECT_EQ(t, k.boite) << k.nom;
    }
}

TEST(CustomA1A2, DansRectangleNeedsOneEndToutDansRectangleBoth) {
    TContour c({0, 0}, {100, 0});
    // The corners of the rectangle may come in any order, and its edge belongs to it: the end
    // (100, 0) lies on the side X = 100.
    EXPECT_TRUE(c.DansRectangle({100, 10}, {50, -10}));
    EXPECT_FALSE(c.ToutDansRectangle({100, 10}, {50, -10}));
    EXPECT_TRUE(c.ToutDansRectangle({100, 0}, {0, 0}));
    // The line crosses this rectangle from side to side, but neither end is inside, so it isn't
    // found.
    EXPECT_FALSE(c.DansRectangle({20, 10}, {80, -10}));
}

TEST(ListCustomA1A2, OptimiserNulAndSuperpose) {
    // The first, third and fourth pieces cover the same segment, the third one backwards, and the
    // second has no length. The first pass drops the second piece; the other keeps the first of
    // each set of duplicates, whatever their direction.
    TListCustomA1A2 l = Liste({{{0, 0}, {10, 0}},
                               {{5, 5}, {5, 5}},
                               {{10, 0}, {0, 0}},
                               {{0, 0}, {10, 0}},
                               {{1, 1}, {2, 2}}});
    l.OptimiserNul();
    EXPECT_EQ(l.Count(), 4);
    l.OptimiserSuperpose();
    EXPECT_EQ(Bouts(l),
              (std::vector<std::pair<TPoint, TPoint>>{{{0, 0}, {10, 0}}, {{1, 1}, {2, 2}}}));
}

TEST(ListCustomA1A2, OptimiserAngleMergesAlignedNeighbours) {
    // The third piece shares the corner (0, 0) but runs at a right angle, so it stays separate.
    TListCustomA1A2 l = Liste({{{0, 0}, {100, 0}}, {{100, 0}, {300, 0}}, {{0, 0}, {0, 100}}});
    l.OptimiserAngle();
    EXPECT_EQ(Bouts(l),
              (std::vector<std::pair<TPoint, TPoint>>{{{0, 0}, {300, 0}}, {{0, 0}, {0, 100}}}));
    // A falling line keeps its direction: A1 at the larger X and smaller Y.
    TListCustomA1A2 d = Liste({{{0, 100}, {100, 0}}, {{100, 0}, {200, -100}}});
    d.OptimiserAngle();
    EXPECT_EQ(Bouts(d), (std::vector<std::pair<TPoint, TPoint>>{{{200, -100}, {0, 100}}}));
    // Three pieces in a row, the middle one last: all merge into one.
    TListCustomA1A2 t = Liste({{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}, {{10, 0}, {20, 0}}});
    t.OptimiserAngle();
    EXPECT_EQ(Bouts(t), (std::vector<std::pair<TPoint, TPoint>>{{{0, 0}, {30, 0}}}));
}

TEST(ListCustomA1A2, OptimiserUsinageChainsEnds) {
    // The second piece is turned round so that it starts at (10, 0), where the first one ends. The
    // third touches neither and keeps its place and direction.
    TListCustomA1A2 l = Liste({{{0, 0}, {10, 0}}, {{20, 0}, {10, 0}}, {{50, 50}, {60, 60}}});
    l.OptimiserUsinage();
    EXPECT_EQ(Bouts(l), (std::vector<std::pair<TPoint, TPoint>>{
                            {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{50, 50}, {60, 60}}}));
}

TEST(ListCustomA1A2, SearchesAndNearestHit) {
    TListCustomA1A2 l =
        Liste({{{0, 0}, {100, 0}}, {{0, 10}, {100, 10}}, {{0, 4}, {100, 4}}, {{100, 0}, {0, 0}}});
    // The fourth piece is the first one backwards and counts as identical. The piece searched for
    // is never its own match, so the second has none.
    EXPECT_EQ(l.ChercherIdentiqueA(l[0]), l[3]);
    EXPECT_EQ(l.ChercherIdentiqueA(l[1]), nullptr);
    int ind = -1;
    // The first piece ends at (100, 0), which is where the fourth begins.
    EXPECT_TRUE(l.ChercherContiguA2A1(l[0], ind));
    EXPECT_EQ(ind, 3);
    EXPECT_TRUE(l.ChercherAligne(l[0], ind));
    EXPECT_EQ(ind, 3);
    foundation::TPositionSD pos = foundation::TPositionSD::pNul;
    // (50, 7): 7 from the first, 3 from the second, 3 from the third (the
    // later wins the tie), 7 from the fourth.
    EXPECT_EQ(l.Chercher({50, 7}, 20, pos), l[2]);
    EXPECT_EQ(pos, foundation::TPositionSD::pEntre);
    // The third argument is the reach: at 500, each line is far beyond 20, so nothing is found.
    EXPECT_EQ(l.Chercher({50, 500}, 20, pos), nullptr);
    // The point is 1 away from both the first and the fourth piece, and the later one wins again.
    // It begins at (100, 0), so the hit is reported as its first end.
    EXPECT_EQ(l.Chercher({100, 1}, 20, pos), l[3]);
    EXPECT_EQ(pos, foundation::TPositionSD::pBout1);
}

} // namespace
