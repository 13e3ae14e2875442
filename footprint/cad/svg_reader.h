// The reader of SVG drawings (over libexpat): shapes, paths, texts, groups
// and `use` of "#id", transforms, viewBox and units, Inkscape layers.
// Drawing units are millimetres, Y upward: the SVG's Y, which grows
// downward, is turned over once, after every transform. No DTD, no entity
// and no other file is ever read.
#pragma once

#include "footprint/cad/cad_drawing.h"

#include <string>
#include <string_view>

namespace cad {

// `parties`: segments a Bézier curve, and a turn of an ellipse, is drawn
// with.
TDessin LireSVG(std::string_view octets, const std::string& fichier, int partiesSpline = 24,
                int partiesEllipse = 24);

} // namespace cad
