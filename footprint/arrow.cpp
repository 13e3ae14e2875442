/*
 * Computes an arrow head as a triangle and draws it filled on a canvas. A step vector d of about
 * the head's size, pointing from base to tip, is found first; the corners then lie two steps back
 * from the tip and one step to each side. Conversions and corner sums go through the checked
 * helpers.
 */
#include "footprint/arrow.h"

#include "foundation/checked.h"

#include <cmath>

namespace footprint {

namespace {

int32_t Arrondi(double x) {
    return foundation::ConvertirVerifie<int32_t>(static_cast<long long>(std::nearbyint(x)));
}

} // namespace

std::optional<std::array<TPoint, 3>> TriangleFleche(TPoint base, TPoint pointe, double taille) {
    // Must come first: equal points have no direction, yet would pass for a vertical segment
    // below.
    if (base == pointe)
        return std::nullopt;
    const int32_t k = Arrondi(taille);
    TPoint d;
    if (base.X == pointe.X) {
        d = {0, pointe.Y > base.Y ? k : -k};
    } else if (base.Y == pointe.Y) {
        d = {pointe.X > base.X ? k : -k, 0};
    } else {
        const double m =
            (static_cast<double>(pointe.Y) - base.Y) / (static_cast<double>(pointe.X) - base.X);
        if (m == 1 || m == -1) {
            const int32_t r = Arrondi(0.707 * taille);
            d = {r, m == 1 ? r : -r};
        } else {
            // atan only yields directions to the right, so d is reversed afterwards when the tip
            // lies left of the base.
            const double a = std::atan(m);
            d = {Arrondi(std::cos(a) * taille), Arrondi(std::sin(a) * taille)};
        }
        if (pointe.X < base.X)
            d = {-d.X, -d.Y};
    }
    using foundation::AjouterVerifie;
    using foundation::SoustraireVerifie;
    // d turned by a quarter. For tip (10, 0) and size 5 from base (0, 0), d is (5, 0), n is (0, 5)
    // and the corners are (0, 5) and (0, -5).
    const TPoint n{-d.Y, d.X};
    const TPoint arriere{SoustraireVerifie(pointe.X, foundation::MultiplierVerifie(2, d.X)),
                         SoustraireVerifie(pointe.Y, foundation::MultiplierVerifie(2, d.Y))};
    return std::array<TPoint, 3>{
        pointe, TPoint{AjouterVerifie(arriere.X, n.X), AjouterVerifie(arriere.Y, n.Y)},
        TPoint{SoustraireVerifie(arriere.X, n.X), SoustraireVerifie(arriere.Y, n.Y)}};
}

void DessinerFleche(platform::Canvas& canvas, const TParamDessin& p, TPoint base, TPoint pointe,
                    platform::TColor couleur) {
    const auto triangle = TriangleFleche(base, pointe, p.TailleFleche);
    if (!triangle)
        return;
    const platform::TColor c = render::CouleurDessin(p, couleur);
    canvas.Brush.Style = platform::TBrushStyle::bsSolid;
    canvas.Brush.Color = c;
    canvas.Pen.Style = platform::TPenStyle::psSolid;
    canvas.Pen.Color = c;
    canvas.Polygon(*triangle);
}

} // namespace footprint
