/*
 * Computes a ground plane on a scratch copy and, on success, moves the resulting lists into the
 * caller's plane.
 */
#include "board/editing/plane_computation.h"

#include "foundation/wait_progress.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/ground_planes.h"

#include <utility>

namespace dialogs {

using model::TPlanMasse;

std::unique_ptr<TPlanMasse> CopiePlan(const TPlanMasse& pm) {
    auto copie = std::make_unique<TPlanMasse>();
    copie->Assign(pm);
    return copie;
}

int CalculerPlanMasse(model::TVardo& vd, TPlanMasse& pm, bool avecGuiNR) {
    foundation::IFenetreAttente& attente = foundation::FenetreAttente();
    attente.ShowWithText("Calcul du plan de masse", true, false);
    foundation::CalculInterrompu = false;
    // Its destructor runs on every way out, an exception included, so the wait window cannot stay
    // open.
    struct TCacher {
        foundation::IFenetreAttente& a;
        ~TCacher() { a.Cacher(); }
    } cacher{attente};
    if (avecGuiNR)
        model::SynchroniserReseau(vd);
    std::unique_ptr<TPlanMasse> essai = CopiePlan(pm);
    const int r = essai->Calculer(vd.FileName, vd.ListS, vd.ListC, vd.ListB, avecGuiNR);
    if (r == model::kPlanCalcule) {
        // The old items are freed first, so the swap leaves essai with the emptied lists; pm's
        // other members are not touched.
        pm.ListPMS.FreeObjetPointe();
        pm.ListPMP.FreeObjetPointe();
        std::swap(pm.ListPMS, essai->ListPMS);
        std::swap(pm.ListPMP, essai->ListPMP);
    }
    return r;
}

} // namespace dialogs
