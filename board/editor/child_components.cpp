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

#include <set>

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
    bool eventFilter(QObject* objet, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDragMoveEvent*>(event);
            const QPoint p = d->position().toPoint();
            if (event->type() == QEvent::DragEnter)
                c_.FirstDragDrop = true;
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
    SB->viewport()->setAcceptDrops(true);
    SB->viewport()->installEventFilter(new TCibleDepot(*this));
    const QList<QAction*> a = PpMenuSupCom->actions();
    connect(a[0], &QAction::triggered, this, [this] { PpMenuSupCom1Click(); });
    connect(a[1], &QAction::triggered, this, [this] { PpMenuSupCom2Click(); });
    connect(a[2], &QAction::triggered, this, [this] { PpMenuSupCom3Click(); });
    OuvrirPopupSupCom = [](QMenu& m, QPoint p) { m.popup(p); };
}

const TOutilComposants& TChild::Composants() const {
    return *composants_;
}

dialogs::IFenetrePlacement& TChild::RecepteurPlacement() {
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
    composants_->PrendrePrototype(&ACo);
    BtnSB(300, true, model::TMode::mComposantNew);
    Valide = true;
    First = true;
}

void TChild::Btn_NouveauComposant() {
    TerminerMode(true);
    FirstDragDrop = true;
    dialogs::TDlg100* d = dialogs::InstanceDlg100();
    if (d == nullptr)
        return;
    d->ActiverFctFermeture = true;
    d->CaptionConstant = "Placer un composant: ";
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

void TChild::GlisserComposant(TPhaseGlisser phase, const TChoixObjet& choix,
                              const TEvenementOutil& e) {
    composants_->GlisserComposant(phase, choix, e);
}

// ---- Deleting

namespace {

// The whole tracks that reach the component (every segment of their track
// numbers; vias stay), when entieres; else only the attached segments.
void SupprimerPistesDe(model::TVardo& vd, const model::TComposant& co, bool entieres) {
    model::TListObjet<model::TDeleteS> attaches;
    vd.ListS.LiaisonComposant(co, attaches);
    std::set<const model::TSegment*> segments;
    std::set<int32_t> pistes;
    for (const model::TDeleteS* d : attaches) {
        segments.insert(d->S);
        pistes.insert(d->S->Piste);
    }
    for (int i = vd.ListS.Count() - 1; i >= 0; --i) {
        const model::TSegment* s = vd.ListS.Items(i);
        if (entieres ? pistes.count(s->Piste) != 0 : segments.count(s) != 0)
            vd.ListS.FreeDelete(i);
    }
}

// The component's connections, then the component.
void SupprimerComposantSeul(model::TVardo& vd, model::TComposant* co) {
    model::TListObjet<model::TDeleteG> liens;
    vd.ListG.LiaisonComposant(*co, liens);
    for (const model::TDeleteG* d : liens)
        vd.ListG.FreeDelete(d->G);
    vd.ListC.FreeDelete(co);
}

} // namespace

// One deletion choice on Cm2_mem, with its own undo level.
void TChild::SupprimerCm2(int variante) {
    model::TComposant* co = Cm2_mem;
    Cm2_mem = nullptr;
    if (co == nullptr || Vd->ListC.IndexOf(co) < 0)
        return;
    ExecuterCommande("Supprimer le composant", [this, co, variante] {
        if (variante > 1)
            SupprimerPistesDe(*Vd, *co, variante == 3);
        SupprimerComposantSeul(*Vd, co);
        PurgerListesBrille();
        return true;
    });
    if (SB != nullptr)
        SB->Invalider();
    RafraichirFenetreComposants();
}

void TChild::PpMenuSupCom1Click() {
    SupprimerCm2(1);
}

void TChild::PpMenuSupCom2Click() {
    SupprimerCm2(2);
}

void TChild::PpMenuSupCom3Click() {
    SupprimerCm2(3);
}

void TChild::SupprimerComposant(const TChoixObjet& choix, const TEvenementOutil& e) {
    if (choix.Indice < 0 || choix.Indice >= Vd->ListC.Count())
        return;
    model::TComposant* co = Vd->ListC.Items(choix.Indice);
    const bool gauche = e.Bouton == TBoutonSouris::Gauche && e.Shift == ssLeft;
    const bool droit = e.Bouton == TBoutonSouris::Droit && e.Shift == ssRight;
    // Other buttons and keys delete nothing (and keep no undo level).
    if (!gauche && !droit)
        return;
    if (model::OptionCourante().ConfirmerDelete &&
        foundation::AfficherMessage(
            "Supprimer " + co->Champ[1].Text + " " + "(" + co->Champ[2].Text + ")" + " ?",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return;
    Cm2_mem = co;
    if (gauche) {
        SupprimerCm2(3);
        return;
    }
    // The choice takes its undo level; a popup dismissed keeps none.
    OuvrirPopupSupCom(*PpMenuSupCom, SB->viewport()->mapToGlobal(QPoint(e.X - 50, e.Y - 20)));
}

// ---- The two dialogs

void TChild::ModifierComposant(const TChoixObjet& choix, bool placement, bool sauverSchema,
                               int champActif) {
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
        model::VerifierLesGuides(*Vd);
    }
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

bool TChild::SBDragOver(QObject* source, int32_t x, int32_t y) {
    dialogs::TDlg100* dialogue = nullptr;
    TToolC* outil = nullptr;
    const TSource genre = GenreSource(source, Vd.get(), &dialogue, &outil);
    if (genre == TSource::Aucune)
        return false;
    if (FirstDragDrop) {
        composants_->PrendrePrototype(genre == TSource::Dialogue ? dialogue->C.get()
                                                                 : outil->ComposantSelectionne());
        FirstDragDrop = false;
        Valide = true;
        First = true;
    }
    composants_->SuivreCurseurCm0(x, y);
    return true;
}

void TChild::SBDragDrop(QObject* source, int32_t x, int32_t y) {
    dialogs::TDlg100* dialogue = nullptr;
    TToolC* outil = nullptr;
    if (GenreSource(source, Vd.get(), &dialogue, &outil) == TSource::Aucune)
        return;
    composants_->EffacerFantomeCm0();
    Cm0.Positionner(EcranVersCircuit(x, y, 0));
    if (model::OptionCourante().Juxta && Vd->ListC.JuxtaComposant(Cm0)) {
        model::AfficherStatutBip("Juxtaposition du composant");
    } else if (!Cm0.IsVide()) {
        ExecuterCommande("Nouveau composant", [this] {
            composants_->AjouterCm0();
            return true;
        });
        Cm0.Clear();
        if (SB != nullptr)
            SB->Invalider();
        RafraichirFenetreComposants();
    }
    FirstDragDrop = true;
    Valide = false;
}

void TChild::DragDropNonAcheve() {
    composants_->EffacerFantomeCm0();
    Valide = false;
    FirstDragDrop = true;
}

} // namespace editor
