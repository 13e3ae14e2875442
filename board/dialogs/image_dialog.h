// The image dialog ("Placer une image" / "Modifier une image"): the picture
// file of a board logo, its size (with the picture's proportions kept when
// asked) and the faces it lies on.
#pragma once

#include "model/changement.h"

#include "foundation/types.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace model {
class TLogoKV;
}

namespace dialogs {

class TDlg129 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    explicit TDlg129(QWidget* owner = nullptr);
    ~TDlg129() override;

    // The logo edited (not owned) and the mode; set before showing.
    model::TLogoKV* Lo = nullptr;
    foundation::TDlgActionMode ActionMode = foundation::TDlgActionMode::aPlacer;

    void FormShow();
    // The picture chosen by "Parcourir...": loaded, the size taken from it.
    void ChoisirFichier(const std::string& fichier);
    // Checks the faces (the dialog stays open without one), writes the
    // controls into the logo and loads its picture; a picture that cannot be
    // loaded is said, and the logo keeps its path.
    void OK();

    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    foundation::TSaisieNombre* SN1;
    foundation::TSaisieNombre* SN2;
    QCheckBox* CB10;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    foundation::TColorPanel* PanelCu;
    foundation::TColorPanel* PanelCo;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Proportionner(bool depuisLargeur);
    bool montre_ = false;
    bool suspendu_ = false;
};

// Shows the dialog modally on the logo; true after OK.
bool ExecuterDlg129(model::TLogoKV& logo, foundation::TDlgActionMode mode, QWidget* owner,
                    model::TChangement& changement);

} // namespace dialogs
