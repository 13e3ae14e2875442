// The CAD import dialog ("Importer un fichier DXF ou DWG"): the drawing
// shown in its navigator with its layers, the conversion options, OK that
// converts the shown drawing into the footprint C, the conversion of every
// drawing of the folder into ".cps" files, and the text description of the
// drawing's entities opened in the text editor.
#pragma once

#include "footprint/cad/cad_conversion.h"
#include "footprint/cad/cad_drawing.h"
#include "foundation/ui/control_kit.h"
#include "model/component.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QFrame;

namespace foundation {
class TCheckListBox;
class TWait;
class IFenetreAttente;
} // namespace foundation

namespace footprint {

class TChild;
class TMDI;
class TNavigateurCAO;

// The filter of the import command's open dialog: every extension of the
// table, then each kind.
std::string FiltreFichiersCAO();

class TDlgCAD : public QDialog {
    Q_OBJECT
public:
    // dossierCAO: the last CAD folder, shared with the frame's import
    // command (none: kept by the dialog alone).
    explicit TDlgCAD(QWidget* owner = nullptr, std::string* dossierCAO = nullptr);
    ~TDlgCAD() override;

    std::string FichierCAD;
    std::unique_ptr<model::TComposant> C;
    // The shown drawing (none before a drawing could be read).
    std::unique_ptr<cad::TDessin> FsgCADImage_Apercu;
    std::string ConversionParLot_Dossier;
    std::string ConversionParLot_DernierFichier;
    TCalqueCAD CalqueCAD;

    // The controls restored, the enable rules, the drawing opened.
    void FormShow();
    // Opens the file into the shown drawing; false (the previous drawing
    // still shown) when it does not exist, its extension is outside the
    // table, or it cannot be read (said in a message).
    // Its layer list is rebuilt, every box checked.
    bool OuvrirDessin(const std::string& fichier);
    // "Ouvrir ( DXF / DWG )".
    void BitBtnDXFClick();
    void ActualiserActivation();
    // A layer box, "Tous", "Aucun": the drawing's layers follow the boxes.
    void CalquesChanges();
    // "Tous" (true), "Aucun" (false).
    void CocherTout(bool coche);
    void Elargir();
    void Retrecir();
    // Validates, converts (unless a batch just did) and closes with OK.
    void OK();
    void ConversionParLot();
    // "Sauver comme texte".
    void SauverCommeTexte();
    // The "Avancé" values of the controls.
    TReglagesCAD Reglages() const;
    // The names of the checked layers.
    std::vector<std::string> CalquesCoches() const;

    // The file the entity text is saved to (proposed: the drawing with
    // ".txt"); empty when cancelled. Tests replace it.
    std::function<std::string(QWidget*, const std::string& propose)> DemanderFichierTexte;

    foundation::TJppPageControl* JPP = nullptr;
    QFrame* PanDXF = nullptr;
    TNavigateurCAO* FsgPaintBox = nullptr;
    QFrame* PanelCalque = nullptr;
    QLabel* LabNbCalque = nullptr;
    foundation::TCheckListBox* CLBCalque = nullptr;
    QLabel* LabNbSelection = nullptr;
    QPushButton* BtnPlus = nullptr;
    QPushButton* BtnMoins = nullptr;
    QPushButton* BtnTous = nullptr;
    QPushButton* BtnAucun = nullptr;
    QLabel* LabTousCalques = nullptr;
    QPushButton* BtnTxt = nullptr;
    foundation::TSaisieNombre* SNCD = nullptr;
    foundation::TSaisieNombre* SNCT = nullptr;
    QCheckBox* CBC = nullptr;
    QCheckBox* CBDecT = nullptr;
    foundation::TSaisieNombre* SNTX = nullptr;
    foundation::TSaisieNombre* SNTY = nullptr;
    QCheckBox* CBNoirT = nullptr;
    QCheckBox* CBNoirC = nullptr;
    foundation::TSaisieNombre* SNSp = nullptr;
    foundation::TSaisieNombre* SNEl = nullptr;
    QCheckBox* CBArcR = nullptr;
    foundation::TSaisieNombre* SNArcR = nullptr;
    QCheckBox* CBArcA = nullptr;
    foundation::TSaisieNombre* SNArcA = nullptr;
    QCheckBox* CBCercle = nullptr;
    foundation::TSaisieNombre* SNCercle = nullptr;
    QCheckBox* CBTRes = nullptr;
    QLineEdit* EditAbr = nullptr;
    QCheckBox* CBConv2 = nullptr;
    QCheckBox* CBConv3 = nullptr;
    QPushButton* BtnConversionLot = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtnDXF = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreerApercu();
    void CreerAvance();
    void CreerInformation();
    void RemplirCalques();
    void MontrerSelection();
    bool Valider();

    std::string dossierPropre_;
    std::string* dossierCAO_;
    std::unique_ptr<foundation::TWait> attente_;
    foundation::IFenetreAttente* attenteAvant_ = nullptr;
    bool montre_ = false;
};

// How the import command runs the dialog: shown modally by default; tests
// replace it. The modal result (QDialog::Accepted on OK).
std::function<int(TDlgCAD&)>& ExecutionDlgCAD();

// The footprint window of a footprint imported from a drawing: a new
// footprint named after the drawing with ".cps", holding a copy of c, its
// coordinate frame's origin and second reference on the corners of c's
// frame, shown whole.
TChild* CreerFenetreImport(TMDI& frame, const model::TComposant& c, const std::string& dessin);

// The import command after its open dialog: the CAD import dialog on the
// drawing; on OK the footprint opens in a new window. The new window, or
// none when the dialog was cancelled.
TChild* ImporterDessinCAO(TMDI& frame, const std::string& dessin);

} // namespace footprint
