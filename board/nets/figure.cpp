/*
 * Decides whether two pieces of copper are connected, and where they are not, how far apart they
 * are. A figure first compares identity, then nature and net number, then faces; only if these
 * settle nothing are the shapes compared. Lines and circles measure each other, while surfaces
 * only test whether points lie inside, using exact integer arithmetic. Each figure and surface
 * computes its bounding box once, when built, so its shape must not change afterwards.
 */
#include "board/nets/figure.h"

#include <algorithm>
#include <cstdlib>

namespace nets {

namespace {

// Twice the signed area of (a, b, c), exact: differences of 32-bit values
// fit 33 bits, their products 66 bits.
__int128 Produit(TPoint a, TPoint b, TPoint c) {
    const __int128 ux = static_cast<int64_t>(b.X) - a.X;
    const __int128 uy = static_cast<int64_t>(b.Y) - a.Y;
    const __int128 vx = static_cast<int64_t>(c.X) - a.X;
    const __int128 vy = static_cast<int64_t>(c.Y) - a.Y;
    return ux * vy - uy * vx;
}

// A zero product puts p on the infinite line through a and b; the range tests then limit it to the
// segment. If a equals b, only that very point passes.
bool SurSegment(TPoint a, TPoint b, TPoint p) {
    return Produit(a, b, p) == 0 && std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) &&
           std::min(a.Y, b.Y) <= p.Y && p.Y <= std::max(a.Y, b.Y);
}

TBoite BoitePoints(const std::vector<TPoint>& points) {
    if (points.empty())
        return {1, 1, 0, 0}; // touches nothing
    TBoite b{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points) {
        b.Xmin = std::min<int64_t>(b.Xmin, p.X);
        b.Ymin = std::min<int64_t>(b.Ymin, p.Y);
        b.Xmax = std::max<int64_t>(b.Xmax, p.X);
        b.Ymax = std::max<int64_t>(b.Ymax, p.Y);
    }
    return b;
}

bool PointDans(const TSurface& s, TPoint p) {
    // The cheap box test spares the walk over all edges for points far away. An empty surface has
    // a reversed box, which refuses all points.
    const TBoite& b = s.Boite();
    if (p.X < b.Xmin || p.X > b.Xmax || p.Y < b.Ymin || p.Y > b.Ymax)
        return false;
    return s.Contient(p);
}

// A defining point of the shape lies in the surface.
bool PointDeDans(const TSurface& s, const TGeometrieFigure& g) {
    // Only the ends are tested: a line crossing the surface with both ends outside is not found
    // here. The outline's own line figures serve for that.
    if (const auto* d = std::get_if<model::TSegDroite>(&g))
        return PointDans(s, d->A1) || PointDans(s, d->A2);
    if (const auto* c = std::get_if<model::TCercle>(&g))
        return PointDans(s, c->Pos);
    const auto& autre = std::get<TSurface>(g);
    // Both directions are needed, since when one surface lies wholly inside the other, only the
    // inner one has points within the other.
    for (const TPoint& p : autre.Sommets)
        if (PointDans(s, p))
            return true;
    for (const TPoint& p : s.Sommets)
        if (PointDans(autre, p))
            return true;
    return false;
}

} // namespace

// ---- TSurface

TSurface::TSurface(std::vector<TPoint> sommets)
    : Sommets(std::move(sommets)), boite_(BoitePoints(Sommets)) {}

// Counts how often the outline winds around p; a point on an edge counts as inside. For the square
// (0,0), (10,0), (10,10), (0,10) and p (5,5), the right edge goes up with product 50 and adds 1,
// the left edge goes down with product 50 and changes nothing, so the result is 1.
bool TSurface::Contient(TPoint p) const {
    const std::size_t n = Sommets.size();
    if (n == 0)
        return false;
    int enroulement = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint a = Sommets[i];
        const TPoint b = Sommets[(i + 1) % n];
        if (SurSegment(a, b, p))
            return true;
        // One end of the height range is included and the other is not, so a corner level with p
        // is not counted for both edges that meet there.
        if (a.Y <= p.Y) {
            if (b.Y > p.Y && Produit(a, b, p) > 0)
                ++enroulement;
        } else if (b.Y <= p.Y && Produit(a, b, p) < 0) {
            --enroulement;
        }
    }
    return n >= 3 && enroulement != 0;
}

std::string TSurface::TexteInfo() const {
    return "Surface, " + std::to_string(Sommets.size()) + " sommets";
}

TBoite BoiteDe(const TGeometrieFigure& g) {
    if (const auto* d = std::get_if<model::TSegDroite>(&g))
        return {std::min<int64_t>(d->A1.X, d->A2.X), std::min<int64_t>(d->A1.Y, d->A2.Y),
                std::max<int64_t>(d->A1.X, d->A2.X), std::max<int64_t>(d->A1.Y, d->A2.Y)};
    if (const auto* c = std::get_if<model::TCercle>(&g)) {
        // Widened before the absolute value, because the smallest int32_t has no positive
        // counterpart; the box sides need the wider type too.
        const int64_t r = std::abs(static_cast<int64_t>(c->Rayon));
        return {c->Pos.X - r, c->Pos.Y - r, c->Pos.X + r, c->Pos.Y + r};
    }
    return std::get<TSurface>(g).Boite();
}

bool ContactGeometrique(const TGeometrieFigure& a, const TGeometrieFigure& b, double& distance) {
    // Surfaces come first, leaving only lines and circles below. A surface gives distance 0 or
    // kDistanceInfinie, nothing between, so finite gaps come from lines and circles.
    if (const auto* sa = std::get_if<TSurface>(&a)) {
        if (PointDeDans(*sa, b)) {
            distance = 0;
            return true;
        }
        distance = kDistanceInfinie;
        return false;
    }
    if (const auto* sb = std::get_if<TSurface>(&b)) {
        if (PointDeDans(*sb, a)) {
            distance = 0;
            return true;
        }
        distance = kDistanceInfinie;
        return false;
    }
    if (const auto* da = std::get_if<model::TSegDroite>(&a)) {
        if (const auto* db = std::get_if<model::TSegDroite>(&b))
            return da->LiaisonAvec(*db, distance);
        return da->LiaisonAvec(std::get<model::TCercle>(b), distance);
    }
    const auto& ca = std::get<model::TCercle>(a);
    if (const auto* db = std::get_if<model::TSegDroite>(&b))
        return ca.LiaisonAvec(*db, distance);
    return ca.LiaisonAvec(std::get<model::TCercle>(b), distance);
}

bool MemeGeometrie(const TGeometrieFigure& a, const TGeometrieFigure& b) {
    if (a.index() != b.index())
        return false;
    if (const auto* da = std::get_if<model::TSegDroite>(&a)) {
        const auto& db = std::get<model::TSegDroite>(b);
        return da->A1 == db.A1 && da->A2 == db.A2 && da->Tag == db.Tag;
    }
    if (const auto* ca = std::get_if<model::TCercle>(&a)) {
        const auto& cb = std::get<model::TCercle>(b);
        return ca->Pos == cb.Pos && ca->Rayon == cb.Rayon;
    }
    // The points must match in order as well: the same outline started from another corner counts
    // as different.
    return std::get<TSurface>(a).Sommets == std::get<TSurface>(b).Sommets;
}

// ---- TFigure

TFigure::TFigure(TGeometrieFigure aPtrG, TSetFace aFace, int32_t aNet, model::TVisible* aPtrV,
                 model::TComposant* aPtrC, TSpecialKV aNature)
    : PtrG(std::move(aPtrG)), Face(aFace), Net(aNet), PtrV(aPtrV), PtrC(aPtrC), Nature(aNature),
      boite_(BoiteDe(PtrG)) {}

bool TFigure::LiaisonAvec(const TFigure& fx, double& distance, int& info) const {
    // The answers given without measuring, info 1 to 6, leave distance as the caller set it.
    if (this == &fx) {
        info = 1;
        return true;
    }
    // Comes before the face test on purpose: the pads of a strap, or the two faces of a pad, are
    // connected without touching or sharing a face.
    if (Nature == fx.Nature && Net == fx.Net) {
        switch (Nature) {
        case TSpecialKV::sStrap:
            info = 3;
            return true;
        case TSpecialKV::sPastille:
            info = 2;
            return true;
        case TSpecialKV::sSegment:
            info = 4;
            return true;
        case TSpecialKV::sPlanM:
            info = 5;
            return true;
        default:
            break;
        }
    }
    if (!model::FacesCommunes(Face, fx.Face)) {
        distance = kDistanceInfinie;
        return false;
    }
    if (&PtrG == &fx.PtrG) {
        info = 6;
        return true;
    }
    const bool lie = ContactGeometrique(PtrG, fx.PtrG, distance);
    info = lie ? 7 : 8;
    return lie;
}

} // namespace nets
