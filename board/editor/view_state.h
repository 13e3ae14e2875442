// The view state of a board window: the unit, grid, snap and track width,
// the zoom and its pitch, the page frame on screen, the views gone back to,
// the wheel, the active face and its colour, and what the mouse tools pick;
// with the conversions that only compute from them. The window owns it and
// shows each change on its frame.
#pragma once

#include "board/dialogs/detection_dialog.h"
#include "document/view_geometry.h"
#include "foundation/types.h"
#include "model/board_declarations.h"
#include "platform/graphics_types.h"

#include <cstdint>

namespace editor {

struct TEtatVue {
    foundation::TUnite Unite = foundation::TUnite::uPas;
    // Grid and snap steps, and the zoom.
    double PasGrille = 254, Accro = 254, Zoom = 1;
    // Pixels of one pitch at the zoom (CalculerPas).
    int Pas = 10;
    // The width of new tracks.
    int Largeur = 20;
    model::TPageEcran PageEcran{};
    // The last three views (VP0 the newest) and how far back IndexVP went.
    document::TAnneauVues Vues;
    document::TCentreMolette Molette;
    // The wheel scrolls the horizontal bar (toggled by the middle button).
    bool AxeMoletteHorizontal = false;
    model::TFace Face = model::TFace::fCu;
    platform::TColor CouleurFaceActive = 0;
    platform::TColor CouleurFond = 0;
    // Which kinds of object the mouse tools pick.
    dialogs::TDetection Detection;
    // Where the cycle of "Champs" over the component fields 1 and 2 is.
    int Ctr_Champ12 = 0;

    // Pixels of a board length at the zoom.
    int32_t LongueurEcran(double l) const { return document::LongueurEcran(Zoom, l); }
    void CalculerPas() { Pas = document::CalculerPas(Zoom); }
    // The view at the scroll position (h, v), with the grid kind and the
    // board's first origin.
    document::TVueEcran VueA(int32_t h, int32_t v, bool flottante,
                             platform::TPoint origine1) const {
        document::TVueEcran vue;
        vue.Zoom = Zoom;
        vue.H = h;
        vue.V = v;
        vue.Accro = Accro;
        vue.PasGrille = PasGrille;
        vue.Flottante = flottante;
        vue.Origine1 = origine1;
        return vue;
    }
};

} // namespace editor
