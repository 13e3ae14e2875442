/*
 * Parses numbers with std::from_chars and writes reals with std::to_chars, neither of which looks
 * at the locale. The Essayer functions hold the parsing rules and return an empty optional on
 * refusal; the Is functions only ask whether a value came back, and the throwing ones turn a
 * refusal into EConversion with the text quoted. Reals must pass FormeReel before conversion, so
 * the accepted grammar is set here and not by the library.
 */
#include "foundation/numbers.h"

#include "foundation/errors.h"

#include <charconv>
#include <cmath>

namespace foundation {

namespace {

std::string MessageEntierInvalide(std::string_view t) {
    return "\"" + std::string(t) + "\" n'est pas une valeur entière correcte.";
}

std::string MessageReelInvalide(std::string_view t) {
    return "\"" + std::string(t) + "\" n'est pas une valeur numérique correcte.";
}

bool Chiffre(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits, optional "." fraction (at least one digit overall), optional
// exponent: the only forms read as reals.
bool FormeReel(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
    // fail.
    std::size_t chiffres = 0;
    while (i < t.size() && Chiffre(t[i]))
        ++i, ++chiffres;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && Chiffre(t[i]))
            ++i, ++chiffres;
    }
    if (chiffres == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            ++i;
        std::size_t exp = 0;
        while (i < t.size() && Chiffre(t[i]))
            ++i, ++exp;
        if (exp == 0)
            return false;
    }
    return i == t.size();
}

} // namespace

std::optional<int32_t> EssayerTexteEnEntier(std::string_view t) {
    if (t.empty() || !(t[0] == '-' || Chiffre(t[0])))
        return std::nullopt;
    int32_t v = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    // ec reports a value outside 32 bits, such as "2147483648"; fin stops at the first unread
    // character, so "12a" is refused and not read as 12.
    if (ec != std::errc() || fin != t.data() + t.size())
        return std::nullopt;
    return v;
}

bool IsEntier(std::string_view t) {
    return EssayerTexteEnEntier(t).has_value();
}

int32_t TexteEnEntier(std::string_view t) {
    if (auto v = EssayerTexteEnEntier(t))
        return *v;
    throw EConversion(MessageEntierInvalide(t));
}

std::string EntierEnTexte(long long n) {
    return std::to_string(n);
}

std::optional<double> EssayerValReel(std::string_view t) {
    // from_chars alone would accept "inf" and "nan". Passing this test also means the text is not
    // empty, which makes reading t[0] below valid.
    if (!FormeReel(t))
        return std::nullopt;
    // from_chars takes no leading "+". FormeReel has already refused a second sign, so "+-5"
    // cannot slip through as "-5".
    if (t[0] == '+')
        t.remove_prefix(1);
    double v = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || fin != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool IsReel(std::string_view t) {
    return EssayerValReel(t).has_value();
}

double ValReel(std::string_view t) {
    if (auto v = EssayerValReel(t))
        return *v;
    throw EConversion(MessageReelInvalide(t));
}

std::string AdapterSeparateurDecimal(std::string_view t) {
    std::string r(t);
    // Replaces every comma, unlike VirguleEnPoint, but "1,2,3" is still refused later: "1.2.3" has
    // two points.
    for (char& c : r)
        if (c == ',')
            c = kSeparateurDecimal;
    return r;
}

std::optional<double> EssayerTexteEnReel(std::string_view t) {
    return EssayerValReel(AdapterSeparateurDecimal(t));
}

double TexteEnReel(std::string_view t) {
    if (auto v = EssayerTexteEnReel(t))
        return *v;
    throw EConversion(MessageReelInvalide(t));
}

std::string ReelEnTexte(double x, int decimales) {
    if (decimales < 0)
        decimales = 0;
    if (!std::isfinite(x))
        return "0";
    // The largest finite double has 309 digits before the point, so with sign and point the buffer
    // still leaves room for 89 decimals.
    char tampon[400];
    const auto [fin, ec] =
        std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed, decimales);
    if (ec != std::errc())
        return "0";
    std::string r(tampon, fin);
    // Zeros are dropped only after a point, otherwise "100" would shrink to "1". "2.50" becomes
    // "2.5", and "2.00" becomes "2." and then "2".
    if (r.find('.') != std::string::npos) {
        while (r.back() == '0')
            r.pop_back();
        if (r.back() == '.')
            r.pop_back();
    }
    // A small negative value can round to zero: -0.001 with 2 decimals gives "-0.00", cut to "-0"
    // above.
    if (r == "-0")
        r = "0";
    return r;
}

std::string VirguleEnPoint(std::string_view t) {
    std::string r(t);
    if (auto p = r.find(','); p != std::string::npos)
        r[p] = '.';
    return r;
}

} // namespace foundation
