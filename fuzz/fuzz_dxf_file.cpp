// Bytes -> the DXF reader, the walk over its inserts, the conversion into a
// footprint and the entity dump.
#include "fuzz/fuzz_reader.h"

#include "footprint/cad/dxf_reader.h"
#include "fuzz/fuzz_cad.h"

namespace {

void ConvertirDxf(std::string_view octets) {
    const cad::TDessin d = cad::LireDXF(octets, "dessin.dxf");
    fuzz::ConvertirDessinCAD(d, "dessin.dxf");
    cad::TOptionsParcours o;
    o.PartiesSpline = 4;
    o.PartiesEllipse = 4;
    o.LimiteEntites = 100000;
    (void)cad::TexteEntites(d, o);
    (void)cad::LignesCalques(d);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirDxf(fuzz::Octets(data, size)); });
}
