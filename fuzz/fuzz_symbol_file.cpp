// Bytes -> the symbol file reader (".tsy"); a symbol it reads must write a
// file that reads and writes to the same lines again.
#include "fuzz/fuzz_reader.h"

#include "footprint/symbol/symbol.h"
#include "footprint/symbol/symbol_file.h"
#include "foundation/text_file.h"

#include <stdexcept>

namespace {

std::vector<std::string> EcrireLignes(const symbol::TSymbole& s) {
    foundation::TStringList sl = symbol::EnTeteFichierSymbole(foundation::TVersionLogiciel{});
    s.Ecrire(sl);
    return sl.Lignes();
}

void LireSymbole(std::string_view octets) {
    symbol::TSymbole s;
    s.LireLignesFichier(foundation::DecouperLignes(foundation::DecoderTexte(octets)),
                        "symbole.tsy");
    s.VerifierDivers();
    const std::vector<std::string> une = EcrireLignes(s);
    symbol::TSymbole relu;
    relu.LireLignesFichier(une, "symbole.tsy");
    relu.VerifierDivers();
    if (EcrireLignes(relu) != une)
        throw std::logic_error("un symbole relu ne s'écrit pas de même");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireSymbole(fuzz::Octets(data, size)); });
}
