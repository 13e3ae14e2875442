// Bytes -> the HP-GL reader (a PCL job too), the walk and the conversion
// into a footprint.
#include "fuzz/fuzz_reader.h"

#include "footprint/cad/hpgl_reader.h"
#include "fuzz/fuzz_cad.h"

namespace {

void ConvertirHpgl(std::string_view octets) {
    const cad::TDessin d = cad::LireHPGL(octets, "dessin.plt", octets.size() % 2 == 0);
    fuzz::ConvertirDessinCAD(d, "dessin.plt");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirHpgl(fuzz::Octets(data, size)); });
}
