// Integer geometry shared by every unit: the zoom table, the grid, points,
// rotation and scaling, boxes and segments. Coordinates are hundredths of a
// millimetre; integer results that do not fit in 32 bits raise EDebordement,
// reals become integers by rounding half to even.
#pragma once

#include "foundation/types.h"

#include <array>

namespace foundation {

// ---- Zoom table

inline constexpr std::array<double, 9> kFacteursZoom{0.2, 0.5, 0.8, 1, 1.5, 2, 4, 6, 8};

// The first factor strictly greater than the current zoom, and true; false
// (zoom untouched) when there is none.
bool ZoomSuivant(double& zoom, double courant);
// The largest factor strictly smaller than the current zoom, and true; false
// (zoom untouched) when there is none.
bool ZoomPrecedent(double& zoom, double courant);
// Index 0 to 8 of the factor exactly equal to the zoom; -1 for a free zoom.
int IndiceZoom(double zoom);

// ---- Grid. A step that is not a positive number means "no grid": every
// value is on it and nothing moves.

// N / pas has no fractional part.
bool IsMultiple(int32_t n, double pas);
// Steps above 63.5: IsMultiple. Finer steps: within 2 units of the nearest
// multiple (2 itself counts as on the grid).
bool IsAuPas(int32_t n, double pas);
// Each coordinate V becomes rnd(pas × int(V / pas)): onto the grid, toward zero.
void PointAuPas(TPoint& p, double pas);

// ---- Points

bool MemePoint(TPoint p1, TPoint p2);
// D = P2 − P1.
void DeplacementEntre(TPoint p1, TPoint p2, TPoint& d);
// P = P + D.
void DeplacerPoint(TPoint& p, TPoint d);
// Each coordinate (a + b) halved toward zero; never overflows.
void PointMilieu(TPoint p1, TPoint p2, TPoint& m);
// D = New − Old, with D.X = 0 while Alt is held and D.Y = 0 while Ctrl is held.
void DeplacementSelonShift(TPoint ancien, TPoint nouveau, TShiftState shift, TPoint& d);
// While Alt is held P.X takes Origine.X; while Ctrl is held P.Y takes Origine.Y.
void BloquerSelonShift(TPoint& p, TPoint origine, TShiftState shift);
// P lies in the rectangle of corners P1 and P2 (in any order), edges included.
bool PointDansRect(TPoint p, TPoint p1, TPoint p2);
// Hori: X becomes 2·Paxe.X − X; otherwise Y becomes 2·Paxe.Y − Y.
void MiroirPoint(TPoint& p, TPoint paxe, bool hori);
// Distance of two points, computed in double (1.7e308 were it not finite).
double DistanceEntre(TPoint p1, TPoint p2);
// Distance of two real points; 2147483647 when the result is not finite.
double DistanceEntreR(double x1, double y1, double x2, double y2);
// ArcCos of (X2 - X1) / length in degrees, 0 to 180 (the same for a segment
// and its mirror about the X axis); 0 for two equal points.
double AngleArcCos(TPoint p1, TPoint p2);
// Direction of P1→P2 in radians, in (−π, π], negative when dy < 0; 0 when
// the points coincide.
double AngleSegment(TPoint p1, TPoint p2);
// Cosine and sine of an angle in degrees; exactly 0, 1 or −1 at multiples
// of 90°.
double CosDegre(double angle);
double SinDegre(double angle);
void EchangerPoint(TPoint& p1, TPoint& p2);

// Turns P about Centre by a whole number of degrees, (dx, dy) becoming
// (dx·cos a − dy·sin a, dx·sin a + dy·cos a): 90 maps (dx, dy) to (−dy, dx).
// Right angles are exact integer maps, multiples of 360 leave P as it is;
// other angles round only the turned point.
void TournerPoint(TPoint& p, TPoint centre, int32_t angle);

// Scales V by Coef (Plus) or by 1 / Coef. A Coef of exactly 2 doubles, or
// halves toward zero; any other gives rnd(V × Coef) or rnd(V / Coef). A Coef
// that is not a positive number raises EArgument.
void AgrandirValeur(int32_t& v, bool plus, double coef);
// The same on X (dirH), Y (dirV) or both (dirHV); P is left as it was when
// an error is raised.
void AgrandirPoint(TPoint& p, bool plus, TDirHV dirHV, double coef);

// ---- Boxes. Routines that compare boxes expect them in order (Min ≤ Max).

// The ordered box spanned by two points.
void TailleSelonPoints(TPoint p1, TPoint p2, TTaille& t);
// Min = P, Max = P + (D, D).
void TailleCarree(TPoint p, int32_t d, TTaille& t);
// A copy with Xmin ≤ Xmax and Ymin ≤ Ymax.
void OrdonnerTaille(const TTaille& t, TTaille& t2);
// Smaller minima, larger maxima.
void UnionTaille(const TTaille& t1, const TTaille& t2, TTaille& t);
// Puts T in order, then widens it by Marge on all four sides.
void ElargirTaille(TTaille& t, int32_t marge);
// The X intervals intersect and the Y intervals intersect, edges included.
bool TailleChevauche(const TTaille& t1, const TTaille& t2);
// All four corners of T1 lie in T2, edges included.
bool TailleDansTaille(const TTaille& t1, const TTaille& t2);
// No coordinate still holds the empty box's value.
bool IsTailleValide(const TTaille& t);
// Bounding box of points 1 to nombre, from the empty box; a count above 100
// raises EIndexListe.
void TailleTabPoint(const TTabZoneDessin& points, int nombre, TTaille& t);

// ---- Segments

// Whether Pg is near the segment P1–P2 and how. APosition starts at pNul;
// an end within Dmin gives pBout1 or pBout2 (P2 winning a tie) and lowers
// Dmin; a perpendicular foot strictly inside the segment within Dmin lowers
// Dmin and gives pEntre when no end matched. True when any test matched;
// false at once for a segment of no length.
bool PointSurSegment(TPoint p1, TPoint p2, TPoint pg, TPositionSD& aPosition, double& dmin);
// Distance from P to the segment P1–P2.
double DistancePointSegment(TPoint p1, TPoint p2, TPoint p);
// The four corners, in polygon order, of the rectangle covering the segment
// with Width / 2 (toward zero) on each side; nothing is written for a
// segment of no length.
void RectangleSegment(TPoint p1, TPoint p2, int32_t width, TPoint& c1, TPoint& c2, TPoint& c3,
                      TPoint& c4);

} // namespace foundation
