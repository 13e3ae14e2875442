// What a document window shows above its kept image: the ghosts and rubber
// bands drawn in an inverting pen, and the temporary marks (the pads and
// connections of a net being routed, the object under the cursor) drawn in
// one colour. Both are kept apart from the image, so that taking them away
// gives back the image's pixels as they were, and a repaint of the image
// keeps them.
//
// Ghosts follow the inverting pen of the window: they are drawn with
// pen modes of the exclusive-or family (pmNot, pmXor, pmNotXor), whose
// effect is kept as a mask combined with the image; a ghost drawn twice at
// the same place is gone. Marks cover the image in their colour until the
// same object is drawn again normally (Demarquer).
#pragma once

#include "document/tool.h"
#include "platform/canvas.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

namespace document {

// The tiles of a surface that drawings touched. A long thin figure (a line
// across the window) touches a strip of tiles where its box would cover most
// of the surface, so only that strip is composed and shown again.
class TTuilesTouchees {
public:
    static constexpr int kCote = 16;

    // A surface of that size, no tile touched.
    void Dimensionner(int32_t largeur, int32_t hauteur);
    bool IsVide() const { return vide_; }
    // The pixels of r (right and bottom excluded).
    void AjouterRect(const platform::TRect& r);
    // The pixels within marge of the segment from a to b.
    void AjouterTrait(platform::TPoint a, platform::TPoint b, int32_t marge);
    // The touched tiles, cut to the surface: along each row of tiles, one
    // rectangle per run of touched tiles.
    std::vector<QRect> Rectangles() const;

private:
    // The tiles of a row of tiles over the pixel columns x1 to x2 (included).
    void MarquerRangee(int64_t rangee, int64_t x1, int64_t x2);

    int32_t largeur_ = 0, hauteur_ = 0;
    int32_t colonnes_ = 0, rangees_ = 0;
    std::vector<uint8_t> tuiles_;
    bool vide_ = true;
};

// A canvas over another that forces its pen mode and its colour (pen, brush,
// font, pixels and the opaque pixels of pictures) on every drawing call, and
// keeps the box of the pixels the calls may have touched.
class TCanvasMode : public platform::Canvas {
public:
    explicit TCanvasMode(platform::Canvas& cible) : cible_(cible) {
        Pen = cible.Pen;
        Brush = cible.Brush;
        Font = cible.Font;
        TextAlign = cible.TextAlign;
        PenPos = cible.PenPos;
    }

    std::optional<platform::TPenMode> ModeForce;
    // The forced mode leaves the exclusive-or modes (pmNot, pmXor, pmNotXor)
    // as they are.
    bool GarderOuExclusif = false;
    std::optional<platform::TColor> CouleurForcee;
    // When set, what the calls may have touched is also kept as tiles
    // (lines as the strips they cross).
    TTuilesTouchees* Tuiles = nullptr;
    // Long thin lines in an inverting mode are drawn under clips a few dozen
    // pixels long along them (the same pixels, see LigneParBandes); for a
    // target that draws through Qt's painter.
    bool LignesParBandes = false;
    // The box of what was drawn, within the surface (empty when nothing).
    platform::TRect Touche() const;

    int32_t Largeur() const override { return cible_.Largeur(); }
    int32_t Hauteur() const override { return cible_.Hauteur(); }
    void LineTo(int32_t x, int32_t y) override;
    void Traits(std::span<const platform::TTrait> traits) override;
    void Polyline(std::span<const platform::TPoint> points) override;
    void Polygon(std::span<const platform::TPoint> points) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a, int32_t b) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4) override;
    void Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4) override;
    void FillRect(const platform::TRect& r) override;
    void TextOut(int32_t x, int32_t y, std::string_view texte) override;
    platform::TTailleTexte TextExtent(std::string_view texte) override;
    void SetPixel(int32_t x, int32_t y, platform::TColor couleur) override;
    platform::TColor GetPixel(int32_t x, int32_t y) override { return cible_.GetPixel(x, y); }
    void StretchDraw(const platform::TRect& r, const platform::TBitmap& image) override;
    void TransparentDraw(const platform::TRect& r, const platform::TBitmap& image,
                         platform::TColor transparente) override;
    void Sauver() override;
    void Restaurer() override;
    void ClipRect(const platform::TRect& r) override { cible_.ClipRect(r); }
    void ClipPolygon(std::span<const platform::TPoint> p) override { cible_.ClipPolygon(p); }
    void ClipEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        cible_.ClipEllipse(x1, y1, x2, y2);
    }
    void ClipRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a,
                       int32_t b) override {
        cible_.ClipRoundRect(x1, y1, x2, y2, a, b);
    }
    platform::TRect RectangleVisible() const override { return cible_.RectangleVisible(); }
    std::shared_ptr<const platform::TBitmap> ImageGardee(std::string_view cle) override {
        return cible_.ImageGardee(cle);
    }
    void GarderImage(std::string_view cle, std::shared_ptr<const platform::TBitmap> i) override {
        cible_.GarderImage(cle, std::move(i));
    }
    std::unique_ptr<platform::Canvas> CreerCanvasMemoire(int32_t l, int32_t h) override {
        return cible_.CreerCanvasMemoire(l, h);
    }
    platform::TBitmap LireBitmap() const override { return cible_.LireBitmap(); }

private:
    // The tools handed to the target, with the forced mode and colour.
    void Transmettre();
    // The box of points widened by the pen, added to what was touched; for
    // a line, only its own tiles.
    void Toucher(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool trait = false);
    // The target's line from a to b in clipped pieces; false when the line
    // is drawn whole instead.
    bool LigneParBandes(platform::TPoint a, platform::TPoint b);
    platform::TBitmap Teinte(const platform::TBitmap& image) const;

    platform::Canvas& cible_;
    std::vector<platform::TCanvasPen> pens_;
    platform::TRect touche_{};
    bool rien_ = true;
};

class TCalque {
public:
    // The size of the window's surface; a new size (or a new view of the
    // document: the caller clears it) starts empty.
    void Dimensionner(QSize taille);
    QSize Taille() const { return taille_; }
    // Nothing shown any more.
    void Effacer();
    bool IsVide() const { return masque_.isNull() && marques_.isNull(); }

    // A ghost: the drawing is made in the inverting pen mode it sets
    // (CrayonInverse; a copy mode is taken as pmNot); drawing the same
    // again takes it away. The box of the pixels changed; with zones, the
    // rectangles (a few per line) that hold them.
    platform::TRect Inverser(const TDessinCalque& dessin, std::vector<QRect>* zones = nullptr);
    // A mark: the drawing in that colour (its own colours when none), in
    // copy mode, over the image.
    platform::TRect Marquer(const TDessinCalque& dessin, std::optional<platform::TColor> couleur);
    // The marks' pixels the drawing covers are taken away (the image shows
    // there again); the ghosts stay.
    platform::TRect Demarquer(const TDessinCalque& dessin);

    // A ghost kept as a picture, to move it without drawing it again: the
    // inversion the drawing makes (on nothing), cut to what it touched, and
    // its top left corner. Inverser le motif at a corner shows it there;
    // twice at the same corner takes it away. The box of the pixels changed.
    QImage Motif(const TDessinCalque& dessin, QPoint& coin);
    platform::TRect InverserMotif(const QImage& motif, QPoint coin);

    // The zone of ecran made from the zone of base, the marks over it, then
    // the ghosts' inversion. Base and ecran are RGB32 images of the size.
    void Composer(const QImage& base, QImage& ecran, const QRect& zone) const;

private:
    platform::TRect Dessiner(QImage& image, const TDessinCalque& dessin,
                             std::optional<platform::TPenMode> mode,
                             std::optional<platform::TColor> couleur,
                             std::vector<QRect>* zones = nullptr);

    QSize taille_;
    // The exclusive-or of every ghost drawn (0 where none).
    QImage masque_;
    // The marks' colours, and where they lie (white) or not (black).
    QImage marques_;
    QImage presence_;
    TTuilesTouchees tuiles_;
};

// The overlay as a tool draws on it: each drawing changes the overlay, then
// the window is asked to show the pixels it changed.
class TCalqueOutil final : public ICalqueOutil {
public:
    TCalqueOutil(TCalque& calque, std::function<void(const platform::TRect&)> montrer)
        : calque_(calque), montrer_(std::move(montrer)) {}
    void Inverser(const TDessinCalque& dessin) override;
    void Marquer(const TDessinCalque& dessin, std::optional<platform::TColor> couleur) override;
    void Demarquer(const TDessinCalque& dessin) override;
    void Effacer() override;

private:
    void Montrer(const platform::TRect& r);

    TCalque& calque_;
    std::function<void(const platform::TRect&)> montrer_;
};

// The Qt rectangle of a canvas rectangle (right and bottom excluded).
inline QRect QRectDe(const platform::TRect& r) {
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

} // namespace document
