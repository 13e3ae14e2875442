// Bytes -> the binary CGM reader, the walk and the conversion into a
// footprint.
#include "fuzz/fuzz_reader.h"

#include "fuzz/fuzz_cad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer(
        [&] { fuzz::ConvertirCgm(std::string_view("\x00\x20", 2), fuzz::Octets(data, size)); });
}
