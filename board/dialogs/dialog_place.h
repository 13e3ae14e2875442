// Opening and closing of the small dialogs that show a record given to
// them: the pictures of their OK, Cancel and Help buttons, and their place
// on the screen kept in the dialog-state file from one opening to the next.
#pragma once

class QDialog;
class QPushButton;

namespace dialogs {

// On showing, before the record is shown (it wins over the stored ticks).
void OuvrirDialoguePlace(QDialog& dlg, QPushButton* ok, QPushButton* annuler, QPushButton* aide);
// At the dialog's end; a file that cannot be written is passed over.
void FermerDialoguePlace(QDialog& dlg);

} // namespace dialogs
