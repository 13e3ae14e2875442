// The visible layers dialog ("Couches visibles à l'écran"): edits a copy of
// a board's visibility record, which the board window takes back on OK.
#pragma once

#include "foundation/ui/control_kit.h"
#include "model/pad.h"

#include <QDialog>

namespace dialogs {

class TDlg102 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg102(QWidget* owner = nullptr);
    ~TDlg102() override;

    // The copy edited.
    model::TCVis CVis;
    // The board window holds a machining drawing: the milling boxes may be
    // changed.
    bool AvecUsinage = false;

    void FormShow();
    // "Pastille" needs a side shown, "Trou", "Numéro" and "Métallisation"
    // need "Pastille"; "Champ ( Texte )" needs a contour shown. Ticks stay.
    void ActualiserEtats();
    // The boxes into the copy; closes with OK.
    void OK();

    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QCheckBox* CB5;
    QCheckBox* CB6;
    QCheckBox* CB7;
    QCheckBox* CB11;
    QCheckBox* CB12;
    QCheckBox* CB13;
    QCheckBox* CB14;
    QCheckBox* CB15;
    QCheckBox* CB8;
    QCheckBox* CBTr;
    QCheckBox* CBFr;
    QCheckBox* CBCu;
    QLabel* LabUsinage;
    foundation::TColorPanel* PanCu;
    foundation::TColorPanel* PanCo;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Every box but the two sides, bound to its field.
    foundation::TLiaisons<model::TCVis> liaisons_;
};

} // namespace dialogs
