// The outline tools of a board window: the outline drawn side by side (at
// 45 degrees when the options say so) until a side ends on the outline, the
// drag of a side's end or body, the corner inserted in a side, and the
// deletion of a side. The side under way is a ghost on the overlay: the board
// changes only when a side is fixed.
#pragma once

#include "board/editor/child.h"

namespace editor {

class TOutilPistes;

class TOutilBordure {
public:
    // The ghosts and drags are the track tool's.
    TOutilBordure(TChild& fenetre, TOutilPistes& pistes) : f_(fenetre), pistes_(pistes) {}

    // Every event of the outline drawing mode.
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    // IndiceDep 3 (an end or the body of a side) and 10 (a corner inserted
    // in a side).
    void Glisser(int indiceDep, TChild::TPhaseGlisser phase, const TChoixObjet& choix,
                 const TEvenementOutil& e);
    void SupprimerBordure(const TChoixObjet& choix);

private:
    // The outline under way ends: the sides fixed stay, the ghost goes.
    void TerminerBordure();

    TChild& f_;
    TOutilPistes& pistes_;
    // The side under way.
    model::TBordure b1_;
};

} // namespace editor
