// The keyboard commands of the board window. Key-down takes Escape and the
// arrows (with Shift, Ctrl, Alt or a mouse button the arrows move the whole
// board by 2.54 mm); every other key goes by its character to the key-press
// table (TChild::FormKeyPress in key_table.cpp).
#pragma once

#include "platform/graphics_types.h"

#include <optional>

namespace editor {

// The move of the whole board by an arrow key with a modifier; (0, 0) for
// any other key (key: a Qt key code).
platform::TPoint DeplacementFleche(int key);
// index + delta, unless a step down goes below 0 or a step up above max.
std::optional<int> IndexDecale(int index, int delta, int max);
// The character as the key-press table reads it: a to z in capitals.
char32_t ToucheEnMajuscule(char32_t c);

} // namespace editor
