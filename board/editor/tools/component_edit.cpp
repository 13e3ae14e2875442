// Editing a component and its pads, and replacing its footprint.
#include "board/dialogs/component_dialog.h"
#include "board/editor/child.h"
#include "board/editor/tools/components_tool.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "model/board_nets.h"
#include "model/board_objects.h"
#include "model/track_lists.h"

#include <QCheckBox>

namespace editor {

namespace {

// The connections of the component mirrored about its origin: the whole
// connection when both its ends are on the component, else its end there.
void MiroirConnexions(model::TVardo& vd, const model::TComposant& com) {
    model::TListObjet<model::TDeleteG> liens;
    vd.ListG.LiaisonComposant(com, liens);
    for (model::TDeleteG* l : liens) {
        if (l->AutoConnect)
            foundation::MiroirPoint(l->G->A1, com.Origine, true);
        foundation::MiroirPoint(l->G->A2, com.Origine, true);
    }
}

} // namespace

bool TOutilComposants::EditerComposant(model::TComposant& com, model::TPastille* pastille, bool sauverSchema,
                             int champActif) {
    dialogs::TDlg103 dlg(&f_);
    dlg.C = &com;
    dlg.P = pastille != nullptr ? pastille : (com.LPa.Count() > 0 ? com.GetPastille(0) : nullptr);
    dlg.Vd = f_.Vd.get();
    dlg.ChampActif = champActif;
    dlg.SauverSchema = sauverSchema;
    // The dialog takes its undo level in this change (when it saves one).
    model::TChangement changement(f_, "");
    dlg.Changement = &changement;
    if (dlg.exec() == QDialog::Accepted) {
        changement.Modifie();
        const bool miroir2D = dlg.CBMiroir2D->isChecked();
        const bool miroir3D = dlg.CBMiroir3D->isChecked();
        if (miroir2D || miroir3D) {
            MiroirConnexions(*f_.Vd, com);
            if (miroir2D)
                com.Miroir2D_H();
            else
                com.Miroir3D_H();
        }
        if (dlg.RefreshPastille || dlg.RefreshComposant || dlg.RefreshVardo || miroir2D ||
            miroir3D) {
            f_.ChangerRevision();
            f_.Rafraichir(false);
        }
        changement.Valider();
        return true;
    }
    if (dlg.Echec && dlg.InstantanePris()) {
        // A change that failed half-way: the board as it was before the
        // dialog, from the dialog's undo level.
        changement.Annuler();
        return false;
    }
    if (dlg.NewComposant) {
        // The footprint was replaced: the connections go back to their pads.
        // Its pads are new objects: nothing may point to the old ones.
        f_.PurgerListesBrille();
        OublierPastille();
        const int supprimees = model::VerifierLesGuides(*f_.Vd);
        changement.Modifie();
        changement.Valider();
        f_.Rafraichir(false);
        if (supprimees > 0)
            foundation::AfficherMessage(
                "Le changement d'empreinte à provoqué la suppression de connexions ( " +
                    std::to_string(supprimees) + " )",
                foundation::TTypeMessage::Avertissement);
        return true;
    }
    // Nothing changed: the undo level of a scope choice goes.
    changement.Abandonner();
    return false;
}

} // namespace editor
