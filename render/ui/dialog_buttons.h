// What the small dialogs share: their OK, Cancel and Help row with its
// pictures, and their control states (with or without the window's place)
// kept in the dialog-state file from one opening to the next.
#pragma once

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace render {

// A click on the button opens the help topic (in the active language).
void BrancherAide(QAbstractButton* aide, const char* sujetAide);

// OK (the default), Cancel (which rejects) and Help (which opens the topic;
// without one, the caller connects it), named "BtnOK", "BtnCancel" and
// "BtnHelp"; the caller lays them out.
void CreerBoutons(QDialog* dlg, QPushButton*& ok, QPushButton*& annuler, QPushButton*& aide,
                  const char* sujetAide);
// Those buttons in a row under the content: first (when given) on the left,
// then OK, Cancel and Help.
void RangeeBoutons(QDialog* dlg, QBoxLayout* principal, QPushButton*& ok, QPushButton*& annuler,
                   QPushButton*& aide, const char* sujetAide, QWidget* premier = nullptr);

// The same row with its pictures at once, OK running ok.
struct TBoutonsDialogue {
    QPushButton* OK;
    QPushButton* Annuler;
    QPushButton* Aide;
};
TBoutonsDialogue BoutonsDialogue(QDialog* dlg, QBoxLayout* disposition, const char* sujetAide,
                                 std::function<void()> ok);

// Once (ferme tells whether it was done): the control states stored; a file
// that cannot be written is passed over.
void EcrireEtatDialogue(QDialog* dlg, bool& ferme);

// On showing a dialog that keeps its place, before the record is shown (it
// wins over the stored ticks): the pictures of the buttons, then the stored
// control states and place.
void OuvrirDialoguePlace(QDialog& dlg, QPushButton* ok, QPushButton* annuler, QPushButton* aide);
// At the dialog's end: the control states and place stored; a file that
// cannot be written is passed over.
void FermerDialoguePlace(QDialog& dlg);

} // namespace render
