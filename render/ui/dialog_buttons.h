// What the small dialogs of every program share: their OK, Cancel and Help row with its
// pictures, and their control states (with or without the window's place)
// kept in the dialog-state file from one opening to the next.
#pragma once

#include "foundation/types.h"

#include <functional>
#include <span>

class QAbstractButton;
class QCheckBox;
class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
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

// The edit's text may stand in a field; otherwise the reserved characters
// are said and the edit takes the focus (false).
bool EditionValide(QLineEdit* edition);
// A warning panel on the dialogs' orange ($00AAFF).
void PanneauAttention(QLabel* panneau);

// The boxes of a pick filter, each for the flag of the same rank: shown
// from the flags; all checked or unchecked ("Tout", "Rien"), or each the
// other way ("Inverser"); stored into the flags (with nothing checked, the
// warning that picking nothing makes no sense comes first).
void MontrerDetection(std::span<QCheckBox* const> cases, std::span<bool* const> drapeaux);
void CocherCases(std::span<QCheckBox* const> cases, bool coche);
void InverserCases(std::span<QCheckBox* const> cases);
void StockerDetection(std::span<QCheckBox* const> cases, std::span<bool* const> drapeaux);

// A placing dialog takes up what was typed last time: the stored control
// states and the font of the key "police", when the file has the dialog's
// section (police is kept otherwise, and when the file cannot be read).
void LireEtatPolice(QDialog& dlg, foundation::TPolice& police);
// Those states and that font stored; a failure to write them is shown.
void EcrireEtatPolice(QDialog& dlg, const foundation::TPolice& police);

} // namespace render
