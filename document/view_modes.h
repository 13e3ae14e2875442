// What the mode machine of every document window shares, without widgets:
// the view half of the window it works on (IHoteVue), and over it the modes
// that only move the view, the zoom frame and the hand tool. A program's
// machine adds its own modes and asks the rest of its window through an
// interface derived from IHoteVue.
#pragma once

#include "document/tool.h"
#include "document/view_geometry.h"
#include "platform/graphics_types.h"

#include <cstdint>
#include <optional>

namespace document {

// What a mode machine asks of the view of its window.
class IHoteVue {
public:
    virtual ~IHoteVue() = default;
    // Zoom, scroll positions and steps of the window.
    virtual TVueEcran VueModes() const = 0;
    // Width and height of the drawing surface in pixels.
    virtual platform::TPoint TailleClient() const = 0;
    // The wheel takes a new centre at its next notch.
    virtual void SignalerVueChangee() = 0;
    virtual void BasculerAxeMolette() = 0;
    virtual void DefinirCurseurMode(TCurseurMode c) = 0;
    // The scroll positions move by (dh, dv).
    virtual void Defiler(int32_t dh, int32_t dv) = 0;
    // False (after its alert) when the zoom is refused.
    virtual bool ZoomerModes(double z) = 0;
    // The scroll positions set, and the window repainted.
    virtual void PlacerDefilement(int32_t h, int32_t v) = 0;
    virtual void CentrerModes(platform::TPoint p) = 0;
    // Repaints with the scroll ranges reset.
    virtual void RafraichirDefilement() = 0;
    virtual void MemoriserVue() = 0;
    // The frame being drawn (none: erased).
    virtual void DessinerCadreZoom(std::optional<TCadreEcran> cadre) = 0;
    // The cursor's snapped point (p) at pixel (x, y) in the coordinate
    // panels, and the rulers' marks at the cursor.
    virtual void AfficherCoordonneesModes(platform::TPoint p, int32_t x, int32_t y) = 0;
    virtual void SuivreReglesModes(int32_t x, int32_t y) = 0;
};

// A left or a right click: that button with no modifier key.
bool ClicGauche(const TSouris& s);
bool ClicDroit(const TSouris& s);

// The middle button's press in a machine of modes M: without the hand
// option (moletteDep) it only flips the wheel's axis, and true says the
// press goes no further; with it the mode under way is kept in ancien and
// the hand is entered (entrerMain) for as long as the button is held.
template <class M, class F>
bool AppuiMilieu(IHoteVue& hote, const TSouris& s, bool moletteDep, const M& mode, M& ancien,
                 F entrerMain) {
    if (s.Bouton != TBoutonSouris::Milieu)
        return false;
    if (!moletteDep) {
        hote.BasculerAxeMolette();
        return true;
    }
    ancien = mode;
    entrerMain();
    return false;
}

// ---- The zoom frame: its first corner at the press, the second following
// the cursor in the proportions of the surface, zoomed into at the release.

// The frame between two corners (in any order).
TCadreEcran CadreEntre(platform::TPoint a, platform::TPoint b);
// Height over width of the surface (1 for a surface without width).
double RapportSurface(platform::TPoint taille);
// The second corner for the cursor at (x, y): as far across as the cursor,
// as far up or down as the proportions give.
platform::TPoint CoinCadreZoom(platform::TPoint premier, int32_t x, int32_t y, double rapport);
// The view after the frame: a frame of five pitches or more fills the
// surface, its top left corner at the top left; a smaller one zooms by
// 1.5 wheel factors about its corner. The view is remembered.
void ZoomerSurCadre(IHoteVue& hote, const TCadreEcran& cadre, double facteurMolette);

// The zoom frame of a mode machine, over its window's fields: the corners,
// the proportions and the action under way.
struct TCadreZoomModes {
    platform::TPoint& P1;
    platform::TPoint& P2;
    double& Rapport;
    bool& Valide;

    // A left click starts the frame at the cursor; false for another press.
    bool Commencer(IHoteVue& hote, const TSouris& s);
    // A move with the left button held: the frame follows the cursor.
    void Suivre(IHoteVue& hote, const TSouris& s);
    // The release: the frame goes and the view zooms into it.
    void Finir(IHoteVue& hote, double facteurMolette);
    // The frame being drawn (none outside one).
    std::optional<TCadreEcran> Cadre() const;
};

// ---- The hand tool: the view follows the cursor while its button is held.

// The button state of the hand's button (0 for none).
platform::TShiftState EtatBoutonMain(TBoutonSouris bouton);
// The view moved by the cursor's travel since ancien, which becomes (x, y).
void GlisserVue(IHoteVue& hote, platform::TPoint& ancien, int32_t x, int32_t y);

// The hand of a mode machine: the button that holds it, and the cursor's
// last pixel (a field of the window).
struct TMainModes {
    platform::TPoint& Ancien;
    TBoutonSouris Tenu = TBoutonSouris::Aucun;

    // A left click, or a middle press, takes the view: the cursor is
    // remembered and shows the hand. False for another press.
    bool Saisir(IHoteVue& hote, const TSouris& s);
    // A move with that button held drags the view.
    void Suivre(IHoteVue& hote, const TSouris& s);
    // The hand lets go (the arrow again); nothing when it held nothing.
    void Lacher(IHoteVue& hote);
};

} // namespace document
