// The options dialog of the board program ("Options"): ten pages shown
// through a tree, editing the options in force and the board program's
// folders of the family's folder record.
//
// The controls hold the edits; the options in force and the folder record
// change only when OK accepts the values (or when "Initialiser" is
// confirmed, which resets them at once). Cancel therefore leaves everything
// as it was, colours and folders included.
#pragma once

#include "foundation/folder_options.h"
#include "foundation/ui/control_kit.h"
#include "model/board_options.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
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

namespace dialogs {

class TDlgOption : public QDialog {
    Q_OBJECT
public:
    explicit TDlgOption(QWidget* owner = nullptr);

    // 1, 2 or 3 opens the dialog on "Préférences", "Dossiers" or "Couleurs";
    // any other value on the first page.
    int IndiceTabSheetActive = 0;
    int OldNbNiveauAnnulation = 0;
    bool InitEnCours = true;

    // The handlers, as the buttons run them.
    void FormShow();
    void OK();
    void Initialiser();
    void CouleursDefaut();
    // The colour sets: the chosen file (the buttons ask for it first).
    void SauverJeuCouleur(const std::string& fichier);
    void OuvrirJeuCouleur(const std::string& fichier);
    // The two "Défaut" buttons of the folder page: the board program's
    // folders, or those of the schematic-and-board pair.
    void DossiersDefaut(foundation::TSoft soft);
    // Takes a folder chosen for a label, as its "Parcourir..." does.
    void ChoisirDossier(QLabel* label, const std::string& dossier);
    void ListerIcones();
    // The number of struck-out folder labels, as LabDossier counts them.
    int NbDossierAbsent() const { return nbDossierAbsent_; }

    QTreeWidget* TV;
    foundation::TJppPageControl* JPP;
    QPushButton* BtnInitialiser;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

    // "Préférences"
    QCheckBox *CB200, *CB205, *CB210, *CB235, *CB225, *CB230, *CB240;
    QLineEdit* Edit1;
    QPushButton* Button8;
    QLineEdit* EditDevise;
    // "Dossiers"
    QLabel *Ltyp, *LZaz1, *LZaz2, *LZaz3, *LNet, *LFao, *Lblo;
    QLabel *LabIni1, *LabIni2, *LabDossier;
    QPushButton *Button113, *Button4;
    // "Couleurs"
    std::array<foundation::TColorPanel*, 20> ColorPanel{};
    std::array<QLabel*, 20> LabCouleur{};
    QPushButton *Button1, *BitBtn4, *BitBtn5;
    // "Affichage"
    QCheckBox *CB300, *CB305, *CB301, *CB320, *CB321, *CB322, *CB325, *CB335, *CB336, *CB351;
    foundation::TSaisieNombre *SN1, *SN2;
    QPushButton* Button5;
    // "Ouverture"
    QCheckBox* CB201;
    QPushButton* Button3;
    QCheckBox *CV1, *CV2, *CV3, *CV5, *CV6, *CV7, *CV11, *CV12, *CV13, *CV16, *CV14, *CV15;
    QComboBox *CBZ, *CBA, *CBL, *CBG;
    QCheckBox *CB400, *CB410, *CB411, *CB420;
    // "Piste"
    QCheckBox *CB510a, *CB510b, *CB500, *CB512, *CB513;
    foundation::TSaisieNombre *SN40, *SN41, *SN42, *SN43;
    QComboBox* CBFContour;
    QRadioButton *RB300, *RB301, *RB302;
    // "Edition"
    QCheckBox *CB101, *CB102, *CB103a, *CB103b, *CB104, *CB105, *CB100;
    // "Souris"
    QRadioButton *RBWheel0, *RBWheel1, *RBWheel2;
    foundation::TSaisieNombre* SNZoom;
    QCheckBox *CB520, *CB530, *CB540, *CB531;
    // "Avancé"
    QRadioButton *RB1, *RB2, *RB3;
    foundation::TSaisieNombre *SNA1, *SNA2, *SNG1, *SNG2, *SNL1, *SNL2;
    QRadioButton *RBAF1, *RBAF2;
    QCheckBox* CBAF;
    QLineEdit *E11, *E12, *E13, *E21, *E22, *E23;
    // "Sauvegarde"
    QCheckBox* CB600;
    foundation::TSaisieNombre* SN600;
    QCheckBox *CB610, *CB620;
    foundation::TSaisieNombre* SN620;
    QCheckBox* CB630;
    QLabel* LBak;
    QPushButton* Button600;
    QCheckBox* CB635;
    foundation::TSaisieNombre* SN621;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A folder label and the field of the folder record it shows.
    struct TLabelDossier {
        QLabel* Label;
        std::string foundation::TOptionDossier::*Champ;
    };

    void CreerPreferences();
    void CreerDossiers();
    void CreerCouleurs();
    void CreerAffichage();
    void CreerOuverture();
    void CreerPiste();
    void CreerEdition();
    void CreerSouris();
    void CreerAvance();
    void CreerSauvegarde();
    void ConstruireCaptions();

    // Steps 1 to 5 of showing: every control from the options in force and
    // the working copy of the folder record.
    void ChargerControles();
    void ChargerDossiers();
    void ChargerCouleurs(const foundation::TJeuCouleurKV& jeu);
    foundation::TJeuCouleurKV CouleursPanneaux() const;
    void CompterDossiersAbsents();
    void ActualiserEtats();

    // The fields in validation order; the first that fails shows its
    // message and gives false.
    bool ValeursValides();
    // The controls' values into the records.
    void LireControles(model::TOption& o, foundation::TOptionDossier& d) const;

    void ParcourirDossier(QLabel* label, bool informerSiLectureSeule, bool compter);
    void ParcourirEditeur();
    void LancerQuillet();

    // The controls that show and edit one field of the options each.
    foundation::TLiaisons<model::TOption> liaisons_;
    std::vector<TLabelDossier> dossiers_;
    // The folder record as the dialog edits it, applied on OK.
    foundation::TOptionDossier dossier_;
    int nbDossierAbsent_ = 0;
};

// What the main frame's options command does: the dialog on that page,
// shown modally over owner; its modal result (1 = OK).
int ExecuterDlgOption(QWidget* owner, int page);

} // namespace dialogs
