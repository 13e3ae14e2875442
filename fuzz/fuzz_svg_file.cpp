// Bytes -> the SVG reader, the walk and the conversion into a footprint.
#include "fuzz/fuzz_reader.h"

#include "footprint/cad/svg_reader.h"
#include "fuzz/fuzz_cad.h"

namespace {

void ConvertirSvg(std::string_view octets) {
    const cad::TDessin d = cad::LireSVG(octets, "dessin.svg", 8, 8);
    fuzz::ConvertirDessinCAD(d, "dessin.svg");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirSvg(fuzz::Octets(data, size)); });
}
