// Bytes -> the DXF reader, the walk over its inserts, the conversion into a
// footprint and the entity dump.
#include "fuzz/fuzz_reader.h"

#include "footprint/cad/cad_conversion.h"
#include "footprint/cad/cad_file.h"
#include "footprint/cad/dxf_reader.h"

namespace {

void ConvertirDxf(std::string_view octets) {
    const cad::TDessin d = cad::LireDXF(octets, "dessin.dxf");
    footprint::TReglagesCAD r;
    r.SNSp = 8;
    r.SNEl = 8;
    footprint::TCalqueCAD calques;
    calques.Present = !d.Calques.empty();
    calques.Liste = cad::NomsCalques(d);
    model::TComposant c;
    footprint::TConversionCAD(r, calques).Convertir(d, c, "dessin.dxf", false, false);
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
