/*
 * Evaluates cubic curves by sampling them: each segment is cut into steps according to the length
 * of its control polygon, and Echantillonner hands the rounded samples to a visitor. Drawing,
 * measuring and hit testing are visitors of that one walk, so they see the same samples for the
 * same table. Both entry points check the table before walking it. The tangent is computed apart,
 * by repeated interpolation between the control points.
 */
#include "footprint/symbol/bezier.h"

#include "foundation/checked.h"
#include "foundation/errors.h"

#include <algorithm>
#include <cmath>

namespace symbol {

namespace {

// Accepts 4, 7, 10... points. The size test comes first because size() - 1 is unsigned and would
// wrap on an empty table.
void VerifierTable(std::span<const TPoint> points) {
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        throw foundation::EArgument(
            "Table de points de Bézier non valide : " + std::to_string(points.size()) +
            " points (il en faut 3k + 1, k ≥ 1).");
}

// Number of samples of the segment starting at point i: the length of its
// control polygon divided by 8, at least 1.
int64_t NombrePas(std::span<const TPoint> p, size_t i) {
    // The control polygon is at least as long as the curve, so its length bounds the sampling
    // step: sides of 40, 40 and 20 make 100, hence 12 steps. The minimum of 1 keeps a segment
    // whose points coincide from dividing by 0 in the caller.
    const int64_t l = DistanceEntiere(p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y) +
                      DistanceEntiere(p[i + 1].X, p[i + 1].Y, p[i + 2].X, p[i + 2].Y) +
                      DistanceEntiere(p[i + 2].X, p[i + 2].Y, p[i + 3].X, p[i + 3].Y);
    return std::max<int64_t>(l / 8, 1);
}

// Calls visiter(segment's first index, t, sample) for each sample of each
// segment in order, until it returns false.
template <class Visiter> void Echantillonner(std::span<const TPoint> p, Visiter visiter) {
    // Segments share their end points, so i advances by 3: 7 points give segments at 0 and 3.
    // Writing i + 3 < size avoids an unsigned subtraction.
    for (size_t i = 0; i + 3 < p.size(); i += 3) {
        const int64_t n = NombrePas(p, i);
        const float pas = 1.0f / static_cast<float>(n);
        float t = 0.0f;
        for (int64_t k = 0; k < n; ++k) {
            // t is advanced before the evaluation, so the first sample is at 1/n and the segment's
            // start is not visited; TracerBezier begins from points[0] itself.
            t += pas;
            TPoint s;
            PointBezier(p[i], p[i + 1], p[i + 2], p[i + 3], t, s);
            if (!visiter(static_cast<int>(i), t, s))
                return;
        }
    }
}

// One colour channel at fraction f: base 200 and delta -100 at 0.5 give 150. The clamp matters
// because f exceeds 1 when the curve is longer than the total announced to TracerBezier.
int Octet(int base, int delta, float f) {
    return std::clamp(base + foundation::Arrondi(static_cast<double>(delta) * f), 0, 255);
}

} // namespace

// The weights are the expanded Bernstein polynomials and add up to 1. At t = 0.5 they are 0.125,
// 0.375, 0.375 and 0.125, so X values 0, 0, 80, 80 give 40.
void PointBezier(TPoint p0, TPoint p1, TPoint p2, TPoint p3, float t, TPoint& p) {
    const float s = t * t;
    const float c = s * t;
    const float w0 = 1 - 3 * t + 3 * s - c;
    const float w1 = 3 * t - 6 * s + 3 * c;
    const float w2 = 3 * s - 3 * c;
    const float w3 = c;
    const auto somme = [&](float a, float b, float d, float e) {
        return foundation::Arrondi(static_cast<double>(w0 * a + w1 * b + w2 * d + w3 * e));
    };
    p.X = somme(static_cast<float>(p0.X), static_cast<float>(p1.X), static_cast<float>(p2.X),
                static_cast<float>(p3.X));
    p.Y = somme(static_cast<float>(p0.Y), static_cast<float>(p1.Y), static_cast<float>(p2.Y),
                static_cast<float>(p3.Y));
}

// The end point comes first in the arguments: t = 0 gives q0 and t = 1 gives q1. From q0.X = 10 to
// q1.X = 30, t = 0.25 gives 15.
void InterpolerPoint(TPoint q1, TPoint q0, float t, TPoint& r) {
    r.X = foundation::Arrondi(
        static_cast<double>(t * static_cast<float>(q1.X) + (1 - t) * static_cast<float>(q0.X)));
    r.Y = foundation::Arrondi(
        static_cast<double>(t * static_cast<float>(q1.Y) + (1 - t) * static_cast<float>(q0.Y)));
}

// The arctangent is taken on the absolute dx and mirrored as π - a when dx is negative. Results
// run from -π/2 to 3π/2: (1, 1), down to the right, gives -π/4. A nearly vertical vector is
// answered apart to avoid dividing by 0, and a null vector gives π/2.
float AngleVecteur(float dx, float dy) {
    const float c = std::fabs(dx);
    const float d = -dy;
    if (c < 0.001f)
        return d < 0 ? 4.712389f : 1.5707964f;
    const float a = std::atan(d / c);
    return dx < 0 ? static_cast<float>(M_PI) - a : a;
}

int64_t DistanceEntiere(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The sum of squares needs 65 bits for two opposite corners of the
    // 32-bit range; the root fits 64.
    const auto dx = static_cast<unsigned __int128>(std::llabs(static_cast<int64_t>(x2) - x1));
    const auto dy = static_cast<unsigned __int128>(std::llabs(static_cast<int64_t>(y2) - y1));
    return RacineEntiere(dx * dx + dy * dy);
}

// For e = 2500 the steps run 1250, 626, 314, 160, 87, 57, 50 and then stay at 50. With e = 0 the
// first r is 0, and the r > 0 tests skip both loops and their division.
int64_t RacineEntiere(unsigned __int128 e) {
    unsigned __int128 r = (e + 1) / 2;
    for (int i = 0; i < 12 && r > 0; ++i)
        r = (r + e / r) / 2;
    // Twelve steps reach the root of small sums only; larger ones go on
    // until the root is within 1.
    while (r > 0 && r * r > e + r)
        r = (r + e / r) / 2;
    return static_cast<int64_t>(r);
}

// Interpolates the four points to three, then to two; the line through the last two is the tangent
// at t. The negated test also turns away a NaN. Since each stage is rounded to integers, the
// direction is only as fine as the distance between s0 and s1.
float AngleTangenteBezier(std::span<const TPoint> points, float t, int index) {
    if (!(t >= 0 && t <= 1))
        return 0;
    const TPoint q0 = foundation::Indice(points, index);
    const TPoint q1 = foundation::Indice(points, index + 1);
    const TPoint q2 = foundation::Indice(points, index + 2);
    const TPoint q3 = foundation::Indice(points, index + 3);
    TPoint r0, r1, r2, s0, s1;
    InterpolerPoint(q1, q0, t, r0);
    InterpolerPoint(q2, q1, t, r1);
    InterpolerPoint(q3, q2, t, r2);
    InterpolerPoint(r1, r0, t, s0);
    InterpolerPoint(r2, r1, t, s1);
    return AngleVecteur(static_cast<float>(static_cast<int64_t>(s1.X) - s0.X),
                        static_cast<float>(static_cast<int64_t>(s1.Y) - s0.Y));
}

void TracerBezier(std::span<const TPoint> points, platform::Canvas* canvas, int mode,
                  TColor couleurStylo, TColor couleurPinceau, int64_t& longueur, TTaille& rect,
                  const std::function<void()>& pause) {
    VerifierTable(points);
    if (mode < mbMesurer || mode > mbDemonstration)
        throw foundation::EArgument("Mode de tracé de Bézier non valide : " + std::to_string(mode) +
                                    ".");
    if (mode != mbMesurer && canvas == nullptr)
        throw foundation::EArgument("Le tracé d'une courbe demande une surface de dessin.");
    const int rB = platform::RougeDe(couleurStylo), vB = platform::VertDe(couleurStylo),
              bB = platform::BleuDe(couleurStylo);
    const int rD = platform::RougeDe(couleurPinceau) - rB,
              vD = platform::VertDe(couleurPinceau) - vB,
              bD = platform::BleuDe(couleurPinceau) - bB;
    // The incoming length must be read before longueur is reset to 0 below. The minimum of 8 also
    // keeps the gradient's division away from 0.
    const int64_t total = std::max<int64_t>(longueur, 8);
    if (canvas != nullptr) {
        canvas->Pen.Style = platform::TPenStyle::psSolid;
        canvas->Pen.Color = couleurStylo;
        canvas->Brush.Color = couleurPinceau;
    }
    // The box starts from the ends of the first segment and grows with the samples. Starting with
    // Xmin <= Xmax is what lets the tests below use else if.
    rect.Xmin = std::min(points[0].X, points[3].X);
    rect.Xmax = std::max(points[0].X, points[3].X);
    rect.Ymin = std::min(points[0].Y, points[3].Y);
    rect.Ymax = std::max(points[0].Y, points[3].Y);
    TPoint courant = points[0];
    longueur = 0;
    if (mode != mbMesurer)
        canvas->MoveTo(courant.X, courant.Y);
    const bool unSegment = points.size() == 4;
    Echantillonner(points, [&](int, float t, TPoint s) {
        // A sample rounded onto the previous one adds no length, so it is neither drawn nor
        // followed by a pause.
        if (s == courant)
            return true;
        switch (mode) {
        case mbLignes:
            canvas->LineTo(s.X, s.Y);
            break;
        case mbPixels:
            canvas->SetPixel(s.X, s.Y, couleurStylo);
            break;
        case mbDegrade: {
            // A single segment grades by t and needs no known length. Otherwise the length before
            // this step counts: 50 out of 200 gives f = 0.25, and the first line has exactly the
            // pen colour.
            const float f = unSegment ? t
                                      : static_cast<float>(static_cast<double>(longueur) /
                                                           static_cast<double>(total));
            canvas->Pen.Color = platform::RGB(Octet(rB, rD, f), Octet(vB, vD, f), Octet(bB, bD, f));
            canvas->LineTo(s.X, s.Y);
            break;
        }
        case mbDemonstration:
            canvas->Ellipse(s.X - 2, s.Y - 2, s.X + 2, s.Y + 2);
            if (pause)
                pause();
            break;
        default:
            break;
        }
        if (s.X < rect.Xmin)
            rect.Xmin = s.X;
        else if (s.X > rect.Xmax)
            rect.Xmax = s.X;
        if (s.Y < rect.Ymin)
            rect.Ymin = s.Y;
        else if (s.Y > rect.Ymax)
            rect.Ymax = s.Y;
        longueur = foundation::AjouterVerifie<int64_t>(
            longueur, DistanceEntiere(courant.X, courant.Y, s.X, s.Y));
        courant = s;
        return true;
    });
}

// Stops at the first sample inside the window in curve order, which need not be the nearest. index
// and t are left untouched when nothing is hit.
bool PointSurCourbeBezier(std::span<const TPoint> points, int32_t tolerance, int32_t x, int32_t y,
                          int& index, float& t) {
    VerifierTable(points);
    // The bounds are 64-bit so that x ± tolerance cannot overflow. Tolerance 3 around x = 10
    // accepts 7 to 12, and tolerance 0 accepts nothing.
    const int64_t x1 = static_cast<int64_t>(x) - tolerance,
                  x2 = static_cast<int64_t>(x) + tolerance;
    const int64_t y1 = static_cast<int64_t>(y) - tolerance,
                  y2 = static_cast<int64_t>(y) + tolerance;
    bool trouve = false;
    Echantillonner(points, [&](int i, float ti, TPoint s) {
        if (s.X >= x1 && s.X < x2 && s.Y >= y1 && s.Y < y2) {
            index = i;
            t = ti;
            trouve = true;
            return false;
        }
        return true;
    });
    return trouve;
}

} // namespace symbol
