// The scope of a pad change ("Appliquer les modifications"): this pad only,
// every pad of the footprint, or a range of pad numbers.
#pragma once

#include "model/component.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}

namespace footprint {

class TDlg09 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg09(QWidget* owner = nullptr);

    model::TSetPastComp SetPastComp;
    // The name of the group of properties ("Forme + dimensions", ...).
    std::string TexteInfo;

    void FormShow();
    // A range needs both numbers valid; otherwise the dialog stays open.
    void OK();

    QLabel* Label6;
    QRadioButton *RB10, *RB11, *RB12;
    foundation::TSaisieNombre *SN10, *SN11;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
};

// The dialog on a copy of the scope; on OK the scope is replaced and true
// returned.
bool ChoisirPorteePastille(QWidget* owner, model::TSetPastComp& portee,
                           const std::string& texteInfo);

} // namespace footprint
