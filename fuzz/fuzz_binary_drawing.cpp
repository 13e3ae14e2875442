// Bytes -> the binary drawing reader (".lmc").
#include "fuzz/fuzz_reader.h"

#include "footprint/binary_drawing.h"

// Each input gets a new component, so nothing decoded in one run carries over to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] {
        model::TComposant composant;
        footprint::DecoderDessinBinaire(fuzz::Octets(data, size), composant);
    });
}
