// The connection tools: connections added by hand, shown by component or by
// net, marked routed or not routed, deleted.
#include "board/editor/tools/connections_tool.h"
#include "board/editor/commands/board_wide_commands.h"
#include "board/editor/tools/popup_menu.h"
#include "board/editor/tools/tracks_tool.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <memory>

namespace editor {

using enum model::TMode;
using platform::TPoint;
using TGenre = TEvenementOutil::TGenre;
using pistes::AppuiGauche;

model::TGuide* TMarquageConnexion::ConnexionAu(int32_t x, int32_t y) {
    // The reference cast throws std::bad_cast when the context's document is not a TVardo, so vd
    // is usable without a null test.
    auto& vd = dynamic_cast<model::TVardo&>(c_.Document());
    foundation::TPositionSD pos{};
    return vd.ListG.Chercher(document::PointDocument(c_, x, y, 4), pos);
}

model::TGuide* TMarquageConnexion::Marquer(int32_t x, int32_t y, bool route) {
    // The lookup comes before the change is opened, so a miss ends with the alert alone and leaves
    // no undo level behind.
    model::TGuide* g = ConnexionAu(x, y);
    if (g == nullptr) {
        c_.AfficherAlerte("il n'y a pas de connexion ici");
        return nullptr;
    }
    document::TChangementAction& changement = c_.Changement();
    changement.Ouvrir(route ? "Marquer une connexion comme routée"
                            : "Marquer une connexion comme non routée");
    // Marking as routed also hides the connection; marking as not routed resets only StateR and
    // leaves Visible as it was.
    g->StateR = route ? model::TStateRoutage::srFait : model::TStateRoutage::srNone;
    if (route)
        g->Visible = false;
    changement.Modifiee();
    changement.Terminer();
    const auto& vd = dynamic_cast<const model::TVardo&>(c_.Document());
    c_.AfficherStatut(vd.TexteGuideBref(*g) + ": " + (route ? "Routé" : "Non routé"));
    return g;
}

void TOutilConnexions::SupprimerGuide(const TChoixObjet& choix) {
    // The callback takes the connection off the window (mode 1) while the object can still be
    // read; choix.Indice is its position in ListG.
    f_.ExecuterCommande("Supprimer la connexion", [&] {
        return pistes::Supprimer(f_, f_.Vd->ListG, choix.Indice,
                                 [this](const model::TGuide& g) { f_.DessinerGuide(g, 1); });
    });
}

void TOutilConnexions::CreerMenus() {
    menu_ = CreerMenuSurgissant(&f_, "PpMenuShowGuide",
                                {"Aff. les connexions non routées", "Aff. les connexions routées",
                                 "Aff. toutes les connexions"});
    const QList<QAction*> guides = menu_->actions();
    for (int i = 0; i < guides.size() && i < 3; ++i) {
        // The items run opposite to the codes of AfficherConnexionComposant: item 0 gives 3 (not
        // routed), item 1 gives 2 (routed), item 2 gives 1 (all).
        const int choix = 3 - i;
        QObject::connect(guides.at(i), &QAction::triggered, &f_, [this, choix] {
            // Cm0_mem was noted when the popup opened and may have left the board since, so its
            // presence in ListC is tested before it is dereferenced.
            if (f_.Cm0_mem != nullptr && f_.Vd->ListC.IsDansListe(f_.Cm0_mem))
                AfficherConnexionComposant(*f_.Cm0_mem, choix, true);
        });
    }
}

void TOutilConnexions::AfficherConnexionComposant(model::TComposant& com, int choix, bool effacer) {
    // Shown or hidden connections are saved with the board, without an undo
    // level.
    f_.ExecuterCommande("", [&] {
        model::TVueObjet<model::TGuide> l;
        f_.Vd->ListG.ChercherGuideSurCom(com, l);
        for (model::TGuide* g : l) {
            // The old drawing is removed before Visible changes, while the connection is still in
            // the state it was drawn in.
            if (effacer)
                f_.DessinerGuide(*g, 1);
            const bool route = g->StateR == model::TStateRoutage::srFait;
            switch (choix) {
            case 0:
                g->Visible = false;
                break;
            case 1:
                g->Visible = true;
                break;
            case 2:
                // For a connection in state srFait, choice 2 gives true and choice 3 gives false;
                // for any other state it is the reverse.
                g->Visible = route;
                break;
            case 3:
                g->Visible = !route;
                break;
            default:
                break;
            }
            f_.ChangerRevision();
            f_.DessinerGuide(*g, 2);
        }
        // True as soon as the component has one connection, even if every flag already had the
        // wanted value.
        return !l.IsVide();
    });
}

void TOutilConnexions::Evenement(model::TMode mode, const TEvenementOutil& e) {
    // Key Z reduces the connections, whatever the mode.
    if (e.Genre == TGenre::Touche && e.Touche == U'Z') {
        // Handled before any position or pad is looked up; only the capital letter matches.
        f_.CommandesCarte().MenuReduireConnexion(true, true);
        return;
    }
    model::TVardo& vd = *f_.Vd;
    model::TGuide& g1 = pistes_.G1;
    // p is the point a free ghost end follows; brut, converted with 4 as in ConnexionAu, serves to
    // hit connections.
    const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    const TPoint brut = f_.EcranVersCircuit(e.X, e.Y, 4);
    model::TComposant* com = nullptr;
    // com is filled by the same search as pa. The branches below test pa alone before using com,
    // so a pad found must come with its component.
    model::TPastille* pa =
        e.Genre == TGenre::Terminer ? nullptr : f_.ChercherPastille({e.X, e.Y}, &com);
    foundation::TPositionSD pos{};
    switch (mode) {
    case mGuideNew:
        if (e.Genre == TGenre::Appui && AppuiGauche(e)) {
            if (pa == nullptr) {
                model::AfficherStatutBip("il n'y a pas de pastille ici");
                return;
            }
            // First true means the first pad is awaited; Valide true means a ghost is under way.
            // The first press turns them to false and true, the second press or a right click
            // turns them back.
            if (f_.First) {
                g1.A1 = pa->Pos;
                g1.A2 = pa->Pos;
                g1.ID1 = com->Divers.ID;
                g1.P1 = pa->Numero;
                g1.F1 = pa->Face;
                g1.Reseau = 0;
                g1.StateR = model::TStateRoutage::srNone;
                g1.Visible = true;
                g1.CMSOK = true;
                f_.Nw = pa->Pos;
                f_.First = false;
                f_.Valide = true;
                pistes_.AjouterFantome(g1);
                return;
            }
            // The ghost goes before g1 receives its second end, so it is removed as it was drawn.
            pistes_.EffacerFantomes();
            g1.A2 = pa->Pos;
            g1.ID2 = com->Divers.ID;
            g1.P2 = pa->Numero;
            g1.F2 = pa->Face;
            // The value true set at the first pad was provisional; with both faces known it is
            // worked out again from the visible layers.
            g1.AffecterCMSOK(vd.CVis);
            f_.ExecuterCommande("Nouveau guide", [&] {
                // g1 belongs to the track tool and is reused for the next connection, so the board
                // receives its own copy, which the list then owns.
                auto copie = std::make_unique<model::TGuide>();
                copie->Assign(g1);
                f_.DessinerGuide(*vd.ListG.Add(std::move(copie)), 2);
                return true;
            });
            f_.Valide = false;
            f_.First = true;
        } else if (e.Genre == TGenre::Appui && pistes::Droit(e)) {
            // A right click first cancels the connection under way; the action menu opens only
            // when there is none.
            if (f_.Valide) {
                pistes_.EffacerFantomes();
                f_.First = true;
                f_.Valide = false;
            } else {
                f_.AfficherMenuAction();
            }
        } else if (e.Genre == TGenre::Deplacement) {
            pistes_.DefinirCurseurOK(pa != nullptr);
            if (!f_.Valide)
                return;
            // Over a pad the free end jumps to the pad's centre; Nw keeps the last end, so a move
            // that gives the same point redraws nothing.
            const TPoint n = pa != nullptr ? pa->Pos : p;
            if (!(n == f_.Nw)) {
                pistes_.EffacerFantomes();
                f_.Nw = n;
                g1.A2 = n;
                pistes_.AjouterFantome(g1);
            }
        } else if (e.Genre == TGenre::Terminer) {
            pistes_.EffacerFantomes();
        }
        return;
    case mCheveluComposant:
        if (e.Genre == TGenre::Deplacement) {
            pistes_.DefinirCurseurOK(pa != nullptr);
            return;
        }
        if (e.Genre != TGenre::Appui || pa == nullptr)
            return;
        // Noted before the popup opens, because the menu handlers made in CreerMenus read the
        // component from here.
        f_.Cm0_mem = com;
        if (AppuiGauche(e))
            AfficherConnexionComposant(*com, 1, true);
        else if (pistes::Droit(e))
            pistes::OuvrirPopup(menu_);
        return;
    case mCheveluReseau: {
        if (e.Genre == TGenre::Deplacement) {
            pistes_.DefinirCurseurOK(pa != nullptr || vd.ListG.Chercher(brut, pos) != nullptr);
            return;
        }
        if (e.Genre != TGenre::Appui || !AppuiGauche(e))
            return;
        // A connection under the cursor wins; failing that, one attached to the pad stands for its
        // net.
        model::TGuide* g = vd.ListG.Chercher(brut, pos);
        if (g == nullptr && pa != nullptr)
            g = vd.ListG.GetGuide1SurPast(*com, *pa);
        if (g == nullptr)
            return;
        f_.ExecuterCommande("", [&] {
            model::TVueObjet<model::TGuide> l;
            vd.ListG.ChercherReseauGuide(g, l);
            bool change = false;
            for (model::TGuide* x : l) {
                // Only a connection that was hidden counts as a change, so clicking a net already
                // fully shown returns false.
                change = change || !x->Visible;
                x->Visible = true;
                f_.ChangerRevision();
                f_.DessinerGuide(*x, 2);
            }
            return change;
        });
        return;
    }
    case mCheveluMarquer0:
    case mCheveluMarquer1:
        if (e.Genre == TGenre::Deplacement) {
            pistes_.DefinirCurseurOK(marquage_.ConnexionAu(e.X, e.Y) != nullptr);
        } else if (e.Genre == TGenre::Appui) {
            // The digit reads backwards: mCheveluMarquer0 marks as routed, mCheveluMarquer1 as not
            // routed.
            const bool route = mode == mCheveluMarquer0;
            // A connection marked routed is hidden: taken from the window first.
            if (model::TGuide* g = marquage_.ConnexionAu(e.X, e.Y); g != nullptr && route)
                f_.DessinerGuide(*g, 1);
            // Marquer looks the connection up again and gives the alert if there is none, in which
            // case the surface is not redrawn.
            if (marquage_.Marquer(e.X, e.Y, route) != nullptr)
                f_.SB->Invalider();
        }
        return;
    default:
        return;
    }
}

} // namespace editor
