// The reader of the old binary drawings (".lmc"), opened as footprint
// windows: a sequence of 8-byte records, little-endian, each one a pad, a
// contour line to its point, or a move to its point.
//
// | offset | width | meaning                        |
// |--------|-------|--------------------------------|
// | 0      | 2     | not used                       |
// | 2      | 2     | flags, unsigned                |
// | 4      | 2     | X, signed, in 1/50 mm          |
// | 6      | 2     | Y, signed, in 1/50 mm          |
#pragma once

#include "model/component.h"

#include <string>
#include <string_view>

namespace footprint {

// A pad for any of these flag bits, else a contour for kDrapeauContour,
// else a move.
inline constexpr unsigned kDrapeauxPastille = 0x0380;
inline constexpr unsigned kDrapeauContour = 0x0001;
inline constexpr std::size_t kTailleEnregistrementLmc = 8;

// What a drawing added to the footprint.
struct TCompteDessin {
    int Pastilles = 0;
    int Contours = 0;
    bool operator==(const TCompteDessin&) const = default;
};

// Appends the pads and contours of the records to the footprint. Pads are
// numbered from 1, through, with the same land on both faces: copper
// 150 x 150 and hole 80 x 80, round. A contour record before any move has
// no start: it draws nothing and only sets the current point. A trailing
// partial record is ignored.
TCompteDessin DecoderDessinBinaire(std::string_view octets, model::TComposant& composant);
// The same from a file; a file that cannot be read raises the file error
// naming it, and the footprint is left untouched.
TCompteDessin LireDessinBinaire(const std::string& chemin, model::TComposant& composant);

} // namespace footprint
