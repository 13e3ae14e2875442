/*
 * Draws one pad shape on a canvas from measures that are already scaled, choosing the rectangle,
 * rounded rectangle or polygon call by the form.
 */
#include "render/pad_shape.h"

#include "render/footprint_drawing.h"

namespace render {

using model::TForme;
using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

void DessinerFormeMesuree(Canvas& canvas, TColor couleur, TForme forme, TPoint c,
                          const TMesuresForme& m) {
    // Pen and brush are set before the form is examined and are not restored, so the caller's own
    // are replaced even when nothing is drawn.
    canvas.Pen = {couleur, 1, TPenStyle::psSolid, TPenMode::pmCopy};
    canvas.Brush = {couleur, TBrushStyle::bsSolid};
    const int32_t l = m.w, h = m.h, l10 = m.t, h10 = m.v, l90 = m.t9, h90 = m.v9;
    const int32_t x = c.X, y = c.Y;
    switch (forme) {
    case TForme::fRonde:
        canvas.RoundRect(x - l, y - l, x + l, y + l, 2 * l, 2 * l);
        break;
    case TForme::fRect:
        canvas.Rectangle(x - l, y - h, x + l, y + h);
        break;
    case TForme::fRA:
        // Corners half as wide and high as the shape leave straight sides; the full size used for
        // fRonde and fEli leaves none.
        canvas.RoundRect(x - l, y - h, x + l, y + h, l, h);
        break;
    case TForme::fCarre:
        canvas.Rectangle(x - l, y - l, x + l, y + l);
        break;
    case TForme::fEli:
        canvas.RoundRect(x - l, y - h, x + l, y + h, 2 * l, 2 * h);
        break;
    case TForme::fHexa:
        DessinerHexagone(canvas, c, l);
        break;
    case TForme::fOcto:
        DessinerOctogone(canvas, c, l);
        break;
    case TForme::fExcReG:
        // In the off-centre forms c lies a tenth from one edge: a width of 100 runs from x - 10 to
        // x + 90.
        canvas.Rectangle(x - l10, y - h, x + l90, y + h);
        break;
    case TForme::fExcReD:
        canvas.Rectangle(x - l90, y - h, x + l10, y + h);
        break;
    case TForme::fExcReB:
        canvas.Rectangle(x - l, y - h90, x + l, y + h10);
        break;
    case TForme::fExcReH:
        canvas.Rectangle(x - l, y - h10, x + l, y + h90);
        break;
    case TForme::fExcRaG:
        // The corner is twice the short side, which puts the centre of the end arc on c.
        canvas.RoundRect(x - l10, y - h, x + l90, y + h, 2 * l10, 2 * h);
        break;
    case TForme::fExcRaD:
        canvas.RoundRect(x - l90, y - h, x + l10, y + h, 2 * l10, 2 * h);
        break;
    case TForme::fExcRaB:
        canvas.RoundRect(x - l, y - h90, x + l, y + h10, 2 * l, 2 * h10);
        break;
    case TForme::fExcRaH:
        canvas.RoundRect(x - l, y - h10, x + l, y + h90, 2 * l, 2 * h10);
        break;
    default:
        break;
    }
}

} // namespace render
