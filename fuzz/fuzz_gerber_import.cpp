// Bytes -> the Gerber import: the file read, then the board made of it,
// which saves and reads back equal.
#include "fuzz/fuzz_reader.h"

#include "board/cam/gerber_import.h"
#include "fuzz/fuzz_round_trip.h"

namespace {

void Importer(std::string_view octets) {
    cam::TGerber lecteur("fuzz.gbr");
    lecteur.LireTexte(octets);
    model::TVardo vardo{model::TCVis{}};
    lecteur.CreerVardo(vardo, model::TFace::fCu);
    fuzz::RelireVardo(vardo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { Importer(fuzz::Octets(data, size)); });
}
