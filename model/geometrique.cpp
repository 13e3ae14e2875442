/*
 * Computes contact, gaps and containment for segments, circles and turned rectangles, and tidies
 * lists of segments. Contact between segments rests on the exact integer side test, while gaps and
 * the rectangle test use doubles. The list methods change the segments they hold: OptimiserAngle
 * merges aligned neighbours, and OptimiserContour chains segments end to start, turning some round
 * on the way.
 */
#include "model/geometrique.h"

#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/ancetre.h"

#include <algorithm>
#include <vector>

namespace model {

std::string TGeometrique::TexteInfo() const {
    LeverAppelAbstrait();
}

// The products of 33-bit differences need up to 66 bits: 128-bit integers
// keep the side test exact on boards of any size.
int CoteDe(TPoint a1, TPoint a2, TPoint q) {
    const __int128 ux = static_cast<int64_t>(a2.X) - a1.X;
    const __int128 uy = static_cast<int64_t>(a2.Y) - a1.Y;
    const __int128 vx = static_cast<int64_t>(q.X) - a1.X;
    const __int128 vy = static_cast<int64_t>(q.Y) - a1.Y;
    // Cross product of a1a2 and a1q. For a1 (0,0), a2 (10,0) and q (5,3) it is 10 * 3 - 0 * 5 =
    // 30, so side 1; q (5,-3) gives -1.
    const __int128 p = ux * vy - uy * vx;
    return p > 0 ? 1 : p < 0 ? -1 : 0;
}

namespace {

// Side of segment t relative to segment s: -1 wholly on one side, 0 on its
// line, 1 straddling or touching it.
int CoteSegment(const TSegDroite& s, const TSegDroite& t) {
    const int s1 = CoteDe(s.A1, s.A2, t.A1);
    const int s2 = CoteDe(s.A1, s.A2, t.A2);
    // Sides 1 and 1 give -1, while 1 and 0 or 1 and -1 give 1. When s is a single point both sides
    // are 0, and so is the result.
    if (s1 == s2)
        return s1 != 0 ? -1 : 0;
    return 1;
}

// Both values of one pair strictly below both of the other pair.
bool Separes(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
    // The comparison is strict, so ranges that share a bound count as meeting.
    return (std::max(a1, a2) < std::min(b1, b2)) || (std::max(b1, b2) < std::min(a1, a2));
}

} // namespace

// ---- TSegDroite

double TSegDroite::CoefDir() const {
    // One value for all vertical segments lets OptimiserAngle match them by plain equality.
    if (Verti())
        return 1.7e308;
    return (static_cast<double>(A2.Y) - A1.Y) / (static_cast<double>(A2.X) - A1.X);
}

void TSegDroite::CalculerAB(double& a, double& b) const {
    if (Verti()) {
        a = 2147483647;
        b = -2147483647;
        return;
    }
    a = CoefDir();
    // For (0,1) to (2,5), a is 2 and b is 5 - 2 * 2 = 1.
    b = A2.Y - A2.X * a;
}

bool TSegDroite::LiaisonAvec(const TSegDroite& dx, double& distance) const {
    const int a = CoteSegment(*this, dx);
    const int b = CoteSegment(dx, *this);
    bool contact;
    // One segment wholly beside the other's line rules contact out. If both results are 0, they
    // share a line or one is a point on the other's line, and the overlap of their X and Y ranges
    // decides.
    if (a == -1 || b == -1)
        contact = false;
    else if (a == 1 || b == 1)
        contact = true;
    else
        contact = !Separes(A1.X, A2.X, dx.A1.X, dx.A2.X) && !Separes(A1.Y, A2.Y, dx.A1.Y, dx.A2.Y);
    if (contact) {
        distance = 0;
        return true;
    }
    // Two segments that do not meet are closest at an end of one of them, so four end distances
    // are enough.
    distance = std::min({foundation::DistancePointSegment(dx.A1, dx.A2, A1),
                         foundation::DistancePointSegment(dx.A1, dx.A2, A2),
                         foundation::DistancePointSegment(A1, A2, dx.A1),
                         foundation::DistancePointSegment(A1, A2, dx.A2)});
    return false;
}

bool TSegDroite::LiaisonAvec(const TCercle& cx, double& distance) const {
    return cx.LiaisonAvec(*this, distance);
}

bool TSegDroite::Dans1Rect(const TRectangle& r) const {
    const TPointR milieu{(static_cast<double>(A1.X) + A2.X) / 2,
                         (static_cast<double>(A1.Y) + A2.Y) / 2};
    return r.PointRDans({static_cast<double>(A1.X), static_cast<double>(A1.Y)}) ||
           r.PointRDans({static_cast<double>(A2.X), static_cast<double>(A2.Y)}) ||
           r.PointRDans(milieu);
}

std::string TSegDroite::TexteInfo() const {
    return "Droite, " + foundation::TextePoint(A1) + ", " + foundation::TextePoint(A2);
}

// ---- TCercle

bool TCercle::LiaisonAvec(const TSegDroite& dx, double& distance) const {
    const double d = foundation::DistancePointSegment(dx.A1, dx.A2, Pos);
    // A tangent counts as contact: radius 50 at distance 50 joins, at distance 80 it leaves a gap
    // of 30.
    if (Rayon >= d) {
        distance = 0;
        return true;
    }
    distance = d - Rayon;
    return false;
}

bool TCercle::LiaisonAvec(const TCercle& cx, double& distance) const {
    if (Pos == cx.Pos) {
        distance = 0;
        return true;
    }
    // Overlap gives a negative value: centres 10 apart with radii 8 and 5 give -3 and true.
    // Concentric circles give 0 above instead.
    distance = foundation::DistanceEntreR(Pos.X, Pos.Y, cx.Pos.X, cx.Pos.Y) -
               (static_cast<double>(Rayon) + cx.Rayon);
    return distance <= 0;
}

std::string TCercle::TexteInfo() const {
    return "Cercle, " + foundation::TextePoint(Pos) +
           ", rayon: " + foundation::ReelEnTexte(Rayon, 2);
}

// ---- TRectangle

bool TRectangle::PointRDans(TPointR p) const {
    const double abx = static_cast<double>(P2.X) - P1.X;
    const double aby = static_cast<double>(P2.Y) - P1.Y;
    const double adx = static_cast<double>(P4.X) - P1.X;
    const double ady = static_cast<double>(P4.Y) - P1.Y;
    const double apx = p.X - P1.X;
    const double apy = p.Y - P1.Y;
    // Projects p on sides P1P2 and P1P4; P3 is not needed. With P1 (0,0), P2 (10,0), P4 (0,4) and
    // p (3,2), 30 lies between 0 and 100 and 8 between 0 and 16, so p is inside.
    const double abap = abx * apx + aby * apy;
    const double adap = adx * apx + ady * apy;
    return 0 < abap && abap < abx * abx + aby * aby && 0 < adap && adap < adx * adx + ady * ady;
}

// ---- TListSegDroite

bool TListSegDroite::Existe(const TSegDroite& dr) const {
    for (const TSegDroite* s : *this)
        if ((s->A1 == dr.A1 && s->A2 == dr.A2) || (s->A1 == dr.A2 && s->A2 == dr.A1))
            return true;
    return false;
}

std::unique_ptr<TSegDroite> TListSegDroite::AddIfNew(std::unique_ptr<TSegDroite> dr) {
    // A null dr comes back as null too, the same result as an append.
    if (!dr || Existe(*dr))
        return dr;
    Add(std::move(dr));
    return nullptr;
}

TSegDroite* TListSegDroite::SegSuivantExiste(const TSegDroite* sx) const {
    for (TSegDroite* s : *this) {
        if (s == sx)
            continue;
        if (s->A1 == sx->A2)
            return s;
        if (s->A2 == sx->A2) {
            // The segment is turned in place, even though the method is const, so that the chain
            // runs from its A1 to its A2.
            s->Permuter();
            return s;
        }
    }
    return nullptr;
}

void TListSegDroite::OptimiserAngle() {
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count())
            continue;
        TSegDroite* c = Items(i);
        const double coef = c->CoefDir();
        int ind = -1;
        for (int j = 0; j < Count(); ++j) {
            const TSegDroite* o = Items(j);
            if (o == c)
                continue;
            const bool contigu =
                o->A1 == c->A1 || o->A1 == c->A2 || o->A2 == c->A1 || o->A2 == c->A2;
            if (contigu && o->CoefDir() == coef) {
                ind = j;
                break;
            }
        }
        if (ind < 0)
            continue;
        const TSegDroite* d = Items(ind);
        const int32_t minX = std::min({c->A1.X, c->A2.X, d->A1.X, d->A2.X});
        const int32_t maxX = std::max({c->A1.X, c->A2.X, d->A1.X, d->A2.X});
        const int32_t minY = std::min({c->A1.Y, c->A2.Y, d->A1.Y, d->A2.Y});
        const int32_t maxY = std::max({c->A1.Y, c->A2.Y, d->A1.Y, d->A2.Y});
        // A1 takes the lowest Y, so a falling slope must start at the highest X. Pieces
        // (0,10)-(4,6) and (4,6)-(10,0) become (10,0)-(0,10).
        if (coef < 0) {
            c->A1.X = maxX;
            c->A2.X = minX;
        } else {
            c->A1.X = minX;
            c->A2.X = maxX;
        }
        c->A1.Y = minY;
        c->A2.Y = maxY;
        // If ind is below i, c slides to i - 1 and is examined again next, so it can absorb
        // further pieces.
        FreeDelete(ind);
    }
}

void TListSegDroite::OptimiserContour() {
    // The chain search runs over the segments not yet placed, which stay
    // in this list in their order.
    std::vector<std::unique_ptr<TSegDroite>> resultat;
    int32_t n = 1;
    while (IsNotVide()) {
        TSegDroite* courant = Items(0);
        courant->Tag = n;
        for (;;) {
            TSegDroite* suivant = SegSuivantExiste(courant);
            // Taken out after the search and before the next one, so a placed segment cannot be
            // found again.
            resultat.push_back(DeleteObjet(courant));
            if (suivant == nullptr)
                break;
            suivant->Tag = n;
            courant = suivant;
        }
        ++n;
    }
    for (std::unique_ptr<TSegDroite>& s : resultat)
        Add(std::move(s));
}

} // namespace model
