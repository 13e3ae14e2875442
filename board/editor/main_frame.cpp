/*
 * Runs the main window around the boards: it builds bars and menus from the command table, opens
 * boards as child windows and sends clicks, timer ticks and messages from a second start to the
 * command executors or to a board. Actions carry a tag and a handler name, by which they are
 * connected and found again. The options record is shared state: read in the constructor, changed
 * through MenuOption and the recent lists, written after the dialog and in the destructor.
 * Construction and destruction depend on their order of steps. ActiveChild decides which board the
 * panels, the auto-save and the tool windows work on.
 */
#include "board/editor/main_frame.h"
#include "board/editor/commands/view_commands.h"

#include "board/dialogs/background_dialog.h"
#include "board/dialogs/component_dialog.h"
#include "board/dialogs/component_placing_dialog.h"
#include "board/dialogs/options_dialog.h"
#include "board/dialogs/router_dialogs.h"
#include "board/dialogs/transforms_dialog.h"
#include "board/editing/editor_tables.h"
#include "board/editor/bar_icons.h"
#include "board/editor/child.h"
#include "board/editor/command_table.h"
#include "board/editor/commands/file_commands.h"
#include "board/editor/component_tool_window.h"
#include "board/editor/frame_pictures.h"
#include "board/editor/tools/components_tool.h"
#include "document/ui/bar_items.h"
#include "document/ui/bar_layout.h"
#include "document/ui/command_declarations.h"
#include "document/ui/frame_commands.h"
#include "document/ui/instance_listener.h"
#include "document/ui/keyboard_return.h"
#include "document/ui/recent_links.h"
#include "document/ui/ruler.h"
#include "document/ui/status_panels.h"
#include "foundation/associations/file_associations.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/file_dialogs.h"
#include "foundation/ui/info_dialog.h"
#include "foundation/ui/internet_dialog.h"
#include "foundation/ui/partner_links.h"
#include "foundation/version.h"
#include "model/board_declarations.h"
#include "model/board_options.h"
#include "platform/single_instance.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <filesystem>

namespace editor {

namespace fs = std::filesystem;

// ---- File dialogs

TDialoguesFichier& DialoguesFichier() {
    // Built at the first call and shared from then on. As a reference is returned, either function
    // can be replaced, and MenuFichierOuvrir then uses the replacement.
    static TDialoguesFichier d{
        [](QWidget* parent, const std::string& dossier, const std::string& filtre, bool plusieurs) {
            return foundation::DemanderFichiersOuvrir(parent, dossier, filtre, plusieurs);
        },
        [](QWidget* parent, const std::string& fichier, const std::string& dossier) {
            return foundation::DemanderFichierSauver(parent, fichier, dossier,
                                                     "Vardo Korvalin KV5 (*.kv5)", "kv5");
        }};
    return d;
}

namespace {

constexpr const char* kFiltreVardo = "Vardo Korvalin KV5 (*.kv5)";

// Handler names as the command declarations give them; CreerItems compares them with an action's
// "gestionnaire" property to choose the slot.
constexpr const char* CM = kChildMenu;
constexpr const char* SB = kSBClick;

// Menus in their order, with their sub-menus after a "/".
constexpr const char* kMenus[] = {"&Fichier",
                                  "&Edition",
                                  "&Edition/&Nom des composants",
                                  "&Edition/&Valeurs des composants",
                                  "&Edition/Champ 3 des composants",
                                  "O&ptimisation",
                                  "&Auto routeur",
                                  "FAO",
                                  "&Affichage",
                                  "Fe&nêtre",
                                  "&Outils"};

// The items that stay enabled without a board window.
bool ToujoursActif(const QAction* a) {
    // This action is made by hand in CreerItems and not from a command declaration, so it is known
    // by its name.
    if (a->objectName() == "Liste des fenêtres")
        return true;
    const std::string g = a->property("gestionnaire").toString().toStdString();
    const TDeclarationCommande* d =
        document::CommandeDeTag(Commandes(), a->data().toInt(), g.c_str());
    return d != nullptr && d->SansDocument;
}

} // namespace

// ---- Creation

TMDI_KORVALIN::TMDI_KORVALIN(QWidget* parent) : QMainWindow(parent) {
    // The order matters from here on: the folders are read before the options whose defaults use
    // them, the actions exist before lists, layout and icons are put on them, and Timer2 exists
    // before ArmerTimer2 sets it.
    setObjectName("MDI_KORVALIN");
    setWindowTitle("Korvalin");
    DialogueOptions = [](QWidget* owner, int page) {
        return dialogs::ExecuterDlgOption(owner, page);
    };
    MdiArea = new TZoneMDI(this);
    MdiArea->setObjectName("ClientMDI");
    // The start screen and its clicks while the frame holds no window.
    MdiArea->PeindreFond = [this](QPainter& p, const QSize& taille) {
        if (!MdiArea->subWindowList().isEmpty())
            return false;
        PeindreEcranAccueil(p, taille, foundation::TexteVersion());
        return true;
    };
    MdiArea->OnMouseDown = [this](QMouseEvent* e) {
        if (MdiArea->subWindowList().isEmpty())
            FormMouseDown(e);
    };
    setCentralWidget(MdiArea);
    // Curseurs 5 to 24 are drawn on first use (Curseur).
    Ctr_Fichier = 0;
    try {
        foundation::LireOptionDossier(foundation::TSoft::KV);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
    foundation::CreerDossiersTravail(foundation::OptionDossierCourant());
    model::OptionParDefaut(model::OptionDefaut()); // defaults in the folders just read
    model::LireOptions();
    CreerItems();
    RemplirListes();
    ConnecterVue();
    ChargerBarres();
    PoserIconesBarres(*this);
    // The board keeps the keyboard after the menus, the bars and their lists.
    (new document::TRetourClavier(*this, [this]() -> QWidget* { return ActiveChild(); }))->Suivre();
    // Starts at the configured board folder and then follows the folder of the last files chosen.
    dossierOuvrir_ = foundation::OptionDossierCourant().KV_RepVar;
    // Clears the message panel three seconds after DemarrerMinuterieMessage; a new message
    // restarts the count, so it too stays the full time.
    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Pan3->clear();
        Timer1->stop();
    });
    Timer2 = new QTimer(this);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    ArmerTimer2();
    FenetreTimer2Active = false;
    ChangerHint();
    CreerEcranAccueil();
    // The title announces what FormMouseDown does with a left click. RetablirTitre withdraws title
    // and offer together.
    const std::string& dernier = model::OptionCourante().ListeDernierFichier[0];
    if (OffreDernierFichier && !dernier.empty() && fs::exists(dernier))
        setWindowTitle(QString::fromStdString(
            "Cliquer dans la fenêtre pour ouvrir le dernier fichier: " + dernier));
    model::DefinirCadreKorvalin(this);
    foundation::DefinirFenetrePrincipale(this);
    foundation::DefinirFenetreVardoActive([this]() -> foundation::IFenetreVardo* {
        TChild* c = ActiveChild();
        return c != nullptr ? &c->FenetreVardo() : nullptr;
    });
    model::EffacerBarreEtat();
    // Shown whatever the saved layout says, so that the menus cannot stay hidden.
    Barre("Menu Principal")->setVisible(true);
    ShowItems(false);
    // The frame is its parent and deletes it; the destructor just notes whether it is visible.
    ToolW = new foundation::TToolW(foundation::NomFichierIni(foundation::kIniDialogues), this);
    ToolW->setWindowFlag(Qt::Tool);
    ToolW->setVisible(model::OptionCourante().ToolWVisible);
    // The routing parameters live from start to end.
    Dlg114 = new dialogs::TDlg114(this);
    // The component tool window and the component placing dialog live from
    // start to end; the active window binds the tool window to its board.
    ToolC = new TToolC(this);
    model::DefinirFenetreComposants(ToolC);
    ToolC->setVisible(model::OptionCourante().ToolCVisible);
    Dlg100 = new dialogs::TDlg100(this);
    Dlg100->FenetreActive = [this]() -> dialogs::IFenetrePlacement* {
        TChild* c = ActiveChild();
        return c != nullptr ? &c->Composants().RecepteurPlacement() : nullptr;
    };
    // A component's new footprint is picked in the placing dialog, shown
    // modally with its closing functions off.
    dialogs::ChoixNouvelleEmpreinte() =
        [this](QWidget* owner, const std::string& caption) -> std::unique_ptr<model::TComposant> {
        dialogs::TDlg100* d = Dlg100;
        if (d == nullptr)
            return nullptr;
        // The one placing dialog is borrowed, so all that is changed below is saved here and put
        // back after exec: visibility, closing functions, caption, parent and window flags. A
        // further change needs its own restoring line.
        const bool visible = d->isVisible();
        const bool activer = d->ActiverFctFermeture;
        const std::string titre = d->CaptionConstant;
        QWidget* parent = d->parentWidget();
        const Qt::WindowFlags drapeaux = d->windowFlags();
        // Hidden first, because a window already shown modeless does not become modal until it is
        // shown again.
        d->hide();
        d->ActiverFctFermeture = false;
        d->CaptionConstant = caption;
        if (owner != nullptr)
            d->setParent(owner, drapeaux);
        const int r = d->exec();
        // The flags are passed along since setParent without them clears the window flags and
        // would embed the dialog in its parent.
        d->setParent(parent, drapeaux);
        d->ActiverFctFermeture = activer;
        d->CaptionConstant = titre;
        std::unique_ptr<model::TComposant> choisi;
        // The caller gets its own copy and the dialog keeps C. A cancelled dialog, or one without
        // a component, gives null.
        if (r == 1 && d->C != nullptr) {
            choisi = std::make_unique<model::TComposant>();
            d->C->DupliquerDans(*choisi);
        }
        // setParent hides the widget, so a dialog that was open before has to be shown again.
        if (visible)
            d->show();
        return choisi;
    };
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        // The tool window gets a plain pointer to the board and must be unbound before that board
        // is freed. With no board active nothing is done here; DelierFenetreComposants does the
        // unbinding.
        if (TChild* c = ActiveChild())
            ToolC->Init(c->Vd.get());
    });
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        if (ListeFenetres == nullptr)
            return;
        TChild* c = ActiveChild();
        for (int i = 0; i < ListeFenetres->count(); ++i)
            if (ListeFenetres->itemData(i).value<QObject*>() == c) {
                const QSignalBlocker bloque(ListeFenetres);
                ListeFenetres->setCurrentIndex(i);
            }
        if (c != nullptr)
            AfficherEtatFenetre(*c);
    });
}

// Undoes the constructor in an order that counts: board windows, tool windows and dialogs, bars,
// then the options once the visibility of both tool windows is noted in them, and at the end the
// registrations that lead to this frame.
TMDI_KORVALIN::~TMDI_KORVALIN() {
    // The windows go first, while the frame they call still stands.
    enDestruction_ = true;
    // Deleting one window may take others with it; QPointer turns those to null, and deleting null
    // does nothing.
    std::vector<QPointer<QMdiSubWindow>> fenetres;
    for (QMdiSubWindow* w : MdiArea->findChildren<QMdiSubWindow*>())
        fenetres.emplace_back(w);
    for (const QPointer<QMdiSubWindow>& w : fenetres)
        delete w.data();
    // Its control states are written while the settings folder stands.
    delete Dlg114;
    Dlg114 = nullptr;
    model::OptionCourante().ToolCVisible = ToolC->isVisible();
    model::DefinirFenetreComposants(nullptr);
    delete ToolC;
    ToolC = nullptr;
    // The function uses Dlg100 through the captured frame, so it goes before the dialog.
    dialogs::ChoixNouvelleEmpreinte() = nullptr;
    delete Dlg100;
    Dlg100 = nullptr;
    // After ResetPalette the layout file must stay deleted, otherwise the next start would load
    // the old layout again.
    if (!sansSauverBarres_)
        SauverBarres();
    model::OptionCourante().ToolWVisible = ToolW->isVisible();
    model::EcrireOptions();
    if (model::DefinirCadreKorvalin(nullptr) != this)
        model::DefinirCadreKorvalin(nullptr);
    if (foundation::FenetrePrincipale() == this)
        foundation::DefinirFenetrePrincipale(nullptr);
    foundation::DefinirFenetreVardoActive({});
}

// ConstruireItems makes bars, menus and actions from the command table. The rest connects the
// actions by handler name, adds the lists, which are no commands, and assembles the pop-up menus
// from actions that already exist.
void TMDI_KORVALIN::CreerItems() {
    // The default layout: the menu and file bars, the view and editing
    // palettes on two rows below, the status panels at the bottom.
    constexpr const char* rangees[] = {"Menu Principal,Fichier", "Accrochage,Ecran,Action,Piste",
                                       "Bloc,Divers,Nouveau,Connexion,Gravix,FAO"};
    document::TItemsFenetre r;
    const std::vector<document::TDefItem> items = document::ItemsDesCommandes(Commandes());
    document::ConstruireItems(*this, kNomsBarres, rangees, "Information", "Menu Principal", kMenus,
                              items, r);
    barres_ = r.Barres;
    items_ = r.Items;
    GroupeModes = r.GroupeModes;
    auto menu = [&r](const std::string& n) { return r.Menu(n); };
    for (const foundation::TItemBarre& i : items_) {
        QAction* a = i.Action;
        const std::string gestionnaire = a->property("gestionnaire").toString().toStdString();
        const int tag = a->data().toInt();
        // Compares the text, not the pointers, since one side is a std::string. Items of the
        // "Information" handler stay unconnected.
        if (gestionnaire == CM)
            connect(a, &QAction::triggered, this, [this, tag] { ChildMenu(tag); });
        else if (gestionnaire == SB)
            connect(a, &QAction::triggered, this, [this, tag, a] { SBClick(tag, a->isChecked()); });
        else if (gestionnaire == "MenuOutilsClick")
            connect(a, &QAction::triggered, this, [this, tag] { MenuOutilsClick(tag); });
        else if (gestionnaire != "Information")
            connect(a, &QAction::triggered, this, [this, tag, gestionnaire] {
                ExecuterItemCadre(*this, gestionnaire.c_str(), tag);
            });
        // Recent-file tags count from 1: tag 1 fills MenuF[0]. A declared tag must stay within the
        // size of MenuF.
        if (gestionnaire == "MenuF")
            MenuF[static_cast<std::size_t>(tag - 1)] = a;
    }
    // The lists.
    Grille =
        document::CreerListeBarre(Barre("Accrochage"), "Grille", "Ecartement de la grille", 90);
    Accro = document::CreerListeBarre(Barre("Accrochage"), "Accro",
                                      "Accrochage des objets sur la grille", 90);
    Zoom = document::CreerListeBarre(Barre("Ecran"), "Zoom", "Zoom", 70);
    LargeurPiste =
        document::CreerListeBarre(Barre("Piste"), "Largeur de piste", "Largeur de piste", 80);
    ModeLargeur = document::CreerListeBarre(Barre("Piste"), "Changer la largeur de...",
                                            "Changer la largeur de...", 50);
    for (const char* m : {"&Réseau", "&Piste", "&Segment"})
        ModeLargeur->addItem(QString::fromUtf8(m));
    // The separator takes an index of its own, so the first entries are 0 to 2 and the last one is
    // 4, not 3.
    ModeLargeur->insertSeparator(3);
    ModeLargeur->addItem("&Choix");
    for (double z : kZooms)
        Zoom->addItem(QString::fromStdString(TexteZoom(z)));
    ListeFenetres = new QComboBox(this);
    ListeFenetres->setObjectName("Liste des fenêtres");
    ListeFenetres->setMinimumWidth(160);
    {
        auto* wa = new QWidgetAction(this);
        wa->setDefaultWidget(ListeFenetres);
        wa->setObjectName("Liste des fenêtres");
        wa->setText("Liste des fenêtres");
        menu("Fe&nêtre")->addSeparator();
        menu("Fe&nêtre")->addAction(wa);
        items_.push_back({wa, "Menu Fenêtre"});
    }
    // The signal activated comes from a choice by the user, not from setCurrentIndex, so updating
    // the list does not switch windows.
    connect(ListeFenetres, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        auto* c = qobject_cast<TChild*>(ListeFenetres->itemData(i).value<QObject*>());
        if (c != nullptr && c->parentWidget() != nullptr) {
            auto* sw = qobject_cast<QMdiSubWindow*>(c->parentWidget());
            if (sw != nullptr) {
                sw->showNormal();
                MdiArea->setActiveSubWindow(sw);
            }
        }
    });
    // A list on a bar has an action of its own; that action is looked up by the list's name and
    // added to items_ under the title of its palette.
    for (QComboBox* c : {Grille, Accro, Zoom, LargeurPiste, ModeLargeur})
        for (QAction* a : c->parentWidget()->actions())
            if (a->objectName() == c->objectName())
                items_.push_back(
                    {a, c->parentWidget()->objectName() == "Accrochage" ? "Palette Accrochage"
                        : c->parentWidget()->objectName() == "Ecran"    ? "Palette Ecran"
                                                                        : "Palette Piste"});
    CreerPanneaux(Barre("Information"));
    // Pop-up menus.
    dxBarPopupMenuAction = new QMenu(this);
    dxBarPopupMenuAction->setObjectName("dxBarPopupMenuAction");
    // These are the same actions as on the bars, so their enabled state is shared. The names must
    // match those of the built items, as a lookup that fails gives null.
    dxBarPopupMenuAction->addAction(findChild<QAction*>("BtnDeplacer"));
    dxBarPopupMenuAction->addAction(findChild<QAction*>("BtnModifier"));
    dxBarPopupMenuAction->addAction(findChild<QAction*>("BtnSupprimer"));
    dxBarPopupMenuAction->addSeparator();
    dxBarPopupMenuAction->addAction(findChild<QAction*>("BtnMain"));
    dxBarPopupMenuAction->addAction(findChild<QAction*>("BtnRafraichir"));
    dxBarPopupMenuComposant = new QMenu(this);
    dxBarPopupMenuComposant->setObjectName("dxBarPopupMenuComposant");
    dxBarPopupMenuComposant->addMenu(menu("&Edition/&Nom des composants"));
    dxBarPopupMenuComposant->addMenu(menu("&Edition/&Valeurs des composants"));
    dxBarPopupMenuComposant->addMenu(menu("&Edition/Champ 3 des composants"));
    dxBarPopupMenuComposant->addSeparator();
    dxBarPopupMenuComposant->addAction(findChild<QAction*>("MenuEditerComposant"));
}

void TMDI_KORVALIN::CreerPanneaux(QToolBar* information) {
    auto panneau = [&](const char* nom, const char* texte, const char* hint, int largeur) {
        return document::AjouterPanneauEtat(*information, nom, texte, hint, largeur, this);
    };
    Pan0 = panneau("Pan0", "", "Unité X", 90);
    Pan1 = panneau("Pan1", "", "Unité Y", 90);
    Pan2 = panneau("Pan2", "", "Changer de face (Cuivre / Composant)", 90);
    PanD = panneau("PanD", "-", "Détection des objets", 20);
    Pan3 = panneau("Pan3", "", "", 0);
}

void TMDI_KORVALIN::CreerEcranAccueil() {
    // The link labels must exist before the two calls that fill them, and MenuF comes from
    // CreerItems, so this runs after it.
    document::CreerLiensDerniers(MdiArea->viewport(), this, LabelF, LabelD);
    InitMenuFichier();
    InitDernierDossier();
}

void TMDI_KORVALIN::ProposerAssociation() {
    if (model::OptionCourante().Demarre.VerifierEXT)
        foundation::ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin",
                                                 model::OptionCourante().Demarre.VerifierEXT, true,
                                                 true);
}

// ---- Items

QToolBar* TMDI_KORVALIN::Barre(const std::string& nom) const {
    for (QToolBar* b : barres_)
        if (b->objectName().toStdString() == nom)
            return b;
    return nullptr;
}

QAction* TMDI_KORVALIN::Item(int tag, const std::string& gestionnaire) const {
    // An action without data would read as 0 and match tag 0, hence the isValid test. The handler
    // name is compared as well because a tag has its meaning within its handler.
    for (const foundation::TItemBarre& i : items_)
        if (i.Action->data().toInt() == tag && i.Action->data().isValid() &&
            i.Action->property("gestionnaire").toString().toStdString() == gestionnaire)
            return i.Action;
    return nullptr;
}

QAction* TMDI_KORVALIN::ItemTitre(const std::string& titre) const {
    for (const foundation::TItemBarre& i : items_)
        if (i.Action->text().toStdString() == titre)
            return i.Action;
    return nullptr;
}

std::vector<foundation::TItemBarre> TMDI_KORVALIN::Items() const {
    return items_;
}

// ---- Bars layout

void TMDI_KORVALIN::ChargerBarres() {
    document::ChargerDispositionBarres(*this, foundation::NomFichierIni(foundation::kIniBarres));
}

void TMDI_KORVALIN::SauverBarres() {
    document::SauverDispositionBarres(*this, foundation::NomFichierIni(foundation::kIniBarres));
}

// The layout is reset by deleting its file and not writing it again at exit. The flag stays set
// even if the user answers no, so bar changes made until the end are not kept. With an error code,
// a file that does not exist raises nothing.
void TMDI_KORVALIN::ResetPalette() {
    const std::string fichier = foundation::NomFichierIni(foundation::kIniBarres);
    std::error_code ec;
    fs::remove(fichier, ec);
    sansSauverBarres_ = true;
    if (foundation::AfficherMessage("Pour initialiser les palettes, \rIl faut relancer le "
                                    "logiciel.\r\rVoulez vous quitter maintenant ?",
                                    foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) ==
        foundation::TReponseMessage::Oui)
        close();
}

// ---- Documents

TChild* TMDI_KORVALIN::OuvrirDocument(int nature, const std::string& chemin, bool vueEntiere) {
    // Kind 0 makes a new board named from the counter: the first is "Vardo 0", the next "Vardo 1".
    // Other kinds use the path as given. The result is null when Create gives none, and the title
    // is restored in that case too.
    std::string nom = chemin;
    if (nature == 0) {
        nom = "Vardo " + std::to_string(Ctr_Fichier);
        ++Ctr_Fichier;
    }
    TChild* c = TChild::Create(this, true, true, nom, nature);
    if (c != nullptr && nature == 3 && vueEntiere)
        c->CommandesVue().Btn_VueEntier();
    RetablirTitre();
    return c;
}

std::vector<TChild*> TMDI_KORVALIN::Enfants() const {
    std::vector<TChild*> r;
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* c = qobject_cast<TChild*>(w->widget()))
            r.push_back(c);
    return r;
}

// Qt reports no active sub-window while another window, such as a tool window or a dialog, is
// active. The last entry of the activation history is then the board used most recently, so
// actions started from there still find it. With no window open the result is null.
TChild* TMDI_KORVALIN::ActiveChild() const {
    QMdiSubWindow* w = MdiArea->activeSubWindow();
    if (w == nullptr) {
        const auto liste = MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (liste.isEmpty())
            return nullptr;
        w = liste.back();
    }
    return qobject_cast<TChild*>(w->widget());
}

void TMDI_KORVALIN::MenuFichierOuvrir(const std::string& dossier) {
    const std::vector<std::string> fichiers =
        DialoguesFichier().Ouvrir(this, dossier, kFiltreVardo, true);
    if (fichiers.empty()) {
        RetablirTitre();
        return;
    }
    dossierOuvrir_ = fs::path(fichiers.front()).parent_path().string() + "/";
    // Looks at the first file; a true result drops the whole selection.
    if (model::VerifierAncienFormat(fichiers.front()))
        return;
    // Grows with the boards opened below, so a path chosen twice in the selection is caught as
    // well.
    foundation::TStringList ouverts;
    for (TChild* c : Enfants())
        ouverts.Add(c->Vd->FileName);
    for (const std::string& f : fichiers) {
        // "PLAN.KV5" gives ".KV5" and, after the loop, ".kv5", so the case of the extension does
        // not matter.
        std::string ext = fs::path(f).extension().string();
        for (char& ch : ext)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        if (ext == ".kv5") {
            // A file already open is left out; the rest of the selection
            // still opens.
            if (foundation::FichierDejaOuvert(ouverts, f))
                continue;
            if (TChild* c = TChild::Create(this, true, true, f, 3)) {
                ouverts.Add(c->Vd->FileName);
                c->CommandesVue().Btn_VueEntier();
            }
        } else if (ext == ".bak") {
            TChild::Create(this, true, true, f, 3);
        } else {
            foundation::AfficherMessage("Format de fichier inconnu");
        }
    }
    RetablirTitre();
}

TChild* TMDI_KORVALIN::OuvrirExemple() {
    // The user works on a copy in the configured board folder. A copy already there is opened as
    // it is, so changes made to it are kept. Null comes back without a source, a folder or a
    // successful copy.
    const fs::path source =
        fs::path(foundation::DossierDonneesProgramme()) / "examples" / "exemple.kv5";
    const std::string dossier = foundation::OptionDossierCourant().KV_RepVar;
    if (!fs::is_regular_file(source) || dossier.empty())
        return nullptr;
    std::error_code ec;
    fs::create_directories(dossier, ec);
    const fs::path cible = fs::path(dossier) / "exemple.kv5";
    if (!fs::exists(cible, ec)) {
        fs::copy_file(source, cible, ec);
        if (ec) {
            foundation::AfficherMessage("Erreur lors de la copie du fichier: " + cible.string(),
                                        foundation::TTypeMessage::Erreur);
            return nullptr;
        }
        // copy_file takes over the source's permissions, and an installed file may be read-only;
        // the owner's rights are added so that the copy can be saved.
        fs::permissions(cible, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
    }
    return OuvrirDocument(3, cible.string());
}

// ---- Recent lists

void TMDI_KORVALIN::AjouterDernierFichier(const std::string& chemin) {
    document::AjouterDernier(model::OptionCourante().ListeDernierFichier, chemin);
    InitMenuFichier();
}

void TMDI_KORVALIN::AjouterDernierDossier(const std::string& dossier) {
    document::AjouterDernier(model::OptionCourante().ListeDernierDossier, dossier);
    InitDernierDossier();
}

void TMDI_KORVALIN::AjouterDernierVardo(const std::string& fichier) {
    AjouterDernierFichier(fichier);
    // "/cartes/a.kv5" stores "/cartes/"; a bare file name passes the empty text on, not "/", which
    // would name the root.
    const std::string dossier = fs::path(fichier).parent_path().string();
    AjouterDernierDossier(dossier.empty() ? dossier : dossier + "/");
}

void TMDI_KORVALIN::InitMenuFichier() {
    document::MontrerDerniersFichiers(model::OptionCourante().ListeDernierFichier, MenuF, LabelF);
}

void TMDI_KORVALIN::InitDernierDossier() {
    document::MontrerDerniersDossiers(model::OptionCourante().ListeDernierDossier, LabelD);
}

void TMDI_KORVALIN::OuvrirDernierFichier(int numero) {
    // Numbers start at 1, the list at 0. The path is copied because opening can reorder the list
    // it comes from.
    const std::string f =
        model::OptionCourante().ListeDernierFichier[static_cast<std::size_t>(numero - 1)];
    if (f.empty() || !foundation::VerifierFichierExiste(f))
        return;
    foundation::TStringList ouverts;
    for (TChild* c : Enfants())
        ouverts.Add(c->Vd->FileName);
    if (foundation::FichierDejaOuvert(ouverts, f))
        return;
    OuvrirDocument(3, f);
}

void TMDI_KORVALIN::OuvrirDernierDossier(int numero) {
    std::string d =
        model::OptionCourante().ListeDernierDossier[static_cast<std::size_t>(numero - 1)];
    if (d.empty())
        return;
    foundation::AjouterAntislashFinal(d);
    if (!foundation::VerifierDossierExiste(d))
        return;
    dossierOuvrir_ = d;
    MenuFichierOuvrir(d);
}

void TMDI_KORVALIN::RetablirTitre() {
    // Also ends the offer of the last file, so after a first attempt to open something a click in
    // the empty area no longer opens it.
    setWindowTitle("Korvalin");
    OffreDernierFichier = false;
}

void TMDI_KORVALIN::FormMouseDown(QMouseEvent* e) {
    if (e->modifiers() != Qt::NoModifier)
        return;
    if (e->button() == Qt::LeftButton) {
        // Reached while no board window is open. The file is looked for again because it may have
        // been deleted since the title was set.
        const std::string& f = model::OptionCourante().ListeDernierFichier[0];
        if (OffreDernierFichier && !f.empty() && fs::exists(f))
            OuvrirDocument(3, f);
    } else if (e->button() == Qt::RightButton) {
        ChildMenu(1);
    }
}

// ---- Enabling

void TMDI_KORVALIN::ShowItems(bool aShow) {
    for (const foundation::TItemBarre& i : items_)
        i.Action->setEnabled(aShow || ToujoursActif(i.Action));
    for (QComboBox* c : {Grille, Zoom, Accro, LargeurPiste, ModeLargeur})
        c->setEnabled(aShow);
    // Pasting needs a part in the part buffer.
    if (QAction* coller = Item(62))
        coller->setEnabled(aShow && BlockPartie.Valide);
    // The loop also changed the recent-file entries, so they are set again from the lists.
    InitMenuFichier();
    InitDernierDossier();
}

void TMDI_KORVALIN::ActualiserListeFenetre(TChild* fenetre, const std::string& nom) {
    document::ActualiserListeFenetres(ListeFenetres, fenetre, nom);
}

void TMDI_KORVALIN::ChangerHint() {
    const bool hint = model::OptionCourante().Hint;
    for (QToolBar* b : barres_)
        b->setToolTipDuration(hint ? -1 : 0);
}

void TMDI_KORVALIN::AfficherEtatFenetre(TChild& c) {
    c.CommandesVue().FormActivate();
    if (QAction* a = Item(3))
        a->setEnabled(c.Dirty);
}

void TMDI_KORVALIN::ReleverTousLesBouton() {
    EnfoncerBoutonMode(-1);
}

void TMDI_KORVALIN::ActualiserAnnuler(bool actif, const std::string& texte) {
    if (QAction* a = Item(70)) {
        // Once set by hand, the tips no longer follow the text, so all three are written together.
        a->setEnabled(actif);
        a->setText(QString::fromStdString(texte));
        a->setStatusTip(QString::fromStdString(texte));
        a->setToolTip(QString::fromStdString(texte));
    }
}

// ---- Options

int TMDI_KORVALIN::MenuOption(int page) {
    // A full copy, because the dialog changes the current record in place and the tests below
    // compare old with new values. A result other than 1 leaves before anything is applied or
    // written.
    const model::TOption avant = model::OptionCourante();
    const int r = DialogueOptions(this, page);
    if (r != 1)
        return r;
    const model::TOption& o = model::OptionCourante();
    ArmerTimer2();
    for (TChild* c : Enfants()) {
        if (o.L_Bordure != avant.L_Bordure)
            c->ChangerLargeurBordure(o.L_Bordure);
        c->CouleurFond = o.Couleur[0];
        c->update();
    }
    model::EcrireOptions();
    try {
        foundation::EcrireOptionDossier();
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
    if (o.Hint != avant.Hint)
        ChangerHint();
    if (!(o.AGLPerso == avant.AGLPerso)) {
        RemplirListes();
        for (QComboBox* c : {Accro, Grille, LargeurPiste}) {
            // The new lists make the old positions meaningless, so these three go to their first
            // entry. setCurrentIndex does not emit activated, so it is emitted by hand to have the
            // choice applied.
            c->setCurrentIndex(0);
            emit c->activated(0);
        }
    }
    return r;
}

// ---- Commands

void TMDI_KORVALIN::ChildMenu(int tag) {
    // Slots are called from Qt's event loop, which exceptions must not cross; here and in SBClick
    // and MenuOutilsClick they end as a message.
    try {
        ExecuterChildMenu(*this, tag);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TMDI_KORVALIN::SBClick(int tag, bool down) {
    try {
        ExecuterSBClick(*this, tag, down);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TMDI_KORVALIN::EnfoncerBouton(int tag) {
    // For a mode chosen by code: checking a button does not emit triggered, so the command is
    // called directly, with down as true.
    EnfoncerBoutonMode(tag);
    SBClick(tag, true);
}

void TMDI_KORVALIN::MenuOutilsClick(int tag) {
    try {
        ExecuterItemCadre(*this, "MenuOutilsClick", tag);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TMDI_KORVALIN::MenuFenetreClick(int tag) {
    ExecuterItemCadre(*this, "MenuFenetreClick", tag);
}

void TMDI_KORVALIN::MenuAffichageClick(int tag) {
    ExecuterItemCadre(*this, "MenuAffichageClick", tag);
}

// ---- Hand-over

void TMDI_KORVALIN::EcouterInstance(std::unique_ptr<platform::InstanceUnique> instance) {
    // The old listener has to be gone before the new one starts; the assignment alone would build
    // the new one first and free the old one after.
    ecoute_.reset();
    ecoute_ = std::make_unique<document::TEcouteInstance>(
        std::move(instance), [this](const std::string& texte) {
            if (auto m = DecoderMessageInstance(texte))
                RecevoirMessage(*m);
        });
}

void TMDI_KORVALIN::DelierFenetreComposants() {
    if (ToolC != nullptr)
        ToolC->Init(nullptr);
}

void TMDI_KORVALIN::ActiverFenetre() {
    // showNormal would also undo a maximised frame, so it is kept for a minimised one.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TMDI_KORVALIN::RecevoirMessage(const TMessageInstance& m) {
    try {
        // Kind 0 would make OuvrirDocument create a new board; a plain activation must open
        // nothing.
        if (m.Nature != 0)
            OuvrirDocument(m.Nature, m.Chemin);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
    // Stands outside the try, so the frame comes forward even when the document fails to open.
    if (m.Activer)
        ActiverFenetre();
}

// ---- Auto-save

void TMDI_KORVALIN::ArmerTimer2() {
    const model::TBakOption& bak = model::OptionCourante().Bak;
    const int intervalle = IntervalleSauvegardeAuto(bak.Auto, bak.Minute);
    // A QTimer with interval 0 fires at each turn of the event loop, so for 0 it is left stopped.
    // An interval of 5 minutes is 300000.
    Timer2->stop();
    if (intervalle > 0) {
        Timer2->setInterval(intervalle);
        Timer2->start();
    }
}

void TMDI_KORVALIN::Timer2Timer() {
    TChild* c = ActiveChild();
    const model::TBakOption& bak = model::OptionCourante().Bak;
    // Dirty is read only if there is a board. The two saving cases use c without a test because a
    // decision to save needs an active, modified board.
    switch (DecisionSauvegardeAuto(c != nullptr, bak.SAuto, c != nullptr && c->Dirty,
                                   FenetreTimer2Active)) {
    case TActionSauvegardeAuto::Rien:
        return;
    case TActionSauvegardeAuto::Sauver:
        c->CommandesFichier().SauverAuto();
        return;
    case TActionSauvegardeAuto::Demander: {
        // The question runs its own event loop and Timer2 keeps firing in it; the flag keeps those
        // ticks from asking a second time.
        FenetreTimer2Active = true;
        // The board may be closed while the question is open; the guard is then null and nothing
        // is saved.
        const QPointer<TChild> garde(c);
        const auto r = foundation::AfficherMessage(QuestionSauvegardeAuto(c->Vd->FileName),
                                                   foundation::TTypeMessage::Confirmation,
                                                   foundation::TBoutonsMessage::OuiNon);
        FenetreTimer2Active = false;
        if (r == foundation::TReponseMessage::Oui && garde)
            garde->CommandesFichier().SauverAuto();
        return;
    }
    }
}

// ---- Status panels

void TMDI_KORVALIN::EcrirePanneau(model::TPanneauEtat panneau, const std::string& texte) {
    QLabel* l = nullptr;
    switch (panneau) {
    case model::TPanneauEtat::Pan0:
        l = Pan0;
        break;
    case model::TPanneauEtat::Pan1:
        l = Pan1;
        break;
    case model::TPanneauEtat::Pan2:
        l = Pan2;
        break;
    case model::TPanneauEtat::Pan3:
        l = Pan3;
        break;
    case model::TPanneauEtat::PanD:
        l = PanD;
        break;
    }
    if (l != nullptr)
        l->setText(QString::fromStdString(texte));
}

void TMDI_KORVALIN::CouleurBoutonPan2() {
    Pan2->setPalette(QApplication::palette());
}

void TMDI_KORVALIN::Bip() {
    QApplication::beep();
}

void TMDI_KORVALIN::DemarrerMinuterieMessage() {
    Timer1->start();
}

bool TMDI_KORVALIN::FenetreCoordonneesVisible() const {
    // The frame is registered with the model before ToolW is created, so a call can come too
    // early.
    return ToolW != nullptr && ToolW->isVisible();
}

void TMDI_KORVALIN::AfficherInfoCoordonnees(const std::string& texte) {
    if (ToolW != nullptr)
        ToolW->PanInfo->setText(QString::fromStdString(texte));
}

void TMDI_KORVALIN::SetInfoDetection(bool toutDetectable) {
    QFont f = PanD->font();
    f.setBold(!toutDetectable);
    PanD->setFont(f);
    PanD->setText(toutDetectable ? "-" : "D");
    PanD->setStyleSheet(toutDetectable ? "" : "color: #FF0000; background-color: #FFAA00;");
}

void TMDI_KORVALIN::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (model::OptionCourante().IconeLang_FR)
        foundation::ChargerGlyphesBarre(*this, foundation::PrefixeGlyphesBarre());
}

void TMDI_KORVALIN::ClicPanneau(QLabel* panneau, Qt::MouseButton bouton) {
    // Needs an active board, which eventFilter checks. A left click on Pan2 changes the face, on
    // PanD or Pan3 the detection; the right button on these three goes to the visible layers. Pan0
    // and Pan1 serve the ruler: left shows or hides it, right opens its menu.
    TChild* c = ActiveChild();
    if (panneau == Pan2 || panneau == PanD || panneau == Pan3) {
        if (bouton == Qt::RightButton)
            c->CommandesVue().Btn_CoucheVisible();
        else if (bouton == Qt::LeftButton && panneau == Pan2)
            c->CommandesVue().Btn_Face();
        else if (bouton == Qt::LeftButton)
            c->CommandesVue().Btn_Detection();
        return;
    }
    if (bouton == Qt::LeftButton) {
        c->CommandesVue().AfficherCacherRegle();
    } else if (bouton == Qt::RightButton) {
        c->PpMenuRegle->popup(QCursor::pos() - QPoint(50, 110));
    }
}

bool TMDI_KORVALIN::eventFilter(QObject* objet, QEvent* event) {
    // Returning true ends the event here; a click with a modifier key, or on a panel without a
    // board, goes on to the base class.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* l = qobject_cast<QLabel*>(objet);
        if (l != nullptr && e->modifiers() == Qt::NoModifier) {
            // There are three links of each sort; i = 0 becomes number 1, which the called method
            // turns back into entry 0.
            for (std::size_t i = 0; i < 3; ++i) {
                if (l == LabelF[i] && e->button() == Qt::LeftButton) {
                    OuvrirDernierFichier(static_cast<int>(i) + 1);
                    return true;
                }
                if (l == LabelD[i] && e->button() == Qt::LeftButton) {
                    OuvrirDernierDossier(static_cast<int>(i) + 1);
                    return true;
                }
            }
            if ((l == Pan0 || l == Pan1 || l == Pan2 || l == PanD || l == Pan3) &&
                ActiveChild() != nullptr) {
                ClicPanneau(l, e->button());
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(objet, event);
}

// ---- Closing

void TMDI_KORVALIN::closeEvent(QCloseEvent* event) {
    const std::vector<TChild*> enfants = Enfants();
    // Newest window first. A window that refuses to close stops the whole closing, and those
    // closed before it stay closed. The list is a copy, so windows going away do not disturb the
    // loop.
    for (auto it = enfants.rbegin(); it != enfants.rend(); ++it) {
        QWidget* w = (*it)->parentWidget();
        if (w != nullptr && !w->close()) {
            event->ignore();
            return;
        }
    }
    Pan0->clear();
    Pan1->clear();
    event->accept();
}

} // namespace editor
