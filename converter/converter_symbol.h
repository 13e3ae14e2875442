// The converter's symbol: the reduced model it writes (contours, arcs,
// drawing zones, pins, mini drawings, gates, link entries; cross references
// and contacts always empty), the conversion of a version-4 symbol, and the
// converter's form of the symbol file.
//
// Its objects and record lines are those of the symbol model; only the
// header, the sections written and the defaults are the converter's.
#pragma once

#include "converter/footprint_conversion.h"
#include "converter/v4_symbol.h"
#include "footprint/symbol/symbol.h"

#include <memory>
#include <string>

namespace converter {

class TSymbole {
public:
    // The symbol itself; its curves, backgrounds, texts, products, version,
    // links, cabinet view and picture stay as a new symbol has them.
    symbol::TSymbole S;

    // The converter's defaults: fields at (400, 300 × index + 400).
    TSymbole();
    std::unique_ptr<TSymbole> Dupliquer() const;

    void Deplacer(TPoint dep) { S.Deplacer(dep); }
    void Tourner(TPoint paxe, int32_t angle) { S.Tourner(paxe, angle); }
    void Miroir2D(TPoint paxe, bool hori) { S.Miroir2D(paxe, hori); }
    // The size class must stay a byte: EDebordement (and nothing changed)
    // when the scaled class reaches 256.
    void Agrandir(double coef, bool plus, foundation::TDirHV dirHV);
    bool DansRectangle(TPoint aa1, TPoint aa2) const { return S.DansRectangle(aa1, aa2); }
    void PlacerChampSousChamp1() { S.PlacerChampSousChamp1(false); }

    // Appends the sections of the converter's form and the end header.
    void Ecrire(foundation::TStringList& sl) const;
    // The header ("<< Symbole Pellatro & Tharnel>>", v's fields, the author
    // and "Dovalune", the converter's version), the sections, written whole.
    void EcrireFichier(const std::string& fileName, const foundation::TVersionLogiciel& v) const;
};

// A new converter symbol from a version-4 one; `nomFichier` is the text the
// file name receives.
std::unique_ptr<TSymbole> ConvertirSymbole(const v4::TSymbole& ancien,
                                           const std::string& nomFichier,
                                           const TOptionsConversion& options);

// Reads the ".sym", converts it, clears both file names, and writes the
// ".tsy" beside it (version 1·1·); on any error nothing is written and an
// older file keeps its bytes. The path written.
std::string ConvertirFichierSym(const std::string& source, const TOptionsConversion& options);

} // namespace converter
