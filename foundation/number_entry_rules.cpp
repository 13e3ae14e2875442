/*
 * Decides what a number field accepts, how its text reads as a number and what text a new value
 * gives. The functions keep no state between calls. ValeurValide is the gate for the reads, the
 * sum and the steps, except ValeurIAbsolueDuTexte, which reads without it. TexteApresPas chains
 * the whole: it validates, reads, adds the step and turns the result back into text through the
 * same range check as a direct write.
 */
#include "foundation/number_entry_rules.h"

#include "foundation/numbers.h"

#include <cmath>

namespace foundation {

namespace {

const char kCR = '\r';

// rnd(x) when it fits in an integer.
std::optional<int32_t> ArrondiSiPossible(double x) {
    const double r = std::nearbyint(x);
    // Tested after rounding, and negated so that NaN fails too: 2147483647.4 rounds to a value
    // that fits, 2147483648 does not. Casting a double outside the range would be undefined
    // behaviour.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return std::nullopt;
    return static_cast<int32_t>(r);
}

int32_t MinArrondi(const TReglesSaisieNombre& r) {
    if (auto v = ArrondiSiPossible(r.Min))
        return *v;
    // A Min too large for 32 bits saturates on its own side: -1e12 gives INT32_MIN and 1e12 gives
    // INT32_MAX.
    return r.Min < 0 ? INT32_MIN : INT32_MAX;
}

std::string TexteValeurHint(const TReglesSaisieNombre& r, double valeur) {
    // In integer mode the value is shown rounded; one that does not fit in 32 bits falls through
    // to the real form below.
    if (r.Mode == TModeSN::mLongint) {
        if (auto v = ArrondiSiPossible(valeur))
            return EntierEnTexte(*v);
    }
    return ReelEnTexte(valeur, 3);
}

bool Contient(std::string_view texte, char c) {
    return texte.find(c) != std::string_view::npos;
}

} // namespace

// Judges one character without its neighbours, so "1--2" can still be typed when negatives are
// allowed; the form of the whole text is left to ValeurValide.
bool CaractereSaisieAccepte(char32_t c, TModeSN mode, bool negatif) {
    if (c == U'\r' || c == U'\b')
        return true;
    if (c >= U'0' && c <= U'9')
        return true;
    if (c == U',' || c == U'.')
        return mode == TModeSN::mReal;
    if (c == U'-')
        return negatif;
    return false;
}

std::string TexteValeursHint(const TReglesSaisieNombre& r) {
    std::string t;
    // The std::string wrapper is needed: kCR plus a bare literal would be pointer arithmetic, not
    // concatenation.
    if (r.ValeurInitiale.Visible)
        t += kCR + std::string("Valeur initiale: ") + TexteValeurHint(r, r.ValeurInitiale.Valeur);
    if (r.ValeurParDefaut.Visible)
        t +=
            kCR + std::string("Valeur par défaut: ") + TexteValeurHint(r, r.ValeurParDefaut.Valeur);
    return t;
}

std::string ConstruireHint(const TReglesSaisieNombre& r) {
    // ReelEnTexte drops trailing zeros, so the default limits read "De 0 à 10".
    std::string h = "Intervalle valide: De " + ReelEnTexte(r.Min, 3) + " à " +
                    ReelEnTexte(r.Max, 3) + TexteValeursHint(r);
    if (!r.HintInfo.empty())
        h = r.HintInfo + kCR + h;
    if (r.Mode == TModeSN::mLongint)
        h += kCR + std::string("Type: Entier");
    else
        h += kCR + std::string("Type: Réel, ") + EntierEnTexte(r.NbDecimale) + " décimale(s)";
    if (r.AfficherT2 && !r.Texte2.empty())
        h += ", Unité: " + r.Texte2;
    else
        h += std::string(", ") + kCR + "( sans unité )";
    return h;
}

std::string MessageValeurNonValide(const TReglesSaisieNombre& r, std::string_view texte,
                                   std::string_view hint, std::string_view s,
                                   std::string_view raison) {
    std::string m = r.Texte1 + ": " + std::string(texte);
    if (r.AfficherT2)
        m += " " + r.Texte2;
    m += ": Valeur non valide.";
    m += "\r\r";
    m += std::string(s) + "Valeur non valide: \"" + r.Texte1 + "\"";
    m += "\r\r";
    m += "( " + std::string(raison) + ": " + std::string(hint) + " )";
    return m;
}

bool ValeurValide(const TReglesSaisieNombre& r, std::string_view texte, std::string_view hint,
                  std::string_view infoSup, std::string& infoErreur) {
    // Cleared before any return, so a true result leaves no message from an earlier call, even for
    // a disabled control.
    infoErreur.clear();
    if (!r.Enabled)
        return true;
    std::string s(infoSup);
    if (!s.empty())
        s += ": ";
    if (texte.empty()) {
        infoErreur = s + "Valeur non définie: \"" + r.Texte1 + "\"";
        return false;
    }
    // The whole text is searched, so a negative exponent such as "1e-3" is refused as well when
    // negatives are forbidden.
    if (!r.Negatif && Contient(texte, '-')) {
        infoErreur = MessageValeurNonValide(r, texte, hint, s, "Nombre négatif interdit");
        return false;
    }
    if (r.Mode == TModeSN::mLongint && (Contient(texte, ',') || Contient(texte, '.'))) {
        infoErreur = MessageValeurNonValide(r, texte, hint, s, "Nombre réel interdit");
        return false;
    }
    // Only the first comma is converted: "1,5" becomes "1.5", while "1,2,3" becomes "1.2,3", which
    // EssayerValReel refuses.
    const std::string lu = r.Mode == TModeSN::mReal ? VirguleEnPoint(texte) : std::string(texte);
    const std::optional<double> v = EssayerValReel(lu);
    if (!v) {
        infoErreur = s + "Valeur non valide: \"" + r.Texte1 + "\"";
        return false;
    }
    // Both limits are included. With 0 and 10 in real mode, "10" passes and "10,5" is refused.
    if (!(r.Min <= *v && *v <= r.Max)) {
        infoErreur = MessageValeurNonValide(r, texte, hint, s, "Nombre hors limite");
        return false;
    }
    return true;
}

int32_t ValeurIDuTexte(const TReglesSaisieNombre& r, std::string_view texte) {
    std::string erreur;
    // Both the rules and the integer read must succeed. A disabled control passes ValeurValide
    // with any text, even an empty one, so the read can still fail and give the rounded Min.
    if (ValeurValide(r, texte, "", "", erreur))
        if (auto v = EssayerTexteEnEntier(texte))
            return *v;
    return MinArrondi(r);
}

double ValeurRDuTexte(const TReglesSaisieNombre& r, std::string_view texte) {
    std::string erreur;
    if (ValeurValide(r, texte, "", "", erreur))
        if (auto v = EssayerValReel(VirguleEnPoint(texte)))
            return *v;
    return r.Min;
}

int32_t ValeurIAbsolueDuTexte(const TReglesSaisieNombre& r, std::string_view texte) {
    if (auto v = EssayerTexteEnEntier(texte))
        return *v;
    return MinArrondi(r);
}

double ValeurPourSommeDuTexte(const TReglesSaisieNombre& r, std::string_view texte) {
    std::string erreur;
    // Enabled is tested separately because ValeurValide returns true for a disabled control, whose
    // value would otherwise enter the sum.
    if (!r.Enabled || !ValeurValide(r, texte, "", "", erreur))
        return 0;
    if (r.Mode == TModeSN::mLongint)
        return ValeurIDuTexte(r, texte);
    return ValeurRDuTexte(r, texte);
}

std::optional<std::string> TexteDeValeurI(const TReglesSaisieNombre& r, int64_t valeur) {
    const double v = static_cast<double>(valeur);
    if (!(r.Min <= v && v <= r.Max))
        return std::nullopt;
    return EntierEnTexte(valeur);
}

std::optional<std::string> TexteDeValeurR(const TReglesSaisieNombre& r, double valeur) {
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(r.Min <= valeur && valeur <= r.Max))
        return std::nullopt;
    // ReelEnTexte has dropped the trailing zeros, so GarderZero puts them back. With NbDecimale 2,
    // 3.5 arrives as "3.5" and gets one zero, "3.50"; 3 arrives as "3", gets a point and then two
    // zeros, "3.00".
    std::string t = ReelEnTexte(valeur, r.NbDecimale);
    if (r.GarderZero && r.NbDecimale > 0) {
        std::size_t point = t.find('.');
        if (point == std::string::npos) {
            point = t.size();
            t += '.';
        }
        const std::size_t decimales = t.size() - point - 1;
        if (decimales < static_cast<std::size_t>(r.NbDecimale))
            t.append(static_cast<std::size_t>(r.NbDecimale) - decimales, '0');
    }
    return t;
}

// An invalid text jumps to the limit the step heads for; a valid one moves by v, and a step past
// that limit yields nothing instead of stopping at it. With limits 0 and 10 and v = 1, adding
// turns "9" into "10", leaves "10" alone and turns an empty text into "10"; subtracting turns the
// empty text into "0".
std::optional<std::string> TexteApresPas(const TReglesSaisieNombre& r, std::string_view texte,
                                         double v, bool ajouter) {
    std::string erreur;
    if (!ValeurValide(r, texte, "", "", erreur)) {
        const double borne = ajouter ? r.Max : r.Min;
        if (r.Mode == TModeSN::mReal)
            return TexteDeValeurR(r, borne);
        if (auto b = ArrondiSiPossible(borne))
            return TexteDeValeurI(r, *b);
        return std::nullopt;
    }
    if (r.Mode == TModeSN::mReal) {
        const double n = ValeurRDuTexte(r, texte) + (ajouter ? v : -v);
        // Only the limit ahead is tested here; TexteDeValeurR checks both, which covers a negative
        // v moving the value the other way.
        if (ajouter ? n <= r.Max : n >= r.Min)
            return TexteDeValeurR(r, n);
        return std::nullopt;
    }
    // The sum is made in double, so a value near INT32_MAX cannot overflow; ArrondiSiPossible then
    // rejects what no longer fits. A fractional step is rounded with the sum: 3 + 0.75 gives 4.
    const auto n = ArrondiSiPossible(ValeurIDuTexte(r, texte) + (ajouter ? v : -v));
    if (!n)
        return std::nullopt;
    if (ajouter ? *n <= r.Max : *n >= r.Min)
        return TexteDeValeurI(r, *n);
    return std::nullopt;
}

} // namespace foundation
