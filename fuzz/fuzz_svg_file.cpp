// Bytes -> the SVG reader, the walk and the conversion into a footprint.
#include "fuzz/fuzz_reader.h"

#include "footprint/cad/cad_conversion.h"
#include "footprint/cad/cad_file.h"
#include "footprint/cad/svg_reader.h"

namespace {

void ConvertirSvg(std::string_view octets) {
    const cad::TDessin d = cad::LireSVG(octets, "dessin.svg", 8, 8);
    footprint::TReglagesCAD r;
    footprint::TCalqueCAD calques;
    calques.Present = !d.Calques.empty();
    calques.Liste = cad::NomsCalques(d);
    model::TComposant c;
    footprint::TConversionCAD(r, calques).Convertir(d, c, "dessin.svg", false, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirSvg(fuzz::Octets(data, size)); });
}
