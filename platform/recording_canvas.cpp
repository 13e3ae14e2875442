/*
 * Turns drawing calls into text lines, formatted by the small helpers below and stored through
 * Noter, which also passes them up to the parent canvas. Calls read the tools as they stand at
 * that moment, so tools must be set before drawing. Clips are reduced to one rectangle, clip_,
 * which starts as the whole canvas and is narrowed by each clip call until Restaurer brings an
 * earlier one back. Only a canvas from CreerCanvasMemoire has a picture, and painting into it
 * stays within clip_.
 */
#include "platform/recording_canvas.h"

#include "platform/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

// to_chars ignores the locale, so the lines are the same on every machine.
std::string Nombre(long long v) {
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
    return std::string(tampon, r.ptr);
}

std::string Liste(std::initializer_list<long long> valeurs) {
    std::string s;
    for (long long v : valeurs) {
        if (!s.empty())
            s += ',';
        s += Nombre(v);
    }
    return s;
}

std::string Points(std::span<const TPoint> points) {
    std::string s;
    for (const TPoint& p : points) {
        if (!s.empty())
            s += ' ';
        s += Nombre(p.X) + ',' + Nombre(p.Y);
    }
    return s;
}

// There is no default case, so a compiler can warn when a style is added without a name; "?" is
// for values outside the enumeration.
const char* NomPenStyle(TPenStyle s) {
    switch (s) {
    case TPenStyle::psSolid:
        return "psSolid";
    case TPenStyle::psDash:
        return "psDash";
    case TPenStyle::psDot:
        return "psDot";
    case TPenStyle::psDashDot:
        return "psDashDot";
    case TPenStyle::psDashDotDot:
        return "psDashDotDot";
    case TPenStyle::psClear:
        return "psClear";
    case TPenStyle::psInsideFrame:
        return "psInsideFrame";
    }
    return "?";
}

const char* NomBrushStyle(TBrushStyle s) {
    switch (s) {
    case TBrushStyle::bsSolid:
        return "bsSolid";
    case TBrushStyle::bsClear:
        return "bsClear";
    case TBrushStyle::bsHorizontal:
        return "bsHorizontal";
    case TBrushStyle::bsVertical:
        return "bsVertical";
    case TBrushStyle::bsFDiagonal:
        return "bsFDiagonal";
    case TBrushStyle::bsBDiagonal:
        return "bsBDiagonal";
    case TBrushStyle::bsCross:
        return "bsCross";
    case TBrushStyle::bsDiagCross:
        return "bsDiagCross";
    }
    return "?";
}

// The mode's numeric value is the index, so this table must keep the order of TPenMode. A value
// past the end gives "?".
const char* NomPenMode(TPenMode m) {
    static const char* const noms[] = {
        "pmBlack",       "pmWhite",      "pmNop",         "pmNot",        "pmCopy",  "pmNotCopy",
        "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge",
        "pmMask",        "pmNotMask",    "pmXor",         "pmNotXor"};
    const auto i = static_cast<size_t>(m);
    return i < std::size(noms) ? noms[i] : "?";
}

// The right and bottom edges of a box are exclusive, so one is added to take in the outermost
// points: (2,3) and (5,1) give 2,1,6,4.
TRect BoiteDesPoints(std::span<const TPoint> points) {
    if (points.empty())
        return {};
    TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    ++r.Right;
    ++r.Bottom;
    return r;
}

// Puts corners given in any order the right way round: 30,40,10,20 becomes 10,20,30,40. Nothing is
// added, unlike for points, since x2 and y2 serve as exclusive edges.
TRect BoiteOrdonnee(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

// clip_ is built from the two clamped sizes, so it must stay declared after them in the class.
// Negative sizes become 0.
RecordingCanvas::RecordingCanvas(int32_t largeur, int32_t hauteur)
    : largeur_(std::max(0, largeur)),
      hauteur_(std::max(0, hauteur)), clip_{0, 0, largeur_, hauteur_} {}

std::string RecordingCanvas::TexteCouleur(TColor c) {
    // Negative values are written in decimal, so -1 gives "-1" and not six hexadecimal digits.
    if (c < 0)
        return Nombre(c);
    static const char chiffres[] = "0123456789ABCDEF";
    std::string s = "$";
    // Takes six digits from bits 20-23 down to bits 0-3: 255 gives four zeros, then F and F.
    // Higher bits are not shown.
    for (int decalage = 20; decalage >= 0; decalage -= 4)
        s += chiffres[(c >> decalage) & 0xF];
    return s;
}

std::string RecordingCanvas::TextePen(const TCanvasPen& p) {
    return "pen(" + TexteCouleur(p.Color) + ',' + Nombre(p.Width) + ',' + NomPenStyle(p.Style) +
           ',' + NomPenMode(p.Mode) + ')';
}

std::string RecordingCanvas::TexteBrush(const TCanvasBrush& b) {
    return "brush(" + TexteCouleur(b.Color) + ',' + NomBrushStyle(b.Style) + ')';
}

std::string RecordingCanvas::TexteFont(const TCanvasFont& f) {
    return "font(\"" + f.Name + "\"," + Nombre(f.Height) + ',' + Nombre(f.Orientation) + ',' +
           Nombre(f.Style) + ',' + TexteCouleur(f.Color) + ')';
}

// Each level adds its own prefix, so a call on a memory canvas made from another one reaches the
// outermost canvas as "Memoire.Memoire.…". The parent is served first because ligne is moved away
// afterwards.
void RecordingCanvas::Noter(std::string ligne) {
    if (parent_ != nullptr)
        parent_->Noter("Memoire." + ligne);
    Appels.push_back(std::move(ligne));
}

std::string RecordingCanvas::PenBrush() const {
    return TextePen(Pen) + ' ' + TexteBrush(Brush);
}

// The line is written before PenPos moves because it needs the old position as its start: from
// 0,0, calls to 10,0 and 10,5 give "Line(0,0,10,0)" and "Line(10,0,10,5)".
void RecordingCanvas::LineTo(int32_t x, int32_t y) {
    Noter("Line(" + Liste({PenPos.X, PenPos.Y, x, y}) + ") " + TextePen(Pen));
    PenPos = {x, y};
}

// Leaves PenPos where it was, so a following LineTo does not start from the last point.
void RecordingCanvas::Polyline(std::span<const TPoint> points) {
    Noter("Polyline(" + Points(points) + ") " + TextePen(Pen));
}

void RecordingCanvas::Polygon(std::span<const TPoint> points) {
    Noter("Polygon(" + Points(points) + ") " + PenBrush());
}

void RecordingCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Noter("Rectangle(" + Liste({x1, y1, x2, y2}) + ") " + PenBrush());
}

void RecordingCanvas::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t largeurCoin,
                                int32_t hauteurCoin) {
    Noter("RoundRect(" + Liste({x1, y1, x2, y2, largeurCoin, hauteurCoin}) + ") " + PenBrush());
}

void RecordingCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Noter("Ellipse(" + Liste({x1, y1, x2, y2}) + ") " + PenBrush());
}

void RecordingCanvas::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                          int32_t x4, int32_t y4) {
    Noter("Arc(" + Liste({x1, y1, x2, y2, x3, y3, x4, y4}) + ") " + TextePen(Pen));
}

void RecordingCanvas::Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                          int32_t x4, int32_t y4) {
    Noter("Pie(" + Liste({x1, y1, x2, y2, x3, y3, x4, y4}) + ") " + PenBrush());
}

void RecordingCanvas::FillRect(const TRect& r) {
    Noter("FillRect(" + Liste({r.Left, r.Top, r.Right, r.Bottom}) + ") " + TexteBrush(Brush));
    // Every style except bsClear paints solid in the picture; hatching appears only in the written
    // line.
    if (!image_.IsVide() && Brush.Style != TBrushStyle::bsClear) {
        // Intersecting with clip_ also keeps the loops inside the picture, since clip_ never
        // exceeds the canvas.
        const TRect z = IntersectionRect(r, clip_);
        for (int32_t y = z.Top; y < z.Bottom; ++y)
            for (int32_t x = z.Left; x < z.Right; ++x)
                image_.SetPixel(x, y, PixelDeCouleur(Brush.Color));
    }
}

TTailleTexte RecordingCanvas::TextExtent(std::string_view texte) {
    // With height -13 the cell is 13 high and each character 6 wide, so "abc" measures 18 by 13.
    const int32_t cellule = Font.Height == 0 ? 12 : std::abs(Font.Height);
    return {static_cast<int32_t>(LongueurCar(texte)) * (cellule / 2), cellule};
}

void RecordingCanvas::TextOut(int32_t x, int32_t y, std::string_view texte) {
    Noter("TextOut(" + Liste({x, y}) + ",\"" + std::string(texte) + "\") align(" +
          Nombre(TextAlign) + ") " + TexteFont(Font) + ' ' + TexteBrush(Brush));
    if (image_.IsVide())
        return;
    // The cell, placed by the alignment and turned a quarter turn for
    // vertical fonts.
    const TTailleTexte t = TextExtent(texte);
    // The horizontal and vertical parts of TextAlign are cut out by mask and compared whole,
    // because alignment values within one part may share bits.
    const uint32_t h = TextAlign & 6u;
    const int32_t dx = h == TA_RIGHT ? -t.cx : h == TA_CENTER ? -t.cx / 2 : 0;
    const uint32_t v = TextAlign & 24u;
    // The baseline lies four fifths down the cell, truncated: a cell 12 high moves up by 9.
    const int32_t dy = v == TA_BOTTOM ? -t.cy : v == TA_BASELINE ? -(t.cy * 4) / 5 : 0;
    TRect cellule;
    // 900 is a quarter turn in tenths of a degree: the text runs upwards, so width and height
    // trade places. A 15 by 10 cell at 50,50 without offsets covers 50,35 to 60,50. Other angles
    // are painted as horizontal.
    if (Font.Orientation == 900)
        cellule = {x + dy, y - dx - t.cx, x + dy + t.cy, y - dx};
    else
        cellule = {x + dx, y + dy, x + dx + t.cx, y + dy + t.cy};
    const TRect z = IntersectionRect(cellule, clip_);
    for (int32_t yy = z.Top; yy < z.Bottom; ++yy)
        for (int32_t xx = z.Left; xx < z.Right; ++xx)
            image_.SetPixel(xx, yy, PixelDeCouleur(Font.Color));
}

void RecordingCanvas::SetPixel(int32_t x, int32_t y, TColor couleur) {
    Noter("SetPixel(" + Liste({x, y}) + ',' + TexteCouleur(couleur) + ')');
    // The line above is written even when the clip keeps the pixel from being painted.
    if (!image_.IsVide() && x >= clip_.Left && x < clip_.Right && y >= clip_.Top &&
        y < clip_.Bottom)
        image_.SetPixel(x, y, PixelDeCouleur(couleur));
}

// Tests the picture's bounds and not clip_, so pixels outside the clip can be read. Gives -1 where
// there is no pixel, and writes no line.
TColor RecordingCanvas::GetPixel(int32_t x, int32_t y) {
    if (image_.IsVide() || x < 0 || y < 0 || x >= image_.Largeur || y >= image_.Hauteur)
        return -1;
    return CouleurDePixel(image_.Pixel(x, y));
}

// Records only the image's size, not its content, and leaves even a memory canvas's picture
// unchanged.
void RecordingCanvas::StretchDraw(const TRect& r, const TBitmap& image) {
    Noter("StretchDraw(" + Liste({r.Left, r.Top, r.Right, r.Bottom}) + ',' + Nombre(image.Largeur) +
          'x' + Nombre(image.Hauteur) + ')');
}

void RecordingCanvas::TransparentDraw(const TRect& r, const TBitmap& image, TColor transparente) {
    Noter("TransparentDraw(" + Liste({r.Left, r.Top, r.Right, r.Bottom}) + ',' +
          Nombre(image.Largeur) + 'x' + Nombre(image.Hauteur) + ',' + TexteCouleur(transparente) +
          ')');
}

// PenPos is not part of the saved state, so Restaurer does not bring it back.
void RecordingCanvas::Sauver() {
    pile_.push_back({Pen, Brush, Font, TextAlign, clip_});
    Noter("Sauver");
}

void RecordingCanvas::Restaurer() {
    Noter("Restaurer");
    // A call without a matching Sauver is still written but changes nothing.
    if (pile_.empty())
        return;
    // This reference points into the stack, so the entry is removed only after everything has been
    // copied out.
    const Etat& e = pile_.back();
    Pen = e.Pen;
    Brush = e.Brush;
    Font = e.Font;
    TextAlign = e.TextAlign;
    clip_ = e.Clip;
    pile_.pop_back();
}

// Can only narrow the clip; widening it again takes a Restaurer.
void RecordingCanvas::RestreindreClip(TRect boite) {
    clip_ = IntersectionRect(clip_, boite);
}

void RecordingCanvas::ClipRect(const TRect& r) {
    Noter("ClipRect(" + Liste({r.Left, r.Top, r.Right, r.Bottom}) + ')');
    RestreindreClip(r);
}

void RecordingCanvas::ClipPolygon(std::span<const TPoint> points) {
    Noter("ClipPolygon(" + Points(points) + ')');
    // The clip becomes the polygon's bounding box, so RectangleVisible and painting also take in
    // the box's corners outside the shape.
    RestreindreClip(BoiteDesPoints(points));
}

void RecordingCanvas::ClipEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Noter("ClipEllipse(" + Liste({x1, y1, x2, y2}) + ')');
    RestreindreClip(BoiteOrdonnee(x1, y1, x2, y2));
}

void RecordingCanvas::ClipRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                    int32_t largeurCoin, int32_t hauteurCoin) {
    Noter("ClipRoundRect(" + Liste({x1, y1, x2, y2, largeurCoin, hauteurCoin}) + ')');
    // The rounded corners appear only in the written line; the clip itself keeps square ones.
    RestreindreClip(BoiteOrdonnee(x1, y1, x2, y2));
}

std::unique_ptr<Canvas> RecordingCanvas::CreerCanvasMemoire(int32_t largeur, int32_t hauteur) {
    Noter("CreerCanvasMemoire(" + Liste({largeur, hauteur}) + ')');
    auto c = std::make_unique<RecordingCanvas>(largeur, hauteur);
    // Uses the sizes already clamped by the constructor, while the line above shows them as
    // requested.
    c->image_ = TBitmap(c->largeur_, c->hauteur_);
    // Set once the canvas exists, so its later calls are also written here; the pointer does not
    // keep this canvas alive.
    c->parent_ = this;
    return c;
}

} // namespace platform
