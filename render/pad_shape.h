// The pad-shape table: one land or hole drawn with its real shape from its
// measures on the canvas (half width w, half height h, a tenth of the
// width t, a tenth of the height v, and nine tenths t9, v9). The screen scales them with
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
    // Nine tenths of the width and of the height, scaled from the board's
    // own sizes (nine times a scaled tenth would carry its rounding 9 times).
    int32_t t9 = 0;
    int32_t v9 = 0;
};

// Pen (solid, width 1) and brush (solid) in the colour, then the shape
// centred on c; a shape outside the table draws nothing.
void DessinerFormeMesuree(Canvas& canvas, TColor couleur, model::TForme forme, TPoint c,
                          const TMesuresForme& m);

} // namespace render
