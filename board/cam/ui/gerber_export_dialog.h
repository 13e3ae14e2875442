// The Gerber export dialog ("Exporter [ Format Gerber ]"): the layer files
// in RS-274X or RS-274D and the pick-and-place file of a board, their names
// and folder, the number format, the pad filters and the text stroke width.
// Part of the settings live in the options record, the rest in the
// dialog-state file; the runs fill the exporter's settings record.
#pragma once

#include "board/cam/gerber_export.h"
#include "board/cam/ui/cam_dialog_kit.h"

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace cam {

class TDlg119 : public TDialogueFAO {
    Q_OBJECT
public:
    explicit TDlg119(model::TVardo& vd, TPoint origine, QWidget* owner = nullptr);

    model::TVardo* Vd;
    TPoint Origine;
    // Files 1 to 7, the pick-and-place file (index 7) and the aperture list.
    std::array<std::string, 8> Noms;
    std::string FichierApertures;
    TParamGerber ParamG;
    // What the last run did.
    TResultatGerber DernierResultat;

    void FormShow() override;
    // The option-backed controls into the options record; false when the
    // stroke width is not valid (the number control says why).
    bool RecopierOptions();
    void ChoisirDossier();
    void DefinirNomsFichiers(const std::string& dossier);
    bool VerifierNomsNonVides();
    bool LireNomsFichiers();
    void MettreAJourControles();
    void AfficherConseilFormat();
    // The exporter's settings from the controls and the options.
    TReglagesGerber Reglages();
    void SB25Click();
    void SB06Click();
    void SpeedButton4Click();
    void OK() override;

    // Files 1 to 7 and their edits, editor buttons.
    QCheckBox *CBCu, *CBCo, *CBTr, *CBIm, *CBImCu, *CBImCo, *CBBo;
    QPushButton *SB20, *SB21, *SB22, *SB23, *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QLineEdit *Edit20, *Edit21, *Edit22, *Edit23, *Edit24, *Edit25, *Edit26, *Edit27;
    QCheckBox* CBRen;
    QPushButton *Button1, *Button3, *Button4;
    foundation::TColorPanel *PanelCu, *PanelCo;
    QCheckBox *CB11, *CB31, *CB32, *CB33, *CB34;
    QCheckBox *CB17a, *CB17b, *CB17c, *CB16a, *CB16b, *CB16c, *CB16d, *CB18a, *CB18b, *CB18c;
    QCheckBox *CB12, *CB14, *CB15a, *CB15b, *CB35;
    QPushButton *SB25, *BitBtn4;
    QCheckBox *CB01, *CB02, *CB03, *CB04, *CB05, *CB1;
    QLabel *Lab1, *Lab2, *Lab3, *Lab4, *LabA;
    QPushButton *SB01, *SB02, *SB03, *SB04, *SB05, *SB06, *BitBtn5;
    QRadioButton *RB1, *RB2;
    QCheckBox* CBRotationModele;
    QPushButton* SpeedButton4;
    QLineEdit* Edit1;
    QPushButton *SB30, *Button2;
    QRadioButton *RB10, *RB11, *RB20, *RB21, *RBT1, *RBT2;
    foundation::TSaisieNombre *SNG, *SND, *SNT1, *SNT2;
    QLabel* PanFormat;
    TChoixDestination Destination;
    QCheckBox* CBJournal;

    std::array<QCheckBox*, kNbFichiersGerber> CasesFichiers() const;
    std::array<QLineEdit*, 8> Editions() const;

private:
    void CreerPages();
    // The row warning when the last ticked box of a filter row is unticked.
    void VerifierLigne(const std::vector<QCheckBox*>& ligne, const std::string& titre);
    void Editer(const std::string& fichier);
    bool arme_ = false;
    std::vector<QWidget*> titresFiltre_;
    QWidget *titreIm_ = nullptr, *titreTrou_ = nullptr, *titreBordure_ = nullptr;
};

} // namespace cam
