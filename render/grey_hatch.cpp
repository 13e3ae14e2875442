/*
 * Colours and pictures are greyed by per-pixel arithmetic, and shapes are hatched by clipping the
 * canvas to them and ruling straight lines across their bounding rectangle. The clip does the
 * trimming, so the lines are computed alike for every shape. HachurerPolygone chooses the pen,
 * brush and scaled spacing, then hands over to HachurerForme.
 */
#include "render/grey_hatch.h"

#include "foundation/checked.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

TColor CouleurEnGris(TColor col) {
    if (col < 0)
        return platform::clBlack;
    // The division truncates and the product copies the level into all three bytes: pure red gives
    // 255 / 3 = 85, hence 0x555555.
    const int v = (platform::RougeDe(col) + platform::VertDe(col) + platform::BleuDe(col)) / 3;
    return v * 0x010101;
}

void BitmapEnGris(platform::TBitmap& bitmap) {
    for (uint32_t& p : bitmap.Pixels) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The clamp keeps the level within one byte, so the shifts below cannot spill into a
        // neighbouring component. Pure red gives 76.245, hence 76.
        const auto v = static_cast<uint32_t>(
            std::clamp(std::nearbyint(0.299 * r + 0.587 * g + 0.114 * b), 0.0, 255.0));
        p = (p & 0xFF000000u) | v << 16 | v << 8 | v;
    }
}

void BitmapEnMonochrome(platform::TBitmap& bitmap) {
    // Alpha is left out of the comparison; 0xFEFEFE, one step from white, turns black.
    for (uint32_t& p : bitmap.Pixels)
        p = (p & 0xFF000000u) | ((p & 0x00FFFFFFu) == 0x00FFFFFFu ? 0x00FFFFFFu : 0u);
}

namespace {

void Trait(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

void HachurerForme(Canvas& canvas, TFormeHachure forme, const platform::TRect& rect,
                   std::span<const TPoint> points, int32_t arrondi, int32_t pas, int hachure) {
    platform::TSauvegardeCanvas garde(canvas);
    switch (forme) {
    case TFormeHachure::Rectangle:
        canvas.ClipRect(rect);
        break;
    case TFormeHachure::RectangleArrondi:
        canvas.ClipRoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, arrondi, arrondi);
        break;
    case TFormeHachure::Ellipse:
        canvas.ClipEllipse(rect.Left, rect.Top, rect.Right, rect.Bottom);
        break;
    case TFormeHachure::Polygone:
        canvas.ClipPolygon(points);
        break;
    }
    const int32_t x1 = std::min(rect.Left, rect.Right), x2 = std::max(rect.Left, rect.Right);
    const int32_t y1 = std::min(rect.Top, rect.Bottom), y2 = std::max(rect.Top, rect.Bottom);
    // A spacing of zero or less would keep the loops below from ending.
    pas = std::max(1, pas);
    const int32_t d = y2 - y1;
    const bool horizontales = hachure == 2 || hachure == 6;
    const bool verticales = hachure == 3 || hachure == 6;
    const bool descendantes = hachure == 4 || hachure == 7;
    const bool montantes = hachure == 5 || hachure == 7;
    if (horizontales)
        for (int64_t y = y1; y < y2; y += pas)
            Trait(canvas, x1, static_cast<int32_t>(y), x2, static_cast<int32_t>(y));
    if (verticales)
        for (int64_t x = x1; x < x2; x += pas)
            Trait(canvas, static_cast<int32_t>(x), y1, static_cast<int32_t>(x), y2);
    // Each diagonal moves d pixels sideways over the height d, so the starts begin d before the
    // left side. With x1 = 0, x2 = 10 and d = 4, the first descending line runs from (-4, y1) to
    // (0, y2).
    if (descendantes || montantes)
        for (int64_t x = static_cast<int64_t>(x1) - d; x < static_cast<int64_t>(x2) + d; x += pas) {
            const auto xa = static_cast<int32_t>(x), xb = static_cast<int32_t>(x + d);
            if (descendantes)
                Trait(canvas, xa, y1, xb, y2);
            if (montantes)
                Trait(canvas, xa, y2, xb, y1);
        }
}

void HachurerPolygone(Canvas& canvas, const TParamDessin& p, TFormeHachure forme,
                      const platform::TRect& rect, std::span<const TPoint> points, TColor couleur,
                      int hachure) {
    // Set before HachurerForme saves the canvas, so this pen and brush stay in place afterwards.
    canvas.Pen = {couleur, EchelleDessin(p, 10), TPenStyle::psSolid, TPenMode::pmCopy};
    canvas.Brush = {couleur, TBrushStyle::bsClear};
    HachurerForme(canvas, forme, rect, points, 0, EchelleDessin(p, 200), hachure);
}

} // namespace render
