// The footprint search dialog ("Chercher un composant"): browses the three
// footprint library folders, searches footprint files by name, previews one
// footprint or a grid of a whole folder, and hands the chosen footprint to
// the board window, which then places it with the mouse.
#pragma once

#include "document/ui/footprint_browser.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace dialogs {

// The board window as this dialog sees it: it receives the footprint to
// place (a copy; the window enters its placing mode with it).
class IRecepteurComposant {
public:
    virtual ~IRecepteurComposant() = default;
    virtual void PlacerNewComposant(const model::TComposant& composant) = 0;
};

using document::TModeGrille;
using document::TModeVisu;
using document::TOldRecherche;

class TDlg135 : public QDialog,
                public document::TParcoursEmpreintes,
                public document::TListesParcours {
    Q_OBJECT
public:
    explicit TDlg135(QWidget* owner = nullptr);
    ~TDlg135() override;

    // The window that receives the chosen footprint (none: nothing is
    // handed over).
    IRecepteurComposant* Fenetre = nullptr;

    int TaillePanImage = 1;
    std::string Abreviation;
    foundation::TStringList Pack_SL;
    bool Pack_LectureOK = false;
    foundation::TDossiersBibliotheque Dossiers;
    foundation::TFileSearch FS;
    // Footprint files read from disk (the grid cache counts too).
    int NbLectures = 0;
    // Bottom of the grid's last row, in pixels.
    int PlageDefilement = 0;

    // Controls besides the browser's own.
    QToolButton* SBZaz;
    QRadioButton *RB20, *RBCu, *RBCo, *RB23;
    QCheckBox *CBGd, *CBMirroir;
    QCheckBox *CBch1, *CBch2, *CBch3, *CBCh4, *CBshow1, *CBShow2;
    QPushButton *BitBtn1, *BtnOK, *BitBtn5, *BitBtn2;
    QLabel *LabSym, *Lab_EM, *Lab_CMS;
    QLabel *Lab3D, *LabPack, *LabPackperso, *LabVi, *Lab3D1, *Lab3D2a, *Lab3D2b, *Lab3D2c, *Im;
    QWidget *PanVignette, *PagePlacement;

    void InitDossiers();
    void FormShow();
    void ListerSousDossiers();
    void ChoisirDossier(int index);
    void LBDirClick();
    void FLBClick();
    void LBCClick();
    void Chercher();
    void LirePacks();
    void Redessiner();
    // The grid cell under a preview point; -1 for none.
    int CelluleSous(int x, int y) const;
    void SourisDeplacee(int x, int y);
    void SourisAppuyee(Qt::MouseButton bouton, int x, int y);
    void BtnOKClick();
    void SBZazClick();
    void AfficherInfo(int index);
    void Activer();
    void DimensionnerVignette();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void LireComposantCourant(const std::string& chemin);
    void ChargerOptionsPlacement();
    void StockerOptionsPlacement();
    void Rappels();
    void OuvrirSousDossier();
    void DessinerUn();
    void DessinerTous();
    void Livrer(model::TComposant& c, platform::TPoint origine);
    render::TCacheEmpreintes cache_;
    std::string dossierOuvert_;
};

// The dialog made once for the program's life (made at the first call, and
// again when the window it was shown over has gone with it).
TDlg135& Dlg135();
// Shows the dialog modally for the board window: the button
// "Chercher un composant" and the keys "," and "?" call this.
void ChercherComposant(IRecepteurComposant* fenetre, QWidget* parent = nullptr);

} // namespace dialogs
