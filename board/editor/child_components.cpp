// Components on the board: placing, moving, turning, deleting, the
// placement dialog, the hand-over from the footprint dialogs and the drops
// onto the drawing surface.
#include "board/dialogs/component_placing_dialog.h"
#include "board/dialogs/footprint_search_dialog.h"
#include "board/dialogs/placement_dialog.h"
#include "board/editor/child.h"
#include "board/editor/component_tool_window.h"
#include "board/editor/main_frame.h"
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

std::unique_ptr<model::TComposant> Copie(const model::TComposant& source) {
    auto c = std::make_unique<model::TComposant>();
    source.DupliquerDans(*c);
    return c;
}

TPoint Ecart(TPoint de, TPoint a) {
    TPoint d{};
    foundation::DeplacementEntre(de, a, d);
    return d;
}

// Moves a connection or a segment attached to a component: whole when both
// its ends are on it, else its A2 end.
void DeplacerAttache(model::TCustomA1A2& o, bool entier, TPoint d) {
    if (entier)
        o.Deplacer(d);
    else
        foundation::DeplacerPoint(o.A2, d);
}

void TournerAttache(model::TCustomA1A2& o, bool entier, TPoint axe) {
    if (entier)
        o.Tourner(axe, 90);
    else
        foundation::TournerPoint(o.A2, axe, 90);
}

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

dialogs::IFenetrePlacement& TChild::RecepteurPlacement() {
    if (recepteurPlacement_ == nullptr)
        recepteurPlacement_ = new TRecepteurFenetre(*this);
    return *recepteurPlacement_;
}

void TChild::RafraichirFenetreComposants() {
    if (frame_ != nullptr && frame_->ToolC != nullptr)
        frame_->ToolC->Init(Vd.get());
}

// ---- The ghosts of the component being placed or moved

namespace {

// The ghost of a component: drawn twice it is gone.
void Fantome(TChild& c, const model::TComposant& co) {
    c.DessinerComposant(co, 0, TFace::fIm, false, true);
}

} // namespace

void TChild::BasculerFantomeCm0() {
    Fantome(*this, Cm0);
    FantomeCm0 = !FantomeCm0;
}

void TChild::EffacerFantomeCm0() {
    if (FantomeCm0)
        BasculerFantomeCm0();
}

void TChild::SuivreCurseurCm0(int32_t x, int32_t y) {
    const TPoint p = EcranVersCircuit(x, y, 0);
    if (First) {
        Cm0.Positionner(p);
        First = false;
        return;
    }
    Placement = false;
    if (!FantomeCm0) {
        Cm0.Positionner(p);
        BasculerFantomeCm0();
        return;
    }
    // The ghost goes and comes back at the cursor in one pass.
    const render::TEtatDessin etat = EtatFantome();
    DessinerSurCalque(
        [&](platform::Canvas& c) {
            render::DessinerComposant(c, etat, Cm0, true, 0, false);
            Cm0.Positionner(p);
            render::DessinerComposant(c, etat, Cm0, true, 0, false);
        },
        0);
    Cm0.Positionner(p);
}

// The ghosts of the moved component and of what follows it, as one
// drawing on the overlay (one pass over its pixels, however many tracks);
// with d, the ghosts go, everything moves by d, and they come back, still
// in one pass.
void TChild::BasculerFantomesDeplaces(std::optional<TPoint> d) {
    render::TEtatDessin etat = EtatFantome();
    etat.Option.MarquerAngle = false;
    const model::TCVis& cv = Vd->CVis;
    auto tracer = [&](platform::Canvas& c) {
        for (const model::TDeleteG* g : LiensDeplaces)
            if (g->G->Visible && g->G->CMSOK)
                render::DessinerGuide(c, etat, *g->G);
        for (const model::TDeleteS* s : SegmentsDeplaces)
            if (s->S->IsVisible(cv))
                render::DessinerSegment(c, etat, *s->S);
        if (Cm1_mem != nullptr)
            render::DessinerComposant(c, etat, *Cm1_mem, true, 0, false);
    };
    // The overlay may draw nothing (no surface yet): the move is made all
    // the same.
    bool deplace = !d;
    auto deplacer = [&] {
        deplace = true;
        try {
            DeplacerComposantEtAttaches(*d);
        } catch (const std::exception&) {
            // A move beyond the coordinates' range is not made.
        }
    };
    DessinerSurCalque(
        [&](platform::Canvas& c) {
            tracer(c);
            if (!d)
                return;
            deplacer();
            tracer(c);
        },
        0);
    if (!deplace)
        deplacer();
}

void TChild::DeplacerComposantEtAttaches(TPoint d) {
    for (const model::TDeleteG* g : LiensDeplaces)
        DeplacerAttache(*g->G, g->AutoConnect, d);
    for (const model::TDeleteS* s : SegmentsDeplaces)
        DeplacerAttache(*s->S, s->AutoConnect, d);
    Cm1_mem->Deplacer(d);
}

// ---- Face change (key C)

bool TChild::ChangerFaceComposant(model::TComposant& co, bool fantome) {
    if (!co.IsPlacementCMSCu() && !co.IsPlacementCMSCo())
        return false;
    const TFace nouvelle = co.IsPlacementCMSCu() ? TFace::fCo : TFace::fCu;
    if (fantome)
        Fantome(*this, co);
    co.ForcerFace(nouvelle);
    co.Miroir2D_H();
    if (fantome)
        Fantome(*this, co);
    model::AfficherStatutBip("Composant: Est passé sur " + model::TexteFace(nouvelle, 2, true));
    return true;
}

// ---- Placing

void TChild::PlacerNewComposant(const model::TComposant& ACo) {
    EffacerFantomeCm0();
    Cm0.Clear();
    ACo.DupliquerDans(Cm0);
    BtnSB(300, true, model::TMode::mComposantNew);
    Valide = true;
    First = true;
    Placement = false;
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

// The prototype added to the board as a new component with the next free
// designator; the board changed.
model::TComposant* TChild::AjouterCm0() {
    Cm0.Champ[1].Text = Cm0.Divers.Designator + std::to_string(NumeroLibre(Cm0.Divers.Designator));
    return Vd->ListC.AddNewComposant(Copie(Cm0));
}

void TChild::OutilComposants(model::TMode mode, const TEvenementOutil& e) {
    using G = TEvenementOutil::TGenre;
    if (e.Genre == G::Touche) {
        switch (e.Touche) {
        case U'N':
            Btn_NouveauComposant();
            return;
        case U',':
        case U'?':
            Btn_ChercherComposant();
            return;
        case U'C':
            if (mode == model::TMode::mComposantNew && Valide) {
                // The ghost changes only when it is shown.
                const bool fantome = FantomeCm0;
                ChangerFaceComposant(Cm0, fantome);
            } else if (mode == model::TMode::mDeplacer && IndiceDep == 1 && Valide &&
                       Cm1_mem != nullptr) {
                ChangerFaceComposant(*Cm1_mem, true);
            }
            return;
        default:
            return;
        }
    }
    if (mode != model::TMode::mComposantNew)
        return;
    switch (e.Genre) {
    case G::Terminer:
        EffacerFantomeCm0();
        return;
    case G::Deplacement:
        if (Valide)
            SuivreCurseurCm0(e.X, e.Y);
        return;
    case G::Appui:
        break;
    default:
        return;
    }
    if (!Valide)
        return;
    const model::TOption& o = model::OptionCourante();
    const bool gauche = e.Bouton == TBoutonSouris::Gauche;
    if (gauche && e.Shift == ssLeft) {
        if (o.Juxta && Vd->ListC.JuxtaComposant(Cm0)) {
            model::AfficherStatutBip("Juxtaposition du composant");
            return;
        }
        ExecuterCommande("Nouveau composant", [this] {
            EffacerFantomeCm0();
            AjouterCm0();
            return true;
        });
        Placement = true;
        if (SB != nullptr)
            SB->Invalider();
    } else if (e.Bouton == TBoutonSouris::Droit && e.Shift == ssRight) {
        // Only the prototype turns: nothing of the board to undo.
        EffacerFantomeCm0();
        Placement = false;
        Cm0.Tourner(Cm0.Origine, 90);
        BasculerFantomeCm0();
    }
    const bool shift = (e.Shift & ssShift) != 0;
    if ((shift && gauche) || (o.ModifierNow && gauche && e.Shift == ssLeft)) {
        if (Vd->ListC.Count() > 0) {
            model::TComposant* dernier = Vd->ListC.Items(Vd->ListC.Count() - 1);
            TChoixObjet choix;
            choix.Indice = Vd->ListC.Count() - 1;
            choix.Pastille = dernier->LPa.Count() > 0 ? dernier->GetPastille(0) : nullptr;
            ModifierComposant(choix, false, false, 1);
        }
    }
    RafraichirFenetreComposants();
}

// ---- Moving

void TChild::GlisserComposant(TPhaseGlisser phase, const TChoixObjet& choix,
                              const TEvenementOutil& e) {
    const model::TOption& o = model::OptionCourante();
    switch (phase) {
    case TPhaseGlisser::Debut: {
        if (e.Bouton != TBoutonSouris::Gauche || choix.Indice < 0 ||
            choix.Indice >= Vd->ListC.Count())
            return;
        model::TComposant* co = Vd->ListC.Items(choix.Indice);
        Nw = EcranVersCircuit(e.X, e.Y, 0);
        Old = Nw;
        OuvrirChangementAction("Déplacer le composant");
        const TPoint d = choix.Pastille != nullptr ? Ecart(choix.Pastille->Pos, Nw) : TPoint{};
        Cm1_mem = co;
        P0_mem = choix.Pastille;
        Ind1 = choix.Indice;
        Valide = true;
        First = false;
        IndiceDep = 1;
        DessinerComposant(*co, 1, TFace::fIm, false, false);
        model::AfficherAideSouris("Saisir/Poser", "Tourner de 90°",
                                  "Annuler \\ C: Changer de face (si CMS)");
        // The connections shown before, then the component's own shown
        // while not routed.
        ListT3.Clear();
        for (model::TGuide* g : Vd->ListG)
            if (g->Visible)
                ListT3.Add(g);
        LiensDeplaces.FreeObjetPointe();
        SegmentsDeplaces.FreeObjetPointe();
        Vd->ListG.LiaisonComposant(*co, LiensDeplaces);
        for (const model::TDeleteG* g : LiensDeplaces)
            g->G->Visible = g->G->StateR == model::TStateRoutage::srNone;
        DeplacerPiste = (e.Shift & platform::ssAlt) == 0;
        if (DeplacerPiste)
            Vd->ListS.LiaisonComposant(*co, SegmentsDeplaces);
        for (const model::TDeleteS* s : SegmentsDeplaces)
            DessinerSegment(*s->S, 1);
        DeplacerComposantEtAttaches(d);
        ChangerRevision();
        BasculerFantomesDeplaces();
        return;
    }
    case TPhaseGlisser::Suivre: {
        if (!Valide || Cm1_mem == nullptr)
            return;
        const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
        if (p == Nw)
            return;
        TPoint d{};
        foundation::DeplacementSelonShift(Nw, p, e.Shift, d);
        Old = Nw;
        Nw = p;
        BasculerFantomesDeplaces(d);
        return;
    }
    case TPhaseGlisser::Appui:
        break;
    case TPhaseGlisser::Fin:
        return;
    }
    if (e.Bouton == TBoutonSouris::Droit && e.Shift == ssRight) {
        if (!Valide || Cm1_mem == nullptr) {
            model::AfficherStatutBip("Bouton non actif actuellement");
            return;
        }
        // A quarter turn about the cursor, the attached objects with it.
        BasculerFantomesDeplaces();
        Cm1_mem->Tourner(Nw, 90);
        for (const model::TDeleteG* g : LiensDeplaces)
            TournerAttache(*g->G, g->AutoConnect, Nw);
        for (const model::TDeleteS* s : SegmentsDeplaces)
            TournerAttache(*s->S, s->AutoConnect, Nw);
        BasculerFantomesDeplaces();
        return;
    }
    if (e.Bouton != TBoutonSouris::Gauche || !Valide || Cm1_mem == nullptr)
        return;
    if (o.Juxta && Vd->ListC.JuxtaComposant(*Cm1_mem)) {
        model::AfficherStatutBip("Juxtaposition du composant");
        return;
    }
    BasculerFantomesDeplaces();
    for (model::TGuide* g : Vd->ListG)
        g->Visible = false;
    for (model::TAncetre* a : ListT3)
        static_cast<model::TGuide*>(a)->Visible = true;
    ListT3.Clear();
    LiensDeplaces.FreeObjetPointe();
    SegmentsDeplaces.FreeObjetPointe();
    if (o.ReduireChevelu)
        model::Chevelu_Reduire(*Vd);
    Valide = false;
    First = true;
    IndiceDep = 0;
    Cm1_mem = nullptr;
    ActionModifiee();
    ValiderChangementAction();
    if (SB != nullptr)
        SB->Invalider();
    RafraichirFenetreComposants();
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
        EffacerFantomeCm0();
        Cm0.Clear();
        if (genre == TSource::Dialogue) {
            dialogue->C->DupliquerDans(Cm0);
        } else if (model::TComposant* co = outil->ComposantSelectionne()) {
            co->DupliquerDans(Cm0);
        }
        FirstDragDrop = false;
        Valide = true;
        First = true;
        Placement = false;
    }
    SuivreCurseurCm0(x, y);
    return true;
}

void TChild::SBDragDrop(QObject* source, int32_t x, int32_t y) {
    dialogs::TDlg100* dialogue = nullptr;
    TToolC* outil = nullptr;
    if (GenreSource(source, Vd.get(), &dialogue, &outil) == TSource::Aucune)
        return;
    EffacerFantomeCm0();
    Cm0.Positionner(EcranVersCircuit(x, y, 0));
    if (model::OptionCourante().Juxta && Vd->ListC.JuxtaComposant(Cm0)) {
        model::AfficherStatutBip("Juxtaposition du composant");
    } else if (!Cm0.IsVide()) {
        ExecuterCommande("Nouveau composant", [this] {
            AjouterCm0();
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
    EffacerFantomeCm0();
    Valide = false;
    FirstDragDrop = true;
}

} // namespace editor
