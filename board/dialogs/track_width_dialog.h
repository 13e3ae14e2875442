// The track width dialog ("Changer la largeur des pistes"): a new width for
// the segments of one face or both, of any width, of one width or of a range
// of widths.
#pragma once

#include "model/changement.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation
namespace model {
class TVardo;
}

namespace dialogs {

class TDlg132 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    explicit TDlg132(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg132() override;

    model::TVardo* Vd;
    // The new width, hundredths of a millimetre.
    int32_t Largeur = 0;
    // Segments given the new width by the last OK.
    int Modifies = 0;

    // The question, the range check, then the widths; false when the
    // dialog stays open.
    bool OK();
    // The confirmation text for the current choices.
    std::string TexteConfirmation() const;

    QComboBox* CBL;
    QRadioButton *RB1, *RB2, *RB3, *RBl1, *RBl2, *RBl3;
    foundation::TSaisieNombre *SN1, *SN2, *SN3;
    foundation::TColorPanel *PanelCu, *PanelCo;
    QToolButton* SBTLM;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ferme_ = false;
    void ActiverSaisies();
};

// Shows the dialog on the board; true when segments changed (the active
// board window then holds one undo level of the former widths).
bool ExecuterDlg132(model::TVardo& vd, QWidget* owner, model::TChangement& changement);

} // namespace dialogs
