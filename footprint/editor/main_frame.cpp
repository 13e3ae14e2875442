/*
 * Builds the editor's main window and routes user actions to commands and footprint windows. Each
 * command item carries a group name and a tag, which ExecuterCommande uses to run it; the File and
 * Tools groups first pass through methods that turn exceptions into messages. Files from the Open
 * dialog, the recent list, a click on the background or an instance message end up in
 * CreerFenetre, which adds a TChild to the MDI area. Settings are shared through OptionCourante(),
 * read in the constructor and written back by the destructor and after an accepted options dialog.
 * ActiveChild() can be null, so the handlers here test it before use.
 */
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
#include "footprint/editor/command_table.h"
#include "footprint/editor/options_dialog.h"
#include "footprint/editor/pad_dialog.h"
#include "footprint/editor/pad_generators.h"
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

// Nom is what NomCurseur returns; Marque is what is handed to DessinerCurseur to draw the cursor.
struct TDefCurseur {
    const char* Nom;
    const char* Marque;
};

// The position in this table is the cursor number minus kPremierCurseur, so a new entry must go at
// the place its number gives it.
constexpr TDefCurseur kCurseurs[] = {
    {"OK", "OK"},         {"ANGLE", "AN"},        {"CONTOUR", "CO"},  {"PASTILLE", "PA"},
    {"ARC", "AR"},        {"ARC_ANGLE", "AA"},    {"REF", "RE"},      {"ZONE_DESSIN", "ZD"},
    {"ZONE_ANGLE", "ZA"}, {"ZONE_CONTOUR", "ZC"}, {"CADRE", "CA"},    {"MAIN", "MA"},
    {"ZOOM", "ZO"},       {"DEPLACER", "DE"},     {"MODIFIER", "MO"}, {"SUPRIMER", "SU"},
    {"TEXTE", "TE"}};
// This catches a missing or extra entry at compile time, but not two entries that have been
// swapped.
static_assert(std::size(kCurseurs) == kDernierCurseur - kPremierCurseur + 1);

} // namespace

// A number outside the range gives an empty name, where Curseur gives the plain arrow.
std::string NomCurseur(int n) {
    if (n < kPremierCurseur || n > kDernierCurseur)
        return {};
    return kCurseurs[n - kPremierCurseur].Nom;
}

const QCursor& Curseur(int n) {
    // The cursors are drawn at the first call and kept until the program ends, so the returned
    // references stay valid. Drawing them earlier, as globals, would come before the QApplication
    // that Qt needs for cursors.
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
    // Only the two custom snap steps have a text here. The stored values are hundredths of a
    // millimetre: 250 is formatted as 2.5 mm.
    if (index != 14 && index != 15)
        return {};
    const double v = index == 14 ? perso.Accro1 : perso.Accro2;
    return "[ " + foundation::ReelEnTexte(v / 100, 2) + " " + "mm" + " ]";
}

std::string TexteGrillePerso(int index, const TAGPerso& perso) {
    // The custom grid steps sit one place lower than the custom snap steps: 14 is the second
    // custom grid but the first custom snap. The two functions can't share an index.
    if (index != 13 && index != 14)
        return {};
    const double v = index == 13 ? perso.Grille1 : perso.Grille2;
    return "[" + foundation::ReelEnTexte(v / 100, 2) + " " + "mm" + "]";
}

std::vector<std::string> TextesAccro(const TAGPerso& perso) {
    std::vector<std::string> r;
    // The fixed steps come first, then the two custom ones, so an entry's place in this vector is
    // its step index. TextesGrille keeps the same rule.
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

// Turns a row of the snap list into the step index that ChangerAccro takes. The handlers in
// CreerItems must convert through this or IndexGrille, not pass the row straight on.
int IndexAccro(int position) {
    return document::IndexPas(position, kPersoAccro);
}

int IndexGrille(int position) {
    return document::IndexPas(position, kPersoGrille);
}

std::string TexteZoom(double zoom) {
    // One decimal below 10, none from 10 up: 2.5 keeps its decimal, while 16 is shown as a whole
    // number.
    return "x " + foundation::ReelEnTexte(zoom, zoom < 10 ? 1 : 0);
}

// ---- File dialogs

TDialoguesFichier& DialoguesFichier() {
    // One set of dialog functions serves the whole program. It is returned by non-const reference,
    // so a caller can put other functions in place of these and later calls will use them.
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

// These names are also lookup keys: Barre("Accrochage"), Barre("Ecran") and Barre("Etat") rely on
// them, so a renamed bar must be renamed there too.
constexpr const char* kBarres[] = {"Fichier", "Accrochage", "Ecran",          "Nouveau", "Action",
                                   "Divers",  "Bloc",       "Menu principal", "Etat"};
constexpr const char* kRangees[] = {"Menu principal,Fichier", "Accrochage,Ecran,Action",
                                    "Nouveau,Divers,Bloc"};
// The ampersand belongs to the key as well: CreerItems asks for the menu "Fe&nêtre" with exactly
// this spelling.
constexpr const char* kMenus[] = {"&Fichier",   "&Edition", "&Empreinte",
                                  "&Affichage", "Fe&nêtre", "&Outils"};

// The items that stay enabled without a footprint window: those the
// table says, and the window list.
bool ToujoursActif(const QAction* a) {
    // The group and the tag together identify a command, so both are read from the action. The
    // window list has no table entry of its own and is recognised by the object name CreerItems
    // gives it.
    const std::string g = a->property("gestionnaire").toString().toStdString();
    const TDeclarationCommande* d = CommandeDeTag(a->data().toInt(), g.c_str());
    return (d != nullptr && d->SansDocument) || a->objectName() == "Liste des fenêtres";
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
        // The mode buttons are released whichever window takes over; the new window, if there is
        // one, then sets up its own state. With no active window the buttons stay released.
        ReleverTousLesBouton();
        if (TChild* c = ActiveChild())
            c->InitMDIState();
    });

    // The items, lists and panels must exist first: the icons, the restored bar layout,
    // RemplirListes and the SetBtn methods below work on what CreerItems makes.
    CreerItems();
    PoserIconesBarres(*this);
    document::ChargerDispositionBarres(*this, foundation::NomFichierIni(foundation::kIniBarres));
    ctr = 0;
    // A failure to read the folder options is shown, and the creation of the frame goes on.
    try {
        foundation::LireOptionDossier(foundation::TSoft::ZAZ);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what());
    }
    // The options come before the lists because the texts of the custom steps are built from
    // AGPerso.
    LireOptions();
    RemplirListes();
    // The lists show the start settings until a window shows its own.
    {
        // SetBtnAccro and SetBtnGrille hand back a text through this argument; it isn't needed
        // here.
        std::string texte;
        const TDemarre& d = OptionCourante().Demarre;
        SetBtnAccro(d.Acro, texte);
        SetBtnGrille(d.Grille, texte);
        // Demarre.Zoom is a position in kFacteursZoom, not a zoom factor, whereas SetBtnZoom
        // expects the factor.
        SetBtnZoom(foundation::kFacteursZoom[static_cast<std::size_t>(d.Zoom)]);
    }
    DossierEmpreinte = foundation::OptionDossierCourant().KV_RepZaz1;
    ChangerHint();
    ProposerDernierFichier();
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Single shot: three seconds after its last start it clears the message panel.
    // AfficherMessageStatut is what starts it.
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Pan2->clear(); });
    InitialiserStatut();
    // Shown explicitly after the layout has been restored, so the main menu is present even if the
    // saved layout had it hidden.
    Barre("Menu principal")->setVisible(true);
    // No window is open yet, so the document commands start disabled. This call also fills the
    // recent files and folders for the first time.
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
    // The registration is cleared only if it still points to this frame; another frame registered
    // since then keeps its place.
    if (foundation::FenetrePrincipale() == this)
        foundation::DefinirFenetrePrincipale(nullptr);
    foundation::DefinirFenetreVardoActive(nullptr);
    // After ResetPalette the layout must not be written, or the file it has just deleted would
    // come back with the old positions.
    if (!sansSauverBarres_)
        document::SauverDispositionBarres(*this, foundation::NomFichierIni(foundation::kIniBarres));
    // ToolInfo is a child of the frame and still exists here, because Qt deletes the children
    // after this body has run. Its visibility must be stored before EcrireOptions for it to be
    // saved.
    OptionCourante().ToolInfoVisible = ToolInfo->isVisible();
    EcrireOptions();
}

void TMDI::CreerItems() {
    document::TItemsFenetre& r = items_;
    // The item definitions are derived from the command table once and kept, since they are the
    // same for any frame.
    static const std::vector<document::TDefItem> items = document::ItemsDesCommandes(Commandes());
    document::ConstruireItems(*this, kBarres, kRangees, "Etat", "Menu principal", kMenus, items, r);
    GroupeModes = r.GroupeModes;
    // Each item runs the command of its tag in its group.
    for (const foundation::TItemBarre& i : r.Items) {
        QAction* a = i.Action;
        const std::string g = a->property("gestionnaire").toString().toStdString();
        const int tag = a->data().toInt();
        // The tags of this group start at 1, so tag 1 fills MenuF[0]. InitMenuFichier later passes
        // these actions on to show the recent files.
        if (g == kMenuF)
            MenuF[static_cast<std::size_t>(tag - 1)] = a;
        // The File and Tools commands show what failed.
        connect(a, &QAction::triggered, this, [this, g, tag, a] {
            // g and tag are captured by value because the connection outlives this loop. These two
            // groups go through their own methods, as an exception must not escape into Qt's event
            // loop. The other groups go straight to ExecuterCommande, which also gets the checked
            // state of the item.
            if (g == kMenuFichierClick)
                MenuFichierClick(tag);
            else if (g == kMenuOutilsClick)
                MenuOutilsClick(tag);
            else
                ExecuterCommande(*this, g.c_str(), tag, a->isChecked());
        });
    }
    dxBarListItemGrille = document::CreerListeBarre(Barre("Accrochage"), "dxBarListItemGrille",
                                                    "Ecartement de la grille", 90);
    dxBarListItemAccro = document::CreerListeBarre(Barre("Accrochage"), "dxBarListItemAccro",
                                                   "Accrochage des objets sur la grille", 100);
    dxBarListItemZoom = document::CreerListeBarre(Barre("Ecran"), "dxBarListItemZoom", "Zoom", 70);
    // The rows follow the order of kFacteursZoom, so a row number is also the index of its factor.
    // The zoom handler below depends on this.
    for (double z : foundation::kFacteursZoom)
        dxBarListItemZoom->addItem(QString::fromStdString(TexteZoom(z)));
    // The action that holds each list in its bar is found by its object name and registered in
    // items_, so that ShowItems treats it like the other items.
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
    // The activated signal comes only from a user's choice, not from a row selected by code, so
    // showing a window's setting in the list does not send it back to that window.
    connect(dxBarListItemGrille, QOverload<int>::of(&QComboBox::activated), this, [this](int p) {
        if (TChild* c = ActiveChild())
            c->ChangerGrille_Pas(IndexGrille(p));
    });
    connect(dxBarListItemZoom, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        TChild* c = ActiveChild();
        // The row is checked against the factors before it is used as an index.
        if (c == nullptr || i < 0 || i >= static_cast<int>(foundation::kFacteursZoom.size()))
            return;
        // The view is memorised only when ChangerZoom reports success.
        if (c->ChangerZoom(true, false, foundation::kFacteursZoom[static_cast<std::size_t>(i)]))
            c->MemoriserVP();
    });
    dxBarListItemFenetre = new QComboBox(this);
    dxBarListItemFenetre->setObjectName("dxBarListItemFenetre");
    dxBarListItemFenetre->setMinimumWidth(160);
    {
        // The action takes ownership of the list as its default widget. Both its object name and
        // its text are set to the same words; the object name is what ToujoursActif tests.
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
    // The labels for recent files and folders lie on the background of the MDI area. eventFilter
    // recognises a click on them by comparing pointers with LabelF and LabelD.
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
    // As used in this file, nature is 1 for a new footprint under a given name, 2 for a ".cps"
    // file and 3 for a ".lmc" file.
    auto* c = new TChild(this, nature, chemin, importe);
    QMdiSubWindow* sw = MdiArea->addSubWindow(c);
    // Closing the subwindow deletes it together with its TChild, which leads to the destroyed
    // handler below.
    sw->setAttribute(Qt::WA_DeleteOnClose);
    ActualiserListeFenetre(c, c->FileName);
    connect(c, &QObject::destroyed, this, [this] {
        // The last window to go disables the document commands.
        QTimer::singleShot(0, this, [this] {
            // This check runs on a later turn of the event loop, because destroyed is emitted
            // while the window is still being taken down. If another window is open by then,
            // nothing is disabled.
            if (!Enfants().empty())
                return;
            ShowItems(false);
            // The undo item may still carry the description of the last action in the closed
            // window, so it goes back to its general wording.
            if (QAction* a = Item(70, kMenuEditionClick)) {
                a->setText("Annuler la dernière action");
                a->setToolTip("Annuler la dernière action");
            }
        });
    });
    sw->resize(600, 450);
    sw->show();
    // Enables the items as a whole, so it must come before the finer settings for "Sauver" and
    // undo, which it would otherwise override.
    ShowItems(true);
    // "Sauver" follows the window's modified state.
    if (QAction* a = Item(5300, kMenuFichierClick))
        a->setEnabled(c->Dirty);
    c->ActualiserMenuEditionAnnuler();
    // Natures 2 and 3 load existing content, which is fitted to the window. It waits until the
    // window has been sized and shown, since the fit depends on that size.
    if (nature >= 2)
        c->Btn_VueEntier();
    return c;
}

TChild* TMDI::ActiveChild() const {
    QMdiSubWindow* sw = MdiArea->activeSubWindow();
    // Null when no subwindow is active or when the active one holds something other than a TChild.
    return sw != nullptr ? qobject_cast<TChild*>(sw->widget()) : nullptr;
}

std::vector<TChild*> TMDI::Enfants() const {
    std::vector<TChild*> r;
    // Creation order, not stacking order: closeEvent walks this list backwards to close the newest
    // window first.
    for (QMdiSubWindow* sw : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* c = qobject_cast<TChild*>(sw->widget()))
            r.push_back(c);
    return r;
}

void TMDI::EcouterInstance(std::unique_ptr<platform::InstanceUnique> instance) {
    // The former listener is destroyed before the new one is made. With the assignment alone, both
    // would exist for a moment.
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
        // With the error code, a path that can't be examined counts as no file instead of
        // throwing. The extension is compared without regard to case, so ".CPS" is accepted too.
        if (fs::is_regular_file(m->Chemin, ec) &&
            platform::EgalSansCasse(fs::path(m->Chemin).extension().string(), ".cps")) {
            CreerFenetre(2, m->Chemin);
            RetablirTitre();
        }
    }
    ActiverFenetre();
}

void TMDI::ActiverFenetre() {
    // raise() does not restore a minimised window. The test keeps a maximised frame from being
    // shrunk to its normal size.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TMDI::ChoisirFenetre(int index) {
    // Each row carries its window as data. A row without one, or an index of -1, yields null and
    // the choice is ignored.
    auto* c = qobject_cast<TChild*>(dxBarListItemFenetre->itemData(index).value<QObject*>());
    if (c == nullptr)
        return;
    if (auto* sw = qobject_cast<QMdiSubWindow*>(c->parentWidget())) {
        // A minimised window is restored before it is made active.
        sw->showNormal();
        MdiArea->setActiveSubWindow(sw);
    }
}

// ---- Recent lists, caption, enabling

void TMDI::AjouterDernierFichier(const std::string& chemin) {
    // The stored list changes first; InitMenuFichier then redraws the menu entries and links from
    // it. AjouterDernierDossier does the same for folders.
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
    // The caption and the offer to reopen the last file go together: once the plain title is back,
    // a left click on the background no longer opens that file.
    OffreDernierFichier = false;
}

void TMDI::ProposerDernierFichier() {
    const std::string& dernier = OptionCourante().ListeDernierFichier[0];
    // Only the caption is changed here. The click is handled in FormMouseDown, which checks the
    // file again because it may have disappeared in the meantime.
    if (OffreDernierFichier && !dernier.empty() && platform::FichierExiste(dernier))
        setWindowTitle(QString::fromStdString(
            "Cliquer dans la fenêtre pour ouvrir le dernier fichier: " + dernier));
}

void TMDI::ShowItems(bool aShow) {
    for (const foundation::TItemBarre& i : items_.Items)
        i.Action->setEnabled(aShow || ToujoursActif(i.Action));
    for (QComboBox* c : {dxBarListItemGrille, dxBarListItemZoom, dxBarListItemAccro})
        c->setEnabled(aShow);
    // Paste needs a valid copied block as well as an open window, so this comes after the loop
    // that enabled it along with the rest.
    if (QAction* coller = Item(62, kMenuEditionClick))
        coller->setEnabled(aShow && BlockPressePapier.Valide);
    // The recent entries are refreshed last because the loop above has also touched the MenuF
    // items.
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
    // The last argument is the index of the first custom step. MenuOption calls this again when
    // the custom values have changed, because their texts are part of the rows.
    document::RemplirListePas(dxBarListItemAccro, TextesAccro(perso), kPersoAccro);
    document::RemplirListePas(dxBarListItemGrille, TextesGrille(perso), kPersoGrille);
}

// The texts are rebuilt from the current custom values at each call, so a changed step appears
// without refilling the list. resultValeur is an output for the caller.
void TMDI::SetBtnGrille(int index, std::string& resultValeur) {
    document::MontrerPas(dxBarListItemGrille, TextesGrille(OptionCourante().AGPerso), index,
                         kPersoGrille, "Gr: ", "Ecartement de la grille", resultValeur);
}

void TMDI::SetBtnAccro(int index, std::string& resultValeur) {
    document::MontrerPas(dxBarListItemAccro, TextesAccro(OptionCourante().AGPerso), index,
                         kPersoAccro, "Ac: ", "Accrochage des objets sur la grille", resultValeur);
}

void TMDI::SetBtnZoom(double zoom) {
    // The caption shows the actual zoom, while the selected row is the one IndiceZoom gives. A
    // zoom of 3.7 therefore reads 3.7 even if no row has that factor.
    document::DefinirCaptionListe(dxBarListItemZoom, TexteZoom(zoom));
    document::SelectionnerSansSignal(dxBarListItemZoom, foundation::IndiceZoom(zoom));
}

void TMDI::SetInfoDetection(bool toutSelectionne) {
    QFont f = Pan3->font();
    // A black "-" means that all kinds of objects can be picked; a bold red "D" warns that the
    // filter leaves some out.
    f.setBold(!toutSelectionne);
    Pan3->setFont(f);
    Pan3->setText(toutSelectionne ? "-" : "D");
    Pan3->setStyleSheet(toutSelectionne ? "color: #000000;" : "color: #FF0000;");
}

void TMDI::AfficherMessageStatut(const std::string& texte) {
    QApplication::beep();
    Pan2->setText(QString::fromStdString(texte));
    // Starting a running timer restarts it: a second message two seconds after the first stays for
    // its own three seconds and goes five seconds after the first appeared.
    Timer1->start();
}

void TMDI::AfficherStatut(const std::string& texte) {
    // No beep and no timer start: this text is meant to stay until something replaces or clears
    // it.
    Pan2->setText(QString::fromStdString(texte));
}

void TMDI::InitialiserStatut() {
    Pan0->clear();
    Pan1->clear();
    Pan2->setText(QString::fromStdString(foundation::TexteVersion()));
}

// ---- Options and bars

int TMDI::MenuOption(int /*page*/) {
    // The dialog edits the current options in place, so the former values are copied beforehand to
    // tell afterwards what has changed.
    const TAGPerso avant = OptionCourante().AGPerso;
    const bool hintAvant = OptionCourante().Hint;
    const int r = DialogueOptions ? DialogueOptions(this) : ExecuterDlgOption(this);
    // Only a result of 1 applies and saves the options; any other result goes back to the caller
    // as it is.
    if (r != 1)
        return r;
    const platform::TColor c = OptionCourante().Couleur[0];
    for (TChild* e : Enfants()) {
        QPalette pal = e->palette();
        // The colour keeps red in its low byte: 0x804020 gives red 0x20, green 0x40 and blue 0x80.
        pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        e->setPalette(pal);
        e->update();
    }
    EcrireOptions();
    if (OptionCourante().Hint != hintAvant)
        ChangerHint();
    // Refilling the lists is left out when the custom steps are unchanged.
    if (!(OptionCourante().AGPerso == avant))
        RemplirListes();
    return r;
}

void TMDI::ResetPalette() {
    std::error_code ec;
    fs::remove(foundation::NomFichierIni(foundation::kIniBarres), ec);
    // Set whatever the answer below: on No, the bars stay as they are for this session and the
    // next start finds no saved layout. On Yes, close() still goes through closeEvent, where a
    // footprint window can refuse.
    sansSauverBarres_ = true;
    if (foundation::AfficherMessage(
            "Pour initialiser les palettes, \rIl faut relancer le logiciel.\r\rVoulez vous "
            "quitter maintenant ?",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) == foundation::TReponseMessage::Oui)
        close();
}

void TMDI::ProposerAssociation() {
    // A reference into the current options, not a copy. When it is false, no question is asked.
    bool& verifier = OptionCourante().Demarre.VerifierEXT;
    if (verifier)
        foundation::ProposerAssociationExtension(".cps", "Rividuzov", "Rividuzov Korvalin",
                                                 verifier, true, true,
                                                 foundation::TRacineRegistre::Utilisateur);
}

// ---- Commands by tag

void TMDI::MenuFichierClick(int tag) {
    // Exceptions from a command, such as one raised while a file is being read, end here as an
    // error message. MenuEditionClick and MenuClick have no such catch and let them reach their
    // caller.
    try {
        ExecuterCommande(*this, kMenuFichierClick, tag, false);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TMDI::MenuEditionClick(int tag) {
    ExecuterCommande(*this, kMenuEditionClick, tag, false);
}

void TMDI::MenuClick(int tag, bool down) {
    // down stands for the checked state of the item; callers without a button to press pass false.
    ExecuterCommande(*this, kMenuClick, tag, down);
}

void TMDI::MenuOutilsClick(int tag) {
    try {
        ExecuterCommande(*this, kMenuOutilsClick, tag, false);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TMDI::MenuFichierOuvrir(const std::string& dossier) {
    const std::vector<std::string> fichiers =
        DialoguesFichier().Ouvrir(this, dossier, "Fichier empreinte CPS (*.cps)", true);
    // Cancelling also withdraws the offer to reopen the last file, through the caption reset.
    if (fichiers.empty()) {
        RetablirTitre();
        return;
    }
    // The folder of the first file becomes the footprint folder, with its final slash:
    // "/a/b/x.cps" gives "/a/b/".
    DossierEmpreinte = fs::path(fichiers.front()).parent_path().string() + "/";
    for (const std::string& f : fichiers) {
        // Lower case, so that ".CPS" and ".cps" take the same branch.
        const std::string ext = platform::Minuscules(fs::path(f).extension().string());
        // An old-format file ends the whole selection: with a.cps, b.zaz and c.cps, a is already
        // open, the message appears for b, and c is not opened.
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
    // numero counts from 1, as the menu tags do. The path is copied because AjouterDernierFichier
    // can change the list while the window is being opened.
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
    // The slash is added only if missing; back() is allowed here because an empty path has already
    // returned.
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
        // The offer is used up before the file is tried, so a further click does not open it a
        // second time.
        OffreDernierFichier = false;
        if (!foundation::VerifierFichierExiste(dernier)) {
            RetablirTitre();
            return;
        }
        CreerFenetre(2, dernier);
        RetablirTitre();
    } else if (event->button() == Qt::RightButton) {
        // Going through the action instead of calling the command directly keeps its enabled state
        // and its error handling in force.
        if (QAction* a = Item(5000, kMenuFichierClick))
            a->trigger();
    }
}

bool TMDI::eventFilter(QObject* objet, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* l = qobject_cast<QLabel*>(objet);
        if (l != nullptr && e->button() == Qt::LeftButton) {
            // The three file links and three folder links share one index; adding 1 gives the
            // number that the opening methods expect. Returning true stops the click there.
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
    // Without a footprint window, or on another label, the click is not consumed and follows its
    // normal course.
    if (c == nullptr || (panneau != Pan0 && panneau != Pan1 && panneau != Pan3))
        return false;
    // The detection panel reacts to whichever button was pressed, while the two read-outs tell
    // left from right.
    if (panneau == Pan3)
        MenuClick(602, false);
    else if (bouton == Qt::LeftButton)
        MenuClick(36, false);
    else if (bouton == Qt::RightButton) {
        // The menu opens above and to the left of the pointer, as the panels lie in the status
        // bar: from (400, 700) it goes to (350, 590).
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
    // The walk uses a copy of the list, since closing windows alters the MDI area's own. Deletion
    // on close is deferred by Qt, so the pointers hold during the loop.
    const std::vector<TChild*> enfants = Enfants();
    for (auto it = enfants.rbegin(); it != enfants.rend(); ++it) {
        QWidget* w = (*it)->parentWidget();
        // The first window that refuses keeps the frame open; those closed before it stay closed.
        if (w != nullptr && !w->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace footprint
