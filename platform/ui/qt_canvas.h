// The canvas over Qt's painter: on an image, a widget (inside its paint
// event), a printer or a PDF writer. It keeps the rules of platform/canvas.h
// (right and bottom edges excluded, full arcs for equal directions, cell
// heights, top-anchored texts, round caps, raster pen modes on images), and
// never antialiases, so drawings on images are pixel-exact.
#pragma once

#include "platform/canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace platform {

// One row of pixels of a shape: Y, from X1 to X2 (excluded).
struct QtCanvasLigne {
    int Y;
    int X1;
    int X2;
};

// The columns a shape's rows cover: from the least start X1 to the greatest
// end X2 (excluded).
struct QtCanvasEtendue {
    int X1;
    int X2;
};

// The Qt colour of a colour word ($00BBGGRR; a system colour gives black).
QColor QCouleur(TColor c);

// The Qt font of a canvas font: the face name, the character height in
// pixels (a positive cell height converted through the font's own ascent
// and descent), the style bits. Texts are never antialiased.
QFont QPoliceCanvas(const TCanvasFont& f);

// The size of a text in a font of that face and style whose cell height is
// `hauteurCellule` pixels: advance width and cell height, unrounded. Safe to
// call from any thread.
struct TMesureTexteQt {
    double Largeur = 0;
    double Hauteur = 0;
};
TMesureTexteQt MesurerTexteQt(std::string_view texte, std::string_view nomPolice, TFontStyles style,
                              int hauteurCellule);

class QtCanvas : public Canvas {
public:
    // Draws through a painter the caller has begun (a widget's paint event, a
    // print job); largeur × hauteur is the surface in pixels.
    QtCanvas(QPainter& painter, int32_t largeur, int32_t hauteur);
    // Begins its own painter on the device (an image, a printer, a PDF
    // writer) and ends it when destroyed. With an origin, the canvas point
    // `origine` falls on the device's pixel (0, 0) and the surface is
    // largeur × hauteur (0: the device's size): a band of a larger drawing.
    explicit QtCanvas(QPaintDevice& device, TPoint origine = {}, int32_t largeur = 0,
                      int32_t hauteur = 0);
    ~QtCanvas() override;

    // Solid lines in the exclusive-or pen modes (pmNot, pmXor, pmNotXor)
    // are written straight into the image, with the pixels of Qt's raster
    // operations, rather than through the painter.
    bool LignesFinesDirectes() const;
    // The painter, for drawing the canvas calls do not offer; its clip and
    // transform are read again after this call.
    QPainter& Painter() {
        ClipChange();
        return *painter_;
    }

    int32_t Largeur() const override { return largeur_; }
    int32_t Hauteur() const override { return hauteur_; }

    void LineTo(int32_t x, int32_t y) override;
    void Traits(std::span<const TTrait> traits) override;
    void Polyline(std::span<const TPoint> points) override;
    void Polygon(std::span<const TPoint> points) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t largeurCoin,
                   int32_t hauteurCoin) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4) override;
    void Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4) override;
    void FillRect(const TRect& r) override;
    void TextOut(int32_t x, int32_t y, std::string_view texte) override;
    TTailleTexte TextExtent(std::string_view texte) override;
    void SetPixel(int32_t x, int32_t y, TColor couleur) override;
    TColor GetPixel(int32_t x, int32_t y) override;
    void StretchDraw(const TRect& r, const TBitmap& image) override;
    void TransparentDraw(const TRect& r, const TBitmap& image, TColor transparente) override;
    void Sauver() override;
    void Restaurer() override;
    void ClipRect(const TRect& r) override;
    void ClipPolygon(std::span<const TPoint> points) override;
    void ClipEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void ClipRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t largeurCoin,
                       int32_t hauteurCoin) override;
    TRect RectangleVisible() const override;
    // Kept per thread (the threads of banded drawings live on), a few
    // megapixels at most.
    std::shared_ptr<const TBitmap> ImageGardee(std::string_view cle) override;
    void GarderImage(std::string_view cle, std::shared_ptr<const TBitmap> image) override;
    std::unique_ptr<Canvas> CreerCanvasMemoire(int32_t largeur, int32_t hauteur) override;
    TBitmap LireBitmap() const override;

protected:
    // Called after every call that may have changed pixels.
    virtual void Modifie() {}

private:
    // What is kept of the texts met in one font on one kind of device, per
    // thread and across canvases: pad numbers and fields come back at every
    // drawing, and laying a text out costs far more than drawing it.
    struct TextesPolice;
    struct TexteGarde;
    struct Police {
        QFont Font;
        QFontMetrics Metriques;
        std::shared_ptr<TextesPolice> Textes;
        // The metrics asked at every text, read once: each reading of Qt's
        // takes a lock that the threads of a banded drawing share.
        int Ascent = 0;
        int Descent = 0;
        int Largeur(std::string_view texte) const;
        // A text laid out in this font; null when the text is drawn by the
        // painter alone.
        const TexteGarde* Glyphes(std::string_view texte, const QPaintDevice* device,
                                  Qt::LayoutDirection sens) const;
    };
    struct Etat {
        TCanvasPen Pen;
        TCanvasBrush Brush;
        TCanvasFont Font;
        uint32_t TextAlign;
    };

    void Preparer();
    // Sets the painter's pen and brush from the canvas tools; false when the
    // pen mode draws nothing.
    bool PreparerOutils(bool trait);
    const Police& PoliceCourante();
    // The key of a kept picture for this canvas's device.
    std::string CleImage(std::string_view cle) const;
    void ClipChange() {
        visibleConnu_ = false;
        peintreDirect_ = -1;
    }
    // Fills the rows in the colour (or with the brush), in the pen mode.
    void RemplirLignes(const std::vector<QtCanvasLigne>& lignes, const QColor& couleur,
                       const QBrush* brush);
    void FigureRonde(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double rx, double ry);
    // Pixels may be written straight into the image: a 32-bit image, a
    // copying pen mode, no clip, no transform but a shift.
    bool Direct() const;
    // The painter lets pixels be written straight, whatever the pen mode.
    bool PeintreDirect() const;
    // The pixel of a tool's colour (the pen's or the brush's) for writing
    // straight into the image, in the pen mode (the black and white modes
    // paint pen and brush alike).
    uint32_t PixelOutil(TColor couleur) const {
        if (Pen.Mode == TPenMode::pmBlack)
            return 0xFF000000u;
        if (Pen.Mode == TPenMode::pmWhite)
            return 0xFFFFFFFFu;
        return PixelDeCouleur(couleur);
    }
    // A figure of one colour that may be written straight into the image.
    bool UniDirect() const;
    void FigureRondeDirecte(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double rx, double ry);
    // The rows shifted by d, those from yMin to yMax (excluded). With the
    // rows' columns (rows in ascending order), rows that all lie in the image
    // and in yMin to yMax are written without testing each.
    void RemplirDirect(const std::vector<QtCanvasLigne>& lignes, uint32_t pixel, TPoint d = {},
                       int yMin = INT32_MIN, int yMax = INT32_MAX,
                       const QtCanvasEtendue* etendue = nullptr);
    // Pixels xa to xb (excluded) of the canvas row y, those in the image.
    void RemplirRangee(int64_t y, int64_t xa, int64_t xb, uint32_t pixel);
    template <class F>
    void RemplirDirectAvec(const std::vector<QtCanvasLigne>& lignes, F&& remplir, TPoint d = {},
                           int yMin = INT32_MIN, int yMax = INT32_MAX,
                           const QtCanvasEtendue* etendue = nullptr);
    // The rows in pmNot, pmXor or pmNotXor written straight into a 32-bit
    // RGB image, as the painter's fill changes them; false when they cannot
    // be.
    bool RemplirOuExclusif(const std::vector<QtCanvasLigne>& lignes, const QColor& couleur);
    void LigneFine(TPoint a, TPoint b, uint32_t pixel);
    // The same walk, each pixel changed by ecrire (a pen mode of the
    // exclusive-or family).
    // With `plein`, ecrire writes that pixel: a shallow line is written row
    // by row, each of its runs at once.
    template <class F>
    void LigneFineAvec(TPoint a, TPoint b, F&& ecrire, const uint32_t* plein = nullptr);
    // A thin solid line in pmNot, pmXor or pmNotXor written straight into a
    // 32-bit RGB image, as Qt's raster operations change its pixels; false
    // when it cannot be.
    bool LigneFineOuExclusif(TPoint a, TPoint b);

    std::unique_ptr<QPainter> proprePainter_;
    QPainter* painter_;
    QImage* image_ = nullptr;
    uchar* pixels_ = nullptr;
    qsizetype octetsParLigne_ = 0;
    // The image's size, read once.
    int32_t largeurImage_ = 0;
    int32_t hauteurImage_ = 0;
    TPoint origine_;
    int32_t largeur_;
    int32_t hauteur_;
    bool rasterOps_ = false;
    std::vector<Etat> pile_;
    std::unordered_map<std::string, std::unique_ptr<Police>> polices_;
    const Police* police_ = nullptr;
    TCanvasFont policeCle_;
    // The font last given to the painter.
    const Police* policeAppliquee_ = nullptr;
    mutable bool visibleConnu_ = false;
    // Whether the painter lets pixels be written straight (no clip, only the
    // origin's shift); -1 when not known since the last clip change.
    mutable int8_t peintreDirect_ = -1;
    mutable TRect visible_;
    // What the painter was last given, so unchanged tools are not set again.
    TCanvasPen penApplique_;
    TCanvasBrush brushApplique_;
    bool traitApplique_ = false;
    std::vector<QtCanvasLigne> lignes_;
    bool outilsAppliques_ = false;
};

struct TImageDetenue {
    std::unique_ptr<QImage> Image;
};

// A canvas over an image it owns (format RGB32, filled with the background
// colour at creation).
class QtImageCanvas : private TImageDetenue, public QtCanvas {
public:
    QtImageCanvas(int32_t largeur, int32_t hauteur, TColor fond = clWhite);
    // The image drawn so far (the painter stays active).
    const QImage& Image() const { return *TImageDetenue::Image; }
};

} // namespace platform
