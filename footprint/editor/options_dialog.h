// The footprint designer's options dialog ("Options"): eight pages in a page
// control beside a tree ("Préférences", "Dossier", "Couleurs", "Ouverture",
// "Souris", "Menu Edition", "Affichage", "Avancé"), and OK, Cancel, Help and
// "Initialiser". OK stores the controls into the options in force and writes
// the options file; Cancel changes nothing. "Initialiser" resets this
// program's own options; the footprint folders, shared by every program of
// the family, are reset only after a question of their own that names them.
#pragma once

#include "footprint/designer_options.h"
#include "foundation/folder_options.h"
#include "foundation/ui/control_kit.h"

#include <QDialog>

#include <array>

class QTreeWidget;

namespace footprint {

class TDlgOption : public QDialog {
    Q_OBJECT
public:
    explicit TDlgOption(QWidget* owner = nullptr);

    void FormShow();
    void OK();
    void Initialiser();
    void ListerIcones();
    void LancerQuillet();

    foundation::TJppPageControl* JPP = nullptr;
    QTreeWidget* TV = nullptr;
    std::array<foundation::TColorPanel*, kNbCouleurs> PanCouleur{};
    QCheckBox* CBExportNB = nullptr;
    QCheckBox* CBExportNG = nullptr;
    QCheckBox* CBIconeFR = nullptr;
    QRadioButton* RBWheel0 = nullptr;
    QRadioButton* RBWheel1 = nullptr;
    QRadioButton* RBWheel2 = nullptr;
    foundation::TSaisieNombre* SNZoom = nullptr;
    foundation::TSaisieNombre* SNCoef = nullptr;
    foundation::TSaisieNombre* SNAccro1 = nullptr;
    foundation::TSaisieNombre* SNAccro2 = nullptr;
    foundation::TSaisieNombre* SNGrille1 = nullptr;
    foundation::TSaisieNombre* SNGrille2 = nullptr;
    QComboBox* CBZoom = nullptr;
    QComboBox* CBAccro = nullptr;
    QComboBox* CBGrille = nullptr;
    std::array<QLabel*, 3> LabZaz{};
    QLabel* LabIni1 = nullptr;
    QLabel* LabIni2 = nullptr;
    QLabel* LabDossier = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnHelp = nullptr;
    QPushButton* BtnInitialiser = nullptr;
    QPushButton* BtnListerIcones = nullptr;
    QPushButton* BtnQuillet = nullptr;
    // Set while the controls are being loaded: their handlers stay silent.
    bool InitEnCours = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreerPreferences();
    void CreerDossier();
    void CreerCouleurs();
    void CreerOuverture();
    void CreerSouris();
    void CreerEdition();
    void CreerAffichage();
    void CreerAvance();
    void ChargerControles();
    void ActualiserZoom();

    foundation::TLiaisons<TOption> liaisons_;
    bool montre_ = false;
};

// The dialog shown modally over owner; its modal result (1 = OK).
int ExecuterDlgOption(QWidget* owner);

} // namespace footprint
