// Cubic Bézier routines of the symbol curves: the point at a parameter, the
// tangent, the integer distance, and the walk of a poly-Bézier that measures
// it (mode 0) or draws it on a canvas (modes 1 to 4), and its hit test.
//
// A poly-Bézier is a table of 3k + 1 points (k >= 1): segment i runs from
// point 3i through the control points 3i + 1 and 3i + 2 to point 3i + 3.
// Computations are in single precision, coordinates rounded to integers.
#pragma once

#include "foundation/types.h"
#include "platform/canvas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace symbol {

using foundation::TColor;
using foundation::TPoint;
using foundation::TTaille;

// Start, first control point, second control point, end.
using TTabBezier = std::array<TPoint, 4>;

// The point of the cubic P0..P3 at parameter t.
void PointBezier(TPoint p0, TPoint p1, TPoint p2, TPoint p3, float t, TPoint& p);
// t·Q1 + (1 − t)·Q0, each coordinate rounded.
void InterpolerPoint(TPoint q1, TPoint q0, float t, TPoint& r);
// Direction of a vector on the screen (Y downward) in radians, 0 to 2π.
float AngleVecteur(float dx, float dy);
// The integer distance between two points: the Newton root of dx² + dy²,
// exact for any two 32-bit points (within 1 of the root).
int64_t DistanceEntiere(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The integer root of such a sum: twelve Newton steps from (e + 1) / 2, then
// more while the root is off by more than 1.
int64_t RacineEntiere(unsigned __int128 e);
// Tangent direction of the segment starting at point `index`, at t; 0 for a
// t outside 0 to 1.
float AngleTangenteBezier(std::span<const TPoint> points, float t, int index);

// Walk modes of TracerBezier.
enum TModeBezier : int {
    mbMesurer = 0,      // nothing drawn; length and box only
    mbLignes = 1,       // lines from sample to sample
    mbPixels = 2,       // one pixel per sample
    mbDegrade = 3,      // lines in a colour graded from the pen to the brush colour
    mbDemonstration = 4 // a small disc per sample, with a pause after each
};

// Walks the poly-Bézier: returns its length in `longueur` and its box in
// `rect`. In mode 3 the incoming `longueur` (at least 8) is the total length
// the colour grades over. Modes 1 to 4 need a canvas; mode 4 calls `pause`
// after each sample (when given). A point count that is not 3k + 1 (k >= 1)
// or a mode outside 0 to 4 raises EArgument.
void TracerBezier(std::span<const TPoint> points, platform::Canvas* canvas, int mode,
                  TColor couleurStylo, TColor couleurPinceau, int64_t& longueur, TTaille& rect,
                  const std::function<void()>& pause = {});

// True when a sample of the poly-Bézier lies in the square of half side
// `tolerance` around (x, y) (right and bottom edges excluded): index is the
// first point of the segment hit and t the parameter of the sample.
bool PointSurCourbeBezier(std::span<const TPoint> points, int32_t tolerance, int32_t x, int32_t y,
                          int& index, float& t);

} // namespace symbol
