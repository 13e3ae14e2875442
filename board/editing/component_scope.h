// Where a change made in the component dialog applies: the components a
// scope reaches on the board (for a via, the vias of its track or of the
// whole board), and the change made on each of them with the scope's pads.
#pragma once

#include "model/board_document.h"
#include "model/component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace dialogs {

// What the board window must redraw after the dialog.
struct TRafraichissement {
    bool Pastille = false;
    bool Composant = false;
    bool Vardo = false;
};

// The components of the board the selection setC reaches from c (c
// included), in board order. For a via: scUn the via alone, scType the
// vias of its track (same ReserveI), scNom and scTous every via.
std::vector<model::TComposant*> ComposantsPortee(model::TVardo& vd, model::TComposant& c,
                                                 model::TSetComposant setC);

// A change of some pads of one component: the pad selection and its range.
using TModifPastilles =
    std::function<void(model::TComposant&, model::TSetPastille, int32_t min, int32_t max)>;

// Makes the change on every component the scope r reaches from c. With
// spUne the range starts at the number of the scope's pad (a component
// without pads is changed with spToute, a via on its one pad). The flags
// say what needs redrawing: this component's pad, this component, or the
// board when other components were reached.
void AppliquerPortee(model::TVardo& vd, model::TComposant& c, model::TSetPastComp r,
                     const TModifPastilles& modif, TRafraichissement& rafraichir);

} // namespace dialogs
