/*
 * Works out zoom steps, grid alignment, point moves and rotations, bounding boxes and segment
 * distances on 32-bit integer coordinates. Differences and products are widened to 64 bits or
 * double, and integer results come back through the checked helpers at the top. Functions that
 * change a point or box compute the new coordinates together before storing them, where both axes
 * are involved. Several box tests expect their minimums and maximums already in order, which the
 * ordering function provides.
 */
#include "foundation/geometry.h"

#include "foundation/checked.h"
#include "foundation/errors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace foundation {

namespace {

bool SansGrille(double pas) {
    // Written as a negation so that NaN, for which every comparison is false, also counts as no
    // grid.
    return !(pas > 0) || !std::isfinite(pas);
}

struct SinCos {
    double s;
    double c;
};

// Sine and cosine of an angle in degrees. The angle is brought to
// [-45°, 45°] about the nearest multiple of 90° (both steps exact in
// double), so multiples of 90° give exactly 0 and ±1, and ±30° and ±45°
// give their correctly rounded values (sin 30° is exactly 0.5).
SinCos SinCosDegre(double angle) {
    if (!std::isfinite(angle)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    double r = std::fmod(angle, 360.0);
    if (r < 0)
        r += 360.0;
    // The remainder lies from 0 to 360, so the quarter number can reach 4: 350° gives 4 with a
    // remainder of -10°, and the modulo below brings 4 back to 0.
    const double quart = std::nearbyint(r / 90.0);
    const double t = r - 90.0 * quart;
    double s0;
    double c0;
    if (t == 0) {
        s0 = 0;
        c0 = 1;
    } else if (t == 45 || t == -45) {
        s0 = t > 0 ? std::numbers::sqrt2 / 2 : -std::numbers::sqrt2 / 2;
        c0 = std::numbers::sqrt2 / 2;
    } else if (t == 30 || t == -30) {
        s0 = t > 0 ? 0.5 : -0.5;
        c0 = std::numbers::sqrt3 / 2;
    } else {
        const double rad = t * (std::numbers::pi / 180.0);
        s0 = std::sin(rad);
        c0 = std::cos(rad);
    }
    // Turns the reduced pair back by whole quarters. For 120° the quarter is 1 and the remainder
    // 30°, so {c0, -s0} gives a sine of 0.866 and a cosine of -0.5.
    switch (static_cast<int>(quart) % 4) {
    case 0:
        return {s0, c0};
    case 1:
        return {c0, -s0};
    case 2:
        return {-s0, -c0};
    default:
        return {-c0, s0};
    }
}

int64_t Ecart(int32_t a, int32_t b) {
    // The difference of two 32-bit values can need 33 bits, hence the widening before the
    // subtraction.
    return static_cast<int64_t>(a) - b;
}

int32_t Somme(int32_t a, int32_t b) {
    return AjouterVerifie<int32_t>(a, b);
}
int32_t Difference(int32_t a, int32_t b) {
    return SoustraireVerifie<int32_t>(a, b);
}

int32_t Agrandi(int32_t v, bool plus, double coef) {
    // Doubling and halving stay in integers; halving drops the fraction toward zero, so 5 gives 2
    // and -5 gives -2. Other factors go through double and Arrondi.
    if (coef == 2)
        return plus ? MultiplierVerifie<int32_t>(v, 2) : v / 2;
    return Arrondi(plus ? v * coef : v / coef);
}

void VerifierCoef(double coef) {
    // Zero would divide by zero when shrinking; the negated test refuses NaN as well.
    if (!(coef > 0) || !std::isfinite(coef))
        throw EArgument("Coefficient d'agrandissement non valide : il doit être positif.");
}

} // namespace

// ---- Zoom table

bool ZoomSuivant(double& zoom, double courant) {
    // Takes the first factor above the current one, so the table must be in ascending order. The
    // current zoom need not be in it, and at the top of the table the output is left untouched.
    for (double f : kFacteursZoom)
        if (f > courant) {
            zoom = f;
            return true;
        }
    return false;
}

bool ZoomPrecedent(double& zoom, double courant) {
    for (auto it = kFacteursZoom.rbegin(); it != kFacteursZoom.rend(); ++it)
        if (*it < courant) {
            zoom = *it;
            return true;
        }
    return false;
}

int IndiceZoom(double zoom) {
    // Exact comparison: only a value taken from the table itself is sure to be found, anything
    // else gives -1.
    for (std::size_t i = 0; i < kFacteursZoom.size(); ++i)
        if (kFacteursZoom[i] == zoom)
            return static_cast<int>(i);
    return -1;
}

// ---- Grid

bool IsMultiple(int32_t n, double pas) {
    if (SansGrille(pas))
        return true;
    const double q = n / pas;
    return std::trunc(q) == q;
}

bool IsAuPas(int32_t n, double pas) {
    if (SansGrille(pas))
        return true;
    // Large steps must divide the value exactly. Small ones tolerate 2 units, since a step such as
    // 25.4 has no whole multiples nearby: 51 passes against 50.8, 55 does not. With a step of 4 or
    // less every value passes.
    if (pas > 63.5)
        return IsMultiple(n, pas);
    return std::fabs(pas * std::nearbyint(n / pas) - n) <= 2;
}

void PointAuPas(TPoint& p, double pas) {
    if (SansGrille(pas))
        return;
    // Goes to the grid line on the side of zero, not to the nearest one: 70 on a step of 25.4
    // gives 2 steps, 50.8, which Arrondi makes whole.
    const int32_t x = Arrondi(pas * std::trunc(p.X / pas));
    const int32_t y = Arrondi(pas * std::trunc(p.Y / pas));
    p = {x, y};
}

// ---- Points

bool MemePoint(TPoint p1, TPoint p2) {
    return p1.X == p2.X && p1.Y == p2.Y;
}

void DeplacementEntre(TPoint p1, TPoint p2, TPoint& d) {
    d = {Difference(p2.X, p1.X), Difference(p2.Y, p1.Y)};
}

void DeplacerPoint(TPoint& p, TPoint d) {
    p = {Somme(p.X, d.X), Somme(p.Y, d.Y)};
}

// The division drops a half toward zero: 0 and -3 give -1.
void PointMilieu(TPoint p1, TPoint p2, TPoint& m) {
    // The sum of two 32-bit values halved always fits back in 32 bits.
    m = {static_cast<int32_t>((static_cast<int64_t>(p1.X) + p2.X) / 2),
         static_cast<int32_t>((static_cast<int64_t>(p1.Y) + p2.Y) / 2)};
}

void DeplacementSelonShift(TPoint ancien, TPoint nouveau, TShiftState shift, TPoint& d) {
    // Alt freezes X and Ctrl freezes Y; with both held the move is nil. A frozen axis is not
    // subtracted, so it cannot overflow.
    const int32_t x = (shift & platform::ssAlt) ? 0 : Difference(nouveau.X, ancien.X);
    const int32_t y = (shift & platform::ssCtrl) ? 0 : Difference(nouveau.Y, ancien.Y);
    d = {x, y};
}

void BloquerSelonShift(TPoint& p, TPoint origine, TShiftState shift) {
    if (shift & platform::ssAlt)
        p.X = origine.X;
    if (shift & platform::ssCtrl)
        p.Y = origine.Y;
}

bool PointDansRect(TPoint p, TPoint p1, TPoint p2) {
    // The two corners may come in any order, and points on the edges count as inside.
    return p.X >= std::min(p1.X, p2.X) && p.X <= std::max(p1.X, p2.X) &&
           p.Y >= std::min(p1.Y, p2.Y) && p.Y <= std::max(p1.Y, p2.Y);
}

void MiroirPoint(TPoint& p, TPoint paxe, bool hori) {
    // The mirrored value is twice the axis less the coordinate, so 4 about 10 gives 16. The
    // doubling may exceed 32 bits, so only the final result is range-checked.
    if (hori)
        p.X = ConvertirVerifie<int32_t>(2 * static_cast<int64_t>(paxe.X) - p.X);
    else
        p.Y = ConvertirVerifie<int32_t>(2 * static_cast<int64_t>(paxe.Y) - p.Y);
}

double DistanceEntre(TPoint p1, TPoint p2) {
    const double dx = static_cast<double>(Ecart(p2.X, p1.X));
    const double dy = static_cast<double>(Ecart(p2.Y, p1.Y));
    const double d = std::sqrt(dx * dx + dy * dy);
    return std::isfinite(d) ? d : 1.7e308;
}

double DistanceEntreR(double x1, double y1, double x2, double y2) {
    // hypot avoids overflow in the squares. An infinite or NaN result becomes the largest 32-bit
    // value, so callers get a finite distance.
    const double d = std::hypot(x2 - x1, y2 - y1);
    return std::isfinite(d) ? d : 2147483647.0;
}

double AngleSegment(TPoint p1, TPoint p2) {
    // The result is in radians, from -π to π, and coinciding points are given the angle 0.
    if (MemePoint(p1, p2))
        return 0;
    // atan2 gives arccos(dx / length), negated when dy < 0, without the loss
    // of precision of arccos near 0 and π.
    return std::atan2(static_cast<double>(Ecart(p2.Y, p1.Y)),
                      static_cast<double>(Ecart(p2.X, p1.X)));
}

double CosDegre(double angle) {
    return SinCosDegre(angle).c;
}

double SinDegre(double angle) {
    return SinCosDegre(angle).s;
}

void EchangerPoint(TPoint& p1, TPoint& p2) {
    std::swap(p1, p2);
}

void TournerPoint(TPoint& p, TPoint centre, int32_t angle) {
    // The remainder keeps the sign of the angle, so -90 is brought to 270 before the cases are
    // chosen.
    int32_t a = angle % 360;
    if (a < 0)
        a += 360;
    if (a == 0)
        return;
    const int64_t dx = Ecart(p.X, centre.X);
    const int64_t dy = Ecart(p.Y, centre.Y);
    int64_t nx;
    int64_t ny;
    // Quarter turns use integers only and are exact: (10, 0) about the origin goes to (0, 10) at
    // 90 and to (0, -10) at 270. Other angles are rounded, so repeated turns can drift.
    switch (a) {
    case 90:
        nx = -dy;
        ny = dx;
        break;
    case 180:
        nx = -dx;
        ny = -dy;
        break;
    case 270:
        nx = dy;
        ny = -dx;
        break;
    default: {
        const SinCos sc = SinCosDegre(a);
        const double x = static_cast<double>(dx) * sc.c - static_cast<double>(dy) * sc.s;
        const double y = static_cast<double>(dx) * sc.s + static_cast<double>(dy) * sc.c;
        // |x| and |y| stay below 2^33, well inside 64 bits.
        nx = static_cast<int64_t>(std::nearbyint(x));
        ny = static_cast<int64_t>(std::nearbyint(y));
        break;
    }
    }
    // The centre is added in 64 bits, then checked, because a turned point may leave the 32-bit
    // range.
    p = {ConvertirVerifie<int32_t>(centre.X + nx), ConvertirVerifie<int32_t>(centre.Y + ny)};
}

void AgrandirValeur(int32_t& v, bool plus, double coef) {
    VerifierCoef(coef);
    v = Agrandi(v, plus, coef);
}

void AgrandirPoint(TPoint& p, bool plus, TDirHV dirHV, double coef) {
    VerifierCoef(coef);
    // Works on a copy so that the point is stored only once the chosen axes are both computed.
    TPoint r = p;
    if (dirHV == TDirHV::dirH || dirHV == TDirHV::dirHV)
        r.X = Agrandi(r.X, plus, coef);
    if (dirHV == TDirHV::dirV || dirHV == TDirHV::dirHV)
        r.Y = Agrandi(r.Y, plus, coef);
    p = r;
}

// ---- Boxes

void TailleSelonPoints(TPoint p1, TPoint p2, TTaille& t) {
    t = {std::min(p1.X, p2.X), std::min(p1.Y, p2.Y), std::max(p1.X, p2.X), std::max(p1.Y, p2.Y)};
}

void TailleCarree(TPoint p, int32_t d, TTaille& t) {
    // The point is one corner and d the side; a negative d gives a box whose maximums lie below
    // its minimums.
    t = {p.X, p.Y, Somme(p.X, d), Somme(p.Y, d)};
}

void OrdonnerTaille(const TTaille& t, TTaille& t2) {
    t2 = {std::min(t.Xmin, t.Xmax), std::min(t.Ymin, t.Ymax), std::max(t.Xmin, t.Xmax),
          std::max(t.Ymin, t.Ymax)};
}

void UnionTaille(const TTaille& t1, const TTaille& t2, TTaille& t) {
    // Both boxes must be in order, as minimums are compared only with minimums.
    t = {std::min(t1.Xmin, t2.Xmin), std::min(t1.Ymin, t2.Ymin), std::max(t1.Xmax, t2.Xmax),
         std::max(t1.Ymax, t2.Ymax)};
}

void ElargirTaille(TTaille& t, int32_t marge) {
    TTaille o;
    // Ordering first makes the margin go outward even for swapped corners: (10, 10, 0, 0) widened
    // by 2 gives (-2, -2, 12, 12).
    OrdonnerTaille(t, o);
    t = {Difference(o.Xmin, marge), Difference(o.Ymin, marge), Somme(o.Xmax, marge),
         Somme(o.Ymax, marge)};
}

bool TailleChevauche(const TTaille& t1, const TTaille& t2) {
    // Boxes that merely touch overlap too: 0 to 10 and 10 to 20 share the edge 10. Both must be in
    // order.
    return t1.Xmin <= t2.Xmax && t2.Xmin <= t1.Xmax && t1.Ymin <= t2.Ymax && t2.Ymin <= t1.Ymax;
}

bool TailleDansTaille(const TTaille& t1, const TTaille& t2) {
    const auto dedans = [&t2](int32_t x, int32_t y) {
        return x >= t2.Xmin && x <= t2.Xmax && y >= t2.Ymin && y <= t2.Ymax;
    };
    // Testing the four corners lets t1 have swapped sides, but t2 must be in order.
    return dedans(t1.Xmin, t1.Ymin) && dedans(t1.Xmax, t1.Ymin) && dedans(t1.Xmax, t1.Ymax) &&
           dedans(t1.Xmin, t1.Ymax);
}

bool IsTailleValide(const TTaille& t) {
    // One side still equal to its empty value is enough to make the box invalid.
    return t.Xmin != kTailleVide.Xmin && t.Ymin != kTailleVide.Ymin && t.Xmax != kTailleVide.Xmax &&
           t.Ymax != kTailleVide.Ymax;
}

void TailleTabPoint(const TTabZoneDessin& points, int nombre, TTaille& t) {
    // Points are counted from 1 and slot 0 is not read, so the highest count allowed is the size
    // less one.
    const int dernier = static_cast<int>(points.size()) - 1;
    if (nombre > dernier)
        throw EIndexListe(MessageIndexHorsLimites(nombre, static_cast<long long>(points.size())));
    // The empty box is the starting value of the minimums and maximums, and is returned as it
    // stands for a count of 0.
    TTaille r = kTailleVide;
    for (int i = 1; i <= nombre; ++i) {
        const TPoint& p = points[static_cast<std::size_t>(i)];
        r.Xmin = std::min(r.Xmin, p.X);
        r.Ymin = std::min(r.Ymin, p.Y);
        r.Xmax = std::max(r.Xmax, p.X);
        r.Ymax = std::max(r.Ymax, p.Y);
    }
    t = r;
}

// ---- Segments

bool PointSurSegment(TPoint p1, TPoint p2, TPoint pg, TPositionSD& aPosition, double& dmin) {
    // dmin is both the tolerance on entry and the distance found on exit. Passing the same
    // variable over several segments therefore keeps the nearest, the later one winning a tie. A
    // segment of no length is never hit.
    aPosition = TPositionSD::pNul;
    if (MemePoint(p1, p2))
        return false;
    bool trouve = false;
    bool bout = false;
    const double d1 = DistanceEntre(pg, p1);
    if (d1 <= dmin) {
        dmin = d1;
        aPosition = TPositionSD::pBout1;
        trouve = bout = true;
    }
    // Compared with the distance already lowered by the first end, so the second end replaces it
    // only when at least as near.
    const double d2 = DistanceEntre(pg, p2);
    if (d2 <= dmin) {
        dmin = d2;
        aPosition = TPositionSD::pBout2;
        trouve = bout = true;
    }
    const double ux = static_cast<double>(Ecart(p2.X, p1.X));
    const double uy = static_cast<double>(Ecart(p2.Y, p1.Y));
    const double wx = static_cast<double>(Ecart(pg.X, p1.X));
    const double wy = static_cast<double>(Ecart(pg.Y, p1.Y));
    const double l2 = ux * ux + uy * uy;
    const double t = (ux * wx + uy * wy) / l2;
    // The projection must fall strictly between the ends. An end already found keeps the position
    // although the distance shrinks: for (0,0)-(100,0), point (3,4) and dmin 10, the first end
    // gives 5, then the line gives 4, and the position stays pBout1.
    if (t > 0 && t < 1) {
        const double d = std::fabs(ux * wy - uy * wx) / std::sqrt(l2);
        if (d <= dmin) {
            dmin = d;
            if (!bout)
                aPosition = TPositionSD::pEntre;
            trouve = true;
        }
    }
    return trouve;
}

double DistancePointSegment(TPoint p1, TPoint p2, TPoint p) {
    const auto plusProcheBout = [&] {
        return std::min(DistanceEntre(p, p1), DistanceEntre(p, p2));
    };
    // Vertical and horizontal segments need no projection. A segment of no length also ends here,
    // which keeps the division below from having a zero divisor.
    if (p1.X == p2.X) {
        if (p.Y >= std::min(p1.Y, p2.Y) && p.Y <= std::max(p1.Y, p2.Y))
            return std::fabs(static_cast<double>(Ecart(p.X, p1.X)));
        return plusProcheBout();
    }
    if (p1.Y == p2.Y) {
        if (p.X >= std::min(p1.X, p2.X) && p.X <= std::max(p1.X, p2.X))
            return std::fabs(static_cast<double>(Ecart(p.Y, p1.Y)));
        return plusProcheBout();
    }
    const double ux = static_cast<double>(Ecart(p2.X, p1.X));
    const double uy = static_cast<double>(Ecart(p2.Y, p1.Y));
    const double t =
        (ux * static_cast<double>(Ecart(p.X, p1.X)) + uy * static_cast<double>(Ecart(p.Y, p1.Y))) /
        (ux * ux + uy * uy);
    const double fx = p1.X + t * ux;
    const double fy = p1.Y + t * uy;
    const double l = DistanceEntre(p1, p2);
    const double parF = DistanceEntreR(fx, fy, p1.X, p1.Y) + DistanceEntreR(fx, fy, p2.X, p2.Y);
    // The foot of the perpendicular is on the segment when its distances to both ends add up to
    // the length, within 0.005 for rounding. On a length of 50, a foot 10 beyond an end gives 10 +
    // 60 = 70, so the nearest end is used.
    if (std::fabs(l - parF) < 0.005)
        return DistanceEntreR(p.X, p.Y, fx, fy);
    return plusProcheBout();
}

void RectangleSegment(TPoint p1, TPoint p2, int32_t width, TPoint& c1, TPoint& c2, TPoint& c3,
                      TPoint& c4) {
    // With no direction there is no rectangle, and the four corners keep what the caller had in
    // them.
    if (MemePoint(p1, p2))
        return;
    // Integer half width: an odd width of 25 gives 12 on each side.
    const int32_t h = width / 2;
    TPoint r1, r2, r3, r4;
    if (p1.X == p2.X) {
        const int32_t x = p1.X;
        const int32_t ymin = std::min(p1.Y, p2.Y);
        const int32_t ymax = std::max(p1.Y, p2.Y);
        r1 = {Difference(x, h), ymin};
        r2 = {Somme(x, h), ymin};
        r3 = {Somme(x, h), ymax};
        r4 = {Difference(x, h), ymax};
    } else if (p1.Y == p2.Y) {
        const int32_t y = p1.Y;
        const int32_t xmin = std::min(p1.X, p2.X);
        const int32_t xmax = std::max(p1.X, p2.X);
        r1 = {xmin, Somme(y, h)};
        r2 = {xmin, Difference(y, h)};
        r3 = {xmax, Difference(y, h)};
        r4 = {xmax, Somme(y, h)};
    } else {
        const int64_t dx = Ecart(p2.X, p1.X);
        const int64_t dy = Ecart(p2.Y, p1.Y);
        int32_t u;
        int32_t v;
        // (u, v) is the half width along the segment's direction; swapping the two and negating
        // one gives the perpendicular offset. For (0,0)-(30,40) and h = 10, u is 6 and v is 8, so
        // the corners are (8,-6), (-8,6), (22,46) and (38,34), in order around the rectangle.
        if (dy == dx) {
            u = v = Arrondi(0.707 * h);
        } else if (dy == -dx) {
            u = Arrondi(0.707 * h);
            v = -u;
        } else {
            const double theta = std::atan(static_cast<double>(dy) / static_cast<double>(dx));
            u = Arrondi(std::cos(theta) * h);
            v = Arrondi(std::sin(theta) * h);
        }
        r1 = {Somme(p1.X, v), Difference(p1.Y, u)};
        r2 = {Difference(p1.X, v), Somme(p1.Y, u)};
        r3 = {Difference(p2.X, v), Somme(p2.Y, u)};
        r4 = {Somme(p2.X, v), Difference(p2.Y, u)};
    }
    c1 = r1;
    c2 = r2;
    c3 = r3;
    c4 = r4;
}

double AngleArcCos(TPoint p1, TPoint p2) {
    const double l = DistanceEntre(p1, p2);
    if (l == 0)
        return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN, hence the clamp. The
    // result is in degrees from 0 to 180 and ignores the sign of the Y difference, unlike
    // AngleSegment: straight up and straight down both give 90.
    const double c = std::clamp((static_cast<double>(p2.X) - p1.X) / l, -1.0, 1.0);
    return std::acos(c) * 180.0 / std::numbers::pi;
}

} // namespace foundation
