/*
 * Checks polygon clipping and the balanced union on small integer shapes whose areas can be worked
 * out by hand. Poly and Carre build the operands, Clip runs one operation into a fresh result, and
 * the tests look at contour count, hole flags, vertex count and net area. These checks complete
 * one another: an area can be right while the outline is split in two or keeps a needless vertex.
 * The last test has no hand-computed values and takes repeated two-operand unions as the reference
 * for UnionEquilibree.
 */
#include "board/cam/clipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using cam::AireNette;
using cam::marvolep_clip;
using cam::Tmarvolep_polygon;
using cam::Tmarvolep_vertex;
using cam::TOperationDecoupe;

Tmarvolep_polygon Poly(std::initializer_list<std::vector<std::pair<int, int>>> contours) {
    Tmarvolep_polygon p;
    for (const auto& c : contours) {
        cam::Tmarvolep_vertex_list l;
        for (auto [x, y] : c)
            l.vertex.push_back({x, y});
        p.contour.push_back(l);
        // The contour and hole lists are parallel, so a flag goes in with each contour. 0 means
        // filled; a 1 counted by Trous can come only from the clipper.
        p.hole.push_back(0);
    }
    return p;
}

Tmarvolep_polygon Carre(int x, int y, int cote) {
    return Poly({{{x, y}, {x + cote, y}, {x + cote, y + cote}, {x, y + cote}}});
}

Tmarvolep_polygon Clip(TOperationDecoupe op, const Tmarvolep_polygon& a,
                       const Tmarvolep_polygon& b) {
    Tmarvolep_polygon r;
    marvolep_clip(op, a, b, r);
    return r;
}

int Trous(const Tmarvolep_polygon& p) {
    int n = 0;
    for (int h : p.hole)
        n += h;
    return n;
}

TEST(Decoupe, DeuxCarresDisjointsDonnentDeuxContoursPleins) {
    const auto r = Clip(TOperationDecoupe::odUnion, Carre(0, 0, 10), Carre(20, 0, 10));
    ASSERT_EQ(r.num_contours(), 2);
    EXPECT_EQ(Trous(r), 0);
    EXPECT_DOUBLE_EQ(AireNette(r), 200);
}

TEST(Decoupe, DeuxCarresQuiSeChevauchentDonnentHuitSommets) {
    const auto r = Clip(TOperationDecoupe::odUnion, Carre(0, 0, 10), Carre(5, 5, 10));
    // The overlap runs from (5, 5) to (10, 10). Each square loses the one corner inside the other
    // and keeps three, and the outlines cross at (10, 5) and (5, 10): 3 + 3 + 2 = 8 vertices, with
    // area 100 + 100 - 25 = 175.
    ASSERT_EQ(r.num_contours(), 1);
    EXPECT_EQ(r.contour[0].num_vertices(), 8);
    EXPECT_EQ(Trous(r), 0);
    EXPECT_DOUBLE_EQ(AireNette(r), 175);
}

TEST(Decoupe, DeuxUFormentUnAnneauAvecUnTrou) {
    // Lower U and upper U that close a 30 x 30 ring around a 10 x 10 hole.
    const auto bas =
        Poly({{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}});
    // This bar meets the lower U exactly along y = 20, and its repeated point (10, 20) puts an
    // edge of length zero in the input.
    const auto haut = Poly({{{0, 20}, {10, 20}, {10, 20}, {20, 20}, {30, 20}, {30, 30}, {0, 30}}});
    // The legs reach down to y = 15 and overlap the arms of the lower U, so the same ring must
    // come from a true overlap too.
    const auto haut2 =
        Poly({{{0, 15}, {10, 15}, {10, 20}, {20, 20}, {20, 15}, {30, 15}, {30, 30}, {0, 30}}});
    for (const auto& h : {haut, haut2}) {
        const auto r = Clip(TOperationDecoupe::odUnion, bas, h);
        ASSERT_EQ(r.num_contours(), 2);
        EXPECT_EQ(Trous(r), 1);
        EXPECT_DOUBLE_EQ(AireNette(r), 900 - 100);
    }
}

TEST(Decoupe, OperandesVides) {
    const auto a = Carre(0, 0, 10);
    const Tmarvolep_polygon vide;
    struct Cas {
        TOperationDecoupe op;
        bool videA;
        int contours;
    };
    // The order of operands matters only for the difference: A minus nothing is A, while nothing
    // minus A is empty.
    for (const Cas& c :
         {Cas{TOperationDecoupe::odUnion, false, 1}, Cas{TOperationDecoupe::odOuExclusif, false, 1},
          Cas{TOperationDecoupe::odDifference, false, 1},
          Cas{TOperationDecoupe::odIntersection, false, 0},
          Cas{TOperationDecoupe::odUnion, true, 1}, Cas{TOperationDecoupe::odOuExclusif, true, 1},
          Cas{TOperationDecoupe::odDifference, true, 0},
          Cas{TOperationDecoupe::odIntersection, true, 0}}) {
        const auto r = c.videA ? Clip(c.op, vide, a) : Clip(c.op, a, vide);
        EXPECT_EQ(r.num_contours(), c.contours) << static_cast<int>(c.op) << c.videA;
        if (c.contours == 1) {
            EXPECT_DOUBLE_EQ(AireNette(r), 100);
        }
    }
    EXPECT_EQ(Clip(TOperationDecoupe::odUnion, vide, vide).num_contours(), 0);
}

TEST(Decoupe, IntersectionDePolygonesDisjointsVide) {
    EXPECT_EQ(
        Clip(TOperationDecoupe::odIntersection, Carre(0, 0, 10), Carre(20, 20, 5)).num_contours(),
        0);
}

TEST(Decoupe, ContourPlatNeDonneRien) {
    // All points lie on y = 5, out to x = 20 and back, so the contour encloses nothing. It also
    // runs through the 10 x 10 square and out of its right side, yet must not split it or change
    // its area.
    const auto plat = Poly({{{0, 5}, {10, 5}, {20, 5}, {3, 5}}});
    EXPECT_EQ(Clip(TOperationDecoupe::odUnion, plat, Tmarvolep_polygon{}).num_contours(), 0);
    const auto r = Clip(TOperationDecoupe::odUnion, plat, Carre(0, 0, 10));
    ASSERT_EQ(r.num_contours(), 1);
    EXPECT_DOUBLE_EQ(AireNette(r), 100);
}

TEST(Decoupe, AretesConfonduesNeDonnentQuUneArete) {
    // Side by side: the shared edge x = 10 disappears.
    const auto r = Clip(TOperationDecoupe::odUnion, Carre(0, 0, 10), Carre(10, 0, 10));
    ASSERT_EQ(r.num_contours(), 1);
    EXPECT_DOUBLE_EQ(AireNette(r), 200);
    // No vertex may stay at x = 10, where the squares met; the area alone would not show a
    // leftover one.
    for (const auto& v : r.contour[0].vertex)
        EXPECT_TRUE(v.x == 0 || v.x == 20) << v.x;
    // The same square twice.
    const auto s = Clip(TOperationDecoupe::odUnion, Carre(0, 0, 10), Carre(0, 0, 10));
    ASSERT_EQ(s.num_contours(), 1);
    EXPECT_EQ(s.contour[0].num_vertices(), 4);
    EXPECT_EQ(
        Clip(TOperationDecoupe::odOuExclusif, Carre(0, 0, 10), Carre(0, 0, 10)).num_contours(), 0);
}

TEST(Decoupe, LesQuatreOperationsSurDeuxCarres) {
    const auto a = Carre(0, 0, 10), b = Carre(5, 5, 10);
    EXPECT_DOUBLE_EQ(AireNette(Clip(TOperationDecoupe::odDifference, a, b)), 75);
    EXPECT_DOUBLE_EQ(AireNette(Clip(TOperationDecoupe::odIntersection, a, b)), 25);
    EXPECT_DOUBLE_EQ(AireNette(Clip(TOperationDecoupe::odOuExclusif, a, b)), 150);
    EXPECT_DOUBLE_EQ(AireNette(Clip(TOperationDecoupe::odUnion, a, b)), 175);
}

TEST(UnionEquilibree, ShapesCrossingOrTouchingThemselvesCountAsTheOneByOneUnion) {
    // Each set with a square far off, so that the shape is joined without a
    // clip; and once with a square over it.
    const Tmarvolep_polygon noeud = Poly({{{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}}});
    const Tmarvolep_polygon huit =
        Poly({{{0, 0}, {1000, 0}, {500, 500}, {1000, 1000}, {0, 1000}, {500, 500}}});
    // A contour that winds twice around its middle.
    const Tmarvolep_polygon double_tour = Poly({{{0, 0},
                                                 {1000, 0},
                                                 {1000, 1000},
                                                 {0, 1000},
                                                 {0, 200},
                                                 {800, 200},
                                                 {800, 800},
                                                 {200, 800},
                                                 {200, 0}}});
    const Tmarvolep_polygon loin = Carre(100000, 100000, 500);
    const Tmarvolep_polygon dessus = Carre(400, 400, 300);
    const std::vector<std::vector<Tmarvolep_polygon>> cas = {
        {noeud, loin}, {huit, loin}, {double_tour, loin}, {noeud, dessus, loin},
        {double_tour, dessus}, {loin, huit, noeud}};
    for (std::size_t k = 0; k < cas.size(); ++k) {
        Tmarvolep_polygon un_par_un;
        // The running union is both first operand and result, so marvolep_clip must cope with an
        // output that is also one of its inputs.
        for (const Tmarvolep_polygon& f : cas[k])
            marvolep_clip(TOperationDecoupe::odUnion, un_par_un, f, un_par_un);
        const double attendu = AireNette(un_par_un);
        EXPECT_NEAR(AireNette(cam::UnionEquilibree(cas[k])), attendu, 1e-9 * attendu) << k;
    }
}

} // namespace
