// Drawing helpers shared by the footprint and board drawing: dashed and
// dash-dot (axis) lines drawn as separate solid strokes, so they keep their
// pattern at any pen width on any canvas, and text turned a quarter turn
// (reading upward) written three ways. The size of a text in document units
// is model::CalculerTailleTexte (model/mesure_texte.h).
#pragma once

#include "foundation/types.h"
#include "platform/canvas.h"

#include <cstdint>
#include <string_view>

namespace foundation {

// A dashed line from P1 to P2 with the canvas's pen (made solid): dashes and
// gaps of c = pen width × facteur pixels (1 when that is 0), ending with a
// half dash on P2. A line shorter than about one dash is drawn plain.
void TracerLignePointillee(platform::Canvas& canvas, TPoint p1, TPoint p2, double facteur);

// A dash-dot line from P1 to P2 with the canvas's pen (made solid): periods
// of c = pen width × facteur pixels (1 when that is 0) split 6 : 2 : 1 : 2
// (dash, gap, dot, gap), the last period cut at P2.
void TracerLigneAxe(platform::Canvas& canvas, TPoint p1, TPoint p2, double facteur);

// How a turned text is put on the canvas.
enum class TMethodeTexteVertical {
    // A font turned by 90 degrees.
    PoliceTournee = 1,
    // The text written on a white picture, copied whole.
    ImageOpaque = 2,
    // The same picture, only its pixels of the text colour copied.
    ImageTransparente = 3
};

// A text turned by 90 degrees (reading upward) at `point`, in the font
// `nomPolice` of cell height `hauteur` pixels with the style bits `style`,
// in `couleur`. With method 1 `alignement` is the canvas's text alignment
// (the font is put back afterwards, the brush is left clear); with methods 2
// and 3 the picture's left edge is at point.X and its top at point.Y minus
// its height (alignment 0: the text ends at the point), point.Y (2), or
// point.Y minus half its height (6). Other methods draw nothing.
void EcrireTexteVertical(platform::Canvas& canvas, TPoint point, std::string_view texte, int mode,
                         uint32_t alignement, TColor couleur, int32_t hauteur, TFontStyles style,
                         std::string_view nomPolice);

} // namespace foundation
