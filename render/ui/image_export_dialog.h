// The dialog "Exporter [ Image BMP ou JPG ]": which layers of the board,
// at which resolution, colour depth and colour mode, in which size and
// under which names the pictures are written, and whether they are opened
// in the desktop's picture viewer afterwards.
#pragma once

#include "foundation/ui/control_kit.h"
#include "platform/canvas.h"
#include "render/image_export.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace model {
class TVardo;
}

namespace foundation {
class TJppPageControl;
class TSaisieNombre;
} // namespace foundation

namespace render {

// The board drawn for the export on a white picture of that size (one that
// TailleImageAdmise accepts); std::bad_alloc when the memory cannot be had.
platform::TBitmap DessinerBitmapCircuit(const TEtatDessin& etat, const model::TVardo& vd,
                                        bool bordures, const TTailleImage& taille);

class TDlg133 : public QDialog {
    Q_OBJECT
public:
    // The dialog of a board document, which outlives it.
    explicit TDlg133(const model::TVardo& vd, QWidget* parent = nullptr);
    ~TDlg133() override;

    const model::TVardo& Vd;

    QTreeWidget* TV;
    foundation::TJppPageControl* JPP;
    // "Sélection"
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QRadioButton* RBCMSCu;
    QRadioButton* RBCMSCo;
    QRadioButton* RB4;
    QCheckBox* CBsup1;
    QCheckBox* CBsup2;
    QCheckBox* CBImCuCo;
    QCheckBox* CBImCu;
    QCheckBox* CBImCo;
    QCheckBox* CBImMi;
    QLabel* LabelCu;
    QLabel* LabelCo;
    // The colour panels of the copper-side choices, then of the component
    // side.
    QLabel* PanCu[4];
    QLabel* PanCo[4];
    // "Configuration"
    QComboBox* CBoxRes;
    QComboBox* CBoxCol;
    QRadioButton* RBco1;
    QRadioButton* RBco2;
    QRadioButton* RBco3;
    QPushButton* Button3;
    QCheckBox* CB_BMP;
    QCheckBox* CB_JPG;
    QRadioButton* RBF1;
    QRadioButton* RBF2;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QRadioButton* RB10;
    QRadioButton* RB11;
    foundation::TSaisieNombre* SNl;
    foundation::TSaisieNombre* SNh;
    // "Avancé"
    QCheckBox* CB23;
    QCheckBox* CB22;
    QCheckBox* CB25;
    QCheckBox* CB26;
    // Buttons
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BitBtn3;

    void FormShow();
    void FormDestroy();
    void ActiverControles();
    void NomsFichiersParDefaut();
    // The choices of the controls.
    TChoixImage Choix() const;
    // Checks, asks, writes and opens; closes the dialog on success.
    void BtnOKClick();
    void Button1Click();
    void Button3Click();
    // Draws and writes the files; false (the reason shown) when nothing
    // could be written.
    bool ExporterImage();

    const std::string& FileIMG_BMP() const { return fileBmp_; }
    const std::string& FileIMG_JPG() const { return fileJpg_; }

private:
    void CreerSelection();
    void CreerConfiguration();
    void CreerAvance();
    void CreerBoutons(const TCadreDialogue& cadre);
    std::string NomBase() const;
    // The panels in the options' copper-side and component-side colours.
    void PeindrePanneaux();
    std::string fileBmp_;
    std::string fileJpg_;
    bool ferme_ = false;
    // The controls that give one choice of the picture each.
    foundation::TLiaisons<TChoixImage> liaisons_;
};

} // namespace render
