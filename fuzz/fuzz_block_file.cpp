// Bytes -> the block file reader (".kvb").
#include "fuzz/fuzz_reader.h"

#include "foundation/text_file.h"
#include "model/block_file.h"
#include "model/board_file.h"
#include "model/board_options.h"

namespace {

// The one call into the reader: the input decoded as a file is, cut into
// lines, then read as a block file with the settings a program starts with.
// Pictures named by the block are not loaded: reading touches no file.
void LireBloc(std::string_view octets) {
    model::TBlock bloc;
    foundation::TStringList rapport;
    bloc.Lire(foundation::TStringList(foundation::DecouperLignes(foundation::DecoderTexte(octets))),
              model::TReglagesLecture{model::OptionDefaut().L_Bordure}, &rapport);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireBloc(fuzz::Octets(data, size)); });
}
