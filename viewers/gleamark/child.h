// Gleamark's window: browses the footprint library folders D1 to D3 and Dx,
// lists their sub-folders and ".cps" footprints, draws one footprint or all
// the footprints of the list as a grid of cells, searches footprint names
// across the folders, opens a footprint in Rividuzov, moves one to the
// trash, copies the list and prints the cells. Its 3D tabs show the 3D
// model of each footprint from the association packs, its thumbnail beside
// the drawing, and write the scene of the model's package that POV-Ray
// renders.
#pragma once

#include "document/ui/footprint_browser.h"
#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/component.h"
#include "render/drawing.h"
#include "render/pack_files.h"
#include "scene3d/scene_writer.h"
#include "viewers/footprint_pages.h"
#include "viewers/library_search.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace foundation {
class TJppPageControl;
class TSaisieNombre;
} // namespace foundation

namespace viewers {

using document::TModeGrille;
using document::TModeVisu;
using document::TOldRecherche;

class TChild : public QWidget,
               public document::TParcoursEmpreintes,
               public document::TListesParcours {
    Q_OBJECT
public:
    explicit TChild(QWidget* parent = nullptr);
    ~TChild() override;

    int DimGrille = 400;
    std::string Fichier_CPS;
    TOption Option;
    std::array<std::string, 3> Dossiers;
    // Bottom of the last cell of the "all" drawing, pixels.
    int PlageDefilement = 0;

    // 3D: the main pack's lines followed by the personal pack's.
    foundation::TStringList Pack_SL;
    render::TLAssign LAssign;
    bool Pack_LectureOK = false;
    bool Pack_Erreur = false;
    std::string FichierPOV_Image;
    std::string FichierPOV_Intro;
    std::string FichierIni; // never set here: per-model options are asked each time
    std::string Pack_Ligne;
    scene3d::TOptionVue3D OptionVue3D;
    int TaillePanImage = 1;

    // Controls besides the browser's own.
    QToolButton *SBX, *SBcDx;
    foundation::TJppPageControl* JPP;
    QCheckBox *CBGd, *CBPP;
    QPushButton *BitBtn3, *BtnPrint, *BitBtn4, *BitBtn2, *BitBtn1, *BitBtn5;
    QLabel *LabNb, *LabGrille, *LabNomValeur;
    QWidget* PanInfo;
    QLabel *LabSym1, *LabSym2;
    QLabel *Lab3D, *LabPack, *LabPackperso, *LabDirPVengine, *LabDirImage;
    QCheckBox *CBshow1, *CBShow2;
    QPushButton *Button4, *Button1, *BitBtn7, *BitBtn6;
    QRadioButton *RBVue1a, *RBVue1b, *RBVue2, *RBVue3, *RBVue4, *RBVue5, *RBVue6;
    QCheckBox *CB_Valeur, *CBZp, *CBQuadV, *CBZm, *CBRot, *CBCoupe;
    QLineEdit* Edit_Valeur;
    QRadioButton *RBGrille1, *RBGrille2, *RBGrille3, *RBnom1, *RBNom2;
    foundation::TSaisieNombre* SNNbLigne;
    QWidget* PanVignette;
    QLabel *LabVignette, *Im;
    QMenu* PPm1;
    QAction *PPM1_Ouvrir, *PPM1_Supprimer, *PPM1_Agrandir;

    // The folder of D1, D2, D3 (index 1 to 3) or Dx (4).
    std::string DossierBibliotheque(int index) const;
    bool RemplirListeDossiers();
    void SBDossierClick(int index);
    void LBDirClick(bool force = false);
    void ListerEmpreintes(const std::string& dossier);
    void FLBClick();
    void LBCClick();
    void LireEmpreinte(const std::string& chemin);
    void AfficherInfo(int k);
    std::string TexteNom(int k) const;
    void MettreAJourCommandes();
    void Dessiner();
    // The cell of the "all" drawing under the area point; -1 for none.
    int CelluleSous(int x, int y) const;
    void SBPMouseMove(int x, int y);
    // Prepares the popup menu for the area point (its captions and
    // enabling) without showing it.
    void PreparerMenu(int x, int y);
    void PPM1_OuvrirClick();
    void PPM1_SupprimerClick();
    void PPM1_AgrandirClick();
    void BitBtnC1Click();
    void BitBtnC2Click();
    // Takes the results found so far; at the search's end restores the
    // buttons and the count.
    void RecevoirResultats();
    bool RechercheEnCours() const;
    void BitBtn3Click();
    void BtnPrintClick();
    void ConfigurerDx();
    void FormShow();
    // 3D tabs.
    void LirePacks();
    void AfficherModele3D(const std::string& nom);
    void DimensionnerVignette();
    void ImMouseDown(bool boutonGauche);
    void CBShow2Click();
    void RBVue1aClick();
    void Button4Click();
    void Button1Click();
    void BitBtn6Click();
    // Writes the scene of the line into the folder; false (and the warning
    // kept for BitBtn6Click) when the template scene is missing.
    bool CreerScenePOV(const std::string& ligne, const std::string& dossier);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void LireOptions();
    void LireAffichage();
    render::TEtatDessin EtatDessin(double zoom, int32_t dx, int32_t dy, uint8_t cible) const;
    void DessinerUn();
    void DessinerTous();
    void ImprimerPages();
    void MettreAJourBulles();
    void ChoisirMode(TModeVisu mode);
    std::string dossierFichiers_;
    TRechercheEmpreintes recherche_;
    QTimer* minuterie_;
    render::TJeuCouleurKV couleurs_;
};

} // namespace viewers
