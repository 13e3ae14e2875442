// Texts and colours of the page control's tabs that need no window: the
// padding of tab captions, the tab's spoken name, the mnemonic of a caption
// and the colours of the gradient the active tab is filled with.
#pragma once

#include "platform/graphics_types.h"

#include <string>
#include <string_view>

namespace foundation {

// The trimmed caption, padded on both sides by 2 blanks when it has 10 to 19
// characters, 3 for 20 to 29, 4 for 30 or more; shorter captions unchanged.
std::string ElargirNomOnglet(std::string_view texte);
// "Onglet " + the caption + ": ".
std::string NomOnglet(std::string_view caption);
// The caption as drawn: each "&" removed, "&&" drawn as one "&". The index
// (in characters of the result) of the underlined character, -1 when none.
std::string TexteSansEsperluette(std::string_view caption, int& indexSouligne);

// One colour component moved from debut toward fin by the truncated product
// of their difference and the fraction (p - s) / (e - s).
int MelangerComposante(int debut, int fin, long long p, long long s, long long e);
// The gradient colour at position p between the start s and the end e.
platform::TColor CouleurDegrade(platform::TColor debut, platform::TColor fin, long long p,
                                long long s, long long e);

} // namespace foundation
