// The reader of CGM files, binary (ISO 8632-3) and clear text (8632-4),
// over one element table. Drawing units are millimetres with a metric
// scale, VDC units otherwise; Y upward; the first picture only; no layers.
#pragma once

#include "footprint/cad/cad_drawing.h"

#include <string>
#include <string_view>

namespace cad {

TDessin LireCGM(std::string_view octets, const std::string& fichier, int partiesSpline = 24,
                int partiesEllipse = 24);

} // namespace cad
