// Opening a CAD drawing by its extension, its layer list and the text
// description of its entities.
#pragma once

#include "footprint/cad/cad_drawing.h"
#include "footprint/cad/cad_walk.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// The 18 extensions a drawing is opened by, in their order: 0 DXF, 1 DWG,
// 2 to 15 HPGL, 16 SVG, 17 CGM.
inline constexpr std::array<std::string_view, 18> kExtensionsCAD = {
    ".dxf", ".dwg", ".plt",  ".hgl",   ".rtl", ".hg",  ".plo", ".hp",  ".hp1",
    ".hp2", ".hpg", ".hpgl", ".hpgl2", ".gl2", ".prn", ".spl", ".svg", ".cgm"};

enum class TFormatCAD { Aucun, DXF, DWG, HPGL, SVG, CGM };

// The index of the path's extension (compared in lower case), -1 outside
// the table.
int IndexExtensionCAD(std::string_view chemin);
TFormatCAD FormatCAD(int index);

// "AC1006" to "AC1032" at the start: a DWG file, whatever its name.
bool IsDWG(std::string_view octets);
// file + ": " + the refusal of DWG.
std::string MessageDWG(const std::string& fichier);

// The drawing of the file; null when the file does not exist or its
// extension is outside the table. Raises EFormatDWG for DWG, ELectureCAD
// for a file the reader refuses, EFichier when it cannot be read.
std::unique_ptr<TDessin> OuvrirDessin(const std::string& chemin);

// One line a layer: name + ": " + n + " Entité(s)", or name + " - [ Vide ]".
std::vector<std::string> LignesCalques(const TDessin& dessin);
// The bare names of the layers.
std::vector<std::string> NomsCalques(const TDessin& dessin);

// The text description of every entity of the walk (UTF-8, CR LF, numbers
// written with ".").
std::string TexteEntites(const TDessin& dessin, const TOptionsParcours& options);

} // namespace cad
