// The computation of one ground plane that the plane dialogs and the board
// window share, and the copy it works on.
#pragma once

#include <memory>

namespace model {
class TVardo;
class TPlanMasse;
} // namespace model

namespace dialogs {

// A plane's copy, computed items included.
std::unique_ptr<model::TPlanMasse> CopiePlan(const model::TPlanMasse& pm);

// Computes the plane from the board with the wait window shown: the board's
// nets first synchronised when avecGuiNR, the clearances computed on a
// working copy and put in place only when the computation succeeds (a
// missing pad or component, or Escape in the net search, leave the plane as
// it was). Returns the code of TPlanMasse::Calculer.
int CalculerPlanMasse(model::TVardo& vd, model::TPlanMasse& pm, bool avecGuiNR);

} // namespace dialogs
