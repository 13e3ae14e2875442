// The dialog "Générer une image 3D": the options of the POV-Ray export of
// the open board, the folders of the renderer and of the 3D data, the
// generation of the scene and the start of POV-Ray on it.
#pragma once

#include "foundation/ui/control_kit.h"
#include "render/model_options_3d.h"
#include "render/pov_generation.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace foundation {
class TColorPanel;
class TJppPageControl;
class TSaisieNombre;
} // namespace foundation

namespace render {

class TDlg138 : public QDialog {
    Q_OBJECT
public:
    // The board's scene data, read at each generation.
    using TSourceCircuit = std::function<TCircuitScene()>;
    explicit TDlg138(TSourceCircuit vd, QWidget* parent = nullptr);
    // The dialog of a board document (which outlives the dialog).
    explicit TDlg138(const model::TVardo& vd, QWidget* parent = nullptr);
    ~TDlg138() override;

    // Page tree and pages.
    QTreeWidget* TV;
    foundation::TJppPageControl* JPP;
    // "Option"
    QCheckBox* CB_CoteCu;
    QCheckBox* CB_PcbBox;
    foundation::TSaisieNombre* SNPcb1;
    QRadioButton* RBColorPcb1;
    QRadioButton* RBColorPcb2;
    foundation::TColorPanel* CPPcb;
    QRadioButton* RBColorPds1;
    QRadioButton* RBColorPds2;
    foundation::TColorPanel* CPPds;
    QCheckBox* CB_Pastille;
    QCheckBox* CB_PlanMasse;
    QCheckBox* CB_Texte;
    QCheckBox* CB_Implantation;
    QCheckBox* CB_Im_Champ;
    QCheckBox* CB_Im_Texte;
    QCheckBox* CB_Composant;
    QCheckBox* CB_TrouInclure;
    QCheckBox* CB_TrouPCBOnly;
    QLabel* Lab_Trou;
    QRadioButton* RBPac1;
    QRadioButton* RBPac2;
    QRadioButton* RBPac3;
    // "Lampe et caméra"
    QCheckBox* CB_LightAuto;
    QRadioButton* RBCamera1;
    QGroupBox* GBPosCam;
    QRadioButton* RBPosCam1;
    QRadioButton* RBPosCam2;
    QRadioButton* RBPosCam3;
    QRadioButton* RBPosCam4;
    QGroupBox* GBZoom;
    QRadioButton* RBZoom1;
    QRadioButton* RBZoom2;
    QRadioButton* RBCamera2;
    QLabel* LabCamera;
    QLabel* LabVisee;
    foundation::TSaisieNombre* SNcamX;
    foundation::TSaisieNombre* SNCamY;
    foundation::TSaisieNombre* SNcamZ;
    foundation::TSaisieNombre* SNlookX;
    foundation::TSaisieNombre* SNlookY;
    foundation::TSaisieNombre* SNlookZ;
    foundation::TSaisieNombre* SNcamAngle;
    // "Environnement"
    QCheckBox* CB_Env1;
    QGroupBox* GBPlan;
    QRadioButton* RB_EnvEau;
    QRadioButton* RB_EnvUni;
    foundation::TColorPanel* CP_EnvUni;
    QRadioButton* RB_EnvPlan3;
    QRadioButton* RB_EnvPlan4;
    QRadioButton* RB_EnvPlan5;
    QLabel* LabFond;
    foundation::TColorPanel* CP_EnvFond;
    QCheckBox* CBHDRI;
    QLabel* LabHDRI;
    // "Dossier"
    QLabel* LabDirPvEngine;
    QLineEdit* Edit_DirPvEngine;
    QPushButton* BtnDirPvEngine;
    QLineEdit* Edit_PvEngineExe;
    QGroupBox* GBPack;
    QLineEdit* Edit_DirPack;
    QPushButton* BtnDirPack;
    QCheckBox* CB_UsePack;
    QCheckBox* CB_UsePackPerso;
    QLabel* LabDirVignette;
    QLineEdit* Edit_DirVignette;
    QPushButton* BtnDirVignette;
    // "Avancé"
    QCheckBox* CBDebug_AxeXZ;
    QCheckBox* CBDebug_Com;
    foundation::TSaisieNombre* SNOffset;
    // Buttons
    QPushButton* BtnCreerPOV;
    QPushButton* BtnGenererImage;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;
    QPushButton* BtnJournal;

    void FormShow();
    void FormDestroy();
    void ActiverControles();
    void LireDossiers();
    // The dialog's choices for one scene.
    TChoixExport3D Choix() const;
    // Writes the scene; false after a fatal error (the warning shown).
    bool GenererFichierPOV();
    void BtnOKClick();
    void BtnCreerPOVClick();
    void BtnGenererImageClick();
    // The scene written last.
    const std::string& FichierPOV() const { return fichierPOV_; }

private:
    void CreerOption();
    void CreerCamera();
    void CreerEnvironnement();
    void CreerDossier();
    void CreerAvance();
    void CreerBoutons(const TCadreDialogue& cadre);
    bool NombresValides();
    bool Generer(bool avertir);
    void Parcourir(QLineEdit* edit, const std::string& titre);
    TSourceCircuit vd_;
    // The controls that give one choice of the scene each.
    foundation::TLiaisons<TChoixExport3D> liaisons_;
    std::string fichierPOV_;
    TDialogueOptionPac dialoguePrecedent_;
    bool ferme_ = false;
};

// The warning after a generation with fatal errors.
std::string MessageEchecGeneration(int nombreFatales);

} // namespace render
