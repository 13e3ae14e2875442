// What the small board dialogs share: their OK, Cancel and Help row with its
// pictures, and their control states kept in the dialog-state file (without
// the window's place) from one opening to the next.
#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace dialogs {

// The row under the content: first (when given) on the left, then OK,
// Cancel (which rejects) and Help (which opens the topic).
void RangeeBoutons(QDialog* dlg, QBoxLayout* principal, QPushButton*& ok, QPushButton*& annuler,
                   QPushButton*& aide, const char* sujetAide, QWidget* premier = nullptr);
void ChargerGlyphes(QPushButton* ok, QPushButton* annuler, QPushButton* aide);
// The stored control states; the design values stay when the file cannot
// be read.
void LireEtatDialogue(QDialog* dlg);
// Once (ferme tells whether it was done); a file that cannot be written is
// passed over.
void EcrireEtatDialogue(QDialog* dlg, bool& ferme);

} // namespace dialogs
