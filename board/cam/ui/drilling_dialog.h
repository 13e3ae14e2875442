// The drilling dialog ("Fichier de perçage"): the drill file of a board as
// Excellon or ISO G-code, the tool magazine 1, the machine origin and
// mirrors, and the start of the machine driver on the file. The files are
// made by the drill file engine from the settings the dialog fills.
#pragma once

#include "board/cam/drill_files.h"
#include "board/cam/ui/cam_dialog_kit.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace foundation {
class TCAOGrid;
class TSaisieNombre;
} // namespace foundation

namespace cam {

class TDlg118 : public TDialogueFAO {
    Q_OBJECT
public:
    explicit TDlg118(model::TVardo& vd, QWidget* owner = nullptr);

    model::TVardo* Vd;
    model::TPosOrigine PosOrigine = model::TPosOrigine::poUser;
    TRepereUsinage RepereUsinage;
    TOptionPercage OptionPercage;
    std::string FichierISO, FichierEXL;

    void FormShow() override;
    // Reads the grid into magazine 1 and checks the two heights; false after
    // the warning.
    bool ValiderMagasin();
    // The settings of a file of that format, from the controls.
    TReglagesPercage Reglages(TFormatUsinage format);
    // "Créer le fichier de perçage" of the page of that format.
    void CreerFichier(TFormatUsinage format);
    void LancerLePilote(TFormatUsinage format);
    void DefinirNomsFichiers();
    void MettreAJourControles();
    void RemplirGrille();
    void OK() override;

    QPushButton *SB1, *SB2, *SB3, *SB10, *SB11, *SB12;
    QLineEdit *Edit10, *Edit11, *Edit20, *Edit21;
    QRadioButton *RBExl1, *RBExl2, *RBUnit1, *RBUnit2;
    QLabel *Label19, *Label20;
    foundation::TSaisieNombre *SNG, *SND, *SN1, *SN2;
    QCheckBox *CBExlInc1, *CBExlInc2, *CB18a, *CB18b, *CB18c;
    QCheckBox *CBIsoReduire, *CBFraiseD, *CBIsoAnciennes;
    QCheckBox *CB1, *CB2, *CBMy, *CBMx;
    QRadioButton *RBOr1, *RBOr2, *RBOr3;
    foundation::TCAOGrid* CAOGrid;
    QPushButton *ButtonM3, *BitBtnM1, *BitBtnM2, *BitBtn4, *Button1;
    QPushButton *BitBtnI1, *SpeedButtonI2, *BitBtn7, *SpeedButton2;
    TChoixDestination Destination;

private:
    void CreerPages();
};

// The check of the magazine grid's texts, rows 1 to 30 (diameter in mm with
// a decimal point, feed and speed whole numbers): the magazine read, or the
// warning's text.
struct TLectureMagasin {
    model::TOutil_P Magasin{};
    std::string Erreur;
};
TLectureMagasin LireGrilleMagasin(const foundation::TCAOGrid& grille);

} // namespace cam
