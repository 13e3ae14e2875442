// Whether a font face is installed on the machine. The core has no font
// database of its own: the windowing layer registers, at start, the routine
// that lists the screen fonts, and tests register their own list.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Lists the face names of the screen fonts.
using TListePolices = std::function<std::vector<std::string>()>;

// Sets the routine that lists the screen fonts; an empty routine removes it.
// Without one, no font counts as installed.
void DefinirPolicesEcran(TListePolices liste);

// True when a screen font has that name, compared without regard to case.
bool IsPoliceInstallee(std::string_view nom);
bool IsPoliceAbsente(std::string_view nom);

} // namespace foundation
