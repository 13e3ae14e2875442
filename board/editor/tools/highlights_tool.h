// The highlights of a board window: the segments, pads, ground planes,
// outline borders and connections shown in their own highlight colour, each
// list while its flag is up; the keys that fill and clear them (A the supply
// pads, B all cleared, L the net counter, M the next net, Y the clearance
// check of the visible part); the net search of keys W and X; and the
// figures a net search draws on the window as it finds them. The lists only
// point into the board: a board replaced empties them, an object deleted
// leaves them when they are purged.
#pragma once

#include "board/editor/edit_modes.h"
#include "board/nets/list_figure.h"
#include "document/tool.h"
#include "model/board_declarations.h"
#include "model/liste_objet.h"
#include "model/pad.h"

#include <functional>
#include <memory>
#include <string>

namespace editor {

class TChild;

// The gap (hundredths of a mm) and the border flag of the check of the
// visible part, from the dialog-state file of the board analysis.
struct TEcartDRC {
    int32_t Ecart = 31;
    bool AvecBordure = false;
};
TEcartDRC EcartDRCVisible(const std::string& fichierDlg);

// The figures of a net search drawn on the overlay of a tool context as
// marks in the highlight colour: a segment figure as a line as wide as its
// segment at the view (one pixel at least); a pad figure gets the highlight
// colour and goes to Pastille, which shows the pad in it.
class TFiguresCalque final : public nets::IDessinFigure {
public:
    TFiguresCalque(IContexteOutil& contexte, const platform::TColor& couleur,
                   std::function<void(model::TPastille&)> pastille)
        : c_(contexte), couleur_(couleur), pastille_(std::move(pastille)) {}
    void DessinerFigure(const nets::TFigure& f) override;
    // A search traced: the line or circle of each figure, one pixel green,
    // and the figure's text in the journal.
    void Debug_DessinerFigure(const nets::TFigure& f);
    void Debug_DessinerListeFigure(const nets::TListFigure& l);

private:
    IContexteOutil& c_;
    const platform::TColor& couleur_;
    std::function<void(model::TPastille&)> pastille_;
};

class TOutilSurbrillance {
public:
    explicit TOutilSurbrillance(TChild& fenetre);
    ~TOutilSurbrillance();

    // The lists shown (board objects, not owned), each while its flag is
    // up, and the highlight colour given to what joins them.
    model::TVueObjet<model::TSegment> ListSBrille;
    model::TVueObjet<model::TPastille> ListPBrille;
    model::TVueObjet<model::TPlanMasse> ListPmBrille;
    model::TVueObjet<model::TBordure> ListBBrille;
    model::TVueObjet<model::TGuide> ListGBrille;
    bool SegBrille = false, PasBrille = false, ZonBrille = false, BorBrille = false;
    platform::TColor CouleurBrill = 0;
    // The track number key M highlights next.
    int CtrNet = 0;

    // The keys of the highlights.
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    // Each list cleared: flag down, its objects drawn plainly, emptied.
    void EffacerSurbrillance();
    void EffacerSurbrillanceSegments();
    void EffacerSurbrillancePastilles();
    void EffacerSurbrillancePlans();
    void EffacerSurbrillanceBordures();
    // The pads added to the pad list in the highlight colour, shown.
    void AjouterComBrille(model::TListPas& lpa);
    // The pad, segment and border lists in the highlight colour, shown.
    void ForceListeBrille();
    // The segment list := every segment of track n; their number.
    int SurbrillancePiste(int32_t n);
    // The clearance check of the visible part; true when it found conflicts.
    bool Btn_AnalyseDRC();
    // The net of the pad or segment under the screen point added to the
    // lists (method 1 with the journal, 2 with the wait window).
    void RechercherReseau(platform::TPoint ecran, int methode);
    // What the board no longer holds leaves the lists.
    void PurgerListesBrille();
    // The board is replaced: every list emptied, every flag down.
    void Oublier();
    // The lists whose flag is up, each object in its own highlight colour,
    // on the window image at the window's view.
    void Peindre(platform::Canvas& c) const;
    // What a net search draws its figures on (this window).
    TFiguresCalque& DessinFigures() { return figures_; }

private:
    // Key L: the net counter dialog.
    void MenuCtrNet();
    void DessinerSurbrillanceSegments(bool on);
    void DessinerSurbrillancePastilles(bool on);
    void DessinerSurbrillancePlans(bool on);
    void DessinerSurbrillanceBordures(bool on);

    TChild& f_;
    TFiguresCalque figures_;
};

} // namespace editor
