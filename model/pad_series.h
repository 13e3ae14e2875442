// The geometry of a row and of a circle of pads, which the generators of the
// board editor and of the footprint designer share: the pad positions and
// the overlap tests asked before the pads are made.
#pragma once

#include "model/pad.h"

#include <vector>

namespace model {

// Pad positions of a row: nb pads ecart apart (1/100 mm) along the line at
// angleDegres (counter-clockwise on the screen), from depart.
std::vector<TPoint> PositionsLigne(TPoint depart, double angleDegres, double ecart, int nb);
// Pad positions of a circle of rayon (1/100 mm) about centre, from
// angleInitial in steps of angleEcart degrees, clockwise or not.
std::vector<TPoint> PositionsCercle(TPoint centre, double angleInitial, double angleEcart,
                                    double rayon, int nb, bool horaire);
// The pads of a row overlap when the smaller side of the land exceeds the
// spacing; those of a circle when they go round more than once.
bool ChevauchementLigne(const TPastille& modele, double ecart);
bool ChevauchementCercle(int nb, double angleEcart);

} // namespace model
