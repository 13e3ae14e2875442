// The dialog "Option du modèle 3D": the choices of one component's 3D model
// (LED colour, transparency and raise; jumper; socket; logo; quartz height),
// one page per kind, the current request's page alone shown.
#pragma once

#include "foundation/ui/control_kit.h"
#include "render/model_options_3d.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFont;
class QComboBox;
class QLabel;
class QPushButton;

namespace foundation {
class TColorPanel;
class TJppPageControl;
class TSaisieNombre;
} // namespace foundation

namespace render {

class TDlg3DOption : public QDialog {
    Q_OBJECT
public:
    explicit TDlg3DOption(TOptionPac& option, QWidget* parent = nullptr);

    QLabel* LabTitre;
    foundation::TJppPageControl* PageControl;
    foundation::TColorPanel* CPLed;
    foundation::TSaisieNombre* SNLed1;
    foundation::TSaisieNombre* SNLed2;
    QCheckBox* CBCavalier;
    QCheckBox* CBSupport;
    QCheckBox* CBLogo;
    QComboBox* CBoxLogo;
    foundation::TSaisieNombre* SNQUartz;
    QPushButton* BitBtnOK;

    void FormShow();
    void BitBtnOKClick();
    void CBLogoClick();

private:
    void CreerLed(const QFont& gras);
    void CreerCavalier();
    void CreerSupport();
    void CreerLogo();
    void CreerQuartz();
    // Each page's controls and the fields of the options they show.
    std::array<foundation::TLiaisons<TOptionPac>, 5> pages_;
    void ActiverLogo();
    TOptionPac& option_;
};

// Installs the dialog as the one the 3D export shows for each request and
// returns the routine it replaces.
TDialogueOptionPac InstallerDialogueOptionPac(QWidget* parent = nullptr);

} // namespace render
