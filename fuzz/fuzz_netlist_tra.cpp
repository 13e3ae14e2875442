// Bytes -> the transfer file reader (".tra"); each designator and value made
// a field's text.
#include "fuzz/fuzz_reader.h"

#include "board/nets/netlist_readers.h"
#include "fuzz/fuzz_round_trip.h"

namespace {

// The input decoded as netlist files are (UTF-8 or Windows-1252, any line
// ends), then read.
void Lire(std::string_view octets) {
    const nets::TFichierTransfert t =
        nets::LireFichierTransfert(nets::LignesNetlist(octets), "carte.tra");
    for (const nets::TSymboleTransfert& s : t.Symboles) {
        fuzz::TexteImporte(s.Ref);
        fuzz::TexteImporte(s.Val);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { Lire(fuzz::Octets(data, size)); });
}
