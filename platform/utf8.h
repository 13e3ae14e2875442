// UTF-8 texts in memory: code point walking, case mapping and the
// case-insensitive order used wherever names are compared "without case".
// None of it consults the process locale.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Replacement for a byte that does not start a valid UTF-8 sequence.
inline constexpr char32_t kCarRemplacement = 0xFFFD;

// Reads the code point at pos and moves pos past it; an invalid byte gives
// kCarRemplacement and moves one byte.
char32_t LireCodePoint(std::string_view texte, std::size_t& pos);
void AjouterCodePoint(std::string& texte, char32_t c);
std::u32string DecoderUtf8(std::string_view texte);
std::string EncoderUtf8(std::u32string_view texte);
bool Utf8Valide(std::string_view texte);
// Number of code points (an invalid byte counts as one).
std::size_t LongueurCar(std::string_view texte);

char32_t MajusculeCar(char32_t c);
char32_t MinusculeCar(char32_t c);
std::string Majuscules(std::string_view texte);
std::string Minuscules(std::string_view texte);

// Equality with or without regard to case (accents always count).
bool EgalSansCasse(std::string_view a, std::string_view b);

// Case-insensitive order: letters compare first without accents, then with
// them; texts equal but for case compare equal (-1, 0 or 1). A strict weak
// order, so it may drive any sort.
int ComparerSansCasse(std::string_view a, std::string_view b);

} // namespace platform
