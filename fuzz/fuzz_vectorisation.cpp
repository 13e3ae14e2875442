// Bytes -> the vectorisation file of Gerber texts, then a text laid out with it.
#include "fuzz/fuzz_reader.h"

#include "board/cam/gerber_text.h"
#include "foundation/text_file.h"

namespace {

// The input decoded as a file is, loaded as the stroke font, and a text of
// letters, digits, accented letters and signs written with it.
void LireVectorisation(std::string_view octets) {
    cam::TVectorisation v;
    v.Charger(foundation::DecouperLignes(foundation::DecoderTexte(octets)));
    model::TParamGerber param;
    param.Unite = model::TUnitGerber::m_mm;
    param.Format = model::TFormat::f_Decimal;
    const cam::TSortieGerber sortie(param, foundation::TPoint{0, 0});
    cam::TLignesGerber lignes;
    foundation::TPolice police;
    police.Haut = 300;
    for (int32_t angle : {0, 90}) {
        police.Angle = angle;
        v.EcrireTexteVectorise(sortie, 10, "Aa0 é°µ€#", foundation::TPoint{1000, 2000},
                               model::TFormatGerber::gerberX, lignes, angle == 90, 6, police,
                               foundation::TPoint{1500, 300});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireVectorisation(fuzz::Octets(data, size)); });
}
