// The footprint previews of the board dialogs: the shared preview in the
// board options' colours.
#pragma once

#include "foundation/types.h"
#include "platform/graphics_types.h"
#include "render/drawing.h"
#include "render/footprint_cells.h"
#include "render/ui/footprint_preview.h"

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

using render::GrilleSuivante;
using render::TApercuEmpreinte;

// The footprint fitted into the box over its grid, in the board options'
// colours (render::DessinerApercuEmpreinte); returns the zoom.
double DessinerApercuEmpreinte(foundation::TScrollBoxPaint& boite, model::TComposant& c,
                               TModeGrille mode, const TApercuEmpreinte& a);

} // namespace dialogs
