// The picture of a footprint block for other software: its zones, contours,
// arcs and pads (no texts) on white, at ten pixels a millimetre, as SVG
// sized in millimetres and as PNG.
#pragma once

#include "footprint/block.h"
#include "footprint/designer_options.h"
#include "render/drawing.h"
#include "render/ui/block_picture.h"

#include <cstdint>

namespace footprint {

// The drawing state of the picture: origin (0, 0), white background, the
// options' contour, pad and pad number colours, copper-side pads $008000,
// component-side pads $0000FF, white holes, both faces; holes and pad
// numbers as the window shows them.
render::TEtatDessin EtatImagePartie(const TOption& options, bool trous, bool numeros);

// The block, already moved so that its rectangle starts at (0, 0), over
// largeur x hauteur (1/100 mm).
render::TCopieBloc ImagePartie(const TBlock& bloc, int32_t largeur, int32_t hauteur,
                               const render::TEtatDessin& etat);

} // namespace footprint
