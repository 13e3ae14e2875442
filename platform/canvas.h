// The drawing surface every drawing routine writes on: an abstract canvas in
// the manner of the Windows device context and of the class library's canvas
// over it (a current pen, brush and font, a pen position, a text alignment,
// figures filled with the brush and outlined with the pen).
//
// The back-ends are a canvas over Qt's painter (images, widgets, printers,
// PDF files; platform/ui/qt_canvas.h) and a canvas that records the calls for
// tests (platform/recording_canvas.h). Where the Windows canvas and Qt's
// painter differ, every back-end follows the Windows canvas:
// - Coordinates are device pixels, X to the right, Y downward.
// - Rectangles, ellipses and rounded rectangles given by corners (x1, y1) and
//   (x2, y2) cover x1 ... x2 − 1 and y1 ... y2 − 1: the right and the bottom
//   edges are excluded (Qt's painter covers one pixel more with a pen).
// - Rounded rectangles take the width and height of the corner ellipses
//   (diameters; Qt takes radii).
// - Arcs and pies run counter-clockwise (as seen on the screen) from the
//   direction of the start point to the direction of the end point; a start
//   point in the same direction as the end point gives the whole ellipse (Qt
//   draws nothing for an empty span).
// - Pens: width 0 and 1 are one pixel; wider pens have round caps and round
//   joins (Qt's default is square caps and bevel joins); dashed and dotted
//   styles apply to one-pixel pens only, wider pens draw solid; a one-pixel
//   line leaves out its last pixel. The gaps of a dashed pen, and the
//   background of a text, take the brush colour when the brush is solid and
//   stay transparent otherwise (the class library's background mode).
// - Pen modes are the 16 binary raster operations; the inverting ones work on
//   images (and so on every window, which draws through an image). On a
//   printer or a PDF file every mode but pmNop draws as pmCopy.
// - Polygons are filled by the alternate (even-odd) rule and take any number
//   of points.
// - Fonts: a positive height is the cell height (ascent + descent), a
//   negative one the character height (the em size), 0 the default height;
//   the orientation is in tenths of a degree counter-clockwise. A text is
//   anchored at the top of its cell (Qt anchors at the baseline) unless the
//   alignment asks for the baseline or the bottom.
// - Pictures are stretched by nearest-pixel sampling, without smoothing.
// - No drawing is antialiased on images, so pixels are exactly predictable.
#pragma once

#include "platform/graphics_types.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A rectangle; Right and Bottom are excluded.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Largeur() const { return Right - Left; }
    int32_t Hauteur() const { return Bottom - Top; }
    bool IsVide() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect&) const = default;
};

// The common part of two rectangles (empty when they do not meet).
inline TRect IntersectionRect(const TRect& a, const TRect& b) {
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    if (r.IsVide())
        return {};
    return r;
}

// The binary raster operations of the pen (P the pen or brush colour, D the
// pixel already there), in the class library's order.
enum class TPenMode {
    pmBlack,       // 0
    pmWhite,       // 1
    pmNop,         // D
    pmNot,         // not D
    pmCopy,        // P
    pmNotCopy,     // not P
    pmMergePenNot, // P or not D
    pmMaskPenNot,  // P and not D
    pmMergeNotPen, // not P or D
    pmMaskNotPen,  // not P and D
    pmMerge,       // P or D
    pmNotMerge,    // not (P or D)
    pmMask,        // P and D
    pmNotMask,     // not (P and D)
    pmXor,         // P xor D
    pmNotXor       // not (P xor D)
};

struct TCanvasPen {
    TColor Color = clBlack;
    // Pixels; 0 and 1 give the thinnest line.
    int32_t Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    TPenMode Mode = TPenMode::pmCopy;
    bool operator==(const TCanvasPen&) const = default;
};

struct TCanvasBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    bool operator==(const TCanvasBrush&) const = default;
};

struct TCanvasFont {
    std::string Name = "Arial";
    // Positive: cell height; negative: character height; 0: default.
    int32_t Height = -12;
    // Tenths of a degree, counter-clockwise.
    int32_t Orientation = 0;
    TFontStyles Style = 0;
    TColor Color = clBlack;
    bool operator==(const TCanvasFont&) const = default;
};

// Text alignment flags (those of the Windows text-align call): one of the
// horizontal values plus one of the vertical ones.
inline constexpr uint32_t TA_LEFT = 0;
inline constexpr uint32_t TA_RIGHT = 2;
inline constexpr uint32_t TA_CENTER = 6;
inline constexpr uint32_t TA_TOP = 0;
inline constexpr uint32_t TA_BOTTOM = 8;
inline constexpr uint32_t TA_BASELINE = 24;

// One line of a batch drawn with the pen: from A to B, Largeur pixels wide.
struct TTrait {
    TPoint A;
    TPoint B;
    int32_t Largeur = 1;
    bool operator==(const TTrait&) const = default;
};

// The size of a text: its advance width and its cell height, in pixels.
struct TTailleTexte {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const TTailleTexte&) const = default;
};

// A picture in memory: Largeur × Hauteur pixels, row after row from the top,
// each 0xAARRGGBB (alpha in the high byte; 0xFF opaque). This is the order of
// the pixel word, not the order of the colour word TColor.
struct TBitmap {
    int32_t Largeur = 0;
    int32_t Hauteur = 0;
    std::vector<uint32_t> Pixels;

    TBitmap() = default;
    // A picture filled with one pixel value.
    TBitmap(int32_t largeur, int32_t hauteur, uint32_t pixel = 0xFFFFFFFF);

    bool IsVide() const { return Largeur <= 0 || Hauteur <= 0; }
    uint32_t Pixel(int32_t x, int32_t y) const {
        return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Largeur) +
                      static_cast<size_t>(x)];
    }
    void SetPixel(int32_t x, int32_t y, uint32_t p) {
        Pixels[static_cast<size_t>(y) * static_cast<size_t>(Largeur) + static_cast<size_t>(x)] = p;
    }
    bool operator==(const TBitmap&) const = default;
};

// The opaque pixel word of a colour word, and back (alpha dropped). A system
// colour (negative) counts as black. Every shape drawn on an image asks for
// its pixel word, so both are inline.
inline uint32_t PixelDeCouleur(TColor c) {
    if (c < 0)
        return 0xFF000000u;
    return 0xFF000000u | static_cast<uint32_t>(RougeDe(c)) << 16 |
           static_cast<uint32_t>(VertDe(c)) << 8 | static_cast<uint32_t>(BleuDe(c));
}
inline TColor CouleurDePixel(uint32_t p) {
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
}

class Canvas {
public:
    // The current drawing tools, read by every drawing call.
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;
    uint32_t TextAlign = TA_LEFT | TA_TOP;
    // The current position, moved by MoveTo and LineTo.
    TPoint PenPos;

    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas();

    // Size of the drawing surface in pixels.
    virtual int32_t Largeur() const = 0;
    virtual int32_t Hauteur() const = 0;

    void MoveTo(int32_t x, int32_t y) { PenPos = {x, y}; }
    // A line with the pen from the current position to (x, y), which becomes
    // the current position.
    virtual void LineTo(int32_t x, int32_t y) = 0;
    // Lines with the pen, each of its own width, in order: the same as
    // setting Pen.Width to its width then MoveTo(A), LineTo(B) for each. The
    // pen keeps the last width and the position the last end. Back-ends
    // draw a batch at once.
    virtual void Traits(std::span<const TTrait> traits);
    // Connected lines with the pen (the current position is not used).
    virtual void Polyline(std::span<const TPoint> points) = 0;
    // The closed polygon of the points, filled with the brush (even-odd
    // rule) and outlined with the pen.
    virtual void Polygon(std::span<const TPoint> points) = 0;
    // Filled with the brush and outlined with the pen.
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t largeurCoin,
                           int32_t hauteurCoin) = 0;
    virtual void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // The part of the ellipse of the box (x1, y1, x2, y2) from the direction
    // of (x3, y3) counter-clockwise to the direction of (x4, y4), with the
    // pen; Pie closes it by the two radii and fills it with the brush.
    virtual void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                     int32_t x4, int32_t y4) = 0;
    virtual void Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                     int32_t x4, int32_t y4) = 0;
    // The rectangle filled with the brush, without the pen.
    virtual void FillRect(const TRect& r) = 0;

    // The text in the font at (x, y) by TextAlign; its cell is first filled
    // with the brush colour when the brush is solid.
    virtual void TextOut(int32_t x, int32_t y, std::string_view texte) = 0;
    // The size of the text in the current font (unturned).
    virtual TTailleTexte TextExtent(std::string_view texte) = 0;

    // One pixel in that colour, whatever the pen mode.
    virtual void SetPixel(int32_t x, int32_t y, TColor couleur) = 0;
    // The colour of a pixel; -1 where the surface cannot be read (printers,
    // outside the surface).
    virtual TColor GetPixel(int32_t x, int32_t y) = 0;

    // The picture stretched into the rectangle (copying its pixels; pixels
    // with alpha 0 are left out, partial alpha is blended).
    virtual void StretchDraw(const TRect& r, const TBitmap& image) = 0;
    // The picture stretched into the rectangle, its pixels of the colour
    // `transparente` left out.
    virtual void TransparentDraw(const TRect& r, const TBitmap& image, TColor transparente) = 0;

    // Clipping: Sauver keeps the state (tools and clip), Restaurer puts back
    // the last one kept. Each Clip call narrows the clip to the figure
    // (given as its drawing call would).
    virtual void Sauver() = 0;
    virtual void Restaurer() = 0;
    virtual void ClipRect(const TRect& r) = 0;
    virtual void ClipPolygon(std::span<const TPoint> points) = 0;
    virtual void ClipEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void ClipRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t largeurCoin,
                               int32_t hauteurCoin) = 0;
    // The part of the surface that drawing can still change: the clip's
    // bounding box within the surface. Drawing code skips what lies outside.
    virtual TRect RectangleVisible() const = 0;

    // Pictures that drawing code makes once and draws again (a mirrored
    // text): the picture kept under that key, or null; GarderImage keeps
    // one. Back-ends that draw the same thing again and again keep them (per
    // thread); by default nothing is kept, so every drawing is made anew.
    virtual std::shared_ptr<const TBitmap> ImageGardee(std::string_view cle);
    virtual void GarderImage(std::string_view cle, std::shared_ptr<const TBitmap> image);

    // A new canvas of the same kind over a picture in memory of that size,
    // filled white, with default tools.
    virtual std::unique_ptr<Canvas> CreerCanvasMemoire(int32_t largeur, int32_t hauteur) = 0;
    // The pixels of a canvas in memory (an empty picture for other canvases).
    virtual TBitmap LireBitmap() const = 0;
};

// Keeps the canvas state for the life of the object: Sauver now, Restaurer
// when it ends, also when drawing raises.
class TSauvegardeCanvas {
public:
    explicit TSauvegardeCanvas(Canvas& canvas) : canvas_(canvas) { canvas_.Sauver(); }
    ~TSauvegardeCanvas() { canvas_.Restaurer(); }
    TSauvegardeCanvas(const TSauvegardeCanvas&) = delete;
    TSauvegardeCanvas& operator=(const TSauvegardeCanvas&) = delete;

private:
    Canvas& canvas_;
};

// The start and the sweep, in degrees counter-clockwise on the screen, of an
// arc of centre (cx, cy) from the direction of (x3, y3) to that of (x4, y4):
// the start in [0, 360), the sweep in (0, 360], and 360 when both
// directions are the same.
struct TAngleArc {
    double Debut = 0;
    double Etendue = 360;
};
TAngleArc AnglesArc(double cx, double cy, int32_t x3, int32_t y3, int32_t x4, int32_t y4);

} // namespace platform
