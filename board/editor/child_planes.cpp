// Ground planes: deleting and editing a plane, the plane dialogs; the
// drawing and drag tools are in tools/planes_tool.h.
#include "board/dialogs/plane_dialogs.h"
#include "board/editor/child.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/editor/tools/planes_tool.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/ground_planes.h"

#include <algorithm>
#include <stdexcept>

namespace editor {

// ---- The plane tools (tools/planes_tool.h)

const TOutilPlansMasse& TChild::PlansMasse() const {
    return *plans_;
}

void TChild::OutilPlansMasse(model::TMode mode, const TEvenementOutil& e) {
    plans_->Evenement(mode, e);
}

void TChild::GlisserPlanMasse(int indiceDep, TPhaseGlisser phase, const TChoixObjet& choix,
                              const TEvenementOutil& e) {
    plans_->GlisserPlanMasse(indiceDep, phase, choix, e);
}

void TChild::SupprimerPlanMasse(const TChoixObjet& choix) {
    model::TPlanMasse* pm = TOutilPlansMasse::PlanChoisi(*this, choix);
    if (pm == nullptr)
        return;
    ExecuterCommande("Supprimer le plan de masse", [&] {
        plans_->PlanSupprime(pm);
        Surbrillance().ListPmBrille.DeleteObjet(pm);
        Vd->ListP.FreeDelete(choix.Indice);
        return true;
    });
    Rafraichir(false);
}

void TChild::ModifierPlanMasse(const TChoixObjet& choix, bool droit) {
    model::TPlanMasse* pm = TOutilPlansMasse::PlanChoisi(*this, choix);
    if (pm == nullptr)
        return;
    bool change = false;
    if (!droit) {
        // What the dialog changed stays, after OK or after Cancel once the
        // parameters dialog has computed the plane.
        model::TChangement changement(*this, "");
        dialogs::TDlg130 dlg(*Vd, *pm, this);
        dlg.Changement = &changement;
        dlg.exec();
        change = changement.Change();
        changement.Valider();
    } else {
        change = ExecuterCommande("Recalcul du plan de masse", [&] {
            return dialogs::CalculerPlanMasse(*Vd, *pm, pm->AvecGuiNR) == model::kPlanCalcule;
        });
    }
    if (!change)
        return;
    Vd->ListP.ClasserTous();
    Rafraichir(false);
}

// ---- Dialogs

bool TChild::DialoguePlanMassePrincipal(model::TPlanMasse& pm, model::TChangement& changement) {
    dialogs::TDlg122 dlg(0, *Vd, pm, this);
    dlg.Changement = &changement;
    return dlg.exec() == QDialog::Accepted;
}

} // namespace editor