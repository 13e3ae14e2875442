// Bytes -> the footprint file reader (".cps").
#include "fuzz/fuzz_reader.h"

#include "model/footprint_file.h"

namespace {

// The one call into the reader: the input read as a footprint file.
void LireComposant(std::string_view octets) {
    model::LireFichierComposant(fuzz::FichierAvec("composant.cps", octets));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireComposant(fuzz::Octets(data, size)); });
}
