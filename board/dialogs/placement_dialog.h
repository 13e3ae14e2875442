// The placement and position dialog ("Modifier le placement & la
// position"): for one component of the board, its placement side, mirror
// and drill holes, its position given by one of its pads relative to the
// board's first origin (applied at once), and a turn about its origin or a
// pad. The component is edited in place.
#pragma once

#include "foundation/types.h"
#include "model/board_document.h"
#include "model/component.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}

namespace dialogs {

class TDlg128 : public QDialog {
    Q_OBJECT
public:
    TDlg128(model::TVardo& vd, foundation::TUnite unite, model::TComposant& c,
            QWidget* owner = nullptr);

    model::TVardo& Vd;
    model::TComposant& C;
    foundation::TUnite Unite;
    // The position was changed while the dialog was open.
    bool FichierSale = false;
    platform::TPoint NewPos{};
    // Called once, before the dialog's first change of the board (the
    // caller's undo level), and after each move (the caller repaints).
    std::function<void()> AvantChangement;
    std::function<void()> Repeindre;

    QRadioButton *RB1, *RB2, *RB3, *RB4, *RBPas, *RBmm, *RBcm;
    QCheckBox *CBox10, *CBox11, *CBox20;
    QComboBox *CB1, *CB2;
    foundation::TSaisieNombre *SNX, *SNY, *SNRot;
    QPushButton *SB1, *BtnOK, *BtnCancel, *BtnHelp;
    render::TCadreDialogue Cadre;

    // The position of the pad selected in CB1, in the unit.
    void AfficherPosition();
    // "Modifier la position".
    void ModifierPosition();
    void OK();
    // Hundredths of a millimetre per unit shown.
    int32_t Facteur() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RemplirPastilles();
    void ChangerUnite(foundation::TUnite u);
    void Changement();
    bool sauve_ = false;
    // The values shown and the pad position they stand for.
    double montreX_ = 0, montreY_ = 0;
    platform::TPoint montrePos_{};
};

} // namespace dialogs
