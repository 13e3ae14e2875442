// Number texts of files and dialogs. None of these consult the process
// locale: numbers are written with "." and read with "." or ",".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The decimal separator numbers are written with, whatever the user's locale.
inline constexpr char kSeparateurDecimal = '.';

// Not empty, first character "-" or a digit, and the whole text a decimal
// 32-bit integer ("+5", " 5", "0x10" are not).
bool IsEntier(std::string_view texte);
// The integer of such a text; EConversion naming the text otherwise.
int32_t TexteEnEntier(std::string_view texte);
std::optional<int32_t> EssayerTexteEnEntier(std::string_view texte);
std::string EntierEnTexte(long long n);

// The whole text is a real written with "." (sign, digits, optional
// fraction, optional exponent; no spaces, no "inf" or "nan").
bool IsReel(std::string_view texte);
// The value of such a text; EConversion naming the text otherwise.
double ValReel(std::string_view texte);
std::optional<double> EssayerValReel(std::string_view texte);

// "," becomes "." (the separator numbers are read with).
std::string AdapterSeparateurDecimal(std::string_view texte);
// A real written with "." or ","; EConversion naming the text otherwise.
double TexteEnReel(std::string_view texte);
std::optional<double> EssayerTexteEnReel(std::string_view texte);

// The real with N decimals (rounded to nearest, exact halves of the stored
// value to even) and "."; then trailing zeros and a trailing "." are dropped.
// A result of zero is always "0" (never "-0").
std::string ReelEnTexte(double x, int decimales);
// The first "," of the text becomes ".".
std::string VirguleEnPoint(std::string_view texte);

} // namespace foundation
