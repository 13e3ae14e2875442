// Bytes -> the version-4 board reader (".kv3") and its conversion; every
// board it converts must read back through the board file reader.
#include "fuzz/fuzz_reader.h"

#include "converter/board_conversion.h"
#include "foundation/text_file.h"
#include "model/board_file.h"

#include <stdexcept>

namespace {

void ConvertirKv3(std::string_view octets) {
    const auto ancien = converter::LireVardoV4(
        converter::TLignesV4(foundation::DecouperLignes(foundation::DecoderTexte(octets))),
        "circuit.kv3");
    const auto vd = converter::ConvertirVardo(*ancien, "circuit.kv5", {});
    std::string texte;
    const foundation::TStringList lignes = converter::LignesFichierVardo(*vd);
    for (const std::string& l : lignes.Lignes())
        texte += l + "\n";
    try {
        model::LireVardo(std::move(texte), "circuit.kv5", converter::VisibiliteConvertie(),
                         model::TReglagesLecture{20});
    } catch (const model::ELectureDocument& e) {
        throw std::logic_error(std::string("circuit converti illisible : ") + e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirKv3(fuzz::Octets(data, size)); });
}
