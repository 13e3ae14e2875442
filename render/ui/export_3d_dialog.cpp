/*
 * Gathers the choices for a 3D picture of a board, writes the scene file and can start the
 * renderer on it. The page builders bind most controls to fields of TChoixExport3D through
 * liaisons_, and Choix() reads them back as one value. Folders take another way: FormShow fills
 * them from the shared folder options and LireDossiers puts them back, which has to happen before
 * a generation. The OK, POV and image buttons all go through Generer, which asks vd_ for a fresh
 * scene; only the image button goes on to launch the renderer. States and folders are written on
 * destruction, after Cancel too.
 */
#include "render/ui/export_3d_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/folder_choice.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "platform/errors.h"
#include "render/pack_files.h"
#include "render/pov_renderer.h"
#include "render/ui/dialog_frame.h"
#include "render/ui/model_options_3d_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace render {

using namespace foundation::kit;
using foundation::Q;
using foundation::TModeSN;
using foundation::TSaisieNombre;

namespace {

foundation::TColorPanel* PanneauCouleur(QWidget* parent, const Nom& nom, platform::TColor c) {
    foundation::TColorPanel* p = foundation::Couleur(parent, nom, c);
    p->setFixedSize(50, 20);
    return p;
}

// Reads a folder entry with its separator added, so that it can be stored ready for a file name to
// follow.
std::string Dossier(const QLineEdit* e) {
    std::string d = Texte(e);
    foundation::AjouterAntislashFinal(d);
    return d;
}

} // namespace

// A count of 2 yields "Nombre d'erreurs fatales: 2" on the second line. The leading std::string
// makes the + join strings, and the empty piece between two "\r" leaves a blank line before the
// advice.
std::string MessageEchecGeneration(int nombreFatales) {
    return std::string("Impossible de générer la vue 3D.") + "\r" +
           "Nombre d'erreurs fatales: " + std::to_string(nombreFatales) + "\r" + "" + "\r" +
           "Consulter le Journal pour plus de détails.";
}

// vd is a function, not a board: it is kept and called at each generation, so the scene shows the
// board as it is then. The builders run before FormShow, whose restored states can fire
// ActiverControles, a handler that touches controls of several pages.
TDlg138::TDlg138(TSourceCircuit vd, QWidget* parent) : QDialog(parent), vd_(std::move(vd)) {
    const TCadreDialogue cadre = CreerCadreDialogue(*this, "Dlg138", "Générer une image 3D");
    TV = cadre.TV;
    JPP = cadre.JPP;
    CreerOption();
    CreerCamera();
    CreerEnvironnement();
    CreerDossier();
    CreerAvance();
    CreerBoutons(cadre);
    // The per-model options are asked with this dialog as their owner.
    dialoguePrecedent_ = InstallerDialogueOptionPac(this);
    resize(760, 520);
    FormShow();
}

// Page "Option": the board, tracks and pads, what the scene includes.
void TDlg138::CreerOption() {
    QWidget* pOption = Page(JPP, Nom("TabOption"), "Option");
    QGroupBox* gCircuit = Groupe(pOption, Nom("GBCircuit"), "Circuit");
    CB_CoteCu = Case(gCircuit, Nom("CB_CoteCu"), "Vue coté cuivre", false);
    CB_PcbBox = Case(gCircuit, Nom("CB_PcbBox"), "Contour rectangulaire", false);
    SNPcb1 = Nombre(gCircuit, Nom("SNPcb1"),
                    {.Texte = "Epaisseur",
                     .Unite = "mm",
                     .Min = 0.05,
                     .Max = 5,
                     .Pas = 0.1,
                     .Decimales = 2,
                     .Valeur = 1.5});
    // A widget of its own for the two colour radios: Qt makes radios exclusive within one parent,
    // and the widget gives them a grid without margins inside the column of gCircuit.
    auto* couleursPcb = Nomme(new QWidget(gCircuit), Nom("PanColorPcb"));
    RBColorPcb1 = Radio(couleursPcb, Nom("RBColorPcb1"), "Couleur prédéfinie", true);
    RBColorPcb2 = Radio(couleursPcb, Nom("RBColorPcb2"), "Couleur ", false);
    CPPcb = PanneauCouleur(couleursPcb, Nom("CPPcb"), 0x008080);
    {
        auto* l = new QGridLayout(couleursPcb);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(RBColorPcb1, 0, 0);
        l->addWidget(RBColorPcb2, 1, 0);
        l->addWidget(CPPcb, 1, 1);
        auto* lc = new QVBoxLayout(gCircuit);
        for (QWidget* w :
             std::initializer_list<QWidget*>{CB_CoteCu, CB_PcbBox, SNPcb1, couleursPcb})
            lc->addWidget(w);
    }
    QGroupBox* gPds = Groupe(pOption, Nom("GBPds"), "Piste && Pastille");
    RBColorPds1 = Radio(gPds, Nom("RBColorPds1"), "Couleur prédéfinie", true);
    RBColorPds2 = Radio(gPds, Nom("RBColorPds2"), "Couleur ", false);
    CPPds = PanneauCouleur(gPds, Nom("CPPds"), 0x808080);
    CB_Pastille =
        Case(gPds, Nom("CB_Pastille"), "Pastille de placement Normal coté composants", false);
    {
        auto* l = new QGridLayout(gPds);
        l->addWidget(RBColorPds1, 0, 0);
        l->addWidget(RBColorPds2, 1, 0);
        l->addWidget(CPPds, 1, 1);
        l->addWidget(CB_Pastille, 2, 0, 1, 2);
    }
    QGroupBox* gInclure = Groupe(pOption, Nom("GBInclure"), "Inclure");
    CB_PlanMasse = Case(gInclure, Nom("CB_PlanMasse"), "Plan de masse", true);
    CB_Texte = Case(gInclure, Nom("CB_Texte"), "Texte", true);
    CB_Implantation = Case(gInclure, Nom("CB_Implantation"), "Implantation", true);
    CB_Im_Champ = Case(gInclure, Nom("CB_Im_Champ"), "Champs des composants", true);
    CB_Im_Texte = Case(gInclure, Nom("CB_Im_Texte"), "Texte", true);
    CB_Composant = Case(gInclure, Nom("CB_Composant"), "Composant", true);
    CB_TrouInclure = Case(gInclure, Nom("CB_TrouInclure"), "Trous des pastilles", false);
    CB_TrouPCBOnly = Case(gInclure, Nom("CB_TrouPCBOnly"), "Circuit imprimé uniquement", true);
    Lab_Trou = Etiquette(gInclure, Nom("Lab_Trou"), "( Durée du calcul augmentée )");
    {
        auto* l = new QGridLayout(gInclure);
        l->addWidget(CB_PlanMasse, 0, 0, 1, 2);
        l->addWidget(CB_Texte, 1, 0, 1, 2);
        l->addWidget(CB_Implantation, 2, 0, 1, 2);
        l->addWidget(CB_Im_Champ, 3, 1);
        l->addWidget(CB_Im_Texte, 4, 1);
        l->addWidget(CB_Composant, 5, 0, 1, 2);
        l->addWidget(CB_TrouInclure, 6, 0, 1, 2);
        l->addWidget(CB_TrouPCBOnly, 7, 1);
        l->addWidget(Lab_Trou, 8, 1);
        l->setColumnMinimumWidth(0, 16);
    }
    QGroupBox* gPac = Groupe(pOption, Nom("GBPac"), "Option des modèles 3D");
    RBPac1 = Radio(gPac, Nom("RBPac1"), "Toujours demander", false);
    RBPac2 = Radio(gPac, Nom("RBPac2"), "Demander si non déjà définie", true);
    RBPac3 = Radio(gPac, Nom("RBPac3"), "Ne jamais demander ( valeurs par défaut )", false);
    {
        auto* l = new QVBoxLayout(gPac);
        for (QWidget* w : std::initializer_list<QWidget*>{RBPac1, RBPac2, RBPac3})
            l->addWidget(w);
        auto* lp = new QGridLayout(pOption);
        lp->addWidget(gCircuit, 0, 0);
        lp->addWidget(gPds, 1, 0);
        lp->addWidget(gInclure, 0, 1);
        lp->addWidget(gPac, 1, 1);
        lp->setRowStretch(2, 1);
    }
    // These are the buttons on which other controls depend; the rest of the page needs no handler.
    // They are connected after their initial setChecked, and nothing may toggle them until the
    // later pages exist, as ActiverControles reaches controls of the camera and environment pages
    // through pointers not yet set here.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             CB_Implantation, CB_TrouInclure, CB_TrouPCBOnly, RBColorPcb1, RBColorPcb2, RBColorPds1,
             RBColorPds2, CB_CoteCu})
        connect(b, &QAbstractButton::toggled, this, [this] { ActiverControles(); });
    // Each pair ties a button to a yes or no field. For the colours only the "prédéfinie" radio is
    // bound: CouleurPcbPreset is true for the preset and false when RBColorPcb2 is checked, which
    // therefore needs no entry.
    liaisons_.Cases({{CB_CoteCu, KV_CHAMP(CoteCu)},
                     {CB_PcbBox, KV_CHAMP(PcbBox)},
                     {RBColorPcb1, KV_CHAMP(CouleurPcbPreset)},
                     {RBColorPds1, KV_CHAMP(CouleurPdsPreset)},
                     {CB_Pastille, KV_CHAMP(PastilleNormal)},
                     {CB_PlanMasse, KV_CHAMP(PlanMasse)},
                     {CB_Texte, KV_CHAMP(Texte)},
                     {CB_Implantation, KV_CHAMP(Implantation)},
                     {CB_Im_Champ, KV_CHAMP(ImChamp)},
                     {CB_Im_Texte, KV_CHAMP(ImTexte)},
                     {CB_Composant, KV_CHAMP(Composant)},
                     {CB_TrouInclure, KV_CHAMP(TrouInclure)},
                     {CB_TrouPCBOnly, KV_CHAMP(TrouPCBOnly)}});
    liaisons_.Reel(SNPcb1, KV_CHAMP(Epaisseur));
    liaisons_.Couleur(CPPcb, KV_CHAMP(CouleurPcb));
    liaisons_.Couleur(CPPds, KV_CHAMP(CouleurPds));
    // RBPac2 is absent because the value after the list, dpSiBesoin, stands for no listed radio
    // being checked.
    liaisons_.Choix<TTypeDemandePac>(
        {{RBPac1, TTypeDemandePac::dpTjs}, {RBPac3, TTypeDemandePac::dpJamais}},
        TTypeDemandePac::dpSiBesoin, KV_CHAMP(DemandePac));
}

// Page "Lampe et caméra": automatic or manual camera.
void TDlg138::CreerCamera() {
    QWidget* pCamera = Page(JPP, Nom("TabCamera"), "Lampe et caméra");
    CB_LightAuto = Case(pCamera, Nom("CB_LightAuto"),
                        "Position automatique des 4 lampes ( autour du circuit )", true);
    // Greyed for good: ActiverControles does not enable it again, so the user sees the setting
    // without being able to click it. It is still bound to LumiereAuto below.
    CB_LightAuto->setEnabled(false);
    // RBCamera1 and RBCamera2 have the page as parent, while the position and zoom radios sit in
    // their own group boxes. Qt's exclusivity goes by parent, so the three choices stay
    // independent.
    RBCamera1 = Radio(pCamera, Nom("RBCamera1"), "Position automatique", true);
    GBPosCam = Groupe(pCamera, Nom("GBPosCam"), "Position par rapport au circuit");
    RBPosCam1 = Radio(GBPosCam, Nom("RBPosCam1"), "Dessous ( = vue Korvalin )", true);
    RBPosCam2 = Radio(GBPosCam, Nom("RBPosCam2"), "Dessus", false);
    RBPosCam3 = Radio(GBPosCam, Nom("RBPosCam3"), "A droite", false);
    RBPosCam4 = Radio(GBPosCam, Nom("RBPosCam4"), "A gauche", false);
    {
        auto* l = new QVBoxLayout(GBPosCam);
        for (QWidget* w :
             std::initializer_list<QWidget*>{RBPosCam1, RBPosCam2, RBPosCam3, RBPosCam4})
            l->addWidget(w);
    }
    GBZoom = Groupe(pCamera, Nom("GBZoom"), "Niveau de zoom");
    RBZoom1 = Radio(GBZoom, Nom("RBZoom1"), "Circuit entier", true);
    RBZoom2 = Radio(GBZoom, Nom("RBZoom2"), "Circuit entier + marge", false);
    {
        auto* l = new QVBoxLayout(GBZoom);
        l->addWidget(RBZoom1);
        l->addWidget(RBZoom2);
    }
    RBCamera2 = Radio(pCamera, Nom("RBCamera2"), "Position manuelle", false);
    LabCamera = Etiquette(pCamera, Nom("LabCamera"), "Caméra");
    LabVisee = Etiquette(pCamera, Nom("LabVisee"), "Point de visée");
    // The coordinates of the camera and of the point it looks at.
    const TReglageNombre coordonnee{
        .Unite = "mm", .Min = -500, .Max = 500, .Pas = 1, .Decimales = 2};
    // The starting camera is at (50, 50, 50) and looks at (50, 0, 50): the same X and Z, so
    // straight along Y over 50 mm. ActiverControles repeats these six values as hints, so a new
    // default has to be changed there too.
    SNcamX = Nombre(pCamera, Nom("SNcamX"), coordonnee.Avec("X", 50));
    SNCamY = Nombre(pCamera, Nom("SNCamY"), coordonnee.Avec("Y", 50));
    SNcamZ = Nombre(pCamera, Nom("SNcamZ"), coordonnee.Avec("Z", 50));
    SNlookX = Nombre(pCamera, Nom("SNlookX"), coordonnee.Avec("X", 50));
    SNlookY = Nombre(pCamera, Nom("SNlookY"), coordonnee.Avec("Y", 0));
    SNlookZ = Nombre(pCamera, Nom("SNlookZ"), coordonnee.Avec("Z", 50));
    // POV-Ray's perspective camera takes angles below 180 degrees.
    SNcamAngle = Nombre(pCamera, Nom("SNcamAngle"),
                        {.Texte = "Angle",
                         .Unite = "°",
                         .Min = 1,
                         .Max = kAngleCameraMax,
                         .Pas = 10,
                         .Decimales = 0,
                         .Valeur = 60});
    {
        auto* l = new QGridLayout(pCamera);
        l->addWidget(CB_LightAuto, 0, 0, 1, 3);
        l->addWidget(RBCamera1, 1, 0, 1, 3);
        l->addWidget(GBPosCam, 2, 1);
        l->addWidget(GBZoom, 2, 2);
        l->addWidget(RBCamera2, 3, 0, 1, 3);
        l->addWidget(LabCamera, 4, 1);
        l->addWidget(LabVisee, 4, 2);
        l->addWidget(SNcamX, 5, 1);
        l->addWidget(SNlookX, 5, 2);
        l->addWidget(SNCamY, 6, 1);
        l->addWidget(SNlookY, 6, 2);
        l->addWidget(SNcamZ, 7, 1);
        l->addWidget(SNlookZ, 7, 2);
        l->addWidget(SNcamAngle, 8, 1);
        l->setColumnMinimumWidth(0, 16);
        l->setRowStretch(9, 1);
    }
    // A change of radio fires toggled twice, for the one left and the one taken. ActiverControles
    // recomputes everything from the current states, so the last run decides.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RBCamera1, RBCamera2})
        connect(b, &QAbstractButton::toggled, this, [this] { ActiverControles(); });
    liaisons_.Cases({{CB_LightAuto, KV_CHAMP(LumiereAuto)}, {RBCamera1, KV_CHAMP(CameraAuto)}});
    // The three listed radios give 2, 3 and 4; 1 is the value when none of them is checked, which
    // means RBPosCam1. Zoom works the same way: 2 for RBZoom2, otherwise 1.
    liaisons_.Choix<int>({{RBPosCam2, 2}, {RBPosCam3, 3}, {RBPosCam4, 4}}, 1, KV_CHAMP(PosCamera));
    liaisons_.Choix<int>({{RBZoom2, 2}}, 1, KV_CHAMP(Zoom));
    liaisons_.Reel(SNcamX, KV_CHAMP(CamX));
    liaisons_.Reel(SNCamY, KV_CHAMP(CamY));
    liaisons_.Reel(SNcamZ, KV_CHAMP(CamZ));
    liaisons_.Entier<int>(SNcamAngle, KV_CHAMP(AngleCamera));
    liaisons_.Reel(SNlookX, KV_CHAMP(VueX));
    liaisons_.Reel(SNlookY, KV_CHAMP(VueY));
    liaisons_.Reel(SNlookZ, KV_CHAMP(VueZ));
}

// Page "Environnement": the plane and sky around the board.
void TDlg138::CreerEnvironnement() {
    QWidget* pEnv = Page(JPP, Nom("TabEnvironnement"), "Environnement");
    // Decides which part of the page counts: ticked, the plane group is open; unticked, the
    // background colour is. ActiverControles never enables both.
    CB_Env1 = Case(pEnv, Nom("CB_Env1"), "Inclure l'environnement ( Plan + ciel )", true);
    GBPlan = Groupe(pEnv, Nom("GBPlan"), "Plan");
    RB_EnvEau = Radio(GBPlan, Nom("RB_EnvEau"), "Eau liquide", true);
    RB_EnvUni = Radio(GBPlan, Nom("RB_EnvUni"), "Plan uni de couleur", false);
    CP_EnvUni = PanneauCouleur(GBPlan, Nom("CP_EnvUni"), 0x808080);
    RB_EnvPlan3 = Radio(GBPlan, Nom("RB_EnvPlan3"), "Damier vert/jaune", false);
    RB_EnvPlan4 = Radio(GBPlan, Nom("RB_EnvPlan4"), "Bozo turbulent", false);
    RB_EnvPlan5 = Radio(GBPlan, Nom("RB_EnvPlan5"), "Marbre", false);
    {
        auto* l = new QGridLayout(GBPlan);
        l->addWidget(RB_EnvEau, 0, 0);
        l->addWidget(RB_EnvUni, 1, 0);
        l->addWidget(CP_EnvUni, 1, 1);
        l->addWidget(RB_EnvPlan3, 2, 0);
        l->addWidget(RB_EnvPlan4, 3, 0);
        l->addWidget(RB_EnvPlan5, 4, 0);
        l->setColumnStretch(2, 1);
    }
    LabFond = Etiquette(pEnv, Nom("LabFond"), "Couleur de fond");
    CP_EnvFond = PanneauCouleur(pEnv, Nom("CP_EnvFond"), 0xFFFFFF);
    QGroupBox* gAutre = Groupe(pEnv, Nom("GBAutre"), "Autre");
    CBHDRI = Case(gAutre, Nom("CBHDRI"), "HDRI ( Meilleur contraste ) ", false);
    LabHDRI = Etiquette(gAutre, Nom("LabHDRI"), "( Durée du calcul augmentée )");
    {
        auto* la = new QVBoxLayout(gAutre);
        la->addWidget(CBHDRI);
        la->addWidget(LabHDRI);
        auto* l = new QGridLayout(pEnv);
        l->addWidget(CB_Env1, 0, 0, 1, 3);
        l->addWidget(GBPlan, 1, 0, 1, 3);
        l->addWidget(LabFond, 2, 0);
        l->addWidget(CP_EnvFond, 2, 1);
        l->addWidget(gAutre, 3, 0, 1, 3);
        l->setColumnStretch(2, 1);
        l->setRowStretch(4, 1);
    }
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             CB_Env1, RB_EnvEau, RB_EnvUni, RB_EnvPlan3, RB_EnvPlan4, RB_EnvPlan5, CBHDRI})
        connect(b, &QAbstractButton::toggled, this, [this] { ActiverControles(); });
    liaisons_.Case(CB_Env1, KV_CHAMP(Environnement));
    liaisons_.Couleur(CP_EnvFond, KV_CHAMP(CouleurFond));
    // RB_EnvEau is the fallback 1, and RB_EnvPlan4, for example, gives 4. CouleurPlanUni is bound
    // whatever the plane, though its panel opens only for RB_EnvUni.
    liaisons_.Choix<int>({{RB_EnvUni, 2}, {RB_EnvPlan3, 3}, {RB_EnvPlan4, 4}, {RB_EnvPlan5, 5}}, 1,
                         KV_CHAMP(Plan));
    liaisons_.Couleur(CP_EnvUni, KV_CHAMP(CouleurPlanUni));
    liaisons_.Case(CBHDRI, KV_CHAMP(HDRI));
}

// Page "Dossier": the renderer and the 3D data folders.
void TDlg138::CreerDossier() {
    // The three folder entries and the executable's name have no binding: they belong to the
    // shared folder options, which FormShow reads and LireDossiers writes. Only the two pack boxes
    // go through liaisons_.
    QWidget* pDossier = Page(JPP, Nom("TabDossier"), "Dossier");
    QGroupBox* gAppli = Groupe(pDossier, Nom("GBApplication"), "Application");
    LabDirPvEngine = Etiquette(gAppli, Nom("LabDirPvEngine"), "PovRay (pvengine.exe)");
    Edit_DirPvEngine = Edition(gAppli, Nom("Edit_DirPvEngine"));
    BtnDirPvEngine = Bouton(gAppli, Nom("BtnDirPvEngine"), "Parcourir...");
    Edit_PvEngineExe = Edition(gAppli, Nom("Edit_PvEngineExe"));
    {
        auto* l = new QGridLayout(gAppli);
        l->addWidget(LabDirPvEngine, 0, 0, 1, 2);
        l->addWidget(Edit_DirPvEngine, 1, 0);
        l->addWidget(BtnDirPvEngine, 1, 1);
        l->addWidget(new QLabel("Nom de l'exécutable PovRay", gAppli), 2, 0, 1, 2);
        l->addWidget(Edit_PvEngineExe, 3, 0);
    }
    GBPack = Groupe(pDossier, Nom("GBPack"), "Librairies INC && Fichiers Pack");
    Edit_DirPack = Edition(GBPack, Nom("Edit_DirPack"));
    BtnDirPack = Bouton(GBPack, Nom("BtnDirPack"), "Parcourir...");
    {
        auto* l = new QGridLayout(GBPack);
        l->addWidget(new QLabel("Dossier", GBPack), 0, 0, 1, 2);
        l->addWidget(Edit_DirPack, 1, 0);
        l->addWidget(BtnDirPack, 1, 1);
    }
    QGroupBox* gAttrib = Groupe(pDossier, Nom("GBAttribution"), "Fichier d'attribution Pack");
    CB_UsePack = Case(gAttrib, Nom("CB_UsePack"), "Utiliser kv3d_pack.dat", true);
    CB_UsePackPerso = Case(gAttrib, Nom("CB_UsePackPerso"), "Utiliser kv3d_packperso.dat", false);
    {
        auto* l = new QVBoxLayout(gAttrib);
        l->addWidget(CB_UsePack);
        l->addWidget(CB_UsePackPerso);
    }
    QGroupBox* gVignette = Groupe(pDossier, Nom("GBVignette"), "Vignette 3D des modèles");
    LabDirVignette = Etiquette(gVignette, Nom("LabDirVignette"), "Dossier");
    Edit_DirVignette = Edition(gVignette, Nom("Edit_DirVignette"));
    BtnDirVignette = Bouton(gVignette, Nom("BtnDirVignette"), "Parcourir...");
    {
        auto* l = new QGridLayout(gVignette);
        l->addWidget(LabDirVignette, 0, 0, 1, 2);
        l->addWidget(Edit_DirVignette, 1, 0);
        l->addWidget(BtnDirVignette, 1, 1);
        auto* lp = new QVBoxLayout(pDossier);
        for (QWidget* w : std::initializer_list<QWidget*>{gAppli, GBPack, gAttrib, gVignette})
            lp->addWidget(w);
        lp->addStretch();
    }
    connect(BtnDirPvEngine, &QPushButton::clicked, this,
            [this] { Parcourir(Edit_DirPvEngine, "PovRay (pvengine.exe)"); });
    connect(BtnDirPack, &QPushButton::clicked, this,
            [this] { Parcourir(Edit_DirPack, "Librairies INC && Fichiers Pack"); });
    connect(BtnDirVignette, &QPushButton::clicked, this,
            [this] { Parcourir(Edit_DirVignette, "Dossier"); });
    // LireDossiers copies these two ticks into Option3D() as well, so both the choices and the
    // shared options carry them.
    liaisons_.Cases({{CB_UsePack, KV_CHAMP(UsePack)}, {CB_UsePackPerso, KV_CHAMP(UsePackPerso)}});
}

// Page "Avancé": checks of the scene and the silkscreen offset.
void TDlg138::CreerAvance() {
    QWidget* pAvance = Page(JPP, Nom("TabAvance"), "Avancé");
    QGroupBox* gControle = Groupe(pAvance, Nom("GBControle"), "Contrôle");
    CBDebug_AxeXZ = Case(gControle, Nom("CBDebug_AxeXZ"), "Axe X et Z", false);
    CBDebug_Com = Case(gControle, Nom("CBDebug_Com"), "Commenter les composants", false);
    QGroupBox* gDivers = Groupe(pAvance, Nom("GBDivers"), "Divers");
    SNOffset = Nombre(gDivers, Nom("SNOffset"),
                      {.Texte = "Valeur",
                       .Unite = "mm",
                       .Min = -2,
                       .Max = 2,
                       .Pas = 1,
                       .Decimales = 2,
                       .Valeur = 0.5});
    {
        auto* lc = new QVBoxLayout(gControle);
        lc->addWidget(CBDebug_AxeXZ);
        lc->addWidget(CBDebug_Com);
        auto* ld = new QVBoxLayout(gDivers);
        ld->addWidget(new QLabel("Décalage hauteur implantation / hauteur cuivre", gDivers));
        ld->addWidget(SNOffset);
        auto* lp = new QVBoxLayout(pAvance);
        lp->addWidget(gControle);
        lp->addWidget(gDivers);
        lp->addStretch();
    }
    liaisons_.Cases({{CBDebug_AxeXZ, KV_CHAMP(DebugAxes)}, {CBDebug_Com, KV_CHAMP(DebugCom)}});
    liaisons_.Reel(SNOffset, KV_CHAMP(Decalage));
}

// BtnOK is the default button, and it writes the scene before closing, unlike BtnAnnuler, which
// only rejects. The help and journal buttons need nothing from the dialog, so their lambdas
// capture nothing.
void TDlg138::CreerBoutons(const TCadreDialogue& cadre) {
    BtnCreerPOV = Bouton(this, Nom("BtnCreerPOV"), "Créer le fichier POV");
    BtnGenererImage = Bouton(this, Nom("BtnGenererImage"), "Générer l'image");
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnOK->setDefault(true);
    BtnAnnuler = Bouton(this, Nom("BtnAnnuler"), "Annuler");
    BtnAide = Bouton(this, Nom("BtnAide"), "Aide");
    BtnJournal = Bouton(this, Nom("BtnJournal"), "Journal");

    DisposerDialogue(*this, cadre, {BtnCreerPOV, BtnGenererImage, BtnJournal},
                     {BtnOK, BtnAnnuler, BtnAide});
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCreerPOV, &QPushButton::clicked, this, [this] { BtnCreerPOVClick(); });
    connect(BtnGenererImage, &QPushButton::clicked, this, [this] { BtnGenererImageClick(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnAide, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_3D"); });
    connect(BtnJournal, &QPushButton::clicked, this, [] { foundation::HTMLJournal().Afficher(); });
}

// Wraps the board in a function that builds a CircuitScene on each call. The lambda holds a
// reference, so the board must outlive the dialog.
TDlg138::TDlg138(const model::TVardo& vd, QWidget* parent)
    : TDlg138([&vd] { return CircuitScene(vd); }, parent) {}

// FormDestroy can still read the controls here, since Qt deletes child widgets only after this
// body. The option dialog installed by the constructor then gives way to the one in force before,
// so nested dialogs of this kind have to end in reverse order of creation.
TDlg138::~TDlg138() {
    FormDestroy();
    DefinirDialogueOptionPac(dialoguePrecedent_);
}

// The folder options win over the stored control states, because the edits are filled after
// OuvrirDialogue has restored its values. The last call is needed as toggled fires only on a
// change, and a restored state equal to the design value changes nothing.
void TDlg138::FormShow() {
    OuvrirDialogue(*this, {TV, JPP}, BtnOK, BtnAnnuler, BtnAide);
    const foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    Edit_PvEngineExe->setText(Q(d.KV3D_PvEngineExe));
    Edit_DirPvEngine->setText(Q(d.KV3D_PvEngine));
    Edit_DirPack->setText(Q(d.KV3D_DAT));
    Edit_DirVignette->setText(Q(d.KV3D_Vignette));
    ActiverControles();
}

// Does the work of FermerDialogue itself, to write the folders in the same step. Both writes share
// one try, so a failure shows a single message, and one in the first skips the second. ferme_ is
// set beforehand, so a failed write is not tried again.
void TDlg138::FormDestroy() {
    if (ferme_)
        return;
    ferme_ = true;
    try {
        foundation::EcrireDlgIni(this, foundation::NomFichierIni(foundation::kIniDialogues), false);
        // Must precede the next write, which stores the shared options and not the edits. This
        // happens after Cancel too, so typed folders are kept.
        LireDossiers();
        foundation::EcrireOptionDossier();
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
}

// Brings the dependent controls in line with the buttons. It works from their current states alone
// and may run any number of times once all pages exist.
void TDlg138::ActiverControles() {
    CB_Im_Champ->setEnabled(CB_Implantation->isChecked());
    CB_Im_Texte->setEnabled(CB_Implantation->isChecked());
    CB_TrouPCBOnly->setEnabled(CB_TrouInclure->isChecked());
    // Lit only when the holes are not limited to the board: CB_TrouInclure ticked and
    // CB_TrouPCBOnly not.
    Lab_Trou->setEnabled(CB_TrouInclure->isChecked() && !CB_TrouPCBOnly->isChecked());
    CPPcb->setEnabled(RBColorPcb2->isChecked());
    CPPds->setEnabled(RBColorPds2->isChecked());

    const bool automatique = RBCamera1->isChecked();
    GBPosCam->setEnabled(automatique);
    GBZoom->setEnabled(automatique);
    RBZoom1->setEnabled(automatique);
    RBZoom2->setEnabled(automatique);
    // In a view of the copper side only "Dessous" is left. If "A droite" was chosen, RBPosCam1
    // takes over, and unticking CB_CoteCu opens the others again without bringing that choice
    // back. The position radios have no handler here, so this setChecked does not call the method
    // again.
    if (automatique && CB_CoteCu->isChecked()) {
        RBPosCam1->setChecked(true);
        RBPosCam1->setEnabled(true);
        for (QRadioButton* r : {RBPosCam2, RBPosCam3, RBPosCam4})
            r->setEnabled(false);
    } else {
        for (QRadioButton* r : {RBPosCam1, RBPosCam2, RBPosCam3, RBPosCam4})
            r->setEnabled(automatique);
    }
    const bool manuelle = RBCamera2->isChecked();
    // Greying has an effect beyond looks: NombresValides skips entries that are not enabled.
    for (TSaisieNombre* sn : {SNcamX, SNCamY, SNcamZ, SNlookX, SNlookY, SNlookZ, SNcamAngle})
        sn->SetEnabled(manuelle);
    LabCamera->setEnabled(manuelle);
    LabVisee->setEnabled(manuelle);

    const bool env = CB_Env1->isChecked();
    GBPlan->setEnabled(env);
    for (QRadioButton* r : {RB_EnvEau, RB_EnvUni, RB_EnvPlan3, RB_EnvPlan4, RB_EnvPlan5})
        r->setEnabled(env);
    CP_EnvUni->setEnabled(env && RB_EnvUni->isChecked());
    LabFond->setEnabled(!env);
    CP_EnvFond->setEnabled(!env);
    LabHDRI->setEnabled(CBHDRI->isChecked());

    SNPcb1->SetValeursHint(1.5);
    // One hint per entry, in the order of the loop below: the fifth, 0, falls to SNlookY. An entry
    // added to one list needs a value in the other.
    const double defauts[] = {50, 50, 50, 50, 0, 50};
    int i = 0;
    for (TSaisieNombre* sn : {SNcamX, SNCamY, SNcamZ, SNlookX, SNlookY, SNlookZ})
        sn->SetValeursHint(defauts[i++]);
    SNcamAngle->SetValeursHint(60);
    SNOffset->SetValeursHint(0.5);
}

// Updates the options in memory only; FormDestroy puts them on disk. The executable is a file name
// and is taken as typed, while the three folders get their final separator.
void TDlg138::LireDossiers() {
    foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    d.KV3D_PvEngineExe = Texte(Edit_PvEngineExe);
    d.KV3D_PvEngine = Dossier(Edit_DirPvEngine);
    d.KV3D_DAT = Dossier(Edit_DirPack);
    d.KV3D_Vignette = Dossier(Edit_DirVignette);
    Option3D().UsePack = CB_UsePack->isChecked();
    Option3D().UsePackPerso = CB_UsePackPerso->isChecked();
}

// Starts from a new TChoixExport3D, so a field without a binding keeps its initial value.
TChoixExport3D TDlg138::Choix() const {
    TChoixExport3D c;
    liaisons_.Lire(c);
    return c;
}

// Skips greyed entries: with the automatic camera only SNPcb1 and SNOffset are tested, so a bad
// coordinate left in a camera field does not block the export. The first bad entry ends the loop,
// so one complaint is shown at a time.
bool TDlg138::NombresValides() {
    // Each field in use must hold a valid number (the field says why not).
    for (TSaisieNombre* sn :
         {SNPcb1, SNcamX, SNCamY, SNcamZ, SNlookX, SNlookY, SNlookZ, SNcamAngle, SNOffset})
        if (sn->Enabled() && !sn->ValeurValide(true))
            return false;
    return true;
}

// avertir decides whether a failure is told to the user; the result is returned either way.
bool TDlg138::Generer(bool avertir) {
    bool ok = false;
    try {
        // Inside the try, so an EErreur raised while building the scene is journalled like one
        // raised while writing it.
        const TCircuitScene circuit = vd_();
        // The render:: is needed, because the method of the same name hides the free function.
        // fichierPOV_ is handed over here and used again by the render command.
        ok = render::GenererFichierPOV(circuit, Choix(),
                                       foundation::OptionDossierCourant().KV3D_DAT, fichierPOV_);
    } catch (const platform::EErreur& e) {
        foundation::JournalErreurFatale1(true, e.what());
        foundation::HTMLJournal().Terminer(false);
    }
    // A failed generation is never reported as a success.
    if (!ok && avertir) {
        foundation::HTMLJournal().TerminerFin(true);
        foundation::AfficherMessage(
            MessageEchecGeneration(foundation::ErreurJournal.Nombre.Fatale));
    }
    return ok;
}

bool TDlg138::GenererFichierPOV() {
    return Generer(true);
}

// A bad number keeps the dialog open, whereas a failed generation does not: its message is shown
// by Generer and the dialog closes all the same.
void TDlg138::BtnOKClick() {
    if (!NombresValides())
        return;
    VerifierSeparateurDecimal();
    LireDossiers();
    GenererFichierPOV();
    accept();
}

// Same steps as OK, but the dialog stays open. LireDossiers comes before the generation, which
// takes the pack folder from the shared options.
void TDlg138::BtnCreerPOVClick() {
    if (!NombresValides())
        return;
    VerifierSeparateurDecimal();
    LireDossiers();
    GenererFichierPOV();
}

void TDlg138::BtnGenererImageClick() {
    // Comes first here, since VerifierConfigurationRendu is given the shared options and must see
    // what was just typed.
    LireDossiers();
    const foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    if (!VerifierConfigurationRendu(d) || !NombresValides())
        return;
    VerifierSeparateurDecimal();
    // Without a new scene there is nothing to render, so the renderer is not started.
    if (!GenererFichierPOV())
        return;
    LancerRendu(CommandeRendu(d, fichierPOV_, Option3D().DirDAT));
}

// The chosen folder goes into the entry as returned; Dossier() adds the final separator when
// LireDossiers reads it.
void TDlg138::Parcourir(QLineEdit* edit, const std::string& titre) {
    edit->setText(Q(foundation::SelectionnerDir(this, Texte(edit), titre, false)));
}

} // namespace render
