// The hand routing tools: the free track, the routing of a connection, the
// keys of a track under way, vias and straps, corner insertion, track and
// outline drags, the width popup.
#include "board/editor/tools/tracks_tool.h"
#include "board/editor/child.h"
#include "board/editor/commands/file_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/frame_pictures.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/outline_tool.h"
#include "board/editor/tools/planes_tool.h"
#include "board/editor/tools/popup_menu.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace editor {

using enum model::TMode;
using platform::TPoint;
using TGenre = TEvenementOutil::TGenre;

namespace pistes {

// The shift state must be the left button and nothing else, so a press with Ctrl or Shift held is
// not taken.
bool AppuiGauche(const TEvenementOutil& e) {
    return e.Bouton == TBoutonSouris::Gauche && e.Shift == platform::ssLeft;
}

// As strict as the left test: a right press with a modifier key held does not count.
bool Droit(const TEvenementOutil& e) {
    return e.Bouton == TBoutonSouris::Droit && e.Shift == platform::ssRight;
}

// True for an explicit yes only; whatever other answer the box returns counts as a refusal.
bool Oui(const std::string& question) {
    return foundation::AfficherMessage(question, foundation::TTypeMessage::Confirmation,
                                       foundation::TBoutonsMessage::OuiNon) ==
           foundation::TReponseMessage::Oui;
}

// The menu opens 50 pixels left of the cursor and 20 above it, so the pointer lands inside it.
// popup() returns at once, so the choice arrives later through the actions' signals and the
// segment concerned has to be kept in S0_mem meanwhile.
void OuvrirPopup(QMenu* m) {
    m->popup(QCursor::pos() - QPoint(50, 20));
}

// The caller owns the copy, which is ready to be moved into ListS.
std::unique_ptr<model::TSegment> Copie(const model::TSegment& s) {
    auto c = std::make_unique<model::TSegment>();
    c->Assign(s);
    return c;
}

} // namespace pistes

using namespace pistes;

namespace {

// Accepts a left press whose shift state holds nothing beyond the left button and the modifiers
// named in autres. With ssCtrl passed, Ctrl+left is accepted but Shift+left is refused; with the
// default, both are refused.
bool Gauche(const TEvenementOutil& e, platform::TShiftState autres = 0) {
    return e.Bouton == TBoutonSouris::Gauche && (e.Shift & ~(platform::ssLeft | autres)) == 0;
}

// Every field the routing relies on is set again, net and attribute included, so nothing of the
// previous leg survives in a reused work segment.
void Regler(model::TSegment& s, TPoint a1, TPoint a2, int32_t piste, model::TFace face,
            int32_t largeur) {
    s.A1 = a1;
    s.A2 = a2;
    s.Reseau = 0;
    s.Piste = piste;
    s.Face = face;
    s.Largeur = largeur;
    s.Attribut = model::kAttNone;
}

} // namespace

TOutilPistes::TOutilPistes(TChild& fenetre) : f_(fenetre) {
    // The default pad and the strap pad: round, 150 x 150, both faces.
    Defaut_Pastille.Numero = 1;
    // Both pads start alike. PoserVia and PoserStrap write the diameters and the hole from the
    // options again at each use.
    Defaut_Pastille.DimCu = {150, 150, model::TForme::fRonde};
    Defaut_Pastille.DimCo = {150, 150, model::TForme::fRonde};
    Defaut_Pastille.Face = model::kSetCuCo;
    Defaut_Pastille.FaceIdem = true;
    PastilleStrap.Assign(Defaut_Pastille);
}

// Nothing is drawn or erased here: the pointers may already refer to objects that are gone, so
// they are only dropped. The copies and ghosts owned by the tool are released with them.
void TOutilPistes::Oublier() {
    S0_mem = nullptr;
    P_debut = P_fin = nullptr;
    G0_mem = nullptr;
    fantomes_.clear();
    modifie_ = composantAjoute_ = instantaneEnAttente_ = corps_ = false;
    reels_.clear();
    copies_.clear();
    debutStrap_ = {};
    pastillesRoutage_.Clear();
    guidesRoutage_.Clear();
}

// ---- Ghosts and small helpers

void TOutilPistes::DessinerA1A2(const model::TAncetre& objet, int mode) {
    // The drawing call is chosen by the object's real type, and a type not listed draws nothing.
    // In this tool mode 0 is used for ghosts, where a second identical drawing takes the first one
    // away, 1 to erase, 2 to draw normally, and 3 and 4 to mark.
    if (const auto* s = dynamic_cast<const model::TSegment*>(&objet))
        f_.DessinerSegment(*s, mode);
    else if (const auto* b = dynamic_cast<const model::TBordure*>(&objet))
        f_.DessinerBordure(*b, mode);
    else if (const auto* g = dynamic_cast<const model::TGuide*>(&objet))
        f_.DessinerGuide(*g, mode);
    else if (const auto* c = dynamic_cast<const model::TContour*>(&objet))
        f_.DessinerContour(*c, mode, model::OptionCourante().Couleur[5]);
}

// The ghost is drawn from a private duplicate, because S1, S3, G1 and the strap line change before
// the ghost is erased and the erasing must repeat exactly the same drawing. The closure shares
// ownership of that duplicate, which lives until the list is cleared.
void TOutilPistes::AjouterFantome(const model::TAncetre& objet) {
    std::shared_ptr<model::TAncetre> copie(objet.Dupliquer());
    DessinerA1A2(*copie, 0);
    fantomes_.push_back([this, copie] { DessinerA1A2(*copie, 0); });
}

void TOutilPistes::EffacerFantomes() {
    // A view change clears the overlay: the ghosts are then gone already.
    if (!f_.Calque().IsVide())
        for (const auto& f : fantomes_)
            f();
    // The list is emptied even when nothing had to be redrawn, so a second call in a row draws
    // nothing and cannot bring the ghosts back.
    fantomes_.clear();
}

void TOutilPistes::DefinirCurseurOK(bool ok) {
    f_.SB->viewport()->setCursor(ok ? Curseur(kPremierCurseur) : QCursor(Qt::ArrowCursor));
}

// The centre must match p exactly and the pad must exist on the active face; there is no
// tolerance. The first match in component order wins, and null means that no pad is centred there.
model::TPastille* TOutilPistes::PastilleCentreeAu(TPoint p) {
    for (model::TComposant* c : f_.Vd->ListC)
        for (model::TPastille* pa : c->LPa)
            if (pa->Pos == p && pa->IsSurFace(f_.Face))
                return pa;
    return nullptr;
}

// ---- The legs of a track under way

void TOutilPistes::CalculerJambes(TPoint p) {
    // With the 45 degree option the way to p is split at an elbow c: S1 runs from the fixed start
    // to c and S3 from c to p. Without it S1 goes straight to p and S3 shrinks to a point there,
    // which FixerJambes never places.
    if (model::OptionCourante().Piste45) {
        TPoint c{};
        model::PointCoude45(S1.A1, p, c);
        S1.A2 = c;
        S3.A1 = c;
        S3.A2 = p;
    } else {
        S1.A2 = p;
        S3.A1 = p;
        S3.A2 = p;
    }
    // Remembering p lets the move handlers skip an event that stays on the same board point.
    f_.Nw = p;
}

// S3 gets a ghost only in 45 degree mode, as it has no length otherwise.
void TOutilPistes::DessinerJambes() {
    AjouterFantome(S1);
    if (model::OptionCourante().Piste45)
        AjouterFantome(S3);
}

// Both legs restart as points at p with the face and width current at this moment. A change of
// face or width therefore shows from the next leg on, and the caller must switch the face before
// calling.
void TOutilPistes::NouvelleJambe(TPoint p) {
    Regler(S1, p, p, pisteEnCours_, f_.Face, f_.Largeur);
    S3.Assign(S1);
    f_.Nw = p;
}

// Turns the ghost legs into real segments of the board and returns those added, S3 before S1, so
// that a caller can take them back. The list owns them. With memeNul S1 is placed even when it has
// no length; S3 is placed only if it has one.
std::vector<model::TSegment*> TOutilPistes::FixerJambes(TPoint p, bool memeNul) {
    // The legs as a move to p would have left them.
    if (!(p == f_.Nw))
        CalculerJambes(p);
    const bool p45 = model::OptionCourante().Piste45;
    std::vector<model::TSegment*> ajoutes;
    if (!p45)
        S1.A2 = p;
    if (p45 && !S3.IsPoint()) {
        S3.Piste = pisteEnCours_;
        ajoutes.push_back(f_.Vd->ListS.Add(Copie(S3)));
    }
    // S2 keeps the last first leg, which TerminerPiste draws once more when the track ends.
    S2.Assign(S1);
    S1.Piste = pisteEnCours_;
    if (memeNul || !S1.IsPoint())
        ajoutes.push_back(f_.Vd->ListS.Add(Copie(S1)));
    // Without a new segment the board is not marked as modified, which later lets LacherInstantane
    // drop the undo level.
    if (!ajoutes.empty()) {
        modifie_ = true;
        f_.ActionModifiee();
        for (model::TSegment* s : ajoutes)
            f_.DessinerSegment(*s, 2);
    }
    return ajoutes;
}

// ---- The group of the track modes

void TOutilPistes::Evenement(model::TMode mode, const TEvenementOutil& e) {
    // Keys are handled before the mode is looked at, so T, C and S go through the same path in
    // each mode of the group.
    if (e.Genre == TGenre::Touche) {
        Touche(e);
        return;
    }
    switch (mode) {
    case mPisteNew:
        PisteNew(e);
        break;
    case mGuideRouter:
        GuideRouter(e);
        break;
    case mChangerLargeur:
        LargeurSegment(e);
        break;
    case mAngleInserer:
        AngleInserer(e);
        break;
    default:
        break;
    }
}

void TOutilPistes::Touche(const TEvenementOutil& e) {
    // Keys act only while something is under way; this is why PoserStrap sets Valide again after
    // ending a free track.
    if (!f_.Valide)
        return;
    const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    switch (e.Touche) {
    // T and C are ignored while a strap waits for its second end. S is not: the same key gives the
    // first end and then the second.
    case U'T':
        if (!f_.StrapEnCours)
            FinirSurPastilleProche(e.Curseur);
        break;
    case U'C':
        if (!f_.StrapEnCours)
            ChangerFacePiste(p);
        break;
    case U'S':
        PoserStrap(p);
        break;
    default:
        break;
    }
}

// ---- Free track

void TOutilPistes::PisteNew(const TEvenementOutil& e) {
    const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    switch (e.Genre) {
    case TGenre::Appui:
        // Once a strap is started, presses are ignored until key S gives its second end.
        // PoserStrap counts on this order and simulates its press before raising StrapEnCours.
        if (f_.StrapEnCours)
            return;
        if (Gauche(e, platform::ssCtrl)) {
            // The first press opens the undo level and reserves a track number. The start is moved
            // to the centre of the pad found under the cursor, unless Ctrl is held, which keeps
            // the exact point p.
            if (f_.First) {
                f_.OuvrirChangementAction("Nouvelle piste");
                modifie_ = false;
                composantAjoute_ = false;
                instantaneEnAttente_ = true;
                pisteEnCours_ = f_.Vd->ListS.NewPiste();
                TPoint depart = p;
                if ((e.Shift & platform::ssCtrl) == 0)
                    if (model::TPastille* pa = f_.ChercherPastille({e.X, e.Y}))
                        depart = pa->Pos;
                NouvelleJambe(depart);
                S2.Assign(S1);
                f_.Valide = true;
                f_.First = false;
                DessinerJambes();
                return;
            }
            EffacerFantomes();
            // Later presses fix the legs shown. S1 and S3 still hold their ends afterwards, and
            // the tests below read them.
            FixerJambes(p, false);
            // A press that added no length does not end the track, so a second click on the
            // starting pad leaves it open instead of closing it at once.
            const bool longueur =
                !S1.IsPoint() || (model::OptionCourante().Piste45 && !S3.IsPoint());
            const TPoint fin = model::OptionCourante().Piste45 ? S3.A2 : S1.A2;
            if (longueur && PastilleCentreeAu(p) != nullptr) {
                TerminerPiste();
                return;
            }
            // The next leg starts where the last one ended, which is the end of S3 in 45 degree
            // mode and of S1 otherwise.
            NouvelleJambe(fin);
            DessinerJambes();
        } else if (Droit(e)) {
            // The right button ends a track under way, and the legs still shown as ghosts are not
            // placed. With nothing under way it opens the action menu.
            if (f_.Valide)
                TerminerPiste();
            else
                f_.AfficherMenuAction();
        }
        return;
    case TGenre::Deplacement: {
        const bool ctrl = (e.Shift & platform::ssCtrl) != 0;
        // The cursor follows the same rule as the first press: with Ctrl only an exact pad centre
        // counts, without it a pad found under the cursor is enough.
        DefinirCurseurOK(ctrl ? PastilleCentreeAu(p) != nullptr
                              : f_.ChercherPastille({e.X, e.Y}) != nullptr);
        // While a strap is being placed only its line follows the cursor; the track's legs are no
        // longer shown.
        if (f_.StrapEnCours) {
            if (!(p == f_.CStrap.A2)) {
                EffacerFantomes();
                f_.CStrap.A2 = p;
                AjouterFantome(f_.CStrap);
            }
            return;
        }
        if (f_.Valide && !(p == f_.Nw)) {
            EffacerFantomes();
            CalculerJambes(p);
            DessinerJambes();
        }
        return;
    }
    // An end asked from outside keeps the segments already placed, unlike the routing of a
    // connection, which removes them.
    case TGenre::Terminer:
        TerminerPiste();
        return;
    default:
        return;
    }
}

// Whatever was still a ghost is erased and lost; only legs fixed earlier remain. The undo level is
// settled last, from the flags gathered since the first press.
void TOutilPistes::TerminerPiste() {
    f_.First = true;
    EffacerFantomes();
    if (f_.Valide)
        f_.DessinerSegment(S2, 2);
    f_.Valide = false;
    f_.StrapEnCours = false;
    LacherInstantane();
}

void TOutilPistes::LacherInstantane() {
    // A track that changed nothing leaves no undo level.
    if (instantaneEnAttente_) {
        // Either a segment or a component added is enough to keep the level; with neither, the
        // opened action is abandoned.
        if (!modifie_ && !composantAjoute_)
            f_.AbandonnerChangementAction();
        else
            f_.ValiderChangementAction();
    }
    // Clearing the flags makes a second call without effect until another track opens its own
    // level.
    instantaneEnAttente_ = false;
    modifie_ = false;
    composantAjoute_ = false;
}

// ---- Routing a connection

void TOutilPistes::GuideRouter(const TEvenementOutil& e) {
    // Routing follows the free track's pattern, with a rubber band G1 added from the cursor to a
    // pad of the net. G0_mem points to the board's own connection, G2 is an unturned copy of it,
    // and G1 is a working copy that may be turned and moved freely.
    const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    const model::TOption& o = model::OptionCourante();
    switch (e.Genre) {
    case TGenre::Appui: {
        if (f_.StrapEnCours)
            return;
        if (Gauche(e) && f_.First) {
            pisteEnCours_ = f_.Vd->ListS.NewPiste();
            foundation::TPositionSD pos{};
            model::TGuide* g = f_.Vd->ListG.Chercher(f_.EcranVersCircuit(e.X, e.Y, 4), pos);
            // The search comes before the undo level is opened, so a click beside the connections
            // leaves neither a level nor a routing under way.
            if (g == nullptr) {
                model::AfficherStatutBip("il n'y a pas de connexion ici");
                return;
            }
            f_.OuvrirChangementAction("Router une connexion");
            modifie_ = false;
            composantAjoute_ = false;
            instantaneEnAttente_ = true;
            DefinirCurseurOK(false);
            f_.Valide = true;
            f_.First = false;
            G0_mem = g;
            G2.Assign(*g);
            pastillesRoutage_.Clear();
            f_.Vd->ListC.ChercherPastilleDeReseau(g->Reseau, pastillesRoutage_);
            guidesRoutage_.Clear();
            f_.Vd->ListG.ChercherGuideDeReseau(g->Reseau, guidesRoutage_);
            // The pads and connections of the net are marked in the overlay. FinRoutageCommune
            // removes all these marks at once by clearing it.
            for (const model::TPastille* x : pastillesRoutage_)
                f_.DessinerPastille(*x, 3);
            for (const model::TGuide* x : guidesRoutage_)
                f_.DessinerGuide(*x, 3);
            const TPoint clic = f_.EcranVersCircuit(e.X, e.Y, 4);
            // Routing starts from the end nearer to the click. With the click 300 from A1 and 500
            // from A2, 500 > 300 holds and the start is A1; at equal distances the test fails and
            // the start is A2.
            const bool depuisA1 =
                foundation::DistanceEntre(clic, g->A2) > foundation::DistanceEntre(clic, g->A1);
            G1.Assign(*g);
            if (!depuisA1)
                G1.Permuter();
            // After the possible turn, the first end of G1 is the start and the second the target.
            // Either search may give null, so both pointers are tested before use.
            P_debut = f_.Vd->ListC.ChercherPastille(G1.ID1, G1.P1);
            P_fin = f_.Vd->ListC.ChercherPastille(G1.ID2, G1.P2);
            if (P_fin != nullptr)
                f_.DessinerPastille(*P_fin, 4);
            NouvelleJambe(G1.A1);
            S2.Assign(S1);
            // The band's first end leaves the starting pad to follow the cursor. Visible and CMSOK
            // are forced on the copy only; the board's connection is untouched.
            G1.A1 = p;
            G1.Visible = true;
            G1.CMSOK = true;
            DessinerJambes();
            AjouterFantome(G1);
            return;
        }
        if (Gauche(e) && f_.Valide) {
            EffacerFantomes();
            // With memeNul set at least S1 is added at each press, even without length, so the
            // list is never empty here.
            std::vector<model::TSegment*> ajoutes = FixerJambes(p, true);
            const TPoint fin = o.Piste45 ? S3.A2 : S1.A2;
            model::TPastille* pa = PastilleCentreeAu(fin);
            // The target becomes the pad actually reached, or null on a free point;
            // TerminerRoutage then uses it to decide which connections are done.
            P_fin = pa;
            // The question is asked only for a pad outside the net, and only if the option wants
            // the warning; otherwise such a pad ends the routing like one of the net.
            if (pa != nullptr && !pastillesRoutage_.IsDansListe(pa) && o.Guide.Avertir &&
                !Oui("Attention, cette pastille semble appartenir à un autre réseau.\rTerminer "
                     "la piste sur cette pastille ?")) {
                // This press's legs go, and the routing goes on from the
                // start of the current leg.
                for (auto it = ajoutes.rbegin(); it != ajoutes.rend(); ++it) {
                    f_.DessinerSegment(**it, 1);
                    f_.Vd->ListS.FreeDelete(*it);
                }
                f_.ChangerRevision();
                // S1 still has its original start, since FixerJambes put copies into the board.
                // Both legs collapse there and wait for the next move.
                NouvelleJambe(S1.A1);
                DessinerJambes();
                AjouterFantome(G1);
                return;
            }
            if (pa != nullptr) {
                TerminerRoutage(true);
                return;
            }
            NouvelleJambe(fin);
            DessinerJambes();
            AjouterFantome(G1);
            return;
        }
        if (Droit(e)) {
            if (!f_.Valide) {
                f_.AfficherMenuAction();
                return;
            }
            // The routing stops; the legs placed stay.
            EffacerFantomes();
            f_.Valide = false;
            f_.First = true;
            // G0_mem points into the board's list without owning anything, so its presence is
            // checked before it is used.
            if (G0_mem != nullptr && f_.Vd->ListG.IsDansListe(G0_mem)) {
                // The connection is first erased and marked as routed. If the option does not
                // count a stopped routing as done, the second call puts it back to unrouted and
                // draws it again.
                MarquerRoute(*G0_mem, true);
                if (!o.Guide.Fait)
                    MarquerRoute(*G0_mem, false);
                if (o.Guide.Fait || modifie_)
                    f_.ActionModifiee();
            }
            // Marking the connection as done changes the board even when no leg was placed, so the
            // undo level must be kept.
            if (o.Guide.Fait)
                modifie_ = true;
            // The marks and lists are cleared before the undo level is settled, as in the other
            // ways out of a routing.
            FinRoutageCommune();
            LacherInstantane();
        }
        return;
    }
    case TGenre::Deplacement:
        // Before the first press the cursor only tells whether a connection lies under it.
        if (!f_.Valide) {
            foundation::TPositionSD pos{};
            DefinirCurseurOK(f_.Vd->ListG.Chercher(f_.EcranVersCircuit(e.X, e.Y, 4), pos) !=
                             nullptr);
            return;
        }
        DefinirCurseurOK(PastilleCentreeAu(p) != nullptr);
        if (f_.StrapEnCours) {
            // The strap line and the rubber band move together, so that the band starts from the
            // strap's free end.
            if (!(p == f_.CStrap.A2)) {
                EffacerFantomes();
                f_.CStrap.A2 = p;
                AjouterFantome(f_.CStrap);
                G1.A1 = p;
                AjouterFantome(G1);
            }
            return;
        }
        if (!(p == f_.Nw)) {
            EffacerFantomes();
            CalculerJambes(p);
            G1.A1 = o.Piste45 ? S3.A2 : S1.A2;
            // The rubber band to the net's pad nearest to the cursor.
            model::TPastille* proche = nullptr;
            double best = std::numeric_limits<double>::max();
            // The starting pad is left out, otherwise the band would point back to it at the
            // beginning. With other pads at 900, 400 and 650 the one at 400 is taken; if the net
            // has no other pad, the band keeps its last target.
            for (model::TPastille* x : pastillesRoutage_) {
                if (x == P_debut)
                    continue;
                const double d = foundation::DistanceEntre(p, x->Pos);
                if (d < best) {
                    best = d;
                    proche = x;
                }
            }
            if (proche != nullptr)
                G1.A2 = proche->Pos;
            DessinerJambes();
            AjouterFantome(G1);
        }
        return;
    case TGenre::Terminer:
        // An end asked from outside counts as a failure: the track's segments are removed.
        TerminerRoutage(false);
        return;
    default:
        return;
    }
}

// The connection is erased while it is still visible, and drawn only once it is visible again.
// Both directions change the revision, as the state belongs to the board.
void TOutilPistes::MarquerRoute(model::TGuide& g, bool route) {
    if (route) {
        f_.DessinerGuide(g, 1);
        g.StateR = model::TStateRoutage::srFait;
        g.Visible = false;
    } else {
        g.StateR = model::TStateRoutage::srNone;
        g.Visible = true;
        f_.DessinerGuide(g, 2);
    }
    f_.ChangerRevision();
}

void TOutilPistes::FinRoutageCommune() {
    // The net's pads and connections lose their routing marks: the overlay
    // holds nothing else now (the ghosts are gone), and one repaint shows
    // them normally however large the net is.
    EffacerFantomes();
    f_.Calque().Effacer();
    f_.SB->Invalider();
    pastillesRoutage_.Clear();
    guidesRoutage_.Clear();
    // A strap whose second end was not given is forgotten too.
    f_.StrapEnCours = false;
}

void TOutilPistes::TerminerRoutage(bool succes) {
    f_.Valide = false;
    f_.First = true;
    EffacerFantomes();
    if (succes) {
        f_.DessinerSegment(S1, 2);
        const TPoint a = P_debut != nullptr ? P_debut->Pos : G2.A1;
        const TPoint b = P_fin != nullptr ? P_fin->Pos : G2.A2;
        // Each connection of the net that joins the two points is marked, not just the one picked.
        // Its presence in the list is checked again because the list was gathered at the first
        // press.
        for (model::TGuide* g : guidesRoutage_)
            if (f_.Vd->ListG.IsDansListe(g) && g->SurLesPoints(a, b))
                MarquerRoute(*g, true);
        f_.ActionModifiee();
        modifie_ = true;
    } else {
        model::AfficherStatutBip("La piste n'est pas terminée");
        // The segments are found by the number reserved at the first press, so other tracks are
        // left alone. The connection picked is then drawn again, as it remains to be routed.
        EffacerPiste(pisteEnCours_);
        if (G0_mem != nullptr && f_.Vd->ListG.IsDansListe(G0_mem))
            f_.DessinerGuide(*G0_mem, 2);
        // Only the segments were added, and they are gone.
        modifie_ = false;
    }
    // composantAjoute_ is left as it stands on both paths, so a via or a strap placed during the
    // routing still keeps the undo level.
    FinRoutageCommune();
    LacherInstantane();
}

// ---- Keys T, C and S

void TOutilPistes::FinirSurPastilleProche(TPoint curseur) {
    // Goes through all the pads of the active face, whatever their net, and ends the track on the
    // one whose centre is nearest to curseur. If the face has no pad, nothing is changed and the
    // track goes on.
    if (!f_.Valide || f_.StrapEnCours)
        return;
    model::TPastille* proche = nullptr;
    double best = std::numeric_limits<double>::max();
    for (model::TComposant* c : f_.Vd->ListC)
        for (model::TPastille* pa : c->LPa)
            if (pa->IsSurFace(f_.Face)) {
                const double d = foundation::DistanceEntre(curseur, pa->Pos);
                if (d < best) {
                    best = d;
                    proche = pa;
                }
            }
    if (proche == nullptr)
        return;
    EffacerFantomes();
    // The last leg is one straight segment from the start of S1 to the pad; the elbow and S3 are
    // not used, even in 45 degree mode.
    S1.A2 = proche->Pos;
    S1.Piste = pisteEnCours_;
    f_.DessinerSegment(*f_.Vd->ListS.Add(Copie(S1)), 2);
    S2.Assign(S1);
    modifie_ = true;
    f_.ActionModifiee();
    f_.First = true;
    f_.Valide = false;
    // In routing mode the picked connection is marked as routed, whatever pad was the nearest.
    if (f_.Mode == mGuideRouter) {
        if (G0_mem != nullptr && f_.Vd->ListG.IsDansListe(G0_mem))
            MarquerRoute(*G0_mem, true);
        FinRoutageCommune();
    }
    LacherInstantane();
}

// The opposite face must be visible, otherwise the change is refused before anything is erased or
// placed. When accepted, the legs up to p are fixed on the old face and a new pair starts at p on
// the other.
void TOutilPistes::ChangerFacePiste(TPoint p) {
    using model::TFace;
    const uint8_t vis = f_.Vd->CVis.Face;
    if (f_.Face == TFace::fCu && !model::FaceDansSet(TFace::fCo, vis)) {
        model::AfficherStatutBip(model::TexteFace(TFace::fCo, 1, true) + " " + "n'est pas visible");
        return;
    }
    if (f_.Face == TFace::fCo && !model::FaceDansSet(TFace::fCu, vis)) {
        model::AfficherStatutBip(model::TexteFace(TFace::fCu, 1, true) + " " + "n'est pas visible");
        return;
    }
    EffacerFantomes();
    // A pad centred on p already joins the faces for the track, so no via is added. The test runs
    // before the switch and therefore looks at the old face.
    if (PastilleCentreeAu(p) == nullptr)
        PoserVia(p, pisteEnCours_);
    FixerJambes(p, true);
    f_.CommandesVue().ChangerFaceActive(f_.Face == TFace::fCu ? TFace::fCo : TFace::fCu);
    // This must come after the face change, because the new legs take the active face at this
    // point.
    NouvelleJambe(p);
    DessinerJambes();
    if (f_.Mode == mGuideRouter)
        AjouterFantome(G1);
}

// The via is a component with one round pad, sized by the options. The shared Cm0 serves as a
// template only: the board receives a separate copy that its list owns.
void TOutilPistes::PoserVia(TPoint p, int32_t piste) {
    const model::TOption& o = model::OptionCourante();
    Defaut_Pastille.DimCu = {o.Traversee.Diametre, o.Traversee.Diametre, model::TForme::fRonde};
    Defaut_Pastille.DimCo = Defaut_Pastille.DimCu;
    Defaut_Pastille.DimTP = {o.Traversee.DTP, o.Traversee.DTP, model::TForme::fRonde};
    Defaut_Pastille.Autre.Metal = o.Traversee.Metal;
    f_.Cm0.DefinirCommePastille(Defaut_Pastille, o.Traversee.FormeContour, true, true);
    f_.Cm0.Deplacer(p);
    f_.Cm0.Divers.Special = model::TSpecialKV::sTraver;
    // The track number stored here is what lets SupprimerPiste find the via and delete it with its
    // track.
    f_.Cm0.Divers.ReserveI = piste;
    auto copie = std::make_unique<model::TComposant>();
    f_.Cm0.DupliquerDans(*copie);
    model::TComposant* via = f_.Vd->ListC.AddNewComposant(std::move(copie));
    f_.DessinerComposant(*via, 2, f_.Face, false, true);
    composantAjoute_ = true;
    f_.ActionModifiee();
}

// Called twice per strap. The first call ends the track or its legs at p and starts the strap
// line; the second creates the strap component between the two points and resumes routing from its
// second pad.
void TOutilPistes::PoserStrap(TPoint p) {
    const model::TOption& o = model::OptionCourante();
    PastilleStrap.DimCu = {o.Strap.Dia, o.Strap.Dia, model::TForme::fRonde};
    PastilleStrap.DimCo = PastilleStrap.DimCu;
    PastilleStrap.DimTP = {o.Strap.DTP, o.Strap.DTP, model::TForme::fRonde};
    PastilleStrap.Face = model::kSetCuCo;
    PastilleStrap.Pos = p;
    // With this option on, a strap end is refused where a pad is already centred. Nothing has
    // changed yet, so the track or strap under way goes on.
    if (o.Juxta && PastilleCentreeAu(p) != nullptr) {
        model::AfficherStatutBip("Juxtaposition du composant");
        return;
    }
    // A left press at p is made up, so that the free track is fixed and restarted by the very code
    // that handles the mouse. The point goes back to screen coordinates because PisteNew converts
    // them itself.
    TEvenementOutil appui;
    appui.Genre = TGenre::Appui;
    appui.Bouton = TBoutonSouris::Gauche;
    appui.Shift = platform::ssLeft;
    const TPoint ecran = f_.CircuitVersEcran(p);
    appui.X = ecran.X;
    appui.Y = ecran.Y;
    if (!f_.StrapEnCours) {
        // The track so far ends at p, and the strap starts there.
        f_.P1 = p;
        if (f_.Mode == mPisteNew) {
            PisteNew(appui);
            // The track's snapshot stays: it takes the strap back too.
            composantAjoute_ = true;
            // The simulated press has already ended the track if p is on a pad, hence the test.
            if (f_.Valide)
                TerminerPiste();
            // Without this, Touche would ignore the second S and the strap could not be finished.
            f_.Valide = true;
            f_.CStrap.Width = 20;
            f_.CStrap.Style = model::TStyloStyle::pSolid;
        } else {
            EffacerFantomes();
            // In routing mode the connection stays under way, with the same track number and undo
            // level; only its legs so far are placed.
            FixerJambes(p, true);
        }
        f_.StrapEnCours = true;
        debutStrap_ = p;
        f_.CStrap.A1 = p;
        f_.CStrap.A2 = p;
        f_.DessinerPastille(PastilleStrap, 3);
        AjouterFantome(f_.CStrap);
        return;
    }
    // The second end: the ghost line gives way to a real component built from debutStrap_ and p.
    f_.P2 = p;
    EffacerFantomes();
    f_.DessinerPastille(PastilleStrap, 2);
    f_.Cm0.DefinirCommeStrap(debutStrap_, f_.P2, o.Strap.Dia, o.Strap.DTP);
    // The strap is named by its designator followed by a number that is still free. The name is
    // set again after insertion, so that the component in the board carries the one computed here.
    f_.Cm0.Champ[1].Text =
        f_.Cm0.Divers.Designator +
        std::to_string(f_.CommandesFichier().NumeroLibre(f_.Cm0.Divers.Designator));
    auto copie = std::make_unique<model::TComposant>();
    f_.Cm0.DupliquerDans(*copie);
    const std::string nom = f_.Cm0.Champ[1].Text;
    model::TComposant* strap = f_.Vd->ListC.AddNewComposant(std::move(copie));
    strap->Champ[1].Text = nom;
    f_.DessinerComposant(*strap, 2, f_.Face, false, true);
    // To be cleared before the simulated press below, which PisteNew would otherwise ignore.
    f_.StrapEnCours = false;
    f_.ActionModifiee();
    if (f_.Mode == mPisteNew) {
        // A new track from the strap's second pad.
        f_.First = true;
        // First and Valide are put back to the idle state, so the press is taken as a first one
        // and opens a new track with its own undo level.
        f_.Valide = false;
        PisteNew(appui);
    } else {
        composantAjoute_ = true;
        // The same routing goes on from the strap's second pad, with fresh legs and the rubber
        // band shown again.
        NouvelleJambe(f_.P2);
        S2.Assign(S1);
        f_.First = false;
        DessinerJambes();
        AjouterFantome(G1);
    }
}

// ---- Corners, moves and deletions

void TOutilPistes::DebutGlisser(model::TCustomA1A2& objet, int partie, TPoint p, bool bordure) {
    // Gathers the objects concerned in reels_ and a copy of each, at the same index, in copies_.
    // Only the copies move during the drag; the real objects keep their positions until FinGlisser
    // writes them. Part 3 is the body, part 1 the first end, and other values the second end.
    reels_.clear();
    copies_.clear();
    f_.ListT3.Clear();
    corps_ = partie == 3;
    auto prendre = [&](model::TCustomA1A2* x) {
        reels_.push_back(x);
        f_.ListT3.Add(x);
    };
    // The objects with an end on pt, turned so that A2 is pt.
    auto autour = [&](TPoint pt, const model::TCustomA1A2* sauf) {
        auto voir = [&](model::TCustomA1A2* x) {
            if (x == sauf || !(x->A1 == pt || x->A2 == pt))
                return;
            // Turning the real object exchanges its ends without changing what it covers. From
            // then on the drag moves A2 alone and need not ask which end was caught.
            if (x->A2 != pt)
                x->Permuter();
            prendre(x);
        };
        if (bordure) {
            for (model::TBordure* b : f_.Vd->ListB)
                voir(b);
        } else {
            // Tracks on the other face or hidden ones do not follow, even if they end on the same
            // point. For the outline, all the borders are looked at.
            for (model::TSegment* s : f_.Vd->ListS)
                if (s->Face == f_.Face && s->IsVisible(f_.Vd->CVis))
                    voir(s);
        }
    };
    if (corps_) {
        f_.Old = p;
        // The body must come first: SuivreGlisser moves both ends of index 0 and only A2 of the
        // others. It is then excluded from the search for neighbours, which would add it a second
        // time.
        prendre(&objet);
        const TPoint a1 = objet.A1, a2 = objet.A2;
        autour(a1, &objet);
        autour(a2, &objet);
    } else {
        f_.Origine_Dep = partie == 1 ? objet.A1 : objet.A2;
        // No exclusion here: the object caught ends on this point too, and is gathered with its
        // neighbours.
        autour(f_.Origine_Dep, nullptr);
    }
    // The real object is erased before its copy is shown. Each copy has the type of an object
    // taken from a TCustomA1A2 pointer, so the cast holds; release() hands the ownership to
    // copies_.
    for (model::TCustomA1A2* x : reels_) {
        DessinerA1A2(*x, 1);
        std::unique_ptr<model::TAncetre> c = x->Dupliquer();
        copies_.emplace_back(static_cast<model::TCustomA1A2*>(c.release()));
    }
    for (const auto& c : copies_)
        DessinerA1A2(*c, 0);
    f_.Valide = true;
}

// The ghosts are drawn a second time to remove them, moved, then drawn at their new place. The two
// drawings must enclose the change, or traces stay on the screen.
void TOutilPistes::SuivreGlisser(const TEvenementOutil& e) {
    TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    for (const auto& c : copies_)
        DessinerA1A2(*c, 0);
    if (corps_) {
        TPoint d{};
        foundation::DeplacementSelonShift(f_.Old, p, e.Shift, d);
        // A neighbour from (0,0) to (100,100) with a step of (60,0) becomes (0,0) to (160,100):
        // its far end stays and it remains joined to the body.
        for (std::size_t i = 0; i < copies_.size(); ++i) {
            if (i == 0)
                copies_[i]->Deplacer(d);
            else
                copies_[i]->A2 = {copies_[i]->A2.X + d.X, copies_[i]->A2.Y + d.Y};
        }
        // The reference advances by the step applied and not to the cursor. From (100,100) with
        // the cursor at (160,110) and a step of (60,0), it becomes (160,100), so the part not
        // applied is measured again at the next move.
        f_.Old = {f_.Old.X + d.X, f_.Old.Y + d.Y};
    } else {
        // A corner is placed directly and not by steps: each copy gets the same A2, so the
        // segments stay joined whatever the constraint gives.
        foundation::BloquerSelonShift(p, f_.Origine_Dep, e.Shift);
        for (const auto& c : copies_)
            c->A2 = p;
    }
    for (const auto& c : copies_)
        DessinerA1A2(*c, 0);
}

// Writes the copies' ends back to the real objects. The comparison is made before the writing, and
// end by end, which works because the copies were made after the objects were turned.
void TOutilPistes::FinGlisser() {
    for (const auto& c : copies_)
        DessinerA1A2(*c, 0);
    bool change = false;
    for (std::size_t i = 0; i < reels_.size(); ++i) {
        model::TCustomA1A2* r = reels_[i];
        if (!(r->A1 == copies_[i]->A1 && r->A2 == copies_[i]->A2))
            change = true;
        r->A1 = copies_[i]->A1;
        r->A2 = copies_[i]->A2;
    }
    f_.ChangerRevision();
    for (model::TCustomA1A2* r : reels_)
        DessinerA1A2(*r, 2);
    // A drag that moved nothing leaves no undo level (a corner inserted
    // before it has marked the change already).
    if (change)
        f_.ActionModifiee();
    // Closes the action opened at the start of the drag, whether or not something moved.
    f_.TerminerChangementAction();
    // reels_ does not own its objects and must not outlive the drag, since they may be deleted
    // later.
    reels_.clear();
    copies_.clear();
    f_.ListT3.Clear();
    f_.Valide = false;
    f_.IndiceDep = 0;
}

namespace {

// The status text of the dragged segments' angles.
std::string TexteAngles(const std::vector<std::unique_ptr<model::TCustomA1A2>>& l) {
    // An object that is not a segment is shown with an angle of 0.
    auto angle = [](const model::TCustomA1A2& c) {
        const auto* s = dynamic_cast<const model::TSegment*>(&c);
        return foundation::ReelEnTexte(s != nullptr ? s->AngleMod90() : 0, 2);
    };
    // Angles are given for one or two segments only; a corner shared by three or more gets the
    // last message.
    if (l.size() == 1)
        return "Angle: " + angle(*l[0]) + "°";
    if (l.size() == 2)
        return "Angles: " + angle(*l[0]) + "°" + " " + "et" + ": " + angle(*l[1]) + "°";
    return "Mesure angle impossible";
}

} // namespace

// Cuts the segment under the cursor at p and starts dragging the corner made. Returns false,
// without opening an undo level, when no segment is hit between its ends.
bool TOutilPistes::InsererAngleSegment(TPoint ecran) {
    foundation::TPositionSD pos{};
    model::TSegment* seg = f_.Vd->ListS.ChercherV(f_.EcranVersCircuit(ecran.X, ecran.Y, 4), 128,
                                                  pos, f_.Vd->CVis, f_.Face);
    if (seg == nullptr || pos != foundation::TPositionSD::pEntre) {
        model::AfficherStatutBip("il n'y a pas de piste ici");
        return false;
    }
    const TPoint p = f_.EcranVersCircuit(ecran.X, ecran.Y, 0);
    f_.OuvrirChangementAction("Insérer un angle ( piste )");
    f_.DessinerSegment(*seg, 1);
    // The old end is saved before it is overwritten. Cutting (0,0)-(1000,0) at (400,0) leaves seg
    // as (0,0)-(400,0) and adds (400,0)-(1000,0) with the same track, face and width.
    const TPoint fin = seg->A2;
    seg->A2 = p;
    auto nouveau = Copie(*seg);
    nouveau->A1 = p;
    nouveau->A2 = fin;
    f_.Vd->ListS.Add(std::move(nouveau));
    // The change is marked here because FinGlisser does so only after a move; a corner inserted
    // and not moved is still undoable.
    f_.ActionModifiee();
    // Part 2 is seg's A2, the new corner, where both halves now meet, so the drag gathers them
    // both.
    DebutGlisser(*seg, 2, p, false);
    return true;
}

void TOutilPistes::GlisserPiste(int indiceDep, TChild::TPhaseGlisser phase,
                                const TChoixObjet& choix, const TEvenementOutil& e) {
    switch (phase) {
    case TChild::TPhaseGlisser::Debut: {
        if (indiceDep == 8) {
            // A failed insertion cancels the drag index, so that the following moves are not taken
            // for a drag.
            if (!InsererAngleSegment({e.X, e.Y}))
                f_.IndiceDep = 0;
            return;
        }
        // With an index out of range Valide is not set, and the later phases test it before
        // acting.
        if (!f_.Vd->ListS.IndexValide(choix.Indice))
            return;
        f_.OuvrirChangementAction("Déplacer une piste");
        DebutGlisser(*f_.Vd->ListS.Items(choix.Indice), choix.Partie,
                     f_.EcranVersCircuit(e.X, e.Y, 0), false);
        return;
    }
    case TChild::TPhaseGlisser::Suivre:
        if (!f_.Valide)
            return;
        SuivreGlisser(e);
        // The angles are shown for index 2 only, from the copies, which already have the new
        // positions.
        if (indiceDep == 2)
            model::AfficherStatut(TexteAngles(copies_));
        return;
    case TChild::TPhaseGlisser::Fin:
        if (f_.Valide)
            FinGlisser();
        return;
    default:
        return;
    }
}

bool TOutilPistes::ChercherBordPlanMasse(TPoint q, TChoixObjet& choix) const {
    // The edges of the visible planes of the active face, within 128 of q.
    double dmin = 128;
    bool trouve = false;
    for (int i = 0; i < f_.Vd->ListP.Count(); ++i) {
        const model::TPlanMasse* pm = f_.Vd->ListP.Items(i);
        if (!model::FaceDansSet(f_.Face, pm->Face) ||
            !model::FaceDansSet(f_.Face, f_.Vd->CVis.Face))
            continue;
        const model::TListPoint& l = pm->Forme.LPt;
        // The outline is treated as closed: with 4 points, k = 3 gives (3 + 1) % 4 = 0, the edge
        // from the last point back to the first. An empty outline never enters the loop, so there
        // is no division by zero.
        for (int k = 0; k < l.Count(); ++k) {
            foundation::TPositionSD pos{};
            const TPoint a = l.GetPoint(k);
            const TPoint b = l.GetPoint((k + 1) % l.Count());
            if (foundation::PointSurSegment(a, b, q, pos, dmin) &&
                pos == foundation::TPositionSD::pEntre) {
                // The pick gives the plane's index, part 3 for an edge, and in Indice2 the index
                // of the point where the edge starts.
                choix.Indice = i;
                choix.Partie = 3;
                choix.Indice2 = k;
                trouve = true;
            }
        }
    }
    return trouve;
}

void TOutilPistes::AngleInserer(const TEvenementOutil& e) {
    switch (e.Genre) {
    case TGenre::Appui: {
        if (Droit(e)) {
            f_.AfficherMenuAction();
            return;
        }
        if (!Gauche(e))
            return;
        // The objects are tried in a fixed order: track, then plane edge, then board outline. The
        // first hit between two ends takes the press, so a track lying over a plane edge wins.
        // IndiceDep records which was found: 8, 9 or 10.
        const TPoint q = f_.EcranVersCircuit(e.X, e.Y, 4);
        foundation::TPositionSD pos{};
        model::TSegment* seg = f_.Vd->ListS.ChercherV(q, 128, pos, f_.Vd->CVis, f_.Face);
        if (seg != nullptr && pos == foundation::TPositionSD::pEntre) {
            f_.IndiceDep = 8;
            InsererAngleSegment({e.X, e.Y});
            return;
        }
        TChoixObjet plan;
        if (ChercherBordPlanMasse(q, plan)) {
            f_.IndiceDep = 9;
            f_.plans_->GlisserPlanMasse(9, TChild::TPhaseGlisser::Debut, plan, e);
            return;
        }
        model::TBordure* b = f_.Vd->ListB.Chercher(q, 128, pos);
        if (b != nullptr && pos == foundation::TPositionSD::pEntre) {
            f_.IndiceDep = 10;
            TChoixObjet choix;
            choix.Indice = f_.Vd->ListB.IndexOf(b);
            choix.Partie = 3;
            // The outline's tool starts this drag, but the moves and the release are then followed
            // here as for a track.
            f_.bordure_->Glisser(10, TChild::TPhaseGlisser::Debut, choix, e);
            return;
        }
        model::AfficherStatutBip("il n'y a pas de piste ici");
        return;
    }
    case TGenre::Deplacement:
        if (f_.Valide && (e.Shift & platform::ssLeft) != 0) {
            // Only the plane drag (9) belongs to another tool; 8 and 10 share the copies held
            // here.
            if (f_.IndiceDep == 9)
                f_.plans_->GlisserPlanMasse(9, TChild::TPhaseGlisser::Suivre, {}, e);
            else
                SuivreGlisser(e);
            return;
        }
        if (!f_.Valide) {
            const TPoint q = f_.EcranVersCircuit(e.X, e.Y, 4);
            foundation::TPositionSD pos{};
            foundation::TPositionSD posB{};
            TChoixObjet plan;
            // The cursor uses the same searches as the press, each with its own position, since
            // being within reach is not enough: the point must fall between the ends.
            const bool piste =
                f_.Vd->ListS.ChercherV(q, 128, pos, f_.Vd->CVis, f_.Face) != nullptr &&
                pos == foundation::TPositionSD::pEntre;
            const bool bord = f_.Vd->ListB.Chercher(q, 128, posB) != nullptr &&
                              posB == foundation::TPositionSD::pEntre;
            DefinirCurseurOK(piste || bord || ChercherBordPlanMasse(q, plan));
        }
        return;
    case TGenre::Relache:
        // The plane's tool is told of the release even if Valide is off here, and decides for
        // itself.
        if (f_.IndiceDep == 9)
            f_.plans_->GlisserPlanMasse(9, TChild::TPhaseGlisser::Fin, {}, e);
        else if (f_.Valide)
            FinGlisser();
        return;
    default:
        return;
    }
}

void TOutilPistes::LargeurSegment(const TEvenementOutil& e) {
    model::TSegment* seg = f_.ChercherSegment({e.X, e.Y});
    switch (e.Genre) {
    case TGenre::Appui:
        if (seg == nullptr) {
            if (Droit(e))
                f_.AfficherMenuAction();
            else if (Gauche(e))
                model::AfficherStatutBip("il n'y a pas de piste ici");
            return;
        }
        // Kept for the popup, whose choice comes after this method has returned.
        S0_mem = seg;
        if (Gauche(e)) {
            const int m = f_.MDIState.Index.ModeLargeur;
            // Modes 0, 1 and 2 apply a width at once without the popup: mode 0 gives tag 1 (net),
            // 1 gives tag 2 (track) and 2 gives tag 3 (segment). Another value opens the popup.
            if (m >= 0 && m <= 2) {
                PpSelectionLClick(m + 1);
                return;
            }
            f_.DessinerSegment(*seg, 3);
            OuvrirPopup(menuLargeur_);
        } else if (Droit(e)) {
            // The right button opens the popup whatever the width mode, which keeps the other
            // commands within reach.
            f_.DessinerSegment(*seg, 4);
            OuvrirPopup(menuLargeur_);
        }
        return;
    case TGenre::Deplacement:
        DefinirCurseurOK(seg != nullptr);
        return;
    default:
        return;
    }
}

// ---- Track and segment deletion

namespace {

constexpr const char* kSupprimerPiste = "Supprimer la piste";

} // namespace

// The left button removes one corner, joining its two segments into one; the right button deletes
// the whole track. Returns true only if something was deleted.
bool TOutilPistes::SupprimerAngle(const TChoixObjet& choix, const TEvenementOutil& e) {
    if (!f_.Vd->ListS.IndexValide(choix.Indice))
        return false;
    model::TSegment* seg = f_.Vd->ListS.Items(choix.Indice);
    if (e.Bouton == TBoutonSouris::Droit)
        return SupprimerPiste(model::OptionCourante().BtnConnexion, *seg);
    const TPoint pt = choix.Partie == 1 ? seg->A1 : seg->A2;
    std::vector<model::TSegment*> l;
    for (model::TSegment* s : f_.Vd->ListS)
        if (s->Face == f_.Face && (s->A1 == pt || s->A2 == pt)) {
            // Each segment is turned to end on the corner, so that its A1 is the far end used for
            // the joint.
            if (!(s->A2 == pt))
                s->Permuter();
            l.push_back(s);
        }
    if (l.empty())
        return false;
    // With three or more segments there is no single way to join them, so nothing is removed.
    if (l.size() > 2) {
        model::AfficherStatutBip("Suppresion impossible: Trop d'angles ici");
        return false;
    }
    for (model::TSegment* s : l)
        f_.DessinerSegment(*s, 1);
    if (l.size() == 2) {
        // Segments (0,0)-(500,0) and (800,300)-(500,0) become (0,0)-(800,300). The joint takes its
        // track, width and other fields from the second one, and must be copied before both are
        // freed.
        auto joint = Copie(*l[1]);
        joint->A1 = l[0]->A1;
        joint->A2 = l[1]->A1;
        f_.Vd->ListS.FreeDelete(l[0]);
        f_.Vd->ListS.FreeDelete(l[1]);
        f_.DessinerSegment(*f_.Vd->ListS.Add(std::move(joint)), 2);
    } else {
        // A free end has no neighbour to join, so its only segment goes.
        f_.Vd->ListS.FreeDelete(l[0]);
    }
    f_.PurgerListesBrille();
    return true;
}

// Deletes the segments of seg's track and the vias placed for it. A refusal at the question
// returns false before anything is touched.
bool TOutilPistes::SupprimerPiste(bool retablir, model::TSegment& seg) {
    if (model::OptionCourante().ConfirmerDelete && !Oui("Supprimer la piste ?"))
        return false;
    // The number is copied first, because seg itself is freed by EffacerPiste.
    const int32_t piste = seg.Piste;
    for (const model::TSegment* s : f_.Vd->ListS)
        if (s->Piste == piste)
            f_.DessinerSegment(*s, 1);
    // Going backwards keeps the indices still to be visited right after each deletion. Only vias
    // carrying this track's number go; other components stay.
    for (int i = f_.Vd->ListC.Count() - 1; i >= 0; --i) {
        model::TComposant* c = f_.Vd->ListC.Items(i);
        if (c->IsTraverse() && c->Divers.ReserveI == piste) {
            f_.DessinerComposant(*c, 1, f_.Face, false, true);
            f_.Vd->ListC.FreeDelete(i);
        }
    }
    // The connections are worked out from the ends of the segments, so they must be restored
    // before these are deleted.
    if (retablir)
        RetablirConnexionPiste(piste);
    EffacerPiste(piste);
    f_.PurgerListesBrille();
    return true;
}

void TOutilPistes::EffacerPiste(int32_t piste) {
    auto& ls = f_.Vd->ListS;
    // Backwards again, as each deletion shifts the items after it.
    for (int i = ls.Count() - 1; i >= 0; --i)
        if (ls.Items(i)->Piste == piste) {
            f_.DessinerSegment(*ls.Items(i), 1);
            ls.FreeDelete(i);
        }
    f_.ChangerRevision();
}

void TOutilPistes::SupprimerPiste(const TChoixObjet& choix, const TEvenementOutil& e) {
    if (!f_.Vd->ListS.IndexValide(choix.Indice))
        return;
    S0_mem = f_.Vd->ListS.Items(choix.Indice);
    if (e.Bouton == TBoutonSouris::Droit) {
        // The right button deletes the whole track directly, while the left one lets the user
        // choose between track and segment.
        f_.ExecuterCommande(kSupprimerPiste, [this] {
            return SupprimerPiste(model::OptionCourante().BtnConnexion, *S0_mem);
        });
        return;
    }
    // The popup's choice takes the undo level.
    OuvrirPopup(menuSupPiste_);
}

void TOutilPistes::PPSupPiste_1Click() {
    // The board may have changed while the popup was open, so the segment is looked up in the list
    // again before use.
    if (S0_mem == nullptr || !f_.Vd->ListS.IsDansListe(S0_mem))
        return;
    f_.ExecuterCommande(kSupprimerPiste, [this] {
        return SupprimerPiste(model::OptionCourante().BtnConnexion, *S0_mem);
    });
    // The segment may have been freed, so the pointer is dropped.
    S0_mem = nullptr;
    f_.PurgerListesBrille();
}

void TOutilPistes::PPSupPiste_2Click() {
    if (S0_mem == nullptr || !f_.Vd->ListS.IsDansListe(S0_mem))
        return;
    const model::TOption& o = model::OptionCourante();
    // The question comes before the command here, so a refusal never reaches ExecuterCommande.
    if (o.ConfirmerDelete && !Oui("Supprimer le segment ?"))
        return;
    f_.ExecuterCommande(kSupprimerPiste, [&] {
        f_.DessinerSegment(*S0_mem, 1);
        // To be done before the cut, while the segment and its track number are still in the
        // board.
        if (o.BtnConnexion)
            RetablirConnexionPiste(S0_mem->Piste);
        // The list gives up the segment to this variable, which frees it at the end of the block,
        // after its last use.
        std::unique_ptr<model::TSegment> libere = f_.Vd->ListS.CouperPiste(S0_mem);
        return true;
    });
    S0_mem = nullptr;
    f_.PurgerListesBrille();
}

// Looks for a pad near each segment end, in list order, and puts a connection between successive
// pads that differ. Ends found at pads A, A, B give one connection, A to B. With fewer than two
// pads found, nothing is added.
void TOutilPistes::RetablirConnexionPiste(int32_t piste) {
    struct TNoeud {
        model::TPastille* Pastille;
        int32_t ID;
        TPoint Pos;
    };
    model::TVardo& vd = *f_.Vd;
    std::vector<TNoeud> noeuds;
    for (model::TSegment* s : vd.ListS) {
        if (s->Piste != piste)
            continue;
        for (const TPoint p : {s->A1, s->A2}) {
            int32_t id = 0;
            // The segment's width is passed as the reach, so an end need not be exactly on the
            // pad's centre.
            if (model::TPastille* pa = vd.PastillePointProche(p, s->Largeur, s->Face, id))
                noeuds.push_back({pa, id, pa->Pos});
        }
    }
    for (std::size_t i = 1; i < noeuds.size(); ++i) {
        const TNoeud& a = noeuds[i - 1];
        const TNoeud& b = noeuds[i];
        if (a.Pos == b.Pos)
            continue;
        auto g = std::make_unique<model::TGuide>();
        g->A1 = a.Pos;
        g->A2 = b.Pos;
        // Each end is recorded by component identifier and pad number, the pair GuideRouter uses
        // to find its pads again. The net is that of the first pad.
        g->P1 = a.Pastille->Numero;
        g->P2 = b.Pastille->Numero;
        g->ID1 = a.ID;
        g->ID2 = b.ID;
        g->F1 = a.Pastille->Face;
        g->F2 = b.Pastille->Face;
        g->Reseau = a.Pastille->Reseau;
        g->Visible = true;
        g->StateR = model::TStateRoutage::srNone;
        g->AffecterCMSOK(vd.CVis);
        // An equal connection already in the list, hidden when it was routed, is shown again
        // instead of being doubled; the new one is then freed with g.
        model::TGuide* x = vd.ListG.IsDansListe(*g);
        if (x != nullptr) {
            x->Visible = true;
            x->StateR = model::TStateRoutage::srNone;
        } else {
            x = vd.ListG.Add(std::move(g));
        }
        f_.DessinerGuide(*x, 2);
    }
    f_.ChangerRevision();
}

// ---- The width popup: widths, faces, properties

std::function<bool(TChild&, model::TSegment&)>& TOutilPistes::DialogueProprieteSegment() {
    // The dialog is plugged in from outside through this reference, so the tool does not depend on
    // it. While it is empty, Proprietes reports false.
    static std::function<bool(TChild&, model::TSegment&)> dialogue;
    return dialogue;
}

void TOutilPistes::CreerMenus() {
    menuLargeur_ = CreerMenuSurgissant(
        &f_, "PpMenuSelectionL",
        {"Changer la largeur du réseau", "Changer la largeur de la piste",
         "Changer la largeur du segment", "", "Changer le segment de face",
         "Changer le segment de face (+Via)", "Changer la piste de face", "", "Propriétés..."});
    menuSupPiste_ = CreerMenuSurgissant(&f_, "PpMenuSupPiste", {"Piste", "Segment"});
    // Separators get no number, so the seven actions are numbered 1 to 7 and match the cases of
    // PpSelectionLClick; the face change of the segment is 4, though it is fifth in the list.
    // Adding or moving a caption means changing those cases and their labels too.
    int tag = 0;
    for (QAction* a : menuLargeur_->actions())
        if (!a->isSeparator()) {
            const int t = ++tag;
            // The number is captured by value, since tag goes on changing in the loop.
            QObject::connect(a, &QAction::triggered, &f_, [this, t] { PpSelectionLClick(t); });
        }
    // The segment marked for the width popup is shown normally again.
    QObject::connect(menuLargeur_, &QMenu::aboutToHide, &f_, [this] {
        // Qt announces the hiding before the chosen action is triggered. Waiting for the event
        // loop lets that action run first, and the segment is then checked before being drawn.
        QTimer::singleShot(0, &f_, [this] {
            if (S0_mem != nullptr && f_.Vd->ListS.IsDansListe(S0_mem))
                f_.DessinerSegment(*S0_mem, 2);
        });
    });
    const QList<QAction*> sup = menuSupPiste_->actions();
    QObject::connect(sup.at(0), &QAction::triggered, &f_, [this] { PPSupPiste_1Click(); });
    QObject::connect(sup.at(1), &QAction::triggered, &f_, [this] { PPSupPiste_2Click(); });
}

// Works on S0_mem and not on an argument, so a caller handling several segments must set it each
// time. A segment on neither copper face keeps its face.
void TOutilPistes::ChangerFaceSegment(bool avecVia) {
    using model::TFace;
    model::TSegment* s = S0_mem;
    if (s == nullptr)
        return;
    // Erased before the face changes, as the drawing depends on the segment's present state.
    f_.DessinerSegment(*s, 1);
    if (s->Face == TFace::fCu)
        s->Face = TFace::fCo;
    else if (s->Face == TFace::fCo)
        s->Face = TFace::fCu;
    f_.ChangerRevision();
    f_.DessinerSegment(*s, 2);
    if (avecVia)
        for (const TPoint p : {s->A1, s->A2})
            if (PastilleCentreeAu(p) == nullptr)
                PoserVia(p, s->Piste);
}

bool TOutilPistes::Proprietes(model::TSegment& s) {
    const bool noye = model::OptionCourante().SegmentNoyePM;
    const auto& dialogue = DialogueProprieteSegment();
    const bool ok = dialogue && dialogue(f_, s);
    // The dialog can also change this display option, which concerns more than the segment; the
    // window is then refreshed.
    if (ok && model::OptionCourante().SegmentNoyePM != noye)
        f_.Rafraichir(false);
    // The segment is drawn normally whether the dialog was accepted or not, which also removes its
    // mark.
    f_.DessinerSegment(s, 2);
    return ok;
}

// The dialog runs inside the command, whose result is that of Proprietes: false on a cancel.
void TOutilPistes::ProprieteSegmentPiste(model::TSegment& so) {
    f_.ExecuterCommande("Propriété Segment/Piste ", [&] { return Proprietes(so); });
}

void TOutilPistes::PpSelectionLClick(int tag) {
    static const char* const kLibelles[] = {
        "Changer la largeur du réseau",      "Changer la largeur de la piste",
        "Changer la largeur du segment",     "Changer la face du segment",
        "Changer la face du segment (+Via)", "Changer la face de la piste",
        "Propriété Segment/Piste "};
    // The range is tested before the label table is read with tag - 1, and the segment must still
    // belong to the board.
    if (tag < 1 || tag > 7 || S0_mem == nullptr || !f_.Vd->ListS.IsDansListe(S0_mem))
        return;
    f_.ExecuterCommande(kLibelles[tag - 1], [&] {
        model::TSegment& s0 = *S0_mem;
        switch (tag) {
        case 1: {
            // The whole net, then one redraw of the window (a net may hold
            // most of the board).
            f_.SB->viewport()->setCursor(Qt::WaitCursor);
            model::TVueObjet<model::TSegment> ls;
            // Only a list for segments is given to the search, so it returns the net's segments
            // and the width is written to them all.
            model::TResultatsReseau r;
            r.LResultS = &ls;
            model::ChercherReseauCarte(*f_.Vd, &s0, nullptr, nullptr, r);
            for (model::TSegment* s : ls)
                s->Largeur = f_.Largeur;
            f_.DessinerSegment(s0, 2);
            f_.SB->Invalider();
            f_.SB->viewport()->setCursor(Qt::ArrowCursor);
            return true;
        }
        case 2:
            // The track is found by number over the whole list, on both faces and whether visible
            // or not.
            for (model::TSegment* s : f_.Vd->ListS)
                if (s->Piste == s0.Piste)
                    s->Largeur = f_.Largeur;
            f_.DessinerSegment(s0, 2);
            f_.SB->Invalider();
            return true;
        case 3:
            // Erased at its old width, then drawn at the new one; after the change the old drawing
            // could no longer be matched.
            f_.DessinerSegment(s0, 1);
            s0.Largeur = f_.Largeur;
            f_.ChangerRevision();
            f_.DessinerSegment(s0, 2);
            return true;
        case 4:
        case 5:
            ChangerFaceSegment(tag == 5);
            return true;
        case 6: {
            const int32_t piste = s0.Piste;
            for (model::TSegment* s : f_.Vd->ListS)
                if (s->Piste == piste) {
                    // ChangerFaceSegment reads S0_mem, so each segment of the track takes its
                    // place in turn. No via is asked for, and the list does not grow while it is
                    // being walked.
                    S0_mem = s;
                    ChangerFaceSegment(false);
                }
            // The segment picked is put back, because the popup's hiding handler will still draw
            // it.
            S0_mem = &s0;
            return true;
        }
        default:
            return Proprietes(s0);
        }
    });
}

} // namespace editor
