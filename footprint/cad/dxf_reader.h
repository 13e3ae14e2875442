// The reader of ASCII DXF files (group codes), from R12 to the current
// versions: HEADER, TABLES (LAYER, LTYPE, STYLE), BLOCKS and ENTITIES.
#pragma once

#include "footprint/cad/cad_drawing.h"

#include <string>
#include <string_view>

namespace cad {

// The drawing of the file's bytes. Raises ELectureCAD, naming the file and
// the line, for a binary DXF, a file that is not DXF, a truncated one or a
// wrong value; EDebordement for numbers that are not finite.
TDessin LireDXF(std::string_view octets, const std::string& fichier);

// A text of the file in UTF-8: "\U+XXXX" and the "%%c", "%%d", "%%p"
// codes replaced; `utf8` for files from AC1021 on, Windows-1252 before.
std::string DecoderTexteDXF(std::string_view texte, bool utf8);

} // namespace cad
