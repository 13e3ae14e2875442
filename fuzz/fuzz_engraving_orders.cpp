// Bytes -> the engraving order file reader, then the file written again
// from what was read must read back the same.
#include "fuzz/fuzz_reader.h"

#include "board/cam/engraving_orders.h"
#include "foundation/text_file.h"

#include <stdexcept>

namespace {

void LireOrdres(std::string_view octets) {
    cam::TListOrdre l;
    l.LireLignes(
        foundation::TStringListFile(foundation::DecouperLignes(foundation::DecoderTexte(octets))));
    for (int i = 0; i < l.Count(); ++i) {
        const cam::TOrdre relu(cam::EcrireLigneOrdre(l.Ordre(i)));
        if (relu.A1 != l.Ordre(i).A1 || relu.A2 != l.Ordre(i).A2 ||
            relu.Nature != l.Ordre(i).Nature)
            throw std::logic_error("an order line does not read back");
    }
    cam::TParamCalcul p;
    cam::LireLigneParametres(cam::EcrireLigneParametres(l.ParamCalcul), p);
    if (!(p == l.ParamCalcul))
        throw std::logic_error("the parameter line does not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireOrdres(fuzz::Octets(data, size)); });
}
