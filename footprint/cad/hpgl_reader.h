// The reader of HP-GL and HP-GL/2 plotter files, PCL or PJL jobs that hold
// one included. Drawing units are millimetres (40 plotter units each), Y
// upward; plotter files have no layers.
#pragma once

#include "footprint/cad/cad_drawing.h"

#include <string>
#include <string_view>

namespace cad {

// `raster` for ".rtl" files: raster data counts as an image.
TDessin LireHPGL(std::string_view octets, const std::string& fichier, bool raster = false);

} // namespace cad
