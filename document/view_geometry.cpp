/*
 * Converts between document units and screen pixels, and derives the snapping, zoom, page, grid,
 * ruler and text frame values of a window from the scale and scroll held in TVueEcran. Going to
 * the screen scales first and then subtracts the scroll; coming back adds the scroll, unscales and
 * snaps. The grid builds on both directions, snapping pixel (0, 0) to an anchor and converting
 * that back to a pixel. Only the view ring and the wheel centre keep state between calls, so the
 * order of their calls matters.
 */
#include "document/view_geometry.h"

#include "foundation/numbers.h"
#include "model/sheet.h"

#include <algorithm>
#include <cmath>

namespace document {

int32_t ArrondiPair(double x) {
    return static_cast<int32_t>(std::nearbyint(x));
}

int32_t LongueurEcran(double zoom, double l) {
    return ArrondiPair(l * 10 * zoom / 254);
}

// The scroll is subtracted after rounding, so scrolling by whole pixels moves every point by the
// same amount and distances on the screen don't flicker.
TPoint CircuitVersEcran(const TVueEcran& v, TPoint p) {
    return {LongueurEcran(v.Zoom, p.X) - v.H, LongueurEcran(v.Zoom, p.Y) - v.V};
}

namespace {

double PasDuGenre(const TVueEcran& v, int genre) {
    switch (genre) {
    case 2:
        return v.PasGrille;
    case 3:
        return 1000;
    case 4:
        return 1;
    case 6:
        return 254;
    default:
        return v.Accro;
    }
}

int32_t Accrocher(double r, double d, bool flottante, int32_t origine) {
    if (d <= 0)
        d = 1;
    // Adding half a step before truncating picks the nearest multiple: with d 254, r 381 gives
    // (381 + 127) / 254 = 2, so 508.
    if (!flottante)
        return ArrondiPair(d * std::trunc((r + d / 2) / d));
    // With a floating origin the multiples count from it. Truncation goes towards zero, so the
    // half step takes the sign of f: -381 with d 254 gives -2 steps, mirroring +381.
    const double f = r - origine;
    if (f <= 0)
        return ArrondiPair(d * std::trunc((f - d / 2) / d)) + origine;
    return ArrondiPair(d * std::trunc((f + d / 2) / d)) + origine;
}

} // namespace

// The scroll is added in double, which avoids integer overflow. At zoom 1 without scroll, pixel 10
// is 10 * 254 / 10 = 254 units before snapping.
TPoint EcranVersCircuit(const TVueEcran& v, int32_t x, int32_t y, int genre) {
    const double d = PasDuGenre(v, genre);
    const double z = v.Zoom * 10;
    return {Accrocher((double(x) + v.H) * 254 / z, d, v.Flottante, v.Origine1.X),
            Accrocher((double(y) + v.V) * 254 / z, d, v.Flottante, v.Origine1.Y)};
}

// Fractions of a pixel are dropped, not rounded: zoom 1.27 gives 12.
int CalculerPas(double zoom) {
    return ArrondiPair(std::trunc(zoom * 10));
}

bool ZoomAdmis(double z) {
    return z >= kZoomFenetreMin && z <= kZoomFenetreMax;
}

// The lower bound matters at tiny zooms: 0.005 gives 0.25, which rounds to 0 and would leave the
// scroll bars without a step.
int IncrementDefilement(double zoom) {
    return std::clamp(ArrondiPair(zoom * 10 * 5), 1, 32767);
}

TPoint PlagesDefilement(TPoint dimPage, int pas) {
    return {dimPage.X + 6 * pas, dimPage.Y + 6 * pas};
}

// Shifts from the oldest slot up, since any other order would overwrite a view before it is
// copied. Resetting the index makes the next Precedente start at VP1 again.
void TAnneauVues::Memoriser(model::TVP vue) {
    VP2 = VP1;
    VP1 = VP0;
    VP0 = vue;
    IndexVP = 0;
}

std::optional<model::TVP> TAnneauVues::Precedente() {
    if (IndexVP >= 2)
        return std::nullopt;
    ++IndexVP;
    return IndexVP == 1 ? VP1 : VP2;
}

// A delta of 0 counts as the same direction as a negative one. The flag is consumed here, so one
// view change forces one new centre.
bool TCentreMolette::NouveauCentre(int delta) {
    const bool nouveau = VueChangee || (delta > 0) != (DernierDelta > 0);
    VueChangee = false;
    DernierDelta = delta;
    return nouveau;
}

double ZoomMolette(double zoom, int delta, double& kzoom, double defaut) {
    if (kzoom == 0)
        kzoom = defaut;
    // With both factors 0 the zoom stays as it is, which avoids a division by zero.
    if (kzoom == 0)
        return zoom;
    return delta >= 1 ? zoom * kzoom : zoom / kzoom;
}

// Splits the length into whole pitches and a remainder counted in snap steps. For 381 with accro
// 127, the quotient is 1.5, n is 1 and q is 2: "1+1/2 pas". For -381 both parts are negative and
// to_string supplies the sign: "-1-1/2 pas".
std::string TexteEnPas(double l, double accro) {
    if (accro <= 0)
        accro = 254;
    const double quotient = l / 254;
    const double frac = quotient - std::trunc(quotient);
    const int32_t n = ArrondiPair(frac * 254 / accro);
    const int32_t q = ArrondiPair(254 / accro);
    std::string fraction;
    if (n != 0)
        fraction = (n > 0 ? "+" : "") + std::to_string(n) + "/" + std::to_string(q);
    const auto entier = static_cast<int64_t>(std::trunc(quotient));
    return std::to_string(entier) + fraction + " pas";
}

foundation::TUnite UniteSuivante(foundation::TUnite unite) {
    using foundation::TUnite;
    switch (unite) {
    case TUnite::uMm:
        return TUnite::uCm;
    case TUnite::uCm:
        return TUnite::uPas;
    case TUnite::uPas:
        return TUnite::uMm;
    default:
        return unite;
    }
}

std::string TexteEcart(int32_t d, foundation::TUnite unite, double accro) {
    switch (unite) {
    case foundation::TUnite::uMm:
        return foundation::ReelEnTexte(d / 100.0, 3) + " mm";
    case foundation::TUnite::uCm:
        return foundation::ReelEnTexte(d / 1000.0, 2) + " cm";
    case foundation::TUnite::uPas:
        return TexteEnPas(d, accro);
    default:
        return {};
    }
}

bool DansMarges(const model::TPageEcran& p, int32_t x, int32_t y) {
    return x >= p.MaHG.X && x <= p.MaBD.X && y >= p.MaHG.Y && y <= p.MaBD.Y;
}

model::TPageEcran CalculerPageEcran(const TVueEcran& v, const model::T1Feuille& f) {
    constexpr int32_t o = 762;
    model::TPageEcran p;
    p.A1 = CircuitVersEcran(v, {o, o});
    p.A2 = CircuitVersEcran(v, {f.DimPage.X + o, f.DimPage.Y + o});
    // Taken from the rounded corners, so the size agrees with the edges to the pixel.
    p.Dim = {p.A2.X - p.A1.X, p.A2.Y - p.A1.Y};
    p.MaHG = CircuitVersEcran(v, {f.MargeG + o, f.MargeH + o});
    p.MaBD = CircuitVersEcran(v, {f.DimPage.X + o - f.MargeD, f.DimPage.Y + o - f.MargeB});
    return p;
}

// Each column is rounded from the anchor on its own, so errors don't add up: with g 2.5, columns 0
// to 4 lie 0, 2, 5, 8 and 10 pixels from A.X.
int32_t TGrilleEcran::Colonne(int i) const {
    return A.X + ArrondiPair(i * g);
}

int32_t TGrilleEcran::Ligne(int j) const {
    return A.Y + ArrondiPair(j * g);
}

TGrilleEcran CalculerGrille(const TVueEcran& v, int indexGrille, int32_t largeur, int32_t hauteur,
                            TPoint pageA2) {
    TGrilleEcran r;
    // The floor of 2 pixels also keeps the divisions by g below valid.
    r.g = std::max(2.0, v.PasGrille * v.Zoom * 10 / 254);
    int genre = 2;
    if (indexGrille < 7) {
        r.M = 254;
        genre = 6;
    } else if (indexGrille <= 12) {
        r.M = 1000;
        genre = 3;
    } else {
        r.M = std::max(1, ArrondiPair(v.Accro));
    }
    r.Debut = EcranVersCircuit(v, 0, 0, v.Flottante ? 2 : genre);
    r.A = CircuitVersEcran(v, r.Debut);
    // Counts back from the anchor to the column nearest pixel 0: with A.X 18 and g 10, i0 is -2
    // and Colonne(-2) lies at -2.
    r.i0 = -ArrondiPair(r.A.X / r.g);
    r.NbColonnes = ArrondiPair(std::min(largeur, pageA2.X) / r.g) + 3;
    r.j0 = -ArrondiPair(r.A.Y / r.g);
    r.NbLignes = ArrondiPair(std::min(hauteur, pageA2.Y) / r.g) + 3;
    return r;
}

std::vector<std::string> LibellesRegle(int32_t debut, int32_t M, int nb, double espacement,
                                       int32_t origine, foundation::TUnite unite) {
    double diviseur = 254;
    if (unite == foundation::TUnite::uMm)
        diviseur = 100;
    else if (unite == foundation::TUnite::uCm)
        diviseur = 1000;
    // Marks more than 20 pixels apart all get a label; closer ones are thinned out, with an empty
    // string keeping each entry at its mark's index.
    const bool tous = espacement > 20;
    const bool origineAuPas = M != 0 && origine % M == 0;
    std::vector<std::string> r;
    for (int k = 0; k < nb; ++k) {
        const int64_t d = int64_t(debut) + int64_t(k) * M - origine;
        // Testing d ties the labels to the origin instead of the first visible mark, so they stay
        // on the same marks while scrolling. When d runs in multiples of 254, d % 16 is 0 at every
        // eighth one.
        const bool libelle = tous || (origineAuPas ? d % 16 == 0 : k % 8 == 0);
        r.push_back(libelle ? foundation::ReelEnTexte(double(d) / diviseur, 2) : std::string());
    }
    return r;
}

std::array<TPoint, 4> CalculerCadreTexte(TPoint ancre, int32_t w, int32_t h, double angle,
                                         int alignement) {
    const double decalage = alignement == 2 ? w : alignement == 6 ? w / 2.0 : 0;
    if (angle == 0) {
        const int32_t g = ancre.X - ArrondiPair(decalage);
        return {{{g, ancre.Y}, {g, ancre.Y + h}, {g + w, ancre.Y + h}, {g + w, ancre.Y}}};
    }
    // The text runs up the screen here, so its width is taken off Y. Whole-number arithmetic
    // avoids the small error of cos(90°) in floating point.
    if (angle == 90) {
        const int32_t b = ancre.Y + ArrondiPair(decalage);
        return {{{ancre.X, b}, {ancre.X, b - w}, {ancre.X + h, b - w}, {ancre.X + h, b}}};
    }
    // Along the text (dx, dy) and across it (nx, ny), Y growing downwards.
    const double a = angle * M_PI / 180;
    const double dx = std::cos(a), dy = -std::sin(a);
    const double nx = std::sin(a), ny = std::cos(a);
    const double ox = ancre.X - decalage * dx, oy = ancre.Y - decalage * dy;
    auto coin = [&](double u, double t) {
        return TPoint{ArrondiPair(ox + u * dx + t * nx), ArrondiPair(oy + u * dy + t * ny)};
    };
    return {coin(0, 0), coin(0, h), coin(w, h), coin(w, 0)};
}

} // namespace document
