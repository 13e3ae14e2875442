// Pure geometry figures for contact and distance tests between copper
// shapes (connectivity and clearance checks, ground-plane fill, machining
// paths): straight segments, circles and turned rectangles, and a list of
// segments that merges aligned pieces and orders them into closed
// contours. They are built from the document's objects for one computation
// and freed afterwards; they are not document objects.
#pragma once

#include "foundation/types.h"
#include "model/liste_objet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace model {

using foundation::TPoint;

class TGeometrique {
public:
    virtual ~TGeometrique() = default;
    // A description text; EAppelAbstrait for a figure that has none.
    virtual std::string TexteInfo() const;
};

// A point of reals.
struct TPointR {
    double X = 0;
    double Y = 0;
};

class TCercle;
class TRectangle;

// Which side of the line of segment (a1, a2) q lies on: -1, 0 (on the line)
// or 1, in exact integer arithmetic for any 32-bit coordinates.
int CoteDe(TPoint a1, TPoint a2, TPoint q);

class TSegDroite : public TGeometrique {
public:
    // A number for the caller's use (OptimiserContour writes the contour
    // number there).
    int32_t Tag = 0;
    TPoint A1;
    TPoint A2;

    TSegDroite() = default;
    TSegDroite(TPoint aa1, TPoint aa2) : A1(aa1), A2(aa2) {}

    void Permuter() { std::swap(A1, A2); }
    bool Hori() const { return A1.Y == A2.Y; }
    bool Verti() const { return A1.X == A2.X; }
    bool Is1Point() const { return A1 == A2; }
    // dy / dx; 1.7e308 for a vertical segment.
    double CoefDir() const;
    // The line y = a·x + b; a vertical segment gives a = 2147483647 and
    // b = -2147483647.
    void CalculerAB(double& a, double& b) const;
    // True when the segments touch or cross (distance 0); otherwise false,
    // and distance is the smallest distance from an end of one to the other.
    bool LiaisonAvec(const TSegDroite& dx, double& distance) const;
    // The circle's test against this segment.
    bool LiaisonAvec(const TCercle& cx, double& distance) const;
    // A1, A2 or the midpoint lies strictly inside the rectangle.
    bool Dans1Rect(const TRectangle& r) const;
    // Dans1Rect for at least one rectangle of the list (or view).
    template <class L> bool DansRect(const L& l) const {
        for (const TRectangle* r : l)
            if (r != nullptr && Dans1Rect(*r))
                return true;
        return false;
    }
    // "Droite, [x1,y1], [x2,y2]"
    std::string TexteInfo() const override;
};

class TCercle : public TGeometrique {
public:
    TPoint Pos;
    int32_t Rayon = 0;

    TCercle() = default;
    TCercle(TPoint aPos, int32_t aRayon) : Pos(aPos), Rayon(aRayon) {}

    // The segment touches the disc (distance 0), or false with the gap.
    bool LiaisonAvec(const TSegDroite& dx, double& distance) const;
    // Distance between the centres less both radii; joined when it is 0 or
    // less (concentric circles always).
    bool LiaisonAvec(const TCercle& cx, double& distance) const;
    // "Cercle, [x,y], rayon: r" (the raw radius).
    std::string TexteInfo() const override;
};

// A rectangle turned by any angle: four corners in order around it, P2 and
// P4 the neighbours of P1.
class TRectangle : public TGeometrique {
public:
    TPoint P1;
    TPoint P2;
    TPoint P3;
    TPoint P4;

    TRectangle() = default;
    TRectangle(TPoint aP1, TPoint aP2, TPoint aP3, TPoint aP4)
        : P1(aP1), P2(aP2), P3(aP3), P4(aP4) {}

    // P lies strictly inside (a point on an edge is outside).
    bool PointRDans(TPointR p) const;
};

// A list of segments, owned by its holder.
class TListSegDroite : public TListObjet<TSegDroite> {
public:
    // A segment with the same two ends, in either direction, is present.
    bool Existe(const TSegDroite& dr) const;
    // Appends dr unless Existe(dr); a refused segment is handed back to the
    // caller (null when it was appended).
    [[nodiscard]] std::unique_ptr<TSegDroite> AddIfNew(std::unique_ptr<TSegDroite> dr);
    // The first other segment whose A1 is sx.A2, or whose A2 is sx.A2 (that
    // one is then turned round); null when none.
    TSegDroite* SegSuivantExiste(const TSegDroite* sx) const;
    // From the last segment down, a segment sharing an end with another one
    // of exactly the same direction becomes the box of their four ends; the
    // other is freed.
    void OptimiserAngle();
    // Orders the segments into chains that follow each other end to start,
    // chains in the order they were started, each segment's Tag the number
    // (from 1) of its chain.
    void OptimiserContour();
};

} // namespace model
