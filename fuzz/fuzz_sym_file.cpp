// Bytes -> the version-4 symbol reader (".sym") and its conversion; every
// symbol it converts must read back through the symbol file reader.
#include "fuzz/fuzz_reader.h"

#include "converter/converter_symbol.h"
#include "converter/converter_version.h"
#include "footprint/symbol/symbol_file.h"
#include "foundation/text_file.h"
#include "model/reader_kit.h"

#include <stdexcept>

namespace {

void ConvertirSym(std::string_view octets) {
    const auto ancien = converter::LireSymboleV4(
        converter::TLignesV4(foundation::DecouperLignes(foundation::DecoderTexte(octets))),
        "symbole.sym");
    const auto nouveau = converter::ConvertirSymbole(*ancien, "symbole.tsy", {});
    // The header lines go in first and the symbol's own lines follow, since LireLignesFichier is
    // given the lines of a whole file.
    foundation::TStringList sl = converter::EnTeteFichier(symbol::kMagicSymboleConvertisseur,
                                                          converter::VersionConvertisseur());
    nouveau->Ecrire(sl);
    symbol::TSymbole relu;
    try {
        relu.LireLignesFichier(sl.Lignes(), "symbole.tsy");
    } catch (const model::ELectureDocument& e) {
        // Essayer takes a typed error as a normal refusal, so the failed rereading is rethrown as
        // a logic_error, which makes it abort. Typed errors from reading or converting the input
        // stay outside this try and end the run normally.
        throw std::logic_error(std::string("symbole converti illisible : ") + e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirSym(fuzz::Octets(data, size)); });
}
