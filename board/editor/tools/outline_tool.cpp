// The outline tools: the outline drawn side by side, side drags and corner
// insertion, side deletion.
#include "board/editor/tools/outline_tool.h"
#include "board/editor/tools/tracks_tool.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <memory>

namespace editor {

using enum model::TMode;
using platform::TPoint;
using TGenre = TEvenementOutil::TGenre;

// First is true while no outline is under way and Valide while a ghost side follows the cursor.
// The first press only anchors the side; each later left press adds b1 to the board and starts the
// next side from its end. With Bordure45 off, presses at (0,0) and (100,0) add that side and leave
// b1 at (100,0)-(100,0).
void TOutilBordure::Evenement(model::TMode mode, const TEvenementOutil& e) {
    if (mode != mBordureNew)
        return;
    const model::TOption& o = model::OptionCourante();
    const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    model::TBordure& b1 = b1_;
    auto versCurseur = [&] {
        if (o.Bordure45) {
            TPoint c{};
            model::PointCoude45(b1.A1, p, c);
            b1.A2 = c;
        } else {
            b1.A2 = p;
        }
        // Nw keeps the cursor's point, not the side's end, which can differ under Bordure45; a
        // later event at the same point is then recognised as no move.
        f_.Nw = p;
    };
    switch (e.Genre) {
    case TGenre::Appui:
        if (pistes::AppuiGauche(e)) {
            if (f_.First) {
                b1.A1 = p;
                b1.A2 = p;
                b1.Largeur = o.L_Bordure;
                f_.Nw = p;
                f_.Valide = true;
                f_.First = false;
                pistes_.AjouterFantome(b1);
                return;
            }
            // The ghost goes before b1 changes, so that it is taken away at the coordinates it was
            // drawn with.
            pistes_.EffacerFantomes();
            if (!(p == f_.Nw))
                versCurseur();
            foundation::TPositionSD pos{};
            // The search comes before the new side is added, or it would find that side's own end.
            // Sides fixed earlier are already in ListB, so coming back to the first corner ends
            // the outline too.
            const bool fin = f_.Vd->ListB.Chercher(b1.A2, 128, pos) != nullptr;
            f_.ExecuterCommande("Nouvelle bordure", [&] {
                auto copie = std::make_unique<model::TBordure>();
                copie->Assign(b1);
                f_.DessinerBordure(*f_.Vd->ListB.Add(std::move(copie)), 2);
                return true;
            });
            // At 45 degrees the side may stop short of the cursor, so the next one starts from its
            // real end to keep the outline joined.
            const TPoint depart = o.Bordure45 ? b1.A2 : p;
            b1.A1 = depart;
            b1.A2 = depart;
            f_.Nw = p;
            if (fin) {
                TerminerBordure();
                return;
            }
            pistes_.AjouterFantome(b1);
        } else if (pistes::Droit(e)) {
            if (f_.Valide)
                TerminerBordure();
            else
                f_.AfficherMenuAction();
        }
        return;
    case TGenre::Deplacement:
        if (f_.Valide && !(p == f_.Nw)) {
            pistes_.EffacerFantomes();
            versCurseur();
            pistes_.AjouterFantome(b1);
        }
        return;
    case TGenre::Terminer:
        TerminerBordure();
        return;
    default:
        return;
    }
}

// Sides already added stay on the board. b1_ needs no reset, since the next first press sets its
// ends and width again.
void TOutilBordure::TerminerBordure() {
    f_.Valide = false;
    f_.First = true;
    pistes_.EffacerFantomes();
}

void TOutilBordure::Glisser(int indiceDep, TChild::TPhaseGlisser phase, const TChoixObjet& choix,
                            const TEvenementOutil& e) {
    switch (phase) {
    case TChild::TPhaseGlisser::Debut: {
        if (!f_.Vd->ListB.IndexValide(choix.Indice))
            return;
        model::TBordure* b = f_.Vd->ListB.Items(choix.Indice);
        const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
        // Inserting a corner splits the side at p: (0,0)-(100,0) split at (40,10) becomes
        // (0,0)-(40,10) and (40,10)-(100,0).
        if (indiceDep == 10) {
            if (choix.Partie != 3) {
                model::AfficherStatutBip("il n'y a pas de bordure ici");
                f_.IndiceDep = 0;
                return;
            }
            f_.OuvrirChangementAction("Insérer un angle ( bordure )");
            f_.DessinerBordure(*b, 1);
            b1_.Assign(*b);
            // The old end is saved before A2 is overwritten, because the second half needs it.
            const TPoint fin = b->A2;
            b->A2 = p;
            auto nouvelle = std::make_unique<model::TBordure>(p, fin, b->Largeur);
            nouvelle->ColorBril = b->ColorBril;
            f_.Vd->ListB.Add(std::move(nouvelle));
            f_.ActionModifiee();
            pistes_.DebutGlisser(*b, 2, p, true);
            return;
        }
        f_.OuvrirChangementAction("Déplacer la bordure");
        pistes_.DebutGlisser(*b, choix.Partie, p, true);
        return;
    }
    case TChild::TPhaseGlisser::Suivre:
        if (f_.Valide)
            pistes_.SuivreGlisser(e);
        return;
    case TChild::TPhaseGlisser::Fin:
        if (f_.Valide)
            pistes_.FinGlisser();
        return;
    default:
        return;
    }
}

void TOutilBordure::SupprimerBordure(const TChoixObjet& choix) {
    // The value pistes::Supprimer returns is passed on as the command's own result.
    f_.ExecuterCommande("Supprimer la bordure", [&] {
        return pistes::Supprimer(f_, f_.Vd->ListB, choix.Indice,
                                 [this](const model::TBordure& b) { f_.DessinerBordure(b, 1); });
    });
}

} // namespace editor
