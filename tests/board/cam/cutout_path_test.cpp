// The cut-out path: outline contours offset by the cut-out cutter's radius,
// and the three cases that cannot be cut.
#include "board/cam/cutout_path.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using cam::TCodeErreurDet;
using cam::TListOrdre;
using cam::TNatureOrdre;
using cam::TOrdre;
using platform::TPoint;

// The closed outline through the points, as chained orders.
void Contour(TListOrdre& l, const std::vector<TPoint>& p) {
    // The modulo ties the last order back to p[0]. Without that closing order the outline would be
    // open, which is the error case tested further down.
    for (std::size_t i = 0; i < p.size(); ++i)
        l.Ajouter(std::make_unique<TOrdre>(p[i], p[(i + 1) % p.size()], TNatureOrdre::naBordure));
}

std::vector<TPoint> Rectangle(TPoint a, TPoint b) {
    return {a, {b.X, a.Y}, b, {a.X, b.Y}};
}

TListOrdre Liste(int32_t diametre, bool interieur = false) {
    TListOrdre l;
    l.ParamCalcul.Fraise.Diametre_D = diametre;
    l.ParamCalcul.Contour.ACtInterieur = interieur;
    return l;
}

struct TBoite {
    // The limits start inverted so that the first point sets all four. A box over no orders stays
    // inverted and equals no real box.
    int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
    bool operator==(const TBoite&) const = default;
};

// The box of the orders first .. first + n − 1, checking that they form one
// closed loop of segment orders.
TBoite BoiteBoucle(const TListOrdre& l, int first, int n) {
    TBoite b;
    for (int i = first; i < first + n; ++i) {
        const TOrdre& o = l.Ordre(i);
        EXPECT_EQ(o.Nature, TNatureOrdre::naSegment);
        // Wraps within the loop's own range, not the whole list: with first = 4 and n = 4, order 7
        // must end where order 4 starts. Since each end is another order's start, the box below
        // needs only the A1 points.
        EXPECT_EQ(o.A2, l.Ordre(first + (i - first + 1) % n).A1) << i;
        b.x1 = std::min(b.x1, o.A1.X), b.y1 = std::min(b.y1, o.A1.Y);
        b.x2 = std::max(b.x2, o.A1.X), b.y2 = std::max(b.y2, o.A1.Y);
    }
    return b;
}

TEST(Detourage, RectangleDonneUnContourExterieurDecaleDuRayon) {
    for (bool horaire : {true, false}) {
        TListOrdre l = Liste(600);
        std::vector<TPoint> p = Rectangle({0, 0}, {10000, 5000});
        if (!horaire)
            std::reverse(p.begin(), p.end());
        Contour(l, p);
        cam::TErreurDet e;
        cam::CalculerDetourage(l, e);
        EXPECT_FALSE(e.Presente);
        ASSERT_EQ(l.Count(), 4);
        std::vector<TPoint> coins;
        for (int i = 0; i < 4; ++i)
            coins.push_back(l.Ordre(i).A1);
        // The test fixes neither the starting corner nor the direction of the result, so the
        // corners are put in order of X, then Y, before the comparison.
        std::sort(coins.begin(), coins.end(),
                  [](TPoint a, TPoint b) { return std::pair(a.X, a.Y) < std::pair(b.X, b.Y); });
        EXPECT_EQ(coins,
                  (std::vector<TPoint>{{-300, -300}, {-300, 5300}, {10300, -300}, {10300, 5300}}));
        EXPECT_EQ(BoiteBoucle(l, 0, 4), (TBoite{-300, -300, 10300, 5300}));
    }
}

TEST(Detourage, SegmentsAlignesDonnentLeMilieuDesDeuxPointsDecales) {
    TListOrdre l = Liste(600);
    Contour(l, {{0, 0}, {4000, 0}, {10000, 0}, {10000, 5000}, {0, 5000}});
    cam::TErreurDet e;
    cam::CalculerDetourage(l, e);
    EXPECT_FALSE(e.Presente);
    // The point in the middle of the straight edge is kept: five outline points give five orders,
    // not four.
    ASSERT_EQ(l.Count(), 5);
    // The offset points of the two top pieces are (0, −300) and (4000,
    // −300); their corner is the mean of the two.
    bool trouve = false;
    for (int i = 0; i < 5; ++i)
        trouve = trouve || l.Ordre(i).A1 == TPoint{2000, -300};
    EXPECT_TRUE(trouve);
}

TEST(Detourage, ContourOuvertLaisseLaListeTelleQuelle) {
    TListOrdre l = Liste(600);
    Contour(l, Rectangle({0, 0}, {10000, 5000}));
    // The last order should end at (0, 0). Moving its end by 100 leaves a gap in the loop while
    // the number of orders stays the same.
    l.Ordre(3).A2 = {0, 100};
    std::vector<std::pair<TPoint, TPoint>> avant;
    for (int i = 0; i < l.Count(); ++i)
        avant.emplace_back(l.Ordre(i).A1, l.Ordre(i).A2);
    cam::TErreurDet e;
    cam::CalculerDetourage(l, e);
    EXPECT_TRUE(e.Presente);
    EXPECT_EQ(e.Code, TCodeErreurDet::cedContourOuvert);
    ASSERT_EQ(l.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        // CalculerDetourage works on the list in place, so the copy taken beforehand is what shows
        // that a failed run changed neither points nor nature.
        EXPECT_EQ(std::pair(l.Ordre(i).A1, l.Ordre(i).A2), avant[static_cast<std::size_t>(i)]);
        EXPECT_EQ(l.Ordre(i).Nature, TNatureOrdre::naBordure);
    }
}

TEST(Detourage, FenetreInterieureRetrecieOuAgrandieSelonLOption) {
    struct Cas {
        bool interieur, inverse;
        TBoite fenetre;
    };
    // The window spans 3000 to 6000 by 1000 to 3000 and the cutter radius is 300. With the option
    // off the path moves into the window, 3300 to 5700 by 1300 to 2700; with it on the path moves
    // outwards, 2700 to 6300 by 700 to 3300. The direction in which the window was drawn must not
    // matter.
    const TBoite retrecie{3300, 1300, 5700, 2700}, agrandie{2700, 700, 6300, 3300};
    for (const Cas& c : std::vector<Cas>{{false, false, retrecie},
                                         {false, true, retrecie},
                                         {true, false, agrandie},
                                         {true, true, agrandie}}) {
        SCOPED_TRACE(std::to_string(c.interieur) + std::to_string(c.inverse));
        TListOrdre l = Liste(600, c.interieur);
        Contour(l, Rectangle({0, 0}, {10000, 5000}));
        std::vector<TPoint> f = Rectangle({3000, 1000}, {6000, 3000});
        if (c.inverse)
            std::reverse(f.begin(), f.end());
        Contour(l, f);
        cam::TErreurDet e;
        cam::CalculerDetourage(l, e);
        EXPECT_FALSE(e.Presente);
        ASSERT_EQ(l.Count(), 8);
        // The outer contour comes first, in orders 0 to 3, and grows by the radius whatever the
        // window option says.
        EXPECT_EQ(BoiteBoucle(l, 0, 4), (TBoite{-300, -300, 10300, 5300}));
        EXPECT_EQ(BoiteBoucle(l, 4, 4), c.fenetre);
    }
}

TEST(Detourage, TroisContoursEmboitesDonnentLeCode2) {
    TListOrdre l = Liste(200);
    Contour(l, Rectangle({0, 0}, {10000, 10000}));
    Contour(l, Rectangle({2000, 2000}, {8000, 8000}));
    Contour(l, Rectangle({4000, 4000}, {6000, 6000}));
    cam::TErreurDet e;
    cam::CalculerDetourage(l, e);
    EXPECT_TRUE(e.Presente);
    EXPECT_EQ(e.Code, TCodeErreurDet::cedMultipleInclusion);
    // The offset contours are still there, one per outline contour.
    EXPECT_EQ(l.Count(), 12);
}

TEST(Detourage, EncocheEtroiteDonneLeCode3QuandLaFraiseEstTropGrosse) {
    // A notch 1 mm wide and 2 mm deep in the top edge.
    const std::vector<TPoint> encoche = {{0, 0},    {4000, 0},  {4000, 2000},  {5000, 2000},
                                         {5000, 0}, {10000, 0}, {10000, 5000}, {0, 5000}};
    struct Cas {
        int32_t diametre;
        bool erreur;
    };
    // The notch is 1000 wide, so a cutter of exactly 1000 still passes and 1200 is the first case
    // refused. The error is reported alongside the offset path, which keeps its eight orders in
    // both outcomes.
    for (const Cas& c : std::vector<Cas>{{600, false}, {1000, false}, {1200, true}, {3000, true}}) {
        SCOPED_TRACE(c.diametre);
        TListOrdre l = Liste(c.diametre);
        Contour(l, encoche);
        cam::TErreurDet e;
        cam::CalculerDetourage(l, e);
        EXPECT_EQ(e.Presente, c.erreur);
        EXPECT_EQ(e.Code, c.erreur ? TCodeErreurDet::cedDiametreTrogGrand : TCodeErreurDet::cedOK);
        EXPECT_EQ(l.Count(), 8);
    }
}

TEST(Detourage, TextesDesErreurs) {
    EXPECT_EQ(cam::TexteErreurDetourage(TCodeErreurDet::cedOK, ""), "Aucune erreur");
    // The second argument is set into the message as it stands, so the caller supplies the
    // brackets and the unit. The lines are separated by a lone carriage return.
    EXPECT_EQ(cam::TexteErreurDetourage(TCodeErreurDet::cedDiametreTrogGrand, "( 6 mm )"),
              "Le diamètre de fraise utilisée ( 6 mm )\rne permet pas un usinage correct du "
              "contour du circuit.");
}

TEST(Detourage, PointDansContourSuitLaRegleParite) {
    const std::vector<TPoint> carre = Rectangle({0, 0}, {100, 100});
    EXPECT_TRUE(cam::PointDansContour({50, 50}, carre));
    EXPECT_FALSE(cam::PointDansContour({150, 50}, carre));
    // A contour crossing itself: its middle part is covered twice, so out.
    const std::vector<TPoint> noeud = {{0, 0},   {100, 0}, {100, 100}, {0, 100}, {0, 25},
                                       {75, 25}, {75, 75}, {25, 75},   {25, 0}};
    // Going right from (50, 50), the contour is met at x = 75 and x = 100: two crossings, so
    // outside. From (90, 90) only x = 100 is met, so inside.
    EXPECT_FALSE(cam::PointDansContour({50, 50}, noeud));
    EXPECT_TRUE(cam::PointDansContour({90, 90}, noeud));
}

} // namespace
