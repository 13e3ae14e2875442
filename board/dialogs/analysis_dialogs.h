// The two check dialogs of a board: "Analyser le vardo" (analysis report,
// comparison file, comparison with the schematic, clearance check with its
// preset gaps, ratsnest list) and "Analyser les segments (0°, 45°, 90 °)"
// (segments off the four directions within a tolerance). Neither changes
// the board: they fill the window's highlight lists.
#pragma once

#include "board/nets/board_analysis.h"
#include "model/liste_objet.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}

namespace model {
class TVardo;
class TPastille;
class TSegment;
class TBordure;
} // namespace model

namespace dialogs {

class TDlg121 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg121(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg121() override;

    model::TVardo* Vd;
    model::TVueObjet<model::TPastille>* ListPasBrille = nullptr;
    model::TVueObjet<model::TSegment>* ListSegBrille = nullptr;
    model::TVueObjet<model::TBordure>* ListBorBrille = nullptr;
    foundation::TTaille TailleEcran{0, 0, 0, 0};
    // The clearance check found faults (the three lists hold them).
    bool AlerteDRC = false;
    std::string FichierRAP, FichierTRC, FichierCOP, FichierTRA;

    void FormShow();
    // "Créer un rapport d'analyse".
    void CreerRapport();
    // "Créer un fichier TRC".
    void CreerTRC();
    // "Comparer les 2 fichiers".
    void Comparer();
    // "Analyser": the clearance check; false when it did not run.
    bool AnalyserDRC();
    // "Afficher les réseaux".
    void AfficherReseaux();
    // The gap of the clearance check (1/100 mm).
    double Ecart() const;
    void ActualiserEtats();

    render::TCadreDialogue Cadre;
    QPushButton *SB1, *SB2, *SB03;
    QLabel *L_RAP, *L_TRC;
    QLineEdit *Edit_TRA, *Edit_TRC;
    QPushButton *BtnTRA, *BtnTRC, *SB10, *SB11, *SB15;
    QCheckBox* CBTra;
    QRadioButton *RB_DRC1, *RB_DRC2;
    QCheckBox* CB_DRC;
    QRadioButton *RBDrc1, *RBDrc2, *RBDrc3, *RBDrc4;
    foundation::TSaisieNombre* SNDrc4;
    QPushButton* SpeedButton3;
    QCheckBox* CBChevelu;
    QPushButton* SpeedButton1;
    QPushButton *BtnOK, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    bool ferme_ = false;
};

class TDlg136 : public QDialog {
    Q_OBJECT
public:
    // Reads the stored control states.
    explicit TDlg136(model::TVardo& vd, QWidget* owner = nullptr);
    // Stores them.
    ~TDlg136() override;

    model::TVardo* Vd;
    model::TVueObjet<model::TSegment>* ListSBrille = nullptr;
    // Segments were found and are in ListSBrille.
    bool Refresh = false;

    // The tolerance chosen, degrees.
    double Tolerance() const;
    // The check; stays open only on an invalid "Autre" value.
    void OK();

    QRadioButton *RB1, *RB2, *RB3, *RB4;
    foundation::TSaisieNombre* SN;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ecrit_ = false;
};

} // namespace dialogs
