/*
 * Cuts named parts out of the raw lines of a version-4 file. Empty lines are dropped, but text and
 * file line number stay paired at the same index, so an error can still point into the file. A
 * section stops at the next header of whatever name; a block runs through inner headers to its end
 * header. A block comes out as a TLignesV4 too, so the same functions read the sections inside it.
 */
#include "converter/v4_records.h"

#include "platform/utf8.h"

#include <array>

namespace converter {

namespace {

constexpr std::string_view kMarque = "\xC2\xA4"; // "¤"

constexpr std::array<TColor, 16> kCouleurs16 = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

} // namespace

std::string EnTeteSectionV4(std::string_view nom) {
    return std::string(kMarque) + std::string(nom) + std::string(kMarque);
}

bool IsEnTeteV4(std::string_view ligne) {
    return ligne.starts_with(kMarque);
}

// A closing mark is not required: "¤#Schema¤" gives "#Schema", and "¤#FINx" gives "#FIN".
std::string NomEnTeteV4(std::string_view ligne) {
    // First and last characters (not bytes) removed.
    std::size_t pos = 0;
    platform::LireCodePoint(ligne, pos);
    std::string_view reste = ligne.substr(pos);
    if (reste.ends_with(kMarque))
        reste.remove_suffix(kMarque.size());
    else if (!reste.empty()) {
        // The last character, whatever it is.
        std::size_t dernier = reste.size() - 1;
        // UTF-8 continuation bytes have the form 10xxxxxx; stepping back over them reaches the
        // lead byte, so a multi-byte last character goes whole.
        while (dernier > 0 && (static_cast<unsigned char>(reste[dernier]) & 0xC0) == 0x80)
            --dernier;
        reste = reste.substr(0, dernier);
    }
    return std::string(reste);
}

bool IsEnTeteFinV4(std::string_view ligne) {
    return IsEnTeteV4(ligne) && platform::Majuscules(NomEnTeteV4(ligne)) == "#FIN";
}

TLignesV4::TLignesV4(const std::vector<std::string>& brutes) {
    for (std::size_t i = 0; i < brutes.size(); ++i)
        if (!brutes[i].empty()) {
            Lignes.push_back(brutes[i]);
            // The number counts the empty lines too: "a", "", "b" keep 1 and 3.
            Numeros.push_back(static_cast<int>(i) + 1);
        }
}

namespace {

int Entete(std::string_view nom, const TLignesV4& source) {
    for (int i = 0; i < source.Count(); ++i)
        if (IsEnTeteV4(source.Lignes[static_cast<size_t>(i)]) &&
            NomEnTeteV4(source.Lignes[static_cast<size_t>(i)]) == nom)
            return i;
    return -1;
}

void Copier(const TLignesV4& source, int i, TLignesV4& dest) {
    dest.Lignes.push_back(source.Lignes[static_cast<size_t>(i)]);
    dest.Numeros.push_back(source.Numeros[static_cast<size_t>(i)]);
}

} // namespace

bool LireSectionV4(std::string_view nom, const TLignesV4& source, int& debut, int& fin) {
    const int e = Entete(nom, source);
    if (e < 0)
        return false;
    // With the header at index 4 and the next one at 7, debut is 5 and fin is 7. Two headers in a
    // row give debut equal to fin: an empty section, still reported as found.
    debut = e + 1;
    fin = debut;
    while (fin < source.Count() && !IsEnTeteV4(source.Lignes[static_cast<size_t>(fin)]))
        ++fin;
    return true;
}

bool LireSectionV4(std::string_view nom, const TLignesV4& source, TLignesV4& dest) {
    dest = TLignesV4();
    int debut = 0, fin = 0;
    if (!LireSectionV4(nom, source, debut, fin))
        return false;
    for (int i = debut; i < fin; ++i)
        Copier(source, i, dest);
    return true;
}

bool LireSousFichierV4(std::string_view nom, const TLignesV4& source, TLignesV4& dest) {
    // Emptied before the search, so the destination must not be the source object itself.
    dest = TLignesV4();
    const int e = Entete(nom, source);
    if (e < 0)
        return false;
    int i = e + 1;
    for (; i < source.Count() && !IsEnTeteFinV4(source.Lignes[static_cast<size_t>(i)]); ++i)
        Copier(source, i, dest);
    // Written even when the source ran out before an end header; the number is then that of the
    // last source line.
    dest.Lignes.push_back(EnTeteSectionV4("#FIN"));
    dest.Numeros.push_back(i < source.Count()
                               ? source.Numeros[static_cast<size_t>(i)]
                               : (source.Numeros.empty() ? 1 : source.Numeros.back()));
    return true;
}

foundation::TListeChamps DecomposerLigneV4(std::string_view ligne) {
    return foundation::DecomposerLigne(ligne);
}

std::string EcrirePointV4(TPoint p) {
    return foundation::EcrirePoint(p);
}

TColor ConvertirCouleur16(int32_t valeur, bool ancienFichier) {
    if (!ancienFichier)
        return valeur;
    // Both bounds are tested before the cast, since a negative value turned into size_t would
    // index far outside the table.
    return valeur >= 0 && valeur < 16 ? kCouleurs16[static_cast<size_t>(valeur)] : 0;
}

} // namespace converter
