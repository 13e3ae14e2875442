// Pictures on a canvas: logos and background images (bitmaps, JPEG, PNG and
// SVG pictures) stretched into a rectangle in colour, grey or black and
// white, by the transfer method the drawing parameters name.
#pragma once

#include "model/background_image.h"
#include "model/logo.h"
#include "platform/picture.h"
#include "render/drawing.h"

namespace render {

// The logo at its place and size, in the parameters' colour mode; nothing
// when its picture was not found or not decoded.
void DessinerLogo(Canvas& canvas, const TParamDessin& p, const model::TCustomLogo& logo);
// A visible background image stretched over its rectangle (Left, Top,
// Width, Height); nothing when hidden or not decoded.
void DessinerImageFond(Canvas& canvas, const TParamDessin& p, const model::TImageFond& image);

// Methods 1 and 2 copy the picture opaque (black and white made
// monochrome, grey made grey); any other method draws nothing.
void DessinerBitmap(Canvas& canvas, const TParamDessin& p, const platform::TRect& rect,
                    const platform::Picture& bitmap, TNiveauGris mode);
// Method 1 greys the picture for black and white and for grey; method 2
// makes it monochrome or grey as a bitmap does.
void DessinerJPEG(Canvas& canvas, const TParamDessin& p, const platform::TRect& rect,
                  const platform::Picture& jpeg, TNiveauGris mode);
// A picture with transparency: method 1 leaves its transparent pixels out,
// method 2 copies them as they are, method 3 shows them white. Without
// transparency methods 1 and 2 copy it.
void DessinerPNG(Canvas& canvas, const TParamDessin& p, const platform::TRect& rect,
                 const platform::Picture& png, TNiveauGris mode);
// Drawn at the rectangle's size, keeping the document's proportions when
// asked (centred); in black and white or grey on white. Targets 1 and 3
// transfer it by MethodeSVG, targets 0 and 2 copy it; other targets draw
// nothing. A document that cannot be drawn at that size draws nothing.
void DessinerSVG(Canvas& canvas, const TParamDessin& p, const platform::TRect& rect,
                 const platform::Picture& svg, bool proportions, TNiveauGris mode);

} // namespace render
