// Windows-1252, the code page of every document and settings file. All 256
// bytes read and write back unchanged; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the
// same value. A character the code page cannot hold is never dropped: the
// encoder refuses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

char32_t Cp1252VersUnicode(unsigned char octet);
// The byte of a character, or nothing when Windows-1252 has none for it.
std::optional<unsigned char> UnicodeVersCp1252(char32_t c);

std::string Cp1252VersUtf8(std::string_view octets);
// Encodes a UTF-8 text; false (with the first character it cannot hold in
// fautif) when the text holds one.
bool EssayerUtf8VersCp1252(std::string_view utf8, std::string& octets,
                           std::string* fautif = nullptr);
// The same, appending the bytes to octets (left as it was on failure).
bool AjouterUtf8EnCp1252(std::string_view utf8, std::string& octets, std::string* fautif = nullptr);
// The same into `sortie`, which has room for utf8.size() bytes (never fewer
// than it takes): the end of the bytes written, or nullptr (with the
// character in fautif) when the text holds a character it cannot hold.
char* EcrireUtf8EnCp1252(std::string_view utf8, char* sortie, std::string* fautif = nullptr);
bool TexteCodableCp1252(std::string_view utf8);

} // namespace platform
