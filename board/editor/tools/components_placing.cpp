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

// What the footprint dialogs hand their footprint to.
class TRecepteurFenetre final : public QObject, public dialogs::IFenetrePlacement {
public:
    // The window is the QObject parent, so the receiver goes when the window does and its
    // reference c_ stays valid for as long as it exists.
    explicit TRecepteurFenetre(TChild& c) : QObject(&c), c_(c) {}
    void PlacerNewComposant(const model::TComposant& composant) override {
        c_.Composants().PlacerNewComposant(composant);
    }
    void TerminerModePlacement() override { c_.TerminerMode(true); }
    void DragDropNonAcheve() override { c_.Composants().DragDropNonAcheve(); }

private:
    TChild& c_;
};

// The drop target of the drawing surface: only drags of our own data type
// from a source the window accepts.
class TCibleDepot final : public QObject {
public:
    explicit TCibleDepot(TChild& c) : QObject(&c), c_(c) {}

protected:
    // True is returned for a drag that is refused as well as for one that is taken, so the
    // viewport's own handlers see none of the four drag events; the source learns the answer from
    // acceptProposedAction or ignore alone.
    bool eventFilter(QObject* objet, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* d = static_cast<QDragMoveEvent*>(event);
            const QPoint p = d->position().toPoint();
            // A drag coming in asks for a new prototype: the first SBDragOver that accepts the
            // source loads it and lowers the flag, and later moves only carry it along.
            if (event->type() == QEvent::DragEnter)
                c_.Composants().FirstDragDrop = true;
            if (d->mimeData()->hasFormat(dialogs::kMimeComposant) &&
                c_.Composants().SBDragOver(d->source(), p.x(), p.y()))
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::DragLeave:
            c_.Composants().DragDropNonAcheve();
            return true;
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(event);
            const QPoint p = d->position().toPoint();
            if (!d->mimeData()->hasFormat(dialogs::kMimeComposant)) {
                d->ignore();
                return true;
            }
            c_.Composants().SBDragDrop(d->source(), p.x(), p.y());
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

void TOutilComposants::InitComposants() {
    f_.SB->viewport()->setAcceptDrops(true);
    f_.SB->viewport()->installEventFilter(new TCibleDepot(f_));
    // The menu must hold at least three actions. Entry i becomes variant i + 1: the second entry
    // calls SupprimerChoisi(2), which also deletes the segments attached to the component.
    const QList<QAction*> a = f_.PpMenuSupCom->actions();
    // The three choices on the component chosen.
    for (int i = 0; i < 3; ++i)
        QObject::connect(a[i], &QAction::triggered, &f_, [this, i] { SupprimerChoisi(i + 1); });
    // popup returns at once, so the component waits in cm2_ until an entry is triggered.
    OuvrirPopupSupCom = [](QMenu& m, QPoint p) { m.popup(p); };
}

// One receiver is made at the first request and kept for the later ones; the window owns it as its
// QObject parent.
dialogs::IFenetrePlacement& TOutilComposants::RecepteurPlacement() {
    if (recepteurPlacement_ == nullptr)
        recepteurPlacement_ = new TRecepteurFenetre(f_);
    return *recepteurPlacement_;
}

void TOutilComposants::RafraichirFenetreComposants() {
    if (f_.frame_ != nullptr && f_.frame_->ToolC != nullptr)
        f_.frame_->ToolC->Init(f_.Vd.get());
}

// ---- Placing

void TOutilComposants::PlacerNewComposant(const model::TComposant& ACo) {
    // The prototype is copied into Cm0 before the mode is entered. With First raised, the first
    // mouse move only puts it under the cursor, and its ghost appears at the second.
    PrendrePrototype(&ACo);
    f_.BtnSB(300, true, model::TMode::mComposantNew);
    f_.Valide = true;
    f_.First = true;
}

void TOutilComposants::Btn_NouveauComposant() {
    f_.TerminerMode(true);
    FirstDragDrop = true;
    dialogs::TDlg100* d = dialogs::InstanceDlg100();
    if (d == nullptr)
        return;
    d->ActiverFctFermeture = true;
    d->CaptionConstant = "Placer un composant: ";
    d->show();
    d->raise();
}

void TOutilComposants::Btn_ChercherComposant() {
    f_.TerminerMode(true);
    dialogs::ChercherComposant(&RecepteurPlacement(), f_.frame_);
}

// ---- The two dialogs

void TOutilComposants::ModifierComposant(const TChoixObjet& choix, bool placement, bool sauverSchema,
                               int champActif) {
    // The index may come from a search that found nothing, so it is checked before the list is
    // read.
    if (choix.Indice < 0 || choix.Indice >= f_.Vd->ListC.Count())
        return;
    model::TComposant* co = f_.Vd->ListC.Items(choix.Indice);
    if (!placement) {
        // The component dialog marks the board, checks the links and
        // warns of those a new footprint removed.
        EditerComposant(*co, choix.Pastille, sauverSchema, champActif);
        RafraichirFenetreComposants();
        return;
    }
    dialogs::TDlg128 dlg(*f_.Vd, f_.Unite, *co, &f_);
    // One undo level for the whole dialog, taken before its first change.
    model::TChangement changement(f_, "");
    // The dialog calls this during exec, while both captured objects are alive. The change is
    // opened without a title and takes the dialog's title here, once there is something to undo.
    dlg.AvantChangement = [&changement, &dlg] {
        changement.Changer(dlg.windowTitle().toStdString());
    };
    dlg.Repeindre = [this] {
        f_.ChangerRevision();
        if (f_.SB != nullptr)
            f_.SB->Invalider();
    };
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) {
        model::VerifierLesGuides(*f_.Vd);
    }
    // Accepting is not the only way to keep the change: with FichierSale raised, a dialog closed
    // otherwise is validated too, but without the check of the connections. Only when neither
    // holds is the undo level dropped.
    if (ok || dlg.FichierSale) {
        changement.Modifie();
        changement.Valider();
        if (f_.SB != nullptr)
            f_.SB->Invalider();
    } else {
        changement.Abandonner();
    }
    RafraichirFenetreComposants();
}

// ---- Drag and drop

namespace {

enum class TSource { Aucune, Dialogue, Outil };

} // namespace

// Tells where a drag comes from. The pointer of the matching kind is written and the other left
// alone, so the caller must set both to null and read the one the result names. A drag from
// another application has no source widget and gives Aucune, as does a tool window whose VdOK
// refuses this board.
static TSource GenreSource(QObject* source, const model::TVardo* vd, dialogs::TDlg100** dialogue,
                           TToolC** outil) {
    auto* w = qobject_cast<QWidget*>(source);
    if (w == nullptr)
        return TSource::Aucune;
    if (auto* d = qobject_cast<dialogs::TDlg100*>(w->window());
        d != nullptr && (source == d->FLB || source == d->LBC)) {
        *dialogue = d;
        return TSource::Dialogue;
    }
    if (auto* t = qobject_cast<TToolC*>(w->window());
        t != nullptr && source == t->LB && t->VdOK(vd)) {
        *outil = t;
        return TSource::Outil;
    }
    return TSource::Aucune;
}

bool TOutilComposants::SBDragOver(QObject* source, int32_t x, int32_t y) {
    dialogs::TDlg100* dialogue = nullptr;
    TToolC* outil = nullptr;
    const TSource genre = GenreSource(source, f_.Vd.get(), &dialogue, &outil);
    if (genre == TSource::Aucune)
        return false;
    if (FirstDragDrop) {
        // A tool window with no component selected may hand over null; PrendrePrototype then
        // leaves Cm0 empty, and the drop adds nothing.
        PrendrePrototype(genre == TSource::Dialogue ? dialogue->C.get()
                                                                 : outil->ComposantSelectionne());
        FirstDragDrop = false;
        f_.Valide = true;
        f_.First = true;
    }
    SuivreCurseurCm0(x, y);
    return true;
}

void TOutilComposants::SBDragDrop(QObject* source, int32_t x, int32_t y) {
    dialogs::TDlg100* dialogue = nullptr;
    TToolC* outil = nullptr;
    if (GenreSource(source, f_.Vd.get(), &dialogue, &outil) == TSource::Aucune)
        return;
    // The ghost is taken away before Cm0 moves to the drop point: the erasing is a second drawing
    // at the same place, and after the move it would leave the old image behind.
    EffacerFantomeCm0();
    f_.Cm0.Positionner(f_.EcranVersCircuit(x, y, 0));
    // A refused overlap leaves the board as it was and opens no undo level. Cm0 is not emptied
    // here, but FirstDragDrop below makes the next drag load it again.
    if (model::OptionCourante().Juxta && f_.Vd->ListC.JuxtaComposant(f_.Cm0)) {
        model::AfficherStatutBip("Juxtaposition du composant");
    } else if (!f_.Cm0.IsVide()) {
        f_.ExecuterCommande("Nouveau composant", [this] {
            AjouterCm0();
            return true;
        });
        // AjouterCm0 gave the board a copy, so the prototype can be emptied without touching the
        // new component.
        f_.Cm0.Clear();
        if (f_.SB != nullptr)
            f_.SB->Invalider();
        RafraichirFenetreComposants();
    }
    FirstDragDrop = true;
    f_.Valide = false;
}

// The end of a drag without a drop. Cm0 keeps its content, but with Valide lowered nothing follows
// the mouse until a new drag or placement loads a prototype.
void TOutilComposants::DragDropNonAcheve() {
    EffacerFantomeCm0();
    f_.Valide = false;
    FirstDragDrop = true;
}

} // namespace editor
