// The pad-shape table: one land or hole drawn with its real shape from its
// four measures on the canvas (half width w, half height h, a tenth of the
// width t, a tenth of the height v). The screen scales them with
// EchelleDessin, the printer with LongueurImprimante; the table is one.
#pragma once

#include "model/pad.h"
#include "platform/canvas.h"

namespace render {

using platform::Canvas;
using platform::TColor;
using platform::TPoint;

struct TMesuresForme {
    int32_t w = 0;
    int32_t h = 0;
    int32_t t = 0;
    int32_t v = 0;
};

// Pen (solid, width 1) and brush (solid) in the colour, then the shape
// centred on c; a shape outside the table draws nothing.
void DessinerFormeMesuree(Canvas& canvas, TColor couleur, model::TForme forme, TPoint c,
                          const TMesuresForme& m);

} // namespace render
