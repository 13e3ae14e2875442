// What the footprint previews of the board dialogs share: the drawing
// settings of a preview and the 2.54 mm grid laid under the footprint.
#pragma once

#include "foundation/types.h"
#include "platform/graphics_types.h"
#include "render/drawing.h"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace dialogs {

using foundation::TModeGrille;

// The drawing settings of a preview at zoom (percent), shifted by dx, dy
// pixels, in the colours of the options.
render::TEtatDessin EtatApercu(double zoom, int32_t dx, int32_t dy);

// The grid of 2.54 mm anchored on the footprint origin (board units) over a
// preview of largeur x hauteur pixels at zoom: lines (solid or dotted) or
// one pixel at every crossing; nothing when a step is 2 pixels or less.
void DessinerGrilleApercu(platform::Canvas& c, int32_t largeur, int32_t hauteur,
                          platform::TPoint origine, double zoom, TModeGrille mode,
                          platform::TColor couleur, platform::TColor couleurPoint);

} // namespace dialogs
