// What the footprint previews of the dialogs share: the next style of the
// preview grid and a footprint fitted into its box over a 2.54 mm grid.
#pragma once

#include "foundation/types.h"
#include "platform/graphics_types.h"
#include "render/drawing.h"

namespace foundation {
class TScrollBoxPaint;
}
namespace model {
class TComposant;
}

namespace render {

using foundation::TModeGrille;

// The next style of a preview grid: points, solid lines, dotted lines.
TModeGrille GrilleSuivante(TModeGrille mode);

// How a dialog previews a footprint.
struct TApercuEmpreinte {
    platform::TColor Fond = 0xC0C0C0;
    platform::TColor Ligne = 0x808080;
    platform::TColor Point = 0x000000;
    // The zoom factor given to the fit.
    double Facteur = 1;
    // Holes drawn on surface-mount pads too.
    bool TrousCMS = false;
};
// The footprint fitted into the box, over its grid (none once the pitch is
// 2 pixels or less), drawn completely in the colours of `etat` (its zoom
// and offsets replaced) without fields, pad numbers or origin mark;
// returns the zoom.
double DessinerApercuEmpreinte(foundation::TScrollBoxPaint& boite, model::TComposant& c,
                               TModeGrille mode, const TApercuEmpreinte& a, TEtatDessin etat);

} // namespace render
