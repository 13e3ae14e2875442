// Bytes -> the Calay component file reader (".cmp"), both name rules; each
// designator and value made a field's text.
#include "fuzz/fuzz_reader.h"

#include "board/nets/netlist_readers.h"
#include "fuzz/fuzz_round_trip.h"

namespace {

// The input decoded as netlist files are (UTF-8 or Windows-1252, any line
// ends), then read.
void Lire(std::string_view octets) {
    for (const bool netVardo : {false, true})
        for (const nets::TLigneCmp& c : nets::LireFichierCmp(nets::LignesNetlist(octets), netVardo)) {
            fuzz::TexteImporte(c.Ref);
            fuzz::TexteImporte(c.Val);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { Lire(fuzz::Octets(data, size)); });
}
