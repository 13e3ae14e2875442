// Grey levels and hatching on a canvas: the grey of a colour word and of a
// picture, the monochrome picture, and the hatching of a shape clipped to it.
#pragma once

#include "render/drawing.h"

#include <span>

namespace render {

// A system colour (negative) gives black; else (R + G + B) div 3 in all
// three components.
TColor CouleurEnGris(TColor col);

// Each pixel becomes Rnd(0.299 R + 0.587 G + 0.114 B) in all three
// components (alpha kept).
void BitmapEnGris(platform::TBitmap& bitmap);
// Each pixel that is white stays white, every other becomes black (the
// platform's colour-to-monochrome rule, white being the background colour);
// alpha kept.
void BitmapEnMonochrome(platform::TBitmap& bitmap);

// The shape to hatch.
enum class TFormeHachure { Rectangle = 1, RectangleArrondi = 2, Ellipse = 3, Polygone = 4 };

// Lines of the canvas's pen every `pas` pixels (at least 1) across the
// rectangle (in pixels), clipped to the shape: kind 2 horizontal, 3
// vertical, 4 and 5 the two diagonals, 6 both 2 and 3, 7 both 4 and 5;
// other kinds draw nothing. The canvas comes back as it was, also when
// drawing fails.
void HachurerForme(Canvas& canvas, TFormeHachure forme, const platform::TRect& rect,
                   std::span<const TPoint> points, int32_t arrondi, int32_t pas, int hachure);
// HachurerForme with a solid pen of width EchelleDessin(10) in the colour, a
// clear brush, no rounding and a spacing of EchelleDessin(200).
void HachurerPolygone(Canvas& canvas, const TParamDessin& p, TFormeHachure forme,
                      const platform::TRect& rect, std::span<const TPoint> points, TColor couleur,
                      int hachure);

} // namespace render
