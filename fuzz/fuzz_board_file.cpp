// Bytes -> the board file reader (".kv5").
#include "fuzz/fuzz_reader.h"

#include "foundation/text_file.h"
#include "model/board_file.h"
#include "model/board_options.h"

namespace {

// The one call into the reader: the input decoded as a file is, then read
// as a board file with the visibility and settings a program starts with;
// the report of what was repaired is filled as when a window opens the
// board. Pictures named by the board are not loaded: reading touches no file.
void LireVardo(std::string_view octets) {
    foundation::TStringList rapport;
    const model::TOption& options = model::OptionDefaut();
    model::LireVardo(foundation::DecoderTexte(octets), "carte.kv5", options.Demarre.CVis,
                     model::TReglagesLecture{options.L_Bordure}, &rapport);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireVardo(fuzz::Octets(data, size)); });
}
