// The component tools of a board window: the prototype being placed (Cm0),
// whose ghost follows the cursor, turns and changes face, and the drag of a
// component on the board with the connections and tracks attached to it,
// all shown as one ghost on the overlay. The tool holds the connections and
// tracks the drag carries and whether the prototype's ghost is shown.
#pragma once

#include "board/editor/child.h"

#include <optional>

namespace editor {

class TOutilComposants {
public:
    explicit TOutilComposants(TChild& fenetre) : f_(fenetre) {}

    // The next drag over the surface takes its footprint as the prototype.
    bool FirstDragDrop = false;

    // Every event of the placing mode, and the keys of the component modes.
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    // IndiceDep 1: the component picked is moved with what is attached.
    void GlisserComposant(TChild::TPhaseGlisser phase, const TChoixObjet& choix,
                          const TEvenementOutil& e);
    // The board or its objects are replaced: the carried objects go.
    void Oublier();

    // The ghost of Cm0 shown or taken away; taken away when shown.
    void BasculerFantomeCm0();
    void EffacerFantomeCm0();
    // Cm0 (and its ghost) at the snapped cursor.
    void SuivreCurseurCm0(int32_t x, int32_t y);
    // The prototype added to the board as a new component with the next
    // free designator; the board changed.
    model::TComposant* AjouterCm0();
    // Cm0 becomes a copy of co (none: emptied), its ghost taken away first,
    // not yet put down.
    void PrendrePrototype(const model::TComposant* co);
    // The pads of the board were replaced: the pad picked goes.
    void OublierPastille() { p0_ = nullptr; }
    // The object tools' deletion of the component picked: left the component
    // with its tracks, right the choice popup (PpMenuSupCom) on it.
    void Supprimer(const TChoixObjet& choix, const TEvenementOutil& e);
    // One choice of the popup on the component chosen, with its own undo
    // level: 1 the component alone, 2 with its attached segments, 3 with
    // its whole tracks.
    void SupprimerChoisi(int variante);
    // The component chosen for deletion by popup (Cm2_mem).
    const model::TComposant* Cm2_mem() const { return cm2_; }
    // The overlay was cleared: the prototype's ghost with it.
    void CalqueEfface() { fantomeCm0_ = false; }
    // The ghost of Cm0 is shown (FantomeCm0).
    bool FantomeCm0() const { return fantomeCm0_; }
    // The segments attached to the component being moved (pointers into
    // the board: SegmentsDeplaces).
    const model::TListObjet<model::TDeleteS>& SegmentsDeplaces() const { return segments_; }

private:
    void BasculerFantomesDeplaces(std::optional<platform::TPoint> d = std::nullopt);
    void DeplacerComposantEtAttaches(platform::TPoint d);
    // A surface-mount component to the other side (its ghost redrawn when
    // fantome); false for any other.
    bool ChangerFaceComposant(model::TComposant& co, bool fantome);

    TChild& f_;
    // The connections attached to the component being moved (pointers into
    // the board).
    model::TListObjet<model::TDeleteG> liens_;
    model::TListObjet<model::TDeleteS> segments_;
    bool fantomeCm0_ = false;
    // The component being moved and the pad it was picked by (Cm1_mem,
    // P0_mem: board objects, not owned); its tracks move with it
    // (DeplacerPiste); the prototype was just put down (Placement).
    model::TComposant* cm1_ = nullptr;
    model::TComposant* cm2_ = nullptr;
    model::TPastille* p0_ = nullptr;
    bool deplacerPiste_ = false;
    bool placement_ = false;
};

} // namespace editor
