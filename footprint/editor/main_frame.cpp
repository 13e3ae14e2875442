#include "footprint/editor/main_frame.h"

#include "document/instance_message.h"
#include "document/recent_lists.h"
#include "document/ui/bar_items.h"
#include "document/ui/bar_layout.h"
#include "document/ui/frame_commands.h"
#include "document/ui/instance_listener.h"
#include "document/ui/recent_links.h"
#include "document/ui/status_panels.h"
#include "document/view_geometry.h"
#include "footprint/editor/bar_icons.h"
#include "footprint/editor/child.h"
#include "footprint/editor/fields_dialog.h"
#include "footprint/editor/object_list_dialog.h"
#include "footprint/editor/options_dialog.h"
#include "footprint/editor/pad_dialog.h"
#include "footprint/editor/pad_generators.h"
#include "footprint/editor/size_dialog.h"
#include "footprint/editor/small_dialogs.h"
#include "footprint/editor/tool_info.h"
#include "foundation/associations/file_associations.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/ui/file_dialogs.h"
#include "foundation/version.h"
#include "model/component.h"
#include "platform/file_bytes.h"
#include "platform/single_instance.h"
#include "platform/utf8.h"
#include "render/ui/printer.h"
#include "render/ui/preview_open_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <filesystem>

namespace footprint {

namespace fs = std::filesystem;

// ---- Cursors

namespace {

struct TDefCurseur {
    const char* Nom;
    const char* Marque;
};

constexpr TDefCurseur kCurseurs[] = {
    {"OK", "OK"},         {"ANGLE", "AN"},        {"CONTOUR", "CO"},  {"PASTILLE", "PA"},
    {"ARC", "AR"},        {"ARC_ANGLE", "AA"},    {"REF", "RE"},      {"ZONE_DESSIN", "ZD"},
    {"ZONE_ANGLE", "ZA"}, {"ZONE_CONTOUR", "ZC"}, {"CADRE", "CA"},    {"MAIN", "MA"},
    {"ZOOM", "ZO"},       {"DEPLACER", "DE"},     {"MODIFIER", "MO"}, {"SUPRIMER", "SU"},
    {"TEXTE", "TE"}};
static_assert(std::size(kCurseurs) == kDernierCurseur - kPremierCurseur + 1);

} // namespace

std::string NomCurseur(int n) {
    if (n < kPremierCurseur || n > kDernierCurseur)
        return {};
    return kCurseurs[n - kPremierCurseur].Nom;
}

const QCursor& Curseur(int n) {
    static const std::vector<QCursor> curseurs = [] {
        std::vector<QCursor> r;
        for (const TDefCurseur& c : kCurseurs)
            r.push_back(document::DessinerCurseur(c.Marque));
        return r;
    }();
    static const QCursor fleche(Qt::ArrowCursor);
    if (n < kPremierCurseur || n > kDernierCurseur)
        return fleche;
    return curseurs[static_cast<std::size_t>(n - kPremierCurseur)];
}

// ---- The lists

std::string TexteAccroPerso(int index, const TAGPerso& perso) {
    if (index != 14 && index != 15)
        return {};
    const double v = index == 14 ? perso.Accro1 : perso.Accro2;
    return "[ " + foundation::ReelEnTexte(v / 100, 2) + " " + "mm" + " ]";
}

std::string TexteGrillePerso(int index, const TAGPerso& perso) {
    if (index != 13 && index != 14)
        return {};
    const double v = index == 13 ? perso.Grille1 : perso.Grille2;
    return "[" + foundation::ReelEnTexte(v / 100, 2) + " " + "mm" + "]";
}

std::vector<std::string> TextesAccro(const TAGPerso& perso) {
    std::vector<std::string> r;
    for (int i = 0; i < kPersoAccro; ++i)
        r.push_back(model::TexteAccro(i));
    for (int i = kPersoAccro; i < kPersoAccro + 2; ++i)
        r.push_back(TexteAccroPerso(i, perso));
    return r;
}

std::vector<std::string> TextesGrille(const TAGPerso& perso) {
    std::vector<std::string> r;
    for (int i = 0; i < kPersoGrille; ++i)
        r.push_back(model::TexteGrille(i));
    for (int i = kPersoGrille; i < kPersoGrille + 2; ++i)
        r.push_back(TexteGrillePerso(i, perso));
    return r;
}

int IndexAccro(int position) {
    return document::IndexPas(position, kPersoAccro);
}

int IndexGrille(int position) {
    return document::IndexPas(position, kPersoGrille);
}

std::string TexteZoom(double zoom) {
    return "x " + foundation::ReelEnTexte(zoom, zoom < 10 ? 1 : 0);
}

// ---- File dialogs

TDialoguesFichier& DialoguesFichier() {
    static TDialoguesFichier d{
        [](QWidget* parent, const std::string& dossier, const std::string& filtre, bool plusieurs) {
            // The footprint under the cursor is previewed.
            return render::ChoisirFichiersAvecApercu(parent, dossier, filtre, plusieurs, "cps");
        },
        [](QWidget* parent, const std::string& fichier, const std::string& dossier) {
            return foundation::DemanderFichierSauver(parent, fichier, dossier,
                                                     "Fichier empreinte CPS (*.cps)", "cps");
        }};
    return d;
}

namespace {

constexpr const char* F = "MenuFichierClick";
constexpr const char* E = "MenuEditionClick";
constexpr const char* M = "MenuClick";
constexpr const char* O = "MenuOutilsClick";

constexpr const char* kBarres[] = {"Fichier", "Accrochage", "Ecran",          "Nouveau", "Action",
                                   "Divers",  "Bloc",       "Menu principal", "Etat"};
constexpr const char* kRangees[] = {"Menu principal,Fichier", "Accrochage,Ecran,Action",
                                    "Nouveau,Divers,Bloc"};
constexpr const char* kMenus[] = {"&Fichier",   "&Edition", "&Empreinte",
                                  "&Affichage", "Fe&nêtre", "&Outils"};

constexpr document::TDefItem kItems[] = {
    {"MenuNouveau", "&Nouveau", 5000, "Menu Fichier", F, "&Fichier", "Fichier", false, "Ctrl+N"},
    {"MenuOuvrir", "&Ouvrir", 5100, "Menu Fichier", F, "&Fichier", "Fichier", false, "Ctrl+O"},
    {"MenuImporter", "Importer  [ DXF / DWG ]", 5150, "Menu Fichier", F, "&Fichier", ""},
    {"MenuSauver", "&Sauver", 5300, "Menu Fichier", F, "&Fichier", "Fichier", false, "Ctrl+S"},
    {"MenuSauverSous", "S&auver sous...", 5400, "Menu Fichier", F, "&Fichier", ""},
    {"MenuFermer", "&Fermer", 5200, "Menu Fichier", F, "&Fichier", ""},
    {"MenuImprimer", "&Imprimer", 5500, "Menu Fichier", F, "&Fichier", "Fichier", false, "Ctrl+P"},
    {"MenuImprimante", "&Configurer l'imprimante...", 5600, "Menu Fichier", F, "&Fichier", ""},
    {"MenuNouveauDossier", "No&uveau dossier...", 5700, "Menu Fichier", F, "&Fichier", "", false,
     nullptr, false, true},
    {"MenuF1", "", 1, "Menu Fichier", "MenuF", "&Fichier", ""},
    {"MenuF2", "", 2, "Menu Fichier", "MenuF", "&Fichier", ""},
    {"MenuF3", "", 3, "Menu Fichier", "MenuF", "&Fichier", "", false, nullptr, false, true},
    {"MenuQuitter", "&Quitter", 5800, "Menu Fichier", F, "&Fichier", "", false, "Ctrl+Q"},
    {"MenuAnnuler", "Annuler la dernière action", 70, "Menu Edition", E, "&Edition", "Divers",
     false, "Ctrl+Z"},
    {"MenuCouper", "Couper une partie", 63, "Menu Edition", E, "&Edition", "Bloc", false, "Ctrl+X"},
    {"MenuCopier", "Copier une partie", 61, "Menu Edition", E, "&Edition", "Bloc", false, "Ctrl+C"},
    {"MenuColler", "Coller la partie", 62, "Menu Edition", E, "&Edition", "Bloc", false, "Ctrl+V"},
    {"MenuImageFond", "Image d'arrière plan...", 64, "Menu Edition", E, "&Edition", "", false,
     "F10"},
    {"MenuImporterTexte", "Importer des textes", 65, "Menu Edition", E, "&Edition", ""},
    {"BtnRotation90", "De 90 degrés", 51, "Menu Empreinte", M, "&Empreinte", "Divers"},
    {"BtnRotation", "Autre valeur...", 52, "Menu Empreinte", M, "&Empreinte", ""},
    {"BtnMiroirH", "Inverser &horizontalement ( miroir 2D )", 53, "Menu Empreinte", M, "&Empreinte",
     ""},
    {"BtnMiroirV", "Inverser &verticalement ( miroir 2D )", 54, "Menu Empreinte", M, "&Empreinte",
     ""},
    {"BtnMiroir3DH", "Retourner horizontalement ( miroir 3D )", 153, "Menu Empreinte", M,
     "&Empreinte", ""},
    {"BtnMiroir3DV", "Retourner verticalement ( miroir 3D )", 154, "Menu Empreinte", M,
     "&Empreinte", ""},
    {"BtnSupContour", "Supprimer les &contours", 55, "Menu Empreinte", M, "&Empreinte", ""},
    {"BtnSupPastille", "Supprimer les &pastilles", 56, "Menu Empreinte", M, "&Empreinte", ""},
    {"BtnPasRoutage", "&Vérifier le pas de routage", 57, "Menu Empreinte", M, "&Empreinte", ""},
    {"BtnListeObjet", "Liste des objets", 58, "Menu Empreinte", M, "&Empreinte", "Divers"},
    {"BtnCerclePastille", "Générer un cercle de pastilles", 59, "Menu Empreinte", M, "&Empreinte",
     ""},
    {"BtnLignePastille", "Générer une ligne de pastilles", 60, "Menu Empreinte", M, "&Empreinte",
     ""},
    {"BtnTailleCouleur", "Modifier la taille && la couleur...", 70, "Menu Empreinte", M,
     "&Empreinte", ""},
    {"BtnCarac", "Définir les caractéristiques", 503, "Menu Empreinte", M, "&Empreinte", "Divers"},
    {"BtnChamp", "Définir les champs", 505, "Menu Empreinte", M, "&Empreinte", "Divers"},
    {"BtnPlacement", "Définir le placement CMS", 506, "Menu Empreinte", M, "&Empreinte", "Divers"},
    {"BtnRafraichir", "Rafraichir l'écran", 32, "Menu Affichage", M, "&Affichage", "Ecran"},
    {"BtnTrous", "Afficher les trous des pastilles", 300, "Menu Affichage", M, "&Affichage", ""},
    {"BtnVueEntier", "Vue du composant entier", 34, "Menu Affichage", M, "&Affichage", "Ecran"},
    {"BtnVuePrecedente", "Revenir à la vue précédente", 302, "Menu Affichage", M, "&Affichage",
     "Ecran"},
    {"BtnRegles", "&Afficher/Cacher les règles", 36, "Menu Affichage", M, "&Affichage", ""},
    {"BtnNumeros", "Afficher les numéros des pastilles", 502, "Menu Affichage", M, "&Affichage",
     "Ecran"},
    {"BtnGrilleLigne", "Grille ligne ou point", 203, "Menu Affichage", M, "", "Accrochage"},
    {"BtnGrilleFlottante", "Grille fixe ou flottante", 204, "Menu Affichage", M, "", "Accrochage"},
    {"BtnInformations", "Afficher les informations", 16, "Menu Affichage", M, "&Affichage", "",
     false, "F11"},
    {"BtnPalettes", "A&fficher toutes les palettes", 38, "Menu Affichage", M, "&Affichage", ""},
    {"BtnInitPalettes", "&Initialiser toutes les palettes", 39, "Menu Affichage", M, "&Affichage",
     ""},
    {"BtnPersonnaliser", "Personnaliser...", 40, "Menu Affichage", M, "&Affichage", ""},
    {"BtnCascade", "&Cascade", 11, "Menu Fenêtre", M, "Fe&nêtre", ""},
    {"BtnMosaiqueV", "Mosaïque &verticale", 12, "Menu Fenêtre", M, "Fe&nêtre", ""},
    {"BtnMosaiqueH", "Mosaïque &horizontale", 13, "Menu Fenêtre", M, "Fe&nêtre", ""},
    {"BtnIcones", "&Réorganiser les icônes", 14, "Menu Fenêtre", M, "Fe&nêtre", ""},
    {"BtnReduire", "&Tout réduire", 15, "Menu Fenêtre", M, "Fe&nêtre", ""},
    {"BtnZoomZone", "Zoomer sur une zone", 301, "Palette Ecran", M, "", "Ecran", true},
    {"BtnMain", "Se déplacer dans l'empreinte", 305, "Palette Ecran", M, "", "Ecran", true},
    {"BtnContour", "Placer un contour", 401, "Palette Nouveau", M, "", "Nouveau", true},
    {"BtnArc", "Placer un arc de cercle", 402, "Palette Nouveau", M, "", "Nouveau", true},
    {"BtnZone", "Placer un contour fermé", 403, "Palette Nouveau", M, "", "Nouveau", true},
    {"BtnAngle", "Insérer un angle à un contour", 404, "Palette Nouveau", M, "", "Nouveau", true},
    {"BtnTexte", "Placer un texte", 405, "Palette Nouveau", M, "", "Nouveau", true},
    {"BtnPastille", "Définir et placer une pastille", 406, "Palette Nouveau", M, "", "Nouveau",
     true},
    {"BtnCercle", "Placer un cercle", 407, "Palette Nouveau", M, "", "Nouveau", true},
    {"BtnOrigineR", "Changer l'origine du repère", 501, "Palette Action", M, "", "Action", true},
    {"BtnOrigineC", "Changer l'origine de l'empreinte", 504, "Palette Action", M, "", "Action",
     true},
    {"BtnDeplacer", "Déplacer un objet", 600, "Palette Action", M, "", "Action", true},
    {"BtnEffacer", "Effacer un objet", 601, "Palette Action", M, "", "Action", true},
    {"BtnDetection", "Objets détectés", 602, "Palette Action", M, "", "Action"},
    {"BtnModifier", "Modifier un objet", 603, "Palette Action", M, "", "Action", true},
    {"BtnRenumeroter", "Renuméroter les pastilles", 604, "Palette Action", M, "", "Action", true},
    {"BtnBlocCopier", "Copier un bloc", 700, "Palette Bloc", M, "", "Bloc", true},
    {"BtnBlocDeplacer", "Déplacer un bloc", 701, "Palette Bloc", M, "", "Bloc", true},
    {"BtnBlocSupprimer", "Supprimer un bloc", 702, "Palette Bloc", M, "", "Bloc", true},
    {"MenuOptions", "&Options...", 5000, "Menu Outils", O, "&Outils", "", false},
    {"MenuKorvalin", "Korvalin", 5700, "Menu Outils", O, "&Outils", ""},
    {"MenuGleamark", "Gleamark", 5800, "Menu Outils", O, "&Outils", ""},
    {"MenuAide", "&Aide...", 5100, "Menu Outils", O, "&Outils", "", false, "F1"},
    {"MenuInternet", "Ressources Internet...", 5300, "Menu Outils", O, "&Outils", ""},
    {"MenuAPropos", "&A propos de...", 5200, "Menu Outils", O, "&Outils", ""},
    // The unit of the read-outs, on the status bar.
    {"BtnUnite", "Unité", 0, "Information", "BtnUniteClick", "", "Etat"},
};

// The commands that need no footprint window: New, Open, Import, Quit, the
// recent files, the window list, the bars' own commands (38, 39, 40), and
// Help, About, Internet and Options.
bool ToujoursActif(const QAction* a) {
    const std::string g = a->property("gestionnaire").toString().toStdString();
    const int tag = a->data().toInt();
    if (g == F)
        return tag == 5000 || tag == 5100 || tag == 5150 || tag == 5800;
    if (g == M)
        return tag == 38 || tag == 39 || tag == 40;
    if (g == O)
        return tag == 5000 || tag == 5100 || tag == 5200 || tag == 5300;
    return g == "MenuF" || a->objectName() == "Liste des fenêtres";
}

} // namespace

// ---- Creation

TMDI::TMDI(QWidget* parent) : QMainWindow(parent) {
    // "Définir" of the pad generators edits the model pad in the pad dialog.
    DefinitionPastilleModele() = [](QWidget* owner, model::TPastille& pa, model::TComposant& co) {
        return DefinirPastillesGenerees(owner, co, pa);
    };
    setObjectName("MDI");
    setWindowTitle("Rividuzov");
    MdiArea = new document::TZoneMDI(this);
    MdiArea->setObjectName("ClientMDI");
    MdiArea->PeindreFond = [](QPainter& p, const QSize& taille) {
        document::PeindreFondMDI(p, taille, "Rividuzov", foundation::TexteVersion(),
                                 QColor(0x80, 0x80, 0x80));
        return true;
    };
    MdiArea->OnMouseDown = [this](QMouseEvent* e) { FormMouseDown(e); };
    setCentralWidget(MdiArea);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] {
        // A block moved in another window goes back there: the working
        // block serves the window that takes over.
        for (TChild* e : Enfants())
            if (e != ActiveChild())
                e->RemettreBlocDeplace();
        ReleverTousLesBouton();
        if (TChild* c = ActiveChild())
            c->InitMDIState();
    });

    CreerItems();
    PoserIconesBarres(*this);
    document::ChargerDispositionBarres(*this, foundation::NomFichierIni(foundation::kIniBarres));
    ctr = 0;
    try {
        foundation::LireOptionDossier(foundation::TSoft::ZAZ);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what());
    }
    LireOptions();
    RemplirListes();
    // The lists show the start settings until a window shows its own.
    {
        std::string texte;
        const TDemarre& d = OptionCourante().Demarre;
        SetBtnAccro(d.Acro, texte);
        SetBtnGrille(d.Grille, texte);
        SetBtnZoom(foundation::kFacteursZoom[static_cast<std::size_t>(d.Zoom)]);
    }
    DossierEmpreinte = foundation::OptionDossierCourant().KV_RepZaz1;
    ChangerHint();
    ProposerDernierFichier();
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Pan2->clear(); });
    InitialiserStatut();
    Barre("Menu principal")->setVisible(true);
    ShowItems(false);
    ToolInfo = new TToolInfo(this, foundation::NomFichierIni(foundation::kIniDialogues));
    ToolInfo->setVisible(OptionCourante().ToolInfoVisible);
    foundation::DefinirFenetrePrincipale(this);
    // The information window's keys go to the footprint window in use.
    foundation::DefinirFenetreVardoActive(
        [this]() -> foundation::IFenetreVardo* { return ActiveChild(); });
}

TMDI::~TMDI() {
    // The windows go after this frame's own part: nothing of theirs calls
    // back into it.
    for (TChild* c : Enfants())
        disconnect(c, nullptr, this, nullptr);
    disconnect(MdiArea, nullptr, this, nullptr);
    if (foundation::FenetrePrincipale() == this)
        foundation::DefinirFenetrePrincipale(nullptr);
    foundation::DefinirFenetreVardoActive(nullptr);
    if (!sansSauverBarres_)
        document::SauverDispositionBarres(*this, foundation::NomFichierIni(foundation::kIniBarres));
    OptionCourante().ToolInfoVisible = ToolInfo->isVisible();
    EcrireOptions();
}

void TMDI::CreerItems() {
    document::TItemsFenetre& r = items_;
    document::ConstruireItems(*this, kBarres, kRangees, "Etat", "Menu principal", kMenus, kItems,
                              r);
    GroupeModes = r.GroupeModes;
    for (const foundation::TItemBarre& i : r.Items) {
        QAction* a = i.Action;
        const std::string g = a->property("gestionnaire").toString().toStdString();
        const int tag = a->data().toInt();
        if (tag == 203 || tag == 204 || tag == 300 || tag == 502 || tag == 503)
            a->setCheckable(true);
        if (g == F)
            connect(a, &QAction::triggered, this, [this, tag] { MenuFichierClick(tag); });
        else if (g == E)
            connect(a, &QAction::triggered, this, [this, tag] { MenuEditionClick(tag); });
        else if (g == M)
            connect(a, &QAction::triggered, this,
                    [this, tag, a] { MenuClick(tag, a->isChecked()); });
        else if (g == O)
            connect(a, &QAction::triggered, this, [this, tag] { MenuOutilsClick(tag); });
        else if (g == "BtnUniteClick")
            // mm, cm, grid steps, mm again.
            connect(a, &QAction::triggered, this, [this] {
                if (TChild* c = ActiveChild())
                    c->ChangerUnite(document::UniteSuivante(c->Unite));
            });
        else if (g == "MenuF") {
            MenuF[static_cast<std::size_t>(tag - 1)] = a;
            connect(a, &QAction::triggered, this, [this, tag] { OuvrirDernierFichier(tag); });
        }
    }
    dxBarListItemGrille = document::CreerListeBarre(Barre("Accrochage"), "dxBarListItemGrille",
                                                    "Ecartement de la grille", 90);
    dxBarListItemAccro = document::CreerListeBarre(Barre("Accrochage"), "dxBarListItemAccro",
                                                   "Accrochage des objets sur la grille", 100);
    dxBarListItemZoom = document::CreerListeBarre(Barre("Ecran"), "dxBarListItemZoom", "Zoom", 70);
    for (double z : foundation::kFacteursZoom)
        dxBarListItemZoom->addItem(QString::fromStdString(TexteZoom(z)));
    for (QComboBox* c : {dxBarListItemGrille, dxBarListItemAccro, dxBarListItemZoom})
        for (QAction* a : c->parentWidget()->actions())
            if (a->objectName() == c->objectName())
                items_.Items.push_back(
                    {a, c == dxBarListItemZoom ? "Palette Ecran" : "Palette Accrochage"});
    // A choice goes to the active window, which shows it in the list.
    connect(dxBarListItemAccro, QOverload<int>::of(&QComboBox::activated), this, [this](int p) {
        if (TChild* c = ActiveChild())
            c->ChangerAccro(IndexAccro(p));
    });
    connect(dxBarListItemGrille, QOverload<int>::of(&QComboBox::activated), this, [this](int p) {
        if (TChild* c = ActiveChild())
            c->ChangerGrille_Pas(IndexGrille(p));
    });
    connect(dxBarListItemZoom, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        TChild* c = ActiveChild();
        if (c == nullptr || i < 0 || i >= static_cast<int>(foundation::kFacteursZoom.size()))
            return;
        if (c->ChangerZoom(true, false, foundation::kFacteursZoom[static_cast<std::size_t>(i)]))
            c->MemoriserVP();
    });
    dxBarListItemFenetre = new QComboBox(this);
    dxBarListItemFenetre->setObjectName("dxBarListItemFenetre");
    dxBarListItemFenetre->setMinimumWidth(160);
    {
        auto* wa = new QWidgetAction(this);
        wa->setDefaultWidget(dxBarListItemFenetre);
        wa->setObjectName("Liste des fenêtres");
        wa->setText("Liste des fenêtres");
        r.Menu("Fe&nêtre")->addSeparator();
        r.Menu("Fe&nêtre")->addAction(wa);
        items_.Items.push_back({wa, "Menu Fenêtre"});
    }
    connect(dxBarListItemFenetre, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { ChoisirFenetre(i); });
    CreerPanneaux(Barre("Etat"));
    document::CreerLiensDerniers(MdiArea->viewport(), this, LabelF, LabelD);
}

void TMDI::CreerPanneaux(QToolBar* barre) {
    auto panneau = [&](const char* nom, const char* texte, const char* hint, int largeur) {
        return document::AjouterPanneauEtat(*barre, nom, texte, hint, largeur, this);
    };
    Pan0 = panneau("Pan0", "", "Unité X", 90);
    Pan1 = panneau("Pan1", "", "Unité Y", 90);
    Pan3 = panneau("Pan3", "-", "Objets détectés", 20);
    Pan2 = panneau("Pan2", "", "", 0);
}

// ---- Items and bars

// ---- Documents

TChild* TMDI::CreerFenetre(int nature, const std::string& chemin,
                           const model::TComposant* importe) {
    auto* c = new TChild(this, nature, chemin, importe);
    QMdiSubWindow* sw = MdiArea->addSubWindow(c);
    sw->setAttribute(Qt::WA_DeleteOnClose);
    ActualiserListeFenetre(c, c->FileName);
    connect(c, &QObject::destroyed, this, [this] {
        // The last window to go disables the document commands.
        QTimer::singleShot(0, this, [this] {
            if (!Enfants().empty())
                return;
            ShowItems(false);
            if (QAction* a = Item(70, E)) {
                a->setText("Annuler la dernière action");
                a->setToolTip("Annuler la dernière action");
            }
        });
    });
    sw->resize(600, 450);
    sw->show();
    ShowItems(true);
    // "Sauver" follows the window's modified state.
    if (QAction* a = Item(5300, F))
        a->setEnabled(c->Dirty);
    c->ActualiserMenuEditionAnnuler();
    if (nature >= 2)
        c->Btn_VueEntier();
    return c;
}

TChild* TMDI::ActiveChild() const {
    QMdiSubWindow* sw = MdiArea->activeSubWindow();
    return sw != nullptr ? qobject_cast<TChild*>(sw->widget()) : nullptr;
}

std::vector<TChild*> TMDI::Enfants() const {
    std::vector<TChild*> r;
    for (QMdiSubWindow* sw : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* c = qobject_cast<TChild*>(sw->widget()))
            r.push_back(c);
    return r;
}

void TMDI::EcouterInstance(std::unique_ptr<platform::InstanceUnique> instance) {
    ecoute_.reset();
    ecoute_ = std::make_unique<document::TEcouteInstance>(
        std::move(instance), [this](const std::string& texte) { RecevoirMessage(texte); });
}

void TMDI::RecevoirMessage(const std::string& texte) {
    const std::optional<document::TMessageDocument> m = document::DecoderMessageDocument(texte);
    // Only an existing regular ".cps" file opens; anything else only
    // brings the frame to front.
    if (m && m->Genre == "cps" && !m->Chemin.empty()) {
        std::error_code ec;
        if (fs::is_regular_file(m->Chemin, ec) &&
            platform::EgalSansCasse(fs::path(m->Chemin).extension().string(), ".cps")) {
            CreerFenetre(2, m->Chemin);
            RetablirTitre();
        }
    }
    ActiverFenetre();
}

void TMDI::ActiverFenetre() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TMDI::ChoisirFenetre(int index) {
    auto* c = qobject_cast<TChild*>(dxBarListItemFenetre->itemData(index).value<QObject*>());
    if (c == nullptr)
        return;
    if (auto* sw = qobject_cast<QMdiSubWindow*>(c->parentWidget())) {
        sw->showNormal();
        MdiArea->setActiveSubWindow(sw);
    }
}

// ---- Recent lists, caption, enabling

void TMDI::AjouterDernierFichier(const std::string& chemin) {
    document::AjouterDernier(OptionCourante().ListeDernierFichier, chemin);
    InitMenuFichier();
}

void TMDI::AjouterDernierDossier(const std::string& dossier) {
    document::AjouterDernier(OptionCourante().ListeDernierDossier, dossier);
    InitDernierDossier();
}

void TMDI::InitMenuFichier() {
    document::MontrerDerniersFichiers(OptionCourante().ListeDernierFichier, MenuF, LabelF);
}

void TMDI::InitDernierDossier() {
    document::MontrerDerniersDossiers(OptionCourante().ListeDernierDossier, LabelD);
}

void TMDI::ActualiserListeFenetre(TChild* fenetre, const std::string& nom) {
    document::ActualiserListeFenetres(dxBarListItemFenetre, fenetre, nom);
}

void TMDI::RetablirTitre() {
    setWindowTitle("Rividuzov");
    OffreDernierFichier = false;
}

void TMDI::ProposerDernierFichier() {
    const std::string& dernier = OptionCourante().ListeDernierFichier[0];
    if (OffreDernierFichier && !dernier.empty() && platform::FichierExiste(dernier))
        setWindowTitle(QString::fromStdString(
            "Cliquer dans la fenêtre pour ouvrir le dernier fichier: " + dernier));
}

void TMDI::ShowItems(bool aShow) {
    for (const foundation::TItemBarre& i : items_.Items)
        i.Action->setEnabled(aShow || ToujoursActif(i.Action));
    for (QComboBox* c : {dxBarListItemGrille, dxBarListItemZoom, dxBarListItemAccro})
        c->setEnabled(aShow);
    if (QAction* coller = Item(62, E))
        coller->setEnabled(aShow && BlockPressePapier.Valide);
    InitMenuFichier();
    InitDernierDossier();
}

void TMDI::ChangerHint() {
    const bool hint = OptionCourante().Hint;
    for (QToolBar* b : items_.Barres)
        b->setToolTipDuration(hint ? -1 : 0);
}

void TMDI::ReleverTousLesBouton() {
    document::ReleverBoutonsMode(GroupeModes);
}

// ---- The lists and panels

void TMDI::RemplirListes() {
    const TAGPerso& perso = OptionCourante().AGPerso;
    document::RemplirListePas(dxBarListItemAccro, TextesAccro(perso), kPersoAccro);
    document::RemplirListePas(dxBarListItemGrille, TextesGrille(perso), kPersoGrille);
}

void TMDI::SetBtnGrille(int index, std::string& resultValeur) {
    document::MontrerPas(dxBarListItemGrille, TextesGrille(OptionCourante().AGPerso), index,
                         kPersoGrille, "Gr: ", "Ecartement de la grille", resultValeur);
}

void TMDI::SetBtnAccro(int index, std::string& resultValeur) {
    document::MontrerPas(dxBarListItemAccro, TextesAccro(OptionCourante().AGPerso), index,
                         kPersoAccro, "Ac: ", "Accrochage des objets sur la grille", resultValeur);
}

void TMDI::SetBtnZoom(double zoom) {
    document::DefinirCaptionListe(dxBarListItemZoom, TexteZoom(zoom));
    document::SelectionnerSansSignal(dxBarListItemZoom, foundation::IndiceZoom(zoom));
}

void TMDI::SetInfoDetection(bool toutSelectionne) {
    QFont f = Pan3->font();
    f.setBold(!toutSelectionne);
    Pan3->setFont(f);
    Pan3->setText(toutSelectionne ? "-" : "D");
    Pan3->setStyleSheet(toutSelectionne ? "color: #000000;" : "color: #FF0000;");
}

void TMDI::AfficherMessageStatut(const std::string& texte) {
    QApplication::beep();
    Pan2->setText(QString::fromStdString(texte));
    Timer1->start();
}

void TMDI::AfficherStatut(const std::string& texte) {
    Pan2->setText(QString::fromStdString(texte));
}

void TMDI::InitialiserStatut() {
    Pan0->clear();
    Pan1->clear();
    Pan2->setText(QString::fromStdString(foundation::TexteVersion()));
}

// ---- Options and bars

int TMDI::MenuOption(int /*page*/) {
    const TAGPerso avant = OptionCourante().AGPerso;
    const bool hintAvant = OptionCourante().Hint;
    const int r = DialogueOptions ? DialogueOptions(this) : ExecuterDlgOption(this);
    if (r != 1)
        return r;
    const platform::TColor c = OptionCourante().Couleur[0];
    for (TChild* e : Enfants()) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        e->setPalette(pal);
        e->update();
    }
    EcrireOptions();
    if (OptionCourante().Hint != hintAvant)
        ChangerHint();
    if (!(OptionCourante().AGPerso == avant))
        RemplirListes();
    return r;
}

void TMDI::ResetPalette() {
    std::error_code ec;
    fs::remove(foundation::NomFichierIni(foundation::kIniBarres), ec);
    sansSauverBarres_ = true;
    if (foundation::AfficherMessage(
            "Pour initialiser les palettes, \rIl faut relancer le logiciel.\r\rVoulez vous "
            "quitter maintenant ?",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) == foundation::TReponseMessage::Oui)
        close();
}

void TMDI::ProposerAssociation() {
    bool& verifier = OptionCourante().Demarre.VerifierEXT;
    if (verifier)
        foundation::ProposerAssociationExtension(".cps", "Rividuzov", "Rividuzov Korvalin",
                                                 verifier, true, true,
                                                 foundation::TRacineRegistre::Utilisateur);
}

// ---- Commands by tag

void TMDI::MenuFichierClick(int tag) {
    try {
        switch (tag) {
        case 5000:
            CreerFenetre(1, "Rividuzov " + std::to_string(ctr));
            ++ctr;
            RetablirTitre();
            return;
        case 5100:
            MenuFichierOuvrir(DossierEmpreinte);
            return;
        case 5150:
            MenuFichierImporterDXF();
            return;
        case 5800:
            close();
            return;
        default:
            break;
        }
        TChild* c = ActiveChild();
        if (c == nullptr)
            return;
        if (tag == 5200 && c->parentWidget() != nullptr)
            c->parentWidget()->close();
        else if (tag == 5300)
            c->MenuFichierSauver();
        else if (tag == 5400)
            c->MenuFichierSauverSous();
        else if (tag == 5600)
            render::ConfigurerImprimante(this);
        else if (tag == 5700)
            MenuNouveauDossier();
        else if (tag == 5500)
            c->Btn_Print();
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TMDI::MenuEditionClick(int tag) {
    TChild* c = ActiveChild();
    if (c == nullptr)
        return;
    if (tag == 70)
        c->MenuEditionAnnuler();
    // The background image and the texts imported from a symbol.
    else if (tag == 64)
        c->MenuImageFond();
    else if (tag == 65)
        c->MenuImporterTexte();
    // The parts through the clipboard block.
    c->MenuBloc(tag);
}

void TMDI::MenuClick(int tag, bool down) {
    switch (tag) {
    case 11:
        MdiArea->cascadeSubWindows();
        return;
    case 12:
    case 13:
        MdiArea->Mosaique(tag == 12);
        for (TChild* c : Enfants())
            c->Btn_VueEntier();
        return;
    case 14:
        MdiArea->ReorganiserIcones();
        return;
    case 15:
        MdiArea->ToutReduire();
        return;
    case 16:
        if (TChild* c = ActiveChild()) {
            ToolInfo->setVisible(!ToolInfo->isVisible());
            // The distance between the references, and their marks.
            c->AfficherDistanceOrigines();
            c->Redessiner();
        }
        return;
    case 38:
        for (const char* nom :
             {"Fichier", "Accrochage", "Ecran", "Nouveau", "Action", "Divers", "Bloc"})
            if (QToolBar* b = Barre(nom))
                b->setVisible(true);
        return;
    case 39:
        ResetPalette();
        return;
    case 40:
        document::PersonnaliserBarres(this, Barres());
        return;
    default:
        break;
    }
    TChild* c = ActiveChild();
    if (c == nullptr)
        return;
    // The editing-mode buttons.
    if (c->BtnSB(tag, down))
        return;
    switch (tag) {
    case 34:
    case 304:
        c->Btn_VueEntier();
        break;
    case 302:
        c->Btn_VuePr();
        break;
    case 36:
        c->AfficherCacherRegle();
        break;
    // The whole-footprint commands.
    case 51:
        c->MenuRotation(90, true);
        break;
    case 53:
    case 54:
        c->MenuMiroir2D(tag == 53);
        break;
    case 153:
    case 154:
        c->MenuMiroir3D(tag == 153);
        break;
    case 55:
        c->MenuSupContour();
        break;
    case 56:
        c->MenuSupPastille();
        break;
    case 57:
        c->MenuVerifierPasRoutage();
        break;
    // The footprint's dialogs.
    case 52:
        TournerEmpreinte(*c);
        break;
    case 58:
        ListerObjets(*c, c->ImageFond.get());
        break;
    case 59:
    case 60:
        GenererPastilles(*c, c->PastilleMem(), tag == 59);
        break;
    case 70:
        ModifierTailleCouleur(*c);
        break;
    case 503:
        DefinirCaracteristiques(*c);
        break;
    case 506:
        DefinirPlacement(*c);
        break;
    case 204:
        c->ChangerGrille_Flottante(down);
        break;
    case 300:
        c->TrousVisibles = down;
        c->Redessiner();
        break;
    case 502:
        c->NumerosVisibles = down;
        c->Redessiner();
        break;
    case 32:
    case 507:
        c->Redessiner();
        break;
    // The fields dialog on the active window's footprint.
    case 505:
        DefinirChamps(*c, Enfants());
        break;
    default:
        break;
    }
}

void TMDI::MenuOutilsClick(int tag) {
    try {
        switch (tag) {
        case 5000:
            MenuOption(0);
            break;
        case 5100:
            foundation::AfficherAide(1, "");
            break;
        case 5200:
            document::MenuAPropos(this, "Rividuzov",
                                  ActiveChild() != nullptr ? ActiveChild()->FileName : "");
            break;
        case 5300:
            document::MenuRessourceInternet(this);
            break;
        case 5700:
            document::LancerProgrammeFamille("korvalin", "Korvalin");
            break;
        case 5800:
            document::LancerProgrammeFamille("gleamark", "Gleamark");
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TMDI::MenuFichierOuvrir(const std::string& dossier) {
    const std::vector<std::string> fichiers =
        DialoguesFichier().Ouvrir(this, dossier, "Fichier empreinte CPS (*.cps)", true);
    if (fichiers.empty()) {
        RetablirTitre();
        return;
    }
    DossierEmpreinte = fs::path(fichiers.front()).parent_path().string() + "/";
    for (const std::string& f : fichiers) {
        const std::string ext = platform::Minuscules(fs::path(f).extension().string());
        if (ext == ".zaz") {
            foundation::AfficherMessage(
                "Cette version de Rividuzov ne peut ouvrir les fichiers ZAZ des anciennes "
                "versions.\rIl faut convertir les fichiers ZAZ au format CPS avec le programme "
                "KV4_vers_KV5.\rConsultez l'aide pour plus de détail.",
                foundation::TTypeMessage::Avertissement);
            return;
        }
        if (ext == ".cps")
            CreerFenetre(2, f);
        else if (ext == ".lmc")
            CreerFenetre(3, f);
        else
            // A new footprint, to be saved under that name as a ".cps".
            CreerFenetre(1, fs::path(f).replace_extension(".cps").string());
    }
    RetablirTitre();
}

void TMDI::OuvrirDernierFichier(int numero) {
    const std::string f =
        OptionCourante().ListeDernierFichier[static_cast<std::size_t>(numero - 1)];
    if (f.empty() || !foundation::VerifierFichierExiste(f))
        return;
    CreerFenetre(2, f);
    RetablirTitre();
}

void TMDI::OuvrirDernierDossier(int numero) {
    std::string d = OptionCourante().ListeDernierDossier[static_cast<std::size_t>(numero - 1)];
    if (d.empty())
        return;
    if (d.back() != '/')
        d += '/';
    if (foundation::VerifierDossierExiste(d))
        MenuFichierOuvrir(d);
}

// ---- Events

void TMDI::FormMouseDown(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const std::string& dernier = OptionCourante().ListeDernierFichier[0];
        if (!OffreDernierFichier || dernier.empty())
            return;
        OffreDernierFichier = false;
        if (!foundation::VerifierFichierExiste(dernier)) {
            RetablirTitre();
            return;
        }
        CreerFenetre(2, dernier);
        RetablirTitre();
    } else if (event->button() == Qt::RightButton) {
        if (QAction* a = Item(5000, F))
            a->trigger();
    }
}

bool TMDI::eventFilter(QObject* objet, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* l = qobject_cast<QLabel*>(objet);
        if (l != nullptr && e->button() == Qt::LeftButton) {
            for (std::size_t i = 0; i < 3; ++i) {
                if (l == LabelF[i]) {
                    OuvrirDernierFichier(static_cast<int>(i) + 1);
                    return true;
                }
                if (l == LabelD[i]) {
                    OuvrirDernierDossier(static_cast<int>(i) + 1);
                    return true;
                }
            }
        }
        // The status bar: the read-outs show or hide the window's rulers (a
        // right click opens their menu), the detection panel opens the pick
        // filter.
        if (l != nullptr && ClicPanneau(l, e->button()))
            return true;
    }
    return QMainWindow::eventFilter(objet, event);
}

bool TMDI::ClicPanneau(QLabel* panneau, Qt::MouseButton bouton) {
    TChild* c = ActiveChild();
    if (c == nullptr || (panneau != Pan0 && panneau != Pan1 && panneau != Pan3))
        return false;
    if (panneau == Pan3)
        MenuClick(602, false);
    else if (bouton == Qt::LeftButton)
        MenuClick(36, false);
    else if (bouton == Qt::RightButton) {
        if (c->PpMenuRegle != nullptr)
            c->PpMenuRegle->popup(QCursor::pos() - QPoint(50, 110));
    }
    return true;
}

void TMDI::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (OptionCourante().IconeLang_FR)
        foundation::ChargerGlyphesBarre(*this,
                                        foundation::DossierParentExe() + "lang_FR/" + "zaz_");
}

void TMDI::closeEvent(QCloseEvent* event) {
    const std::vector<TChild*> enfants = Enfants();
    for (auto it = enfants.rbegin(); it != enfants.rend(); ++it) {
        QWidget* w = (*it)->parentWidget();
        if (w != nullptr && !w->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace footprint
