// The editing modes of the board window, without widgets, over the view
// modes of the document-window kit: entering and leaving a mode, the
// per-action state (First, Valide), the routing of every press, move,
// release and double click to the tool of the current mode, the mouse hints
// and cursors of each mode, the middle button, the zoom frame and the hand
// tool.
//
// The window forwards its events here and carries out what the machine asks
// through IHoteModes. The tools of the modes (tracks, components, planes,
// blocks...) implement IOutilsEdition; the machine only routes to them.
#pragma once

#include "board/editor/mode_state.h"
#include "document/tool.h"
#include "document/view_geometry.h"
#include "document/view_modes.h"
#include "model/board_declarations.h"
#include "platform/graphics_types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace editor {

// The board window stands on the document-window kit: its view maths, its
// tools' events and its view modes are the board editor's own names too.
using namespace document;

using model::TMode;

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

// What the machine asks of its window, besides its view.
class IHoteModes : public IHoteVue {
public:
    virtual void ReleverBoutons() = 0;
    // The main frame's action popup at the cursor (when the options have it).
    virtual void OuvrirPopupAction() = 0;
    // Clicks the frame's button of that tag.
    virtual void CliquerBouton(int tag) = 0;
    // Back to the last undo snapshot (a drag abandoned).
    virtual void AnnulerDernierDeplacement() = 0;
    virtual void SynchroniserReseaux() = 0;
    virtual void PlacerOrigineModes(platform::TPoint p, int quelle) = 0;
};

class TMachineModes {
public:
    // The machine works on the mode state etat and sets the mode's button
    // and reads the width mode in the frame state cadre (both the window's).
    TMachineModes(TEtatModes& etat, model::TMDIState& cadre, IHoteModes& hote);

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
    TEvenementOutil Evenement(TEvenementOutil::TGenre genre, const TSouris& s) const;

    TEtatModes& e_;
    model::TMDIState& cadre_;
    IHoteModes& hote_;
    TOutilsSansEffet sansEffet_;
    IOutilsEdition* outils_;
    TCadreZoomModes zoom_;
    // The hand tool follows the cursor while its button is held.
    TMainModes main_;
};

} // namespace editor
