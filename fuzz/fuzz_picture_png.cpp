// Bytes -> the PNG decoder of the pictures that documents name.
#include "fuzz/fuzz_reader.h"

#include "fuzz/fuzz_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer(
        [&] { platform::DecoderPng(fuzz::Octets(data, size), fuzz::kLimitesImage); });
}
