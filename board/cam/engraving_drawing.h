// The engraving orders drawn over the board in a board window: the copper
// the cutters remove (as wide as the cutter), the central path of the
// cutters, and the travel with the tool up between contours. Drawn on any
// Canvas; the window gives the conversion from board to screen.
#pragma once

#include "board/cam/isolation_milling.h"
#include "platform/canvas.h"

#include <functional>

namespace cam {

// What DessinerOrdre draws of an order.
enum class TGenreDessinOrdre : uint8_t {
    // Cut orders (tool up) as dotted 1-pixel lines.
    gdFraiseHaute = 0,
    // Segment and border orders as 2-pixel lines.
    gdTrajetCentral = 1,
    // Segment orders as wide as the engraving cutter, border orders as wide
    // as the cut-out cutter.
    gdCuivreEnleve = 2
};

struct TVueOrdres {
    // The screen point of a board point.
    std::function<TPoint(TPoint)> VersEcran;
    // Pixels per board unit (a length L is drawn over Round(L * Echelle)).
    double Echelle = 10.0 / 254;
    platform::TColor CouleurTrajetCentral = platform::clBlack;
    platform::TColor CouleurCuivreEnleve = platform::clBlack;
};

// The window's scale at a zoom (zoom 1: 10 pixels per 2.54 mm), with the
// colours "Trajet central" (16) and "Cuivre enlevé" (17) of the options in force.
TVueOrdres VueOrdres(double zoom, std::function<TPoint(TPoint)> versEcran);

// One order of a list whose calculation parameters are p; orders of other
// natures than the kind draws are not drawn.
void DessinerOrdre(platform::Canvas& c, const TOrdre& o, const TParamCalcul& p,
                   TGenreDessinOrdre genre, const TVueOrdres& v);
// Every order of the list, in list order.
void DessinerOrdres(platform::Canvas& c, const TListOrdre& l, TGenreDessinOrdre genre,
                    const TVueOrdres& v);

} // namespace cam
