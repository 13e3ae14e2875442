// Orbisk's footprint browser ("Chercher un composant"): the three footprint
// library folders, one footprint or every footprint of a sub-folder drawn
// in fixed colours, the search of footprint files by name, and the name of
// the chosen footprint handed back to the caller (the package of a pack
// line). It can open on a search for a given name.
#pragma once

#include "document/ui/footprint_browser.h"
#include "foundation/types.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace scene3d {

// The results the browser hands back.
inline constexpr int kModalOK = 1;
inline constexpr int kModalClose = 7;

using document::TModeGrille;
using document::TModeVisu;

struct TOptionLocale {
    bool Afficher = false;        // "Afficher le nom"
    bool AfficherDossier = false; // "Afficher le dossier"
    bool Numeroter = false;       // "Numéroter"
};

class TDlg135 : public QDialog, public document::TParcoursEmpreintes {
    Q_OBJECT
public:
    explicit TDlg135(QWidget* owner = nullptr);
    ~TDlg135() override;

    // In: the package to show (with Action_OuvrirEtVoirBoitier); out: the
    // chosen footprint's name, its file name without extension.
    std::string Boitier;
    // kModalOK after a choice or OK; kModalClose otherwise, also when the
    // dialog is closed by its title bar.
    int Modal_Result = kModalClose;
    bool Action_OuvrirEtVoirBoitier = false;
    // Told the chosen name (the main window's package box).
    std::function<void(const std::string&)> ChoisirBoitier;

    TOptionLocale Ol;
    int DimGrille = 400;
    int DerniereRecherche = 0; // 0: the folder's list, 1: the last search
    std::string Abreviation;
    foundation::TStringList SLC;
    foundation::TDossiersBibliotheque Dossiers;
    foundation::TFileSearch FS;
    // Footprint files read from disk.
    int NbLectures = 0;

    // Controls besides the browser's own.
    QPushButton* SBRividuzov;
    QRadioButton *RB20, *RBCu, *RBCo, *RB23;
    QCheckBox* CBMirroir;
    QPushButton *BtnOK, *BtnClose, *BtnAide;
    QLabel *LabSym, *Lab_EM, *Lab_CMS;
    QTabWidget* Pages;
    QWidget *PageDossier, *PageRecherche, *PagePlacement;

    void FormShow();
    void ChoisirDossier(int index);
    void ListerSousDossiers();
    void LBDirClick();
    void ListerFichiers();
    void FLBClick();
    void LBCClick();
    void Chercher();
    void Redessiner();
    void DessinerUn();
    void DessinerTous();
    int CelluleSous(int x, int y) const;
    void SourisDeplacee(int x, int y);
    void SourisAppuyee(Qt::MouseButton bouton, int x, int y);
    void BtnOKClick();
    void Activer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void LireComposant(const std::string& chemin);
    void AppliquerFace();
    void Rappels();
    void AfficherInfo(int index);
    void Choisir(const model::TComposant& c);
    render::TCacheEmpreintes cache_;
    std::string sousDossier_;
    foundation::TStringList fichiersDossier_;
};

// The browser made once for the program's run.
TDlg135& Dlg135();
// Shows the browser modally over the window: on the package `boitier`
// (voir) or to choose one. Returns Modal_Result; boitier takes the chosen
// name after a choice.
int OuvrirNavigateur(QWidget* parent, bool voir, std::string& boitier);

} // namespace scene3d
