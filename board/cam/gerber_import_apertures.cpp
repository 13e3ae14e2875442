/*
 * Turns the modifiers of standard apertures and macro primitives into what a flash becomes on the
 * board: a pad, a ground plane outline, or neither. Initialiser runs first: it scales the
 * modifiers by dpu into board units, chooses ObjetT, and fills the sizes, offsets, outline and any
 * Approximation text. ModifierPastille then only rounds those stored results into a pad. Missing
 * modifiers are reported but read as 0, while a size or hole that the board cannot hold throws
 * EHorsLimitesGerber at rounding. An outline at the head of a macro can also absorb the primitives
 * chained after it when together they form an oval pad.
 */
#include "board/cam/gerber_import_apertures.h"

#include "model/reader_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace cam {

using model::TForme;

namespace {

// The documents' coordinate range, less the room the import's origin shift
// takes, so that every coordinate it makes opens again in the board reader.
constexpr double kLimiteCarte = model::kCoordonneeMax - 30000;
// Sides of a polygon primitive (the format allows 3 to 12).
constexpr int kCotesMax = 1000;

// An integer modifier (a count, an angle), bounded so that it always fits.
int EntierBorne(double v, int mini, int maxi) {
    // NaN and the infinities yield mini, so an exposure that is not finite reads as -1, which
    // counts as dark.
    if (!std::isfinite(v))
        return mini;
    // The clamp works on doubles before the cast, because converting an out-of-range double to int
    // is undefined. With bounds -1 and 1, 0.4 gives 0 and 7 gives 1.
    return static_cast<int>(
        std::clamp(std::nearbyint(v), static_cast<double>(mini), static_cast<double>(maxi)));
}

// (x, y) turned by angle degrees counter-clockwise about the origin.
TPointAperture Tourner(double x, double y, double angle) {
    if (angle == 0)
        return {x, y};
    const double r = angle * std::numbers::pi / 180.0;
    // With Y upward a positive angle turns X towards Y: (10, 0) at 90 degrees lands on (0, 10).
    // Callers pass the whole position, so an off-centre primitive swings about the flash point
    // rather than spinning in place.
    const double c = std::cos(r);
    const double s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
}

void PastilleRonde(model::TPastille& p, double diametre) {
    p.DimCu = {ArrondiTaille(diametre), ArrondiTaille(diametre), TForme::fRonde};
    p.FaceIdem = false;
}

} // namespace

std::string EHorsLimitesGerber::TexteValeur(double v) {
    if (!std::isfinite(v))
        return "non finie";
    char t[32];
    // A double can print with over 300 digits; snprintf keeps at most 31 of them and the
    // terminator.
    std::snprintf(t, sizeof t, "%.0f", v);
    return t;
}

int32_t ArrondiCarte(double v) {
    // Written as a negated <= so that NaN fails it too. It must precede the cast, which is
    // undefined for values an int32_t cannot hold.
    if (!(std::fabs(v) <= kLimiteCarte))
        throw EHorsLimitesGerber(v);
    return static_cast<int32_t>(std::nearbyint(v));
}

int32_t ArrondiTaille(double v) {
    // Tested before rounding, so even -0.2 throws although it would round to 0. NaN passes this
    // test and is stopped in ArrondiCarte.
    if (v < 0)
        throw EHorsLimitesGerber(v);
    return ArrondiCarte(v);
}

// An index past the modifiers given reads as 0, which lets each Initialiser read its full set
// without checking the count.
double TApertureImport::m(int k) const {
    return k >= 0 && k < NombreModificateurs() ? Modificateurs[static_cast<std::size_t>(k)] : 0.0;
}

void TApertureImport::Initialiser(double dpu, const TSignalGerber& /*signal*/) {
    Points_Par_unite = dpu;
    Est_initialise = true;
}

// Only reports that fewer than k modifiers were given; the caller carries on with zeros. An empty
// signal keeps it silent, which Ovale relies on for its trial reading.
void TApertureImport::Exiger(int k, const TSignalGerber& signal) const {
    if (NombreModificateurs() < k && signal)
        signal(TGraviteGerber::Erreur, kNombreModificateurs, std::to_string(k));
}

// True when the exposure rounds to 0, that is, when the primitive clears. The object is then
// neither pad nor plane, and callers must return at once, since a later EnPlan would overwrite
// ObjetT and the note.
bool TApertureImport::Effacement(double exposition) {
    if (EntierBorne(exposition, -1, 1) != 0)
        return false;
    ObjetT = TObjetVardo::otSegment;
    Approximation = std::string(kPrimitiveEffacement) + Nom_Aperture_rs274x;
    return true;
}

void TApertureImport::EnPlan(bool exact) {
    ObjetT = TObjetVardo::otPlanMasse;
    if (!exact)
        Approximation = std::string(kPrimitiveEnPlan) + Nom_Aperture_rs274x;
}

// Modifiers 0 and 1 are the land's size, 2 and 3 the hole's. For the standard apertures x_centre
// and y_centre therefore hold hole dimensions, not a position; in the macro circle and polygon
// they do hold the centre.
void TApertureImport::LandEtTrou(double dpu) {
    ObjetT = TObjetVardo::otPastille;
    xtaille = dpu * m(0);
    ytaille = dpu * m(1);
    x_centre = dpu * m(2);
    y_centre = dpu * m(3);
}

// The hole's shape follows from its second size: 30 and 0 is round, 30 and 30 square, 30 and 20
// rectangular. The comparison uses the unrounded values, so 30.2 and 30.4 stay a rectangle though
// both round to 30.
void TApertureImport::RegleTrou(model::TPastille& p) const {
    p.DimTP.L = ArrondiTaille(x_centre);
    p.DimTP.H = ArrondiTaille(y_centre);
    p.DimTP.Forme = y_centre == 0          ? TForme::fRonde
                    : y_centre == x_centre ? TForme::fCarre
                                           : TForme::fRect;
}

// ---- Standard apertures

TApCircle::TApCircle() {
    Nom_Aperture_rs274x = "standard Circle";
    TypeCercle = TTypeCercle::tcCercleStandard;
}

void TApCircle::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    ObjetT = TObjetVardo::otPastille;
    Exiger(1, signal);
    xtaille = ytaille = dpu * m(0);
    x_centre = dpu * m(1);
    y_centre = dpu * m(2);
}

void TApCircle::ModifierPastille(model::TPastille& p) const {
    PastilleRonde(p, xtaille);
    RegleTrou(p);
}

TApOrbround::TApOrbround() {
    Nom_Aperture_rs274x = "standard Orbround";
}

void TApOrbround::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    Exiger(2, signal);
    LandEtTrou(dpu);
    // The pads have no obround: the rounded rectangle of its size.
    if (xtaille != ytaille)
        Approximation = std::string(kOblongArrondi) + Nom_Aperture_rs274x;
}

// A track has a single width, so only the X size counts: a 60 by 100 aperture draws 60 wide.
void TApOrbround::ModifierSegment(model::TSegment& s) const {
    s.Largeur = ArrondiTaille(xtaille);
}

void TApOrbround::ModifierPastille(model::TPastille& p) const {
    p.DimCu = {ArrondiTaille(xtaille), ArrondiTaille(ytaille), TForme::fRA};
    p.FaceIdem = false;
    RegleTrou(p);
}

TApRectangle::TApRectangle() {
    Nom_Aperture_rs274x = "standard Rectangle or Square";
}

void TApRectangle::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    LandEtTrou(dpu);
}

void TApRectangle::ModifierPastille(model::TPastille& p) const {
    p.DimCu.L = ArrondiTaille(xtaille);
    // A rectangle given with one size has height 0 here and becomes a square: 60 alone makes a 60
    // by 60 pad.
    p.DimCu.H = ArrondiTaille(ytaille == 0 ? xtaille : ytaille);
    p.DimCu.Forme = TForme::fRect;
    p.FaceIdem = true;
    RegleTrou(p);
}

TApRegularPolygon::TApRegularPolygon() {
    Nom_Aperture_rs274x = "Standard  Regular polygon";
}

void TApRegularPolygon::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    ObjetT = TObjetVardo::otPastille;
    Exiger(2, signal);
    // The negative lower bound lets counts below 3 through to the last branch, while the upper one
    // limits the vertices one aperture can create.
    nbcotes = EntierBorne(m(1), -kCotesMax, kCotesMax);
    angle = EntierBorne(m(2), -1000000, 1000000);
    xtaille = dpu * m(0);
    x_centre = dpu * m(3);
    y_centre = dpu * m(4);
    // The rotation as given (a real: 22.5 is an octagon's).
    const double rotation = std::isfinite(m(2)) ? m(2) : 0;
    // True when rotation equals depart plus a whole number of steps of pas. For the octagon, 22.5
    // gives q = 0 and 67.5 gives q = 1, both accepted; 30 gives about 0.17 and is refused.
    auto tour = [rotation](double pas, double depart) {
        const double q = (rotation - depart) / pas;
        return std::fabs(q - std::nearbyint(q)) < 1e-9;
    };
    // The pads' polygons: a hexagon with a corner on the X axis (its size
    // on the corners), an octagon and a square with flats on the axes (their
    // size across flats).
    if (nbcotes == 6 && tour(60, 0)) {
        FormePolygone = TForme::fHexa;
        ytaille = xtaille;
    } else if (nbcotes == 8 && tour(45, 22.5)) {
        FormePolygone = TForme::fOcto;
        // xtaille is the diameter over the corners and the pad wants the distance across flats:
        // 100 becomes about 92.4 here, and about 70.7 for the square below.
        ytaille = xtaille * std::cos(std::numbers::pi / 8);
    } else if (nbcotes == 4 && tour(90, 45)) {
        FormePolygone = TForme::fCarre;
        ytaille = xtaille * std::sqrt(0.5);
    } else if (nbcotes >= 3 && x_centre == 0) {
        // Any other orientation or side count keeps its exact outline as a plane, but only without
        // a hole, since the outline has no place for one.
        contour_.clear();
        for (int k = 0; k < nbcotes; ++k) {
            const double a = 2 * std::numbers::pi * k / nbcotes;
            contour_.push_back(
                Tourner(xtaille / 2 * std::cos(a), xtaille / 2 * std::sin(a), rotation));
        }
        EnPlan(true);
    } else {
        // Left are polygons with a hole and counts below 3. The nearest pad shape is taken and
        // noted as an approximation: 5 sides become a hexagon, 7 or more an octagon.
        FormePolygone = nbcotes >= 7 ? TForme::fOcto : nbcotes < 5 ? TForme::fCarre : TForme::fHexa;
        ytaille = xtaille;
        Approximation = std::string(kPolygoneApproche) + Nom_Aperture_rs274x;
    }
}

void TApRegularPolygon::ModifierPastille(model::TPastille& p) const {
    p.DimCu.Forme = FormePolygone;
    // ytaille, not xtaille, carries the size converted for the chosen shape, and it serves for
    // both directions.
    p.DimCu.L = p.DimCu.H = ArrondiTaille(ytaille);
    p.FaceIdem = true;
    RegleTrou(p);
}

// ---- Macro primitives

TApSpecialCircle::TApSpecialCircle() {
    Nom_Aperture_rs274x = "special Circle";
    TypeCercle = TTypeCercle::tcMacroCercle;
}

void TApSpecialCircle::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    ObjetT = TObjetVardo::otPastille;
    Exiger(4, signal);
    Exposition = EntierBorne(m(0), -1, 1) != 0;
    xtaille = ytaille = dpu * m(1);
    x_centre = dpu * m(2);
    y_centre = dpu * m(3);
    // The offset from the flash point is the centre after rotation; x_centre and y_centre keep the
    // unturned position.
    const TPointAperture c = Tourner(x_centre, y_centre, m(4));
    DecalageX = c.X;
    DecalageY = c.Y;
}

void TApSpecialCircle::ModifierPastille(model::TPastille& p) const {
    if (Exposition) {
        PastilleRonde(p, xtaille);
    } else {
        // A cleared disc: a hole of its size in a land just larger.
        p.DimTP = {ArrondiTaille(xtaille), ArrondiTaille(xtaille), TForme::fRonde};
        // The extra unit keeps the land larger than the hole: a cleared disc of 40 gives a hole of
        // 40 in a land of 41.
        PastilleRonde(p, xtaille + 1);
    }
}

TApSpecialPolygon::TApSpecialPolygon() {
    Nom_Aperture_rs274x = "Aperture Macro Special polygon";
    TypeAperture = TTypeAperture::tpSpecial;
}

void TApSpecialPolygon::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    Exiger(6, signal);
    nbcotes = EntierBorne(m(1), 3, kCotesMax);
    // Only the stored angle is rounded to an integer; the vertices below are turned by the real
    // m(5).
    angle = EntierBorne(m(5), -1000000, 1000000);
    xtaille = ytaille = dpu * m(4);
    x_centre = dpu * m(2);
    y_centre = dpu * m(3);
    contour_.clear();
    // The outline was emptied first, so a clearing polygon leaves no vertices behind.
    if (Effacement(m(0)))
        return;
    for (int k = 0; k < nbcotes; ++k) {
        const double a = 2 * std::numbers::pi * k / nbcotes;
        contour_.push_back(Tourner(x_centre + xtaille / 2 * std::cos(a),
                                   y_centre + xtaille / 2 * std::sin(a), m(5)));
    }
    EnPlan();
}

// Shared by the moire and the thermal: a solid disc of the given diameter stands in for the
// figure, placed at the centre in modifiers 0 and 1 after rotation about the flash point.
void TApRondeApprochee::RondeApprochee(double dpu, double diametre, double rotation) {
    ObjetT = TObjetVardo::otPastille;
    xtaille = ytaille = dpu * diametre;
    const TPointAperture c = Tourner(dpu * m(0), dpu * m(1), rotation);
    DecalageX = c.X;
    DecalageY = c.Y;
    Approximation = std::string(kPrimitiveApprochee) + Nom_Aperture_rs274x;
}

void TApRondeApprochee::ModifierPastille(model::TPastille& p) const {
    PastilleRonde(p, xtaille);
}

TApMoire::TApMoire() {
    Nom_Aperture_rs274x = "Aperture Macro Moire";
}

void TApMoire::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    Exiger(9, signal);
    // The outer ring or the cross hair, whichever reaches further.
    RondeApprochee(dpu, std::max(m(2), m(7)), m(8));
}

TApThermalCross::TApThermalCross() {
    Nom_Aperture_rs274x = "Aperture Macro Thermal Cross";
}

void TApThermalCross::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    Exiger(6, signal);
    // Modifier 2 is the outer diameter; the inner diameter and the gap do not affect the disc.
    RondeApprochee(dpu, m(2), m(5));
}

TApOutline::TApOutline() {
    Nom_Aperture_rs274x = "special Outline";
}

void TApOutline::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    contour_.clear();
    // n, then n + 1 points (the last one back on the first), then the
    // rotation; a count beyond the modifiers given takes the points given.
    const int disponibles = std::max(0, (NombreModificateurs() - 2) / 2);
    // For n = 4 there are 5 points in modifiers 2 to 11 and the rotation in modifier 12, 13
    // modifiers in all. If only 9 are given, disponibles is 3, so three points are used and the
    // rotation reads as 0.
    const int n = EntierBorne(m(1), 1, 1000000);
    Exiger(2 * (n + 1) + 3, signal);
    const int points = std::min(n + 1, disponibles);
    const double rotation = m(2 + 2 * (n + 1));
    if (Effacement(m(0)))
        return;
    for (int k = 0; k < points; ++k)
        contour_.push_back(Tourner(dpu * m(2 + 2 * k), dpu * m(3 + 2 * k), rotation));
    // Drops the closing point so that the first vertex is not stored twice. Exact equality works
    // because equal points go through the same scaling and rotation.
    if (contour_.size() > 1 && contour_.front().X == contour_.back().X &&
        contour_.front().Y == contour_.back().Y)
        contour_.pop_back();
    // Only an aperture with its own D number looks for an oval. The search must come before
    // EnPlan, because success sets ObjetT to a pad and the plane must not replace it.
    if (!(NombreD != 0 && Ovale(dpu)))
        EnPlan();
}

bool TApOutline::Ovale(double dpu) {
    std::vector<TApertureImport*> lus;
    // lus collects just the outlines this attempt initialised, so those that were already
    // initialised keep their state when it fails.
    const bool ovale = Ovale(dpu, lus);
    // Read here without a report: read again, with it, when they are not
    // part of the pad.
    if (!ovale)
        for (TApertureImport* p : lus)
            p->Est_initialise = false;
    return ovale;
}

bool TApOutline::Ovale(double dpu, std::vector<TApertureImport*>& lus) {
    // A macro of dark outlines whose vertices all lie on the axis-aligned
    // ellipse of their box (save those at its centre: fans drawn from it),
    // and at most a hole at the flash point after them, is an oval pad: our
    // own elliptic pads, within the chords' distance.
    std::vector<TApertureImport*> suite;
    double trou = 0;
    for (TApertureImport* p = Composite; p != nullptr; p = p->Composite) {
        // The hole must be the last primitive of the chain, cleared, centred on the flash point
        // and of positive diameter. Outlines must be dark; anything else ends the attempt.
        if (p->Primitive == 1 && p->Composite == nullptr && p->m(0) == 0 && p->m(2) == 0 &&
            p->m(3) == 0 && p->m(1) > 0) {
            trou = dpu * p->m(1);
            suite.push_back(p);
        } else if (p->Primitive == 4 && p->m(0) != 0) {
            if (!p->Est_initialise) {
                p->Initialiser(dpu, {});
                lus.push_back(p);
            }
            suite.push_back(p);
        } else {
            return false;
        }
    }
    std::vector<TPointAperture> points = contour_;
    for (TApertureImport* p : suite)
        points.insert(points.end(), p->Contour().begin(), p->Contour().end());
    // Polygons with few vertices can meet the ellipse test by chance: the four corners of a
    // diamond lie on the ellipse of its box.
    if (points.size() < 16)
        return false;
    double x1 = points[0].X, x2 = x1, y1 = points[0].Y, y2 = y1;
    for (const TPointAperture& q : points) {
        x1 = std::min(x1, q.X), x2 = std::max(x2, q.X);
        y1 = std::min(y1, q.Y), y2 = std::max(y2, q.Y);
    }
    const double a = (x2 - x1) / 2, b = (y2 - y1) / 2;
    // Both half axes divide the coordinates below, so a flat or tiny box is refused first.
    if (!(a > 0.5 && b > 0.5))
        return false;
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    for (const TPointAperture& q : points) {
        const double u = (q.X - cx) / a, v = (q.Y - cy) / b;
        // With a = 100 and b = 50 about the origin, (60, 40) gives 0.36 + 0.64 = 1 and fits, while
        // (60, 41) gives about 1.032 and rejects the whole shape. Vertices within half a unit of
        // the centre are exempt.
        if (std::hypot(q.X - cx, q.Y - cy) > 0.5 && std::fabs(u * u + v * v - 1) > 1e-3)
            return false;
    }
    // The hole sits at the flash point, so it suits the pad only when the ellipse is centred there
    // too.
    if (trou > 0 && (std::fabs(cx) > 0.5 || std::fabs(cy) > 0.5))
        return false;
    ObjetT = TObjetVardo::otPastille;
    xtaille = 2 * a;
    ytaille = 2 * b;
    // For an oval, x_centre holds the hole's diameter, 0 meaning none; the position is in
    // DecalageX and DecalageY.
    x_centre = trou;
    DecalageX = cx;
    DecalageY = cy;
    // The other primitives are this pad already.
    for (TApertureImport* p : suite) {
        p->ObjetT = TObjetVardo::otSegment;
        // The hole's circle was read but never initialised. Without this mark a later Initialiser
        // would turn it back into a pad of its own.
        p->Est_initialise = true;
        p->Approximation.clear();
    }
    return true;
}

void TApOutline::ModifierPastille(model::TPastille& p) const {
    const int32_t l = ArrondiTaille(xtaille), h = ArrondiTaille(ytaille);
    // Compared after rounding, so 100.2 by 99.8 becomes a round pad of 100.
    p.DimCu = {l, h, l == h ? TForme::fRonde : TForme::fEli};
    p.FaceIdem = false;
    if (x_centre > 0)
        p.DimTP = {ArrondiTaille(x_centre), ArrondiTaille(x_centre), TForme::fRonde};
}

// ---- Lines

TAp_base_Line::TAp_base_Line() {
    Nom_Aperture_rs274x = "special base line";
}

void TAp_base_Line::VerifierLargeurHauteur(double& largeur, double& hauteur,
                                           const TSignalGerber& signal) const {
    // The negated sense also catches NaN. The value is replaced by one board unit whether or not
    // there is a signal, so the corners never start from a zero or negative size.
    const auto verifier = [&signal](double& v, std::string_view message) {
        if (v > 0)
            return;
        if (signal)
            signal(TGraviteGerber::Erreur, message, "0");
        v = 1;
    };
    verifier(largeur, kLargeurNulle);
    verifier(hauteur, kHauteurNulle);
}

void TAp_base_Line::Rectangle(double cx, double cy, double largeur, double hauteur) {
    const double dx = largeur / 2;
    const double dy = hauteur / 2;
    // Corners run counter-clockwise from the lower left, so consecutive entries share a side,
    // which the axis test in Initialiser needs.
    const double xs[4] = {cx - dx, cx + dx, cx + dx, cx - dx};
    const double ys[4] = {cy - dy, cy - dy, cy + dy, cy + dy};
    std::copy(xs, xs + 4, x1);
    std::copy(ys, ys + 4, y1);
}

// Coins, supplied by each kind of line, must fill x1, y1 and rotation_ before the rotation here is
// applied. The box and offset are taken from the turned corners: 100 by 20 about the origin at 90
// degrees measures 20 by 100.
void TAp_base_Line::Initialiser(double dpu, const TSignalGerber& signal) {
    TApertureImport::Initialiser(dpu, signal);
    Exiger(6, signal);
    Exposition = EntierBorne(m(0), -1, 1) != 0;
    Coins(dpu, signal);
    for (int k = 0; k < 4; ++k) {
        const TPointAperture q = Tourner(x1[k], y1[k], rotation_);
        x1[k] = q.X;
        y1[k] = q.Y;
    }
    const auto [xmin, xmax] = std::minmax({x1[0], x1[1], x1[2], x1[3]});
    const auto [ymin, ymax] = std::minmax({y1[0], y1[1], y1[2], y1[3]});
    xtaille = xmax - xmin;
    ytaille = ymax - ymin;
    DecalageX = (xmin + xmax) / 2;
    DecalageY = (ymin + ymax) / 2;
    contour_ = {{x1[0], y1[0]}, {x1[1], y1[1]}, {x1[2], y1[2]}, {x1[3], y1[3]}};
    if (Effacement(m(0)))
        return;
    // Along an axis when each side is horizontal or vertical (to a
    // thousandth of a board unit).
    const double e = 1e-3;
    bool axe = true;
    for (int k = 0; k < 4; ++k) {
        const int s = (k + 1) % 4;
        // A side passes if its ends agree in X or in Y. One slanted side is enough to make the
        // shape a plane, because the turned box would be larger than the rectangle.
        axe = axe && (std::fabs(x1[k] - x1[s]) < e || std::fabs(y1[k] - y1[s]) < e);
    }
    if (axe)
        ObjetT = TObjetVardo::otPastille;
    else
        EnPlan();
}

void TAp_base_Line::ModifierPastille(model::TPastille& p) const {
    p.DimCu = {ArrondiTaille(xtaille), ArrondiTaille(ytaille), TForme::fRect};
    p.FaceIdem = true;
}

TApLineVector::TApLineVector() {
    Nom_Aperture_rs274x = "special Line Vector";
    TypeLigne = TTypeLigne::tlVecteur;
}

void TApLineVector::Coins(double dpu, const TSignalGerber& signal) {
    double largeur = dpu * m(1);
    // A vector line has no height modifier; 1 makes the shared check pass, so only the width can
    // be reported.
    double hauteur = 1;
    VerifierLargeurHauteur(largeur, hauteur, signal);
    const double sx = dpu * m(2), sy = dpu * m(3), ex = dpu * m(4), ey = dpu * m(5);
    rotation_ = m(6);
    const double longueur = std::hypot(ex - sx, ey - sy);
    // When start and end coincide there is no direction to compute, and the X axis is used instead
    // of dividing by zero.
    double ux = 1, uy = 0;
    if (longueur > 0 && std::isfinite(longueur)) {
        ux = (ex - sx) / longueur;
        uy = (ey - sy) / longueur;
    }
    // Half the width on each side of the line.
    const double nx = -uy * largeur / 2, ny = ux * largeur / 2;
    // The ends are cut flush at the start and end points. From (0, 0) to (100, 0) with width 20
    // the normal is (0, 10), giving (0, 10), (100, 10), (100, -10) and (0, -10).
    const double xs[4] = {sx + nx, ex + nx, ex - nx, sx - nx};
    const double ys[4] = {sy + ny, ey + ny, ey - ny, sy - ny};
    std::copy(xs, xs + 4, x1);
    std::copy(ys, ys + 4, y1);
}

TApLineCenter::TApLineCenter() {
    Nom_Aperture_rs274x = "special Line Center";
    TypeLigne = TTypeLigne::tlCentre;
}

void TApLineCenter::Coins(double dpu, const TSignalGerber& signal) {
    double largeur = dpu * m(1);
    double hauteur = dpu * m(2);
    VerifierLargeurHauteur(largeur, hauteur, signal);
    rotation_ = m(5);
    Rectangle(dpu * m(3), dpu * m(4), largeur, hauteur);
}

TApLineLowwerLeft::TApLineLowwerLeft() {
    Nom_Aperture_rs274x = "special Line Lowwer Left";
    TypeLigne = TTypeLigne::tlBasGauche;
}

void TApLineLowwerLeft::Coins(double dpu, const TSignalGerber& signal) {
    double largeur = dpu * m(1);
    double hauteur = dpu * m(2);
    VerifierLargeurHauteur(largeur, hauteur, signal);
    rotation_ = m(5);
    // The given corner becomes a centre: (10, 20) with size 40 by 30 gives (30, 35). This follows
    // the size check, so a replaced size shifts the centre by half a unit.
    Rectangle(dpu * m(3) + largeur / 2, dpu * m(4) + hauteur / 2, largeur, hauteur);
}

TApUnknown::TApUnknown() {
    Validite = TValiditeAperture::vaInvalide;
}

// Never returns null: an unlisted code gives a TApUnknown, marked invalid by its constructor.
// Neither this function nor those constructors set Primitive or Composite, which Ovale reads, so
// the caller has to fill them.
std::unique_ptr<TApertureImport> CreerPrimitive(int primitive) {
    switch (primitive) {
    case 1:
        return std::make_unique<TApSpecialCircle>();
    case 2:
    case 20:
        return std::make_unique<TApLineVector>();
    case 4:
        return std::make_unique<TApOutline>();
    case 5:
        return std::make_unique<TApSpecialPolygon>();
    case 6:
        return std::make_unique<TApMoire>();
    case 7:
        return std::make_unique<TApThermalCross>();
    case 21:
        return std::make_unique<TApLineCenter>();
    case 22:
        return std::make_unique<TApLineLowwerLeft>();
    default:
        return std::make_unique<TApUnknown>();
    }
}

} // namespace cam
