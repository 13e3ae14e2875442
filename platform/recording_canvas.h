// A canvas that draws nothing and writes down every call, one line each, with
// the tools the call uses, so drawing code can be checked call by call
// without pixels. Lines look like:
//   Rectangle(10,20,30,40) pen($0000FF,1,psSolid,pmCopy) brush($0000FF,bsSolid)
//   Line(0,0,10,0) pen($000000,3,psSolid,pmCopy)
//   TextOut(5,5,"R1") align(6) font("Arial",12,0,1,$000000) brush($FFFFFF,bsClear)
// Colours are written $BBGGRR as colour words are (red in the low byte).
//
// Texts measure with fixed metrics: every character (code point) is half as
// wide as the cell is high (halved toward zero), the cell being the font's
// height without its sign (12 for the default height 0).
//
// A canvas in memory made by CreerCanvasMemoire also paints, in its picture,
// each text as its filled cell in the font colour, each FillRect and each
// SetPixel, so code that reads its drawing back can be followed.
#pragma once

#include "platform/canvas.h"

#include <string>
#include <vector>

namespace platform {

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(int32_t largeur = 1000, int32_t hauteur = 1000);

    // The calls made so far. The calls made on a memory canvas made from this
    // one are written here too, prefixed with "Memoire." (the memory canvas
    // must not outlive this one).
    std::vector<std::string> Appels;

    int32_t Largeur() const override { return largeur_; }
    int32_t Hauteur() const override { return hauteur_; }

    void LineTo(int32_t x, int32_t y) override;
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
    TRect RectangleVisible() const override { return clip_; }
    std::unique_ptr<Canvas> CreerCanvasMemoire(int32_t largeur, int32_t hauteur) override;
    TBitmap LireBitmap() const override { return image_; }

    // The texts of the tools as the call lines write them.
    static std::string TextePen(const TCanvasPen& p);
    static std::string TexteBrush(const TCanvasBrush& b);
    static std::string TexteFont(const TCanvasFont& f);
    static std::string TexteCouleur(TColor c);

private:
    struct Etat {
        TCanvasPen Pen;
        TCanvasBrush Brush;
        TCanvasFont Font;
        uint32_t TextAlign;
        TRect Clip;
    };

    void Noter(std::string ligne);
    void RestreindreClip(TRect boite);
    std::string PenBrush() const;

    int32_t largeur_;
    int32_t hauteur_;
    TRect clip_;
    std::vector<Etat> pile_;
    // The picture of a memory canvas (empty otherwise).
    TBitmap image_;
    RecordingCanvas* parent_ = nullptr;
};

} // namespace platform
