/*
 * Routes a picked object to the dialog that edits its kind and hands back that dialog's answer.
 * The index in the pick is a position in the list of that same kind, so the pick must have been
 * made on the footprint as it stands.
 */
#include "footprint/editor/child_modify.h"

#include "footprint/editor/arc_dialog.h"
#include "footprint/editor/child.h"
#include "footprint/editor/fields_dialog.h"
#include "footprint/editor/main_frame.h"
#include "footprint/editor/small_dialogs.h"
#include "footprint/editor/text_dialog.h"

namespace footprint {

bool ModifierObjetPris(TChild& child, const TPrise& prise, bool droit) {
    model::TComposant& c = *child.Cp;
    switch (prise.Genre) {
    case TGenreObjet::Champ: {
        // As the frame's "Définir les champs", with the frame's windows.
        auto* frame = qobject_cast<TMDI*>(child.window());
        // A window that is not inside a TMDI frame is passed as a list of itself alone.
        return DefinirChamps(child,
                             frame != nullptr ? frame->Enfants() : std::vector<TChild*>{&child});
    }
    case TGenreObjet::Arc:
        if (droit)
            // The caller's command takes the snapshot of this path.
            return ExecuterDlg03(&child, *c.LAr[prise.Indice], TModeArc::aModifier);
        // ModifierTrait gets either a contour or an arc, the other pointer being null.
        return ModifierTrait(child, nullptr, c.LAr[prise.Indice]);
    case TGenreObjet::Contour:
        return ModifierTrait(child, c.LCo[prise.Indice], nullptr);
    case TGenreObjet::Zone:
        return ModifierContourFerme(child, *c.LZo[prise.Indice]);
    case TGenreObjet::Texte:
        return ModifierTexte(child, *c.LTe[prise.Indice]);
    default:
        return false;
    }
}

} // namespace footprint
