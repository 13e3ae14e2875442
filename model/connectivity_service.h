// What the board model uses of the connectivity engine of the nets
// subsystem: a list of connectivity figures built over a board's tracks,
// pads, full ground planes and outline, with its net search and its
// clearance check. The engine lives above the model; it registers itself
// here at start (tests register it or a fake), so the model calls it
// without including it.
//
// A query never changes the board. A query stopped by the cancel flag
// returns false and leaves the caller's lists as they were.
#pragma once

#include "foundation/types.h"
#include "model/board_objects.h"
#include "model/component_list.h"
#include "model/liste_objet.h"
#include "model/track_lists.h"

#include <memory>
#include <string>

namespace model {

class TListPlanM;
class TPlanMasse;

using foundation::TTaille;

// What a list of figures is built from, and how it reports.
struct TParamFigures {
    // The board's segments and components (required), its ground planes
    // (only the full ones give figures; may be null) and its outline.
    TListSeg* LSeg = nullptr;
    TListCom* LCom = nullptr;
    TListPlanM* LPma = nullptr;
    TListBor* LBo = nullptr;
    // The outline pieces give figures (inside the rectangle they always do).
    bool AvecBordure = false;
    // Empty the report page first; write the pads of a net to it.
    bool ClearJournal = false;
    bool ShowJournal = false;
    // Show the wait window, with this caption.
    bool ShowWait = false;
    std::string CaptionWait;
    // 1: a track or border is one line; 2: its centre line, its two sides
    // and its two end circles. The board model uses 2.
    int Methode = 2;
    // Only the objects inside (planes: touching) this rectangle.
    bool DansTaille = false;
    TTaille Taille;
};

// Where a net search puts what it found (each list may be null): the
// segments, the pads with their components in step (a component once per
// pad), the ground planes and the outline pieces, each object once, in the
// order the search reached them.
struct TResultatsReseau {
    TVueObjet<TSegment>* LResultS = nullptr;
    TVueObjet<TPastille>* LResultP = nullptr;
    TVueObjet<TComposant>* LResultC = nullptr;
    TVueObjet<TPlanMasse>* LResultPm = nullptr;
    TVueObjet<TBordure>* LResultB = nullptr;
    // The number of straps the net passes through.
    int NbStrap = 0;
};

// What a clearance check found: the objects at fault are appended, each
// once, to the three lists (which must be given).
struct TResultatDRC {
    TVueObjet<TPastille>* LResultP = nullptr;
    TVueObjet<TSegment>* LResultS = nullptr;
    TVueObjet<TBordure>* LResultB = nullptr;
    // The number of pairs of objects too close, and the smallest distance
    // found (2147483647 without any).
    int Nb = 0;
    double MiniDRC = 2147483647.0;
    // At least one pair was found.
    bool Alerte = false;
};

// One list of figures, built for one query and freed after it.
class IListeFigures {
public:
    virtual ~IListeFigures() = default;
    // The net reached from the segment seg, or from the pad pas of the
    // component com. False when stopped by the cancel flag.
    virtual bool ChercherReseau(TSegment* seg, TComposant* com, TPastille* pas,
                                TResultatsReseau& resultat) = 0;
    // Every pair of unjoined copper objects closer than dMini (1/100 mm),
    // numbered on the report page as "n: a <--> b". False when stopped by
    // the cancel flag: nothing is then written or appended.
    virtual bool AlerteDRC(double dMini, TResultatDRC& resultat) = 0;
    // Frees the figures and hides the wait window when the list showed it.
    virtual void Liberer() = 0;
};

class IServiceConnectivite {
public:
    virtual ~IServiceConnectivite() = default;
    // Builds the figures; clears the cancel flag.
    virtual std::unique_ptr<IListeFigures> Init(const TParamFigures& param) = 0;
    // The figures kept for these lists between queries (DansTaille aside),
    // brought up to date with the board by this call, so that queries
    // after an edit cost about what the edit touched; the answers are those
    // of a list built afresh. Ask again after the board changes. Clears the
    // cancel flag and shows the wait window as Init does; Liberer hides the
    // window and keeps the figures. Valid until the next call. Here: a list
    // built afresh.
    virtual IListeFigures& FiguresGardees(const TParamFigures& param);
    // Forgets the kept figures (a board closed).
    virtual void OublierFiguresGardees();

private:
    std::unique_ptr<IListeFigures> derniere_;
};

// Registers the engine and returns the previous one (null: none).
IServiceConnectivite* DefinirServiceConnectivite(IServiceConnectivite* service);
// The registered engine; EAppelAbstrait when none is.
IServiceConnectivite& ServiceConnectivite();

} // namespace model
