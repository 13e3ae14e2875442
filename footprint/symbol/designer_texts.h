// Small routines the footprint designer, its symbol model and its CAD import
// share beyond the common ones: font, size and name texts, text comparisons
// and counts, the page text of a folio, and a counter of distinct strings.
// Lengths count characters, never UTF-8 bytes.
#pragma once

#include "foundation/types.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace symbol {

using foundation::TPoint;
using foundation::TPolice;
using foundation::TTaille;

// A string and how many times it was met.
struct TRecStr {
    std::string Chaine;
    int32_t Nombre = 0;
    TRecStr(std::string aChaine, int32_t aNombre) : Chaine(std::move(aChaine)), Nombre(aNombre) {}
};

// Counts distinct strings, compared without regard to case.
class TCtrString {
public:
    std::vector<std::unique_ptr<TRecStr>> ListR;

    // The first record equal to s (without case) counts one more; otherwise
    // a record (s, 1) is appended. EDebordement past the largest count.
    void AddNewString(std::string_view s);
    bool IsDansListe(std::string_view s) const;
    int32_t NbDeString() const { return static_cast<int32_t>(ListR.size()); }
    // Empty, and -1, for an index outside the records.
    std::string GetChaine(int32_t index) const;
    int32_t GetNombre(int32_t index) const;

private:
    TRecStr* Chercher(std::string_view s) const;
};

// "[ " + TextePolice + " ]"
std::string TextePoliceEntreCrochets(const TPolice& police);
// "Police: " + TextePolice
std::string TextePoliceLibelle(const TPolice& police);
// Leading '0's up to n characters; a longer text unchanged.
std::string CompleterZeros(std::string_view texte, int n);
// Name, height, colour and style; the target keeps its angle.
void CopierPoliceSansAngle(const TPolice& source, TPolice& cible);
void AgrandirPointXY(TPoint& p, bool plus, double coef);
// Characters of the text in the set (indexed by code point; characters
// above U+00FF never count).
int32_t NombreCaracteresDansEnsemble(const std::bitset<256>& ensemble, std::string_view texte);
int32_t NombreChiffres(std::string_view texte);
// "12.5 x 3 mm"; EDebordement when a side overflows.
std::string TexteTaille(const TTaille& taille);
std::string TexteTailleEchelle(const TTaille& taille, double echelle);
bool MemeTaille(const TTaille& a, const TTaille& b);
// ColorT·Width·StyleL·StyleR·BrushInt·ColorInt·
std::string EcrireTraitStyle(const foundation::TTraitStyle& trait);
// Empty for 0, else texte + ":" + numero.
std::string TexteNomNumero(int32_t numero, std::string_view texte);
// The greater (the smaller) in byte order; the second on equality.
std::string MaxTexte(std::string_view a, std::string_view b);
std::string MinTexte(std::string_view a, std::string_view b);
bool IsPointMultiple(TPoint p, double pas);
// "R12" gives "R11"; a name without a number is returned as it is.
std::string NomPrecedent(std::string_view nom);
// Two integers by value, otherwise the texts without case. Not an order
// over mixed lists ("9" < "10" < "1a" < "9"): never sort with it.
int ComparerNombreOuTexte(std::string_view a, std::string_view b);
// The word with "s" for a count of 2 or more.
std::string Pluriel(std::string_view mot, int32_t nombre);
bool TexteContient(std::string_view partie, std::string_view texte, bool ignorerCasse);
// True when there is no picture.
template <class Image> bool IsImageVide(const Image* image) {
    return image == nullptr;
}
// Cuts the font name at its first '.'.
void NomPoliceSansExtension(TPolice& police);
// The page text of folio index (shown as index + 1) in one of eight forms:
// "07", "Folio 7", "Folio: 7", "F=7", "F7", "Fe=7", "Feuille 7",
// "( Feuille 7 )"; empty for any other kind.
std::string TexteFolio(int32_t index, int kind);

} // namespace symbol
