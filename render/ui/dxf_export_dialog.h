// The dialog "Exporter [ Format DXF ]": what the DXF drawing of the board
// holds, its unit and colours, its file name and folder, and the button
// that writes it. The dialog stays open after writing.
#pragma once

#include "foundation/ui/control_kit.h"
#include "render/dxf_export.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <string>

class QCheckBox;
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
}

namespace render {

class TDlg140 : public QDialog {
    Q_OBJECT
public:
    // The dialog of a board document, which outlives it.
    explicit TDlg140(const model::TVardo& vd, QWidget* parent = nullptr);
    ~TDlg140() override;

    const model::TVardo& Vd;
    // The destination folder and the options of the last file written.
    std::string Dossier;
    TOptionDXF OptionDXF;

    QTreeWidget* TV;
    foundation::TJppPageControl* JPP;
    // "Fichier DXF"
    QCheckBox* CB1;
    QLineEdit* Edit1;
    QCheckBox* CBO1;
    QRadioButton* RB_100;
    QRadioButton* RB_1;
    QLabel* LabP;
    QRadioButton* RB_1000;
    QCheckBox* CBCMS;
    QCheckBox* CBCMSCu;
    QCheckBox* CBCMSCo;
    QCheckBox* CBI;
    QCheckBox* CBT;
    QCheckBox* CBP;
    QPushButton* BtnGenerer;
    // "Avancé"
    QRadioButton* RB300;
    QLabel* L300;
    QRadioButton* RB310;
    QLabel* L310;
    QRadioButton* RB320;
    QLineEdit* Edit320;
    QPushButton* Btn320;
    // Buttons
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;

    void FormShow();
    void FormDestroy();
    void ActiverControles();
    // The folder chosen by the radio buttons, ending with "/".
    std::string ChoisirDossier() const;
    // Writes the file; false when nothing was written (the reason shown).
    bool GenererClick();
    void Btn320Click();

private:
    void CreerFichier();
    void CreerAvance();
    void CreerBoutons(const TCadreDialogue& cadre);
    // The controls that give one choice of the export each.
    foundation::TLiaisons<TOptionExportDXF> liaisons_;
    bool ferme_ = false;
};

} // namespace render
