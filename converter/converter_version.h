// The converter's own version record and its texts, and the header of the
// files it writes.
#pragma once

#include "foundation/text_file.h"
#include "foundation/version.h"

#include <string>
#include <string_view>

namespace converter {

// The publisher word of line 4 of the converter's files.
inline constexpr std::string_view kEditeurConvertisseur = "Dovalune";

// Sets the converter's record by product kind: 0 gives 3.0; 1 and 2 give
// 7.0; 3 gives 1.2; 6 gives 1.3; other kinds keep their numbers; then the
// release date "21 janvier 2007", no letter. The converter passes kind 2.
void InitialiserVersion(int kind);
// The converter's record (7.0 until set otherwise).
const foundation::TVersionLogiciel& VersionConvertisseur();
// "Version " + major + "." + minor + letter, and " Béta ( " + release date +
// " )" for a beta build.
std::string TexteVersion(const foundation::TVersionLogiciel& v);

// The five header lines of a converted document: its first line, "#Version",
// the version fields of v, the author and "Dovalune", the converter's
// version text.
foundation::TStringList EnTeteFichier(std::string_view magic,
                                      const foundation::TVersionLogiciel& v);

} // namespace converter
