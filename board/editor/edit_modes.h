// The editing modes of the board window, without widgets: entering and
// leaving a mode, the per-action state (First, Valide), the routing of every
// press, move, release and double click to the tool of the current mode, the
// mouse hints and cursors of each mode, the middle button, the zoom frame and
// the hand tool.
//
// The window forwards its events here and carries out what the machine asks
// through IHoteModes. The tools of the modes (tracks, components, planes,
// blocks...) implement IOutilsEdition; the machine only routes to them.
#pragma once

#include "board/editor/view_geometry.h"
#include "model/board_declarations.h"
#include "platform/graphics_types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace editor {

using model::TMode;

// A rectangle of pixels, corners included.
struct TCadreEcran {
    int32_t Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
    bool operator==(const TCadreEcran&) const = default;
};

// The mouse button of an event (none for a move).
enum class TBoutonSouris : uint8_t { Aucun, Gauche, Droit, Milieu };

// What reaches a tool: a mouse event in pixels of the drawing surface, a key
// of the window, or the end of the action under way (the mode ends: the
// rubber bands and ghosts go, a moved block goes back).
struct TEvenementOutil {
    enum class TGenre : uint8_t { Appui, Deplacement, Relache, Touche, Terminer };
    TGenre Genre = TGenre::Appui;
    TBoutonSouris Bouton = TBoutonSouris::Aucun;
    // Modifier keys and the buttons held (platform::ss...).
    platform::TShiftState Shift = 0;
    int32_t X = 0;
    int32_t Y = 0;
    // The key, in capitals (the typed character for h and j).
    char32_t Touche = 0;
    // The cursor on the board without snapping, for keys.
    platform::TPoint Curseur{};
};

// The tools of the editing modes, one entry per group; each gets the mode
// and the event. Keys reach them only in the states where they act (a track
// under way for C, S and T...).
class IOutilsEdition {
public:
    virtual ~IOutilsEdition() = default;
    // mDeplacer, mSupprimer, mModifier, and the moves of mRenseigner.
    virtual void Objets(TMode mode, const TEvenementOutil& e) = 0;
    // mPisteNew, mGuideRouter, mChangerLargeur, mAngleInserer; keys C, S, T.
    virtual void Pistes(TMode mode, const TEvenementOutil& e) = 0;
    // mComposantNew; key C (also in mDeplacer while a component is dragged),
    // key N (placing dialog), keys "," and "?" (footprint search).
    virtual void Composants(TMode mode, const TEvenementOutil& e) = 0;
    // mZoneNew; key F while an outline is under way.
    virtual void PlansMasse(TMode mode, const TEvenementOutil& e) = 0;
    // mBordureNew.
    virtual void Bordure(TMode mode, const TEvenementOutil& e) = 0;
    // mGuideNew and the four connection display modes; key Z.
    virtual void Connexions(TMode mode, const TEvenementOutil& e) = 0;
    // The block modes (tool and Edit menu); key C in mBlockDeplacer.
    virtual void Blocs(TMode mode, const TEvenementOutil& e) = 0;
    // mTexteNew.
    virtual void Textes(TMode mode, const TEvenementOutil& e) = 0;
    // mLogoNew.
    virtual void Images(TMode mode, const TEvenementOutil& e) = 0;
    // Keys A (supply pads shown), B, L, M and Y (highlights and the check
    // of the visible part).
    virtual void Surbrillance(TMode mode, const TEvenementOutil& e) = 0;
};

// The tools that do nothing: what a window has until the tools are given.
class TOutilsSansEffet final : public IOutilsEdition {
public:
    void Objets(TMode, const TEvenementOutil&) override {}
    void Pistes(TMode, const TEvenementOutil&) override {}
    void Composants(TMode, const TEvenementOutil&) override {}
    void PlansMasse(TMode, const TEvenementOutil&) override {}
    void Bordure(TMode, const TEvenementOutil&) override {}
    void Connexions(TMode, const TEvenementOutil&) override {}
    void Blocs(TMode, const TEvenementOutil&) override {}
    void Textes(TMode, const TEvenementOutil&) override {}
    void Images(TMode, const TEvenementOutil&) override {}
    void Surbrillance(TMode, const TEvenementOutil&) override {}
};

// The group of tools of a mode; none for the modes the machine handles
// itself (mNul, mZoomZone, mChangerOrigine, mTexteModifier, mMain).
using TGroupeOutils = void (IOutilsEdition::*)(TMode, const TEvenementOutil&);
TGroupeOutils GroupeDuMode(TMode mode);
// The same event to the tool of the mode, when it has one.
void RouterVersOutil(IOutilsEdition& outils, TMode mode, const TEvenementOutil& e);

// The cursors the modes show.
enum class TCurseurMode : uint8_t { Defaut, Sablier, Zoom, Cadre, Main };
// "ZOOM", "CADRE", "MAIN"; empty for the arrow and the hourglass.
const char* NomCurseurMode(TCurseurMode c);

// One row of the table of modes.
struct TDefMode {
    TMode Mode;
    // The main-frame button that enters it; -1 for a mode set by a tool.
    int Tag;
    // The mouse hint (left, right, Escape); a null left text: no hint.
    const char* Gauche;
    const char* Droite;
    const char* Echap;
    TCurseurMode Curseur;
    // The mode has a release handler.
    bool Relache;
};
const TDefMode& DefinitionMode(TMode mode);
// The left text of mChangerLargeur for the width mode (0 net ... 3 menu).
const char* HintLargeur(int modeLargeur);

// What the machine asks of its window.
class IHoteModes {
public:
    virtual ~IHoteModes() = default;
    // Zoom, scroll positions and steps of the window.
    virtual TVueEcran VueModes() const = 0;
    // Width and height of the drawing surface in pixels.
    virtual platform::TPoint TailleClient() const = 0;
    // The wheel takes a new centre at its next notch.
    virtual void SignalerVueChangee() = 0;
    virtual void BasculerAxeMolette() = 0;
    virtual void DefinirCurseurMode(TCurseurMode c) = 0;
    virtual void ReleverBoutons() = 0;
    // The main frame's action popup at the cursor (when the options have it).
    virtual void OuvrirPopupAction() = 0;
    // Clicks the frame's button of that tag.
    virtual void CliquerBouton(int tag) = 0;
    // Back to the last undo snapshot (a drag abandoned).
    virtual void AnnulerDernierDeplacement() = 0;
    virtual void SynchroniserReseaux() = 0;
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
    virtual void PlacerOrigineModes(platform::TPoint p, int quelle) = 0;
};

// The window's fields the machine works on (the window owns them).
struct TEtatModes {
    TMode& Mode;
    TMode& OldMode;
    bool& Valide;
    bool& First;
    int& IndiceDep;
    bool& StrapEnCours;
    int32_t& Tag;
    int32_t& ModeLargeur;
    platform::TPoint& Nw;
    platform::TPoint& Old;
    platform::TPoint& P1;
    platform::TPoint& P2;
    double& Rapport;
    platform::TPoint& NewMouse;
    platform::TPoint& OldMouse;
};

// A mouse event of the drawing surface.
struct TSouris {
    TBoutonSouris Bouton = TBoutonSouris::Aucun;
    // Modifier keys and the buttons held, the pressed one included.
    platform::TShiftState Shift = 0;
    int32_t X = 0;
    int32_t Y = 0;
};

class TMachineModes {
public:
    TMachineModes(TEtatModes etat, IHoteModes& hote);

    // The tools of the modes (not owned); the tools that do nothing until
    // given.
    void DefinirOutils(IOutilsEdition* outils);
    IOutilsEdition& Outils() const { return *outils_; }

    // Enters mode m for the frame's button tag; with down false only ends
    // the current mode (buttons released).
    void BtnSB(int tag, bool down, TMode m);
    // Ends the current mode; false when an action under way refuses to end.
    bool TerminerMode(bool releverMDI);

    void SBMouseDown(const TSouris& s);
    void SBMouseMove(const TSouris& s);
    void SBMouseUp(const TSouris& s);
    void SBNCLButtonDown();
    void SBDblClick();
    // Escape without modifier keys.
    void Echap();

    // The zoom frame being drawn, in pixels (none outside a frame).
    std::optional<TCadreEcran> CadreZoom() const;

private:
    void AfficherHint();
    void AppuiNul(const TSouris& s);
    void AppuiZoom(const TSouris& s);
    void FinCadreZoom();
    TCadreEcran RectangleCadre() const;
    TEvenementOutil Evenement(TEvenementOutil::TGenre genre, const TSouris& s) const;

    TEtatModes e_;
    IHoteModes& hote_;
    TOutilsSansEffet sansEffet_;
    IOutilsEdition* outils_;
    // The hand tool follows the cursor while its button is held.
    TBoutonSouris main_ = TBoutonSouris::Aucun;
};

} // namespace editor
