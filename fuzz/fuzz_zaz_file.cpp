// Bytes -> the version-4 footprint reader (".zaz") and its conversion; every
// footprint it converts must read back through the footprint file reader.
#include "fuzz/fuzz_reader.h"

#include "converter/converter_version.h"
#include "converter/footprint_conversion.h"
#include "foundation/text_file.h"
#include "model/footprint_file.h"

#include <stdexcept>

namespace {

void ConvertirZaz(std::string_view octets) {
    const auto ancien = converter::LireComposantV4(
        converter::TLignesV4(foundation::DecouperLignes(foundation::DecoderTexte(octets))),
        "empreinte.zaz");
    const auto nouveau = converter::ConvertirComposant(*ancien, "empreinte.cps", {});
    foundation::TStringList sl =
        converter::EnTeteFichier(model::kMagicComposant, converter::VersionConvertisseur());
    nouveau->Ecrire(sl);
    // A converted footprint the footprint reader refuses is a finding: the
    // typed error is turned into one that stops the run.
    try {
        model::LireComposant(sl.Lignes(), "empreinte.cps");
    } catch (const model::ELectureDocument& e) {
        throw std::logic_error(std::string("empreinte convertie illisible : ") + e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirZaz(fuzz::Octets(data, size)); });
}
