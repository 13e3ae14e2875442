// The board outline drawn segment by segment, its moves and corner
// insertion; connections added by hand, shown by component or by net, and
// marked routed or not routed.
#include "board/editor/child.h"
#include "board/editor/commands/board_wide_commands.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/tracks_tool.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <QCursor>
#include <QMenu>

namespace editor {

using enum model::TMode;
using platform::TPoint;
using TGenre = TEvenementOutil::TGenre;

namespace {

// Shift must equal ssLeft exactly, so a left press that carries another modifier or button flag is
// not taken as a plain click.
bool AppuiGauche(const TEvenementOutil& e) {
    return e.Bouton == TBoutonSouris::Gauche && e.Shift == platform::ssLeft;
}

bool AppuiDroit(const TEvenementOutil& e) {
    return e.Bouton == TBoutonSouris::Droit && e.Shift == platform::ssRight;
}

} // namespace

// ---- Outline

void TChild::OutilBordure(model::TMode mode, const TEvenementOutil& e) {
    if (mode != mBordureNew)
        return;
    const model::TOption& o = model::OptionCourante();
    const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    // Moves the free end of B1. With Bordure45 the end is the bend that PointCoude45 computes from
    // A1, which may differ from the cursor, so Nw keeps the raw point p for the next comparison.
    auto versCurseur = [&] {
        if (o.Bordure45) {
            TPoint c{};
            model::PointCoude45(B1.A1, p, c);
            B1.A2 = c;
        } else {
            B1.A2 = p;
        }
        Nw = p;
    };
    // First tells a click that starts the outline from one that continues it, and Valide tells
    // that a preview segment is being drawn; TerminerBordure resets both.
    switch (e.Genre) {
    case TGenre::Appui:
        if (AppuiGauche(e)) {
            // The first click only places a preview segment of no length; the board is untouched
            // until the next click.
            if (First) {
                B1.A1 = p;
                B1.A2 = p;
                B1.Largeur = o.L_Bordure;
                Nw = p;
                Valide = true;
                First = false;
                pistes_->AjouterFantome(B1);
                return;
            }
            pistes_->EffacerFantomes();
            // If the mouse has not moved since the last event, B1.A2 already holds the end last
            // previewed.
            if (!(p == Nw))
                versCurseur();
            foundation::TPositionSD pos{};
            // Searched before the new segment joins ListB, otherwise the search could meet that
            // segment's own end. A hit means the outline has come back to an existing border, and
            // the chain stops after this segment.
            const bool fin = Vd->ListB.Chercher(B1.A2, 128, pos) != nullptr;
            // B1 is copied, not handed over, because it goes on as the preview of the next
            // segment.
            ExecuterCommande("Nouvelle bordure", [this] {
                auto copie = std::make_unique<model::TBordure>();
                copie->Assign(B1);
                DessinerBordure(*Vd->ListB.Add(std::move(copie)), 2);
                return true;
            });
            // The next segment starts where the last one ended. With Bordure45 that is the bend
            // and not the cursor, so starting at p could leave a gap between the two.
            const TPoint depart = o.Bordure45 ? B1.A2 : p;
            B1.A1 = depart;
            B1.A2 = depart;
            Nw = p;
            if (fin) {
                TerminerBordure();
                return;
            }
            pistes_->AjouterFantome(B1);
        } else if (AppuiDroit(e)) {
            // While drawing, a right click drops the previewed segment and keeps those already
            // added; otherwise it opens the action menu.
            if (Valide)
                TerminerBordure();
            else
                AfficherMenuAction();
        }
        return;
    case TGenre::Deplacement:
        if (Valide && !(p == Nw)) {
            pistes_->EffacerFantomes();
            versCurseur();
            pistes_->AjouterFantome(B1);
        }
        return;
    case TGenre::Terminer:
        TerminerBordure();
        return;
    default:
        return;
    }
}

// Reached by closing on an existing border, by a right click and by the Terminer event; the next
// left click then starts a new outline.
void TChild::TerminerBordure() {
    Valide = false;
    First = true;
    pistes_->EffacerFantomes();
}

void TChild::GlisserBordure(int indiceDep, TPhaseGlisser phase, const TChoixObjet& choix,
                            const TEvenementOutil& e) {
    // An indiceDep of 10 asks for a corner to be inserted, another value for a plain move of the
    // part found in choix.
    switch (phase) {
    case TPhaseGlisser::Debut: {
        if (!Vd->ListB.IndexValide(choix.Indice))
            return;
        model::TBordure* b = Vd->ListB.Items(choix.Indice);
        const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
        B0_mem = b;
        if (indiceDep == 10) {
            // The refusal comes before the action is opened, so no change is started for it.
            if (choix.Partie != 3) {
                model::AfficherStatutBip("il n'y a pas de bordure ici");
                IndiceDep = 0;
                return;
            }
            OuvrirChangementAction("Insérer un angle ( bordure )");
            // Erased while it still has its old ends; B1 then keeps a copy of the segment as it
            // was before the split.
            DessinerBordure(*b, 1);
            B1.Assign(*b);
            // Read before A2 is overwritten. Example: a segment from (0,0) to (100,0) cut at
            // (40,0) keeps (0,0)-(40,0), and the new one takes (40,0)-(100,0).
            const TPoint fin = b->A2;
            b->A2 = p;
            auto nouvelle = std::make_unique<model::TBordure>(p, fin, b->Largeur);
            nouvelle->ColorBril = b->ColorBril;
            Vd->ListB.Add(std::move(nouvelle));
            ActionModifiee();
            // The drag takes part 2 of the shortened segment. b is still used after Add, so ListB
            // must not move its objects when it grows.
            pistes_->DebutGlisser(*b, 2, p, true);
            return;
        }
        OuvrirChangementAction("Déplacer la bordure");
        pistes_->DebutGlisser(*b, choix.Partie, p, true);
        return;
    }
    case TPhaseGlisser::Suivre:
        if (Valide)
            pistes_->SuivreGlisser(e);
        return;
    case TPhaseGlisser::Fin:
        if (Valide)
            pistes_->FinGlisser();
        return;
    default:
        return;
    }
}

namespace {

// Erases the object at index i of the board list, frees it, and purges the
// highlight lists.
template <class L, class F> bool Supprimer(TChild& c, L& liste, int i, F effacer) {
    // The false result tells the command that nothing was changed.
    if (!liste.IndexValide(i))
        return false;
    // The drawing needs the object, so it is erased before FreeDelete; the purge follows so that
    // no highlight list still refers to the freed object.
    effacer(*liste.Items(i));
    liste.FreeDelete(i);
    c.PurgerListesBrille();
    return true;
}

} // namespace

void TChild::SupprimerBordure(const TChoixObjet& choix) {
    ExecuterCommande("Supprimer la bordure", [&] {
        return Supprimer(*this, Vd->ListB, choix.Indice,
                         [this](const model::TBordure& b) { DessinerBordure(b, 1); });
    });
}

// ---- Connections

void TChild::SupprimerGuide(const TChoixObjet& choix) {
    ExecuterCommande("Supprimer la connexion", [&] {
        return Supprimer(*this, Vd->ListG, choix.Indice,
                         [this](const model::TGuide& g) { DessinerGuide(g, 1); });
    });
}

void TChild::DessinerListeGuide(const model::TVueObjet<model::TGuide>& liste, int mode) {
    for (const model::TGuide* g : liste)
        DessinerGuide(*g, mode);
}

void TChild::DessinerListePastille(const model::TVueObjet<model::TPastille>& liste, int mode) {
    for (const model::TPastille* p : liste)
        DessinerPastille(*p, mode);
}

void TChild::AfficherConnexionComposant(model::TComposant& com, int choix, bool effacer) {
    // Shown or hidden connections are saved with the board, without an undo
    // level.
    ExecuterCommande("", [&] {
        model::TVueObjet<model::TGuide> l;
        Vd->ListG.ChercherGuideSurCom(com, l);
        for (model::TGuide* g : l) {
            // Erased before Visible changes, while the link still has the state it was drawn with.
            if (effacer)
                DessinerGuide(*g, 1);
            const bool route = g->StateR == model::TStateRoutage::srFait;
            // 0 hides, 1 shows, 2 shows the routed links only and 3 the others only; another value
            // leaves Visible alone. With 3, a link in state srFait ends hidden and one in srNone
            // ends shown.
            switch (choix) {
            case 0:
                g->Visible = false;
                break;
            case 1:
                g->Visible = true;
                break;
            case 2:
                g->Visible = route;
                break;
            case 3:
                g->Visible = !route;
                break;
            default:
                break;
            }
            ChangerRevision();
            DessinerGuide(*g, 2);
        }
        // True as soon as the component has one link, even if no Visible value differs from
        // before.
        return !l.IsVide();
    });
}

void TChild::OutilConnexions(model::TMode mode, const TEvenementOutil& e) {
    // Key Z reduces the connections, whatever the mode.
    if (e.Genre == TGenre::Touche && e.Touche == U'Z') {
        CommandesCarte().MenuReduireConnexion(true, true);
        return;
    }
    const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    // p can serve as the free end of a new link; brut, converted with another last argument, is
    // the point used to find the link under the cursor.
    const TPoint brut = EcranVersCircuit(e.X, e.Y, 4);
    model::TComposant* com = nullptr;
    // com is filled along with the pad found, and the code below uses it only where pa is not
    // null.
    model::TPastille* pa =
        e.Genre == TGenre::Terminer ? nullptr : ChercherPastille({e.X, e.Y}, &com);
    foundation::TPositionSD pos{};
    switch (mode) {
    case mGuideNew:
        if (e.Genre == TGenre::Appui && AppuiGauche(e)) {
            if (pa == nullptr) {
                model::AfficherStatutBip("il n'y a pas de pastille ici");
                return;
            }
            if (First) {
                G1.A1 = pa->Pos;
                G1.A2 = pa->Pos;
                G1.ID1 = com->Divers.ID;
                G1.P1 = pa->Numero;
                G1.F1 = pa->Face;
                G1.Reseau = 0;
                G1.StateR = model::TStateRoutage::srNone;
                G1.Visible = true;
                G1.CMSOK = true;
                Nw = pa->Pos;
                First = false;
                Valide = true;
                pistes_->AjouterFantome(G1);
                return;
            }
            pistes_->EffacerFantomes();
            G1.A2 = pa->Pos;
            G1.ID2 = com->Divers.ID;
            G1.P2 = pa->Numero;
            G1.F2 = pa->Face;
            // Worked out from the visible layers before the copy is made, so that the link added
            // carries the result.
            G1.AffecterCMSOK(Vd->CVis);
            ExecuterCommande("Nouveau guide", [this] {
                auto copie = std::make_unique<model::TGuide>();
                copie->Assign(G1);
                DessinerGuide(*Vd->ListG.Add(std::move(copie)), 2);
                return true;
            });
            // The next left click starts a separate link; unlike the outline, links are not
            // chained.
            Valide = false;
            First = true;
        } else if (e.Genre == TGenre::Appui && AppuiDroit(e)) {
            if (Valide) {
                pistes_->EffacerFantomes();
                First = true;
                Valide = false;
            } else {
                AfficherMenuAction();
            }
        } else if (e.Genre == TGenre::Deplacement) {
            pistes_->DefinirCurseurOK(pa != nullptr);
            if (!Valide)
                return;
            // The free end jumps to the pad under the cursor. Moves within one pad then give the
            // same n, and the preview is not redrawn.
            const TPoint n = pa != nullptr ? pa->Pos : p;
            if (!(n == Nw)) {
                pistes_->EffacerFantomes();
                Nw = n;
                G1.A2 = n;
                pistes_->AjouterFantome(G1);
            }
        } else if (e.Genre == TGenre::Terminer) {
            pistes_->EffacerFantomes();
        }
        return;
    case mCheveluComposant:
        if (e.Genre == TGenre::Deplacement) {
            pistes_->DefinirCurseurOK(pa != nullptr);
            return;
        }
        if (e.Genre != TGenre::Appui || pa == nullptr)
            return;
        // Stored before the button is tested, because the popup menu opens without being handed
        // the component.
        Cm0_mem = com;
        if (AppuiGauche(e))
            AfficherConnexionComposant(*com, 1, true);
        else if (AppuiDroit(e))
            PpMenuShowGuide->popup(QCursor::pos() - QPoint(50, 20));
        return;
    case mCheveluReseau: {
        if (e.Genre == TGenre::Deplacement) {
            pistes_->DefinirCurseurOK(pa != nullptr || Vd->ListG.Chercher(brut, pos) != nullptr);
            return;
        }
        if (e.Genre != TGenre::Appui || !AppuiGauche(e))
            return;
        model::TGuide* g = Vd->ListG.Chercher(brut, pos);
        // A link under the cursor wins; only without one does the pad decide, through the link
        // GetGuide1SurPast returns.
        if (g == nullptr && pa != nullptr)
            g = Vd->ListG.GetGuide1SurPast(*com, *pa);
        if (g == nullptr)
            return;
        ExecuterCommande("", [&] {
            model::TVueObjet<model::TGuide> l;
            Vd->ListG.ChercherReseauGuide(g, l);
            bool change = false;
            for (model::TGuide* x : l) {
                // Read before Visible is overwritten. The whole net is redrawn, but a change is
                // reported only if a link was hidden: three links with one hidden give true, three
                // visible links give false.
                change = change || !x->Visible;
                x->Visible = true;
                ChangerRevision();
                DessinerGuide(*x, 2);
            }
            return change;
        });
        return;
    }
    case mCheveluMarquer0:
    case mCheveluMarquer1: {
        if (e.Genre == TGenre::Deplacement) {
            pistes_->DefinirCurseurOK(Vd->ListG.Chercher(brut, pos) != nullptr);
            return;
        }
        // The button is not tested, so a right press marks the link as well.
        if (e.Genre != TGenre::Appui)
            return;
        model::TGuide* g = Vd->ListG.Chercher(brut, pos);
        if (g == nullptr) {
            model::AfficherStatutBip("il n'y a pas de connexion ici");
            return;
        }
        const bool route = mode == mCheveluMarquer0;
        ExecuterCommande(route ? "Marquer une connexion comme routée"
                               : "Marquer une connexion comme non routée",
                         [&] {
                             // Marking as routed also hides the link, so it is erased first, while
                             // still visible. Marking as not routed changes the state alone and
                             // leaves Visible as it was.
                             if (route) {
                                 DessinerGuide(*g, 1);
                                 g->StateR = model::TStateRoutage::srFait;
                                 g->Visible = false;
                             } else {
                                 g->StateR = model::TStateRoutage::srNone;
                             }
                             return true;
                         });
        model::AfficherStatut(Vd->TexteGuideBref(*g) + ": " + (route ? "Routé" : "Non routé"));
        return;
    }
    default:
        return;
    }
}

} // namespace editor
