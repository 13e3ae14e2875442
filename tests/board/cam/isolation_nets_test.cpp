// The engraving path isolates every net: on a raster of a board covered in
// copper, what the cutter leaves falls into regions that each hold the
// copper of one net at most.
#include "board/cam/isolation_milling.h"

#include "model/board_document.h"
#include "model/component.h"
#include "model/pad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using model::TFace;
using model::TForme;
using platform::TPoint;

// The raster is 1500 by 1200 pixels.
constexpr int kPas = 2;        // board units per pixel
constexpr int kLargeur = 3000; // raster of 3000 x 2400 units
constexpr int kHauteur = 2400;

// Even-odd rule: counts the edges crossed by a ray going from the point towards greater x, and an
// odd count means inside. Comparing both ends with the same strict test counts a shared vertex
// once and skips horizontal edges, so the division never has a zero divisor.
bool Dedans(const cam::TContourForme& c, double x, double y) {
    bool d = false;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const auto& a = c[i];
        const auto& b = c[(i + 1) % n];
        if ((a.y > y) != (b.y > y) && a.x + (y - a.y) * (b.x - a.x) / double(b.y - a.y) > x)
            d = !d;
    }
    return d;
}

TEST(GravureReseaux, ChaqueReseauIsole) {
    model::TCVis vis;
    vis.Face = model::kSetCuCo;
    model::TVardo vd(vis);
    struct TCuivre {
        cam::TContourForme forme;
        int reseau;
    };
    // The copper is recorded a second time with its net, as the shapes are compared with the
    // raster directly. The two lambdas below add to the board and to this list together, which
    // keeps them in step.
    std::vector<TCuivre> cuivre;
    auto piste = [&](TPoint a, TPoint b, int32_t w, int reseau) {
        auto s = std::make_unique<model::TSegment>(a, b, reseau, 0, TFace::fCu, w);
        vd.ListS.Add(std::move(s));
        for (auto& f : cam::FormesPiste(a, b, w, cam::TMethodeArrondi::maBoutCalcule, 20, false))
            cuivre.push_back({f, reseau});
    };
    model::TComposant* c = vd.ListC.Add(std::make_unique<model::TComposant>());
    auto pastille = [&](TPoint pos, int32_t l, TForme forme, int reseau) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = pos;
        p->Reseau = reseau;
        p->Face = model::kSetCuCo;
        p->FaceIdem = true;
        p->DimCu = p->DimCo = {l, l, forme};
        c->LPa.Add(std::move(p));
        cuivre.push_back({cam::FormePastille(forme, l, l, 0, pos, 50), reseau});
    };
    // Net 1: a pad and its track; net 2: a ring of tracks around net 3's pad;
    // net 4: an oblique track passing 40 units from net 1's track; net 5: a
    // hexagon pad between them.
    pastille({400, 400}, 160, TForme::fRonde, 1);
    piste({400, 400}, {2400, 400}, 60, 1);
    const TPoint anneau[] = {{900, 900}, {2000, 900}, {2000, 1900}, {900, 1900}};
    for (int i = 0; i < 4; ++i)
        piste(anneau[i], anneau[(i + 1) % 4], 50, 2);
    pastille({1450, 1400}, 300, TForme::fCarre, 3);
    // At its left end the gap to net 1's track is 490 - 400 - 30 - 20 = 40 units, room for the
    // cutter's 20 units along each of the two outlines.
    piste({600, 490}, {2600, 620}, 40, 4);
    pastille({2600, 1400}, 200, TForme::fHexa, 5);

    cam::TListOrdre l;
    l.Calcul_Gravure(vd);
    const int32_t d = l.ParamCalcul.Fraise.Diametre_G;
    const int nx = kLargeur / kPas, ny = kHauteur / kPas;
    // Pixels are judged at their centre: pixel 0 at 1 unit, pixel 1 at 3.
    auto centre = [](int i) { return (i + 0.5) * kPas; };
    // Cut pixels: within D / 2 of the cutter's path.
    std::vector<char> coupe(static_cast<size_t>(nx) * ny, 0);
    for (int i = 0; i < l.Count(); ++i) {
        const cam::TOrdre& o = l.Ordre(i);
        if (o.Nature != cam::TNatureOrdre::naSegment)
            continue;
        const double ax = o.A1.X, ay = o.A1.Y, bx = o.A2.X, by = o.A2.Y;
        // The box is grown by the whole diameter, more than the radius needed, and clipped to the
        // raster so that the indices stay valid.
        const int x0 = std::max(0, int((std::min(ax, bx) - d) / kPas));
        const int x1 = std::min(nx - 1, int((std::max(ax, bx) + d) / kPas));
        const int y0 = std::max(0, int((std::min(ay, by) - d) / kPas));
        const int y1 = std::min(ny - 1, int((std::max(ay, by) + d) / kPas));
        const double lx = bx - ax, ly = by - ay, l2 = lx * lx + ly * ly;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = centre(x) - ax, py = centre(y) - ay;
                // Projects the pixel on the segment and clamps to its ends, which gives the cut
                // rounded ends. A segment of no length is treated as a point.
                const double t = l2 > 0 ? std::clamp((px * lx + py * ly) / l2, 0.0, 1.0) : 0;
                if (std::hypot(px - t * lx, py - t * ly) <= d / 2.0)
                    coupe[static_cast<size_t>(y) * nx + x] = 1;
            }
    }
    // Regions of what remains, 4-connected; the nets of the copper in each.
    std::vector<int> region(coupe.size(), -1);
    // The index in this list is the region's number; -1 above marks a pixel not yet reached.
    std::vector<std::set<int>> reseaux;
    for (size_t depart = 0; depart < coupe.size(); ++depart) {
        if (coupe[depart] || region[depart] >= 0)
            continue;
        const int r = static_cast<int>(reseaux.size());
        reseaux.emplace_back();
        // An explicit stack, because a region can cover more than a million pixels and recursion
        // could go that deep.
        std::vector<size_t> pile{depart};
        region[depart] = r;
        while (!pile.empty()) {
            const size_t p = pile.back();
            pile.pop_back();
            const int x = static_cast<int>(p % nx), y = static_cast<int>(p / nx);
            for (const auto& cu : cuivre)
                if (Dedans(cu.forme, centre(x), centre(y)))
                    reseaux[r].insert(cu.reseau);
            // No diagonal steps: a thin oblique cut, whose pixels may touch only by their corners,
            // still separates its two sides.
            const int voisins[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& v : voisins) {
                const int vx = x + v[0], vy = y + v[1];
                if (vx < 0 || vy < 0 || vx >= nx || vy >= ny)
                    continue;
                const size_t q = static_cast<size_t>(vy) * nx + vx;
                if (!coupe[q] && region[q] < 0) {
                    // Marked when pushed, not when popped, so that no pixel enters the stack
                    // twice.
                    region[q] = r;
                    pile.push_back(q);
                }
            }
        }
    }
    std::set<int> vus;
    for (const auto& s : reseaux) {
        // A region without copper is accepted. The message is evaluated only on failure, when the
        // set has at least two nets, so reading its ends is valid.
        EXPECT_LE(s.size(), 1u) << "a region holds the copper of nets " << *s.begin() << " and "
                                << *s.rbegin();
        vus.insert(s.begin(), s.end());
    }
    // Each net must still have copper somewhere, otherwise a path that removed a net entirely
    // would pass the check above.
    EXPECT_EQ(vus, (std::set<int>{1, 2, 3, 4, 5}));
}

} // namespace
