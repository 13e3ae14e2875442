// The check of track directions: the segments of a board that run neither
// at 0, 45, 90 nor 135 degrees within a tolerance, highlighted and listed on
// the report page.
#pragma once

#include "model/board_document.h"

#include <string>

namespace nets {

// A direction from 0 to 180 degrees is correct when it lies, bounds
// included, within the tolerance of 45, 135, 90, 0 or 180 degrees. With a
// tolerance of 0 only the exact directions count, which the segment's ends
// decide (SegmentCorrect).
bool AngleCorrect(double angle, double tolerance);
// The same for a segment; a tolerance of 0 asks for a horizontal, vertical
// or exactly 45 degree segment.
bool SegmentCorrect(const model::TSegment& s, double tolerance);

// A fixed-point text of the real with that many decimals and ".".
std::string TexteDecimales(double x, int decimales);

// Clears listSBrille and fills it with the board's segments that are not
// correct, in list order, giving each couleurBril as its highlight colour.
// Segments of no length and repeats of an earlier identical segment are
// passed over (the board itself is not tidied). When some were found, the
// report page lists them and the result is true; otherwise nothing is
// reported and the result is false.
bool AnalyserSegments(const model::TVardo& vd, double tolerance,
                      model::TVueObjet<model::TSegment>& listSBrille,
                      foundation::TColor couleurBril);

// "Tous les segments sont à 0°, 45°, ou 90°." with the tolerance, the
// message shown when nothing was found.
std::string MessageSegmentsCorrects(double tolerance);

} // namespace nets
