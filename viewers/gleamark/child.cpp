/*
 * Browses footprint libraries: a folder click or a search fills a list of paths, SLC_D for the
 * folder shown and SLC_R for the search, and OldRecherche records which of the two is in use.
 * ModeVisu then chooses between one footprint, held in Co, and a grid of the whole list. Handlers
 * change this state and ask for a redraw; the drawing callbacks read the controls again through
 * LireAffichage. A search runs beside the window, and a timer brings its results in. The controls
 * must exist before their saved state is restored, and the search must end before the window is
 * destroyed.
 */
#include "viewers/gleamark/child.h"

#include "foundation/file_operations.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/library_folders.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/info_dialog.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/ui/translation_form.h"
#include "foundation/version.h"
#include "model/footprint_file.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/utf8.h"
#include "render/footprint_cells.h"
#include "render/footprint_drawing.h"
#include "render/pack_view.h"
#include "render/pov_renderer.h"
#include "render/printer_pages.h"
#include "render/ui/printer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace viewers {

using namespace foundation::kit;
using foundation::Q;
namespace fs = std::filesystem;

namespace {

constexpr platform::TColor kGris = 0xC0C0C0;
constexpr platform::TColor kGrisFonce = 0x808080;
// A TColor keeps red in its low byte and blue in its third one, so this is red and 0xFF0000 would
// be blue.
constexpr platform::TColor kRouge = 0x0000FF;
constexpr const char* kNonSelectionne = "[Non sélectionné]";
constexpr const char* kErreurInterne = "Erreur interne 01\rL'action en cours est annulée.";
// How often the window takes the results of a running search, ms.
constexpr int kPeriodeRecherche = 20;
constexpr const char* kAdresseWeb = "https://zentira.example.org";

std::string Compte(int n) {
    return "[ " + std::to_string(n) + " ]";
}

// The footprint of the file; an unreadable file counts as an empty one.
std::unique_ptr<model::TComposant> Lire(const std::string& chemin) {
    try {
        return model::LireFichierComposant(chemin);
    } catch (const std::exception&) {
        // The callers use the result without testing it for null. With an empty footprint
        // DessinerUn shows its notice, and no exception leaves a drawing or a click handler.
        return std::make_unique<model::TComposant>();
    }
}

} // namespace

using document::Existe;
using document::NomSansExtension;

// ---- Construction

TChild::TChild(QWidget* parent) : QWidget(parent) {
    setObjectName("Child");
    setWindowTitle("Gleamark");
    auto* principal = new QVBoxLayout(this);

    Panel1 = Nomme(new QWidget(this), Nom("Panel1"));
    principal->addWidget(Panel1);
    auto* haut = new QHBoxLayout(Panel1);

    auto* colDossiers = new QVBoxLayout;
    haut->addLayout(colDossiers);
    auto* boutons = new QHBoxLayout;
    colDossiers->addLayout(boutons);
    SB1 = BoutonOutil({Panel1, boutons}, Nom("SB1"), "D1");
    SB2 = BoutonOutil({Panel1, boutons}, Nom("SB2"), "D2");
    SB3 = BoutonOutil({Panel1, boutons}, Nom("SB3"), "D3");
    SBX = BoutonOutil({Panel1, boutons}, Nom("SBX"), "Dx");
    // Auto-exclusive buttons with the same parent form one set, so exactly one of the four library
    // buttons stays down.
    for (QToolButton* b : {SB1, SB2, SB3, SBX}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    SB1->setChecked(true);
    SBcDx = Bulle(BoutonOutil({Panel1, boutons}, Nom("SBcDx"), "..."), "Configurer Dx");

    JPP = Nomme(new foundation::TJppPageControl(Panel1), Nom("JPP"));
    colDossiers->addWidget(JPP);
    QWidget* pDossier = Page(JPP, Nom("PageDossier"), "Dossier");
    {
        auto* l = new QHBoxLayout;
        CreerListesDossier(pDossier, l);
        Disposition(pDossier)->addLayout(l);
    }
    QWidget* pRecherche = Page(JPP, Nom("PageRecherche"), "Recherche");
    CreerRecherche(pRecherche, {.Legende = true});
    QWidget* p3D = Page(JPP, Nom("Page3D"), "3D");
    {
        Etiquette(Dans(p3D), SansNom(), "Information");
        Etiquette(Dans(p3D), SansNom(), "Dossier 3D");
        Lab3D = Etiquette(Dans(p3D), Nom("Lab3D"));
        Etiquette(Dans(p3D), SansNom(), "Fichier Pack principal");
        LabPack = Etiquette(Dans(p3D), Nom("LabPack"));
        Etiquette(Dans(p3D), SansNom(), "Fichier Pack perso");
        LabPackperso = Etiquette(Dans(p3D), Nom("LabPackperso"));
        QGroupBox* afficher = GroupeVertical(Dans(p3D), SansNom(), "Afficher");
        CBshow1 = Case(Dans(afficher), Nom("CBshow1"),
                       "Le nom du modèle 3D ( après le nom de l'empreinte )");
        CBShow2 = Case(Dans(afficher), Nom("CBShow2"), "La vignette 3D du modèle");
        QGroupBox* config = GroupeVertical(Dans(p3D), SansNom(), "Configuration");
        // The label and the button are passed as references to the members, which the helper fills
        // while it builds the row.
        auto dossier = [&](const char* titre, const char* nomLab, const char* nomBouton,
                           QLabel*& lab, QPushButton*& bouton) {
            Etiquette(Dans(config), SansNom(), titre);
            auto* l = new QHBoxLayout;
            Disposition(config)->addLayout(l);
            lab = Etiquette({config, l}, Nom(nomLab));
            l->addWidget(lab, 1);
            bouton = Bouton({config, l}, Nom(nomBouton), "...");
        };
        dossier("Povray(pvengine.exe)", "LabDirPVengine", "Button4", LabDirPVengine, Button4);
        dossier("Vignette 3D des modèles", "LabDirImage", "Button1", LabDirImage, Button1);
        BitBtn7 = Bouton(Dans(p3D), Nom("BitBtn7"), "Relire les fichiers Pack");
        Disposition(p3D)->addStretch();
    }
    QWidget* p3DVue = Page(JPP, Nom("Page3DVue"), "3D ( Vue )");
    {
        auto* l = new QHBoxLayout;
        Disposition(p3DVue)->addLayout(l);
        QGroupBox* vue = GroupeVertical({p3DVue, l}, SansNom(), "Vue");
        RBVue1a = Radio(Dans(vue), Nom("RBVue1a"), "Dessus ( perspective )");
        RBVue1b = Radio(Dans(vue), Nom("RBVue1b"), "Dessus ( perspective 1 )", true);
        RBVue2 = Radio(Dans(vue), Nom("RBVue2"), "Dessous ( perspective )");
        RBVue3 = Radio(Dans(vue), Nom("RBVue3"), "Dessus");
        RBVue4 = Radio(Dans(vue), Nom("RBVue4"), "Dessous");
        RBVue5 = Radio(Dans(vue), Nom("RBVue5"), "Face ( selon Z )");
        RBVue6 = Radio(Dans(vue), Nom("RBVue6"), "Coté ( selon X )");
        CB_Valeur = Case(Dans(vue), Nom("CB_Valeur"), "Valeur");
        Edit_Valeur = Edition(Dans(vue), Nom("Edit_Valeur"));
        Edit_Valeur->setText("10K");
        auto* droite = new QVBoxLayout;
        l->addLayout(droite);
        QGroupBox* option = GroupeVertical({p3DVue, droite}, SansNom(), "Vue (Option)");
        CBZp = Case(Dans(option), Nom("CBZp"), "Z+");
        CBQuadV = Case(Dans(option), Nom("CBQuadV"), "Quad. vertical");
        CBZm = Case(Dans(option), Nom("CBZm"), "Z-");
        CBRot = Case(Dans(option), Nom("CBRot"), "Rotation Y 180°", true);
        CBCoupe = Case(Dans(option), Nom("CBCoupe"), "Coupe Z=0");
        QGroupBox* grille = GroupeVertical({p3DVue, droite}, SansNom(), "Grille");
        RBGrille1 = Radio(Dans(grille), Nom("RBGrille1"), "2.54 mm", true);
        RBGrille2 = Radio(Dans(grille), Nom("RBGrille2"), "1.27 mm");
        RBGrille3 = Radio(Dans(grille), Nom("RBGrille3"), "Aucune");
        SNNbLigne = Nombre(Dans(grille), Nom("SNNbLigne"),
                           {.Texte = "Nb ligne", .Min = 2, .Max = 100, .Pas = 5, .Valeur = 10});
        QGroupBox* nom = GroupeVertical({p3DVue, droite}, SansNom(), "Nom du fichier POV");
        RBnom1 = Radio(Dans(nom), Nom("RBnom1"), "\"Image.pov\"", true);
        RBNom2 = Radio(Dans(nom), Nom("RBNom2"), "Nom macro POV");
    }

    auto* colOptions = new QVBoxLayout;
    haut->addLayout(colOptions);
    RB1 = Radio({Panel1, colOptions}, Nom("RB1"), "Une empreinte");
    RB2 = Radio({Panel1, colOptions}, Nom("RB2"), "Toutes les empreintes", true);
    SN1 = Nombre({Panel1, colOptions}, Nom("SN1"),
                 {.Texte = "", .Unite = "/ Ligne", .Min = 1, .Max = 50, .Valeur = 5});
    CBNom = Case({Panel1, colOptions}, Nom("CBNom"), "Afficher le nom");
    CBDossier = Case({Panel1, colOptions}, Nom("CBDossier"), "Afficher le dossier");
    CBNumero = Case({Panel1, colOptions}, Nom("CBNumero"), "Numéroter");
    LabGrille = Etiquette({Panel1, colOptions}, Nom("LabGrille"), "Grille");
    RBG1 = Radio({Panel1, colOptions}, Nom("RBG1"), "Point");
    RBG2 = Radio({Panel1, colOptions}, Nom("RBG2"), "Ligne continue", true);
    RBG3 = Radio({Panel1, colOptions}, Nom("RBG3"), "Ligne pointillée");
    // The mode and grid choices share the panel: each is its own group.
    for (const auto& groupe : {std::vector<QRadioButton*>{RB1, RB2}, {RBG1, RBG2, RBG3}}) {
        // Radio buttons with the same parent exclude one another, so without separate groups
        // choosing a grid style would uncheck the display mode.
        auto* g = new QButtonGroup(Panel1);
        for (QRadioButton* rb : groupe)
            g->addButton(rb);
    }
    CBGd = Case({Panel1, colOptions}, Nom("CBGd"), "Individuelle");
    CBPP = Case({Panel1, colOptions}, Nom("CBPP"), "--> Presse papier");
    CBOrigine = Case({Panel1, colOptions}, Nom("CBOrigine"), "Afficher l'origne");
    colOptions->addStretch();

    auto* colCommandes = new QVBoxLayout;
    haut->addLayout(colCommandes);
    BitBtn3 = Bulle(Bouton({Panel1, colCommandes}, Nom("BitBtn3"), "Copier liste"),
                    "Copier la liste dans le presse papier");
    BtnPrint = Bouton({Panel1, colCommandes}, Nom("BtnPrint"), "Imprimer");
    BitBtn4 = Bouton({Panel1, colCommandes}, Nom("BitBtn4"), "Configurer");
    BitBtn2 = Bouton({Panel1, colCommandes}, Nom("BitBtn2"), "&Aide");
    BitBtn1 = Bouton({Panel1, colCommandes}, Nom("BitBtn1"), "A propos de");
    BitBtn5 = Bouton({Panel1, colCommandes}, Nom("BitBtn5"), "Quitter");
    BitBtn6 = Bouton({Panel1, colCommandes}, Nom("BitBtn6"), "Générer l'image");
    LabNb = Etiquette({Panel1, colCommandes}, Nom("LabNb"));
    colCommandes->addStretch();

    PanInfo = Nomme(new QWidget(this), Nom("PanInfo"));
    principal->addWidget(PanInfo);
    {
        auto* g = new QGridLayout(PanInfo);
        // Adds one title and value row and returns both labels; the first three rows need only the
        // value.
        auto ligne = [&](int r, const char* titre, const char* nom) {
            QLabel* t = Etiquette(PanInfo, SansNom(), titre);
            g->addWidget(t, r, 0);
            QLabel* l = Etiquette(PanInfo, Nom(nom), kNonSelectionne);
            g->addWidget(l, r, 1);
            return std::make_pair(t, l);
        };
        LabDir1 = ligne(0, "Dossier:", "LabDir1").second;
        LabDir2 = ligne(1, "Sous-dossier:", "LabDir2").second;
        LabSym1 = ligne(2, "Rividuzov:", "LabSym1").second;
        // The title of this row is kept too, because MettreAJourCommandes greys it together with
        // its value.
        auto [t, l] = ligne(3, "Nom/Valeur:", "LabSym2");
        LabNomValeur = t;
        LabSym2 = l;
        g->setColumnStretch(1, 1);
    }

    auto* bas = new QHBoxLayout;
    principal->addLayout(bas, 1);
    SBP = Nomme(new foundation::TScrollBoxPaint(this), Nom("SBP"));
    SBP->setMinimumSize(200, 200);
    bas->addWidget(SBP, 1);
    PanVignette = Nomme(new QGroupBox(this), Nom("PanVignette"));
    LabVignette = Etiquette(Dans(PanVignette), SansNom(), "( Vignette 3D )");
    Im = Etiquette(Dans(PanVignette), Nom("Im"));
    // The picture is stretched to the label, so changing the size of the panel is enough to zoom
    // it.
    Im->setScaledContents(true);
    Disposition(PanVignette)->addWidget(Im, 1);
    bas->addWidget(PanVignette, 0, Qt::AlignTop);
    // A group box and a label have no click signal; their mouse presses reach ImMouseDown through
    // eventFilter.
    PanVignette->installEventFilter(this);
    Im->installEventFilter(this);
    BrancherApercu(
        this, [this] { DessinerUn(); }, [this] { DessinerTous(); });
    // The filter on SBX serves the right button, which opens the choice of the Dx folder; the left
    // one goes through clicked as usual.
    SBX->installEventFilter(this);
    EditC->installEventFilter(this);

    PPm1 = Nomme(new QMenu(this), Nom("PPm1"));
    PPM1_Ouvrir = PPm1->addAction("Ouvrir dans Rividuzov");
    PPM1_Ouvrir->setObjectName("PPM1_Ouvrir");
    PPM1_Supprimer = PPm1->addAction("Supprimer l'empreinte");
    PPM1_Supprimer->setObjectName("PPM1_Supprimer");
    PPM1_Agrandir = PPm1->addAction("Agrandir");
    PPM1_Agrandir->setObjectName("PPM1_Agrandir");
    connect(PPM1_Ouvrir, &QAction::triggered, this, &TChild::PPM1_OuvrirClick);
    connect(PPM1_Supprimer, &QAction::triggered, this, &TChild::PPM1_SupprimerClick);
    connect(PPM1_Agrandir, &QAction::triggered, this, &TChild::PPM1_AgrandirClick);

    // The timer is started by BitBtnC1Click and stopped by RecevoirResultats. Its active state
    // also serves as the mark of a running search.
    minuterie_ = new QTimer(this);
    minuterie_->setInterval(kPeriodeRecherche);
    connect(minuterie_, &QTimer::timeout, this, &TChild::RecevoirResultats);

    // The return key in EditC goes through the event filter.
    BrancherCommandes(this, {.Dossier = [this](int i) { SBDossierClick(i); },
                             .SousDossier = [this] { LBDirClick(); },
                             .Fichier = [this] { FLBClick(); },
                             .Resultat = [this] { LBCClick(); },
                             .Chercher = [this] { BitBtnC1Click(); },
                             .ChercherSurEntree = false,
                             .Arreter = [this] { BitBtnC2Click(); },
                             .Mode =
                                 [this] {
                                     MettreAJourCommandes();
                                     Dessiner();
                                 }});
    connect(SBX, &QToolButton::clicked, this, [this] { SBDossierClick(4); });
    connect(SBcDx, &QToolButton::clicked, this, &TChild::ConfigurerDx);
    connect(BitBtn3, &QPushButton::clicked, this, &TChild::BitBtn3Click);
    connect(BtnPrint, &QPushButton::clicked, this, &TChild::BtnPrintClick);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { render::ConfigurerImprimante(this); });
    connect(BitBtn2, &QPushButton::clicked, this, [] { foundation::AfficherAide(1, "Sommaire"); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        foundation::TDlgInfo info(this, "Gleamark", foundation::VersionLogiciel(), 1);
        info.exec();
    });
    connect(BitBtn5, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn6, &QPushButton::clicked, this, &TChild::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TChild::LirePacks);
    connect(Button4, &QPushButton::clicked, this, &TChild::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TChild::Button1Click);
    connect(CBShow2, &QCheckBox::toggled, this, &TChild::CBShow2Click);
    // The info lines are written again for the current row of the list in use, so that the 3D
    // model's name appears or goes without a new click.
    connect(CBshow1, &QCheckBox::toggled, this, [this] {
        MettreAJourCommandes();
        AfficherInfo(OldRecherche == TOldRecherche::orD ? FLB->currentRow() : LBC->currentRow());
    });
    for (QRadioButton* rb : {RBVue1a, RBVue1b, RBVue2, RBVue3, RBVue4, RBVue5, RBVue6})
        connect(rb, &QRadioButton::toggled, this, &TChild::RBVue1aClick);
    connect(CB_Valeur, &QCheckBox::toggled, this, &TChild::RBVue1aClick);
    for (QRadioButton* rb : {RBG1, RBG2, RBG3})
        connect(rb, &QRadioButton::toggled, this, [this](bool coche) {
            // Changing the choice toggles two buttons, the one left and the one taken; the test
            // keeps it to a single redraw.
            if (coche)
                Dessiner();
        });
    connect(SN1, &foundation::TSaisieNombre::OnChange, this, [this] {
        MettreAJourCommandes();
        Dessiner();
    });
    for (QCheckBox* cb : {CBNom, CBDossier, CBNumero, CBGd, CBPP, CBOrigine})
        connect(cb, &QCheckBox::toggled, this, [this] {
            MettreAJourCommandes();
            Dessiner();
        });

    // (1) The controls as they were left, (2) the folders, (3) Dx.
    try {
        // Must come after all the controls are made, and before the values copied from them below.
        foundation::LireDlgIni(this, foundation::NomFichierIni(foundation::kIniOptions), false);
    } catch (const std::exception&) {
        // A settings file that cannot be read leaves the controls as made.
    }
    const foundation::TDossiersBibliotheque d = foundation::InitDossiers(foundation::TSoft::KV);
    Dossiers = d.Chemins;
    LireOptions();
    MettreAJourBulles();
    // The mode and the number per row are taken from the restored controls, so these two lines
    // must follow the reading of the settings.
    ModeVisu = VisuChoisie();
    NbComposantParLigne = SN1->ValeurI();
    IndexDossierActuel = 1;
    RemplirListeDossiers();
    OldFile.clear();
    DimGrille = 400;
    // No row has been listed yet: -1 differs from every real row, so LBDirClick accepts row 0.
    Old_Index_LBDir = -1;
    // A row that cannot be selected holds a notice and not a sub-folder, so it must not be opened
    // as one.
    if (LBDir->count() > 0 && (LBDir->item(0)->flags() & Qt::ItemIsSelectable)) {
        LBDir->setCurrentRow(0);
        LBDirClick();
    }
    // The click above has already filled some of these labels. They are put back so that the
    // window opens with nothing named; FormShow then writes the library folder again.
    for (QLabel* l : {LabDir1, LabDir2, LabSym1, LabSym2})
        l->setText(kNonSelectionne);
    MettreAJourCommandes();
}

TChild::~TChild() {
    // Arreter only asks for the end and Attendre waits for it. Both are needed before the members
    // that the search works with are destroyed.
    recherche_.Arreter();
    recherche_.Attendre();
    // An exception leaving a destructor would end the program, so a failed save is swallowed here.
    try {
        const std::string fichier = foundation::NomFichierIni(foundation::kIniOptions);
        foundation::EcrireDlgIni(this, fichier, false);
        // The file is opened again after EcrireDlgIni has finished, so the two writers follow each
        // other and the Dx key is added to the controls' state just saved.
        platform::IniFile ini(fichier);
        ini.WriteString("GK", "dirX", Option.Dir_DX);
        ini.UpdateFile();
    } catch (const std::exception&) {
        // The settings are not worth a message at the program's end.
    }
}

void TChild::LireOptions() {
    try {
        const platform::IniFile ini(foundation::NomFichierIni(foundation::kIniOptions));
        // A missing key gives the same empty folder as an unreadable file.
        Option.Dir_DX = ini.ReadString("GK", "dirX", "");
    } catch (const std::exception&) {
        Option.Dir_DX.clear();
    }
}

void TChild::MettreAJourBulles() {
    QToolButton* b[4] = {SB1, SB2, SB3, SBX};
    for (int i = 0; i < 4; ++i) {
        // Library numbers start at 1: the buttons 0 to 3 stand for D1, D2, D3 and, with 4, for Dx.
        const std::string d = DossierBibliotheque(i + 1);
        b[i]->setToolTip(Q(d.empty() ? "(vide)" : d));
    }
}

void TChild::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window appears, so FormShow may run more than once. It
    // reads the Pack files again and puts the thumbnail back to its first size.
    FormShow();
}

void TChild::FormShow() {
    LabDir1->setText(Q(DossierBibliotheque(IndexDossierActuel)));
    MettreAJourCommandes();
    ModeVisu = VisuChoisie();
    std::array<std::string, 3> textes;
    // These texts end up on the search's check boxes, where AfficherInfo reads them back as
    // folders. A folder that is set must therefore be shown as its exact path.
    for (int i = 0; i < 3; ++i)
        textes[i] = Dossiers[i].empty() ? "(vide)" : Dossiers[i];
    // The raw paths go along with the texts, as "(vide)" is a text for the eye and not a path.
    NommerDossiersRecherche(textes, Dossiers);
    // The display colours of the viewer.
    couleurs_ = render::CouleursVisualiseur(0xFF00FF, 0xFF0000, 0xFFFF);
    SN1->SetValeurParDefaut({5});
    const foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    LabDirPVengine->setText(Q(d.KV3D_PvEngine));
    LabDirImage->setText(Q(d.KV3D_Vignette));
    LirePacks();
    TaillePanImage = 1;
    DimensionnerVignette();
    CBShow2Click();
}

// ---- 3D tabs

void TChild::LirePacks() {
    // Refills Pack_SL, in which both AfficherModele3D and BitBtn6Click look up the model of a
    // footprint, and updates the three labels. The BitBtn7 button runs it again after the files
    // have changed.
    Pack_LectureOK = document::AfficherPacks(foundation::OptionDossierCourant().KV3D_DAT, Pack_SL,
                                             Lab3D, LabPack, LabPackperso)
                         .LectureOK();
}

// The text line is always updated, but the picture only when its panel is shown. The lookup
// returns the model's name through modele, and leaves it empty when the footprint has none.
void TChild::AfficherModele3D(const std::string& nom) {
    std::string modele;
    LabSym1->setText(Q(render::TexteModele3D(nom, Pack_SL, modele)));
    if (!CBShow2->isChecked())
        return;
    if (modele.empty()) {
        Im->hide();
        LabVignette->setText("Pas de modèle 3D associé");
        return;
    }
    const std::string image = render::CheminVignette(
        foundation::OptionDossierCourant().KV3D_Vignette, modele, {".png", ".jpg"});
    // A null image stands for a thumbnail that could not be loaded. The picture is hidden then,
    // otherwise the one of the previous model would stay under the new name.
    const QImage img = document::LireVignette(image);
    if (img.isNull()) {
        Im->hide();
        LabVignette->setText("Vignette non disponible");
        return;
    }
    Im->setPixmap(QPixmap::fromImage(img));
    Im->show();
    LabVignette->setText("( Vignette 3D )");
}

void TChild::DimensionnerVignette() {
    PanVignette->setFixedSize(render::LargeurVignette(TaillePanImage),
                              render::HauteurVignette(TaillePanImage));
}

// The thumbnail shares its row with the drawing, which gains or loses the difference in width,
// hence the redraw.
void TChild::ImMouseDown(bool boutonGauche) {
    TaillePanImage = render::TailleVignetteSuivante(TaillePanImage, boutonGauche);
    DimensionnerVignette();
    Dessiner();
}

void TChild::CBShow2Click() {
    PanVignette->setVisible(CBShow2->isChecked());
    // While the panel is hidden AfficherModele3D stops before the picture, so the one in the panel
    // may belong to an earlier footprint. It is brought up to date when the panel comes back.
    if (CBShow2->isChecked() && CBshow1->isChecked() && !Fichier_CPS.empty())
        AfficherModele3D(Fichier_CPS);
    Dessiner();
}

void TChild::RBVue1aClick() {
    // Each option is offered only with the views it applies to: the vertical quadrant with the
    // front and side views, the rotation with the two views from below, the cut with the plain
    // view from above.
    CBQuadV->setEnabled(RBVue5->isChecked() || RBVue6->isChecked());
    CBRot->setEnabled(RBVue2->isChecked() || RBVue4->isChecked());
    CBCoupe->setEnabled(RBVue3->isChecked());
    Edit_Valeur->setEnabled(CB_Valeur->isChecked());
}

// The folder goes into the shared record and is written to disk at once, unlike the Dx folder,
// which is saved when the window is destroyed.
void TChild::Button4Click() {
    foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    d.KV3D_PvEngine = foundation::FTrad().SelectionnerDir(this, d.KV3D_PvEngine, false);
    LabDirPVengine->setText(Q(d.KV3D_PvEngine));
    foundation::EcrireOptionDossier();
}

void TChild::Button1Click() {
    foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    d.KV3D_Vignette = foundation::FTrad().SelectionnerDir(this, d.KV3D_Vignette, false);
    LabDirImage->setText(Q(d.KV3D_Vignette));
    foundation::EcrireOptionDossier();
}

// Looks up the model of the footprint in Co, writes its scene and starts the renderer. Each step
// runs only if the one before succeeded; Pack_Erreur gathers a failure of either of the first two,
// and a single message is shown at the end.
void TChild::BitBtn6Click() {
    Pack_Erreur = false;
    render::VerifierSeparateurDecimal();
    std::string message;
    const std::string nom = foundation::NomFichierSansExtension(Co->Divers.NomFichier);
    int index = -1;
    foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    // index is the row of the association in Pack_SL and is used only when the search succeeds;
    // until then it is -1.
    if (!render::ChercherAssociation(Pack_SL, nom, LAssign, index)) {
        Pack_Erreur = true;
        message = Co->Divers.NomFichier + ": " + "Pas de modèle 3D associé";
    } else if (!CreerScenePOV(Pack_SL[index], d.KV3D_DAT)) {
        // CreerScenePOV has already set Pack_Erreur and FichierPOV_Intro, so only the text remains
        // to be made here.
        message = FichierPOV_Intro + ": " + "Ce fichier est introuvable";
    } else {
        // The label is copied back to the record, so the command is built with the renderer folder
        // that the user sees.
        d.KV3D_PvEngine = LabDirPVengine->text().toStdString();
        render::LancerRendu(render::CommandeRendu(d, FichierPOV_Image, d.KV3D_DAT));
    }
    if (Pack_Erreur)
        foundation::AfficherMessage(message, foundation::TTypeMessage::Avertissement);
}

// Copies the controls of the 3D tabs into the scene settings and writes the scene for one Pack
// line. Without the introduction file it returns false before writing anything. On the way out
// FichierPOV_Image holds the path that the render command needs.
bool TChild::CreerScenePOV(const std::string& ligne, const std::string& dossier) {
    Pack_Ligne = ligne;
    const std::string dat = foundation::OptionDossierCourant().KV3D_DAT;
    // The two parts are joined without a separator, so KV3D_DAT must end with one.
    FichierPOV_Intro = dat + scene3d::kFichierIntroduction;
    if (!foundation::VerifierFichierExiste(FichierPOV_Intro)) {
        Pack_Erreur = true;
        return false;
    }
    scene3d::TOptionVue3D& o = OptionVue3D;
    o.Vue1a = RBVue1a->isChecked();
    o.Vue1b = RBVue1b->isChecked();
    o.Vue2 = RBVue2->isChecked();
    o.Vue3 = RBVue3->isChecked();
    o.Vue4 = RBVue4->isChecked();
    o.Vue5 = RBVue5->isChecked();
    o.Vue6 = RBVue6->isChecked();
    o.Zm = CBZm->isChecked();
    o.Zp = CBZp->isChecked();
    o.Grille1 = RBGrille1->isChecked();
    o.Grille2 = RBGrille2->isChecked();
    o.Grille3 = RBGrille3->isChecked();
    o.NbLigne = SNNbLigne->ValeurI();
    o.QuadV = CBQuadV->isChecked();
    // This window has no control for the axes or for HDRI, so they are switched off explicitly at
    // each call; OptionVue3D is a member and keeps its values between scenes.
    o.AxeXZ = o.AxeY = o.HDRI = false;
    o.UseValeur = CB_Valeur->isChecked();
    o.Valeur = foundation::Texte(Edit_Valeur);
    o.Coupe = CBCoupe->isChecked();
    o.Rot = CBRot->isChecked();
    // The template and the includes lie in the scene's folder: their lines
    // stay as they are. Orbisk's writer asks the per-model options each time.
    scene3d::TReglagesScene r;
    // The only caller passes the same folder as dossier, so the scene and its includes lie side by
    // side.
    r.DossierInclude = dat;
    r.DossierScene = dossier;
    r.NomMacro = RBNom2->isChecked();
    r.Vue = o;
    r.FichierOptions = FichierIni;
    r.TexteVersion = foundation::TexteVersion();
    r.TexteAuteur = "Gleamark";
    r.AdresseWeb = kAdresseWeb;
    const scene3d::TResultatScene res = scene3d::CreerFichierPOV(ligne, dossier, false, r);
    FichierPOV_Image = res.FichierPOV;
    return true;
}

// ---- Folders

std::string TChild::DossierBibliotheque(int index) const {
    // Numbers 1 to 3 give the fixed libraries, so 2 reads Dossiers[1]. Any other number falls to
    // Dx, which may be empty.
    if (index >= 1 && index <= 3)
        return Dossiers[index - 1];
    return Option.Dir_DX;
}

// Lists the sub-folders of the current library and returns false when there are none to open. The
// list then shows a notice instead, and the paths of the previous folder are dropped so that they
// are no longer drawn, opened or deleted.
bool TChild::RemplirListeDossiers() {
    const std::string dossier = DossierBibliotheque(IndexDossierActuel);
    const bool liste = ListerSousDossiersDe(dossier, [&](const std::error_code&) {
        // A folder that exists says so rather than pointing at the options.
        std::error_code ec;
        // With an error code is_directory does not throw: a path that cannot be examined simply
        // counts as not found.
        if (!dossier.empty() && fs::is_directory(dossier, ec))
            LBDir->addItem("Aucun sous-dossier");
        else
            LBDir->addItems({"Dossiers non trouvés !", "Contrôler les options",
                             "de Korvalin (Menu Outils/", "Option/Dossier)",
                             "et relancer Gleamark"});
    });
    if (!liste) {
        SLC_D.Clear();
        dossierFichiers_.clear();
    }
    return liste;
}

void TChild::SBDossierClick(int index) {
    IndexDossierActuel = std::clamp(index, 1, 4);
    QToolButton* b[4] = {SB1, SB2, SB3, SBX};
    // ConfigurerDx comes here without a click, so the button is set from code. That emits no
    // clicked signal, so this method is not entered again.
    b[IndexDossierActuel - 1]->setChecked(true);
    if (RemplirListeDossiers()) {
        LBDir->setCurrentRow(0);
        LabDir1->setText(Q(DossierBibliotheque(IndexDossierActuel)));
        // Row 0 of the new library is another folder than row 0 of the old one. Without this reset
        // LBDirClick would take it for the row already listed and skip the listing.
        Old_Index_LBDir = -1;
        LBDirClick();
    } else {
        // The library's name is shown even when it has nothing to list, so the user sees which
        // folder the notice is about.
        LabDir1->setText(Q(DossierBibliotheque(IndexDossierActuel)));
        LabNb->setText(Q(Compte(0)));
        Dessiner();
    }
}

void TChild::ConfigurerDx() {
    const std::string choisi = foundation::FTrad().SelectionnerDir(this, Option.Dir_DX, false);
    Option.Dir_DX = choisi;
    MettreAJourBulles();
    SBX->setChecked(true);
    SBDossierClick(4);
}

// Goes back to the grid and lists the chosen sub-folder. A click on the row already listed only
// redraws; force lists it again, which PPM1_SupprimerClick needs because the row stays the same
// while its files have changed.
void TChild::LBDirClick(bool force) {
    OldRecherche = TOldRecherche::orD;
    // Forgetting the last path makes the next LireEmpreinte read its file again, even if it is the
    // same one.
    OldFile.clear();
    RB2->setChecked(true);
    ModeVisu = TModeVisu::mvTous;
    const int i = LBDir->currentRow();
    if (i >= 0 && (LBDir->item(i)->flags() & Qt::ItemIsSelectable) &&
        (force || i != Old_Index_LBDir)) {
        // With the library "/lib/" and the row "ic" the path is "/lib/ic/"; the library path must
        // already end with its slash.
        ListerEmpreintes(DossierBibliotheque(IndexDossierActuel) +
                         LBDir->item(i)->text().toStdString() + "/");
        LabDir2->setText(LBDir->item(i)->text());
    }
    // Tested again although it was set above: ListerEmpreintes hands on FLBClick, which switches
    // to the single view.
    if (ModeVisu == TModeVisu::mvTous)
        SBP->verticalScrollBar()->setValue(0);
    Dessiner();
    LabNb->setText(Q(Compte(FLB->count())));
}

// The folder and the row are recorded only when the listing succeeds. After a failure the same row
// can therefore be clicked again and is tried afresh.
void TChild::ListerEmpreintes(const std::string& dossier) {
    dossierFichiers_.clear();
    if (ListerFichiersDe(dossier, SLC_D)) {
        dossierFichiers_ = dossier;
        Old_Index_LBDir = LBDir->currentRow();
        OldRecherche = TOldRecherche::orD;
    }
    ChoisirPremierFichier([this] { FLBClick(); });
}

// ---- Lists

void TChild::ChoisirMode(TModeVisu mode) {
    // The field is set before the radio button, so a handler run by the toggle already finds the
    // new mode.
    ModeVisu = mode;
    (mode == TModeVisu::mvUn ? RB1 : RB2)->setChecked(true);
}

void TChild::FLBClick() {
    OldRecherche = TOldRecherche::orD;
    ChoisirMode(TModeVisu::mvUn);
    // A row of FLB is used directly as an index in SLC_D, so both must keep the same order. The
    // test covers a click with no row chosen and rows without a path behind them.
    const int i = FLB->currentRow();
    if (i < 0 || i >= SLC_D.Count())
        return;
    LireEmpreinte(SLC_D[i]);
    AfficherInfo(i);
}

// The counterpart of FLBClick for the search results. RecevoirResultats adds to LBC and SLC_R
// together, so a row of one is an index in the other.
void TChild::LBCClick() {
    OldRecherche = TOldRecherche::orR;
    ChoisirMode(TModeVisu::mvUn);
    const int i = LBC->currentRow();
    if (i < 0 || i >= SLC_R.Count())
        return;
    LireEmpreinte(SLC_R[i]);
    AfficherInfo(i);
}

void TChild::LireEmpreinte(const std::string& chemin) {
    // A file already loaded is not read twice. One that has gone leaves Co, OldFile and the
    // drawing as they were.
    if (chemin == OldFile || !Existe(chemin))
        return;
    OldFile = chemin;
    Lecture = true;
    Co = Lire(chemin);
    Origine = Co->Origine;
    Lecture = false;
    Dessiner();
}

// Writes the title and the labels for entry k of the list in use. An index out of range is normal,
// for instance when the pointer is beyond the last cell: the folder list then clears the name
// only, a search clears all four labels.
void TChild::AfficherInfo(int k) {
    setWindowTitle("Gleamark");
    if (OldRecherche == TOldRecherche::orD) {
        if (k >= 0 && k < SLC_D.Count())
            setWindowTitle(Q(SLC_D[k]));
        if (k < 0 || k >= FLB->count()) {
            LabSym1->clear();
        } else {
            // Rows of FLB carry the name without its extension, the form in which AfficherModele3D
            // receives it.
            Fichier_CPS = FLB->item(k)->text().toStdString();
            LabSym1->setText(Q(Fichier_CPS));
        }
    } else {
        if (k < 0 || k >= SLC_R.Count()) {
            for (QLabel* l : {LabDir1, LabDir2, LabSym1, LabSym2})
                l->clear();
            return;
        }
        std::string g = SLC_R[k];
        setWindowTitle(Q(g));
        // The folders as the search's check boxes name them.
        const std::array<std::string, 3> dossiers{
            CBC1->text().toStdString(), CBC2->text().toStdString(), CBC3->text().toStdString()};
        // A negative result means that none of the three folders holds the file; the path then
        // stays whole. With "/lib/" found, "/lib/ic/DIP14.cps" becomes "ic/DIP14.cps".
        if (const int d = document::DossierDe(dossiers, g); d >= 0) {
            LabDir1->setText(Q(dossiers[d]));
            g.erase(0, dossiers[d].size());
        }
        // The first slash splits what is left: "ic/DIP14.cps" gives the sub-folder "ic" and the
        // name "DIP14". A deeper file such as "ic/deep/dip20.cps" gives "ic" and "deep/dip20".
        // With no slash the sub-folder is empty.
        const size_t barre = g.find('/');
        LabDir2->setText(Q(barre == std::string::npos ? std::string() : g.substr(0, barre)));
        const std::string reste = barre == std::string::npos ? g : g.substr(barre + 1);
        Fichier_CPS = fs::path(reste).replace_extension().string();
        LabSym1->setText(Q(Fichier_CPS));
    }
    if (CBshow1->isChecked() && !LabSym1->text().isEmpty())
        AfficherModele3D(Fichier_CPS);
    // The two fields belong to the footprint in Co, so they make sense only in the single view,
    // and only once a footprint has been read.
    if (ModeVisu == TModeVisu::mvUn && Co) {
        auto texte = [&](int i) {
            const std::string& t = Co->Champ[i].Text;
            return t.empty() ? std::string("(vide)") : t;
        };
        LabSym2->setText(Q(texte(1) + " / " + texte(2)));
    } else {
        LabSym2->clear();
    }
}

// The caption of entry k. The rows of FLB already lack the extension, while the search keeps full
// paths, which are reduced to the bare name first. An index out of range gives an empty name, to
// which a number may still be added.
std::string TChild::TexteNom(int k) const {
    std::string nom;
    if (OldRecherche == TOldRecherche::orD) {
        if (k >= 0 && k < FLB->count())
            nom = FLB->item(k)->text().toStdString();
    } else if (k >= 0 && k < SLC_R.Count()) {
        nom = NomSansExtension(SLC_R[k]);
    }
    // The namespace is needed: inside the class the plain name would find this method and not the
    // free function.
    return viewers::TexteNom(k, nom, LabDir2->text().toStdString(), Option.Afficher);
}

// Derives what is enabled from the mode and the 3D box, so it has to run after each change of
// either. Printing belongs to the grid, rendering to the single view with the 3D name switched on.
void TChild::MettreAJourCommandes() {
    const bool tous = RB2->isChecked();
    ActiverCommandesGrille(tous);
    BtnPrint->setEnabled(tous);
    CBGd->setEnabled(tous);
    for (QWidget* w : std::initializer_list<QWidget*>{LabGrille, LabNomValeur, LabSym2})
        w->setEnabled(!tous);
    BitBtn6->setEnabled(!tous && CBshow1->isChecked());
    RBVue1aClick();
}

// ---- Drawing

void TChild::LireAffichage() {
    // Called at the start of both drawings and of printing, so that the page uses the same number
    // per row, captions and grid as the screen.
    NbComposantParLigne = SN1->ValeurI();
    Option.Afficher = {CBNom->isChecked(), CBDossier->isChecked(), CBNumero->isChecked()};
    ModeGrille = GrilleChoisie();
}

// The drawing settings shared by the single view, the grid and the printer. cible is 2 in the two
// screen drawings and 1 in the printed one.
render::TEtatDessin TChild::EtatDessin(double zoom, int32_t dx, int32_t dy, uint8_t cible) const {
    render::TEtatDessin e = document::EtatEmpreinte(zoom, dx, dy, kGris);
    render::TParamDessin& p = e.ParamDessin;
    p.Cible = cible;
    p.CouleurContour = 0xFF00FF;
    e.VisuCanvas.Couleur = couleurs_;
    // The holes take the grey with which DessinerUn clears the surface, so they look pierced
    // through the pads.
    e.VisuCanvas.CouleurTrou = kGris;
    return e;
}

void TChild::Dessiner() {
    // Asks for a repaint only. The work is done in DessinerUn or DessinerTous, the callbacks given
    // to BrancherApercu, so state must be complete when they run and not when this is called.
    SBP->Invalider();
}

void TChild::DessinerUn() {
    platform::Canvas& c = SBP->Canvas();
    const int32_t w = SBP->viewport()->width(), h = SBP->viewport()->height();
    LireAffichage();
    SBP->Effacer(kGris);
    // The footprint is scaled to the visible area, so there is nothing to scroll to.
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (Co->IsVide()) {
        AfficherInfo(FLB->currentRow());
        // The notice grows with the window: a height of 400 gives letters of 40 pixels, the
        // negative sign asking for a character height. The lower bound keeps the size from
        // reaching 0 in a very low window.
        c.Font = {"Arial", -std::max(1, h / 10), 0, platform::fsBold, kRouge};
        render::TexteCentreEnHaut(c, w / 2, h / 2, "[ Rividuzov vide ]");
        return;
    }
    // The copy is made while drawing, so any redraw of the single view puts the name on the
    // clipboard again, a resize included.
    if (CBPP->isChecked())
        QApplication::clipboard()->setText(Q(NomSansExtension(Co->Divers.NomFichier)));
    // Comes before the two drawing calls, because the grid and the footprint must share one zoom
    // to stay aligned.
    const double z = Co->CentrerDansControle(w, h, false, 1.0);
    // The grid goes first so that the footprint covers it.
    render::DessinerGrilleEmpreinte(c, w, h, Co->Origine, z, ModeGrille, kGrisFonce,
                                    platform::clBlack);
    render::DessinerComposant(c, EtatDessin(z, 0, 0, 2), *Co, true, 0, CBOrigine->isChecked());
}

void TChild::DessinerTous() {
    LireAffichage();
    const foundation::TStringList& l = Liste();
    // Each cell's footprint read afresh: the drawing's working copy.
    std::unique_ptr<model::TComposant> co;
    // The result is kept as the scroll range of the grid. The two callbacks supply the footprint
    // and the caption of each cell.
    PlageDefilement = DessinerGrille(
        document::GrilleBordeeRouge(CBGd->isChecked(), CBOrigine->isChecked(),
                                    Option.Afficher.Dossier, EtatDessin(1, 0, 0, 2)),
        l.Count(),
        [&](int k) -> model::TComposant* {
            // A file deleted since the listing has no footprint to offer, but keeps its place in
            // the list, so the other cells do not shift.
            if (!Existe(l[k]))
                return nullptr;
            // The variable lives outside the callback, so the pointer returned stays valid until
            // the next footprint is read. Only one is in memory at a time, however long the list
            // is.
            co = Lire(l[k]);
            return co.get();
        },
        [this](int k, const model::TComposant&) {
            return Option.Afficher.Nom ? TexteNom(k) : std::string();
        });
}

// ---- Pointer

int TChild::CelluleSous(int x, int y) const {
    return CelluleDe(x, y, Liste().Count());
}

// Keeps IndiceComposant up to date, the entry on which the context menu acts. In the single view
// it is the row chosen in the list; in the grid it is the cell under the pointer, whose details
// are shown at the same time.
void TChild::SBPMouseMove(int x, int y) {
    if (ModeVisu == TModeVisu::mvUn) {
        IndiceComposant = LigneChoisie(OldRecherche == TOldRecherche::orR, Liste().Count());
        return;
    }
    IndiceComposant = CelluleSous(x, y);
    AfficherInfo(IndiceComposant);
}

void TChild::PreparerMenu(int x, int y) {
    // The wording follows the present state of the panel, since the same entry hides it and brings
    // it back.
    PPM1_Agrandir->setText(Panel1->isVisible() ? "Masquer le volet de commande"
                                               : "Afficher le volet de commande");
    PPM1_Ouvrir->setText(LabSym1->text().isEmpty()
                             ? QString("Ouvrir dans Rividuzov")
                             : Q(Fichier_CPS + ": " + "Ouvrir dans Rividuzov"));
    bool actifs = true;
    // In the grid the cell is looked up again where the button went down, and the two file
    // commands are greyed outside the cells. In the single view the index left by SBPMouseMove is
    // used.
    if (ModeVisu == TModeVisu::mvTous) {
        IndiceComposant = CelluleSous(x, y);
        actifs = IndiceComposant >= 0 && IndiceComposant < Liste().Count();
    }
    PPM1_Ouvrir->setEnabled(actifs);
    PPM1_Supprimer->setEnabled(actifs);
}

void TChild::PPM1_OuvrirClick() {
    const foundation::TStringList& l = Liste();
    // The index dates from an earlier pointer move or from the opening of the menu, and the list
    // may have become shorter since, so it is checked again before use.
    if (IndiceComposant < 0 || IndiceComposant >= l.Count()) {
        foundation::AfficherMessage(kErreurInterne);
        return;
    }
    foundation::TCommande commande;
    foundation::OuvrirFichierAvecProgramme(foundation::DossierExe() + "rividuzov",
                                           l[IndiceComposant], commande);
}

void TChild::PPM1_SupprimerClick() {
    const foundation::TStringList& l = Liste();
    if (IndiceComposant < 0 || IndiceComposant >= l.Count()) {
        foundation::AfficherMessage(kErreurInterne);
        return;
    }
    // A copy and not a reference: the list may change while the question is open, for example when
    // a running search adds results.
    const std::string chemin = l[IndiceComposant];
    const std::string question = chemin + ": " + "\r\r" +
                                 "Ce fichier sera définitivement supprimé de la librairie." +
                                 "\r\r" + "Poursuivre  ?";
    if (foundation::AfficherMessage(question, foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui)
        return;
    // The file may have gone while the question was open; then there is nothing left to move.
    if (!Existe(chemin))
        return;
    try {
        foundation::PlacerDansCorbeille(chemin);
    } catch (const std::exception&) {
        foundation::AfficherMessage(chemin + ": " + "Erreur lors de la suppression du fichier" +
                                    ".");
        return;
    }
    // Otherwise LireEmpreinte would take a new file of the same path for the one already loaded.
    if (chemin == OldFile)
        OldFile.clear();
    // Forced, because the row has not changed: a plain click would skip the listing and leave the
    // deleted file in it.
    LBDirClick(true);
}

void TChild::PPM1_AgrandirClick() {
    Panel1->setVisible(!Panel1->isVisible());
    Dessiner();
}

// ---- Search

void TChild::BitBtnC1Click() {
    // Checks the text and the folders before anything is touched, so a refused search leaves the
    // previous results in place.
    const std::string texte = foundation::Texte(EditC);
    if (texte.empty()) {
        foundation::AfficherMessage("Le texte à rechercher ne peut être vide");
        return;
    }
    // The text is searched for as it stands, so wildcards are refused rather than looked up as
    // plain characters.
    if (!foundation::TexteSansJoker(texte)) {
        foundation::AfficherJokerInterdit();
        return;
    }
    // The boxes follow the order of Dossiers, so box i stands for library i + 1. A box that is
    // checked but disabled does not count.
    QCheckBox* cbc[3] = {CBC1, CBC2, CBC3};
    std::vector<std::string> dossiers;
    for (int i = 0; i < 3; ++i)
        if (cbc[i]->isChecked() && cbc[i]->isEnabled())
            dossiers.push_back(Dossiers[i]);
    if (dossiers.empty()) {
        foundation::AfficherMessage("Il faut sélectionner au minimum un dossier");
        return;
    }
    RB2->setChecked(true);
    ModeVisu = TModeVisu::mvTous;
    // The two buttons change roles until RecevoirResultats sees the end, so a second search cannot
    // be launched from the button over a running one.
    BitBtnC1->setEnabled(false);
    BitBtnC2->setEnabled(true);
    // Qt stacks override cursors, so this call needs exactly one restore, made when
    // RecevoirResultats finds the search ended.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SLC_R.Clear();
    LBC->clear();
    OldRecherche = TOldRecherche::orR;
    SBP->verticalScrollBar()->setValue(0);
    // All three libraries go along with the chosen ones, so the result lines keep the numbers D1
    // to D3 even when only D3 is searched.
    recherche_.Lancer(dossiers, {Dossiers.begin(), Dossiers.end()}, texte);
    minuterie_->start();
}

// Neither the buttons nor the cursor are put back here: the next tick of the timer finds the
// search ended, takes what was found and restores them.
void TChild::BitBtnC2Click() {
    // The stop ends the whole search, the folders still to come included.
    recherche_.Arreter();
}

bool TChild::RechercheEnCours() const {
    // True until the last results have been taken into the lists, which may be a little after the
    // walk itself has ended.
    return minuterie_->isActive();
}

void TChild::RecevoirResultats() {
    // The state must be read before the results. In the other order a file found between the two
    // calls, just before the walk ends, would be left behind with the timer stopped. This way the
    // worst case is one more tick.
    const bool fini = !recherche_.EnCours();
    const std::vector<TResultat> r = recherche_.Prendre();
    for (const TResultat& t : r) {
        SLC_R.Add(t.Chemin);
        LBC->addItem(Q(t.Ligne));
    }
    if (!r.empty())
        Dessiner();
    if (!fini)
        return;
    // The walk has ended, so this wait is short; it closes the search properly before another one
    // can be launched.
    recherche_.Attendre();
    minuterie_->stop();
    BitBtnC1->setEnabled(true);
    BitBtnC2->setEnabled(false);
    LabNb->setText(Q(Compte(SLC_R.Count())));
    QApplication::restoreOverrideCursor();
}

// ---- Other commands

void TChild::BitBtn3Click() {
    // Copies the names in FLB, the folder's files, even while search results are displayed. Each
    // name is followed by a carriage return, the last one included.
    QString texte;
    for (int i = 0; i < FLB->count(); ++i)
        texte += FLB->item(i)->text() + "\r";
    QApplication::clipboard()->setText(texte);
}

void TChild::BtnPrintClick() {
    if (!render::PreparerImprimanteDirecte(this))
        return;
    // The printing code reports its failures by exceptions, which must not leave a Qt slot; this
    // type is turned into a message.
    try {
        ImprimerPages();
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TChild::ImprimerPages() {
    LireAffichage();
    QPrinter& imprimante = render::ImprimanteQt();
    const render::TDescriptionImprimante d = render::DecrireImprimanteQt(imprimante);
    const foundation::TStringList& l = Liste();
    // The usable area is the physical page less the offset on both sides: a width of 4960 with an
    // offset of 100 leaves 4760, and 5 per row gives cells of 952.
    const TMiseEnPage m =
        MiseEnPage(d.LargeurPhysique - 2 * d.DecalageX, d.HauteurPhysique - 2 * d.DecalageY,
                   NbComposantParLigne, l.Count());
    // Left before the job is begun, so an empty list or an area too low for one row sends no blank
    // page to the printer.
    if (m.Pages <= 0)
        return;
    render::TStyleCellule style;
    style.Bordure = kGrisFonce;
    style.LargeurBordure = 1;
    style.BordureApres = true;
    style.MarqueVide = false;
    style.Origine = CBOrigine->isChecked();
    // The caption is made smaller when the folder lengthens it: a cell of 480 gives a height of 20
    // with the folder and 30 without.
    style.HauteurNom = Option.Afficher.Dossier ? m.Cote / 24 : m.Cote / 16;
    render::TTravailImprimanteQt travail(imprimante);
    travail.DefinirTitre(LabDir2->text().toStdString());
    // The guard stands before the job begins, so it is destroyed on any way out of the loop, an
    // exception included.
    render::TGardeTravail garde(travail);
    travail.Commencer();
    for (int p = 0; p < m.Pages; ++p) {
        // The job opens with its first page, so a new one is asked for only from the second on.
        if (p > 0)
            travail.NouvellePage();
        // The last page may be partly filled: with 31 footprints and 15 per page, page index 2
        // runs from 30 to min(45, 31) = 31 and holds one cell.
        const int fin = std::min(p * m.ParPage + m.ParPage, l.Count());
        for (int i = p * m.ParPage; i < fin; ++i) {
            // A missing file leaves its cell blank. Positions come from the index i, so the others
            // stay where they would have been.
            if (!Existe(l[i]))
                continue;
            std::unique_ptr<model::TComposant> co = Lire(l[i]);
            // The cell number starts again from 0 on each page: footprint 17 with 15 per page is
            // cell 2, the third of the first row.
            const platform::TPoint coin =
                render::CoinCellule(i - p * m.ParPage, m.ParLigne, m.Cote);
            render::DessinerCellule(travail.Page(), EtatDessin(1, 0, 0, 1), *co, coin.X, coin.Y,
                                    m.Cote, style,
                                    Option.Afficher.Nom ? TexteNom(i) : std::string());
        }
    }
    travail.Terminer();
}

// ---- Events

bool TChild::eventFilter(QObject* objet, QEvent* event) {
    // The drawing gets the event first; what it does not take is compared with the other watched
    // widgets below.
    const bool pris = FiltrerApercu(
        objet, event, [this](int x, int y) { SBPMouseMove(x, y); },
        [this](const QMouseEvent& m) {
            const QPoint p = m.position().toPoint();
            // buttons() holds all the buttons that are down, so a press with both held equals
            // neither value and does nothing.
            if (m.buttons() == Qt::LeftButton) {
                PPM1_AgrandirClick();
            } else if (m.buttons() == Qt::RightButton) {
                PreparerMenu(p.x(), p.y());
                // PreparerMenu has to come first, because it sets the texts, the enabled entries
                // and the footprint that the menu will act on.
                PPm1->popup(QCursor::pos() - QPoint(50, 20));
            }
        });
    if (pris)
        return true;
    if ((objet == PanVignette || objet == Im) && event->type() == QEvent::MouseButtonPress) {
        ImMouseDown(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
        return true;
    } else if (ClicDroitSur(objet, event, LBDir)) {
        // D1 -> D2 -> D3 -> D1; Dx stays.
        if (IndexDossierActuel <= 3) {
            // The remainder wraps the number round: 1 % 3 + 1 = 2, and 3 % 3 + 1 = 1.
            IndexDossierActuel = IndexDossierActuel % 3 + 1;
            QToolButton* b[3] = {SB1, SB2, SB3};
            b[IndexDossierActuel - 1]->setChecked(true);
        }
        // Only the sub-folders are listed again here; the files of a sub-folder are listed once it
        // is clicked.
        RemplirListeDossiers();
        LabDir1->setText(Q(DossierBibliotheque(IndexDossierActuel)));
        return true;
    } else if (objet == SBX && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->buttons() == Qt::RightButton) {
        ConfigurerDx();
        return true;
    } else if (objet == EditC && event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(event)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            // The button is clicked instead of calling the handler, because a disabled button
            // ignores it: the return key cannot start a second search during the first. Returning
            // true then keeps the key from the edit field.
            BitBtnC1->click();
            return true;
        }
    }
    // Everything else goes on to the base class, so the watched widgets keep their normal
    // behaviour.
    return QWidget::eventFilter(objet, event);
}

} // namespace viewers
