// Bytes -> the text-to-number routines (foundation/numbers, the values with a
// multiplier, the resistor bands).
#include "fuzz/fuzz_reader.h"

#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/board_options.h"
#include "render/pack_files.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Incoherent(const std::string& quoi) {
    throw std::logic_error(quoi);
}

// The readers that give no error, and what must hold of their results: a
// real read is finite, and the texts the writers make of it read again.
void Lire(const std::string& t) {
    const auto entier = foundation::EssayerTexteEnEntier(t);
    if (entier && foundation::EssayerTexteEnEntier(foundation::EntierEnTexte(*entier)) != entier)
        Incoherent("EntierEnTexte ne se relit pas");
    (void)foundation::IsReel(t);
    (void)foundation::VirguleEnPoint(t);
    if (const auto x = foundation::EssayerTexteEnReel(t)) {
        if (!std::isfinite(*x))
            Incoherent("réel infini lu");
        const std::string general = model::TexteReelGeneral(*x);
        const auto relu = foundation::EssayerValReel(general);
        if (!relu || std::fabs(*relu - *x) > std::fabs(*x) * 1e-14 + 5e-324)
            Incoherent("TexteReelGeneral ne se relit pas : " + general);
        for (int decimales : {0, 3, 15})
            if (!foundation::IsReel(foundation::ReelEnTexte(*x, decimales)))
                Incoherent("ReelEnTexte ne se relit pas");
    }
    double v = 0;
    (void)foundation::LireValeurAvecMultiplicateur(t, v);
    std::string b1, b2, m, tol;
    (void)render::BaguesResistance(t, b1, b2, m, tol);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string t(fuzz::Octets(data, size));
    fuzz::Essayer([&] { Lire(t); });
    // The readers that raise their conversion error.
    fuzz::Essayer([&] { (void)foundation::TexteEnEntier(t); });
    fuzz::Essayer([&] { (void)foundation::ValReel(t); });
    return fuzz::Essayer([&] { (void)foundation::TexteEnReel(t); });
}
