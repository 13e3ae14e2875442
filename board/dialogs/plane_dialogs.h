// The ground-plane dialogs: the parameters of one plane (TDlg122), its type
// (TDlg130), and the segment property that embeds tracks in the planes
// (TDlg137). The computation of one plane that they and the board window
// share is in board/editing/plane_computation.h.
//
// A dialog checks every entry and asks its questions before it changes
// anything; it records the undo step only when it applies, and a refusal or
// a failed computation keeps it open with the plane as it was.
#pragma once

#include "board/editing/plane_computation.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
class TColorPanel;
} // namespace foundation

namespace model {
class TVardo;
class TPlanMasse;
class TSegment;
} // namespace model

namespace dialogs {

// "Paramètres du plan de masse". Mode 0: the board's main plane; 1 a full
// plane, 2 an empty one, 3 an insulating one.
class TDlg122 : public QDialog {
    Q_OBJECT
public:
    TDlg122(int mode, model::TVardo& vd, model::TPlanMasse& pm, QWidget* owner = nullptr);
    ~TDlg122() override;

    int Mode;
    model::TVardo* Vd;
    model::TPlanMasse* Pm;
    // The change the dialog's undo level goes to (none: no level).
    model::TChangement* Changement = nullptr;

    // The values shown, as they were.
    uint8_t Old_Face = 0;
    int32_t Old_IsolPi = 0, Old_IsolPa = 0, Old_Pot_type = 1, Old_Pot_past = 0;
    std::string Old_Pot_comp;

    QRadioButton *RB1, *RB2;
    QCheckBox *CB1, *CB2;
    foundation::TColorPanel *PanelCu, *PanelCo;
    QRadioButton *RB10, *RB11;
    QComboBox* CBox1;
    foundation::TSaisieNombre* SN3;
    QRadioButton *RB200, *RB201, *RB202;
    QCheckBox* CBnr;
    foundation::TSaisieNombre *SN1, *SN2;
    QCheckBox* CB20;
    QPushButton *BtnOK, *BtnAnnuler, *BtnAide;

    void FormShow();
    // The OK steps; the dialog closes only when the values were applied.
    void Valider();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Actualiser();
    // The board's components in the order the list shows them.
    std::vector<std::string> noms_;
    render::TCadreDialogue cadre_;
};

// "Modifier un plan de masse": the plane's type, and its parameters.
class TDlg130 : public QDialog {
    Q_OBJECT
public:
    TDlg130(model::TVardo& vd, model::TPlanMasse& pm, QWidget* owner = nullptr);

    model::TVardo* Vd;
    model::TPlanMasse* Pm;
    // The change the dialog's undo level goes to (none: no level).
    model::TChangement* Changement = nullptr;

    QRadioButton *RB1, *RB2, *RB3;
    QPushButton *BtnP, *BtnOK, *BtnAnnuler, *BtnAide;

    void FormShow();
    // "Paramètres...": the parameters dialog in the mode of the type shown.
    void OuvrirParametres();
    // Stores the type; an insulating plane is computed, and a failed
    // computation keeps the dialog open with the plane as it was.
    void Valider();

protected:
    void showEvent(QShowEvent* event) override;
};

// "Propriété Segment/Piste": the segments embedded in the ground planes, by
// scope, and the option that highlights them.
class TDlg137 : public QDialog {
    Q_OBJECT
public:
    TDlg137(model::TVardo& vd, model::TSegment& so, QWidget* owner = nullptr);
    ~TDlg137() override;

    model::TVardo* Vd;
    model::TSegment* So;

    QCheckBox *CB1, *CB301;
    QRadioButton *RB1, *RB2, *RB3, *RB4, *RB5, *RB6;
    QPushButton *BtnOK, *BtnAnnuler, *BtnAide;

    void FormShow();
    // Applies the property to the scope chosen; false (the dialog stays
    // open, nothing changed) when the net search was stopped.
    bool Appliquer();
    // The option SegmentNoyePM changed at the last OK.
    bool AffichageChange = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    render::TCadreDialogue cadre_;
};

} // namespace dialogs
