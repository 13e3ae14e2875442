// The clipper against Debian's libpolyclipping on random polygon pairs: the
// same area for the four operations, and the same number of holes.
#include "board/cam/clipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#ifdef KV_AVEC_POLYCLIPPING
#include <clipper.hpp>
#endif

namespace {

using cam::Tmarvolep_polygon;
using cam::TOperationDecoupe;

constexpr TOperationDecoupe kOperations[] = {
    TOperationDecoupe::odDifference, TOperationDecoupe::odIntersection,
    TOperationDecoupe::odOuExclusif, TOperationDecoupe::odUnion};

// A closed staircase through k random columns and rows of [0, g]; turned by
// 45 degrees when `diagonal` (x = u + v, y = u - v + g). Staircases of both
// kinds only cross at whole coordinates, so no crossing is rounded.
cam::Tmarvolep_vertex_list Escalier(std::mt19937& alea, int g, bool diagonal) {
    std::uniform_int_distribution<int> coord(0, g), nombre(2, 6);
    const int k = nombre(alea);
    std::vector<int> u(k), v(k);
    for (int i = 0; i < k; ++i) {
        u[i] = coord(alea);
        v[i] = coord(alea);
    }
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < k; ++i) {
        pts.push_back({u[i], v[i]});
        pts.push_back({u[(i + 1) % k], v[i]});
    }
    cam::Tmarvolep_vertex_list c;
    for (auto [a, b] : pts)
        c.vertex.push_back(diagonal ? cam::Tmarvolep_vertex{a + b, a - b + g}
                                    : cam::Tmarvolep_vertex{a, b});
    return c;
}

// Random vertices anywhere in [0, g]: crossings at any position.
cam::Tmarvolep_vertex_list Quelconque(std::mt19937& alea, int g) {
    std::uniform_int_distribution<int> coord(0, g), nombre(3, 9);
    cam::Tmarvolep_vertex_list c;
    const int k = nombre(alea);
    for (int i = 0; i < k; ++i)
        c.vertex.push_back({coord(alea), coord(alea)});
    return c;
}

// A simple polygon around (cx, cy) whose radius stays within [rmin, rmax],
// with a smaller one inside as its hole when `trou`; vertices anywhere, so
// crossings fall at any position.
Tmarvolep_polygon Etoile(std::mt19937& alea, int g) {
    std::uniform_int_distribution<int> centre(g / 4, 3 * g / 4), nombre(3, 12);
    std::uniform_real_distribution<double> unite(0, 1);
    const double cx = centre(alea), cy = centre(alea);
    auto contour = [&](double rmin, double rmax) {
        const int k = nombre(alea);
        std::vector<double> angles(k);
        for (double& a : angles)
            a = unite(alea) * 2 * M_PI;
        std::sort(angles.begin(), angles.end());
        cam::Tmarvolep_vertex_list c;
        for (double a : angles) {
            const double r = rmin + (rmax - rmin) * unite(alea);
            c.vertex.push_back({static_cast<int32_t>(std::lround(cx + r * std::cos(a))),
                                static_cast<int32_t>(std::lround(cy + r * std::sin(a)))});
        }
        return c;
    };
    Tmarvolep_polygon p;
    p.contour.push_back(contour(g / 6.0, g / 3.0));
    p.hole.push_back(0);
    if (alea() % 2 == 0) {
        p.contour.push_back(contour(g / 40.0, g / 8.0));
        p.hole.push_back(1);
    }
    return p;
}

template <class F> Tmarvolep_polygon Polygone(std::mt19937& alea, F contour) {
    std::uniform_int_distribution<int> nombre(1, 3);
    Tmarvolep_polygon p;
    for (int n = nombre(alea); n > 0; --n) {
        p.contour.push_back(contour());
        p.hole.push_back(0);
    }
    return p;
}

std::string Texte(const Tmarvolep_polygon& p) {
    std::string s;
    for (const auto& c : p.contour) {
        s += "{";
        for (const auto& v : c.vertex)
            s += "{" + std::to_string(v.x) + "," + std::to_string(v.y) + "},";
        s += "} ";
    }
    return s;
}

#ifdef KV_AVEC_POLYCLIPPING

ClipperLib::Paths VersOracle(const Tmarvolep_polygon& p) {
    ClipperLib::Paths r;
    for (const auto& c : p.contour) {
        ClipperLib::Path chemin;
        for (const auto& v : c.vertex)
            chemin.push_back({v.x, v.y});
        r.push_back(chemin);
    }
    return r;
}

struct TMesure {
    double aire = 0;
    int trous = 0;
    int sommets = 0;
    bool pince = false; // a vertex where the result touches itself
};

bool SommetRepete(std::vector<std::pair<int64_t, int64_t>> sommets) {
    std::sort(sommets.begin(), sommets.end());
    return std::adjacent_find(sommets.begin(), sommets.end()) != sommets.end();
}

TMesure Oracle(TOperationDecoupe op, const Tmarvolep_polygon& a, const Tmarvolep_polygon& b) {
    static constexpr ClipperLib::ClipType kTypes[] = {ClipperLib::ctDifference,
                                                      ClipperLib::ctIntersection, ClipperLib::ctXor,
                                                      ClipperLib::ctUnion};
    ClipperLib::Clipper c;
    c.AddPaths(VersOracle(a), ClipperLib::ptSubject, true);
    c.AddPaths(VersOracle(b), ClipperLib::ptClip, true);
    ClipperLib::Paths r;
    c.Execute(kTypes[static_cast<int>(op)], r, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    TMesure m;
    std::vector<std::pair<int64_t, int64_t>> sommets;
    for (const auto& chemin : r) {
        const double s = ClipperLib::Area(chemin);
        m.aire += s;
        m.trous += s < 0;
        m.sommets += static_cast<int>(chemin.size());
        for (const auto& p : chemin)
            sommets.push_back({p.X, p.Y});
    }
    m.pince = SommetRepete(sommets);
    return m;
}

TMesure Mesure(TOperationDecoupe op, const Tmarvolep_polygon& a, const Tmarvolep_polygon& b) {
    Tmarvolep_polygon r;
    cam::marvolep_clip(op, a, b, r);
    TMesure m;
    m.aire = cam::AireNette(r);
    std::vector<std::pair<int64_t, int64_t>> sommets;
    for (int c = 0; c < r.num_contours(); ++c) {
        m.trous += r.hole[c];
        m.sommets += r.contour[c].num_vertices();
        for (const auto& v : r.contour[c].vertex)
            sommets.push_back({v.x, v.y});
    }
    m.pince = SommetRepete(sommets);
    return m;
}

#endif

// `trous`: whether the hole counts must agree too. Where a result touches
// itself at a point, a hole may as well be told as part of the outer contour
// as a contour of its own: the holes are compared where neither result has
// such a point (never for the exclusive-or of crossing contours, which
// touches itself at every crossing).
bool Dedans(const Tmarvolep_polygon& p, double x, double y) {
    bool dedans = false;
    for (const auto& c : p.contour) {
        const auto& v = c.vertex;
        for (size_t i = 0, n = v.size(); i < n; ++i) {
            const auto& a = v[i];
            const auto& b = v[(i + 1) % n];
            if ((a.y > y) != (b.y > y) &&
                a.x + (y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y) > x)
                dedans = !dedans;
        }
    }
    return dedans;
}

// Exact area for staircases of a grid: every edge lies on a line x = i,
// y = j or on a diagonal of the unit squares, so each square is made of four
// quarter triangles that lie wholly inside or outside; one point in each
// tells which.
double AireParTriangles(TOperationDecoupe op, const Tmarvolep_polygon& a,
                        const Tmarvolep_polygon& b, int taille) {
    static constexpr double kPoints[4][2] = {{0.5, 0.25}, {0.5, 0.75}, {0.25, 0.5}, {0.75, 0.5}};
    int quarts = 0;
    for (int i = 0; i < taille; ++i)
        for (int j = 0; j < taille; ++j)
            for (const auto& d : kPoints) {
                const bool da = Dedans(a, i + d[0], j + d[1]), db = Dedans(b, i + d[0], j + d[1]);
                switch (op) {
                case TOperationDecoupe::odDifference:
                    quarts += da && !db;
                    break;
                case TOperationDecoupe::odIntersection:
                    quarts += da && db;
                    break;
                case TOperationDecoupe::odOuExclusif:
                    quarts += da != db;
                    break;
                case TOperationDecoupe::odUnion:
                    quarts += da || db;
                    break;
                }
            }
    return quarts / 4.0;
}

TEST(DecoupeOracle, EscaliersSurUnePetiteGrille) {
    // A grid of 8: shared vertices, collinear and coincident edges, contours
    // that touch themselves and each other. libpolyclipping itself loses or
    // adds area on some of these pairs; the quarter triangles are exact.
    std::mt19937 alea(20261227);
    int ecarts = 0;
    for (int n = 0; n < 4000 && ecarts < 5; ++n) {
        auto generer = [&] {
            return Polygone(alea, [&] { return Escalier(alea, 8, alea() % 2 == 0); });
        };
        const Tmarvolep_polygon a = generer(), b = generer();
        for (TOperationDecoupe op : kOperations) {
            Tmarvolep_polygon r;
            cam::marvolep_clip(op, a, b, r);
            const double attendu = AireParTriangles(op, a, b, 17);
            if (cam::AireNette(r) != attendu) {
                ++ecarts;
                ADD_FAILURE() << "operation " << static_cast<int>(op) << " pair " << n << ": area "
                              << cam::AireNette(r) << " instead of " << attendu << "\n  A "
                              << Texte(a) << "\n  B " << Texte(b);
            }
        }
    }
}

// `tolerance`: relative; 0 for the bound on rounded crossings (a vertex moved
// by less than a unit changes the area by less than the coordinate range
// `g` times its distance, for each vertex of either result).
template <class F> void Comparer(int paires, double tolerance, bool trous, int g, F generer) {
#ifdef KV_AVEC_POLYCLIPPING
    std::mt19937 alea(20261227);
    int ecarts = 0, comparaisonsTrous = 0;
    for (int n = 0; n < paires && ecarts < 5; ++n) {
        const Tmarvolep_polygon a = generer(alea), b = generer(alea);
        for (TOperationDecoupe op : kOperations) {
            const TMesure attendu = Oracle(op, a, b);
            const TMesure obtenu = Mesure(op, a, b);
            const double ecart = tolerance > 0
                                     ? tolerance * std::max(1.0, std::fabs(attendu.aire))
                                     : static_cast<double>(g) * (attendu.sommets + obtenu.sommets);
            const bool aireJuste = std::fabs(obtenu.aire - attendu.aire) <= ecart;
            const bool comparerTrous = trous && !attendu.pince && !obtenu.pince;
            comparaisonsTrous += comparerTrous;
            const bool trousJustes = !comparerTrous || obtenu.trous == attendu.trous;
            if (!aireJuste || !trousJustes) {
                ++ecarts;
                ADD_FAILURE() << "operation " << static_cast<int>(op) << " pair " << n << ": area "
                              << obtenu.aire << " instead of " << attendu.aire << ", holes "
                              << obtenu.trous << " instead of " << attendu.trous << "\n  A "
                              << Texte(a) << "\n  B " << Texte(b);
            }
        }
    }
    if (trous) {
        EXPECT_GT(comparaisonsTrous, paires) << "too few results without a touching point";
    }
#else
    (void)paires;
    (void)tolerance;
    (void)trous;
    (void)g;
    (void)generer;
    FAIL() << "libpolyclipping-dev is missing: run scripts/setup --tests";
#endif
}

TEST(DecoupeOracle, EscaliersSurUneGrandeGrille) {
    Comparer(3000, 1e-9, false, 100000, [](std::mt19937& alea) {
        return Polygone(alea, [&] { return Escalier(alea, 100000, alea() % 2 == 0); });
    });
}

// Crossings at any position are rounded to the nearest unit, here and in
// the oracle (each its own way).
TEST(DecoupeOracle, ContoursQuiSeCroisent) {
    Comparer(3000, 0, false, 100000, [](std::mt19937& alea) {
        return Polygone(alea, [&] { return Quelconque(alea, 100000); });
    });
}

TEST(DecoupeOracle, PolygonesTrouesEnPositionQuelconque) {
    Comparer(3000, 0, true, 100000, [](std::mt19937& alea) { return Etoile(alea, 100000); });
}

} // namespace
