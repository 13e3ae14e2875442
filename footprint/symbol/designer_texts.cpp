/*
 * Builds the small texts of the symbol code, compares and counts strings, and adjusts fonts and
 * points. TCtrString sends both AddNewString and IsDansListe through Chercher, so counting and
 * membership agree on what equal means. The free functions share no state: each works from its
 * arguments and returns a value or changes the one object it is given. The additions and
 * subtractions on counts, sides and numbers use the checked helpers, so an overflow raises instead
 * of wrapping.
 */
#include "footprint/symbol/designer_texts.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/champs.h"
#include "platform/utf8.h"

namespace symbol {

// ---- TCtrString

TRecStr* TCtrString::Chercher(std::string_view s) const {
    // The key is put in capitals once, the records again on each search; the scan is linear, so
    // its cost grows with the number of distinct strings.
    const std::string cle = platform::Majuscules(s);
    for (const auto& r : ListR)
        if (platform::Majuscules(r->Chaine) == cle)
            return r.get();
    return nullptr;
}

void TCtrString::AddNewString(std::string_view s) {
    // The spelling met first is the one kept: "abc" then "ABC" leaves a single record "abc" with a
    // count of 2.
    if (TRecStr* r = Chercher(s))
        r->Nombre = foundation::AjouterVerifie<int32_t>(r->Nombre, 1);
    else
        ListR.push_back(std::make_unique<TRecStr>(std::string(s), 1));
}

bool TCtrString::IsDansListe(std::string_view s) const {
    return Chercher(s) != nullptr;
}

std::string TCtrString::GetChaine(int32_t index) const {
    // The range is tested before the cast, because a negative index turned into size_t would
    // become a huge position.
    return index >= 0 && index < NbDeString() ? ListR[static_cast<size_t>(index)]->Chaine
                                              : std::string();
}

int32_t TCtrString::GetNombre(int32_t index) const {
    return index >= 0 && index < NbDeString() ? ListR[static_cast<size_t>(index)]->Nombre : -1;
}

// ---- Texts

std::string TextePoliceEntreCrochets(const TPolice& police) {
    return "[ " + foundation::TextePolice(police) + " ]";
}

std::string TextePoliceLibelle(const TPolice& police) {
    return "Police: " + foundation::TextePolice(police);
}

std::string CompleterZeros(std::string_view texte, int n) {
    // The length is held signed so that it compares correctly with n, which may be zero or
    // negative; "7" with n = 3 gives "007".
    const auto longueur = static_cast<long long>(platform::LongueurCar(texte));
    if (longueur >= n)
        return std::string(texte);
    return std::string(static_cast<size_t>(n - longueur), '0') + std::string(texte);
}

void CopierPoliceSansAngle(const TPolice& source, TPolice& cible) {
    // The angle must be saved first, since the whole-font assignment overwrites it.
    const int32_t angle = cible.Angle;
    cible = source;
    cible.Angle = angle;
}

void AgrandirPointXY(TPoint& p, bool plus, double coef) {
    // Both axes are scaled on a copy, so a failure on Y does not leave p with only X changed.
    TPoint r = p;
    foundation::AgrandirValeur(r.X, plus, coef);
    foundation::AgrandirValeur(r.Y, plus, coef);
    p = r;
}

int32_t NombreCaracteresDansEnsemble(const std::bitset<256>& ensemble, std::string_view texte) {
    int32_t n = 0;
    // The limit of 256 is checked before the lookup, since bitset::test throws for a position
    // outside the set.
    for (char32_t c : platform::DecoderUtf8(texte))
        if (c < 256 && ensemble.test(c))
            ++n;
    return n;
}

int32_t NombreChiffres(std::string_view texte) {
    int32_t n = 0;
    // Bytes are enough here: every byte of a multi-byte UTF-8 character is 0x80 or more and cannot
    // pass for a digit.
    for (char c : texte)
        if (c >= '0' && c <= '9')
            ++n;
    return n;
}

std::string TexteTailleEchelle(const TTaille& taille, double echelle) {
    const int32_t l = foundation::SoustraireVerifie(taille.Xmax, taille.Xmin);
    const int32_t h = foundation::SoustraireVerifie(taille.Ymax, taille.Ymin);
    // Sides are in hundredths of a millimetre: 1250 by 300 at scale 1.0 gives 12.5 and 3. The
    // scale is applied after the checked subtraction, in floating point.
    return foundation::ReelEnTexte(l / 100.0 * echelle, 2) + " x " +
           foundation::ReelEnTexte(h / 100.0 * echelle, 2) + " " + "mm";
}

std::string TexteTaille(const TTaille& taille) {
    return TexteTailleEchelle(taille, 1.0);
}

bool MemeTaille(const TTaille& a, const TTaille& b) {
    return a == b;
}

std::string EcrireTraitStyle(const foundation::TTraitStyle& trait) {
    std::string r;
    model::AjouterChamp(r, trait.ColorT);
    model::AjouterChamp(r, trait.Width);
    // The styles are written as their ordinals, so reordering the enumerators would change the
    // meaning of lines already written.
    model::AjouterChamp(r, static_cast<int>(trait.StyleL));
    model::AjouterChamp(r, static_cast<int>(trait.StyleR));
    model::AjouterChamp(r, static_cast<int>(trait.BrushInt));
    model::AjouterChamp(r, trait.ColorInt);
    return r;
}

std::string TexteNomNumero(int32_t numero, std::string_view texte) {
    if (numero == 0)
        return {};
    return std::string(texte) + ":" + std::to_string(numero);
}

std::string MaxTexte(std::string_view a, std::string_view b) {
    return std::string(a > b ? a : b);
}

std::string MinTexte(std::string_view a, std::string_view b) {
    return std::string(a < b ? a : b);
}

bool IsPointMultiple(TPoint p, double pas) {
    return foundation::IsMultiple(p.X, pas) && foundation::IsMultiple(p.Y, pas);
}

std::string NomPrecedent(std::string_view nom) {
    std::string prefixe;
    int32_t numero = 0;
    if (!foundation::SeparerPrefixeNumero(nom, prefixe, numero))
        return std::string(nom);
    // The number is written without padding, so leading zeros of the original name are not
    // restored.
    return prefixe + std::to_string(foundation::SoustraireVerifie<int32_t>(numero, 1));
}

int ComparerNombreOuTexte(std::string_view a, std::string_view b) {
    if (foundation::IsEntier(a) && foundation::IsEntier(b)) {
        const int32_t x = foundation::TexteEnEntier(a), y = foundation::TexteEnEntier(b);
        // Comparing rather than subtracting avoids an overflow between distant values. "9" comes
        // before "10" here, while as texts it would come after.
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return platform::ComparerSansCasse(a, b);
}

std::string Pluriel(std::string_view mot, int32_t nombre) {
    return std::string(mot) + (nombre >= 2 ? "s" : "");
}

bool TexteContient(std::string_view partie, std::string_view texte, bool ignorerCasse) {
    // Both sides are put in capitals, so neither spelling matters. An empty partie is found at
    // position 0 and gives true.
    if (ignorerCasse)
        return platform::Majuscules(texte).find(platform::Majuscules(partie)) != std::string::npos;
    return texte.find(partie) != std::string_view::npos;
}

void NomPoliceSansExtension(TPolice& police) {
    // The first dot counts, not the last: "Arial.v1.ttf" becomes "Arial", and a name starting with
    // a dot becomes empty.
    const size_t point = police.Nom.find('.');
    if (point != std::string::npos)
        police.Nom.erase(point);
}

std::string TexteFolio(int32_t index, int kind) {
    // The addition comes before the choice of form, so the largest index raises even for a kind
    // that would return an empty text.
    const int32_t n = foundation::AjouterVerifie<int32_t>(index, 1);
    const std::string t = std::to_string(n);
    switch (kind) {
    case 0:
        return foundation::EntierSur2Chiffres(n);
    case 1:
        return "Folio " + t;
    case 2:
        return "Folio: " + t;
    case 3:
        return "F=" + t;
    case 4:
        return "F" + t;
    case 5:
        return "Fe=" + t;
    case 6:
        return "Feuille " + t;
    case 7:
        return "( Feuille " + t + " )";
    default:
        return {};
    }
}

} // namespace symbol
