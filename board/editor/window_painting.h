// The board window's painting: the window image made of its layers
// (background picture, grid, engraving orders, the kept board image,
// highlights, origin marks, page frame and margins), the overlay of ghosts
// and marks above it, and one board object drawn in a drawing mode.
#pragma once

#include "board/editor/edit_modes.h"
#include "document/ui/overlay.h"
#include "document/view_geometry.h"
#include "model/board_declarations.h"
#include "platform/graphics_types.h"
#include "render/ui/qt_drawing.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace editor {

class TChild;

class TPeintureFenetre {
public:
    explicit TPeintureFenetre(TChild& fenetre) : f_(fenetre) {}

    // ---- The window image and the surface
    // The surface painted whole: the layers and the board into the window
    // image, the overlay over it, the rulers.
    void Peindre();
    // The layers of the window image in a zone (all of it once the surface
    // changed size).
    void ComposerFenetre(const QRect& zone);
    // The window image composed again whole and shown, the board image
    // kept (nothing until the surface was painted at its size).
    void Recomposer();
    // Zones of the window image shown on the surface with the overlay.
    void MontrerZone(const QRect& zone);
    void MontrerZones(const std::vector<QRect>& zones);
    // The zone of the kept board image drawn again from contenu (the board
    // less the objects taken out of it), then composed and shown.
    void RedessinerZone(const render::TContenuCircuit& contenu, const QRect& zone);
    // The window image (every layer under the overlay), as last composed.
    const QImage& ImageFenetre() const { return imageFenetre_; }
    // Board drawings made so far.
    int NombreDessins() const { return imageCircuit_.NombreDessins(); }
    // The board changed: its kept image is drawn again at the next paint.
    void ChangerRevision() { ++revision_; }
    uint64_t Revision() const { return revision_; }
    // After a zoom the board shows scaled from its last image until it is
    // drawn at the new scale, DelaiDessinZoom milliseconds after the last
    // step.
    void PlanifierDessinZoom();
    int DelaiDessinZoom = 50;
    // The grid (and the rulers' graduations) and the origin marks on c.
    void DessinerGrille(platform::Canvas& c, bool grille, bool regles);
    void DessinerOrigines(platform::Canvas& c, platform::TColor couleur);
    // The cross-hairs of the window's Croix: one at a board point; all of
    // them; one more at p (an old one at p goes first).
    void DessinerCroix(platform::Canvas& c, platform::TPoint p, platform::TColor couleur);
    void DessinerToutesCroix(platform::Canvas& c);
    void AjouterCroix(platform::TPoint p);

    // ---- The overlay
    // The ghosts and marks above the window image (cleared when the view
    // moves: they are in screen pixels).
    TCalque Calque;
    // Whether the overlay was made at the view v; SuivreVue clears it when
    // not, and takes v as its view.
    bool CalqueALaVue(const TVueEcran& v) const;
    void SuivreVue(const TVueEcran& v);
    // The drawing state of the board at the window's view.
    render::TEtatDessin EtatFenetre() const;
    // The same for a ghost: no fields and no pad numbers (a text drawn in
    // the inverting pen does not give back the pixels it covered).
    render::TEtatDessin EtatFantome() const;

    // ---- Board objects by drawing mode
    // Drawing modes: 0 ghost (inverted, on the overlay: drawn twice it is
    // gone); 1 erase and 2 normal (the object's rectangle of the kept image
    // drawn again from the board: without the object for 1, as it is now for
    // 2, so nothing beneath is left with a hole); 3 routing mark (pads and
    // connections in colour 15, other objects in their own) and 4 highlight
    // (colour 13), marks on the overlay until the object is drawn in 1 or 2;
    // 5 own highlight (the object's ColorBril) over the window image until
    // the next repaint, which draws the active highlight lists.
    // An object on a hidden face is drawn in no mode.
    void DessinerTexte(const model::TTexteKV& texte, int mode, bool cadreSeul, model::TFace face,
                       bool toutesFaces);
    void DessinerChamp(const foundation::TChamp& champ, int mode);
    void DessinerTexteComposant(const model::TTexte& texte, int mode, bool cadreSeul);
    void DessinerComposant(const model::TComposant& composant, int mode, model::TFace face,
                           bool cadreSeul, bool toutesFaces);
    void DessinerPastille(const model::TPastille& pastille, int mode);
    void DessinerContour(const model::TContour& contour, int mode, platform::TColor couleur);
    void DessinerArc(const model::TArc& arc, int mode, platform::TColor couleur);
    void DessinerZone(const model::TZoneDessin& zone, int mode, platform::TColor couleur);
    void DessinerSegment(const model::TSegment& segment, int mode);
    void DessinerGuide(const model::TGuide& guide, int mode);
    void DessinerBordure(const model::TBordure& bordure, int mode);
    void DessinerPlanMasseEcran(const model::TPlanMasse& plan, int mode, model::TFace face,
                                bool ownFace);
    // A drawing in a mode: objet (may be none) is what mode 1 leaves out of
    // the board, marque the colour of marks 3 and 4 (none: the drawing's
    // own), brillance the colour of mode 5.
    void DessinerEnMode(const TDessinCalque& dessin, int mode, const void* objet,
                        std::optional<platform::TColor> marque, platform::TColor brillance);
    // A drawing of the caller's own in screen pixels (a rubber band, a zoom
    // frame) in a mode: 0 ghost, 3 and 4 marks (in couleur), 1 and 2 take
    // away the marks it covers and show the window image there again.
    void DessinerSurCalque(const TDessinCalque& dessin, int mode, platform::TColor couleur = 0);
    // Rubber bands: an inverting pen of that style and width, no brush.
    static void CrayonInverse(platform::Canvas& c, platform::TPenStyle style, int32_t largeur);

private:
    // A contour, arc or zone of a footprint in the colour given.
    void DessinerDessinComposant(
        int mode, platform::TColor couleur,
        const std::function<void(platform::Canvas&, const render::TParamDessin&)>& dessin);

    TChild& f_;
    // The board drawn at the current view, kept while the board's revision
    // (moved by every change) and the view stay.
    render::TImageCircuit imageCircuit_;
    render::TContenuCircuit contenu_;
    uint64_t revision_ = 1;
    uint64_t revisionContenu_ = 0;
    // The window image (board image and layers) and what the surface shows
    // (with the overlay); the view the overlay was made at.
    QImage imageFenetre_;
    QImage ecran_;
    TVueEcran vueCalque_{};
    bool zoomProvisoire_ = false;
    QTimer* minuterieZoom_ = nullptr;
};

} // namespace editor
