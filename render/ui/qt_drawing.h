// The drawing layer on Qt: real font metrics for the model's text measure,
// drawings into images (whole, or in bands drawn side by side), and the
// board image that windows keep while nothing changes.
#pragma once

#include "platform/ui/qt_canvas.h"
#include "render/board_drawing.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

namespace render {

// Installs Qt's font metrics as the model's text measure ("Arial" is served
// by Liberation Sans, which has its metrics) and the Qt SVG renderer of the
// pictures. Programs call it once the application object exists.
void InstallerDessinQt();

using TDessin = std::function<void(Canvas&)>;

// A canvas over one rectangle of an image, in the image's coordinates: it
// draws there exactly as a canvas over the whole image would (without a
// clip, which would change how lines are laid), and nothing elsewhere.
class TCanvasZone {
public:
    TCanvasZone(QImage& image, const QRect& zone);
    platform::QtCanvas& Canvas() { return *canvas_; }

private:
    QImage vue_;
    std::unique_ptr<platform::QtCanvas> canvas_;
};

// A new image (RGB32, filled with the background colour) holding the
// drawing.
QImage DessinerImage(QSize taille, TColor fond, const TDessin& dessin);
// The same drawn in horizontal bands, each with its own canvas, side by side
// on the calling thread and on threads kept for the purpose (the drawing must
// only read shared data): the same pixels as DessinerImage. bandes ≤ 1 draws
// on the calling thread. An exception of a band is thrown again here.
QImage DessinerImageEnBandes(QSize taille, TColor fond, int bandes, const TDessin& dessin);

// The image of a board drawn for a window, kept while neither the board (its
// revision), the drawing state nor the size changes.
class TImageCircuit {
public:
    // The board drawn by DessinerCircuitCanvas on the background colour
    // (VisuCanvas.Couleur[0]); drawn again only when something changed. A
    // drawing that only moved (the offsets alone changed) shifts the kept
    // pixels and draws the uncovered bands. A
    // board without an index is drawn through one kept here for its
    // revision.
    const QImage& Image(const TEtatDessin& etat, const TContenuCircuit& contenu, QSize taille,
                        uint64_t revision);
    // The kept image shown at another scale and offset (etat differing from
    // the kept drawing's in ParamDessin.Zoom and the offsets only), pixels
    // taken from the nearest kept pixel, the parts it does not cover in the
    // background colour: what a zoom shows at once, before the board is
    // drawn at its new scale. None when no such image is kept; the image
    // shown is kept here until the next call.
    const QImage* ImageMiseAEchelle(const TEtatDessin& etat, QSize taille);
    // Draws the rectangle of the kept image again from the contents as they
    // are now (the rest of the image and its revision stay): the part of the
    // window an edited object covers. Nothing when no image is kept for that
    // state and size.
    void RedessinerZone(const TEtatDessin& etat, const TContenuCircuit& contenu, const QRect& zone);
    // Forgets the image (and the board's index): the next call draws again.
    void Invalider() {
        valide_ = false;
        contenuIndexe_ = {};
    }
    // How many times the board was drawn whole (a shift with its bands
    // counts as one).
    int NombreDessins() const { return dessins_; }

private:
    // The contents to draw: their own index, or the one kept here.
    const TContenuCircuit& Indexe(const TContenuCircuit& contenu, uint64_t revision);
    // Shifts the kept image to the offsets of etat and draws the uncovered
    // bands; false when nothing of it can be kept.
    bool Decaler(const TEtatDessin& etat, const TContenuCircuit& contenu);

    QImage image_;
    QImage echelle_;
    TEtatDessin etat_;
    QSize taille_;
    uint64_t revision_ = 0;
    bool valide_ = false;
    // The contents last drawn with their index, and the board's revision then.
    TContenuCircuit contenuIndexe_;
    uint64_t revisionIndex_ = 0;
    int dessins_ = 0;
};

} // namespace render
