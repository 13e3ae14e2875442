// Bytes -> the board file reader (".kv5").
#include "fuzz/fuzz_reader.h"

#include "model/board_file.h"
#include "model/board_options.h"

namespace {

// The one call into the reader: the input read as a board file, with the
// visibility a program starts with; the report of what was repaired is
// filled as when a window opens the board.
void LireVardo(std::string_view octets) {
    foundation::TStringList rapport;
    model::LireFichierVardo(fuzz::FichierAvec("carte.kv5", octets),
                            model::OptionDefaut().Demarre.CVis, &rapport);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireVardo(fuzz::Octets(data, size)); });
}
