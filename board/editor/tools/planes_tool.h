// The ground-plane tools of a board window: a new plane's outline drawn
// corner by corner with its rubber band, closed on a corner or by key F, and
// the drag of a plane's corner, edge or whole body (or of a corner inserted
// in an edge). The tool holds the part being dragged, its ghost edges, the
// rubber band shown and the view the overlay's plane drawings were made at.
#pragma once

#include "board/editor/child.h"

#include <vector>

namespace editor {

class TOutilPlansMasse {
public:
    explicit TOutilPlansMasse(TChild& fenetre) : f_(fenetre) {}

    // Every event of the new plane mode.
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    // IndiceDep 6 (corner, edge or whole plane) and 9 (corner inserted).
    void GlisserPlanMasse(int indiceDep, TChild::TPhaseGlisser phase, const TChoixObjet& choix,
                          const TEvenementOutil& e);
    // The plane of the pick deleted; left: its type dialog, right: the
    // plane recomputed.
    void Supprimer(const TChoixObjet& choix);
    void Modifier(const TChoixObjet& choix, bool droit);
    // The board or its objects are replaced: the ghost and the part go.
    void Oublier();
    // The plane of the pick, if its index is valid.
    static model::TPlanMasse* PlanChoisi(const TChild& c, const TChoixObjet& choix);
    // The plane pm leaves the board: the tool lets go of it.
    void PlanSupprime(const model::TPlanMasse* pm) {
        if (pm0_ == pm)
            pm0_ = nullptr;
    }
    // The outline under construction (Pm1).
    const model::TPlanMasse& Pm1() const { return pm1_; }
    // Its first corner lies inside a plane of the active face: its edges
    // are drawn in the inverted colour (ContourZoneInverse).
    bool ContourZoneInverse() const { return contourZoneInverse_; }

private:
    // The outline under construction (Pm1) becomes a new full plane on the
    // active face, not computed; with Ctrl its type dialog opens first.
    void TerminerPlanMasse(platform::TShiftState shift);
    // The outline under construction erased and forgotten.
    void AnnulerPlanMasse();
    // Key F: the outline closed by a copy of its first corner.
    void FermerZone();
    // One outline edge in the active face's colour (the inverted colour when
    // asked), L_ContourPm wide, in a drawing mode.
    void DessinerBordPlanMasse(platform::TPoint a, platform::TPoint b, bool inverse, int mode);
    void BasculerElastique();
    bool CalqueAJour();
    void DessinerBordsPm1(int mode);
    void AfficherElastique(bool visible);
    void BasculerFantome(bool effacer);
    void FantomeSelonPartie(const model::TPlanMasse& pm);

    TChild& f_;
    // The part of the plane being edited (1 corner, 3 edge, 4 inside), and
    // the ghost edges drawn for it (board points).
    int partie_ = 0;
    std::vector<platform::TPoint> fantome_;
    // The rubber band of the outline under construction is shown.
    bool elastique_ = false;
    // The view the overlay's plane drawings were made at (another view
    // clears the overlay).
    TVueEcran vue_{};
    model::TPlanMasse pm1_;
    bool contourZoneInverse_ = false;
    // The plane being edited (Pm0_mem; a board object, not owned), and the
    // corner after the edge dragged (P4).
    model::TPlanMasse* pm0_ = nullptr;
    platform::TPoint p4_{};
};

} // namespace editor
