/*
 * Works out the centres of a straight or circular series of pads, each directly from the origin
 * and the pad's index, and tells beforehand whether the pads would overlap.
 */
#include "model/pad_series.h"

#include "foundation/checked.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace model {

using foundation::Arrondi;

std::vector<TPoint> PositionsLigne(TPoint depart, double angleDegres, double ecart, int nb) {
    // The minus turns the downward Y into counter-clockwise angles.
    const double a = -angleDegres * std::numbers::pi / 180;
    std::vector<TPoint> r;
    for (int i = 1; i <= nb; ++i) {
        // Measured from depart, not from the previous pad, so rounding does not build up: at angle
        // 0 with ecart 33.3 the offsets are 0, 33, 67, 100. An nb of 0 or less gives an empty
        // vector.
        const double d = (i - 1) * ecart;
        r.push_back({depart.X + Arrondi(std::cos(a) * d), depart.Y + Arrondi(std::sin(a) * d)});
    }
    return r;
}

std::vector<TPoint> PositionsCercle(TPoint centre, double angleInitial, double angleEcart,
                                    double rayon, int nb, bool horaire) {
    std::vector<TPoint> r;
    for (int i = 1; i <= nb; ++i) {
        const double t =
            (angleInitial + (horaire ? -1 : 1) * (i - 1) * angleEcart) * std::numbers::pi / 180;
        r.push_back(
            {centre.X + Arrondi(std::cos(t) * rayon), centre.Y - Arrondi(std::sin(t) * rayon)});
    }
    return r;
}

bool ChevauchementLigne(const TPastille& modele, double ecart) {
    return std::min(modele.DimCu.L, modele.DimCu.H) > ecart;
}

bool ChevauchementCercle(int nb, double angleEcart) {
    // Exactly one turn is accepted: 4 pads at 90 degrees make 360.
    return nb * angleEcart > 360;
}

} // namespace model
