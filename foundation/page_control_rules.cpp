/*
 * Prepares tab captions and gradient colours as plain calculations on the arguments. Captions are
 * handled as UTF-8, so the padding and the underline index count characters, not bytes.
 */
#include "foundation/page_control_rules.h"

#include "platform/utf8.h"

#include <cmath>

namespace foundation {

namespace {

std::string_view Rogner(std::string_view t) {
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed
    // and be trimmed as blanks.
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
        t.remove_suffix(1);
    return t;
}

} // namespace

std::string ElargirNomOnglet(std::string_view texte) {
    const std::string_view t = Rogner(texte);
    const std::size_t n = platform::LongueurCar(t);
    std::size_t marge = 0;
    if (n >= 30)
        marge = 4;
    else if (n >= 20)
        marge = 3;
    else if (n >= 10)
        marge = 2;
    const std::string blancs(marge, ' ');
    return blancs + std::string(t) + blancs;
}

std::string NomOnglet(std::string_view caption) {
    return "Onglet " + std::string(caption) + ": ";
}

std::string TexteSansEsperluette(std::string_view caption, int& indexSouligne) {
    indexSouligne = -1;
    std::string r;
    int n = 0;
    for (std::size_t pos = 0; pos < caption.size();) {
        char32_t c = platform::LireCodePoint(caption, pos);
        // The character after an "&" is consumed with it, so the second "&" of a pair is never
        // taken as a new mark. "A&&B&C" gives "A&BC" with index 3; only the first marked character
        // is recorded.
        if (c == U'&') {
            if (pos >= caption.size())
                break; // a final "&" marks nothing
            std::size_t suivant = pos;
            const char32_t d = platform::LireCodePoint(caption, suivant);
            if (d != U'&' && indexSouligne < 0)
                indexSouligne = n;
            c = d;
            pos = suivant;
        }
        platform::AjouterCodePoint(r, c);
        ++n;
    }
    return r;
}

int MelangerComposante(int debut, int fin, long long p, long long s, long long e) {
    // Past these two tests s < p < e holds, so the division below cannot be by zero, even when s
    // equals e.
    if (p <= s)
        return debut;
    if (p >= e)
        return fin;
    const double fraction = static_cast<double>(p - s) / static_cast<double>(e - s);
    // Truncation goes toward debut in both directions: from 10 to 0 at a quarter of the way, -2.5
    // becomes -2 and the result is 8.
    return debut + static_cast<int>(std::trunc((fin - debut) * fraction));
}

platform::TColor CouleurDegrade(platform::TColor debut, platform::TColor fin, long long p,
                                long long s, long long e) {
    using namespace platform;
    return RGB(MelangerComposante(RougeDe(debut), RougeDe(fin), p, s, e),
               MelangerComposante(VertDe(debut), VertDe(fin), p, s, e),
               MelangerComposante(BleuDe(debut), BleuDe(fin), p, s, e));
}

} // namespace foundation
