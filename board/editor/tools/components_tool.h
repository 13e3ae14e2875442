// The component tools of a board window: the prototype being placed (Cm0),
// whose ghost follows the cursor, turns and changes face, and the drag of a
// component on the board with the connections and tracks attached to it,
// all shown as one ghost on the overlay. The tool holds the connections and
// tracks the drag carries and whether the prototype's ghost is shown.
#pragma once

#include "board/editor/child.h"

#include <QPoint>

#include <functional>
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
    // The object tools' deletion of the component picked, once confirmed
    // where the tool asks: left the component with its tracks, right the
    // choice popup (PpMenuSupCom) on it.
    void SupprimerComposant(const TChoixObjet& choix, const TEvenementOutil& e);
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

    // ---- Placing and editing (components_placing.cpp, component_edit.cpp)
    // "Placer un composant" (tag 300, key N): the placing dialog, modeless.
    void Btn_NouveauComposant();
    // "Chercher un composant" (tag 301, keys "," and "?"): the footprint
    // search dialog, modal.
    void Btn_ChercherComposant();
    // Cm0 becomes a copy of the footprint and the placing mode starts with
    // it: the next move shows it at the cursor.
    void PlacerNewComposant(const model::TComposant& ACo);
    // A drag over the drawing surface from source (the widget that started
    // it), at pixel (x, y): whether it is accepted. Only the placing
    // dialog's lists "FLB" and "LBC" and the list of the component tool
    // window bound to this board are.
    bool SBDragOver(QObject* source, int32_t x, int32_t y);
    // The drop at pixel (x, y): one component added at the snapped point.
    void SBDragDrop(QObject* source, int32_t x, int32_t y);
    // A drag that ended outside any target: its ghost goes.
    void DragDropNonAcheve();
    // The component tool window shows this board again.
    void RafraichirFenetreComposants();
    // How PpMenuSupCom opens at a screen point (tests replace it; by
    // default a non-blocking popup).
    std::function<void(QMenu&, QPoint)> OuvrirPopupSupCom;
    // What the placing and search dialogs hand their footprint to.
    dialogs::IFenetrePlacement& RecepteurPlacement();
    // The drop target of the drawing surface, the popup's actions: made
    // once with the window.
    void InitComposants();
    // Placement false opens the component dialog (EditerComposant), true
    // the placement and position dialog; champActif 0 for none, else the
    // field number.
    void ModifierComposant(const TChoixObjet& choix, bool placement, bool sauverSchema,
                           int champActif);
    // The "Modifier un composant" dialog on the component, with that pad
    // (may be none) and active field. True when the board changed.
    bool EditerComposant(model::TComposant& com, model::TPastille* pastille, bool sauverSchema,
                         int champActif);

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
    // What the footprint dialogs hand their footprint to (a child object
    // of the window).
    dialogs::IFenetrePlacement* recepteurPlacement_ = nullptr;
};

} // namespace editor
