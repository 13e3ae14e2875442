// The board title dialog ("Titre du vardo"): the title printed with the
// board, its text and its font, edited in place in the board's sheet.
#pragma once

#include "model/changement.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace foundation {
class TSaisiePolice;
}

namespace model {
class TVarDiv;
}

namespace dialogs {

class TDlg112 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    explicit TDlg112(QWidget* owner = nullptr);

    // The board's miscellany, not owned; set before showing.
    model::TVarDiv* Divers = nullptr;

    void FormShow();
    // Stores the title and its font and closes with OK; a title holding a
    // reserved character is refused and the dialog stays open.
    void OK();

    QLabel* Label2;
    QLineEdit* Edit1;
    foundation::TSaisiePolice* SP;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// Shows the dialog modally on the miscellany; true after OK. The active
// board window then holds an undo level of the former title and is marked
// modified.
bool ExecuterDlg112(model::TVarDiv& divers, QWidget* owner, model::TChangement& changement);

// Registers the dialog as the board title dialog the print dialog opens.
void InstallerDialogueTitre();

} // namespace dialogs
