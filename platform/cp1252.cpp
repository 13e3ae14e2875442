#include "platform/cp1252.h"

#include "platform/utf8.h"

#include <array>

namespace platform {

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kHaut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char32_t Cp1252VersUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F)
        return kHaut[b - 0x80];
    return b;
}

std::optional<unsigned char> UnicodeVersCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHaut.size(); ++i)
        if (kHaut[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string Cp1252VersUtf8(std::string_view octets) {
    std::string r;
    r.reserve(octets.size() + octets.size() / 8);
    for (char b : octets)
        AjouterCodePoint(r, Cp1252VersUnicode(static_cast<unsigned char>(b)));
    return r;
}

bool EssayerUtf8VersCp1252(std::string_view utf8, std::string& octets, std::string* fautif) {
    octets.clear();
    octets.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t avant = pos;
        const char32_t c = LireCodePoint(utf8, pos);
        const auto b = UnicodeVersCp1252(c);
        if (!b) {
            if (fautif)
                *fautif = std::string(utf8.substr(avant, pos - avant));
            return false;
        }
        octets += static_cast<char>(*b);
    }
    return true;
}

bool TexteCodableCp1252(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();)
        if (!UnicodeVersCp1252(LireCodePoint(utf8, pos)))
            return false;
    return true;
}

} // namespace platform
