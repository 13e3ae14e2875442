// What the footprint previews of the board dialogs share: the drawing
// settings of a preview and the 2.54 mm grid laid under the footprint.
#pragma once

#include "foundation/types.h"
#include "platform/graphics_types.h"
#include "render/drawing.h"
#include "render/footprint_cells.h"

#include <cstdint>

namespace platform {
class Canvas;
}
namespace foundation {
class TScrollBoxPaint;
}
namespace model {
class TComposant;
}

namespace dialogs {

using foundation::TModeGrille;

// The drawing settings of a preview at zoom (percent), shifted by dx, dy
// pixels, in the colours of the options.
render::TEtatDessin EtatApercu(double zoom, int32_t dx, int32_t dy);

// The grid of 2.54 mm under a previewed footprint (the browsers' one).
inline constexpr auto& DessinerGrilleApercu = render::DessinerGrilleEmpreinte;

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
// The footprint fitted into the box, over its grid, drawn completely
// without fields, pad numbers or origin mark; returns the zoom.
double DessinerApercuEmpreinte(foundation::TScrollBoxPaint& boite, model::TComposant& c,
                               TModeGrille mode, const TApercuEmpreinte& a);

} // namespace dialogs
