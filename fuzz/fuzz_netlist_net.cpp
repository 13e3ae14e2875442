// Bytes -> the Calay net file reader (".net").
#include "fuzz/fuzz_reader.h"

#include "board/nets/netlist_readers.h"

namespace {

// The input decoded as netlist files are (UTF-8 or Windows-1252, any line
// ends), then read.
void Lire(std::string_view octets) {
    nets::LireFichierNet(nets::LignesNetlist(octets), "carte.net");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { Lire(fuzz::Octets(data, size)); });
}
