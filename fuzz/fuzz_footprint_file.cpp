// Bytes -> the footprint file reader (".cps").
#include "fuzz/fuzz_reader.h"

#include "foundation/text_file.h"
#include "model/footprint_file.h"

namespace {

// The one call into the reader: the input decoded as a file is (code page,
// byte-order mark, line ends), then read as a footprint file.
void LireComposant(std::string_view octets) {
    model::LireComposant(foundation::DecouperLignes(foundation::DecoderTexte(octets)),
                         "composant.cps");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireComposant(fuzz::Octets(data, size)); });
}
