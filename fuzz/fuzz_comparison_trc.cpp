// Bytes -> the reader of the board's comparison file (".trc").
#include "fuzz/fuzz_reader.h"

#include "board/nets/board_analysis.h"
#include "foundation/text_file.h"

namespace {

// The input decoded as text files are, then read.
void Lire(std::string_view octets) {
    nets::LireFichierTRC(foundation::DecouperLignes(foundation::DecoderTexte(octets)),
                         "carte.trc");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { Lire(fuzz::Octets(data, size)); });
}
