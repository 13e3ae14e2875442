// The calculation parameters dialog ("Paramètre de calcul"): edits one
// record of the isolation-milling engine (cutter diameters, sides of round
// pads, track-end method, path optimisation, contour width of the
// silkscreen, cut-out of inner contours). It keeps no settings of its own.
#pragma once

#include "board/cam/isolation_milling.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TJppPageControl;
class TSaisieNombre;
} // namespace foundation

namespace cam {

class TDlgParamCalcul : public QDialog {
    Q_OBJECT
public:
    explicit TDlgParamCalcul(QWidget* owner = nullptr);

    // The record being edited; read back after OK.
    TParamCalcul ParamCalcul = kParamCalculDefaut;
    // 0: called from the machining dialog, the side is fixed by the caller.
    int Mode = 1;

    void FormShow();
    void CBS1Change();
    void CBOptClick();
    void RBCuClick();
    void OKClick();

    foundation::TJppPageControl* PageControl;
    QLabel* LabFace;
    QRadioButton *RBCu, *RBCo, *RBIm;
    foundation::TSaisieNombre* SNContour;
    foundation::TSaisieNombre* SNP1;
    foundation::TSaisieNombre* SNFG;
    foundation::TSaisieNombre* SNFD;
    QComboBox* CBS1;
    foundation::TSaisieNombre* SNS1;
    QComboBox* CBOpt;
    QCheckBox* CBContour;
    QLabel *LabS1, *LabS2, *LabOpt1, *LabOpt2;
    QPushButton *BtnOK, *BtnCancel, *BitBtn3;

protected:
    void showEvent(QShowEvent* event) override;
};

// Item index of CBS1 for a track-end method, and the reverse.
int IndexMethode(TMethodeArrondi m);
TMethodeArrondi MethodeIndex(int index);

} // namespace cam
