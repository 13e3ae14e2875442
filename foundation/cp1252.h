// Windows-1252, the code page of every document and settings file (the
// platform layer's codec under the foundation's names), and the strict
// encoder that refuses, with a typed error, a character the code page cannot
// hold.
#pragma once

#include "platform/cp1252.h"

#include <string>
#include <string_view>

namespace foundation {

using platform::Cp1252VersUnicode;
using platform::Cp1252VersUtf8;
using platform::EssayerUtf8VersCp1252;
using platform::TexteCodableCp1252;
using platform::UnicodeVersCp1252;

// Encodes a UTF-8 text, raising EConversion that names the first character
// Windows-1252 cannot hold.
std::string Utf8VersCp1252(std::string_view utf8);

} // namespace foundation
