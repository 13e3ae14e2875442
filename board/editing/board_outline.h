// The board outlines the outline dialog makes: a rectangle of given size,
// a rectangle around the board's content, or a circle of straight pieces.
#pragma once

#include "foundation/types.h"

#include <cstdint>

namespace model {
class TVardo;
}

namespace dialogs {

// The unit of a size entry.
enum class TUniteContour : uint8_t { cm, pas, mm };

// A length in hundredths of a millimetre: mm x 100, cm x 1000, pas x 254,
// rounded half to even.
int32_t LongueurContour(double valeur, TUniteContour unite);

// The outline pieces, each of width largeur, added to the board's outline.
// The fixed rectangle of w x h: at the top left of the sheet's working
// space (its corner snapped down to 2.54 mm, and the origin moved there) or
// from the origin. Nothing for a size of 0.
void ContourRectangleFixe(model::TVardo& vd, int32_t w, int32_t h, bool enHaut,
                          foundation::TPoint& origine, int32_t largeur);
// The rectangle around the board's content at marge from it; the origin
// goes to its bottom-left corner. False for a board without content.
bool ContourRectangleCalcule(model::TVardo& vd, int32_t marge, foundation::TPoint& origine,
                             int32_t largeur);
// n straight pieces on the circle of radius r centred on the origin.
void ContourCercle(model::TVardo& vd, int32_t r, int n, foundation::TPoint origine,
                   int32_t largeur);

} // namespace dialogs
