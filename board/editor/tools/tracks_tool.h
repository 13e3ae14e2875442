// The hand routing tools of a board window: the free track, the routing of
// a connection, the keys of a track under way (T, C, S), vias and straps,
// corner insertion, the drag of track segments and outline sides, and the
// width popup. The legs under way and every dragged object are ghosts on the
// overlay: the board changes only when a leg, a corner or a move is fixed.
// The tool holds the ghosts, the dragged objects and their copies, and
// whether the track under way changed the board.
#pragma once

#include "board/editor/child.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace editor {

// What the track, outline and connection tools share.
namespace pistes {
// A left or right press without modifier keys.
bool AppuiGauche(const TEvenementOutil& e);
bool Droit(const TEvenementOutil& e);
// Yes to the question.
bool Oui(const std::string& question);
// The popups open 50 pixels left of and 20 pixels above the mouse.
void OuvrirPopup(QMenu* m);
std::unique_ptr<model::TSegment> Copie(const model::TSegment& s);
// Erases the object at index i of the board list (effacer), frees it, and
// purges the highlight lists; false when there is none at i.
template <class L, class F> bool Supprimer(TChild& c, L& liste, int i, F effacer) {
    if (!liste.IndexValide(i))
        return false;
    effacer(*liste.Items(i));
    liste.FreeDelete(i);
    c.PurgerListesBrille();
    return true;
}
} // namespace pistes

class TOutilPistes {
public:
    explicit TOutilPistes(TChild& fenetre);

    // The objects found or worked on (not owned): the segment of the popups
    // and of the drags, the pads at the ends of the connection being routed,
    // the connection under the cursor.
    model::TSegment* S0_mem = nullptr;
    model::TPastille *P_debut = nullptr, *P_fin = nullptr;
    model::TGuide* G0_mem = nullptr;
    // The prototypes of the placing modes: the via and strap pads, the legs
    // under way (S1 then S3 at 45 degrees, S2 the last one fixed), the
    // connection being routed (G1, also the connection tool's leg under way)
    // and its copy (G2).
    model::TPastille Defaut_Pastille;
    model::TPastille PastilleStrap;
    model::TSegment S1, S2, S3;
    model::TGuide G1, G2;

    // Every event of the track modes (free track, routing, width, corner).
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    // The board or its objects are replaced: ghosts, dragged objects and
    // the track under way are forgotten.
    void Oublier();

    // A ghost of a copy of the object, taken away by EffacerFantomes.
    void AjouterFantome(const model::TAncetre& objet);
    void EffacerFantomes();
    // The surface's cursor: the pointing one when ok.
    void DefinirCurseurOK(bool ok);
    // A drag of the object's end (partie 1 or 2) or body (3) from p, with
    // the tracks (or, for bordure, the outline sides) that share the ends.
    void DebutGlisser(model::TCustomA1A2& objet, int partie, platform::TPoint p, bool bordure);
    void SuivreGlisser(const TEvenementOutil& e);
    void FinGlisser();
    // The number of the track under way (the last one started).
    int32_t PisteEnCours() const { return pisteEnCours_; }
    // The pad of the active face centred on p, if any.
    model::TPastille* PastilleCentreeAu(platform::TPoint p);
    // A via of that track at p (the via options).
    void PoserVia(platform::TPoint p, int32_t piste);
    // IndiceDep 2 (track) and 8 (corner inserted in a track).
    void GlisserPiste(int indiceDep, TChild::TPhaseGlisser phase, const TChoixObjet& choix,
                      const TEvenementOutil& e);
    // An end of a track segment (part 1 or 2): the corner goes (right: the
    // whole track); the track deletion from the body (left: popup "Piste" /
    // "Segment"; right: the whole track).
    bool SupprimerAngle(const TChoixObjet& choix, const TEvenementOutil& e);
    void SupprimerPiste(const TChoixObjet& choix, const TEvenementOutil& e);
    // The items of the width popup (PpMenuSelectionL) by tag (1 to 7) on
    // S0_mem.
    void PpSelectionLClick(int tag);
    // The segment property dialog on so, with its undo step.
    void ProprieteSegmentPiste(model::TSegment& so);
    // The segment property dialog ("Propriété Segment/Piste"), registered by
    // whoever provides it; true for OK. None: taken as Cancel.
    static std::function<bool(TChild&, model::TSegment&)>& DialogueProprieteSegment();
    // The width popup and the deletion popup ("Piste", "Segment":
    // PpMenuSupPiste) of the window, connected to their handlers.
    void CreerMenus();

private:
    void Touche(const TEvenementOutil& e);
    void PisteNew(const TEvenementOutil& e);
    void GuideRouter(const TEvenementOutil& e);
    void LargeurSegment(const TEvenementOutil& e);
    void AngleInserer(const TEvenementOutil& e);
    // The free track under way ends: its legs are kept, the ghosts go.
    void TerminerPiste();
    // The routing of a connection ends; without success its track goes.
    void TerminerRoutage(bool succes);
    // Key T: the track ends on the pad of the active face nearest to curseur.
    void FinirSurPastilleProche(platform::TPoint curseur);
    // Key C: the legs fixed at p, a via there unless a pad is centred on it,
    // and the track goes on on the other face.
    void ChangerFacePiste(platform::TPoint p);
    // Key S: the first press starts a wire strap at p, the second ends it.
    void PoserStrap(platform::TPoint p);
    // Splits the track segment under the screen point and drags the new
    // corner; false (after the alert) when no segment body is there.
    bool InsererAngleSegment(platform::TPoint ecran);
    void CalculerJambes(platform::TPoint p);
    void DessinerJambes();
    std::vector<model::TSegment*> FixerJambes(platform::TPoint p, bool memeNul);
    void NouvelleJambe(platform::TPoint p);
    void FinRoutageCommune();
    void LacherInstantane();
    void MarquerRoute(model::TGuide& g, bool route);
    void DessinerA1A2(const model::TAncetre& objet, int mode);
    // A ground-plane edge hit on its body: the plane, part 3, the edge.
    bool ChercherBordPlanMasse(platform::TPoint q, TChoixObjet& choix) const;
    // The whole track of seg with its vias (after "Supprimer la piste ?"
    // when ConfirmerDelete is set), its connections back when retablir;
    // false when refused.
    bool SupprimerPiste(bool retablir, model::TSegment& seg);
    // "Piste" and "Segment" of the deletion popup on S0_mem.
    void PPSupPiste_1Click();
    void PPSupPiste_2Click();
    // Every segment of the track removed and freed.
    void EffacerPiste(int32_t piste);
    // The connections between the pads the track's ends reach.
    void RetablirConnexionPiste(int32_t piste);
    // S0_mem to the other copper face; with vias on its free ends.
    void ChangerFaceSegment(bool avecVia);
    // The property dialog through the hook, the segment drawn again; true
    // for OK.
    bool Proprietes(model::TSegment& s);

    TChild& f_;
    // The ghosts drawn, each able to draw itself again (which takes it away).
    std::vector<std::function<void()>> fantomes_;
    // The board changed since the snapshot of the track under way.
    bool modifie_ = false;
    // A via or a strap was added to the track under way.
    bool composantAjoute_ = false;
    // The snapshot taken at the start of the track under way is still the
    // last one.
    bool instantaneEnAttente_ = false;
    // The dragged objects (board objects) and the copies that move.
    std::vector<model::TCustomA1A2*> reels_;
    std::vector<std::unique_ptr<model::TCustomA1A2>> copies_;
    // The first dragged object moves whole (a body drag).
    bool corps_ = false;
    // The start of the strap under way.
    platform::TPoint debutStrap_{};
    // The track under way.
    int32_t pisteEnCours_ = 0;
    // The popups (children of the window).
    QMenu* menuLargeur_ = nullptr;
    QMenu* menuSupPiste_ = nullptr;
    // The pads and the connections of the net being routed (board objects,
    // not owned).
    model::TVueObjet<model::TPastille> pastillesRoutage_;
    model::TVueObjet<model::TGuide> guidesRoutage_;
};

} // namespace editor
