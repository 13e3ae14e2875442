// The board outline dialog ("Créer un contour de carte"): a rectangle of
// given size, a rectangle around the board's content, or a circle of
// straight pieces, and where the board's first origin must go.
#pragma once

#include "board/editing/board_outline.h"
#include "model/changement.h"

#include "foundation/types.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}
namespace model {
class TVardo;
}

namespace dialogs {

class TDlg108 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    TDlg108(model::TVardo& vd, foundation::TPoint origine, QWidget* owner = nullptr);
    ~TDlg108() override;

    model::TVardo* Vd;
    // In: the board's first origin; out: where it must go.
    foundation::TPoint Origine;

    // Builds the outline of the page shown; false (the dialog stays) when
    // an entry is not valid.
    bool OK();
    // The page shown: 0 fixed rectangle, 1 computed rectangle, 2 circle.
    int PageActive() const;
    void ChoisirPage(int page);

    foundation::TSaisieNombre *SN1, *SN2, *SN3, *SN30, *SN31;
    QRadioButton *RBcm1, *RBpas1, *RBmm1, *RBPos1, *RBPos2;
    QRadioButton *RBcm3, *RBpas3, *RBmm3;
    QCheckBox* CBSup;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    render::TCadreDialogue cadre_;
    QWidget* pages_[3];
    bool ferme_ = false;
    void AppliquerUnites();
};

// Shows the dialog on the board from the origin; the origin to set after
// OK, none after Cancel.
std::optional<foundation::TPoint> ExecuterDlg108(model::TVardo& vd, foundation::TPoint origine,
                                                 QWidget* owner, model::TChangement& changement);

} // namespace dialogs
