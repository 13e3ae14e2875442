// Bytes -> the version-4 schematic reader (".plh", ".plm") and its
// conversion into the lines of a ".pl5".
#include "fuzz/fuzz_reader.h"

#include "converter/schematic.h"
#include "foundation/text_file.h"

namespace {

void ConvertirPlh(std::string_view octets) {
    const auto ancien = converter::LireSchemaV4(
        converter::TLignesV4(foundation::DecouperLignes(foundation::DecoderTexte(octets))),
        "schema.plh");
    converter::TConversionSchema r = converter::ConvertirSchema(*ancien, "schema.pl5", {});
    r.Schema->Lignes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { ConvertirPlh(fuzz::Octets(data, size)); });
}
