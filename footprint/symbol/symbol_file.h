// What the symbol file ".tsy" shares with its readers and writers beyond the
// members of TSymbole: the first lines, the publisher, and the SVG line
// encoding.
#pragma once

#include "foundation/text_file.h"
#include "foundation/version.h"

#include <string>
#include <string_view>

namespace symbol {

// The first line of a symbol file, and of the converter's symbol files.
inline constexpr std::string_view kMagicSymbole = "<< Symbole Pellatro & Scaldorn>>";
inline constexpr std::string_view kMagicSymboleConvertisseur = "<< Symbole Pellatro & Tharnel>>";
// The publisher word of line 4.
inline constexpr std::string_view kEditeurSymbole = "Mervique";
// The genre named when a file is refused as a whole.
inline constexpr std::string_view kGenreSymbole = "de symbole";

// The five header lines with v as the file's version.
foundation::TStringList EnTeteFichierSymbole(const foundation::TVersionLogiciel& v);
// An SVG line as the file holds it: characters Windows-1252 cannot hold, and
// a "¤" that starts the line, as XML character references.
std::string LigneSVGVersFichier(std::string_view ligne);
// A folder or file name taken from a file that may be joined into a path:
// no separator, no "..", no control character.
bool NomDeFichierSur(std::string_view nom);

} // namespace symbol
