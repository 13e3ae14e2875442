/*
 * Draws temporary graphics, such as ghosts and highlights, on layers kept apart from the board
 * picture. A drawing callback paints through TCanvasMode, which passes its calls to a Qt canvas
 * with a forced pen mode or colour and gathers the box touched. TCalque keeps three images of one
 * size: an inversion mask, the marks' colours and the marks' places. Its drawing methods change
 * only these images and return the box, and Composer then merges that zone with the base picture
 * into the screen image. The base is only read, so taking a drawing away needs no board redraw.
 */
#include "board/editor/overlay.h"

#include "platform/ui/qt_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace editor {

using platform::TPenMode;

namespace {

// These modes flip bits of the destination, so the same stroke drawn twice cancels out.
bool OuExclusif(TPenMode m) {
    return m == TPenMode::pmNot || m == TPenMode::pmXor || m == TPenMode::pmNotXor;
}

} // namespace

// ---- TCanvasMode

platform::TRect TCanvasMode::Touche() const {
    if (rien_)
        return {};
    // The margins added by Toucher can pass the edges, so the box is cut to the canvas.
    return platform::IntersectionRect(touche_, {0, 0, Largeur(), Hauteur()});
}

// Pen, Brush and Font are plain fields a drawing may change at any moment, so each drawing call
// passes them on first. The forced values go into copies: the drawing still reads back what it
// set.
void TCanvasMode::Transmettre() {
    platform::TCanvasPen pen = Pen;
    platform::TCanvasBrush brush = Brush;
    platform::TCanvasFont font = Font;
    // With pmNot forced and GarderOuExclusif set, a pmXor pen keeps its mode while a pmCopy pen
    // becomes pmNot.
    if (ModeForce && !(GarderOuExclusif && OuExclusif(pen.Mode)))
        pen.Mode = *ModeForce;
    if (CouleurForcee) {
        pen.Color = *CouleurForcee;
        brush.Color = *CouleurForcee;
        font.Color = *CouleurForcee;
    }
    cible_.Pen = pen;
    cible_.Brush = brush;
    cible_.Font = font;
    cible_.TextAlign = TextAlign;
    cible_.PenPos = PenPos;
}

void TCanvasMode::Toucher(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The pen's half width, its round ends and one pixel of rounding.
    const int32_t m = std::max(1, Pen.Width) / 2 + 2;
    // Right and bottom are exclusive, hence the + 1: a line from (10, 10) to (20, 10) of width 1
    // has m = 2 and gives the box 8, 8, 23, 13.
    const platform::TRect r{std::min(x1, x2) - m, std::min(y1, y2) - m, std::max(x1, x2) + m + 1,
                            std::max(y1, y2) + m + 1};
    // The first box replaces the empty one; a union with it would stretch the box to the origin.
    if (rien_) {
        touche_ = r;
        rien_ = false;
        return;
    }
    touche_ = {std::min(touche_.Left, r.Left), std::min(touche_.Top, r.Top),
               std::max(touche_.Right, r.Right), std::max(touche_.Bottom, r.Bottom)};
}

void TCanvasMode::LineTo(int32_t x, int32_t y) {
    Toucher(PenPos.X, PenPos.Y, x, y);
    Transmettre();
    cible_.LineTo(x, y);
    PenPos = {x, y};
}

void TCanvasMode::Traits(std::span<const platform::TTrait> traits) {
    for (const platform::TTrait& t : traits) {
        // The margin in Toucher comes from Pen.Width, so each stroke sets its own width before it
        // is counted.
        Pen.Width = t.Largeur;
        Toucher(t.A.X, t.A.Y, t.B.X, t.B.Y);
    }
    Transmettre();
    cible_.Traits(traits);
    Pen.Width = cible_.Pen.Width;
    PenPos = cible_.PenPos;
}

void TCanvasMode::Polyline(std::span<const platform::TPoint> points) {
    for (const platform::TPoint& p : points)
        Toucher(p.X, p.Y, p.X, p.Y);
    Transmettre();
    cible_.Polyline(points);
}

void TCanvasMode::Polygon(std::span<const platform::TPoint> points) {
    for (const platform::TPoint& p : points)
        Toucher(p.X, p.Y, p.X, p.Y);
    Transmettre();
    cible_.Polygon(points);
}

void TCanvasMode::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.Rectangle(x1, y1, x2, y2);
}

void TCanvasMode::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a, int32_t b) {
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.RoundRect(x1, y1, x2, y2, a, b);
}

void TCanvasMode::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.Ellipse(x1, y1, x2, y2);
}

void TCanvasMode::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      int32_t x4, int32_t y4) {
    // The box is that of the whole ellipse, whichever part of it the arc covers.
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvasMode::Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      int32_t x4, int32_t y4) {
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvasMode::FillRect(const platform::TRect& r) {
    Toucher(r.Left, r.Top, r.Right, r.Bottom);
    Transmettre();
    cible_.FillRect(r);
}

void TCanvasMode::TextOut(int32_t x, int32_t y, std::string_view texte) {
    // The font must reach the target before the text is measured.
    Transmettre();
    // Whatever the alignment and the orientation, the text lies within its
    // length and height of the anchor.
    const platform::TTailleTexte t = cible_.TextExtent(texte);
    // The sum is never less than the diagonal: a text of 30 by 10 gives 40, for a diagonal of
    // about 32.
    const int32_t r = t.cx + t.cy;
    Toucher(x - r, y - r, x + r, y + r);
    cible_.TextOut(x, y, texte);
}

platform::TTailleTexte TCanvasMode::TextExtent(std::string_view texte) {
    Transmettre();
    return cible_.TextExtent(texte);
}

void TCanvasMode::SetPixel(int32_t x, int32_t y, platform::TColor couleur) {
    Toucher(x, y, x, y);
    Transmettre();
    cible_.SetPixel(x, y, CouleurForcee ? *CouleurForcee : couleur);
}

// CouleurForcee must be set. Only the alpha of each pixel survives, so the picture becomes a
// silhouette: 0x80123456 with ink 0x0000FF gives 0x800000FF.
platform::TBitmap TCanvasMode::Teinte(const platform::TBitmap& image) const {
    platform::TBitmap r = image;
    const uint32_t encre = platform::PixelDeCouleur(*CouleurForcee) & 0x00FFFFFFu;
    for (uint32_t& p : r.Pixels)
        p = (p & 0xFF000000u) | encre;
    return r;
}

void TCanvasMode::StretchDraw(const platform::TRect& r, const platform::TBitmap& image) {
    Toucher(r.Left, r.Top, r.Right, r.Bottom);
    Transmettre();
    if (CouleurForcee)
        cible_.StretchDraw(r, Teinte(image));
    else
        cible_.StretchDraw(r, image);
}

void TCanvasMode::TransparentDraw(const platform::TRect& r, const platform::TBitmap& image,
                                  platform::TColor transparente) {
    Toucher(r.Left, r.Top, r.Right, r.Bottom);
    Transmettre();
    if (!CouleurForcee) {
        cible_.TransparentDraw(r, image, transparente);
        return;
    }
    // The transparent pixels first made clear, then the rest in the colour.
    platform::TBitmap t = image;
    // The key is compared without alpha, and before Teinte, which overwrites the colours it is
    // looked for in.
    const uint32_t cle = platform::PixelDeCouleur(transparente) & 0x00FFFFFFu;
    for (uint32_t& p : t.Pixels)
        if ((p & 0x00FFFFFFu) == cle)
            p = 0;
    cible_.StretchDraw(r, Teinte(t));
}

void TCanvasMode::Sauver() {
    // The pen is kept here because the target's copy may carry the forced mode and colour instead
    // of the drawing's own.
    pens_.push_back(Pen);
    cible_.Sauver();
}

void TCanvasMode::Restaurer() {
    cible_.Restaurer();
    if (!pens_.empty()) {
        Pen = pens_.back();
        pens_.pop_back();
    }
    Brush = cible_.Brush;
    Font = cible_.Font;
    TextAlign = cible_.TextAlign;
}

// ---- TCalque

void TCalque::Dimensionner(QSize taille) {
    if (taille == taille_)
        return;
    taille_ = taille;
    Effacer();
}

// Null images mean an empty layer: Composer skips them and the next drawing creates them again at
// taille_.
void TCalque::Effacer() {
    masque_ = QImage();
    marques_ = QImage();
    presence_ = QImage();
}

platform::TRect TCalque::Dessiner(QImage& image, const TDessinCalque& dessin,
                                  std::optional<platform::TPenMode> mode,
                                  std::optional<platform::TColor> couleur) {
    if (taille_.isEmpty())
        return {};
    if (image.isNull()) {
        image = QImage(taille_, QImage::Format_RGB32);
        // Zero is the neutral value for both uses: it changes nothing in an exclusive or, and
        // means no mark in presence_.
        image.fill(0);
    }
    platform::QtCanvas cible(image);
    TCanvasMode c(cible);
    c.ModeForce = mode;
    c.GarderOuExclusif = mode == TPenMode::pmNot;
    c.CouleurForcee = couleur;
    dessin(c);
    return c.Touche();
}

// Calling it again with the same drawing takes it away, as long as the layer was not cleared in
// between.
platform::TRect TCalque::Inverser(const TDessinCalque& dessin) {
    return Dessiner(masque_, dessin, TPenMode::pmNot, std::nullopt);
}

// Draws on an image of its own, so masque_ is untouched. The result is cropped to the box drawn,
// and coin is set only when there is a picture to return.
QImage TCalque::Motif(const TDessinCalque& dessin, QPoint& coin) {
    QImage image;
    const platform::TRect t = Dessiner(image, dessin, TPenMode::pmNot, std::nullopt);
    const QRect r = QRectDe(t).intersected(image.rect());
    if (image.isNull() || r.isEmpty())
        return {};
    coin = r.topLeft();
    return image.copy(r);
}

platform::TRect TCalque::InverserMotif(const QImage& motif, QPoint coin) {
    if (taille_.isEmpty() || motif.isNull())
        return {};
    if (masque_.isNull()) {
        masque_ = QImage(taille_, QImage::Format_RGB32);
        masque_.fill(0);
    }
    const QRect r = QRect(coin, motif.size()).intersected(masque_.rect());
    if (r.isEmpty())
        return {};
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Skips the part of the motif cut off at the left: with coin.x() at -5, r.left() is 0 and
        // reading starts at its pixel 5.
        const auto* m = reinterpret_cast<const QRgb*>(motif.constScanLine(y - coin.y())) +
                        (r.left() - coin.x());
        auto* d = reinterpret_cast<QRgb*>(masque_.scanLine(y)) + r.left();
        for (int x = 0; x < r.width(); ++x)
            d[x] ^= m[x] & 0x00FFFFFFu;
    }
    // QRect's right and bottom are the last pixels inside, while TRect's lie one past them.
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

platform::TRect TCalque::Marquer(const TDessinCalque& dessin,
                                 std::optional<platform::TColor> couleur) {
    // The drawing runs twice, so it must give the same shapes each time. The white pass records
    // where the marks are, since a black mark could not be told from the empty image by its
    // colour.
    Dessiner(marques_, dessin, TPenMode::pmCopy, couleur);
    return Dessiner(presence_, dessin, TPenMode::pmCopy, platform::clWhite);
}

platform::TRect TCalque::Demarquer(const TDessinCalque& dessin) {
    // Drawn on the marks' places even without marks: the box is the
    // object's.
    return Dessiner(presence_, dessin, TPenMode::pmCopy, platform::clBlack);
}

void TCalque::Composer(const QImage& base, QImage& ecran, const QRect& zone) const {
    const QRect r = zone.intersected(base.rect()).intersected(ecran.rect());
    if (r.isEmpty())
        return;
    // All images are read at the base's coordinates, so a layer of another size is left out.
    const bool masque = !masque_.isNull() && masque_.size() == base.size();
    const bool marques =
        !marques_.isNull() && marques_.size() == base.size() && presence_.size() == base.size();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* b = reinterpret_cast<const QRgb*>(base.constScanLine(y));
        auto* e = reinterpret_cast<QRgb*>(ecran.scanLine(y));
        const auto* m = masque ? reinterpret_cast<const QRgb*>(masque_.constScanLine(y)) : nullptr;
        const auto* c =
            marques ? reinterpret_cast<const QRgb*>(marques_.constScanLine(y)) : nullptr;
        const auto* p =
            marques ? reinterpret_cast<const QRgb*>(presence_.constScanLine(y)) : nullptr;
        for (int x = r.left(); x <= r.right(); ++x) {
            QRgb v = b[x];
            // The mark replaces the base first and the mask flips the result, so a ghost stays
            // visible over a mark: 0x123456 under a white mask pixel shows as 0xEDCBA9.
            if (p != nullptr && (p[x] & 0x00FFFFFFu) != 0)
                v = c[x];
            if (m != nullptr)
                v ^= m[x] & 0x00FFFFFFu;
            e[x] = v | 0xFF000000u;
        }
    }
}

} // namespace editor
