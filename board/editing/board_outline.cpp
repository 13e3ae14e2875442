/*
 * Turns a size entry into hundredths of a millimetre and adds closed outlines to ListB of the
 * board. The two rectangles come down to two opposite corners handed to CreerContourCarte, while
 * the circle adds its TBordure pieces itself. Corner and point sums go through the checked
 * helpers, and origine carries a corner back to the caller when the function chose it.
 */
#include "board/editing/board_outline.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/sheet.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace dialogs {

using foundation::AjouterVerifie;
using foundation::Arrondi;
using foundation::SoustraireVerifie;
using foundation::TPoint;

int32_t LongueurContour(double valeur, TUniteContour unite) {
    switch (unite) {
    case TUniteContour::mm:
        return Arrondi(valeur * 100);
    case TUniteContour::cm:
        return Arrondi(valeur * 1000);
    case TUniteContour::pas:
        break;
    }
    // 1.5 pas gives 381.
    return Arrondi(valeur * 254);
}

void ContourRectangleFixe(model::TVardo& vd, int32_t w, int32_t h, bool enHaut, TPoint& origine,
                          int32_t largeur) {
    if (w <= 0 || h <= 0)
        return;
    TPoint a1 = origine;
    if (enHaut) {
        const model::T1Feuille* f = vd.Dive.Feuille.get();
        a1 = {AjouterVerifie(f != nullptr ? f->MargeG : 0, 1016),
              AjouterVerifie(f != nullptr ? f->MargeH : 0, 1016)};
        // 1016 is four steps of 254, so without a sheet the corner is already on the grid; a
        // margin of 500 gives 1516, which snaps to 1270.
        foundation::PointAuPas(a1, 254);
        origine = a1;
    }
    const TPoint a2{AjouterVerifie(a1.X, w), AjouterVerifie(a1.Y, h)};
    vd.ListB.CreerContourCarte(a1, a2, largeur);
}

bool ContourRectangleCalcule(model::TVardo& vd, int32_t marge, TPoint& origine, int32_t largeur) {
    foundation::TTaille t;
    if (!vd.CalculerTaille(t))
        return false;
    const TPoint a1{SoustraireVerifie(t.Xmin, marge), SoustraireVerifie(t.Ymin, marge)};
    const TPoint a2{AjouterVerifie(t.Xmax, marge), AjouterVerifie(t.Ymax, marge)};
    // Y grows downwards, so the bottom-left corner pairs the smallest X with the largest Y.
    origine = {a1.X, a2.Y};
    vd.ListB.CreerContourCarte(a1, a2, largeur);
    return true;
}

void ContourCercle(model::TVardo& vd, int32_t r, int n, TPoint origine, int32_t largeur) {
    if (n < 1)
        return;
    const double pas = 2 * std::numbers::pi / n;
    // Neighbouring pieces take their common end from the same i, so rounding leaves no gap. With r
    // = 1000 and n = 4 the offsets are (1000, 0), (0, 1000), (-1000, 0), (0, -1000) and back to
    // the first.
    auto point = [&](int i) {
        return TPoint{AjouterVerifie(Arrondi(r * std::cos(i * pas)), origine.X),
                      AjouterVerifie(Arrondi(r * std::sin(i * pas)), origine.Y)};
    };
    for (int i = 0; i < n; ++i)
        vd.ListB.Add(std::make_unique<model::TBordure>(point(i), point(i + 1), largeur));
}

} // namespace dialogs
