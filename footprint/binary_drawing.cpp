/*
 * Decodes fixed-size binary records into pads and contour lines added to a component. One pass
 * carries the current point from record to record, so their order decides where each line starts.
 */
#include "footprint/binary_drawing.h"

#include "platform/file_bytes.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace footprint {

namespace {

unsigned Mot(std::string_view o, std::size_t i) {
    // Going through unsigned char stops bytes of 0x80 and above from being sign-extended into the
    // high bits.
    return static_cast<unsigned>(static_cast<unsigned char>(o[i])) |
           (static_cast<unsigned>(static_cast<unsigned char>(o[i + 1])) << 8);
}

int32_t MotSigne(std::string_view o, std::size_t i) {
    // The 16-bit cast restores the sign: 0xFFFF becomes -1.
    return static_cast<int16_t>(static_cast<uint16_t>(Mot(o, i)));
}

std::unique_ptr<model::TPastille> NouvellePastille(platform::TPoint p, int32_t numero) {
    auto pa = std::make_unique<model::TPastille>();
    pa->Pos = p;
    pa->Numero = numero;
    pa->Face = model::kSetCuCo;
    pa->FaceIdem = true;
    pa->DimCu = {150, 150, model::TForme::fRonde};
    pa->DimTP = {80, 80, model::TForme::fRonde};
    return pa;
}

} // namespace

TCompteDessin DecoderDessinBinaire(std::string_view octets, model::TComposant& composant) {
    TCompteDessin compte;
    std::optional<platform::TPoint> courant;
    // Comparing the record's end with the size keeps each read within the data.
    for (std::size_t i = 0; i + kTailleEnregistrementLmc <= octets.size();
         i += kTailleEnregistrementLmc) {
        const unsigned drapeaux = Mot(octets, i + 2);
        // 2 x a 16-bit value always fits in 32 bits.
        const platform::TPoint p{2 * MotSigne(octets, i + 4), 2 * MotSigne(octets, i + 6)};
        // Pad bits win over the contour bit, and a pad leaves the current point alone, so a later
        // contour continues from the point before the pad.
        if (drapeaux & kDrapeauxPastille) {
            composant.LPa.Add(NouvellePastille(p, ++compte.Pastilles));
        } else {
            if ((drapeaux & kDrapeauContour) && courant) {
                composant.LCo.Add(std::make_unique<model::TContour>(*courant, p));
                ++compte.Contours;
            }
            // Set for moves and contours alike, so successive contour records form a connected
            // line.
            courant = p;
        }
    }
    return compte;
}

TCompteDessin LireDessinBinaire(const std::string& chemin, model::TComposant& composant) {
    return DecoderDessinBinaire(platform::LireOctetsFichier(chemin), composant);
}

} // namespace footprint
