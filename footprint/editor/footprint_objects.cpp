// The modes that act on one object picked under the mouse: moving it
// (mDeplacer), modifying it through its dialog (mModifier) and deleting it
// (mSupprimer), with the cursor and the help of what lies under the mouse.
#include "footprint/designer_options.h"
#include "footprint/editor/footprint_modes.h"
#include "model/board_routines.h"

namespace footprint {

namespace {

using enum TMode;
using document::ClicDroit;
using document::ClicGauche;
using platform::TPoint;

// Shifts a point by an offset; the moves below apply it to the original coordinates, not to those
// of the copy.
TPoint Plus(TPoint a, TPoint d) {
    return {a.X + d.X, a.Y + d.Y};
}

// The cursor and the left text of the hover, by mode and by what is under
// the mouse; nothing under it gives the mode's own cursor.
struct TSurvol {
    // SurvolObjets sets the cursor in every case but leaves the status text as it is while Gauche
    // is empty. Droite is filled by one case only, the arc in modify mode, where the right button
    // has an action of its own.
    int Curseur = 0;
    const char* Gauche = "";
    const char* Droite = "";
};

// The delete mode is handled by the outer default, which has no case for a field because
// PrendreSous searches kOrdreSupprimer in that mode, and that order leaves the fields out.
TSurvol Survol(TMode mode, const TPrise& p) {
    using G = TGenreObjet;
    switch (mode) {
    case mDeplacer:
        switch (p.Genre) {
        case G::Champ:
            return {11, "Déplacer le champ"};
        case G::Pastille:
            return {8, "Déplacer la pastille"};
        case G::Arc:
            // Part 3, the body or the picked centre, moves the whole arc. Parts 1 and 2 are the
            // ends, where a drag changes Debut or Fin instead, hence the other text.
            return p.Partie == 3 ? TSurvol{9, "Deplacer l'arc"} : TSurvol{10, "Modifier l'arc"};
        case G::Contour:
            return p.Partie == 3 ? TSurvol{7, "Déplacer le contour"}
                                 : TSurvol{6, "Déplacer l'angle"};
        case G::Zone:
            // The last text stands for part 4, the inside: PrendreZone returns no part but 1, 3
            // and 4.
            return p.Partie == 1   ? TSurvol{13, "Déplacer l'angle"}
                   : p.Partie == 3 ? TSurvol{14, "Déplacer le côté"}
                                   : TSurvol{12, "Déplacer le contour fermé"};
        case G::Texte:
            return {21, "Déplacer le texte"};
        default:
            return {18};
        }
    case mModifier:
        switch (p.Genre) {
        case G::Champ:
            return {11, "Modifier le champ"};
        case G::Pastille:
            return {8, "Modifier la pastille"};
        case G::Arc:
            // Both buttons act on an arc: AppuiModifier calls the dialog with false for the left
            // one and with true for the right one.
            return {9, "Modifier l'épaisseur", "Modifier les dimensions"};
        case G::Contour:
            return {7, "Modifier le contour"};
        case G::Zone:
            return {12, "Modifier le contour fermé"};
        case G::Texte:
            return {21, "modifier le texte"};
        default:
            return {19};
        }
    default:
        switch (p.Genre) {
        case G::Pastille:
            return {8, "Supprimer la pastille"};
        case G::Arc:
            return {9, "Supprimer l'arc"};
        case G::Contour:
            return {7, "Supprimer le contour"};
        case G::Zone:
            return {12, "Supprimer le contour fermé"};
        case G::Texte:
            return {21, "Supprimer le texte"};
        default:
            return {20};
        }
    }
}

} // namespace

// Aucun for seul means no restriction, and the kinds are then tried in the order of the current
// mode. A given kind is tested alone, which lets AppuiSupprimer and AppuiModifier walk the orders
// themselves. Both paths apply Etat.Detection, so a kind that is filtered out is never returned.
TPrise TModesEmpreinte::PrendreSous(const document::TSouris& s, TGenreObjet seul) const {
    const TPoint p = Point(s, 4);
    const model::TComposant& c = hote_.Composant();
    const double accro = hote_.VueModes().Accro;
    const bool centre = OptionCourante().AfficherCentreArc;
    if (seul != TGenreObjet::Aucun)
        return PrendreGenre(c, Etat.Detection, p, accro, centre, seul);
    // The conditional needs one common type: kOrdreSupprimer is already a span, so the array
    // kOrdrePrise is wrapped in one.
    return Prendre(c, Etat.Detection, p, accro, centre,
                   Etat.Mode == mSupprimer ? kOrdreSupprimer
                                           : std::span<const TGenreObjet>(kOrdrePrise));
}

void TModesEmpreinte::SurvolObjets(const document::TSouris& s) {
    const TSurvol v = Survol(Etat.Mode, PrendreSous(s));
    hote_.DefinirCurseur(v.Curseur);
    if (*v.Gauche != 0)
        hote_.AfficherStatut(model::TexteAideSouris(v.Gauche, v.Droite, "Fin"));
}

// ---- Move

void TModesEmpreinte::AppuiDeplacer(const document::TSouris& s) {
    // The right button is tested first, so it opens the menu even during a drag. Etat.Valide marks
    // a drag in progress; a further left press is then ignored, which keeps the copies in dep_
    // intact.
    if (ClicDroit(s)) {
        OuvrirPopup(s);
        return;
    }
    if (!ClicGauche(s) || Etat.Valide)
        return;
    const TPrise prise = PrendreSous(s);
    if (!prise) {
        hote_.AfficherMessageStatut("il n'y a pas d'objet ici");
        return;
    }
    model::TComposant& c = hote_.Composant();
    // Emptied first because the contour case appends to its vectors, and because
    // DeplacementDeplacer tells a field from a text by whether dep_.Champ is set.
    dep_ = {};
    dep_.Prise = prise;
    // The shift is measured from here. A corner replaces it by its own position so that it lands
    // on the mouse point: a corner at (200, 300) dragged to (250, 300) shifts by (50, 0), even if
    // the press was a little beside it.
    dep_.Depart = Point(s);
    switch (prise.Genre) {
    case TGenreObjet::Pastille:
        // Here as for the other kinds, the drag changes a copy; the component keeps its values
        // until RelacheDeplacer.
        dep_.Pastille = Copie(*c.LPa[prise.Indice]);
        dep_.Depart = dep_.Pastille->Pos;
        break;
    case TGenreObjet::Arc:
        dep_.Arc = Copie(*c.LAr[prise.Indice]);
        break;
    case TGenreObjet::Zone:
        dep_.Zone = Copie(*c.LZo[prise.Indice]);
        if (prise.Partie == 1)
            dep_.Depart = dep_.Zone->LPt.GetPoint(prise.Ind1);
        break;
    case TGenreObjet::Texte: {
        dep_.Texte = Copie(*c.LTe[prise.Indice]);
        const TPoint e = document::CircuitVersEcran(hote_.VueModes(), dep_.Texte->Pos);
        // The grab offset is kept in screen units. With the mouse at X 110 and the text's position
        // drawn at X 100 it is 10, and each move subtracts it, so the text does not jump to the
        // mouse.
        dep_.Ecart = {s.X - e.X, s.Y - e.Y};
        break;
    }
    case TGenreObjet::Champ: {
        dep_.Champ = c.Champ[prise.Indice];
        dep_.Depart = dep_.Champ->Pos;
        const TPoint e = document::CircuitVersEcran(hote_.VueModes(), dep_.Champ->Pos);
        dep_.Ecart = {s.X - e.X, s.Y - e.Y};
        break;
    }
    case TGenreObjet::Contour: {
        const model::TContour& pris = *c.LCo[prise.Indice];
        // An end: every contour with an end on it, turned so that end is
        // its second. The body: the contour, and every other contour with an
        // end on one of its ends, that end turned to be its second.
        const bool bout = prise.Partie != 3;
        const TPoint e = prise.Partie == 1 ? pris.A1 : pris.A2;
        if (bout)
            dep_.Depart = e;
        for (int i = 0; i < c.LCo.Count(); ++i) {
            const model::TContour& o = *c.LCo[i];
            const bool lui = i == prise.Indice;
            bool prend = false;
            // Contours count as joined only when their coordinates are exactly equal; an end that
            // is merely close stays behind.
            if (bout)
                prend = o.A1 == e || o.A2 == e;
            else
                prend =
                    lui || o.A1 == pris.A1 || o.A2 == pris.A1 || o.A1 == pris.A2 || o.A2 == pris.A2;
            if (!prend)
                continue;
            auto copie = Copie(o);
            // Example for the body: (0, 0)-(100, 0) is picked and a neighbour runs (100, 0)-(100,
            // 50). Its A1 is the shared end, so it is turned to (100, 50)-(100, 0). A drag by (0,
            // 20) then moves its A2 to (100, 20) and leaves (100, 50) in place.
            if (bout ? copie->A1 == e : !lui && (copie->A1 == pris.A1 || copie->A1 == pris.A2))
                copie->Permuter();
            // Copied after the turn, so that the ends of Origines[k] match those of Contours[k].
            // The index stored beside the copy tells RelacheDeplacer which contour to write.
            dep_.Origines.push_back(Copie(*copie));
            dep_.Contours.emplace_back(i, std::move(copie));
        }
        break;
    }
    default:
        return;
    }
    // Set only once the copies exist, because RelacheDeplacer dereferences them on the strength of
    // this flag. The press itself then goes through the move code.
    Etat.Valide = true;
    DeplacementDeplacer(s);
}

void TModesEmpreinte::DeplacementDeplacer(const document::TSouris& s) {
    const TPoint p = Bloquer(Point(s), dep_.Depart, s.Shift);
    // A point equal to the last one is skipped. Texts and fields are exempt because their position
    // comes from the grab offset, and they make their own comparison below.
    if (dernierPoint_ == p && dep_.Prise.Genre != TGenreObjet::Texte &&
        dep_.Prise.Genre != TGenreObjet::Champ)
        return;
    // This is the whole shift since the press, so it is added to the untouched originals. Added to
    // the copy, successive shifts of 10 and 30 would give 40 instead of 30.
    const TPoint d{p.X - dep_.Depart.X, p.Y - dep_.Depart.Y};
    const model::TComposant& c = hote_.Composant();
    switch (dep_.Prise.Genre) {
    case TGenreObjet::Pastille:
        dep_.Pastille->Pos = p;
        break;
    case TGenreObjet::Arc: {
        const model::TArc& orig = *c.LAr[dep_.Prise.Indice];
        // An end leaves Pos alone and takes its new value from Alpha, at the same kind of point as
        // the hit test uses.
        if (dep_.Prise.Partie == 3)
            dep_.Arc->Pos = Plus(orig.Pos, d);
        else if (dep_.Prise.Partie == 1)
            dep_.Arc->Debut = orig.Alpha(Point(s, 4));
        else
            dep_.Arc->Fin = orig.Alpha(Point(s, 4));
        break;
    }
    case TGenreObjet::Zone: {
        const model::TZoneDessin& orig = *c.LZo[dep_.Prise.Indice];
        const int n = orig.NombrePoints();
        for (int k = 0; k < n; ++k) {
            // The inside moves every corner, a corner only itself, a side its two corners. The
            // modulo closes the outline: with n = 4, side 3 moves corners 3 and 0.
            const bool bouge = dep_.Prise.Partie == 4 ||
                               (dep_.Prise.Partie == 1 && k == dep_.Prise.Ind1) ||
                               (dep_.Prise.Partie == 3 &&
                                (k == dep_.Prise.Ind1 || k == (dep_.Prise.Ind1 + 1) % n));
            const TPoint o = orig.LPt.GetPoint(k);
            const TPoint q = bouge ? Plus(o, d) : o;
            dep_.Zone->GetPoint(k)->X = q.X;
            dep_.Zone->GetPoint(k)->Y = q.Y;
        }
        break;
    }
    case TGenreObjet::Texte:
    case TGenreObjet::Champ: {
        // Taken by a point of its own: it follows at the grab offset.
        TPoint t =
            document::EcranVersCircuit(hote_.VueModes(), s.X - dep_.Ecart.X, s.Y - dep_.Ecart.Y, 0);
        // Shift constrains a field only; a text ignores it.
        if (dep_.Champ)
            t = Bloquer(t, dep_.Depart, s.Shift);
        if (dernierPoint_ == t)
            return;
        (dep_.Champ ? dep_.Champ->Pos : dep_.Texte->Pos) = t;
        // Records t, not p. The return skips the shared ending, which would store p and spoil the
        // comparison above.
        dernierPoint_ = t;
        MontrerFantome(DessinDeplacement());
        return;
    }
    case TGenreObjet::Contour:
        for (std::size_t k = 0; k < dep_.Contours.size(); ++k) {
            model::TContour& m = *dep_.Contours[k].second;
            const model::TContour& o = *dep_.Origines[k];
            // For an end, each copy has the shared end as its A2, so one assignment keeps them all
            // joined. For the body, the picked contour moves both ends and its neighbours only A2.
            if (dep_.Prise.Partie != 3) {
                m.A2 = p;
            } else if (dep_.Contours[k].first == dep_.Prise.Indice) {
                m.A1 = Plus(o.A1, d);
                m.A2 = Plus(o.A2, d);
            } else {
                m.A2 = Plus(o.A2, d);
            }
        }
        break;
    default:
        return;
    }
    dernierPoint_ = p;
    MontrerFantome(DessinDeplacement());
}

// Draws from the copies in dep_, so AppuiDeplacer must first have filled the one that matches the
// kind.
document::TDessinCalque TModesEmpreinte::DessinDeplacement() const {
    switch (dep_.Prise.Genre) {
    case TGenreObjet::Pastille:
        return DessinPastille(*dep_.Pastille);
    case TGenreObjet::Arc:
        return DessinArc(*dep_.Arc);
    case TGenreObjet::Texte:
        return DessinTexte(*dep_.Texte);
    case TGenreObjet::Champ: {
        const std::array<TPoint, 4> k =
            CadreTexteDe(dep_.Champ->Pos, dep_.Champ->Text, dep_.Champ->Police, dep_.Champ->AlignH);
        // The first corner is repeated to close the frame.
        return DessinLignes({k[0], k[1], k[2], k[3], k[0]});
    }
    case TGenreObjet::Zone: {
        std::vector<TPoint> points;
        dep_.Zone->RemplirTableau(points);
        return DessinLignes(std::move(points));
    }
    default: {
        std::vector<document::TDessinCalque> dessins;
        for (const auto& [i, c] : dep_.Contours)
            dessins.push_back(DessinContour(*c));
        // Captured by value, since the returned function outlives the local vector.
        return [dessins](platform::Canvas& canvas) {
            for (const document::TDessinCalque& d : dessins)
                d(canvas);
        };
    }
    }
}

// Ends the drag by writing the copies into the component inside one command; without a drag in
// progress it does nothing.
void TModesEmpreinte::RelacheDeplacer() {
    if (!Etat.Valide)
        return;
    EffacerFantome();
    Etat.Valide = false;
    // Indexed by TGenreObjet, so the order must follow the enum. The first entry belongs to Aucun,
    // which never starts a drag.
    static constexpr const char* kLibelles[] = {"",
                                                "Déplacer une pastille",
                                                "Déplacer un contour",
                                                "Déplacer un arc",
                                                "Déplacer un champ",
                                                "Déplacer un contour fermé",
                                                "Déplacer un texte"};
    const TPrise prise = dep_.Prise;
    model::TComposant& c = hote_.Composant();
    hote_.Commande(kLibelles[static_cast<int>(prise.Genre)], [&] {
        switch (prise.Genre) {
        case TGenreObjet::Pastille:
            // Pads, texts and fields take back their position alone, while arcs and closed
            // contours take the whole copy.
            c.LPa[prise.Indice]->Pos = dep_.Pastille->Pos;
            break;
        case TGenreObjet::Arc:
            c.LAr[prise.Indice]->Assign(*dep_.Arc);
            break;
        case TGenreObjet::Zone:
            c.LZo[prise.Indice]->Assign(*dep_.Zone);
            break;
        case TGenreObjet::Texte:
            c.LTe[prise.Indice]->Pos = dep_.Texte->Pos;
            break;
        case TGenreObjet::Champ:
            c.Champ[prise.Indice].Pos = dep_.Champ->Pos;
            break;
        case TGenreObjet::Contour:
            // A neighbour turned at the press is written back turned, so its two ends stay
            // exchanged in the list.
            for (const auto& [i, m] : dep_.Contours) {
                c.LCo[i]->A1 = m->A1;
                c.LCo[i]->A2 = m->A2;
            }
            break;
        default:
            return false;
        }
        return true;
    });
    // Cleared last, because the callback above reads these copies.
    dep_ = {};
}

// ---- Delete

void TModesEmpreinte::AppuiSupprimer(const document::TSouris& s) {
    if (ClicDroit(s)) {
        OuvrirPopup(s);
        return;
    }
    if (!ClicGauche(s))
        return;
    // Also indexed by TGenreObjet; the fourth kind, the field, has no name because kOrdreSupprimer
    // does not contain it.
    static constexpr const char* kNoms[] = {"", "la pastille", "le contour", "l'arc",
                                            "", "la zone",     "le texte"};
    // Kinds are picked one at a time so that a refusal can go on at the same point: where a pad
    // lies over a contour, No to the pad leads to the question about the contour.
    for (TGenreObjet g : kOrdreSupprimer) {
        const TPrise prise = PrendreSous(s, g);
        if (!prise)
            continue;
        const std::string nom = kNoms[static_cast<int>(g)];
        // The snapshot of the deletion, and with the confirmation a second
        // one before the question; No leaves both and tries the next kind.
        if (OptionCourante().ConfirmerDelete) {
            hote_.Commande(nom, [] { return true; });
            hote_.Commande("Supprimer " + nom, [] { return true; });
            if (!hote_.Confirmer("Supprimer " + nom + " ?"))
                continue;
        }
        model::TComposant& c = hote_.Composant();
        hote_.Commande(OptionCourante().ConfirmerDelete ? "" : nom, [&] {
            switch (g) {
            case TGenreObjet::Pastille:
                c.LPa.FreeDelete(prise.Indice);
                break;
            case TGenreObjet::Arc:
                c.LAr.FreeDelete(prise.Indice);
                break;
            case TGenreObjet::Contour:
                c.LCo.FreeDelete(prise.Indice);
                break;
            case TGenreObjet::Zone:
                c.LZo.FreeDelete(prise.Indice);
                break;
            // Only the text is left here: the order holds five kinds and four have their own case.
            default:
                c.LTe.FreeDelete(prise.Indice);
                break;
            }
            return true;
        });
        // One click deletes at most one object.
        return;
    }
    hote_.AfficherMessageStatut("Pas d'objet ici");
}

// ---- Modify

void TModesEmpreinte::AppuiModifier(const document::TSouris& s) {
    // The left button modifies whatever is hit first; the right one modifies an arc or, failing
    // that, opens the menu.
    const bool gauche = ClicGauche(s);
    const bool droit = ClicDroit(s);
    if (!gauche && !droit)
        return;
    TPrise prise;
    for (TGenreObjet g : kOrdrePrise) {
        // The arc takes either button, the other kinds the left one.
        if (g != TGenreObjet::Arc && !gauche)
            continue;
        // A miss overwrites prise with an empty pick, so after the loop it holds either the hit
        // that stopped it or nothing.
        if ((prise = PrendreSous(s, g)))
            break;
    }
    if (!prise) {
        if (droit)
            OuvrirPopup(s);
        return;
    }
    if (prise.Genre == TGenreObjet::Arc && droit) {
        // The arc dialog changes the arc: its snapshot, like every other
        // modification.
        hote_.Commande("Modifier un arc", [&] { return hote_.DialogueModifier(prise, true); });
        return;
    }
    // Nothing is redrawn when the dialog returns false. For a pad, SetDiversFace runs before the
    // redraw so that the drawing comes after its effect.
    if (hote_.DialogueModifier(prise, false)) {
        if (prise.Genre == TGenreObjet::Pastille)
            hote_.Composant().SetDiversFace();
        hote_.Redessiner();
    }
}

} // namespace footprint
