// The Gerber import side dialog ("Face d'importation Gerber"): the copper
// face a Gerber file is imported on, and whether the report opens after the
// import.
#pragma once

#include "model/board_declarations.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace foundation {
class TColorPanel;
}

namespace cam {

class TDlg141 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg141(QWidget* owner = nullptr);
    ~TDlg141() override;

    // Set by OK.
    model::TFace FaceImport = model::TFace::fCu;

    QRadioButton *RB1, *RB2;
    foundation::TColorPanel *PanelCu, *PanelCo;
    QCheckBox* CBJournal;
    QPushButton *OK, *Cancel, *Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKClick();
};

} // namespace cam
