// The net counter dialog ("Valeur de CtrNet"): the next track number the
// board window highlights, set to the board's smallest or largest track
// number or to a value typed in.
#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}
namespace model {
class TVardo;
}

namespace dialogs {

class TDlg139 : public QDialog {
    Q_OBJECT
public:
    TDlg139(model::TVardo& vd, int32_t ctrNet, QWidget* owner = nullptr);
    ~TDlg139() override;

    model::TVardo* Vd;
    int32_t CtrNet;
    int32_t CtrMin = 0, CtrMax = 0;

    void FormShow();
    // The chosen value into CtrNet; false (the dialog stays) for an invalid
    // entry with "Autre".
    bool OK();

    QRadioButton *RB1, *RB2, *RB3;
    foundation::TSaisieNombre* SN3;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ferme_ = false;
};

// The counter after OK; none after Cancel.
std::optional<int32_t> ExecuterDlg139(model::TVardo& vd, int32_t ctrNet, QWidget* owner);

} // namespace dialogs
