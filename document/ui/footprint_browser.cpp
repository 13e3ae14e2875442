/*
 * Runs a footprint browser's lists, search and preview, leaving what differs to callbacks the
 * browser passes in. The Creer methods come first: the Brancher methods connect the widgets they
 * make, together with SBP, which the browser sets itself. ModeVisu then decides at each repaint
 * whether one footprint or the grid is drawn. A folder or a search fills a list widget and a path
 * list in step, so that a row leads back to its file. Painting and pointer tests both work from
 * the scroll bar's value and NbComposantParLigne.
 */
#include "document/ui/footprint_browser.h"

#include "foundation/footprint_search.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "platform/utf8.h"
#include "render/footprint_drawing.h"
#include "render/pack_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>

namespace document {

using namespace foundation::kit;
namespace fs = std::filesystem;

namespace {

// Pictures larger than this (megabytes once decoded) are not decoded: a
// thumbnail is small.
constexpr int kLimiteVignetteMo = 64;

// Decodes the bytes as UTF-8, which text must be in before it reaches a widget.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// The error code form of is_regular_file does not throw: a missing path, a folder or a failed
// reading all give false.
bool Existe(const std::string& chemin) {
    std::error_code ec;
    return fs::is_regular_file(chemin, ec);
}

// Drops the folder and the last extension only: "lib/a.b.c" gives "a.b".
std::string NomSansExtension(const std::string& chemin) {
    return fs::path(chemin).stem().string();
}

int DossierDe(const std::array<std::string, 3>& dossiers, const std::string& chemin) {
    for (int i = 0; i < 3; ++i) {
        const std::string& dossier = dossiers[i];
        // The length is tested first so that a path shorter than the folder cannot match. The
        // comparison is on characters, so the closing slash is what keeps "C:/Lib/" from matching
        // "C:/Lib2/x". The first folder that matches wins.
        if (!dossier.empty() && chemin.size() >= dossier.size() &&
            platform::EgalSansCasse(chemin.substr(0, dossier.size()), dossier))
            return i;
    }
    return -1;
}

render::TEtatDessin EtatEmpreinte(double zoom, int32_t dx, int32_t dy,
                                  platform::TColor fondPointille) {
    render::TEtatDessin e;
    render::TParamDessin& p = e.ParamDessin;
    p.Zoom = zoom;
    p.NiveauGris = render::TNiveauGris::ngColor;
    p.Blanc = false;
    p.DecalageX = dx;
    p.DecalageY = dy;
    p.FacteurPlume = 1;
    p.CouleurFondPointille = fondPointille;
    return e;
}

bool LancerRecherche(const TControlesRecherche& c, foundation::TFileSearch& fs,
                     const foundation::TDossiersBibliotheque& d, foundation::TStringList& trouves,
                     const std::function<void()>& admise) {
    const std::string texte = c.EditC->text().toStdString();
    const std::array<bool, 3> coches{c.CBC1->isChecked(), c.CBC2->isChecked(), c.CBC3->isChecked()};
    // Asked before anything is touched, so a refused search leaves the earlier results and the
    // buttons as they were.
    if (!foundation::RechercheAdmise(texte, coches))
        return false;
    // An empty std::function throws when called, and admise is empty by default.
    if (admise)
        admise();
    // The search below runs inside this call, so the buttons are swapped before it and put back as
    // soon as it returns. Each override cursor is stacked by Qt and needs its own restore.
    c.BitBtnC1->setEnabled(false);
    c.BitBtnC2->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paths and rows are emptied together, so that no old row stands beside the new paths. The
    // rows are added only after the search returns.
    trouves.Clear();
    c.LBC->clear();
    std::vector<std::string> lignes;
    foundation::RechercherEmpreintes(fs, d, coches, texte, trouves, lignes);
    for (const std::string& l : lignes)
        c.LBC->addItem(Q(l));
    QApplication::restoreOverrideCursor();
    c.BitBtnC1->setEnabled(true);
    c.BitBtnC2->setEnabled(false);
    return true;
}

TApercuGrille GrilleBordeeRouge(bool individuelle, bool origine, bool dossierAuNom,
                                const render::TEtatDessin& etat) {
    TApercuGrille a;
    // Red is in the low byte of the colour. Fond is not set here and keeps the grey given in
    // TApercuGrille.
    a.Style.Bordure = 0x000080;
    a.Style.LargeurBordure = individuelle ? 4 : 1;
    a.Style.GrilleIndividuelle = individuelle;
    a.Style.Origine = origine;
    a.DossierAuNom = dossierAuNom;
    a.Etat = etat;
    return a;
}

// Co exists from the start because DessinerSeul dereferences it without a test, even before a
// footprint has been read.
TParcoursEmpreintes::TParcoursEmpreintes() : Co(std::make_unique<model::TComposant>()) {}

TParcoursEmpreintes::~TParcoursEmpreintes() = default;

foundation::TControlesBibliotheque TParcoursEmpreintes::CreerPanneau(QWidget* fenetre,
                                                                     QBoxLayout* principal) {
    Panel1 = Nomme(new QWidget(fenetre), Nom("Panel1"));
    Disposition(Panel1);
    principal->addWidget(Panel1);
    const foundation::TControlesBibliotheque cb = foundation::CreerControlesBibliotheque(Panel1);
    SB1 = cb.SB1;
    SB2 = cb.SB2;
    SB3 = cb.SB3;
    RB1 = cb.RB1;
    RB2 = cb.RB2;
    SN1 = cb.SN1;
    CBNom = cb.CBNom;
    CBDossier = cb.CBDossier;
    CBNumero = cb.CBNumero;
    RBG1 = cb.RBG1;
    RBG2 = cb.RBG2;
    RBG3 = cb.RBG3;
    return cb;
}

void TParcoursEmpreintes::CreerListesDossier(QWidget* page, QBoxLayout* disposition) {
    LBDir = Nomme(new QListWidget(page), Nom("LBDir"));
    FLB = Nomme(new QListWidget(page), Nom("FLB"));
    disposition->addWidget(LBDir);
    disposition->addWidget(FLB);
}

void TParcoursEmpreintes::CreerRecherche(QWidget* page, TDispositionRecherche d) {
    // Kept as a lambda because the place of the buttons follows from when they are made: after
    // EditC, or after the list LBC. Stop starts disabled since no search is running.
    auto boutons = [&] {
        BitBtnC1 = Bouton(Dans(page), Nom("BitBtnC1"), "Chercher");
        BitBtnC2 = Bouton(Dans(page), Nom("BitBtnC2"), "Stop");
        BitBtnC2->setEnabled(false);
    };
    if (d.Legende)
        Etiquette(Dans(page), SansNom(), "Chercher");
    EditC = Edition(Dans(page), Nom("EditC"));
    if (!d.BoutonsEnBas)
        boutons();
    if (d.Dans)
        Etiquette(Dans(page), SansNom(), "Dans");
    CBC1 = Case(Dans(page), Nom("CBC1"), "D1", true);
    CBC2 = Case(Dans(page), Nom("CBC2"), "D2", true);
    CBC3 = Case(Dans(page), Nom("CBC3"), "D3");
    LBC = Nomme(new QListWidget(page), Nom("LBC"));
    Disposition(page)->addWidget(LBC, d.BoutonsEnBas ? 1 : 0);
    if (d.BoutonsEnBas)
        boutons();
}

void TParcoursEmpreintes::BrancherApercu(QObject* filtre, const std::function<void()>& un,
                                         const std::function<void()>& tous) {
    // The callbacks are copied, since the references may not outlive this call. ModeVisu is read
    // at each paint, so a change of mode needs only a repaint, not a new connection.
    SBP->OnPaint = [this, un, tous](foundation::TScrollBoxPaint*) {
        if (ModeVisu == TModeVisu::mvUn)
            un();
        else
            tous();
    };
    // Qt delivers pointer and wheel events to the viewport, not to the scroll area around it, and
    // FiltrerApercu compares its object with this same viewport.
    SBP->viewport()->installEventFilter(filtre);
    // Without tracking, moves would be reported only while a button is held down.
    SBP->viewport()->setMouseTracking(true);
    LBDir->viewport()->installEventFilter(filtre);
    // The cells are placed from the scroll value, so a change of it needs the preview painted
    // again.
    QObject::connect(SBP->verticalScrollBar(), &QScrollBar::valueChanged, filtre,
                     [this] { SBP->Invalider(); });
}

void TParcoursEmpreintes::BrancherCommandes(QObject* contexte, const TCommandesParcours& c) {
    QToolButton* b[3] = {SB1, SB2, SB3};
    // Both c and i are captured by value: the caller's structure may be a temporary, and each
    // button keeps its own number, SB1 giving 1 and SB3 giving 3.
    for (int i = 0; i < 3; ++i)
        QObject::connect(b[i], &QToolButton::clicked, contexte, [c, i] { c.Dossier(i + 1); });
    // itemClicked comes from the mouse and not from setCurrentRow, which is why the methods that
    // choose a row in code call their callback themselves.
    QObject::connect(LBDir, &QListWidget::itemClicked, contexte, [c] { c.SousDossier(); });
    QObject::connect(FLB, &QListWidget::itemClicked, contexte, [c] { c.Fichier(); });
    QObject::connect(LBC, &QListWidget::itemClicked, contexte, [c] { c.Resultat(); });
    QObject::connect(BitBtnC1, &QPushButton::clicked, contexte, [c] { c.Chercher(); });
    if (c.ChercherSurEntree)
        QObject::connect(EditC, &QLineEdit::returnPressed, contexte, [c] { c.Chercher(); });
    QObject::connect(BitBtnC2, &QPushButton::clicked, contexte, [c] { c.Arreter(); });
    // Switching between the two buttons toggles both, one off and one on. Only the one turned on
    // is handled, so Mode runs once. Unlike clicked, toggled also reports a change made in code,
    // such as RB2 checked by Rechercher.
    for (QRadioButton* rb : {RB1, RB2})
        QObject::connect(rb, &QRadioButton::toggled, contexte, [this, c](bool coche) {
            if (!coche)
                return;
            ModeVisu = VisuChoisie();
            c.Mode();
        });
}

TModeVisu TParcoursEmpreintes::VisuChoisie() const {
    return RB1->isChecked() ? TModeVisu::mvUn : TModeVisu::mvTous;
}

// RBG2 is not read: with neither RBG1 nor RBG3 checked the answer is mLigneC, which is also the
// starting value of ModeGrille.
TModeGrille TParcoursEmpreintes::GrilleChoisie() const {
    return RBG1->isChecked()   ? TModeGrille::mPoint
           : RBG3->isChecked() ? TModeGrille::mLigneP
                               : TModeGrille::mLigneC;
}

void TParcoursEmpreintes::ActiverCommandesGrille(bool tous) {
    CBNom->setEnabled(tous);
    SN1->setEnabled(tous);
    // These two depend on CBNom as well as on the mode, so this method has to run again when CBNom
    // changes. Only the enabling changes; the ticks are kept.
    CBDossier->setEnabled(tous && CBNom->isChecked());
    CBNumero->setEnabled(tous && CBNom->isChecked());
    for (QRadioButton* rb : {RBG1, RBG2, RBG3})
        rb->setEnabled(!tous);
}

// ---- Folders and files

bool TParcoursEmpreintes::ListerSousDossiersDe(
    const std::string& dossier,
    const std::function<void(const std::error_code&)>& sansSousDossier) {
    LBDir->clear();
    std::error_code ec;
    const std::vector<std::string> noms = foundation::SousDossiers(dossier, ec);
    // An empty result means either no sub-folder or a failed reading; ec lets sansSousDossier tell
    // them apart.
    if (noms.empty()) {
        sansSousDossier(ec);
        // Runs after sansSousDossier has added its lines. Leaving out ItemIsSelectable also tells
        // ChoisirDossierBibliotheque that the first line is a message and not a folder to open.
        for (int i = 0; i < LBDir->count(); ++i)
            LBDir->item(i)->setFlags(Qt::ItemIsEnabled);
        FLB->clear();
        return false;
    }
    for (const std::string& n : noms)
        LBDir->addItem(Q(n));
    return true;
}

void TParcoursEmpreintes::ChoisirDossierBibliotheque(int index, const std::string& chemin,
                                                     const std::function<void()>& lister,
                                                     const std::function<void()>& ouvrir) {
    IndexDossierActuel = index;
    QToolButton* b[3] = {SB1, SB2, SB3};
    // index must be 1 to 3, as it is used less one: folder 3 is b[2]. setChecked does not emit
    // clicked, so the Dossier command is not started again.
    b[index - 1]->setChecked(true);
    lister();
    LabDir1->setText(Q(chemin));
    // The remembered row belonged to the previous list, so it is forgotten before ouvrir can run.
    Old_Index_LBDir = -1;
    // Opens the first row only if lister left a real folder there and did not choose a row itself.
    if (LBDir->count() > 0 && (LBDir->item(0)->flags() & Qt::ItemIsSelectable) &&
        LBDir->currentRow() < 0) {
        LBDir->setCurrentRow(0);
        ouvrir();
    }
}

bool TParcoursEmpreintes::ListerFichiersDe(const std::string& dossier,
                                           foundation::TStringList& chemins) {
    // Both lists are emptied before the folder is tested, so a false return leaves nothing of the
    // previous folder.
    FLB->clear();
    chemins.Clear();
    std::error_code ec;
    if (dossier.empty() || !fs::is_directory(dossier, ec))
        return false;
    // Path and row are added in the same turn: in "lib/", the file "R1.x" gives the path
    // "lib/R1.x" and the row "R1".
    for (const std::string& nom : foundation::FichiersEmpreintes(dossier)) {
        // The path keeps the file's own name: it is never case-folded.
        chemins.Add(dossier + nom);
        FLB->addItem(Q(NomSansExtension(nom)));
    }
    return true;
}

void TParcoursEmpreintes::NommerDossiersRecherche(const std::array<std::string, 3>& textes,
                                                  const std::array<std::string, 3>& chemins) {
    QCheckBox* cbc[3] = {CBC1, CBC2, CBC3};
    for (int i = 0; i < 3; ++i) {
        const bool vide = chemins[i].empty();
        cbc[i]->setText(Q(textes[i]));
        cbc[i]->setEnabled(!vide);
        // Disabling is not enough: LancerRecherche reads the tick without looking at whether the
        // box is enabled. A box unticked here is not ticked again when its folder gets a path.
        if (vide)
            cbc[i]->setChecked(false);
    }
}

void TParcoursEmpreintes::ChoisirPremierFichier(const std::function<void()>& clic) {
    // A row already chosen is left alone, and the grid needs none since it shows the whole list.
    if (ModeVisu == TModeVisu::mvUn && FLB->currentRow() < 0 && FLB->count() > 0) {
        FLB->setCurrentRow(0);
        clic();
    }
}

// ---- Search

bool TParcoursEmpreintes::Rechercher(foundation::TFileSearch& fs,
                                     const foundation::TDossiersBibliotheque& d,
                                     foundation::TStringList& trouves) {
    // The pointers must follow the order of TControlesRecherche; two boxes swapped would still
    // compile. Checking RB2 sets ModeVisu and runs Mode through BrancherCommandes, while the
    // earlier results are still in place.
    return LancerRecherche({EditC, CBC1, CBC2, CBC3, BitBtnC1, BitBtnC2, LBC}, fs, d, trouves,
                           [this] { RB2->setChecked(true); });
}

// ---- Preview

void TParcoursEmpreintes::DessinerSeul(platform::TColor fond, const render::TEtatDessin& etat) {
    platform::Canvas& c = SBP->Canvas();
    const int32_t w = SBP->viewport()->width(), h = SBP->viewport()->height();
    SBP->Effacer(fond);
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    render::DessinerEmpreinteSeule(c, etat, *Co, w, h, ModeGrille, CBOrigine->isChecked());
}

int TParcoursEmpreintes::DessinerGrille(
    const TApercuGrille& a, int nombre, const std::function<model::TComposant*(int)>& lire,
    const std::function<std::string(int, const model::TComposant&)>& texte) {
    platform::Canvas& c = SBP->Canvas();
    const int32_t w = SBP->viewport()->width(), h = SBP->viewport()->height();
    SBP->Effacer(a.Fond);
    // At least one column, since n divides below. With w at 803 and n at 5, cote is 160 and 3
    // pixels stay unused. The rows are rounded up: 12 cells make (12 + 4) / 5 = 3 rows, a plage of
    // 480.
    const int n = std::max(1, NbComposantParLigne);
    const int cote = w / n;
    const int plage = cote * ((nombre + n - 1) / n);
    SBP->DefinirPlageVerticale(plage);
    // A preview narrower than n pixels gives cells of no size, so nothing is drawn.
    if (cote <= 0)
        return plage;
    // Read once the range is set: a shorter list brings the scroll bar back.
    const int haut = SBP->verticalScrollBar()->value();
    render::TStyleCellule style = a.Style;
    // For a cote of 160 the height is 8, or 5 when the name also holds the folder.
    style.HauteurNom = a.DossierAuNom ? cote / 30 : cote / 20;
    for (int i = 0; i < nombre; ++i) {
        // The corner is counted from the top of the whole grid; taking haut away brings it to the
        // viewport. A corner at 320 with haut at 200 is drawn at 120.
        const platform::TPoint coin = render::CoinCellule(i, n, cote);
        const int32_t y = coin.Y - haut;
        // Cells out of sight are neither read nor drawn.
        if (y + cote < 0 || y > h)
            continue;
        // Called for the visible cells at every repaint. The loop uses co only within this turn,
        // so lire may return the same object each time.
        model::TComposant* co = lire(i);
        if (!co)
            continue;
        render::DessinerCellule(c, a.Etat, *co, coin.X, y, cote, style, texte(i, *co));
    }
    return plage;
}

int TParcoursEmpreintes::CelluleDe(int x, int y, int nombre) const {
    // Takes the current scroll value and width, as DessinerGrille does, so that the cell found is
    // the one painted under the point.
    return render::CelluleSous(x, y, SBP->verticalScrollBar()->value(), SBP->viewport()->width(),
                               NbComposantParLigne, nombre);
}

bool TParcoursEmpreintes::FiltrerApercu(QObject* objet, QEvent* event,
                                        const std::function<void(int, int)>& mouvement,
                                        const std::function<void(const QMouseEvent&)>& appui) {
    if (objet != SBP->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        mouvement(p.x(), p.y());
        // The move is only observed: false lets Qt go on handling it.
        return false;
    }
    case QEvent::MouseButtonPress:
        appui(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Wheel: {
        QScrollBar* sb = SBP->verticalScrollBar();
        // One notch of a common wheel is 120, so turning it away from the user takes the value
        // from 300 to 180. setValue keeps it within the range, and the change repaints the
        // preview. Returning true stops the scroll area from scrolling a second time.
        sb->setValue(sb->value() - static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    default:
        return false;
    }
}

bool TParcoursEmpreintes::FiltrerSouris(
    QObject* objet, QEvent* event, bool seulBouton, const std::function<void(int, int)>& deplacee,
    const std::function<void(Qt::MouseButton, int, int)>& appuyee,
    const std::function<void(int)>& choisirDossier) {
    const bool pris = FiltrerApercu(objet, event, deplacee, [&](const QMouseEvent& m) {
        // buttons() already includes the button just pressed. With the left one held, a right
        // press gives both against right alone, so nothing is told, though the event still counts
        // as taken.
        if (seulBouton && m.buttons() != m.button())
            return;
        const QPoint p = m.position().toPoint();
        // Brings the browser's idea of the cell under the pointer up to date before the press acts
        // on it, as the grid may have scrolled without a move.
        deplacee(p.x(), p.y());
        appuyee(m.button(), p.x(), p.y());
    });
    if (pris)
        return true;
    if (ClicDroitSur(objet, event, LBDir)) {
        // Goes round the three folders: 1 gives 2, 2 gives 3, and 3 gives 3 % 3 + 1 = 1.
        choisirDossier(IndexDossierActuel % 3 + 1);
        return true;
    }
    return false;
}

int TParcoursEmpreintes::LigneChoisie(bool recherche, int nombre) const {
    const int i = recherche ? LBC->currentRow() : FLB->currentRow();
    // Row 4 with nombre at 3 gives -1, as does no choice at all, so any other result is a valid
    // index into a list of nombre entries.
    return i >= 0 && i < nombre ? i : -1;
}

bool TParcoursEmpreintes::ClicDroitSur(QObject* objet, QEvent* event, QListWidget* liste) const {
    // The type is tested before the cast, which holds only for a mouse event.
    return objet == liste->viewport() && event->type() == QEvent::MouseButtonPress &&
           static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

render::TPacksLus AfficherPacks(const std::string& dossierDAT, foundation::TStringList& packs,
                                QLabel* dossier, QLabel* pack, QLabel* packPerso) {
    const render::TPacksLus lus = render::LirePacksAffichage(dossierDAT, packs);
    dossier->setText(Q(dossierDAT));
    // Both labels go through the same steps, so the name and the colour follow the same flag.
    auto etat = [](QLabel* l, const std::string& nom, bool ok) {
        l->setText(Q(render::TexteEtatPack(nom, ok)));
        l->setStyleSheet(ok ? "color: green" : "color: red");
    };
    etat(pack, render::kFichierPack, lus.General);
    etat(packPerso, render::kFichierPackPerso, lus.Personnel);
    return lus;
}

QImage LireVignette(const std::string& chemin) {
    if (chemin.empty())
        return {};
    QImageReader lecteur(Q(chemin));
    // Must come before read, which gives a null image above the limit: 5000 by 5000 pixels at 4
    // bytes take about 95 MB. The setting is static in QImageReader, so it also holds for later
    // readers in the program.
    lecteur.setAllocationLimit(kLimiteVignetteMo);
    return lecteur.read();
}

} // namespace document
