// The apply-to scope dialog ("Appliquer les modifications"): to which pads
// and to which components a change of the component dialog applies.
#pragma once

#include "model/component.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}

namespace dialogs {

// m127None pads and components; m127Traverse a via (no pad choice);
// m127Composant components only.
enum class TDlgMode127 : uint8_t { m127None, m127Traverse, m127Composant };

class TDlg127 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg127(QWidget* owner = nullptr);

    model::TSetPastComp SetPastComp;
    // The name of the change ("Forme + dimensions", ...).
    std::string TexteInfo;
    TDlgMode127 Mode = TDlgMode127::m127None;
    // Called on OK before the choice is applied, with the caption: the
    // caller takes its undo level (none given: no level).
    std::function<void(const std::string&)> AvantChangement;

    void FormShow();
    // Checks the range, takes the undo level and closes with the choice in
    // SetPastComp; an invalid range keeps the dialog open.
    void OK();

    QLabel *LabTitre, *LabP, *LabC, *Label2;
    QRadioButton *RBP1, *RBP2, *RBP3;
    foundation::TSaisieNombre *SN10, *SN11;
    QRadioButton *RBC1, *RBC2, *RBC3, *RBC4;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ActualiserIntervalle();
};

// Shows the dialog modally on a copy of the scope; on OK the scope is
// replaced and true returned.
bool ChoisirPortee(QWidget* owner, model::TSetPastComp& portee, const std::string& texteInfo,
                   TDlgMode127 mode, const std::function<void(const std::string&)>& sauver = {});

} // namespace dialogs
