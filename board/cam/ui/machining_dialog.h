// The machining dialog ("Usinage du circuit"): the settings of isolation
// milling (engraving, drilling, cut-out, end position, HPGL, origin and
// mirrors, destination, comments), the calculation parameters of the
// milling engine, the drilling magazine of machining (magazine 2), and the
// commands that write the ISO and HPGL files, preview the engraving on the
// board and check the largest cutter the board allows.
#pragma once

#include "board/cam/machining_files.h"
#include "model/liste_objet.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace foundation {
class TCAOGrid;
class TJppPageControl;
class TSaisieNombre;
} // namespace foundation

namespace model {
class TBordure;
class TPastille;
class TSegment;
class TVardo;
} // namespace model

namespace cam {

// A file the dialog asks of the user: a machining file when the destination
// is "Emplacement demandé", or a magazine file.
struct TDemandeFichier {
    bool Ouvrir = false;
    std::string Titre;
    // "Text|*.ext" filters.
    std::string Filtre;
    std::string Extension;
    // The path proposed (folder and name).
    std::string Propose;
};

// Where the files go: the file dialog in the program, a fake in tests.
class IEmplacementFichier {
public:
    virtual ~IEmplacementFichier() = default;
    // The path chosen, or nothing when the user cancels.
    virtual std::optional<std::string> Demander(const TDemandeFichier& demande) = 0;
};

// The open and save dialogs of the desktop.
class TEmplacementDialogue : public IEmplacementFichier {
public:
    explicit TEmplacementDialogue(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> Demander(const TDemandeFichier& demande) override;

private:
    QWidget* parent_;
};

class TDlg125 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg125(QWidget* owner = nullptr);
    ~TDlg125() override;

    // ---- Set by the caller before showing
    model::TVardo* Vd = nullptr;
    model::TPosOrigine PosOrigine = model::TPosOrigine::poBasGau;
    model::TVueObjet<model::TPastille>* ListPBrille = nullptr;
    model::TVueObjet<model::TSegment>* ListSBrille = nullptr;
    model::TVueObjet<model::TBordure>* ListBBrille = nullptr;
    // The board window's order list, which the preview fills (not owned).
    TListOrdre* ListOrdreChild = nullptr;
    // The board has never been saved: it has no folder of its own.
    bool JamaisEnregistre = false;
    // Where the files are asked for; the file dialogs when not set.
    IEmplacementFichier* Emplacement = nullptr;

    // ---- Results for the caller
    bool RAZListBrille = false;
    bool ShowListBrille = false;

    // ---- State
    TRepereUsinage RepereUsinage;
    std::string FileH1, FileH2, FileH3, FileISO1, FileISO2, FileISO3;
    TParamCalcul ParamCalcul = kParamCalculDefaut;
    TListOrdre LOrdreCu, LOrdreCo, LOrdreIm;
    // The last generation's outcome.
    TResultatUsinage Resultat;

    // ---- Handlers and helpers
    void FormShow();
    void FormDestroy();
    void OK();
    void LireRepere();
    void LireOptionsDialogue();
    void ChoisirDestination();
    void ActualiserLibelles();
    void AfficherDiametres();
    void AfficherMagasin();
    bool LireMagasinGrille();
    // The settings record of the machining writer, as the dialog stands.
    TReglagesUsinage Reglages();
    void SB15Click();
    void SB06Click();
    void SpeedButton1Click();
    void VerifierDiametreMaximum();
    // The preview of side 1 copper, 2 component side, 3 silkscreen.
    void SBCuClick(int tag);
    void CBMx0Click();
    void CBMx1Click();
    void BitBtnM1Click();
    void BitBtnM2Click();
    void Button1Click();
    void BitBtn4Click();
    void EditerFichierSortie(const std::string& fichier);

    // ---- Controls
    QTreeWidget* TV;
    foundation::TJppPageControl* PageControl;
    // "ISO"
    QCheckBox *CbIsoCu, *CBIsoCo, *CBIsoIm;
    QCheckBox *CBiso_G, *CBiso_D, *CBiso_P;
    QLabel *LabG1, *LabG2, *LabG3;
    QToolButton *SB10, *SB11, *SB12;
    QPushButton* SB15;
    QPushButton *SpeedButton1, *SpeedButton2;
    QPushButton *SBCu, *SBCo, *SBIm;
    QLabel* LabD1;
    // "Option ( ISO )"
    foundation::TSaisieNombre *SNG1, *SNG2, *SNG3, *SNG4, *SNG5, *SNG6;
    QLabel *LabDG, *LabDD, *LabDH;
    foundation::TSaisieNombre *SNP1, *SNP2;
    QCheckBox *CBIsoReduire, *CBFraiseD0;
    foundation::TCAOGrid* CAOGrid;
    QPushButton *BitBtnM1, *BitBtnM2, *ButtonM3, *BitBtnI1, *SpeedButtonI2, *Button1, *BitBtn4;
    foundation::TSaisieNombre *SND1, *SND2, *SND3, *SND4, *SND5VUsi, *SND5VZ, *SND6;
    foundation::TSaisieNombre *SNDFin_X, *SNDFin_Y;
    // "HPGL"
    QCheckBox *CBhpglCu, *CBhpglCo, *CBhpglIm, *CBhpgl_D, *CBhpgl_P;
    QLabel *Lab1, *Lab2, *Lab3;
    QToolButton *SB01, *SB02, *SB03;
    QPushButton* SB06;
    QPushButton *SpeedButton3, *SpeedButton4;
    QPushButton *SBCuH, *SBCoH, *SBImH;
    QLabel* LabD2;
    // "Option ( HPGL )"
    foundation::TSaisieNombre *SN1, *SN2, *SN20;
    QCheckBox* CB20;
    // "Option ( Commun )"
    foundation::TSaisieNombre* SN3;
    QRadioButton *RBOr1, *RBOr2, *RBOr3;
    QCheckBox *CBMx0, *CBMx1, *CBMy;
    QRadioButton *RBDest1, *RBDest2, *RBDest3;
    QLabel *Label_dest1, *Label_dest2;
    QCheckBox *CBOutil, *CBCom, *CBEnt, *CBParam;
    // The former ISO lines, for a machine driver that relies on them (the
    // setting the drilling dialog shares).
    QCheckBox* CBIsoAnciennes;
    QPushButton *BtnOK, *BtnCancel, *BitBtn3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<std::string> Demander(const TDemandeFichier& d);
    std::string NomVardo() const;
    std::unique_ptr<IEmplacementFichier> emplacementDialogue_;
    bool montre_ = false;
    bool ferme_ = false;
};

} // namespace cam
