// Bytes -> the HP-GL reader (a PCL job too), the walk and the conversion
// into a footprint.
#include "fuzz/fuzz_reader.h"

#include "footprint/cad/cad_conversion.h"
#include "footprint/cad/hpgl_reader.h"

namespace {

void ConvertirHpgl(std::string_view octets) {
    const cad::TDessin d = cad::LireHPGL(octets, "dessin.plt", octets.size() % 2 == 0);
    footprint::TReglagesCAD r;
    r.SNSp = 8;
    r.SNEl = 8;
    const footprint::TCalqueCAD calques;
    model::TComposant c;
    footprint::TConversionCAD(r, calques).Convertir(d, c, "dessin.plt", false, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirHpgl(fuzz::Octets(data, size)); });
}
