// Vector text for Gerber: the vectorisation file (one width per character
// in section "#Taille", then one section of strokes per character on a grid
// seven units high), the layout of a text in board units (alignment, mirror,
// quarter turn) and its strokes written as draws of the aperture in use.
#pragma once

#include "board/cam/gerber_report.h"
#include "board/cam/gerber_writer.h"
#include "foundation/text_file.h"
#include "foundation/types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace model {
class TTexteKV;
}

namespace cam {

using foundation::TPolice;

enum class TVectorErreur : uint8_t { veOK, veNoTaille, veTextVide };

// The last error of the last text written.
struct TRecVector {
    TVectorErreur Erreur = TVectorErreur::veOK;
    std::string Lettre;
    std::string Text;
};

// One stroke of a character: x1, y1, x2, y2 in grid units, x from the left
// of the cell, y from its top.
using TTraitLettre = std::array<int32_t, 4>;

// The stroke width of vector texts: fixed (in mm) or a percentage of the
// font height.
struct TOptionsTrait {
    bool Fixe = true;
    bool Proportionnel = false;
    double LargeurFixe = 0.1; // SNT1, mm
    double Pourcentage = 8;   // SNT2, %
};
// In millimetres; 0 when neither choice is made.
double LargeurTrait(const TPolice& police, const TOptionsTrait& options);

class TVectorisation {
public:
    // Loads the file when it exists (empty lines dropped) and indexes its
    // sections once; otherwise the file is marked as not found, silently.
    void ChargerVectorisation(const std::string& chemin);
    // The same from lines already read.
    void Charger(std::vector<std::string> lignes);
    bool FichierVectorisationValide() const { return valide_; }

    // Width in grid units: the character's "#Taille" line, 10 when the
    // section or the line is missing (recorded as veNoTaille on request).
    int32_t LargeurLettre(char32_t c, bool enregistrer);
    // The strokes of the character; null when it has no section. A field
    // that is not an integer raises EConversion naming it. Each section is
    // read once, at its first use.
    const std::vector<TTraitLettre>* TraitsLettre(char32_t c) const;

    // Lays the text out and writes its strokes with aperture apEnCours.
    // taille = (L, H): length and height of the text in board units.
    void EcrireTexteVectorise(const TSortieGerber& sortie, int apEnCours, std::string_view texte,
                              TPoint position, TFormatGerber format, TLignesGerber& l, bool miroir,
                              int32_t alignement, const TPolice& police, TPoint taille);

    // Reports RecVector (when it is an error) for a board text of index i.
    void SignalerErreurTexte(TErreursGerber& erreurs, int index, const model::TTexteKV& texte);
    void SignalerErreurVectorisation(TErreursGerber& erreurs, std::string_view index,
                                     std::string_view designation, std::string_view detail);

    TRecVector RecVector;

private:
    struct Plage {
        int Debut = 0;
        int Fin = 0;
    };
    void Indexer();

    std::vector<std::string> lignes_;
    bool valide_ = false;
    bool tailleExiste_ = false;
    std::unordered_map<char32_t, int32_t> largeurs_;
    std::unordered_map<char32_t, Plage> sections_;
    mutable std::unordered_map<char32_t, std::vector<TTraitLettre>> traits_;
    std::unordered_map<char32_t, int32_t> largeursLues_;
};

// The stroke font installed with the programs.
std::string VectorisationInstallee();
// When the file is missing and the path is the default one of the options
// (the machining folder's "vectorisation.txt"), copies the installed font
// there; true when the file exists afterwards.
bool PreparerVectorisation(const std::string& chemin, const std::string& cheminDefaut);

// The character's code as the report gives it: its Windows-1252 byte, or
// its Unicode value when the code page has none.
int CodeCaractere(char32_t c);

} // namespace cam
