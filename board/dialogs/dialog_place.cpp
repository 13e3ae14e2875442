/*
 * Carries a dialog's control states from one opening to the next through the shared dialog-state
 * file: opening reads them back, closing writes them.
 */
#include "board/dialogs/dialog_place.h"

#include "foundation/folder_options.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>
#include <QPushButton>

namespace dialogs {

void OuvrirDialoguePlace(QDialog& dlg, QPushButton* ok, QPushButton* annuler, QPushButton* aide) {
    foundation::ChargerGlyphesOKAnnulerAide(ok, annuler, aide);
    render::LireEtatsDialogue(dlg, true);
}

void FermerDialoguePlace(QDialog& dlg) {
    // Only platform::EErreur is swallowed; an exception of another type still reaches the caller.
    try {
        foundation::EcrireDlgIni(&dlg, foundation::NomFichierIni(foundation::kIniDialogues), true);
    } catch (const platform::EErreur&) {
        // The dialog's place is not worth a message.
    }
}

} // namespace dialogs
