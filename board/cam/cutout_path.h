// The board cut-out path: the chained outline orders of a board become the
// path of the cut-out cutter's centre, offset by the cutter's radius outside
// the board for the outer contour and inside it for the windows cut in the
// board, with mitred corners (the crossing of the two offset lines). The
// cases that cannot be cut are reported by a code, never by an exception.
#pragma once

#include "board/cam/isolation_milling.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cam {

enum class TCodeErreurDet : uint8_t {
    cedOK = 0,
    // A contour is not closed.
    cedContourOuvert = 1,
    // A contour lies inside more than one other.
    cedMultipleInclusion = 2,
    // The cutter is too large for the outline.
    cedDiametreTrogGrand = 3
};

struct TErreurDet {
    bool Presente = false;
    TCodeErreurDet Code = TCodeErreurDet::cedOK;
};

// The text of an error code; diametre is the cutter's text for code 3.
std::string TexteErreurDetourage(TCodeErreurDet code, std::string_view diametre);

// On entry the list holds the outline orders in chain order. Without error,
// and after errors 2 and 3, it holds only the offset contours (closed loops
// of naSegment orders, in contour order); after error 1 the outline orders
// are left as they were.
void CalculerDetourage(TListOrdre& liste, TErreurDet& ErreurDet);

// Appends to `cible` the offset of the closed contour LO by the cut-out
// cutter's radius of its parameters; SensHoraire is the contour's
// orientation flag (AireContour > 0). A vertex of the new contour lying on
// one of its other orders gives cedDiametreTrogGrand.
void ModifierContour(TListOrdre& cible, const std::vector<const TOrdre*>& LO, bool Agrandir,
                     TErreurDet& ErreurDet, bool SensHoraire);

// Half the sum of x(i)·y(i+1) − x(i+1)·y(i) over the closed polygon.
double AireContour(const std::vector<TPoint>& points);
// (B.X − A.X)·(P.Y − A.Y) − (P.X − A.X)·(B.Y − A.Y), exactly.
int64_t ProduitVectoriel(TPoint A, TPoint B, TPoint P);
inline bool PointGauche(TPoint A, TPoint B, TPoint P) {
    return ProduitVectoriel(A, B, P) > 0;
}
// P on the segment AB: on its line and between its ends.
bool SurSegment(TPoint A, TPoint B, TPoint P);
// Whether the polygon of the points, filled by the even-odd rule, covers P
// (the unit cell of the point, as a region test of the display sees it).
bool PointDansContour(TPoint P, const std::vector<TPoint>& points);

} // namespace cam
