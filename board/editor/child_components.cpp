// Components on the board: placing, moving, turning, deleting, the
// placement dialog, the hand-over from the footprint dialogs and the drops
// onto the drawing surface.
#include "board/dialogs/component_placing_dialog.h"
#include "board/dialogs/footprint_search_dialog.h"
#include "board/dialogs/placement_dialog.h"
#include "board/editor/child.h"
#include "board/editor/component_tool_window.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/components_tool.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "render/board_drawing.h"
#include "render/footprint_drawing.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

namespace editor {

namespace {

using model::TFace;
using platform::ssLeft;
using platform::ssRight;
using platform::ssShift;
using platform::TPoint;

// What the footprint dialogs hand their footprint to.
class TRecepteurFenetre final : public QObject, public dialogs::IFenetrePlacement {
public:
    // The window becomes the QObject parent, so it deletes this receiver and c_ cannot outlive it.
    explicit TRecepteurFenetre(TChild& c) : QObject(&c), c_(c) {}
    void PlacerNewComposant(const model::TComposant& composant) override {
        c_.PlacerNewComposant(composant);
    }
    void TerminerModePlacement() override { c_.TerminerMode(true); }
    void DragDropNonAcheve() override { c_.DragDropNonAcheve(); }

private:
    TChild& c_;
};

// The drop target of the drawing surface: only drags of our own data type
// from a source the window accepts.
class TCibleDepot final : public QObject {
public:
    explicit TCibleDepot(TChild& c) : QObject(&c), c_(c) {}

protected:
    // Returning true consumes the event, so the viewport's own handlers see no drag event, not
    // even a refused one. Other events go on to the base class.
    bool eventFilter(QObject* objet, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            auto* d = static_cast<QDragMoveEvent*>(event);
            const QPoint p = d->position().toPoint();
            // Arms the flag before SBDragOver runs, so that each entry takes a fresh prototype and
            // the moves that follow keep it.
            if (event->type() == QEvent::DragEnter)
                c_.Composants().FirstDragDrop = true;
            // The format is tested first because SBDragOver has side effects: it may replace the
            // prototype and it moves the ghost.
            if (d->mimeData()->hasFormat(dialogs::kMimeComposant) &&
                c_.SBDragOver(d->source(), p.x(), p.y()))
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::DragLeave:
            c_.DragDropNonAcheve();
            return true;
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(event);
            const QPoint p = d->position().toPoint();
            if (!d->mimeData()->hasFormat(dialogs::kMimeComposant)) {
                d->ignore();
                return true;
            }
            c_.SBDragDrop(d->source(), p.x(), p.y());
            d->acceptProposedAction();
            return true;
        }
        default:
            return QObject::eventFilter(objet, event);
        }
    }

private:
    TChild& c_;
};

} // namespace

// ---- Set-up

void TChild::InitComposants() {
    // Drag events are delivered to the viewport of a scroll area, so both the drop switch and the
    // filter go there.
    SB->viewport()->setAcceptDrops(true);
    SB->viewport()->installEventFilter(new TCibleDepot(*this));
    // The actions are matched by position: the menu must already hold at least three, and its
    // first, second and third entries pass 1, 2 and 3 to SupprimerChoisi.
    const QList<QAction*> a = PpMenuSupCom->actions();
    // The three choices on the component chosen.
    for (int i = 0; i < 3; ++i)
        connect(a[i], &QAction::triggered, this,
                [this, i] { composants_->SupprimerChoisi(i + 1); });
    // popup returns at once, so the user's choice arrives later through the connections above.
    OuvrirPopupSupCom = [](QMenu& m, QPoint p) { m.popup(p); };
}

TOutilComposants& TChild::Composants() {
    return *composants_;
}

dialogs::IFenetrePlacement& TChild::RecepteurPlacement() {
    // Created on first use, then reused. The window owns it as its QObject parent, so callers must
    // not delete it.
    if (recepteurPlacement_ == nullptr)
        recepteurPlacement_ = new TRecepteurFenetre(*this);
    return *recepteurPlacement_;
}

void TChild::RafraichirFenetreComposants() {
    if (frame_ != nullptr && frame_->ToolC != nullptr)
        frame_->ToolC->Init(Vd.get());
}

// ---- Placing

void TChild::PlacerNewComposant(const model::TComposant& ACo) {
    // The prototype is stored before the mode is entered. Valide and First are then set as
    // SBDragOver does for the first move of a drag.
    composants_->PrendrePrototype(&ACo);
    BtnSB(300, true, model::TMode::mComposantNew);
    Valide = true;
    First = true;
}

void TChild::Btn_NouveauComposant() {
    TerminerMode(true);
    // A drag begun from the dialog must load its own prototype, not reuse the one left by an
    // earlier placement.
    composants_->FirstDragDrop = true;
    dialogs::TDlg100* d = dialogs::InstanceDlg100();
    if (d == nullptr)
        return;
    d->ActiverFctFermeture = true;
    d->CaptionConstant = "Placer un composant: ";
    // Shown without blocking, so the board stays available as a drop target while the dialog is
    // open.
    d->show();
    d->raise();
}

void TChild::Btn_ChercherComposant() {
    TerminerMode(true);
    dialogs::ChercherComposant(&RecepteurPlacement(), frame_);
}

// ---- The component tools (tools/components_tool.h)

void TChild::OutilComposants(model::TMode mode, const TEvenementOutil& e) {
    composants_->Evenement(mode, e);
}

// ---- Deleting (the component tool)

void TChild::SupprimerComposant(const TChoixObjet& choix, const TEvenementOutil& e) {
    composants_->Supprimer(choix, e);
}

// ---- The two dialogs

void TChild::ModifierComposant(const TChoixObjet& choix, bool placement, bool sauverSchema,
                               int champActif) {
    // An index outside ListC is ignored, so the access below needs no further test.
    if (choix.Indice < 0 || choix.Indice >= Vd->ListC.Count())
        return;
    model::TComposant* co = Vd->ListC.Items(choix.Indice);
    if (!placement) {
        // The component dialog marks the board, checks the links and
        // warns of those a new footprint removed.
        EditerComposant(*co, choix.Pastille, sauverSchema, champActif);
        RafraichirFenetreComposants();
        return;
    }
    dialogs::TDlg128 dlg(*Vd, Unite, *co, this);
    // One undo level for the whole dialog, taken before its first change.
    model::TChangement changement(*this, "");
    // Changer runs only when the dialog announces a change, and the undo title is read from the
    // dialog at that moment.
    dlg.AvantChangement = [&changement, &dlg] {
        changement.Changer(dlg.windowTitle().toStdString());
    };
    dlg.Repeindre = [this] {
        ChangerRevision();
        if (SB != nullptr)
            SB->Invalider();
    };
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) {
        // Done before Valider, while the undo level is still open.
        model::VerifierLesGuides(*Vd);
    }
    // FichierSale keeps the level even when the dialog was not accepted; only without both is it
    // abandoned.
    if (ok || dlg.FichierSale) {
        changement.Modifie();
        changement.Valider();
        if (SB != nullptr)
            SB->Invalider();
    } else {
        changement.Abandonner();
    }
    RafraichirFenetreComposants();
}

// ---- Drag and drop

namespace {

enum class TSource { Aucune, Dialogue, Outil };

} // namespace

// Tells which window a drag comes from. Only the out pointer matching the result is written, so
// callers must test the result before using either one.
static TSource GenreSource(QObject* source, const model::TVardo* vd, dialogs::TDlg100** dialogue,
                           TToolC** outil) {
    // Qt gives a null source for a drag from another application; the cast then yields null and
    // the drag is refused.
    auto* w = qobject_cast<QWidget*>(source);
    if (w == nullptr)
        return TSource::Aucune;
    // Being in the right window is not enough: the source must be one of its two lists, so a drag
    // from another widget there gives Aucune.
    if (auto* d = qobject_cast<dialogs::TDlg100*>(w->window());
        d != nullptr && (source == d->FLB || source == d->LBC)) {
        *dialogue = d;
        return TSource::Dialogue;
    }
    // The tool window must also accept this board through VdOK.
    if (auto* t = qobject_cast<TToolC*>(w->window());
        t != nullptr && source == t->LB && t->VdOK(vd)) {
        *outil = t;
        return TSource::Outil;
    }
    return TSource::Aucune;
}

bool TChild::SBDragOver(QObject* source, int32_t x, int32_t y) {
    dialogs::TDlg100* dialogue = nullptr;
    TToolC* outil = nullptr;
    const TSource genre = GenreSource(source, Vd.get(), &dialogue, &outil);
    if (genre == TSource::Aucune)
        return false;
    // Moves arrive continuously, so the prototype is taken on the first accepted one only. A
    // refused source returns earlier and leaves the flag armed.
    if (composants_->FirstDragDrop) {
        composants_->PrendrePrototype(genre == TSource::Dialogue ? dialogue->C.get()
                                                                 : outil->ComposantSelectionne());
        composants_->FirstDragDrop = false;
        Valide = true;
        First = true;
    }
    composants_->SuivreCurseurCm0(x, y);
    return true;
}

void TChild::SBDragDrop(QObject* source, int32_t x, int32_t y) {
    dialogs::TDlg100* dialogue = nullptr;
    TToolC* outil = nullptr;
    // The source is checked again, since the drop event carries its own source; here the pointers
    // serve only as arguments.
    if (GenreSource(source, Vd.get(), &dialogue, &outil) == TSource::Aucune)
        return;
    // The ghost goes before Cm0 is moved to the drop point.
    composants_->EffacerFantomeCm0();
    Cm0.Positionner(EcranVersCircuit(x, y, 0));
    // With the Juxta option on, a component that fails this test is refused with a beep and the
    // board stays unchanged. With it off, the test is skipped.
    if (model::OptionCourante().Juxta && Vd->ListC.JuxtaComposant(Cm0)) {
        model::AfficherStatutBip("Juxtaposition du composant");
    } else if (!Cm0.IsVide()) {
        // An empty Cm0 adds nothing and opens no command.
        ExecuterCommande("Nouveau composant", [this] {
            composants_->AjouterCm0();
            return true;
        });
        // Emptied after the command has used it, so Cm0 cannot be added twice without a new
        // prototype.
        Cm0.Clear();
        if (SB != nullptr)
            SB->Invalider();
        RafraichirFenetreComposants();
    }
    // Reached whether the component was added, refused or empty, so the next drag starts afresh.
    composants_->FirstDragDrop = true;
    Valide = false;
}

// Ends a drag without touching the board. Cm0 keeps its content, which the next accepted drag
// replaces because the flag is armed again.
void TChild::DragDropNonAcheve() {
    composants_->EffacerFantomeCm0();
    Valide = false;
    composants_->FirstDragDrop = true;
}

} // namespace editor
