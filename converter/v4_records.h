// The record syntax of version-4 documents: section headers, sections and
// numbered blocks found by name, record lines cut into fields, and the old
// sixteen-colour indexes.
//
// A version-4 header is a line whose first character is "¤" (the board
// reader, which uses the shared helpers, also wants it last). Names compare
// exactly, case included.
#pragma once

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace converter {

using foundation::TColor;
using foundation::TPoint;

// "¤" + name + "¤".
std::string EnTeteSectionV4(std::string_view nom);
// The line is a version-4 header (its first character is "¤").
bool IsEnTeteV4(std::string_view ligne);
// The header line without its first and last character.
std::string NomEnTeteV4(std::string_view ligne);

// The lines of a version-4 file with each one's number in the file (from
// 1); empty lines are dropped.
struct TLignesV4 {
    std::vector<std::string> Lignes;
    std::vector<int> Numeros;

    TLignesV4() = default;
    explicit TLignesV4(const std::vector<std::string>& brutes);
    int Count() const { return static_cast<int>(Lignes.size()); }
};

// The record lines of the first section of that name: the indexes of its
// lines in `source` (up to the next header, not included). False when the
// section is absent.
bool LireSectionV4(std::string_view nom, const TLignesV4& source, int& debut, int& fin);
// The same as lines, the destination emptied first.
bool LireSectionV4(std::string_view nom, const TLignesV4& source, TLignesV4& dest);
// A numbered block: the lines after its header, headers included, up to the
// first header named "#FIN" in any case (not copied), then an end header of
// its own. False when the block is absent.
bool LireSousFichierV4(std::string_view nom, const TLignesV4& source, TLignesV4& dest);
// The line ends with an end header (its name "#FIN" in any case).
bool IsEnTeteFinV4(std::string_view ligne);

// The fields of a record line, by the rules of the shared splitter.
foundation::TListeChamps DecomposerLigneV4(std::string_view ligne);
// "X·Y·"
std::string EcrirePointV4(TPoint p);

// The colour to store in a version-5 object: the value itself, or with the
// option "Fichiers de version < 4.3" the colour of an index 0 to 15 (any
// other value black).
TColor ConvertirCouleur16(int32_t valeur, bool ancienFichier);

} // namespace converter
