// The working state the editing modes of a board window share: the mode and
// the one before it, the per-action flags, the points of the action under
// way, the objects found or worked on and the working lists (pointers into
// the board, not owned) and the prototypes the placing modes put down. One
// value owned by the window; the mode machine and the tools work on it by
// reference.
#pragma once

#include "model/board_declarations.h"
#include "model/component.h"
#include "model/liste_objet.h"
#include "platform/graphics_types.h"

#include <cstdint>

namespace editor {

struct TEtatModes {
    model::TMode Mode = model::TMode::mNul;
    model::TMode OldMode = model::TMode::mNul;
    // The action under way has started (Valide) / the next press is its
    // first (First).
    bool Valide = false;
    bool First = true;
    // What the object tools drag (1 component, 2 track, 3 outline...).
    int IndiceDep = 0;
    bool StrapEnCours = false;
    // The key was handled on key-down: key-press lets it be.
    bool ToucheOK = false;
    // Points of the action under way (board points), the mouse in pixels.
    platform::TPoint P1, P2, P3, Origine_Dep, Nw, Old;
    platform::TPoint NewMouse, OldMouse;
    // The zoom frame's ratio.
    double Rapport = 1;
    int Ind1 = 0, Ind2 = 0;
    // The outline width at the view, in pixels.
    int Largeur_Gravure = 0;
    // Objects found or worked on by the modes (not owned).
    model::TComposant* Cm0_mem = nullptr;
    model::TSegment* S1_mem = nullptr;
    model::TDeleteG* DG_mem = nullptr;
    model::TDeleteS* DS_mem = nullptr;
    model::TBordure* B1_mem = nullptr;
    model::TPM_Segment* PMS0_mem = nullptr;
    model::TPM_Pastille* PMP0_mem = nullptr;
    // The modes' working lists of board objects (not owned).
    model::TVueObjetV<model::TAncetre> ListT1, ListT3, ListT4, ListT5;
    // Prototypes of the placing modes: the component placed, the strap's
    // outline.
    model::TComposant Cm0;
    model::TContour CStrap;

    // The action under way dropped and the objects let go (the mode and
    // the prototypes stay).
    void OublierAction() {
        Valide = false;
        First = true;
        IndiceDep = 0;
        StrapEnCours = false;
        Cm0_mem = nullptr;
        S1_mem = nullptr;
        DG_mem = nullptr;
        DS_mem = nullptr;
        B1_mem = nullptr;
        PMS0_mem = nullptr;
        PMP0_mem = nullptr;
        for (auto* liste : {&ListT1, &ListT3, &ListT4, &ListT5})
            liste->Clear();
    }
};

} // namespace editor
