/*
 * Decodes and encodes UTF-8 and builds case mapping and comparison on top of it. Everything that
 * reads text walks it with LireCodePoint, which moves forward by at least one byte on bad input
 * too, so the loops end. Case mapping goes code point by code point through Transformer, and the
 * comparisons work on upper-case copies. No state is kept between calls.
 */
#include "platform/utf8.h"

namespace platform {

char32_t LireCodePoint(std::string_view s, std::size_t& pos) {
    // The caller must ensure pos < s.size(); there is no check here.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int n;
    char32_t c;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        c = b0 & 0x07;
    } else {
        ++pos;
        return kCarRemplacement;
    }
    // pos + n is the place of the last byte needed. For the bytes E2 82 at the end of a text, n is
    // 2 and the sequence is cut short: E2 alone is consumed, and 82 gives a second replacement on
    // the next call.
    if (pos + n >= s.size()) {
        ++pos;
        return kCarRemplacement;
    }
    for (int i = 1; i <= n; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kCarRemplacement;
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not valid.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // minimum is indexed by the number of following bytes: C0 80 has n = 1 and decodes to 0, below
    // 0x80, so it is refused.
    if (c < minimum[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kCarRemplacement;
    }
    pos += n + 1;
    return c;
}

void AjouterCodePoint(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string DecoderUtf8(std::string_view s) {
    std::u32string r;
    // A code point takes at least one byte, so this room is enough.
    r.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();)
        r += LireCodePoint(s, pos);
    return r;
}

std::string EncoderUtf8(std::u32string_view t) {
    std::string r;
    r.reserve(t.size());
    for (char32_t c : t)
        AjouterCodePoint(r, c);
    return r;
}

bool Utf8Valide(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t avant = pos;
        // A text may properly contain U+FFFD itself; its three bytes tell it from the replacement
        // given for an invalid byte.
        if (LireCodePoint(s, pos) == kCarRemplacement &&
            s.substr(avant, pos - avant) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

std::size_t LongueurCar(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n)
        LireCodePoint(s, pos);
    return n;
}

// Case pairs cover ASCII, Latin-1 and the letters Windows-1252 adds: the
// letters a document can hold.
char32_t MajusculeCar(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // These letters lie 0x20 above their capitals (0xE9 gives 0xC9). 0xF7 is the division sign,
    // which would otherwise become the multiplication sign 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    // The capital of 0xFF lies outside Latin-1, so the fixed distance does not serve here.
    case 0xFF:
        return 0x178;
    case 0x153:
        return 0x152;
    case 0x161:
        return 0x160;
    case 0x17E:
        return 0x17D;
    default:
        return c;
    }
}

char32_t MinusculeCar(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x178:
        return 0xFF;
    case 0x152:
        return 0x153;
    case 0x160:
        return 0x161;
    case 0x17D:
        return 0x17E;
    default:
        return c;
    }
}

namespace {

template <char32_t (*F)(char32_t)> std::string Transformer(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t avant = pos;
        const char32_t c = LireCodePoint(s, pos);
        // A genuine U+FFFD also comes this way and is copied unchanged, like invalid bytes.
        if (c == kCarRemplacement)
            r.append(s.substr(avant, pos - avant)); // keep bytes we cannot read
        else
            AjouterCodePoint(r, F(c));
    }
    return r;
}

// Base letter of an upper-case letter, for the first level of the order.
std::u32string SansAccent(char32_t c) {
    if (c >= 0xC0 && c <= 0xC5)
        return U"A";
    if (c == 0xC6)
        return U"AE";
    if (c == 0xC7)
        return U"C";
    if (c >= 0xC8 && c <= 0xCB)
        return U"E";
    if (c >= 0xCC && c <= 0xCF)
        return U"I";
    if (c == 0xD0)
        return U"D";
    if (c == 0xD1)
        return U"N";
    if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8)
        return U"O";
    if (c >= 0xD9 && c <= 0xDC)
        return U"U";
    if (c == 0xDD || c == 0x178)
        return U"Y";
    // MajusculeCar leaves 0xDF as it is, so it reaches this function although it is a small
    // letter.
    if (c == 0xDF)
        return U"SS";
    if (c == 0x152)
        return U"OE";
    if (c == 0x160)
        return U"S";
    if (c == 0x17D)
        return U"Z";
    return std::u32string(1, c);
}

} // namespace

std::string Majuscules(std::string_view s) {
    return Transformer<MajusculeCar>(s);
}
std::string Minuscules(std::string_view s) {
    return Transformer<MinusculeCar>(s);
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
    // Only case is folded: "é" equals "É" but not "E".
    return Majuscules(a) == Majuscules(b);
}

int ComparerSansCasse(std::string_view a, std::string_view b) {
    const std::u32string ua = DecoderUtf8(Majuscules(a));
    const std::u32string ub = DecoderUtf8(Majuscules(b));
    std::u32string pa, pb;
    for (char32_t c : ua)
        pa += SansAccent(c);
    for (char32_t c : ub)
        pb += SansAccent(c);
    // First level, letters without accents: "état" comes before "etude" because ETAT is less than
    // ETUDE. The accented forms below decide only ties: "élan" comes after "ELAN", since 0xC9 is
    // greater than 0x45.
    if (int r = pa.compare(pb); r != 0)
        return r < 0 ? -1 : 1;
    const int r = ua.compare(ub);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace platform
