// Bytes -> the binary CGM reader, the walk and the conversion into a footprint.
#include "fuzz/fuzz_reader.h"

#include "footprint/cad/cgm_reader.h"
#include "fuzz/fuzz_cad.h"

#include <string>

namespace {

void ConvertirCgm(std::string_view octets) {
    // The first element of the encoding, so that every input reaches it.
    std::string cgm = std::string("\x00\x20", 2);
    cgm.append(octets);
    const cad::TDessin d = cad::LireCGM(cgm, "dessin.cgm", 8, 8);
    fuzz::ConvertirDessinCAD(d, "dessin.cgm");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirCgm(fuzz::Octets(data, size)); });
}
