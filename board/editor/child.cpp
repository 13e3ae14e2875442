/*
 * Builds a board window and carries input, commands and undo through it. The event filter turns Qt
 * mouse, wheel and key events into calls on the mode machine, which answers through THoteModes and
 * sends tool work through TOutilsFenetre to the tool members. Create fills and configures a window
 * before the frame receives it, so a failed read leaves the frame untouched. Undo levels are whole
 * copies of the board, and restoring one goes through RemplacerVardo, where tools and registered
 * holders drop their pointers before the old board is freed. A change therefore needs its level
 * stacked first, and no object pointer may be kept across a replacement.
 */
#include "board/editor/child.h"

#include "board/dialogs/plane_dialogs.h"
#include "board/editing/editor_tables.h"
#include "board/editor/commands/board_wide_commands.h"
#include "board/editor/commands/file_commands.h"
#include "board/editor/commands/machining_commands.h"
#include "board/editor/commands/routing_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/component_tool_window.h"
#include "board/editor/frame_pictures.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/blocks_tool.h"
#include "board/editor/tools/components_tool.h"
#include "board/editor/tools/connections_tool.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "board/editor/tools/objects_tool.h"
#include "board/editor/tools/outline_tool.h"
#include "board/editor/tools/planes_tool.h"
#include "board/editor/tools/popup_menu.h"
#include "board/editor/tools/tracks_tool.h"
#include "board/editor/window_painting.h"
#include "document/ui/mouse_event.h"
#include "document/ui/ruler.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/version.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "render/board_drawing.h"
#include "render/drawing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace editor {

namespace fs = std::filesystem;

// What the mode machine asks of the window.
class TChild::THoteModes final : public IHoteModes {
public:
    explicit THoteModes(TChild& c) : c_(c) {}
    TVueEcran VueModes() const override { return c_.Vue(); }
    platform::TPoint TailleClient() const override {
        return {c_.SB->viewport()->width(), c_.SB->viewport()->height()};
    }
    void SignalerVueChangee() override { c_.Molette.VueChangee = true; }
    void BasculerAxeMolette() override { c_.AxeMoletteHorizontal = !c_.AxeMoletteHorizontal; }
    // The hourglass is the system's wait cursor; other modes are matched by name against the
    // numbered cursors. An empty name or one without a match ends on the arrow, so a mode never
    // keeps the cursor of the previous one.
    void DefinirCurseurMode(TCurseurMode curseur) override {
        QWidget* w = c_.SB->viewport();
        if (curseur == TCurseurMode::Sablier) {
            w->setCursor(Qt::WaitCursor);
            return;
        }
        const std::string nom = NomCurseurMode(curseur);
        for (int n = kPremierCurseur; !nom.empty() && n <= kDernierCurseur; ++n)
            if (NomCurseur(n) == nom) {
                w->setCursor(Curseur(n));
                return;
            }
        w->setCursor(Qt::ArrowCursor);
    }
    void ReleverBoutons() override { c_.frame_->ReleverTousLesBouton(); }
    void OuvrirPopupAction() override { c_.AfficherMenuAction(); }
    void CliquerBouton(int tag) override { c_.frame_->EnfoncerBouton(tag); }
    // The undo is asked for with false because the mode machine is the caller: ending the mode
    // from here would come back into it in the middle of its own event.
    void AnnulerDernierDeplacement() override {
        // The ghosts of the abandoned drag go with it.
        c_.Calque().Effacer();
        c_.composants_->CalqueEfface();
        c_.MenuEditionAnnuler(false);
    }
    void SynchroniserReseaux() override { model::SynchroniserReseau(*c_.Vd); }
    // The offsets are in scroll units, relative to the present position. A step beyond the range
    // is clamped by the scroll bars, so callers need not check the edges.
    void Defiler(int32_t dh, int32_t dv) override {
        QScrollBar* h = c_.SB->horizontalScrollBar();
        QScrollBar* v = c_.SB->verticalScrollBar();
        PlacerDefilement(h->value() + dh, v->value() + dv);
    }
    bool ZoomerModes(double z) override { return c_.CommandesVue().ChangerZoom(true, false, z); }
    // Signals are blocked because each setValue would otherwise start a refresh of its own, the
    // first one with the new h and the old v. The single refresh below sees both values in place.
    void PlacerDefilement(int32_t h, int32_t v) override {
        const QSignalBlocker bh(c_.SB->horizontalScrollBar()), bv(c_.SB->verticalScrollBar());
        c_.SB->horizontalScrollBar()->setValue(h);
        c_.SB->verticalScrollBar()->setValue(v);
        c_.Rafraichir(false);
    }
    void CentrerModes(platform::TPoint p) override { c_.CommandesVue().CentrerSur(p); }
    void RafraichirDefilement() override { c_.Rafraichir(true); }
    void MemoriserVue() override { c_.CommandesVue().MemoriserVP(); }
    void DessinerCadreZoom(std::optional<TCadreEcran> cadre) override { c_.DessinerCadre(cadre); }
    void AfficherCoordonneesModes(platform::TPoint p, int32_t x, int32_t y) override {
        c_.CommandesVue().AfficherCoordonnees(p, x, y);
    }
    void SuivreReglesModes(int32_t x, int32_t y) override {
        if (!c_.RH->isVisible())
            return;
        // RH receives the abscissa counted from the left edge of the window, so the width of the
        // vertical ruler is added: x = 100 with a ruler 20 wide gives 120.
        c_.RH->SetPosition(x + c_.RV->width());
        c_.RV->SetPosition(y);
    }
    void PlacerOrigineModes(platform::TPoint p, int quelle) override {
        c_.CommandesVue().PlacerOrigine(p, quelle);
    }

private:
    TChild& c_;
};

// The keys the coordinates window hands over.
class TChild::TFenetreVardo final : public foundation::IFenetreVardo {
public:
    explicit TFenetreVardo(TChild& c) : c_(c) {}
    void FormKeyDown(QObject* sender, int& key, platform::TShiftState shift) override {
        c_.FormKeyDown(sender, key, shift);
    }
    void FormKeyPress(QObject* sender, char32_t& key) override { c_.FormKeyPress(sender, key); }

private:
    TChild& c_;
};

// ---- Creation

// The window as the kit's tools see it. The overlay's drawings show the
// pixels they changed at once (a ghost only the tiles it crosses); alerts
// beep and clear after a while.
class TChild::TContexteFenetre final : public IContexteOutil, public ICalqueOutil {
public:
    // Two routes lead to the same overlay: marks, unmarks and erasures go through calque_, which
    // reports each changed rectangle to the painting, while Inverser draws on the window's overlay
    // directly to obtain a list of zones.
    explicit TContexteFenetre(TChild& c)
        : c_(c), calque_(c.Calque(),
                         [&c](const platform::TRect& r) { c.peinture_->MontrerZone(QRectDe(r)); }) {
    }
    model::TAncetre& Document() override { return *c_.Vd; }
    TVueEcran Vue() const override { return c_.Vue(); }
    ICalqueOutil& Calque() override { return *this; }
    // Showing a list of small zones instead of their bounding rectangle keeps a long diagonal
    // ghost from repainting the whole area it spans at each mouse move.
    void Inverser(const TDessinCalque& dessin) override {
        std::vector<QRect> zones;
        c_.Calque().Inverser(dessin, &zones);
        c_.peinture_->MontrerZones(zones);
    }
    void Marquer(const TDessinCalque& dessin, std::optional<platform::TColor> couleur) override {
        calque_.Marquer(dessin, couleur);
    }
    void Demarquer(const TDessinCalque& dessin) override { calque_.Demarquer(dessin); }
    void Effacer() override { calque_.Effacer(); }
    TChangementAction& Changement() override { return c_.changementAction_; }
    void AfficherStatut(const std::string& texte) override { model::AfficherStatut(texte); }
    void AfficherAlerte(const std::string& texte) override { model::AfficherStatutBip(texte); }
    void AfficherAideSouris(std::string_view gauche, std::string_view droite,
                            std::string_view echap) override {
        model::AfficherAideSouris(gauche, droite, echap);
    }
    void DefinirCurseur(TCurseurMode curseur) override {
        c_.hoteModes_->DefinirCurseurMode(curseur);
    }

private:
    TChild& c_;
    TCalqueOutil calque_;
};

// Valid once the constructor has made contexte_; the reference then holds for the life of the
// window, even when the board is replaced, since Document() reads Vd at each call.
IContexteOutil& TChild::ContexteOutil() {
    return *contexte_;
}

// The tools of the window's modes: each group goes to its member.
class TChild::TOutilsFenetre final : public IOutilsEdition {
public:
    // The tool members are looked up at the time of the event, so this object can be handed to the
    // mode machine without copying any tool pointer.
    explicit TOutilsFenetre(TChild& c) : c_(c) {}
    void Objets(TMode m, const TEvenementOutil& e) override { c_.objets_->Evenement(m, e); }
    void Pistes(TMode m, const TEvenementOutil& e) override { c_.pistes_->Evenement(m, e); }
    void Composants(TMode m, const TEvenementOutil& e) override { c_.composants_->Evenement(m, e); }
    void PlansMasse(TMode m, const TEvenementOutil& e) override { c_.OutilPlansMasse(m, e); }
    void Bordure(TMode m, const TEvenementOutil& e) override { c_.bordure_->Evenement(m, e); }
    void Connexions(TMode m, const TEvenementOutil& e) override { c_.connexions_->Evenement(m, e); }
    void Blocs(TMode m, const TEvenementOutil& e) override { c_.blocs_->Evenement(m, e); }
    void Textes(TMode m, const TEvenementOutil& e) override { c_.textes_->Evenement(m, e); }
    void Images(TMode m, const TEvenementOutil& e) override { c_.images_->Evenement(m, e); }
    void Surbrillance(TMode m, const TEvenementOutil& e) override {
        c_.surbrillance_->Evenement(m, e);
    }

private:
    TChild& c_;
};

// The window is not usable yet when this returns: zoom, grid, widths and scroll ranges are set by
// Create. Widgets made with this as parent are freed by Qt, the tools and command groups by their
// unique_ptr.
TChild::TChild(TMDI_KORVALIN* frame, const std::string& nom)
    : peinture_(std::make_unique<TPeintureFenetre>(*this)), frame_(frame) {
    setObjectName("Child");
    setWindowTitle("Vardo");
    // Closing must not delete this widget by itself: the MDI sub-window carries the
    // delete-on-close attribute, set in Create, and takes its child along.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const model::TOption& o = model::OptionCourante();
    Vd = std::make_unique<model::TVardo>(o.Demarre.CVis);
    Vd->CVis.Gravix = {};
    Vd->FileName = nom;
    Annuler = std::make_unique<model::TAnnuler<>>(o.Bak.NbAnnul);
    MDIState.Tag = -1;

    SB = new foundation::TScrollBoxPaint(this);
    SB->setObjectName("SB");
    RH = new document::TRegleHori(this);
    RH->setObjectName("RH");
    RV = new document::TRegleVerti(this);
    RV->setObjectName("RV");
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    // Rulers on the top and left edges, surface in the remaining cell; the corner cell (0, 0)
    // stays empty.
    grille->addWidget(RH, 0, 1);
    grille->addWidget(RV, 1, 0);
    grille->addWidget(SB, 1, 1);
    CreerMenus();
    // "Propriétés..." of the track popup: the segment property dialog
    // (tests may put another in its place).
    if (!TOutilPistes::DialogueProprieteSegment())
        TOutilPistes::DialogueProprieteSegment() = [](TChild& c, model::TSegment& s) {
            // The hook is shared by the board windows and set by the first one, so it captures
            // nothing and works on the window it is given. A captured this would dangle once that
            // first window is closed.
            dialogs::TDlg137 dlg(*c.Vd, s, &c);
            if (dlg.exec() != QDialog::Accepted)
                return false;
            // An accepted dialog counts as a change even when nothing visible moved; the repaint
            // alone depends on AffichageChange.
            if (dlg.AffichageChange)
                c.Rafraichir(false);
            return true;
        };
    SB->OnPaint = [this](foundation::TScrollBoxPaint*) { peinture_->Peindre(); };
    // The window image covers the whole surface.
    SB->EffacerAvantOnPaint = false;
    // A press on the scroll bars takes a new wheel centre.
    SB->OnNCLButtonDown = [this](foundation::TScrollBoxPaint*) { SBNCLButtonDown(); };
    SB->OnNCRButtonDown = [this](foundation::TScrollBoxPaint*) { SBNCLButtonDown(); };
    // A scroll by the user repaints without computing the ranges again, since neither the board
    // nor the zoom has changed.
    for (QScrollBar* b : {SB->horizontalScrollBar(), SB->verticalScrollBar()})
        connect(b, &QScrollBar::valueChanged, this, [this] { Rafraichir(false); });
    SB->viewport()->installEventFilter(this);
    // The mode machine and the key hand-over of the coordinates window.
    hoteModes_ = std::make_unique<THoteModes>(*this);
    // The order matters from here on: the context forwards cursors to hoteModes_, and the
    // machining preview below takes the context by reference.
    contexte_ = std::make_unique<TContexteFenetre>(*this);
    // The machine works by reference on this window's own mode fields, so a value written to Mode
    // or MDIState elsewhere is seen by it at once.
    modes_ =
        std::make_unique<TMachineModes>(static_cast<TEtatModes&>(*this), MDIState, *hoteModes_);
    fenetreVardo_ = std::make_unique<TFenetreVardo>(*this);
    blocs_ = std::make_unique<TOutilBlocs>(*this);
    pistes_ = std::make_unique<TOutilPistes>(*this);
    pistes_->CreerMenus();
    // The outline and connection tools borrow the track tools by reference, so pistes_ must be
    // made before them. Its earlier place among the members also makes it outlive them on
    // destruction.
    bordure_ = std::make_unique<TOutilBordure>(*this, *pistes_);
    connexions_ = std::make_unique<TOutilConnexions>(*this, *pistes_);
    connexions_->CreerMenus();
    plans_ = std::make_unique<TOutilPlansMasse>(*this);
    composants_ = std::make_unique<TOutilComposants>(*this);
    surbrillance_ = std::make_unique<TOutilSurbrillance>(*this);
    apercuUsinage_ = std::make_unique<TApercuUsinage>(*contexte_);
    objets_ = std::make_unique<TOutilObjets>(*this);
    textes_ = std::make_unique<TOutilTextes>(*this);
    images_ = std::make_unique<TOutilImages>(*this);
    commandesVue_ = std::make_unique<TCommandesVue>(*this);
    commandesCarte_ = std::make_unique<TCommandesCarte>(*this);
    commandesRoutage_ = std::make_unique<TCommandesRoutage>(*this);
    commandesUsinage_ = std::make_unique<TCommandesUsinage>(*this);
    commandesFichier_ = std::make_unique<TCommandesFichier>(*this);
    outils_ = std::make_unique<TOutilsFenetre>(*this);
    // The machine gets a plain pointer; outils_ keeps the ownership.
    modes_->DefinirOutils(outils_.get());
    composants_->InitComposants();
    // Without tracking, Qt reports moves only while a button is held, and the coordinates, rulers
    // and ghosts could not follow a free cursor.
    SB->viewport()->setMouseTracking(true);
    // Keys may arrive at the scroll area or its bars when one of them has the focus; the filter
    // brings them to the same handling as those of the window.
    SB->installEventFilter(this);
    for (QScrollBar* b : {SB->horizontalScrollBar(), SB->verticalScrollBar()})
        b->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
}

// Made anew from the scroll bars at each call. A result kept across a scroll or a zoom no longer
// matches the screen.
TVueEcran TChild::Vue() const {
    return VueA(SB->horizontalScrollBar()->value(), SB->verticalScrollBar()->value(),
                MDIState.Grille_Flottante, Vd->Dive.Origine1);
}

platform::TPoint TChild::CircuitVersEcran(platform::TPoint p) const {
    return editor::CircuitVersEcran(Vue(), p);
}

platform::TPoint TChild::EcranVersCircuit(int32_t x, int32_t y, int genre) const {
    return editor::EcranVersCircuit(Vue(), x, y, genre);
}

// Without a sheet the previous PageEcran is kept.
void TChild::CalculerPageEcran() {
    if (Vd->Dive.Feuille)
        PageEcran = editor::CalculerPageEcran(Vue(), *Vd->Dive.Feuille);
}

// Sets the scroll ranges so that the sheet and the objects can both be reached. It must run after
// a change of zoom, surface size or board extent, with Pas already up to date.
void TChild::AjusterDefilement() {
    CalculerPageEcran();
    const platform::TPoint plages = PlagesDefilement(PageEcran.Dim, Pas);
    const int pas = IncrementDefilement(Zoom);
    QScrollBar* h = SB->horizontalScrollBar();
    QScrollBar* v = SB->verticalScrollBar();
    // setRange may clamp the current value and emit valueChanged, which would trigger a refresh
    // while the ranges are half set.
    const QSignalBlocker bh(h), bv(v);
    // The sheet, and the board's objects wherever they lie (an outline at
    // negative coordinates, a part beyond the sheet), with a margin.
    const int largeur = SB->viewport()->width(), hauteur = SB->viewport()->height();
    int minX = 0, minY = 0;
    // A scroll value is the left or top edge of what is seen, so the surface size is taken off: a
    // span of 3000 pixels on a surface 1000 wide scrolls up to 2000. A sheet smaller than the
    // surface gives 0, not a negative maximum.
    int maxX = std::max(0, plages.X - largeur), maxY = std::max(0, plages.Y - hauteur);
    foundation::TTaille t;
    if (Vd->CalculerTaille(t)) {
        // The margin follows the zoom through Pas: with Pas at 20 it is 120 pixels on each side.
        const int marge = 6 * Pas;
        // The minimum can only go down from 0: objects starting at -400 pixels give -520 with a
        // margin of 120, while objects starting at 300 leave it at 0.
        minX = std::min(minX, LongueurEcran(t.Xmin) - marge);
        minY = std::min(minY, LongueurEcran(t.Ymin) - marge);
        // With the rightmost object at 5000 pixels, a margin of 120 and a surface 1000 wide, the
        // maximum is 4120: scrolled there, the right edge shows 5120.
        maxX = std::max(maxX, LongueurEcran(t.Xmax) + marge - largeur);
        maxY = std::max(maxY, LongueurEcran(t.Ymax) + marge - hauteur);
    }
    h->setRange(minX, maxX);
    v->setRange(minY, maxY);
    h->setSingleStep(pas);
    v->setSingleStep(pas);
    // The surface may still have no size before its first layout, hence a page step of at least 1.
    h->setPageStep(std::max(1, SB->viewport()->width()));
    v->setPageStep(std::max(1, SB->viewport()->height()));
}

// Pass true when the zoom, the board's extent or the surface size may have changed; false is
// enough for a plain repaint. The ranges come first so that the painting reads clamped scroll
// values.
void TChild::Rafraichir(bool scroll) {
    if (scroll)
        AjusterDefilement();
    SB->Invalider();
}

void TChild::DessinerGrille(bool grille, bool regles) {
    peinture_->DessinerGrille(SB->Canvas(), grille, regles);
}

void TChild::DessinerOrigines(platform::TColor) {
    // The marks are a layer of the window image: it is made again with them
    // where the origins lie now, without drawing the board again.
    peinture_->Recomposer();
}

// Watches the surface, the scroll area and its bars. True stops an event here, false lets Qt go on
// with it.
bool TChild::eventFilter(QObject* objet, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Stopping the key keeps the scroll area from also scrolling on the arrows, and keeps an
        // ignored key from climbing to keyPressEvent and being handled twice.
        TraiterTouche(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (objet == SB->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            SBMouseDown(SourisDe(static_cast<QMouseEvent*>(event)));
            return false;
        case QEvent::MouseButtonDblClick:
            // Qt sends the double click in place of the second press. The press is passed on as
            // well, so that the release which follows has its press in the mode machine.
            SBDblClick();
            SBMouseDown(SourisDe(static_cast<QMouseEvent*>(event)));
            return false;
        case QEvent::MouseMove:
            SBMouseMove(SourisDe(static_cast<QMouseEvent*>(event)));
            return false;
        case QEvent::MouseButtonRelease:
            SBMouseUp(SourisDe(static_cast<QMouseEvent*>(event)));
            return false;
        default:
            break;
        }
    }
    if (objet == SB->viewport() && event->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(event);
        const QPoint p = w->position().toPoint();
        // A purely horizontal wheel movement has a zero y and does nothing, but it is still
        // consumed below, as the scroll area would otherwise scroll by itself.
        if (w->angleDelta().y() != 0)
            CommandesVue().FormMouseWheel(w->angleDelta().y(), {p.x(), p.y()});
        return true;
    }
    return QWidget::eventFilter(objet, event);
}

// Needs RH and RV, which the ruler menu works on. The lambdas call the view commands when an entry
// is chosen, long after the constructor has made them.
void TChild::CreerMenus() {
    PpMenuRegle = document::CreerMenuRegle(
        this, *RH, *RV, [this](foundation::TUnite u) { CommandesVue().ChangerUnite(u); },
        [this] { CommandesVue().AfficherCacherRegle(); });
    PpMenuSupCom =
        CreerMenuSurgissant(this, "PpMenuSupCom",
                            {"Sup. le composant seul", "Sup. le composant + le dernier segment",
                             "Sup. le composant +  les pistes reliées"});
    // With this policy a right click on a ruler is emitted as a signal instead of going to the
    // widget's own context menu handling.
    RH->setContextMenuPolicy(Qt::CustomContextMenu);
    RV->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Makes the window, fills its board according to param, applies the view settings, then hands it
// to the frame. Until the release near the end the unique_ptr owns it, so an early return deletes
// it, and the destructor leaves the frame alone because dansLeCadre_ is still false.
TChild* TChild::Create(TMDI_KORVALIN* frame, bool AVerifierImage, bool AAjouterMenuMDI,
                       const std::string& nom, int param) {
    std::unique_ptr<TChild> c(new TChild(frame, nom));
    const model::TOption& o = model::OptionCourante();
    const model::TParamUser u = o.Demarre.ParamUser;
    switch (param) {
    case 3:
        c->NewFile = false;
        if (!c->CommandesFichier().LireFichier(AVerifierImage))
            return nullptr;
        if (AAjouterMenuMDI)
            frame->AjouterDernierVardo(c->Vd->FileName);
        break;
    case 1:
    case 2:
        c->NewFile = true;
        // Only the last extension is replaced: "essai.v2.net" becomes "essai.v2.kv5". NewFile
        // stays true because no such file has been written yet.
        c->Vd->FileName = fs::path(nom).replace_extension(".kv5").string();
        c->Vd->ParamUser = u;
        c->CommandesRoutage().ImporterALaCreation(param, nom, AVerifierImage);
        break;
    case 4:
        // A board named after the imported file; it keeps NewFile so that
        // no save replaces a board of that name without the save dialog.
        c->NewFile = true;
        c->Vd->FileName = fs::path(nom).replace_extension(".kv5").string();
        c->Vd->ParamUser = u;
        // Must come after the name and ParamUser are set, as the import works on the board already
        // in the window.
        if (!c->CommandesUsinage().ImporterGerber(nom, AAjouterMenuMDI))
            return nullptr;
        break;
    default:
        c->NewFile = true;
        c->Vd->ParamUser = u;
        break;
    }
    c->setWindowTitle(QString::fromStdString(c->Vd->FileName));
    // The view settings come from the program's options, or from the board itself when InVardo is
    // set. In the first case the display settings read with the board are replaced too, and the
    // four flags of the field display are turned on.
    model::TParamUser p = u;
    if (o.Demarre.InVardo)
        p = c->Vd->ParamUser;
    else {
        c->Vd->CVis = o.Demarre.CVis;
        c->Vd->CVis.Champ.Champ = {true, true, true, true};
    }
    // A valid index picks from the zoom table. Otherwise the free value is used when positive:
    // IndexZoom -1 with Zoom 2.5 gives 2.5, and a zero or negative Zoom gives 1, so the zoom is
    // never null.
    c->Zoom = p.IndexZoom >= 0 && p.IndexZoom < static_cast<int>(kZooms.size())
                  ? kZooms[static_cast<std::size_t>(p.IndexZoom)]
                  : (p.Zoom > 0 ? p.Zoom : 1);
    c->Pas = static_cast<int>(c->Zoom * 10);
    const model::TAGLPerso& perso = o.AGLPerso;
    // Indexes read from a file or the options may lie outside the tables: with n = 5, 4 is kept
    // while 7 and -1 become 0. The steps below are looked up with the bounded indexes, so this
    // order must stay.
    auto borne = [](int i, int n) { return i >= 0 && i < n ? i : 0; };
    c->MDIState.Index.Grille = borne(p.IndexGrille, kNbGrille);
    c->MDIState.Index.Accro = borne(p.IndexAcro, kNbAccro);
    c->MDIState.Index.Largeur = borne(p.IndexLargeur, kNbLargeur);
    c->MDIState.Index.ModeLargeur = 2;
    c->PasGrille = PasGrilleIndex(c->MDIState.Index.Grille, perso);
    c->Accro = AccroIndex(c->MDIState.Index.Accro, perso);
    c->Largeur = LargeurIndex(c->MDIState.Index.Largeur, perso);
    c->RH->setVisible(p.Regle);
    c->RV->setVisible(p.Regle);
    c->MDIState.Grille_Ligne = p.Grille_Ligne;
    c->MDIState.Grille_Flottante = p.Grille_Flottante;
    // Reading or importing may have marked the board modified; the window opens unmodified all the
    // same.
    c->Dirty = false;
    c->CouleurFond = o.Couleur[0];
    c->Surbrillance().CouleurBrill = o.Couleur[13];
    c->CommandesVue().ChangerFaceActive(model::TFace::fCu);
    // The stored views start out equal, at the origin with the opening zoom, so that recalling one
    // before any was stored still gives a usable zoom.
    c->Vues.VP0 = {0, 0, c->Zoom};
    c->Vues.VP1 = c->Vues.VP0;
    c->Vues.VP2 = c->Vues.VP1;
    // The step is computed before the ranges, whose margin depends on it.
    c->CalculerPas();
    c->AjusterDefilement();

    // From here Qt owns the window through its sub-window. dansLeCadre_ is set before anything
    // else can close it, so that the destructor updates the frame.
    TChild* fenetre = c.release();
    fenetre->dansLeCadre_ = true;
    QMdiSubWindow* sw = frame->MdiArea->addSubWindow(fenetre);
    sw->setAttribute(Qt::WA_DeleteOnClose);
    // Possible only now: the title and the modified mark are put on the parent, which addSubWindow
    // has just provided.
    fenetre->ActualiserCadreFenetre();
    sw->showMaximized();
    fenetre->setCursor(Qt::ArrowCursor);
    fenetre->CommandesVue().AfficherEtatGrille();
    // The first board window brings out the frame's items; the destructor of the last one hides
    // them again.
    if (frame->Enfants().size() == 1)
        frame->ShowItems(true);
    frame->ActualiserListeFenetre(fenetre, fenetre->Vd->FileName);
    frame->AfficherEtatFenetre(*fenetre);
    return fenetre;
}

// A window that never entered the frame, or a frame that is itself being destroyed, is left alone:
// its buttons and menus may not be touched then.
TChild::~TChild() {
    // The board, the lists, the history and the prototypes are members and
    // go with the window.
    if (!dansLeCadre_ || frame_->EnDestruction())
        return;
    // True when no other window is listed. It holds whether or not the frame still lists this one:
    // an empty list and a list of this window alone both count as last.
    bool derniere = true;
    for (TChild* c : frame_->Enfants())
        derniere = derniere && c == this;
    if (derniere) {
        frame_->ActualiserAnnuler(false, std::string(model::kTexteAnnulerVide));
        frame_->ShowItems(false);
    }
    frame_->ReleverTousLesBouton();
}

// The old board stays alive throughout, so each holder can still read its objects while letting
// go. The window's own tools forget before the swap, the shared tool window and the registered
// holders after it, when Vd is already the new board.
void TChild::RemplacerVardo(std::unique_ptr<model::TVardo> vd) {
    ChangerRevision();
    OublierObjets();
    std::unique_ptr<model::TVardo> ancien = std::move(Vd);
    Vd = std::move(vd);
    // None of the highlighted objects belongs to the new board.
    if (surbrillance_)
        surbrillance_->Oublier();
    // The component tool window belongs to the frame and may be showing the board of another
    // window; it moves to the new board only if it was on the old one.
    if (frame_ != nullptr && frame_->ToolC != nullptr && ancien != nullptr &&
        frame_->ToolC->Vd == ancien.get())
        frame_->ToolC->Init(Vd.get());
    // Goes by index because a registration made during a call can reallocate the vector and would
    // invalidate iterators. Expired entries are removed here without advancing, since the next one
    // slides into place i.
    for (std::size_t i = 0; i < detenteurs_.size();) {
        if (detenteurs_[i].first.expired()) {
            detenteurs_.erase(detenteurs_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A holder may register or leave while it is told.
        const std::function<void()> oublier = detenteurs_[i].second;
        // Called through a local copy: if the vector reallocates meanwhile, the function being run
        // is not destroyed under itself.
        oublier();
        ++i;
    }
    if (SB != nullptr)
        SB->Invalider();
    if (ancien == nullptr)
        return;
    // The command that replaced the board may still hold a reference to
    // the old one until it returns: it is freed once the event is over.
    anciensVardos_.push_back(std::move(ancien));
    // The timer is tied to this window: if the window goes first it does not fire, and the boards
    // are freed with the member. Several replacements within one event simply wait together.
    QTimer::singleShot(0, this, [this] { anciensVardos_.clear(); });
}

// The tools are tested because a board can be replaced before they exist.
void TChild::OublierObjets() {
    // The action under way is dropped without calling its tool, which would
    // read the objects that go; the mode's button stays, and what it changed
    // stays as its undo level.
    ValiderChangementAction();
    OublierAction();
    if (composants_)
        composants_->Oublier();
    if (pistes_)
        pistes_->Oublier();
    if (plans_)
        plans_->Oublier();
    if (objets_) {
        // The object, text and image tools are made together in the constructor, so one test
        // answers for the three.
        objets_->Oublier();
        textes_->Oublier();
        images_->Oublier();
    }
    if (blocs_)
        blocs_->Oublier();
    // Forgotten without being inverted again: the surface is about to be repainted, and a frame
    // still remembered would be drawn, not erased, by the next DessinerCadre.
    cadreDessine_.reset();
    Calque().Effacer();
}

// The list keeps a weak reference to the token and the caller the only strong one. Dropping it
// ends the registration, and the dead entry is removed at the next replacement; a result thrown
// away at once would never be called.
TChild::TInscription TChild::InscrireDetenteur(std::function<void()> oublier) {
    auto jeton = std::make_shared<char>(0);
    detenteurs_.emplace_back(jeton, std::move(oublier));
    return jeton;
}

// Undo comes through here too: a copy taken before a save under another name returns with the
// present name, not the one it was copied with.
void TChild::InstallerVardo(std::unique_ptr<model::TVardo> vd) {
    // The board keeps the name it is saved under now and its view.
    vd->FileName = Vd->FileName;
    vd->ParamUser = Vd->ParamUser;
    RemplacerVardo(std::move(vd));
}

// Mode is saved because ending the action may change it, and put back so that the user stays in
// the same tool once the new board is in place.
bool TChild::TerminerActionAvantRemplacement() {
    const model::TMode mode = Mode;
    if (!TerminerMode(false)) {
        model::AfficherStatutBip("Terminer l'action en cours");
        return false;
    }
    Mode = mode;
    return true;
}

// A refusal by Fermer ignores the event, which keeps the window open with its board untouched.
void TChild::closeEvent(QCloseEvent* event) {
    if (commandesFichier_->Fermer()) {
        model::EffacerBarreEtat();
        event->accept();
    } else {
        event->ignore();
    }
}

void TChild::AfficherMenuAction() {
    const model::TOption& o = model::OptionCourante();
    if (!o.PopupAction)
        return;
    QPoint p = QCursor::pos();
    // Shifts the menu so that it opens around the cursor: a cursor at (400, 300) puts its corner
    // at (350, 280).
    if (!o.Souris.Relacher)
        p -= QPoint(50, 20);
    frame_->dxBarPopupMenuAction->popup(p);
}

void TChild::MarquerNonModifie() {
    Dirty = false;
    if (QAction* a = frame_->Item(3))
        a->setEnabled(false);
    ActualiserCadreFenetre();
}

// Before the window has entered the frame there is no parent and nothing is done; Create calls it
// again once there is one.
void TChild::ActualiserCadreFenetre() {
    QWidget* cadre = parentWidget();
    if (cadre == nullptr)
        return;
    // "[*]" is where the desktop's mark of a modified document goes.
    cadre->setWindowTitle(windowTitle() + "[*]");
    cadre->setWindowModified(Dirty);
    cadre->setWindowIcon(QApplication::windowIcon());
}

void TChild::ChangerLargeurBordure(int32_t largeur) {
    // The empty label means that no undo level is taken here. With no outline on the board the
    // command returns false and nothing is marked modified.
    ExecuterCommande("", [&] {
        for (model::TBordure* b : Vd->ListB)
            b->Largeur = largeur;
        return !Vd->ListB.IsVide();
    });
}

// When the action refuses to end, its change is left open so that it can go on; the level is
// settled only after the mode has really ended.
bool TChild::TerminerMode(bool ReleverMDI) {
    if (!modes_->TerminerMode(ReleverMDI))
        return false;
    // What the ended action changed stays as one undo level.
    ValiderChangementAction();
    return true;
}

// ---- Commands and undo

bool TChild::ExecuterCommande(const std::string& op, const std::function<bool()>& commande) {
    // The revision changes before the command runs, whatever its outcome, since even a command
    // that failed may have altered objects before the board was put back.
    ChangerRevision();
    const document::TIssueCommande issue = document::ExecuterCommandeDocument(*this, op, commande);
    // A failed command is repainted as well, because the board was put back, yet the result is
    // true only for Faite.
    if (issue != document::TIssueCommande::SansEffet && SB != nullptr)
        SB->Invalider();
    return issue == document::TIssueCommande::Faite;
}

// This and the calls that follow hand over to changementAction_, which comes back to this window
// through the IHoteChangement methods below to stack, drop or restore a level.
void TChild::OuvrirChangementAction(const std::string& op) {
    changementAction_.Ouvrir(op);
}

void TChild::ActionModifiee() {
    changementAction_.Modifiee();
}

void TChild::ValiderChangementAction() {
    changementAction_.Valider();
}

void TChild::TerminerChangementAction() {
    changementAction_.Terminer();
}

void TChild::AnnulerChangementAction() {
    changementAction_.Annuler();
}

void TChild::AbandonnerChangementAction() {
    changementAction_.Abandonner();
}

// The level is a full copy of the board as it is now, so this must be called before the first
// change; called later, the undo would keep part of it.
void TChild::EmpilerAnnulation(const std::string& op) {
    Annuler->SauverActuel(CopierDocument(), op);
    MDIState.UndoEnabled = true;
    ActualiserMenuEditionAnnuler();
}

// Either way the newest level is used up: with false it is dropped and the board stays as it is,
// with true it becomes the board.
void TChild::DepilerAnnulation(bool restaurer) {
    if (!restaurer) {
        Annuler->AnnulerDernier();
        ActualiserMenuEditionAnnuler();
        return;
    }
    if (Annuler->Valide()) {
        std::unique_ptr<model::TAncetre> ob = Annuler->Annuler();
        if (auto* vd = dynamic_cast<model::TVardo*>(ob.get())) {
            // Ownership passes from the base pointer to a board pointer: released first, then
            // wrapped again, so that the copy has one owner. A document of another type stays in
            // ob and is freed there.
            ob.release();
            InstallerVardo(std::unique_ptr<model::TVardo>(vd));
        }
    }
    ActualiserMenuEditionAnnuler();
}

std::unique_ptr<model::TAncetre> TChild::CopierDocument() const {
    auto copie = std::make_unique<model::TVardo>(Vd->CVis);
    Vd->DupliquerDans(*copie);
    return copie;
}

// Puts a copy in place without touching the history, unlike DepilerAnnulation. A document that is
// not a board is freed on return and the current board is kept.
void TChild::InstallerDocument(std::unique_ptr<model::TAncetre> copie) {
    auto* vd = dynamic_cast<model::TVardo*>(copie.get());
    if (vd == nullptr)
        return;
    copie.release();
    InstallerVardo(std::unique_ptr<model::TVardo>(vd));
}

// MarquerNonModifie is the reverse: both keep Dirty, the frame's item 3 and the title mark in
// step, so Dirty should not be changed alone while the window is in use.
void TChild::DocumentModifie() {
    ChangerRevision();
    Dirty = true;
    if (QAction* a = frame_->Item(3))
        a->setEnabled(true);
    ActualiserCadreFenetre();
}

// The mode is noted before the action ends, since ending may change it, and put back last so that
// the undo does not take the user's tool away.
void TChild::MenuEditionAnnuler(bool ATerminerModeAvant) {
    const model::TMode mode = Mode;
    // An action that refuses to end (a move, a zoom frame under way) keeps
    // the board: undoing under it would pull its objects away.
    if (ATerminerModeAvant && !TerminerMode())
        return;
    // A change still open is closed first and becomes the newest level, so it is what this undo
    // takes back.
    ValiderChangementAction();
    ChangerRevision();
    if (Annuler->Valide()) {
        DepilerAnnulation(true);
        // Undoing also marks the board modified, because it may now differ from the saved file.
        DocumentModifie();
        if (SB != nullptr)
            SB->Invalider();
    }
    ActualiserMenuEditionAnnuler();
    Mode = mode;
}

void TChild::ActualiserMenuEditionAnnuler() {
    if (!Annuler)
        return;
    // Each window keeps its own flag up to date, but the frame's menu shows the history of the
    // active window: an inactive one returns before touching it, unless no window is active.
    MDIState.UndoEnabled = Annuler->Valide();
    if (frame_->ActiveChild() != this && frame_->ActiveChild() != nullptr)
        return;
    frame_->ActualiserAnnuler(Annuler->Valide(), Annuler->Valide()
                                                     ? Annuler->Op(0)
                                                     : std::string(model::kTexteAnnulerVide));
}

// ---- Editing modes and input

void TChild::DessinerCadre(std::optional<TCadreEcran> cadre) {
    // The frame is drawn with the inverting pen: drawing it again erases it.
    platform::Canvas& c = SB->Canvas();
    // Inverting is its own reverse. Going from frame A to B inverts A again, which erases it, then
    // inverts B; an empty cadre then erases B and draws nothing. The pen mode and style are set
    // back because the canvas is shared with other drawing.
    auto tracer = [&c](const TCadreEcran& r) {
        c.Pen.Mode = platform::TPenMode::pmNot;
        c.Pen.Style = platform::TPenStyle::psDot;
        c.Pen.Width = 1;
        c.Brush.Style = platform::TBrushStyle::bsClear;
        c.Rectangle(r.Gauche, r.Haut, r.Droite, r.Bas);
        c.Pen.Mode = platform::TPenMode::pmCopy;
        c.Pen.Style = platform::TPenStyle::psSolid;
    };
    if (cadreDessine_)
        tracer(*cadreDessine_);
    cadreDessine_ = cadre;
    if (cadreDessine_)
        tracer(*cadreDessine_);
    SB->viewport()->update();
}

void TChild::keyPressEvent(QKeyEvent* event) {
    TraiterTouche(event);
}

// One key gives a key-down with its code, then a key-press with its character. Keys without text,
// such as the arrows, stop after the first. The event is accepted even when nothing used it, so it
// does not climb to the parent.
void TChild::TraiterTouche(QKeyEvent* event) {
    int touche = event->key();
    FormKeyDown(this, touche,
                foundation::EtatTouches(event->modifiers(), QApplication::mouseButtons()));
    // Converted to UCS-4 so that a character outside the basic plane arrives whole and not as half
    // a surrogate pair.
    const QList<uint> caracteres = event->text().toUcs4();
    if (!caracteres.isEmpty()) {
        char32_t c = caracteres.front();
        FormKeyPress(this, c);
    }
    event->accept();
}

// The result may be negative or beyond the surface when the cursor is elsewhere on the screen.
platform::TPoint TChild::PositionCurseur() const {
    const QPoint p = SB->viewport()->mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

// Each component offers its nearest pad and the closest of these wins. Callers must test the
// result before reading *com, which may have been written even when null is returned.
model::TPastille* TChild::ChercherPastille(platform::TPoint ecran, model::TComposant** com) {
    const platform::TPoint p = EcranVersCircuit(ecran.X, ecran.Y, 4);
    model::TPastille* meilleure = nullptr;
    double best = 0;
    for (model::TComposant* c : Vd->ListC) {
        double d = 0;
        model::TPastille* pa = c->PastilleProche(p, d);
        // Strictly closer is required, so the first found wins a tie: distances 40, 25, 25 keep
        // the second component.
        if (pa == nullptr || (meilleure != nullptr && d >= best))
            continue;
        meilleure = pa;
        best = d;
        if (com != nullptr)
            *com = c;
    }
    // Face and visibility are tested on the winner alone: when the closest pad is hidden or on the
    // other face the result is null, and no farther pad is tried.
    if (meilleure == nullptr || !meilleure->IsSurFace(Face) || !meilleure->IsVisible(Vd->CVis))
        return nullptr;
    return meilleure;
}

model::TSegment* TChild::ChercherSegment(platform::TPoint ecran) {
    const platform::TPoint p = EcranVersCircuit(ecran.X, ecran.Y, 4);
    foundation::TPositionSD pos{};
    // Unlike the pad search, the visibility settings and the active face go into the search
    // itself; the position it reports within the segment is not needed here.
    return Vd->ListS.ChercherV(p, 128, pos, Vd->CVis, Face);
}

} // namespace editor
