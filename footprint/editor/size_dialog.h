// The size and colour dialog ("Modifier la taille & la couleur"): scales the
// footprint about the coordinate zero by 2, by 1/2 or by a factor, and gives
// a new colour to its four fields and to its texts, after the list of the
// operations is confirmed.
#pragma once

#include "foundation/types.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace model {
class TChangement;
class TComposant;
} // namespace model

namespace footprint {

class TChild;

class TDlg17 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg17(QWidget* owner = nullptr);
    ~TDlg17() override;

    model::TComposant* C = nullptr;
    model::TChangement* Changement = nullptr;
    // The footprint's exact size with its pads, taken at show.
    foundation::TTaille TailleAct;

    void FormShow();
    // The fields enabled with their radios, the warning, the sizes.
    void Actualiser();
    // The factor of the choice (1 for "Ne pas modifier"); false when the
    // field of the choice is not valid.
    bool Facteur(double& facteur) const;
    // The operations, one line each ended by CR.
    std::string ListeOperations() const;
    // Asks to go on; Yes scales and colours, No keeps the dialog open.
    void OK();

    QRadioButton* RB0;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QRadioButton* RB4;
    foundation::TSaisieNombre* SN3;
    foundation::TSaisieNombre* SN4;
    QLabel* PanAttention;
    QLabel* LabTailleAct;
    QLabel* LabTailleFut;
    QCheckBox* CBColor1;
    QCheckBox* CBColor2;
    foundation::TColorPanel* ColorPanel1;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ferme_ = false;
};

// The window's command: true after the operations were done, the window
// repainted and marked modified.
bool ModifierTailleCouleur(TChild& child);

} // namespace footprint
