// Arrow heads of the footprint designer: a filled triangle at the end of a
// segment (the arc dialog marks an arc's drawing direction with it).
#pragma once

#include "platform/canvas.h"
#include "render/drawing.h"

#include <array>
#include <optional>

namespace footprint {

using platform::TPoint;

// The designer's drawing parameters: the shared ones and the arrow size.
struct TParamDessin : render::TParamDessin {
    // Pixels; the arc dialog sets 5.
    double TailleFleche = 5;
};

// The head pointing from base to tip: the tip, then its two base corners.
// None when the two points coincide. Twice the size long, the size wide on
// each side.
std::optional<std::array<TPoint, 3>> TriangleFleche(TPoint base, TPoint pointe, double taille);

// Draws that head filled in CouleurDessin(colour), keeping the pen width.
void DessinerFleche(platform::Canvas& canvas, const TParamDessin& p, TPoint base, TPoint pointe,
                    platform::TColor couleur);

} // namespace footprint
