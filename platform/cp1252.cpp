#include "platform/cp1252.h"

#include "platform/utf8.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

namespace {

// Any text: the UTF-8 bytes of each byte from 0x80 up from a table, made
// once; the output is sized first and written in place.
std::string Cp1252VersUtf8Table(std::string_view octets) {
    struct TSuite {
        char b[3];
        unsigned char n;
    };
    static const std::array<TSuite, 128> kSuites = [] {
        std::array<TSuite, 128> t{};
        for (int i = 0; i < 128; ++i) {
            std::string u;
            AjouterCodePoint(u, Cp1252VersUnicode(static_cast<unsigned char>(0x80 + i)));
            for (std::size_t k = 0; k < u.size(); ++k)
                t[static_cast<std::size_t>(i)].b[k] = u[k];
            t[static_cast<std::size_t>(i)].n = static_cast<unsigned char>(u.size());
        }
        return t;
    }();
    std::size_t taille = octets.size();
    for (const char c : octets)
        if (static_cast<unsigned char>(c) >= 0x80)
            taille += kSuites[static_cast<unsigned char>(c) - 0x80].n - 1u;
    std::string r(taille, '\0');
    char* o = r.data();
    for (const char c : octets) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *o++ = c;
        } else {
            const TSuite& s = kSuites[b - 0x80];
            for (unsigned k = 0; k < s.n; ++k)
                *o++ = s.b[k];
        }
    }
    return r;
}

// The bytes from 0x80 up, counted eight at a time; false when one lies from
// 0x80 to 0x9F (bits 7, 6 and 5 being 1, 0 and 0), which take the table.
bool CompterHauts(std::string_view octets, std::size_t& hauts) {
    constexpr uint64_t kHauts = 0x8080808080808080u;
    constexpr uint64_t kUns = 0x0101010101010101u;
    std::size_t i = 0;
    uint64_t c1 = 0;
    hauts = 0;
#if defined(__x86_64__) || defined(__i386__)
    // Sixteen at a time with SSE2: a count per byte lane, summed before it
    // can overflow; the bytes 0x80 to 0x9F are those that 0x80 added brings
    // to 0x1F or below.
    const __m128i zero = _mm_setzero_si128();
    const __m128i decale = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i c1Max = _mm_set1_epi8(0x1F);
    __m128i c1s = zero;
    while (i + 16 <= octets.size()) {
        __m128i comptes = zero;
        for (int tour = 0; tour < 255 && i + 16 <= octets.size(); ++tour, i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets.data() + i));
            comptes = _mm_sub_epi8(comptes, _mm_cmplt_epi8(x, zero));
            const __m128i y = _mm_add_epi8(x, decale);
            c1s = _mm_or_si128(c1s, _mm_cmpeq_epi8(_mm_min_epu8(y, c1Max), y));
        }
        const __m128i sommes = _mm_sad_epu8(comptes, zero);
        hauts += static_cast<std::size_t>(_mm_cvtsi128_si32(sommes)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sommes, 8)));
    }
    c1 |= static_cast<uint64_t>(_mm_movemask_epi8(c1s));
#endif
    for (; i + 8 <= octets.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, octets.data() + i, 8);
        c1 |= w & ~(w << 1) & ~(w << 2) & kHauts;
        // One per byte from 0x80 up, summed over the eight bytes.
        hauts += static_cast<std::size_t>((((w & kHauts) >> 7) * kUns) >> 56);
    }
    for (; i < octets.size(); ++i) {
        const auto b = static_cast<unsigned char>(octets[i]);
        c1 |= static_cast<unsigned>(b - 0x80u) < 0x20u;
        hauts += b >> 7;
    }
    return c1 == 0;
}

#if defined(__x86_64__) || defined(__i386__)
// Eight bytes at a time with SSSE3, none from 0x80 to 0x9F: each byte from
// 0xA0 up becomes its two UTF-8 bytes (0xC2 or 0xC3, then the byte with bit
// 6 cleared), the others stay; a shuffle chosen by which of the eight are
// high puts them in place. Writes 16 bytes at o for each eight read, of
// which 8 + (high bytes) count; p and o are left after the last whole word.
__attribute__((target("ssse3"))) void DeployerSsse3(const unsigned char*& p,
                                                    const unsigned char* fin, unsigned char*& o) {
    // For each set of high bytes among eight: where each output byte comes
    // from in the interleaved (first byte, second byte) pairs, and how many
    // bytes the eight become.
    struct TMelange {
        std::array<unsigned char, 16> indices;
        unsigned taille;
    };
    static const std::array<TMelange, 256> kMelanges = [] {
        std::array<TMelange, 256> t{};
        for (unsigned m = 0; m < 256; ++m) {
            unsigned j = 0;
            t[m].indices.fill(0x80);
            for (unsigned i = 0; i < 8; ++i) {
                t[m].indices[j++] = static_cast<unsigned char>(2 * i);
                if ((m >> i) & 1u)
                    t[m].indices[j++] = static_cast<unsigned char>(2 * i + 1);
            }
            t[m].taille = j;
        }
        return t;
    }();
    const __m128i c2 = _mm_set1_epi8(static_cast<char>(0xC2));
    const __m128i bit6 = _mm_set1_epi8(0x40);
    const __m128i sansBit6 = _mm_set1_epi8(static_cast<char>(0xBF));
    while (fin - p >= 8) {
        const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        const auto m = static_cast<unsigned>(_mm_movemask_epi8(x)) & 0xFFu;
        if (m == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o), x);
            p += 8;
            o += 8;
            continue;
        }
        const __m128i haut = _mm_cmplt_epi8(x, _mm_setzero_si128());
        const __m128i tete = _mm_or_si128(c2, _mm_srli_epi16(_mm_and_si128(x, bit6), 6));
        const __m128i premier = _mm_or_si128(_mm_and_si128(haut, tete), _mm_andnot_si128(haut, x));
        const __m128i paires = _mm_unpacklo_epi8(premier, _mm_and_si128(x, sansBit6));
        const TMelange& melange = kMelanges[m];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                         _mm_shuffle_epi8(paires, _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                                      melange.indices.data()))));
        p += 8;
        o += melange.taille;
    }
}
#endif

} // namespace

std::string Cp1252VersUtf8(std::string_view octets) {
    // Bytes from 0xA0 up are the two UTF-8 bytes of the same code point;
    // those of 0x80 to 0x9F are rare and take the table. Without them (the
    // common case) the text goes eight bytes at a time: each word is copied
    // whole, then its first byte from 0x80 up (if any) is written over as two
    // and the copy goes on after it. A large document's separators are not
    // ASCII and come every few bytes, so that costs a step per separator
    // rather than one per byte.
    std::size_t hauts = 0;
    if (!CompterHauts(octets, hauts))
        return Cp1252VersUtf8Table(octets);
    static_assert(std::endian::native == std::endian::little,
                  "the word's first byte is its low byte");
    // The eight bytes copied from a word never reach beyond what the word's
    // bytes become; room for the 16 bytes SSSE3 writes for the last word and
    // for the tail's two-byte writes.
    std::string r(octets.size() + hauts + 16, '\0');
    auto* o = reinterpret_cast<unsigned char*>(r.data());
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    const auto* const fin = p + octets.size();
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("ssse3"))
        DeployerSsse3(p, fin, o);
#endif
    constexpr uint64_t kHauts = 0x8080808080808080u;
    while (fin - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        std::memcpy(o, &w, 8);
        const uint64_t h = w & kHauts;
        if (h == 0) {
            p += 8;
            o += 8;
            continue;
        }
        const auto k = static_cast<std::size_t>(std::countr_zero(h) >> 3);
        const unsigned b = p[k];
        o[k] = static_cast<unsigned char>(0xC0u | (b >> 6));
        o[k + 1] = static_cast<unsigned char>(0x80u | (b & 0x3Fu));
        p += k + 1;
        o += k + 2;
    }
    for (; p != fin; ++p) {
        const unsigned b = *p;
        const unsigned haut = b >> 7;
        const unsigned deux = (0xC0u | (b >> 6)) | ((0x80u | (b & 0x3Fu)) << 8);
        const auto mot = static_cast<uint16_t>(haut != 0 ? deux : b);
        std::memcpy(o, &mot, 2);
        o += 1 + haut;
    }
    r.resize(static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(r.data())));
    return r;
}

bool EssayerUtf8VersCp1252(std::string_view utf8, std::string& octets, std::string* fautif) {
    octets.clear();
    return AjouterUtf8EnCp1252(utf8, octets, fautif);
}

bool AjouterUtf8EnCp1252(std::string_view utf8, std::string& octets, std::string* fautif) {
    // A byte per character, never more than the UTF-8 text: the output is
    // written in place, then cut to its length.
    const std::size_t debut = octets.size();
    octets.resize(debut + utf8.size());
    char* fin = EcrireUtf8EnCp1252(utf8, octets.data() + debut, fautif);
    if (fin == nullptr) {
        octets.resize(debut);
        return false;
    }
    octets.resize(static_cast<std::size_t>(fin - octets.data()));
    return true;
}

char* EcrireUtf8EnCp1252(std::string_view utf8, char* o, std::string* fautif) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[pos]);
        // ASCII, and the well-formed two-byte forms of U+00A0 to U+00FF,
        // which are the same byte in the code page.
        if (b0 < 0x80) {
            *o++ = static_cast<char>(b0);
            ++pos;
            continue;
        }
        if ((b0 == 0xC2 || b0 == 0xC3) && pos + 1 < utf8.size()) {
            const auto b1 = static_cast<unsigned char>(utf8[pos + 1]);
            const unsigned c = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
            if ((b1 & 0xC0) == 0x80 && c >= 0xA0) {
                *o++ = static_cast<char>(c);
                pos += 2;
                continue;
            }
        }
        const std::size_t avant = pos;
        const char32_t c = LireCodePoint(utf8, pos);
        const auto b = UnicodeVersCp1252(c);
        if (!b) {
            if (fautif)
                *fautif = std::string(utf8.substr(avant, pos - avant));
            return nullptr;
        }
        *o++ = static_cast<char>(*b);
    }
    return o;
}

bool TexteCodableCp1252(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();)
        if (!UnicodeVersCp1252(LireCodePoint(utf8, pos)))
            return false;
    return true;
}

} // namespace platform
