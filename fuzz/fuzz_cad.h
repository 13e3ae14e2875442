// What the fuzz targets of the CAD readers share: a drawing read, its
// conversion into a footprint with every layer chosen, and the footprint
// made saved and read back equal.
#pragma once

#include "footprint/cad/cad_conversion.h"
#include "footprint/cad/cad_file.h"
#include "footprint/cad/cgm_reader.h"
#include "fuzz/fuzz_round_trip.h"

#include <string>
#include <string_view>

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
    RelireComposant(c);
}

// A CGM file behind the first element of its encoding, so that every input
// reaches the reader of that encoding.
inline void ConvertirCgm(std::string_view entete, std::string_view octets) {
    std::string cgm(entete);
    cgm.append(octets);
    ConvertirDessinCAD(cad::LireCGM(cgm, "dessin.cgm", 8, 8), "dessin.cgm");
}

} // namespace fuzz
