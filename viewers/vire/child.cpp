/*
 * Shows a window with a drawing pane, a list of sub-folders and a list of footprint files. A
 * folder button fills the sub-folder list, a click there fills the file list, and a click on a
 * file reads the footprint into C and asks for a repaint. Painting goes through one path: Dessiner
 * invalidates the surface and its OnPaint callback runs Peindre, which draws from C and the live
 * option record. The constructor reads that record before it places the window, and the destructor
 * puts the geometry back and saves it.
 */
#include "viewers/vire/child.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/library_folders.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/qt_text.h"
#include "model/footprint_file.h"
#include "platform/errors.h"
#include "render/footprint_cells.h"
#include "render/footprint_drawing.h"
#include "viewers/vire/dial_option.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace viewers::vire {

using namespace foundation::kit;
using foundation::Q;
namespace fs = std::filesystem;

namespace {

constexpr platform::TColor kRouge = 0x0000FF;
constexpr int kLargeurSeparateur = 3;
constexpr const char* kTitre = "Vire une empreinte";

std::string FichierOptions() {
    return foundation::NomFichierIni(foundation::kIniOptions);
}

} // namespace

// C starts as an empty component, so the pointer is valid before a file is read; cheminLu_, not C,
// tells whether there is something to draw.
TChild::TChild(QWidget* parent) : QWidget(parent), C(std::make_unique<model::TComposant>()) {
    setObjectName("Child");
    setWindowTitle(kTitre);
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    Splitter = Nomme(new QSplitter(Qt::Horizontal, this), Nom("Splitter"));
    Splitter->setHandleWidth(kLargeurSeparateur);
    Splitter->setChildrenCollapsible(false);
    principal->addWidget(Splitter);

    // The panes join the splitter in the order they are created: drawing 0, folders 1, files 2.
    // The sizes, stretch factors and handles below count on that order.
    PanelA = Nomme(new QWidget(Splitter), Nom("PanelA"));
    SBP = Nomme(new foundation::TScrollBoxPaint(PanelA), Nom("SBP"));
    // No scrolling is needed, as Peindre fits the footprint to the visible area.
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Disposition(PanelA)->setContentsMargins(0, 0, 0, 0);
    Disposition(PanelA)->addWidget(SBP);
    PanelB = Nomme(new QWidget(Splitter), Nom("PanelB"));
    LBDir = Nomme(new QListWidget(PanelB), Nom("LBDir"));
    LBDir->setSortingEnabled(true);
    Disposition(PanelB)->setContentsMargins(0, 0, 0, 0);
    Disposition(PanelB)->addWidget(LBDir);
    PanelC = Nomme(new QWidget(Splitter), Nom("PanelC"));
    FLB = Nomme(new QListWidget(PanelC), Nom("FLB"));
    SB1 = BoutonOutil(PanelC, Nom("SB1"), "D1");
    SB2 = BoutonOutil(PanelC, Nom("SB2"), "D2");
    SB3 = BoutonOutil(PanelC, Nom("SB3"), "D3");
    SB4 = BoutonOutil(PanelC, Nom("SB4"), "Opt.");
    SB5 = BoutonOutil(PanelC, Nom("SB5"), "?");
    // Auto-exclusive buttons of one parent release each other, so one folder at a time is shown as
    // chosen. SB4 and SB5 are not checkable and stay outside this.
    for (QToolButton* b : {SB1, SB2, SB3}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    SB1->setChecked(true);
    // Panes cannot be collapsed, so this is the narrowest the user can drag them. The widgets
    // inside get a minimum of 0 so that they do not demand more.
    for (QWidget* w : {PanelA, PanelB, PanelC})
        w->setMinimumWidth(10);
    for (QWidget* w : std::initializer_list<QWidget*>{SBP, LBDir, FLB})
        w->setMinimumSize(0, 0);
    // Only the file pane grows or shrinks with the window; the other two keep their widths as far
    // as there is room.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 0);
    Splitter->setStretchFactor(2, 1);
    // Handle 0 lies before the first pane and is hidden by Qt, so the two visible handles are 1
    // and 2.
    Splitter->handle(1)->setObjectName("Splitter1");
    Splitter->handle(2)->setObjectName("Splitter2");
    // Installed once the buttons and lists exist, because the filter leads to PanelCResize, which
    // uses them. PanelC has no layout, so its contents follow its size only through this filter.
    PanelC->installEventFilter(this);
    SBP->viewport()->installEventFilter(this);
    SBP->OnPaint = [this](foundation::TScrollBoxPaint*) { Peindre(); };

    connect(Splitter, &QSplitter::splitterMoved, this, [this] { Dessiner(); });
    connect(LBDir, &QListWidget::itemClicked, this, &TChild::LBDirClick);
    connect(FLB, &QListWidget::itemClicked, this, &TChild::FLBClick);
    connect(SB1, &QToolButton::clicked, this, [this] { SBDossierClick(1); });
    connect(SB2, &QToolButton::clicked, this, [this] { SBDossierClick(2); });
    connect(SB3, &QToolButton::clicked, this, [this] { SBDossierClick(3); });
    connect(SB4, &QToolButton::clicked, this, &TChild::SB4Click);
    connect(SB5, &QToolButton::clicked, this, [] { foundation::AfficherAide(1, ""); });

    Dossiers = foundation::InitDossiers(foundation::TSoft::KV).Chemins;
    // The catch block refills the whole record, so nothing half read stays in it and the geometry
    // below has usable values.
    try {
        LireOptions(Option(), OptionDefaut(), FichierOptions());
    } catch (const platform::EErreur& e) {
        // The defaults serve; the user learns why the settings were not read.
        OptionParDefaut(Option());
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
    // The first folder matches SB1, which was checked above.
    DossierActuel = Dossiers[0];
    RemplirListeDossiers();
    GrillePoint = true;
    Valide = false;
    AppliquerStayOnTop();
    // The file pane gets what the other two and the handles leave, at least 10. With the default
    // record that is 400 - 160 - 120 - 6 = 114.
    const TLook& l = Option().Look;
    move(l.X, l.Y);
    resize(l.W, l.H);
    Width_PanelA = l.A;
    Splitter->setSizes({l.A, l.B, std::max(10, l.W - l.A - l.B - 2 * kLargeurSeparateur)});
}

TChild::~TChild() {
    // The values below follow the field order of TLook, in which height comes before width. The
    // hidden state is tested because a splitter reports 0 as the size of a hidden pane.
    TLook& l = Option().Look;
    const QList<int> tailles = Splitter->sizes();
    // With the lists hidden, the drawing pane's own width is the one it
    // goes back to.
    l = {x(),
         y(),
         height(),
         width(),
         PanelB->isHidden() ? Width_PanelA : tailles[0],
         PanelB->isHidden() ? l.B : tailles[1]};
    // An exception that left a destructor would end the program, so the failure stops here.
    try {
        EcrireOptions(Option(), FichierOptions());
    } catch (const std::exception&) {
        // The settings are not worth a message at the program's end.
    }
}

void TChild::AppliquerStayOnTop() {
    // Changing a window flag hides a visible window in Qt, so the state is read first and the
    // window shown again. In the constructor the window is not yet visible and stays so.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, Option().StayOnTop);
    if (visible)
        show();
}

void TChild::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Runs each time the window is shown, also after AppliquerStayOnTop; repeating it only sets the
// same tips and positions again.
void TChild::FormShow() {
    QToolButton* b[3] = {SB1, SB2, SB3};
    for (int i = 0; i < 3; ++i)
        b[i]->setToolTip(Q(Dossiers[i].empty() ? "(vide)" : Dossiers[i]));
    PanelCResize();
}

// ---- Lists

void TChild::RemplirListeDossiers() {
    // Only the sub-folder list is renewed. The file list keeps its names and dossierFichiers_ its
    // path, so those files can still be opened after another folder button was pressed.
    LBDir->clear();
    std::error_code ec;
    for (const std::string& n : foundation::SousDossiers(DossierActuel, ec))
        if (!n.starts_with("."))
            LBDir->addItem(Q(n));
}

void TChild::SBDossierClick(int index) {
    // An index outside the three folders is brought to the nearest one: 0 becomes 1 and 7 becomes
    // 3. The button is checked here too, for calls that do not come from a click.
    index = std::clamp(index, 1, 3);
    QToolButton* b[3] = {SB1, SB2, SB3};
    b[index - 1]->setChecked(true);
    DossierActuel = Dossiers[index - 1];
    RemplirListeDossiers();
}

void TChild::LBDirClick() {
    QListWidgetItem* item = LBDir->currentItem();
    if (item == nullptr)
        return;
    // The folder path must already end with "/", as the name is simply appended.
    const std::string dossier = DossierActuel + item->text().toStdString() + "/";
    std::error_code ec;
    // A folder that cannot be read leaves the list as it was.
    if (!fs::is_directory(dossier, ec))
        return;
    // The list and dossierFichiers_ must change together: FLBClick joins that path, the item's
    // text and ".cps" to find the file again.
    FLB->clear();
    dossierFichiers_ = dossier;
    for (const std::string& nom : foundation::FichiersEmpreintes(dossier))
        FLB->addItem(Q(foundation::NomFichierSansExtension(nom)));
}

void TChild::FLBClick() {
    QListWidgetItem* item = FLB->currentItem();
    if (item == nullptr)
        return;
    Valide = true;
    const std::string nom = item->text().toStdString();
    setWindowTitle(Q(std::string(kTitre) + ": " + nom));
    const std::string chemin = dossierFichiers_ + nom + ".cps";
    std::error_code ec;
    // A file that has gone since the list was filled is passed over without a message.
    if (fs::is_regular_file(chemin, ec)) {
        try {
            // C and cheminLu_ change only when the read succeeds; after an error the footprint
            // read before stays drawn.
            C = model::LireFichierComposant(chemin);
            cheminLu_ = chemin;
        } catch (const platform::EErreur& e) {
            foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        }
        Dessiner();
    }
    // The name is copied whether or not the file could be read.
    if (Option().PressePap)
        QApplication::clipboard()->setText(Q(nom));
}

void TChild::SB4Click() {
    // The dialog works on the live record itself. When it returns Accepted, record and file are
    // already written, and only the window flag and the drawing remain to be brought up to date.
    TDlgOption dlg(this, Option(), OptionDefaut(), FichierOptions(), Dossiers);
    if (dlg.exec() != QDialog::Accepted)
        return;
    AppliquerStayOnTop();
    if (Valide)
        Dessiner();
}

// ---- Mouse and layout

void TChild::Im1MouseDown(Qt::MouseButtons boutons) {
    // The comparison is with the whole set of held buttons, so a press with both held changes
    // nothing and only repaints.
    if (boutons == Qt::LeftButton) {
        const bool cacher = !PanelB->isHidden();
        // The widths are taken while the panes are still visible, as a hidden pane no longer has a
        // size in the splitter.
        if (cacher) {
            Width_PanelA = PanelA->width();
            largeurB_ = PanelB->width();
        }
        // The file pane follows the folder pane: the drawing alone, or all three.
        PanelB->setHidden(cacher);
        PanelC->setHidden(cacher);
        Splitter->refresh();
        // Coming back, the file pane takes the rest: in a splitter 500 wide with panes of 200 and
        // 100 and handles of 3, it gets 194. Hiding needs no sizes, since the drawing takes the
        // freed room.
        if (!cacher) {
            const int reste =
                Splitter->width() - Width_PanelA - largeurB_ - 2 * Splitter->handleWidth();
            Splitter->setSizes({Width_PanelA, largeurB_, std::max(10, reste)});
        }
    } else if (boutons == Qt::RightButton) {
        GrillePoint = !GrillePoint;
    }
    Dessiner();
}

void TChild::PanelCResize() {
    // The bottom 20 pixels are kept for the row of buttons, and a lower panel leaves the list a
    // height of 0.
    const int h = std::max(0, PanelC->height() - 20);
    FLB->setGeometry(0, 0, PanelC->width(), h);
    const int w = PanelC->width() / 5;
    QToolButton* b[4] = {SB1, SB2, SB3, SB4};
    for (int i = 0; i < 4; ++i)
        b[i]->setGeometry(i * w, h + 1, w, 19);
    // The last button takes the remainder of the division by five. For a width of 123, four
    // buttons are 24 wide and this one starts at 96 and is 27 wide.
    SB5->setGeometry(4 * w, h + 1, PanelC->width() - 4 * w, 19);
}

bool TChild::eventFilter(QObject* objet, QEvent* event) {
    if (objet == PanelC && event->type() == QEvent::Resize) {
        PanelCResize();
    } else if (objet == SBP->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The press is consumed here, whereas resize events are passed on so the widgets still
        // handle them.
        Im1MouseDown(static_cast<QMouseEvent*>(event)->buttons());
        return true;
    } else if (objet == SBP->viewport() && event->type() == QEvent::Resize) {
        Dessiner();
    }
    return QWidget::eventFilter(objet, event);
}

// ---- Drawing

void TChild::Dessiner() {
    SBP->Invalider();
}

void TChild::Peindre() {
    platform::Canvas& c = SBP->Canvas();
    const TOption& o = Option();
    const int32_t w = SBP->viewport()->width(), h = SBP->viewport()->height();
    // Until a file has been read successfully, only this message is drawn.
    if (cheminLu_.empty()) {
        c.Font = {"Arial", -13, 0, platform::fsBold, kRouge};
        c.Brush.Style = platform::TBrushStyle::bsClear;
        c.TextOut(10, 10, "( Aucune sélection )");
        return;
    }
    // Computed from the current visible area at each paint, so the footprint follows the pane when
    // a splitter handle or the window moves.
    const double zoom = C->CentrerDansControle(w, h, true, 1.0);
    // The drawing state is built anew from the options each time, so after a change of options a
    // repaint is enough.
    render::TEtatDessin e;
    render::TParamDessin& p = e.ParamDessin;
    p.Zoom = zoom;
    p.NiveauGris = render::TNiveauGris::ngColor;
    p.Blanc = false;
    p.Cible = 0;
    p.FacteurPlume = 1;
    p.CouleurFondPointille = o.Couleur[kFond];
    p.CouleurContour = o.Couleur[kContour];
    e.VisuCanvas.Couleur =
        render::CouleursVisualiseur(o.Couleur[kContour], o.Couleur[kPastille], o.Couleur[kNumero]);
    e.VisuCanvas.Champs = o.AfficherChamp;
    // One option switches all four text fields together.
    e.VisuCanvas.ChampVisible = {o.AfficherChamp, o.AfficherChamp, o.AfficherChamp,
                                 o.AfficherChamp};
    e.VisuCanvas.CouleurTrou = 0xC0C0C0;
    // The order matters: the background covers the old picture, the grid goes over it and the
    // footprint comes last, on top.
    SBP->Effacer(o.Couleur[kFond]);
    render::DessinerGrilleEmpreinte(c, w, h, C->Origine, zoom,
                                    GrillePoint ? foundation::TModeGrille::mPoint
                                                : foundation::TModeGrille::mLigneC,
                                    o.Couleur[kGrille], o.Couleur[kGrille]);
    render::DessinerComposant(c, e, *C, true, 0, false);
}

} // namespace viewers::vire
