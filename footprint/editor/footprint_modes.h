// The editing modes of a footprint window, without widgets, over the view
// modes of the document-window kit: entering and leaving a mode, the
// per-action state (First, Valide), the routing of every press, move and
// release to the mode, the mouse help and cursors, the middle button, and
// the modes that create objects (contours, closed contours, circles, arcs,
// texts, pads, corner insertion) or act on the view and the origins (zoom by
// area, hand, origins, pad renumbering).
//
// The window forwards its events here and carries out what the machine asks
// through IHoteEmpreinte. Rubber bands and ghosts go on the window's overlay
// in an inverting pen: each is drawn again to take it away.
#pragma once

#include "document/tool.h"
#include "document/view_geometry.h"
#include "document/view_modes.h"
#include "footprint/block.h"
#include "footprint/editor/footprint_pick.h"
#include "model/arc.h"
#include "model/component.h"
#include "model/custom_a1a2.h"
#include "model/pad.h"
#include "model/texte.h"
#include "model/zone.h"
#include "platform/graphics_types.h"
#include "render/drawing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace footprint {

using document::TBoutonSouris;

// A copy of an object of the model, of its own class.
template <class T> std::unique_ptr<T> Copie(const T& o) {
    std::unique_ptr<model::TAncetre> d = o.Dupliquer();
    auto* t = dynamic_cast<T*>(d.get());
    if (t == nullptr)
        return nullptr;
    d.release();
    return std::unique_ptr<T>(t);
}

enum class TMode {
    mNul,
    mContourNew,
    mPastilleNew,
    mTexteNew,
    mArcNew,
    mCercleNew,
    mZoneNew,
    mSupprimer,
    mAngleInserer,
    mModifier,
    mDeplacer,
    mZoomZone,
    mChangerOrigineC,
    mChangerOrigineR,
    mMoveNewArc,
    mPastilleNumeroter,
    mMain,
    mBlockCopier,
    mBlockDeplacer,
    mBlockSupprimer,
    mMenuCopierBloc,
    mMenuCollerBloc,
    mMenuCouperBloc,
};
inline constexpr int kNbModes = 23;

// The mouse help of a mode (left button, right button, Escape; empty texts
// are left out) and its cursor by number (0 the arrow).
struct TDefMode {
    TMode Mode;
    const char* Gauche;
    const char* Droite;
    const char* Echap;
    int Curseur;
};
const TDefMode& DefinitionMode(TMode mode);

// The cursor numbers of the kit's cursors: 15 frame, 16 hand, 17 zoom.
int NumeroCurseur(document::TCurseurMode c);

// What the machine asks of its window, besides its view.
class IHoteEmpreinte : public document::IHoteVue {
public:
    virtual model::TComposant& Composant() = 0;
    // The window's one command routine: the snapshot labelled op, the
    // command, the footprint drawn again and marked modified when it
    // changed.
    virtual void Commande(const std::string& op, const std::function<bool()>& commande) = 0;
    // The footprint drawn again without a change of the document.
    virtual void Redessiner() = 0;
    virtual document::ICalqueOutil& Calque() = 0;
    // The drawing state of the view (the ghosts' scale, offsets, pad numbers).
    virtual render::TEtatDessin EtatDessin() const = 0;
    // The mode's help in the status panel; the short message (beep, cleared
    // after 3 s); the panel back to its rest state.
    virtual void AfficherStatut(const std::string& texte) = 0;
    virtual void AfficherMessageStatut(const std::string& texte) = 0;
    virtual void InitialiserStatut() = 0;
    // A warning in a message box.
    virtual void Avertir(const std::string& texte) = 0;
    // The cursor of that number (0 the arrow).
    virtual void DefinirCurseur(int numero) = 0;
    virtual void ReleverBoutons() = 0;
    // The action popup menu at that pixel.
    virtual void OuvrirPopupAction(int32_t x, int32_t y) = 0;
    virtual void CliquerBouton(int tag) = 0;
    // The dialogs the modes open: false for Cancel. The renumbering dialog
    // gives the first number, none for Cancel.
    virtual bool DialogueArc(model::TArc& arc) = 0;
    virtual bool DialogueTexte(model::TTexte& texte) = 0;
    virtual bool DialoguePastille(model::TPastille& pastille) = 0;
    virtual std::optional<int32_t> DialogueRenumeroter() = 0;
    virtual void AfficherNumeros() = 0;
    // The information window is shown.
    virtual bool InfoVisible() const = 0;
    // quelle 0 the footprint's origin, 1 the coordinate frame's (Origine1),
    // 2 the second reference (Origine2): the point stored, the marks and
    // read-outs shown again.
    virtual void PlacerOrigine(int quelle, platform::TPoint p) = 0;
    // A question answered Yes or No.
    virtual bool Confirmer(const std::string& question) = 0;
    // The working block of the block modes and the clipboard block, both
    // the program's; the paste command enabled or not.
    virtual TBlock& BlocTravail() = 0;
    virtual TBlock& BlocPressePapier() = 0;
    virtual void ActiverColler(bool actif) = 0;
    // "Cette partie est copiée" with its box; true when the box was ticked.
    virtual bool AnnoncerCopie() = 0;
    // The block's picture on the system clipboard: its objects from (0, 0)
    // over largeur x hauteur.
    virtual void CopierImageBloc(const TBlock& bloc, int32_t largeur, int32_t hauteur) = 0;
    // A ghost kept as a picture, made once and then shown at a pixel
    // offset: shown twice at the same offset, it is gone.
    virtual void PreparerMotif(const document::TDessinCalque& dessin) = 0;
    virtual void InverserMotif(platform::TPoint decalage) = 0;
    // The dialog that modifies the picked object (with the right button for
    // an arc: the arc dialog); true when it changed the footprint.
    virtual bool DialogueModifier(const TPrise& prise, bool droit) = 0;
};

// The work objects and fields of the modes (the window's, Rividuzov's names).
struct TChampsModes {
    TMode Mode = TMode::mNul;
    TMode OldMode = TMode::mNul;
    bool First = true;
    bool Valide = false;
    // The bar button that started the mode (0 or -1 without one).
    int32_t Tag = 0;
    // The contour prototype and rubber band; the closed contour's guide.
    model::TContour Con1;
    model::TContour CGuide;
    // The arc prototype; the circle being drawn.
    model::TArc Arc1;
    model::TArc Arc2;
    model::TZoneDessin Z1;
    model::TTexte T1{0};
    // The pad prototype; the last two pads placed; the repetition counter
    // of key R.
    model::TPastille PastilleMem;
    std::unique_ptr<model::TPastille> Pas1;
    std::unique_ptr<model::TPastille> Pas2;
    struct {
        int32_t Ctr = 0;
    } RepeatPa;
    platform::TPoint P1{}, P2{}, Nw{}, Old{}, Decal{};
    double Rapport = 1;
    // Renumbering: the first number and the next one.
    int32_t NbDepart = 1;
    int32_t NbActuel = 1;
    // The pick filter.
    TDetection Detection;
    // A block's rectangle is being drawn; a block follows the mouse.
    bool Dep0 = false;
    bool SelOK = false;
};

// An object being moved: what was picked, where the drag started, and the
// moving copies of the objects it changes.
struct TDeplacement {
    TPrise Prise;
    platform::TPoint Depart{};
    // A text: the grab offset in pixels.
    platform::TPoint Ecart{};
    std::unique_ptr<model::TPastille> Pastille;
    std::unique_ptr<model::TArc> Arc;
    std::unique_ptr<model::TZoneDessin> Zone;
    std::unique_ptr<model::TTexte> Texte;
    std::optional<foundation::TChamp> Champ;
    // The contours that move, by index: their moving copies and the copies
    // as they were at the press.
    std::vector<std::pair<int, std::unique_ptr<model::TContour>>> Contours;
    std::vector<std::unique_ptr<model::TContour>> Origines;
};

class TModesEmpreinte {
public:
    explicit TModesEmpreinte(IHoteEmpreinte& hote);

    TChampsModes Etat;

    // Enters mode m for the frame's button tag; with down false only ends
    // the current mode (buttons released).
    void BtnSB(int tag, bool down, TMode m);
    // Abandons the action under way and goes back to mNul; false (nothing
    // changed) while a drag or a zoom frame is under way.
    bool TerminerMode(bool releverMDI);
    // Escape: TerminerMode, or "Terminer l'action en cours".
    void Echap();

    // The commands that open a dialog before their mode: the arc, the text,
    // the pad (and "Précédente": the pad again without the dialog).
    void Btn_Arc();
    void Btn_Texte();
    void Btn_Pastille();
    void PastillePrecedente();
    // Key F: closes the closed contour under way.
    void FermerZone();

    void SBMouseDown(const document::TSouris& s);
    void SBMouseMove(const document::TSouris& s);
    void SBMouseUp(const document::TSouris& s);
    void SBDblClick();

    // The overlay was emptied (a new view): the ghosts are no longer shown;
    // the sides of a closed contour under way are drawn again.
    void CalqueEfface();

    // The corners of a text's frame on the document.
    static std::array<platform::TPoint, 4> CadreTexte(const model::TTexte& t);

private:
    void AfficherAide();
    void OuvrirPopup(const document::TSouris& s);
    platform::TPoint Point(const document::TSouris& s, int genre = 0) const;
    // Alt keeps X at the start, Ctrl keeps Y.
    static platform::TPoint Bloquer(platform::TPoint p, platform::TPoint depart,
                                    platform::TShiftState shift);

    // The moving ghost: the old one taken away, the new one drawn.
    void MontrerFantome(document::TDessinCalque dessin);
    void EffacerFantome();
    // The sides of a closed contour under way, kept on the overlay.
    void AjouterCote(document::TDessinCalque dessin);
    void EffacerCotes();

    document::TDessinCalque DessinContour(const model::TContour& c) const;
    document::TDessinCalque DessinArc(const model::TArc& a) const;
    document::TDessinCalque DessinPastille(const model::TPastille& p) const;
    document::TDessinCalque DessinTexte(const model::TTexte& t) const;
    document::TDessinCalque DessinLignes(std::vector<platform::TPoint> points) const;

    void AppuiContour(const document::TSouris& s);
    void DeplacementContour(const document::TSouris& s);
    void AppuiZone(const document::TSouris& s);
    void DeplacementZone(const document::TSouris& s);
    void FermerOuRefuserZone();
    void AbandonnerZone();
    void AppuiCercle(const document::TSouris& s);
    void DeplacementCercle(const document::TSouris& s);
    void AppuiArc(const document::TSouris& s);
    void AppuiTexte(const document::TSouris& s);
    void AppuiPastille(const document::TSouris& s);
    void AppuiAngle(const document::TSouris& s);
    void DeplacementAngle(const document::TSouris& s);
    void RelacheAngle();
    void AppuiOrigine(const document::TSouris& s);
    void AppuiNumeroter(const document::TSouris& s);
    // The command op that adds a copy of o to the list.
    template <class T, class L> void Ajouter(const std::string& op, const T& o, L& liste) {
        hote_.Commande(op, [&] {
            liste.Add(Copie(o));
            return true;
        });
    }
    // The move, modify and delete modes.
    TPrise PrendreSous(const document::TSouris& s, TGenreObjet seul = TGenreObjet::Aucun) const;
    void SurvolObjets(const document::TSouris& s);
    void AppuiDeplacer(const document::TSouris& s);
    void DeplacementDeplacer(const document::TSouris& s);
    void RelacheDeplacer();
    void AppuiSupprimer(const document::TSouris& s);
    void AppuiModifier(const document::TSouris& s);
    document::TDessinCalque DessinDeplacement() const;
    // The block modes.
    void AppuiBloc(const document::TSouris& s);
    void DeplacementBloc(const document::TSouris& s);
    void RelacheBloc(const document::TSouris& s);
    void FinRectangle(const document::TSouris& s);
    void TerminerBloc();
    // The ghost of the block that follows the mouse: made, shown where the
    // block is, taken away.
    void PreparerFantomeBloc(const TBlock& b);
    void MontrerFantomeBloc(const TBlock& b);
    void EffacerFantomeBloc();
    TBlock& BlocDuMode();
    void DeplacementNumeroter(const document::TSouris& s);

    IHoteEmpreinte& hote_;
    document::TCadreZoomModes zoom_;
    document::TMainModes main_;
    // The moving ghost shown, and the snapped point it was drawn for.
    std::optional<document::TDessinCalque> fantome_;
    std::optional<platform::TPoint> dernierPoint_;
    std::vector<document::TDessinCalque> cotes_;
    // The contours whose second end follows the corner being dragged.
    std::vector<model::TContour*> angle_;
    TDeplacement dep_;
    // The block's ghost: the block's middle when it was made, and the
    // offset it is shown at.
    platform::TPoint milieuMotif_{};
    std::optional<platform::TPoint> decalMotif_;
};

// The circle drawn from s towards m: one of eight directions (centre and
// radius of Arc2).
void CercleVers(platform::TPoint s, platform::TPoint m, model::TArc& cercle);

} // namespace footprint
