// Text measuring for the model. The model has no fonts of its own: the
// drawing layer installs, at start, the routine that measures a text in a
// font, and tests install one with fixed metrics. Texts are measured at one
// fixed pixel height and the width is scaled to the font's height, so a
// huge height read from a file never makes anyone rasterise a huge font.
#pragma once

#include "foundation/types.h"

#include <functional>
#include <string_view>

namespace model {

using foundation::TFontStyles;
using foundation::TPoint;
using foundation::TPolice;

// Width and height, in pixels, of a text written in a font.
struct TMesureTexte {
    double Largeur = 0;
    double Hauteur = 0;
};

// Measures `texte` in the font named `nomPolice` with the style bits
// `style`, the font's height set to `hauteurPixels` pixels.
using TMesureurTexte = std::function<TMesureTexte(
    std::string_view texte, std::string_view nomPolice, TFontStyles style, int hauteurPixels)>;

// The pixel height at which every text is measured.
inline constexpr int kHauteurMesure = 1000;

// Installs the measuring routine and returns the previous one; an empty
// routine removes it. Without one every text measures 0 × 0.
TMesureurTexte DefinirMesureurTexte(TMesureurTexte mesureur);

// The size of the text in the font, in the font's own units (hundredths of
// a millimetre in documents): X = rnd(w × Haut / h), Y = Haut, where w and
// h are the measured width and height; (0, 0) when h is 0.
TPoint CalculerTailleTexte(std::string_view texte, const TPolice& police);

} // namespace model
