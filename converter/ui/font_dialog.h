// The converter's font dialog "Police" and the panel that shows a chosen
// font in the main window.
#pragma once

#include "foundation/types.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace converter {

// The font's description as the converter writes it (its colour named by
// the converter's colour texts).
std::string TextePoliceConvertisseur(const foundation::TPolice& police);

// An installed font: the button-face colour, the font's colour, name and
// style at size 8, its description as caption. Otherwise a red panel with
// lime text in Arial 7: "Non installée: " + the name.
void AfficherPoliceSurPanneau(QLabel* panneau, const foundation::TPolice& police);

class TDlgPolice : public QDialog {
    Q_OBJECT
public:
    explicit TDlgPolice(QWidget* owner);

    foundation::TPolice Police;
    bool AvecOrientation = false;
    bool AvecCouleur = true;
    // Shown as "( " + Info + " )"; the preview's text ("Exemple Test
    // Dovalune" when empty).
    std::string Info;
    std::string Exemple;

    // What showing does: the controls take the font record.
    void Preparer();
    void ActualiserApercu();
    // OK: the size is checked with its message (the dialog stays open on an
    // invalid one), then the record takes the controls.
    bool Valider();

    QComboBox* ComboBox1;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QRadioButton* RB1;
    QRadioButton* RB2;
    foundation::TSaisieNombre* SN1;
    foundation::TColorPanel* ColorPanel1;
    QLabel* Pp;
    QLabel* LabInfo;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace converter
