// The 16 custom colours that every colour dialog of the program offers,
// kept in "CouleurPerso.ini": section "ColorPerso", keys "nColor0" to
// "nColor15", each holding one entry of the dialog's list such as
// "ColorA=0000ff" (the letter A to P names the slot, the value is the colour
// word in lower-case hexadecimal, at least 6 digits; an unset slot is
// "ffffffff").
#pragma once

#include "platform/graphics_types.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

inline constexpr int kNbCouleursPerso = 16;
inline constexpr platform::TColor kCouleurPersoVide = -1;

// The dialog's list of entries, in the order they were read.
using TListeCouleursPerso = std::vector<std::string>;
// The 16 slots; kCouleurPersoVide where none is set.
using TCasesCouleursPerso = std::array<platform::TColor, kNbCouleursPerso>;

// "%.6x" of the colour word: "0000ff", "ffffffff" for an unset slot.
std::string TexteCouleurPerso(platform::TColor couleur);
// The slots named by the entries (by their letter; entries that name no
// slot or hold no hexadecimal value are passed over, and an unnamed slot
// stays unset).
TCasesCouleursPerso CasesDeListe(const TListeCouleursPerso& liste);
// The 16 entries "ColorA=..." to "ColorP=..." of the slots.
TListeCouleursPerso ListeDeCases(const TCasesCouleursPerso& cases);

// The file's path: fixed once at start; until then the executable's folder
// + "CouleurPerso.ini".
std::string CheminCouleursPerso();
void DefinirCheminCouleursPerso(std::string chemin);

// The non-empty values of "nColor0" to "nColor15", in that order; an empty
// list when the file does not exist.
TListeCouleursPerso LireCouleursPerso(const std::string& chemin);
// Entry i under "nColor" + i; nothing is written for an empty list.
// EFichier when the file cannot be written.
void EcrireCouleursPerso(const std::string& chemin, const TListeCouleursPerso& liste);

} // namespace foundation
