// The print dialog "Imprimer le vardo" (what to print, how, where on the
// sheet, with a live preview of the page), the large preview window
// "Aperçu avant impression", and the print itself through the side printing
// on the current printer. The board is never moved: its placement on the
// sheet is an offset of the preview and of the print.
#pragma once

#include "model/changement.h"

#include "foundation/ui/control_kit.h"
#include "model/board_document.h"
#include "render/print_setup.h"

#include <QDialog>
#include <QImage>

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace foundation {
class TJppPageControl;
class TSaisieNombre;
} // namespace foundation

namespace render {

class TDlg116 : public QDialog {
    Q_OBJECT
public:
    // The board (which outlives the dialog).
    explicit TDlg116(model::TVardo& vd, QWidget* parent = nullptr);
    ~TDlg116() override;

    model::TVardo& Vd;
    // The window of the board: the page setup and the title each take an
    // undo level of their own there (none: no undo level).
    model::IHoteChangement* Hote = nullptr;
    // The colour set loaded from a file.
    TJeuCouleurKV Couleur;
    // The board's sheet and the printer's page, as last drawn.
    TPage PageV;
    TPage PageI;
    // The placement of the board on the sheet.
    TPoint DepVardo;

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
    QLabel* PanelCMSCu;
    QLabel* PanelCMSCo;
    // "Configuration"
    foundation::TSaisieNombre* SNNbCopie;
    QRadioButton* RBco1;
    QRadioButton* RBco2;
    QRadioButton* RBco3;
    QRadioButton* RBco4;
    QPushButton* Btn5;
    QLabel* LabJeu;
    QPushButton* Btn2;
    QPushButton* Btn4;
    QPushButton* Btn3;
    QPushButton* BtnInfo;
    QCheckBox* RB100;
    QLabel* Label5;
    // "Titre"
    QRadioButton* RB8;
    QRadioButton* RB9;
    QRadioButton* RB10;
    QCheckBox* CB11;
    QCheckBox* CB12;
    QCheckBox* CB13;
    QPushButton* Button5;
    QLabel* Panel2;
    // "Avancé"
    QCheckBox* CB20;
    QCheckBox* CB21;
    foundation::TSaisieNombre* SN1;
    QRadioButton* RB400;
    QRadioButton* RB401;
    QRadioButton* RB402;
    QCheckBox* CB22;
    QCheckBox* CB23;
    QCheckBox* CB31;
    QCheckBox* CB24;
    QCheckBox* CB25;
    QCheckBox* CB26;
    QCheckBox* CB27;
    QCheckBox* CB28;
    QPushButton* Btn_C;
    QPushButton* Btn_B;
    QPushButton* Btn_I;
    QLabel* Label7;
    // Preview and buttons
    QLabel* Im1;
    QPushButton* SpeedButton1;
    QPushButton* BtnPrint;
    QPushButton* BtnFermer;
    QPushButton* BitBtn3;

    void FormShow();
    void FormDestroy();
    // Enable states of the controls.
    void EtatControles();
    // The dialog's choices (options and sheet included).
    TChoixImpression Choix() const;
    // The choices made the print state: the options take the track
    // smoothing and the colour set file, and the print state is built on
    // the current printer.
    TImpression RemplirParamImp();
    // The title as composed from the title boxes.
    std::string TitreCompose() const;
    // The page preview on an image (the dialog's and the large preview's).
    void DessinerSurImage(QImage& image);
    // The preview of the dialog drawn again.
    void Apercu();

    void BtnPrintClick();
    void BtnInfoClick();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Btn_Titre();
    void Btn5Click();
    // The colour set of the file made the dialog's; false (with a message)
    // when it cannot be read.
    bool ChargerJeuCouleur(const std::string& fichier);
    void Btn_CClick();
    void Btn_BClick();
    void Btn_IClick();
    void RBco1Click();
    void SN1Change();
    void Im1Click();
    void BitBtn3Click();

    // The full path of the colour set file.
    const std::string& FichierJeuCouleur() const { return fichierJeu_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void CreerSelection();
    void CreerConfiguration();
    void CreerTitre();
    void CreerAvance();
    void CreerApercuEtBoutons();
    void SuivreChangements(std::initializer_list<QAbstractButton*> choix);
    TPoint Placement(int nature) const;
    void ColorerPanneaux();
    std::string fichierJeu_;
    bool imprimante_ = false;
    bool ferme_ = false;
    // The controls that give one choice of the print each.
    foundation::TLiaisons<TChoixImpression> liaisons_;
    bool pret_ = false;
};

// The large preview of the print dialog's page; a click closes it.
class TDlg134 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg134(TDlg116& owner);
    model::TOrientationImprimante Orientation = model::TOrientationImprimante::poPortrait;
    QLabel* Im1;
    void FormShow();
    void Im1Click() { close(); }

protected:
    void showEvent(QShowEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    TDlg116& owner_;
};

} // namespace render
