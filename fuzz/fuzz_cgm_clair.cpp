// Bytes -> the clear-text CGM reader, the walk and the conversion into a
// footprint.
#include "fuzz/fuzz_reader.h"

#include "fuzz/fuzz_cad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { fuzz::ConvertirCgm("BEGMF ", fuzz::Octets(data, size)); });
}
