// What the fuzz targets of the CAD readers share: a drawing read, its
// conversion into a footprint with every layer chosen.
#pragma once

#include "footprint/cad/cad_conversion.h"
#include "footprint/cad/cad_file.h"

#include <string>

namespace fuzz {

inline void ConvertirDessinCAD(const cad::TDessin& d, const std::string& fichier) {
    footprint::TReglagesCAD r;
    r.SNSp = 8;
    r.SNEl = 8;
    footprint::TCalqueCAD calques;
    calques.Present = !d.Calques.empty();
    calques.Liste = cad::NomsCalques(d);
    model::TComposant c;
    footprint::TConversionCAD(r, calques).Convertir(d, c, fichier, false, false);
}

} // namespace fuzz
