// The frame the export dialogs share: a tree of the pages beside the page
// control, a row of buttons below, and the control states kept in the
// dialog-state file from one opening to the next.
#pragma once

#include <initializer_list>
#include <string>

class QDialog;
class QPushButton;
class QTreeWidget;

namespace foundation {
class TJppPageControl;
}

namespace model {
class TChangement;
}

namespace render {

struct TCadreDialogue {
    QTreeWidget* TV = nullptr;
    foundation::TJppPageControl* JPP = nullptr;
};

// Names the dialog and gives it its title (no context help button), and
// makes its page tree "TV" and page control "JPP".
TCadreDialogue CreerCadreDialogue(QDialog& dlg, const char* nom, const std::string& titre);
// The tree and the pages side by side, above a row of buttons: those of
// `gauche`, a stretch, those of `droite`.
void DisposerDialogue(QDialog& dlg, const TCadreDialogue& cadre,
                      std::initializer_list<QPushButton*> gauche,
                      std::initializer_list<QPushButton*> droite);
// The stored control states of the dialog (its place too when avecPlace);
// the design values stay when the file cannot be read.
void LireEtatsDialogue(QDialog& dlg, bool avecPlace = false);
// The control states stored; a failure to write them is shown (false).
bool EcrireEtatsDialogue(QDialog& dlg, bool avecPlace = false);
// On opening: the tree of the pages (once), the pictures of the OK, Cancel
// and Help buttons, then the stored control states (the design values stay
// when the file cannot be read).
void OuvrirDialogue(QDialog& dlg, const TCadreDialogue& cadre, QPushButton* ok,
                    QPushButton* annuler, QPushButton* aide);
// On closing, once (ferme tells whether it was done): the control states
// stored; a failure to write them is shown.
void FermerDialogue(QDialog& dlg, bool& ferme);
// Shows the dialog modally: after OK the change it made stays (the board
// marked modified), after Cancel its unused undo level goes. True for OK.
bool ExecuterDansChangement(QDialog& dlg, model::TChangement& changement);

} // namespace render
