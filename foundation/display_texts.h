// French display texts of the shared value types: fonts, alignments, points,
// pin kinds, line, arc, brush and pen styles, colours, and the items of the
// alignment choice lists. A value that has no text gives an empty text.
#pragma once

#include "foundation/types.h"

#include <string>
#include <vector>

namespace foundation {

// Name, height in mm, angle, colour name and style text, joined by ", ":
// "Arial, 3 mm, 0°, Noir, " for the default font.
std::string TextePolice(const TPolice& police);
// The same without the colour part: "Arial, 3 mm, 0°, ".
std::string TextePoliceSansCouleur(const TPolice& police);
// "gras", "italique", "souligné" for the bits present, joined by "+";
// strike-out has no text.
std::string TexteStylePolice(TFontStyles style);
// 0 "gauche", 2 "droit", 6 "centré"; any other value "".
std::string TexteAlignH(int32_t alignH);
// "[X,Y]".
std::string TextePoint(TPoint p);
std::string TexteGenreBroche(TGenreBroche genre);
// axeLargeur1: the dash-dot style says it is drawn one pixel wide.
std::string TexteStyloStyle(TStyloStyle style, bool axeLargeur1);
std::string TexteArcStyle(TArcStyle style);
std::string TexteBrushStyle(TBrushStyle style);
// Pen styles of ratsnest lines: solid, dot, dash-dot; any other value "".
std::string TextePenStyle(TPenStyle style);
// One of 20 colour names; any other colour "RGB(r,g,b)"; a system colour
// (negative) "inconnue".
std::string TexteCouleur(TColor couleur);

// Items of an alignment choice list, in order: "Gauche", "Centré", "Droit".
std::vector<std::string> RemplirComboAlignement();
// The item of an alignment value (0 → 0, 6 → 1, 2 → 2); for any other value
// the list keeps its current item, so indexCourant is returned.
int ComboSelonAlignement(int32_t alignH, int indexCourant);
// The alignment value of an item: 1 → 6, 2 → 2, anything else 0.
int32_t AlignementSelonCombo(int index);

} // namespace foundation
