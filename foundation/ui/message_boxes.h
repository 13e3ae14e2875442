// Message boxes: the real dialog behind the program's one message routine,
// Qt's French texts, and the two small dialogs whose check box lets the user
// stop a message or a question from coming back. These dialogs only report
// whether the box was ticked; the caller keeps the choice.
#pragma once

#include "foundation/files_folders.h"
#include "foundation/message.h"

#include <QDialog>

#include <string>

class QAbstractButton;
class QCheckBox;
class QFont;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

namespace foundation {

// The modal results the dialogs hand back.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Loads Qt's French texts (standard buttons and dialogs); false when the
// translation file is not installed.
bool ChargerTraductionsQt();
// Shows every AfficherMessage in a message box with French buttons.
void InstallerBoitesMessages();
// The message box the routine shows, built but not run (for its texts).
QMessageBox* CreerBoiteMessage(const TMessage& message, QWidget* parent);
// Gives an OK, Cancel or Help button the installed picture of its kind, when
// there is one, and marks the button with its kind.
void ChargerGlypheBouton(QAbstractButton* bouton, TGenreBouton genre);
// The same for a dialog's OK, Cancel and Help buttons.
void ChargerGlyphesOKAnnulerAide(QAbstractButton* ok, QAbstractButton* annuler,
                                 QAbstractButton* aide);
// Gives every OK, Cancel and Help button of the form the installed picture
// of its kind: the buttons marked with their kind, and those of a button
// box by their role. Other buttons, and missing pictures, change nothing.
void ChargerGlyphesFiche(QWidget* fiche);

class TDialMessageCB_OK : public QDialog {
    Q_OBJECT
public:
    explicit TDialMessageCB_OK(QWidget* owner = nullptr);
    QLabel* Lab;
    QLabel* ImConfirm;
    QLabel* ImWarning;
    QCheckBox* CB;
    QPushButton* BtnOK;
    QPushButton* BtnYes;
    QPushButton* BtnNo;
    // Puts the text in, moves the box and buttons down by the text's lines,
    // and shows the buttons and picture of the set and kind.
    void Preparer(const std::string& texte, int nbLignes, TBoutonsMessage boutons,
                  TTypeMessage type);

protected:
    void showEvent(QShowEvent* event) override;
};

class TDialMessageCB_YesNo : public QDialog {
    Q_OBJECT
public:
    explicit TDialMessageCB_YesNo(QWidget* owner = nullptr);
    QLabel* Lab1;
    QLabel* Image1;
    QLabel* Lab2;
    QCheckBox* CB;
    QPushButton* Button1;
    QPushButton* Button2;
    // Puts the two lines of the question in; the box widens to a long one.
    void Preparer(const std::string& texte1, const std::string& texte2);
};

// Shows the message with the box "Ne plus me prévenir à l'avenir"; true when
// the box was ticked. The set is exactly OK, or exactly Yes and No.
bool MessageDlgCB_OK(QWidget* owner, const std::string& texte, int nbLignes,
                     TModalResult& modalResult, TBoutonsMessage boutons, TTypeMessage type);
// Asks the two-line question; mrYes from "Oui", mrNo from "Non", mrCancel when
// the window is closed. coche tells whether the box was ticked.
TModalResult MessageDlgCB_YesNo(QWidget* owner, const std::string& texte1,
                                const std::string& texte2, bool& coche);

// The family's symbol font.
inline constexpr const char* kPoliceSymbole = "Arial zentira";
// True when the font is already the symbol font, when the user asked not to
// be asked again during this run, or when the user agrees to use it for the
// symbol (1 Ohm, 2 Sigma, 3 Phi).
bool ConfirmerPoliceSymbole(QWidget* form, const QFont& police, int symbole);
// Appends symbol 1 (ohm, U+00A3), 2 (Sigma, U+00A7) or 3 (Phi, U+2021) to the
// edit once ConfirmerPoliceSymbole agrees: the edit takes the symbol font and
// its caret goes to the end. False when the font was refused (the edit left
// as it was).
bool AjouterSymbole(QWidget* form, QLineEdit* edit, int symbole);

} // namespace foundation
