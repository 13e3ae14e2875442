// The page setup "Mise en page" of a board's sheet: paper format or a
// personal size, orientation, margins (optionally those of the connected
// printer), checked against the connected printer. The sheet changes only
// when the user accepts, after the board window has recorded an undo level.
#pragma once

#include "model/changement.h"

#include "model/sheet.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace foundation {
class TJppPageControl;
class TSaisieNombre;
} // namespace foundation

namespace render {

class TDlg104 : public QDialog {
    Q_OBJECT
public:
    // The change an accepted sheet goes into, under the dialog's caption
    // (none: no undo level, nothing marked).
    model::TChangement* Changement = nullptr;
    // The board's own sheet, changed only on acceptance.
    explicit TDlg104(model::T1Feuille& feuille, QWidget* parent = nullptr);

    // The sheet being edited (a copy of the board's sheet).
    model::T1Feuille F;

    // The pages "Format" and "Marges", listed in the tree beside them.
    QTreeWidget* TV;
    foundation::TJppPageControl* JPP;
    QRadioButton* RBA4;
    QRadioButton* RBA3;
    QRadioButton* RBPerso;
    QRadioButton* RbLetter;
    QRadioButton* RBLegal;
    QRadioButton* RBLedger;
    foundation::TSaisieNombre* SN1;
    foundation::TSaisieNombre* SN2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QRadioButton* RB4;
    QRadioButton* RB5;
    QFrame* Shape1;
    QLabel* LabOr;
    QLabel* PanInfo;
    foundation::TSaisieNombre* SN3;
    foundation::TSaisieNombre* SN4;
    foundation::TSaisieNombre* SN5;
    foundation::TSaisieNombre* SN6;
    QCheckBox* CB1;
    QLabel* Label5;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BitBtn3;

    void FormShow();
    // Checks and applies; the dialog closes with OK when accepted.
    void OK();
    void RB1_2_3Click();
    void RB4_5Click();
    void Shape1MouseDown();
    void CB1Click();
    // tag 1, 2: width halved, doubled; 3, 4: height.
    void Button1Click(int tag);
    void BitBtn3Click();

    // The format chosen.
    model::TDimFeuilleFormat Format() const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QGroupBox* CreerFormat();
    QGroupBox* CreerOrientation();
    QGroupBox* CreerMarges();
    void CreerBoutons();
    model::T1Feuille& feuille_;
    bool imprimante_ = false;
};

} // namespace render
