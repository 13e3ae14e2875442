// The component tools: the ghost of the component being placed, which
// follows the cursor, and the drag of a component with its connections and
// tracks.
#include "board/editor/tools/components_tool.h"
#include "board/dialogs/component_placing_dialog.h"
#include "board/dialogs/footprint_search_dialog.h"
#include "board/dialogs/placement_dialog.h"
#include "board/editor/child.h"
#include "board/editor/commands/file_commands.h"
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

#include <QPoint>

#include <optional>
#include <set>

namespace editor {

namespace {

using model::TFace;
using platform::ssLeft;
using platform::ssRight;
using platform::ssShift;
using platform::TPoint;

// A separate copy that the caller owns; AjouterCm0 hands it on to the board's list.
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

// The same rule as DeplacerAttache for a quarter turn: a connection to another component keeps its
// A1 end in place and only its A2 end goes round the axis.
void TournerAttache(model::TCustomA1A2& o, bool entier, TPoint axe) {
    if (entier)
        o.Tourner(axe, 90);
    else
        foundation::TournerPoint(o.A2, axe, 90);
}

// The ghost of a component: drawn twice it is gone.
void Fantome(TChild& c, const model::TComposant& co) {
    c.DessinerComposant(co, 0, TFace::fIm, false, true);
}

} // namespace

// Nothing is drawn here: the ghost is forgotten, not erased. With cm1_ null, GlisserComposant
// ignores moves and clicks until a new drag starts, even if Valide is still raised.
void TOutilComposants::Oublier() {
    liens_.FreeObjetPointe();
    segments_.FreeObjetPointe();
    fantomeCm0_ = false;
    cm1_ = cm2_ = nullptr;
    p0_ = nullptr;
    deplacerPiste_ = false;
}

// The ghost goes while Cm0 still has the shape it was drawn with. A null co leaves the prototype
// empty; co must not be Cm0 itself, which is cleared before the copy.
void TOutilComposants::PrendrePrototype(const model::TComposant* co) {
    EffacerFantomeCm0();
    f_.Cm0.Clear();
    if (co != nullptr)
        co->DupliquerDans(f_.Cm0);
    placement_ = false;
}

// ---- The ghosts of the component being placed or moved

void TOutilComposants::BasculerFantomeCm0() {
    // The flag follows the parity of the drawings, so Cm0 must not move, turn or change face
    // between the showing and the hiding unless the ghost is toggled around the change.
    Fantome(f_, f_.Cm0);
    fantomeCm0_ = !fantomeCm0_;
}

void TOutilComposants::EffacerFantomeCm0() {
    if (fantomeCm0_)
        BasculerFantomeCm0();
}

void TOutilComposants::SuivreCurseurCm0(int32_t x, int32_t y) {
    const TPoint p = f_.EcranVersCircuit(x, y, 0);
    // The first position after a prototype is loaded is taken without drawing; the next call finds
    // no ghost and shows it.
    if (f_.First) {
        f_.Cm0.Positionner(p);
        f_.First = false;
        return;
    }
    placement_ = false;
    if (!fantomeCm0_) {
        f_.Cm0.Positionner(p);
        BasculerFantomeCm0();
        return;
    }
    // The ghost goes and comes back at the cursor in one pass.
    const render::TEtatDessin etat = f_.EtatFantome();
    f_.DessinerSurCalque(
        [&](platform::Canvas& c) {
            render::DessinerComposant(c, etat, f_.Cm0, true, 0, false);
            f_.Cm0.Positionner(p);
            render::DessinerComposant(c, etat, f_.Cm0, true, 0, false);
        },
        0);
    // The drawing function may not have been run, when the overlay has no surface. The position is
    // set again here so that a click still places the component at the cursor; it is absolute, so
    // setting it twice moves nothing further.
    f_.Cm0.Positionner(p);
}

// The ghosts of the moved component and of what follows it, as one
// drawing on the overlay (one pass over its pixels, however many tracks);
// with d, the ghosts go, everything moves by d, and they come back, still
// in one pass.
void TOutilComposants::BasculerFantomesDeplaces(std::optional<TPoint> d) {
    // A copy of the drawing state, so the angle marks are turned off for these ghosts only.
    render::TEtatDessin etat = f_.EtatFantome();
    etat.Option.MarquerAngle = false;
    const model::TCVis& cv = f_.Vd->CVis;
    // The same objects must pass these tests when the ghosts are shown and when they are taken
    // away. A Visible flag changed in between would leave an image on the overlay, or draw one
    // that was not there.
    auto tracer = [&](platform::Canvas& c) {
        for (const model::TDeleteG* g : liens_)
            if (g->G->Visible && g->G->CMSOK)
                render::DessinerGuide(c, etat, *g->G);
        for (const model::TDeleteS* s : segments_)
            if (s->S->IsVisible(cv))
                render::DessinerSegment(c, etat, *s->S);
        if (cm1_ != nullptr)
            render::DessinerComposant(c, etat, *cm1_, true, 0, false);
    };
    // The overlay may draw nothing (no surface yet): the move is made all
    // the same.
    bool deplace = !d;
    // The flag is raised before the attempt, so a move that throws is not tried again after the
    // drawing. The exception stops here, which lets the second tracer bring the ghosts back.
    auto deplacer = [&] {
        deplace = true;
        try {
            DeplacerComposantEtAttaches(*d);
        } catch (const std::exception&) {
            // A move beyond the coordinates' range is not made.
        }
    };
    f_.DessinerSurCalque(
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

// cm1_ must be set: the callers set or check it first. segments_ is empty when the drag started
// with Alt held, and the tracks then stay where they are.
void TOutilComposants::DeplacerComposantEtAttaches(TPoint d) {
    for (const model::TDeleteG* g : liens_)
        DeplacerAttache(*g->G, g->AutoConnect, d);
    for (const model::TDeleteS* s : segments_)
        DeplacerAttache(*s->S, s->AutoConnect, d);
    cm1_->Deplacer(d);
}

// ---- Face change (key C)

bool TOutilComposants::ChangerFaceComposant(model::TComposant& co, bool fantome) {
    // A component that is surface-mounted on neither face is left alone and the result is false.
    if (!co.IsPlacementCMSCu() && !co.IsPlacementCMSCo())
        return false;
    const TFace nouvelle = co.IsPlacementCMSCu() ? TFace::fCo : TFace::fCu;
    // The ghost is toggled once with the old shape and once with the new one. fantome must
    // therefore tell whether it is on the overlay now: true for a hidden ghost would leave both
    // shapes drawn.
    if (fantome)
        Fantome(f_, co);
    co.ForcerFace(nouvelle);
    co.Miroir2D_H();
    if (fantome)
        Fantome(f_, co);
    model::AfficherStatutBip("Composant: Est passé sur " + model::TexteFace(nouvelle, 2, true));
    return true;
}

// The prototype added to the board as a new component with the next free
// designator; the board changed.
model::TComposant* TOutilComposants::AjouterCm0() {
    // With the designator R and 12 as the free number, the text becomes R12. It is worked out
    // again at each placement, so copies of one prototype get different names.
    f_.Cm0.Champ[1].Text =
        f_.Cm0.Divers.Designator +
        std::to_string(f_.CommandesFichier().NumeroLibre(f_.Cm0.Divers.Designator));
    // The board receives a copy and Cm0 stays the prototype, ready for the next click.
    return f_.Vd->ListC.AddNewComposant(Copie(f_.Cm0));
}

void TOutilComposants::Evenement(model::TMode mode, const TEvenementOutil& e) {
    using G = TEvenementOutil::TGenre;
    // Keys are handled before the mode is looked at, so N, comma and question mark open their
    // dialogs from whatever mode passes its events here.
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
            if (mode == model::TMode::mComposantNew && f_.Valide) {
                // The ghost changes only when it is shown.
                const bool fantome = fantomeCm0_;
                ChangerFaceComposant(f_.Cm0, fantome);
            } else if (mode == model::TMode::mDeplacer && f_.IndiceDep == 1 && f_.Valide &&
                       cm1_ != nullptr) {
                // The moved component's ghost is on the overlay from the start of the drag until
                // it is put down, so it is always toggled here.
                ChangerFaceComposant(*cm1_, true);
            }
            return;
        default:
            return;
        }
    }
    // Outside the placing mode only the keys matter here; the drag of an existing component comes
    // through GlisserComposant.
    if (mode != model::TMode::mComposantNew)
        return;
    switch (e.Genre) {
    case G::Terminer:
        EffacerFantomeCm0();
        return;
    case G::Deplacement:
        if (f_.Valide)
            SuivreCurseurCm0(e.X, e.Y);
        return;
    case G::Appui:
        break;
    default:
        return;
    }
    if (!f_.Valide)
        return;
    const model::TOption& o = model::OptionCourante();
    const bool gauche = e.Bouton == TBoutonSouris::Gauche;
    if (gauche && e.Shift == ssLeft) {
        // A refused overlap returns with the ghost and the mode untouched, so the user can move on
        // and click again.
        if (o.Juxta && f_.Vd->ListC.JuxtaComposant(f_.Cm0)) {
            model::AfficherStatutBip("Juxtaposition du composant");
            return;
        }
        // The ghost goes before the copy is added. As fantomeCm0_ is then false, the next mouse
        // move shows the ghost again for another copy: one click does not end the mode.
        f_.ExecuterCommande("Nouveau composant", [this] {
            EffacerFantomeCm0();
            AjouterCm0();
            return true;
        });
        placement_ = true;
        if (f_.SB != nullptr)
            f_.SB->Invalider();
    } else if (e.Bouton == TBoutonSouris::Droit && e.Shift == ssRight) {
        // Only the prototype turns: nothing of the board to undo.
        EffacerFantomeCm0();
        placement_ = false;
        // The turn is about the component's own origin, so it stays under the cursor; four right
        // clicks bring it back to its first orientation.
        f_.Cm0.Tourner(f_.Cm0.Origine, 90);
        BasculerFantomeCm0();
    }
    const bool shift = (e.Shift & ssShift) != 0;
    // Shift with the left button adds nothing, as the test above wants the left button alone, and
    // opens the component dialog on the last component of the list. With ModifierNow a plain left
    // click does both: it adds the component, then edits the last one.
    if ((shift && gauche) || (o.ModifierNow && gauche && e.Shift == ssLeft)) {
        if (f_.Vd->ListC.Count() > 0) {
            model::TComposant* dernier = f_.Vd->ListC.Items(f_.Vd->ListC.Count() - 1);
            TChoixObjet choix;
            choix.Indice = f_.Vd->ListC.Count() - 1;
            choix.Pastille = dernier->LPa.Count() > 0 ? dernier->GetPastille(0) : nullptr;
            ModifierComposant(choix, false, false, 1);
        }
    }
    RafraichirFenetreComposants();
}

// ---- Moving

void TOutilComposants::GlisserComposant(TChild::TPhaseGlisser phase, const TChoixObjet& choix,
                                        const TEvenementOutil& e) {
    const model::TOption& o = model::OptionCourante();
    switch (phase) {
    case TChild::TPhaseGlisser::Debut: {
        if (e.Bouton != TBoutonSouris::Gauche || choix.Indice < 0 ||
            choix.Indice >= f_.Vd->ListC.Count())
            return;
        model::TComposant* co = f_.Vd->ListC.Items(choix.Indice);
        // Nw is the last cursor position taken into account: the next move is measured from it and
        // a right click turns about it.
        f_.Nw = f_.EcranVersCircuit(e.X, e.Y, 0);
        f_.Old = f_.Nw;
        // The undo level is opened before the first change and stays open through the whole drag,
        // until the click that puts the component down validates it.
        f_.OuvrirChangementAction("Déplacer le composant");
        // The offset that brings the chosen pad exactly under the cursor: a pad at (100, 50)
        // picked at (103, 48) gives (3, -2). Without a pad the component starts from where it is.
        const TPoint d = choix.Pastille != nullptr ? Ecart(choix.Pastille->Pos, f_.Nw) : TPoint{};
        cm1_ = co;
        p0_ = choix.Pastille;
        f_.Ind1 = choix.Indice;
        f_.Valide = true;
        f_.First = false;
        f_.IndiceDep = 1;
        // The component here, and its tracks below, are drawn in mode 1 at their old place, so
        // this must come before DeplacerComposantEtAttaches.
        f_.DessinerComposant(*co, 1, TFace::fIm, false, false);
        model::AfficherAideSouris("Saisir/Poser", "Tourner de 90°",
                                  "Annuler \\ C: Changer de face (si CMS)");
        // The connections shown before, then the component's own shown
        // while not routed.
        f_.ListT3.Clear();
        // This must be saved before the loop below rewrites the Visible flags; the list is what
        // restores them when the component is put down.
        for (model::TGuide* g : f_.Vd->ListG)
            if (g->Visible)
                f_.ListT3.Add(g);
        liens_.FreeObjetPointe();
        segments_.FreeObjetPointe();
        f_.Vd->ListG.LiaisonComposant(*co, liens_);
        // A routed connection is hidden during the drag, while an unrouted one is shown even if it
        // was hidden before.
        for (const model::TDeleteG* g : liens_)
            g->G->Visible = g->G->StateR == model::TStateRoutage::srNone;
        // Alt is read once, at the start: pressing or releasing it later does not change whether
        // the tracks follow.
        deplacerPiste_ = (e.Shift & platform::ssAlt) == 0;
        if (deplacerPiste_)
            f_.Vd->ListS.LiaisonComposant(*co, segments_);
        for (const model::TDeleteS* s : segments_)
            f_.DessinerSegment(*s->S, 1);
        DeplacerComposantEtAttaches(d);
        f_.ChangerRevision();
        // The first showing of the ghosts. From here each change to the moved objects must take
        // them away and bring them back, until the last call removes them.
        BasculerFantomesDeplaces();
        return;
    }
    case TChild::TPhaseGlisser::Suivre: {
        if (!f_.Valide || cm1_ == nullptr)
            return;
        const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
        // A mouse move that stays on the same board position costs no drawing.
        if (p == f_.Nw)
            return;
        TPoint d{};
        foundation::DeplacementSelonShift(f_.Nw, p, e.Shift, d);
        f_.Old = f_.Nw;
        f_.Nw = p;
        BasculerFantomesDeplaces(d);
        return;
    }
    case TChild::TPhaseGlisser::Appui:
        // Only a click goes on below the switch. Releasing the button does nothing: the component
        // is taken with one click and put down with another.
        break;
    case TChild::TPhaseGlisser::Fin:
        return;
    }
    if (e.Bouton == TBoutonSouris::Droit && e.Shift == ssRight) {
        if (!f_.Valide || cm1_ == nullptr) {
            model::AfficherStatutBip("Bouton non actif actuellement");
            return;
        }
        // A quarter turn about the cursor, the attached objects with it.
        BasculerFantomesDeplaces();
        // The component and all that is attached turn about the same point, or the ends would
        // leave their pads. The ghosts are toggled before and after because the shapes change in
        // between.
        cm1_->Tourner(f_.Nw, 90);
        for (const model::TDeleteG* g : liens_)
            TournerAttache(*g->G, g->AutoConnect, f_.Nw);
        for (const model::TDeleteS* s : segments_)
            TournerAttache(*s->S, s->AutoConnect, f_.Nw);
        BasculerFantomesDeplaces();
        return;
    }
    if (e.Bouton != TBoutonSouris::Gauche || !f_.Valide || cm1_ == nullptr)
        return;
    // An overlap refused here leaves the drag running, with its ghosts shown and its undo level
    // open; another place can be tried.
    if (o.Juxta && f_.Vd->ListC.JuxtaComposant(*cm1_)) {
        model::AfficherStatutBip("Juxtaposition du composant");
        return;
    }
    // The ghosts must go before the Visible flags are restored: a connection hidden first would be
    // skipped by the drawing and its image would stay.
    BasculerFantomesDeplaces();
    // All are hidden, then those saved at the start are shown. If A and B were visible and the
    // drag also showed C, only A and B come back.
    for (model::TGuide* g : f_.Vd->ListG)
        g->Visible = false;
    // The cast holds because the start of the drag emptied the list and put only connections in
    // it.
    for (model::TAncetre* a : f_.ListT3)
        static_cast<model::TGuide*>(a)->Visible = true;
    f_.ListT3.Clear();
    liens_.FreeObjetPointe();
    segments_.FreeObjetPointe();
    // Done before the change is validated, so that it belongs to the same undo level as the move.
    if (o.ReduireChevelu)
        model::Chevelu_Reduire(*f_.Vd);
    f_.Valide = false;
    f_.First = true;
    f_.IndiceDep = 0;
    cm1_ = nullptr;
    f_.ActionModifiee();
    f_.ValiderChangementAction();
    if (f_.SB != nullptr)
        f_.SB->Invalider();
    RafraichirFenetreComposants();
}

// ---- Deleting

namespace {

// The whole tracks that reach the component (every segment of their track
// numbers; vias stay), when entieres; else only the attached segments.
void SupprimerPistesDe(model::TVardo& vd, const model::TComposant& co, bool entieres) {
    model::TListObjet<model::TDeleteS> attaches;
    vd.ListS.LiaisonComposant(co, attaches);
    // Both sets are filled before anything is deleted. Afterwards the segment pointers are only
    // compared, never followed, so those already freed do no harm.
    std::set<const model::TSegment*> segments;
    std::set<int32_t> pistes;
    for (const model::TDeleteS* d : attaches) {
        segments.insert(d->S);
        pistes.insert(d->S->Piste);
    }
    // Going down from the end keeps the indices still to visit valid after a deletion. If the
    // attached segments carry the track numbers 4 and 7, entieres removes every segment numbered 4
    // or 7, even those far from the component.
    for (int i = vd.ListS.Count() - 1; i >= 0; --i) {
        const model::TSegment* s = vd.ListS.Items(i);
        if (entieres ? pistes.count(s->Piste) != 0 : segments.count(s) != 0)
            vd.ListS.FreeDelete(i);
    }
}

// The component's connections, then the component.
void SupprimerComposantSeul(model::TVardo& vd, model::TComposant* co) {
    // The connections are found through the component, so they are listed and deleted while it
    // still exists. The loop runs over a separate list, which the deletions in ListG do not
    // disturb.
    model::TListObjet<model::TDeleteG> liens;
    vd.ListG.LiaisonComposant(*co, liens);
    for (const model::TDeleteG* d : liens)
        vd.ListG.FreeDelete(d->G);
    vd.ListC.FreeDelete(co);
}

} // namespace

void TOutilComposants::SupprimerChoisi(int variante) {
    // The choice is used up at once, so a second trigger without a new choice does nothing.
    model::TComposant* co = cm2_;
    cm2_ = nullptr;
    // The board may have changed while the popup was open. The pointer is only looked up in the
    // list, and not read unless it is found there.
    if (co == nullptr || f_.Vd->ListC.IndexOf(co) < 0)
        return;
    f_.ExecuterCommande("Supprimer le composant", [this, co, variante] {
        // Variant 1 keeps the tracks, 2 removes the attached segments and 3 the whole tracks. This
        // comes first because the tracks are found through the component, which the next step
        // deletes.
        if (variante > 1)
            SupprimerPistesDe(*f_.Vd, *co, variante == 3);
        SupprimerComposantSeul(*f_.Vd, co);
        // The lists that may still point to the deleted objects are purged inside the command,
        // before anything is drawn again.
        f_.PurgerListesBrille();
        return true;
    });
    if (f_.SB != nullptr)
        f_.SB->Invalider();
    RafraichirFenetreComposants();
}

void TOutilComposants::SupprimerComposant(const TChoixObjet& choix, const TEvenementOutil& e) {
    if (choix.Indice < 0 || choix.Indice >= f_.Vd->ListC.Count())
        return;
    model::TComposant* co = f_.Vd->ListC.Items(choix.Indice);
    const bool gauche = e.Bouton == TBoutonSouris::Gauche && e.Shift == ssLeft;
    const bool droit = e.Bouton == TBoutonSouris::Droit && e.Shift == ssRight;
    // Other buttons and keys delete nothing (and keep no undo level).
    if (!gauche && !droit)
        return;
    // A refusal returns before cm2_ is set and before any undo level is opened.
    if (model::OptionCourante().ConfirmerDelete &&
        foundation::AfficherMessage(
            "Supprimer " + co->Champ[1].Text + " " + "(" + co->Champ[2].Text + ")" + " ?",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return;
    cm2_ = co;
    if (gauche) {
        // The left button deletes at once, with the whole tracks; the right button leaves the
        // extent of the deletion to the popup.
        SupprimerChoisi(3);
        return;
    }
    // The choice takes its undo level; a popup dismissed keeps none.
    OuvrirPopupSupCom(*f_.PpMenuSupCom,
                         f_.SB->viewport()->mapToGlobal(QPoint(e.X - 50, e.Y - 20)));
}

} // namespace editor
