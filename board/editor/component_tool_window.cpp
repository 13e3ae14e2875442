/*
 * Floating list of the current board's components, from which they can be sorted, filtered,
 * dragged, edited, highlighted and deleted. Init supplies the board; Reconstruire filters and
 * sorts its components into ListC and writes one row for each into LB, so that row i stands for
 * ListC[i]. Changes of sort or filter go through Reconstruire to keep the two in step. Actions
 * look up the row's component and run on the frame's active window. ListC holds bare pointers into
 * the board, so the list must be rebuilt or emptied through Init when those components go away.
 */
#include "board/editor/component_tool_window.h"

#include "board/dialogs/component_placing_dialog.h"
#include "board/editor/child.h"
#include "board/editor/command_table.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/components_tool.h"
#include "board/editor/tools/highlights_tool.h"
#include "foundation/dialog_state.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_document.h"
#include "platform/ini_file.h"
#include "platform/utf8.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace editor {

namespace {

// Serves as object name and as ini section, so another value would lose the positions already
// stored.
constexpr const char* kSection = "ToolC";

using foundation::BoutonOutil;
using foundation::Nom;

// A name split into its prefix (up to the first digit or "-") and a whole
// number; false when the rest is not one.
bool Decouper(const std::string& nom, std::string& prefixe, long long& numero) {
    // "R12" gives "r" and 12, and "IC-3" gives "ic" and -3, the sign being part of the number.
    // "R1A" is refused: stoll reads one character of "1A", not both.
    const std::size_t i = nom.find_first_of("0123456789-");
    if (i == std::string::npos || i + 1 > nom.size())
        return false;
    prefixe = platform::Minuscules(nom.substr(0, i));
    const std::string reste = nom.substr(i);
    std::size_t lu = 0;
    try {
        // stoll throws on a lone "-" and on a number too large for long long; both count as a name
        // that cannot be split.
        numero = std::stoll(reste, &lu);
    } catch (const std::exception&) {
        return false;
    }
    return lu == reste.size();
}

// Names that both split are compared by prefix, then by number, so "R2" comes before "R10", which
// plain text order would reverse. If either does not split, the whole names are compared without
// regard to case.
bool AvantParNom(const model::TComposant* a, const model::TComposant* b) {
    const std::string& na = a->Champ[1].Text;
    const std::string& nb = b->Champ[1].Text;
    std::string pa, pb;
    long long ia = 0, ib = 0;
    if (Decouper(na, pa, ia) && Decouper(nb, pb, ib))
        return pa != pb ? pa < pb : ia < ib;
    return platform::Minuscules(na) < platform::Minuscules(nb);
}

} // namespace

// Code 1 sorts by name, 2 by rising number of pads, and any other code leaves the order alone. The
// sorts are stable, so equal components keep the order they had in the list passed in.
void TrierComposants(std::vector<model::TComposant*>& liste, int codeDeTri) {
    if (codeDeTri == 1)
        std::stable_sort(liste.begin(), liste.end(), AvantParNom);
    else if (codeDeTri == 2)
        std::stable_sort(liste.begin(), liste.end(),
                         [](const model::TComposant* a, const model::TComposant* b) {
                             return a->LPa.Count() < b->LPa.Count();
                         });
}

// A flag that is set hides its kind, and one match is enough: a one-pad component on fCu
// disappears with either UnePast or CMS_Cu.
bool FiltreCache(const TFiltre& f, const model::TComposant& co) {
    using model::TFace;
    return (f.UnePast && co.LPa.Count() == 1) || (f.CMS_No && co.Divers.Face == TFace::fCuCo) ||
           (f.CMS_Cu && co.Divers.Face == TFace::fCu) || (f.CMS_Co && co.Divers.Face == TFace::fCo);
}

TToolC::TToolC(TMDI_KORVALIN* frame)
    : QWidget(frame, Qt::Tool | Qt::WindowStaysOnTopHint), frame_(frame) {
    setObjectName(kSection);
    setWindowTitle("Composants");
    resize(220, 360);
    auto* couche = foundation::Disposition(this);
    LB = foundation::Nomme(new dialogs::TListeGlisser(this), Nom("LB"));
    LB->setFont(QFont("Arial"));
    couche->addWidget(LB);
    auto* barre = new QWidget(this);
    auto* h = new QHBoxLayout(barre);
    h->setContentsMargins(0, 0, 0, 0);
    couche->addWidget(barre);
    auto bouton = [&](const char* nom, const char* texte, const char* bulle, bool bascule) {
        QToolButton* b = BoutonOutil({barre, h}, Nom(nom), texte);
        b->setToolTip(QString::fromUtf8(bulle));
        b->setCheckable(bascule);
        return b;
    };
    SB2 = bouton("SB2", "A", "Trier par ordre alphébétique", false);
    SB3 = bouton("SB3", "#", "Trier par nb de pastilles", false);
    SB4 = bouton("SB4", "x", "Effacer les surbrillances", false);
    SB10 = bouton("SB10", "*", "Cacher tous les composants", true);
    // The empty hints are filled in by Bulles, which runs once a board is set.
    SB11 = bouton("SB11", "1", "", true);
    SB12 = bouton("SB12", "N", "", true);
    SB13 = bouton("SB13", "Cu", "", true);
    SB14 = bouton("SB14", "Co", "", true);
    connect(SB2, &QToolButton::clicked, this, [this] {
        CodeDeTri = 1;
        Reconstruire();
    });
    connect(SB3, &QToolButton::clicked, this, [this] {
        CodeDeTri = 2;
        Reconstruire();
    });
    connect(SB4, &QToolButton::clicked, this, [this] {
        if (TChild* c = Active())
            ExecuterCommandeNommee(*frame_, *c, "EffacerSurbrillance");
    });
    connect(SB10, &QToolButton::clicked, this, [this] { ToutFiltrer(); });
    for (QToolButton* b : {SB11, SB12, SB13, SB14})
        connect(b, &QToolButton::clicked, this, [this, b] { FiltreClick(b); });
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { DoubleClic(); });
    // Returning false refuses the drag. FirstDragDrop has to be set before the drag starts, and a
    // drag that ends without a drop is reported to the same tool below.
    LB->AvantGlisser = [this] {
        TChild* c = Active();
        if (!AllValide() || c == nullptr)
            return false;
        c->Composants().FirstDragDrop = true;
        return true;
    };
    LB->ApresGlisser = [this](bool depose) {
        if (TChild* c = Active(); c != nullptr && !depose)
            c->Composants().DragDropNonAcheve();
    };
    // Two filters are needed: mouse presses reach the list's viewport, key presses the list
    // itself.
    LB->viewport()->installEventFilter(this);
    LB->installEventFilter(this);
    // Has to come after the buttons are made, since Init enables or disables them.
    Init(nullptr);
}

TToolC::~TToolC() {
    // A window that was not shown has not read its stored position, so saving here would overwrite
    // it with the default one.
    if (FirstShow)
        return;
    // An exception must not leave a destructor, as that would end the program.
    try {
        platform::IniFile ini =
            foundation::OuvrirDlgEcriture(foundation::NomFichierIni(foundation::kIniDialogues));
        foundation::SauverPositionFiche(ini, kSection, {x(), y(), width(), height()}, true);
        foundation::EnregistrerDlg(ini);
    } catch (const std::exception&) {
        // A position that cannot be kept is not worth a message.
    }
}

void TToolC::showEvent(QShowEvent* event) {
    if (FirstShow) {
        FirstShow = false;
        const platform::IniFile ini =
            foundation::OuvrirDlgLecture(foundation::NomFichierIni(foundation::kIniDialogues));
        // Starts from the present geometry, which stays in use when no stored position can be
        // read.
        foundation::TPositionFiche p{x(), y(), width(), height()};
        std::vector<foundation::TRectangleEcran> ecrans;
        for (const QScreen* e : QGuiApplication::screens())
            ecrans.push_back({e->geometry().x(), e->geometry().y(), e->geometry().width(),
                              e->geometry().height()});
        const foundation::TRectangleEcran principal =
            ecrans.empty() ? foundation::TRectangleEcran{0, 0, 1024, 768} : ecrans.front();
        if (foundation::LirePositionFiche(ini, kSection, p, true, ecrans, principal))
            setGeometry(p.Left, p.Top, p.Width, p.Height);
    }
    QWidget::showEvent(event);
}

// Looked up afresh at each call because the active window can change between two actions; null
// when there is none.
TChild* TToolC::Active() const {
    return frame_ != nullptr ? frame_->ActiveChild() : nullptr;
}

// The board is not owned. SB4 is left out of the buttons switched here, as it works on the active
// window and not on the list.
void TToolC::Init(model::TVardo* vd) {
    Vd = vd;
    for (QToolButton* b : {SB2, SB3, SB10, SB11, SB12, SB13, SB14})
        b->setEnabled(vd != nullptr);
    if (vd != nullptr) {
        Reconstruire();
    } else {
        LB->clear();
        ListC.clear();
    }
}

// Guards the use of the current row as an index into ListC: the row is -1 when nothing is
// selected.
bool TToolC::AllValide() const {
    const int i = LB->currentRow();
    return Vd != nullptr && i >= 0 && i < static_cast<int>(ListC.size()) && Active() != nullptr;
}

model::TComposant* TToolC::ComposantSelectionne() const {
    return AllValide() ? ListC[LB->currentRow()] : nullptr;
}

// Refills from the board's own list, so a new sort does not build on the previous one. Clearing LB
// also drops the selection; a caller that wants it back must restore it.
void TToolC::Reconstruire() {
    LB->clear();
    ListC.clear();
    if (Vd == nullptr)
        return;
    for (model::TComposant* co : Vd->ListC)
        if (!FiltreCache(Filtre, *co))
            ListC.push_back(co);
    // Sorting has to precede the filling of LB, or rows and ListC would no longer match.
    TrierComposants(ListC, CodeDeTri);
    for (const model::TComposant* co : ListC)
        LB->addItem(
            QString::fromStdString(co->Champ[1].Text + " " + "-" + " " + co->Champ[2].Text));
    Bulles();
}

void TToolC::Bulles() {
    // The hint tells what the next click will do: a filter that is on offers "Afficher", one that
    // is off "Cacher".
    auto bulle = [](QToolButton* b, bool actif, const std::string& quoi) {
        b->setToolTip(QString::fromStdString((actif ? "Afficher" : "Cacher") + quoi));
    };
    bulle(SB11, Filtre.UnePast, std::string(" les composants à 1 pastille"));
    bulle(SB12, Filtre.CMS_No, std::string(" les composants CMS normaux"));
    bulle(SB13, Filtre.CMS_Cu, " les composants CMS " + std::string("Coté cuivre"));
    bulle(SB14, Filtre.CMS_Co, " les composants CMS " + std::string("Coté composant"));
    SB10->setToolTip(SB10->isChecked() ? "Afficher tous les composants"
                                       : "Cacher tous les composants");
}

// Sets the four filters together and leaves their buttons up. setChecked does not emit clicked, so
// FiltreClick does not run and undo this.
void TToolC::ToutFiltrer() {
    const bool tout = SB10->isChecked();
    Filtre = {tout, tout, tout, tout};
    for (QToolButton* b : {SB11, SB12, SB13, SB14})
        b->setChecked(false);
    Reconstruire();
}

// Reads all four buttons again, whichever was clicked, so after "hide all" a click on SB11 leaves
// UnePast as the one filter set. SB10 goes down as soon as one filter is on.
void TToolC::FiltreClick(QToolButton*) {
    Filtre = {SB11->isChecked(), SB12->isChecked(), SB13->isChecked(), SB14->isChecked()};
    SB10->setChecked(Filtre.UnePast || Filtre.CMS_No || Filtre.CMS_Cu || Filtre.CMS_Co);
    Reconstruire();
}

void TToolC::DoubleClic() {
    TChild* c = Active();
    model::TComposant* co = ComposantSelectionne();
    if (c == nullptr || co == nullptr)
        return;
    // The row is noted because a rebuild during the edit would drop the selection; the list may
    // also be shorter afterwards, hence the test against count.
    const int ligne = LB->currentRow();
    TChoixObjet choix;
    // The tool expects the index in the board's list, which differs from the row once the list is
    // sorted or filtered.
    choix.Indice = c->Vd->ListC.IndexOf(co);
    choix.Pastille = co->LPa.Count() > 0 ? co->GetPastille(0) : nullptr;
    c->Composants().ModifierComposant(choix, false, false, 0);
    if (ligne < LB->count())
        LB->setCurrentRow(ligne);
}

void TToolC::AppuiDroit(int ligne) {
    TChild* c = Active();
    if (c == nullptr || Vd == nullptr || ligne < 0 || ligne >= static_cast<int>(ListC.size()))
        return;
    LB->setCurrentRow(ligne);
    // Adds the component's pads to those already highlighted, skipping pads present so that none
    // is entered twice.
    for (model::TPastille* p : ListC[ligne]->LPa)
        if (c->Surbrillance().ListPBrille.IndexOf(p) < 0)
            c->Surbrillance().ListPBrille.Add(p);
    c->ChangerRevision();
    c->Rafraichir(false);
}

bool TToolC::eventFilter(QObject* objet, QEvent* event) {
    if (objet == LB->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        QListWidgetItem* item = LB->itemAt(m->position().toPoint());
        // A press on the empty part of the list opens the component menu, whichever button is
        // used. On a row the right button highlights, and a left press goes on to the list for
        // selection and dragging.
        if (item == nullptr) {
            if (frame_ != nullptr && frame_->dxBarPopupMenuComposant != nullptr)
                frame_->dxBarPopupMenuComposant->popup(m->globalPosition().toPoint());
            return true;
        }
        if (m->button() == Qt::RightButton) {
            AppuiDroit(LB->row(item));
            return true;
        }
    }
    if (objet == LB && event->type() == QEvent::KeyPress) {
        // The keys go to the active window first, Delete included.
        auto* k = static_cast<QKeyEvent*>(event);
        TChild* c = Active();
        if (c == nullptr)
            return false;
        // A copy is passed to the window, so the tests for Delete below still see the key as
        // pressed.
        int touche = k->key();
        c->FormKeyDown(LB, touche, foundation::EtatTouches(k->modifiers()));
        const QList<uint> caracteres = k->text().toUcs4();
        // Keys that produce no text, such as the arrows, do not reach FormKeyPress.
        if (!caracteres.isEmpty()) {
            char32_t car = caracteres.front();
            c->FormKeyPress(LB, car);
        }
        if (k->key() == Qt::Key_Delete) {
            if (model::TComposant* co = ComposantSelectionne()) {
                TChoixObjet choix;
                choix.Indice = c->Vd->ListC.IndexOf(co);
                const platform::TPoint p = c->PositionCurseur();
                // The deletion takes a mouse event, which a key press does not have, so one is
                // made up as a right click at the window's cursor position.
                TEvenementOutil e;
                e.Bouton = TBoutonSouris::Droit;
                e.Shift = platform::ssRight;
                e.X = p.X;
                e.Y = p.Y;
                c->Composants().SupprimerComposant(choix, e);
            }
        }
        // Delete stops here; other keys also go on to the list, so the arrows still move the
        // selection.
        return k->key() == Qt::Key_Delete;
    }
    return QWidget::eventFilter(objet, event);
}

} // namespace editor
