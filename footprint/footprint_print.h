// The direct print of a footprint at scale 1: its contours, arcs and closed
// contours in the contour colour, its visible fields, then every pad once
// for each copper face it is on, the copper side first. Texts are not
// printed.
#pragma once

#include "model/component.h"
#include "render/printing.h"

namespace footprint {

// The print state of a plain footprint print at resolution dpi: no offset,
// scale 1, black, the contour colour as the print colour, both faces on
// the copper side, pads with their holes.
render::TImpression ImpressionEmpreinte(int32_t resolution, platform::TColor couleurContour);
void ImprimerEmpreinte(platform::Canvas& canvas, render::TImpression& imp,
                       const model::TComposant& c, platform::TColor couleurContour);

} // namespace footprint
