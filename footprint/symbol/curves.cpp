/*
 * Holds one cubic curve as two end points and two control points, with its end shapes and pen, and
 * gives the operations an editor needs on it. Moves, mirrors, rotations and scalings go through
 * Transformer, which treats the four points alike. Box, tangents and hit tests first lay the
 * points out as a table for the Bézier routines, while Milieu, Longueur and Angle look only at the
 * straight line between the ends. The constructor and EcrireFichier share one field order and must
 * change together.
 */
#include "footprint/symbol/curves.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/champs.h"

#include <cmath>
#include <numbers>

namespace symbol {

namespace {

// Applies f to the four points of copies, then stores them: a transform that
// fails leaves the curve as it was.
template <class F> void Transformer(TCustomCourbe& c, F f) {
    // The stored order is ends first, then control points; it differs from the table order of
    // RemplirTab.
    TPoint p[4] = {c.A1, c.A2, c.Pc1, c.Pc2};
    for (TPoint& q : p)
        f(q);
    c.A1 = p[0];
    c.A2 = p[1];
    c.Pc1 = p[2];
    c.Pc2 = p[3];
}

// Widths are stored in hundredths of a millimetre: 35 is shown as 0.35, and the callers add the
// unit.
std::string Epaisseur(int32_t width) {
    return foundation::ReelEnTexte(width / 100.0, 2);
}

} // namespace

TCustomCourbe::TCustomCourbe(std::string_view ligneFichier) {
    const foundation::TListeChamps champs = foundation::DecomposerLigne(ligneFichier);
    TCustomCourbe c;
    // A point takes two fields, hence the steps 1, 3, 5, 7. Field 0, written from TypeCourbe, is
    // not read here, so TypeCourbe keeps its initial value.
    c.A1 = foundation::LirePoint(champs, 1);
    c.A2 = foundation::LirePoint(champs, 3);
    c.Pc1 = foundation::LirePoint(champs, 5);
    c.Pc2 = foundation::LirePoint(champs, 7);
    c.Extrem1.Tipe = model::EnumDuChamp<TCourbeTypeExtremite>(champs, 9, kNbCourbeTypeExtremite);
    c.Extrem1.Dim = champs.Entier(10);
    c.Extrem2.Tipe = model::EnumDuChamp<TCourbeTypeExtremite>(champs, 11, kNbCourbeTypeExtremite);
    c.Extrem2.Dim = champs.Entier(12);
    c.Width = champs.Entier(13);
    c.Style = model::EnumDuChamp<TStyloStyle>(champs, 14, foundation::kNbStyloStyle);
    c.Color = champs.Entier(15);
    *this = c;
}

void TCustomCourbe::InitExtremite() {
    Extrem1 = {};
    Extrem2 = {};
}

// The base part is copied first by TAvecFolio, then the curve's own fields. Dupliquer relies on
// this method, so a field forgotten here is lost in duplicates too.
void TCustomCourbe::Assign(const model::TAncetre& source) {
    const TCustomCourbe& s = model::SourceDe<TCustomCourbe>(source);
    TAvecFolio::Assign(s);
    TypeCourbe = s.TypeCourbe;
    A1 = s.A1;
    A2 = s.A2;
    Pc1 = s.Pc1;
    Pc2 = s.Pc2;
    Extrem1 = s.Extrem1;
    Extrem2 = s.Extrem2;
    Width = s.Width;
    Style = s.Style;
    Color = s.Color;
}

// The copy is always created as a TCourbe, whatever the class of this object, and takes over
// TypeCourbe through Assign.
std::unique_ptr<model::TAncetre> TCustomCourbe::Dupliquer() const {
    auto c = std::make_unique<TCourbe>();
    c->Assign(*this);
    return c;
}

void TCustomCourbe::Agrandir(double coef, bool plus, TDirHV dirHV) {
    Transformer(*this, [&](TPoint& p) { foundation::AgrandirPoint(p, plus, dirHV, coef); });
}

// The ends are tested first because that needs no walk along the curve. After that only two
// opposite corners of the box count: a rectangle that the curve crosses without holding an end or
// one of those corners gives false.
bool TCustomCourbe::DansRectangle(TPoint p1, TPoint p2) const {
    if (foundation::PointDansRect(A1, p1, p2) || foundation::PointDansRect(A2, p1, p2))
        return true;
    TTaille t;
    CalculerTaille(t);
    return foundation::PointDansRect(t.Min(), p1, p2) || foundation::PointDansRect(t.Max(), p1, p2);
}

// The control points move with the ends, so the curve keeps its shape; the same holds for the
// mirror and the rotation below.
void TCustomCourbe::Deplacer(TPoint dep) {
    Transformer(*this, [&](TPoint& p) { foundation::DeplacerPoint(p, dep); });
}

void TCustomCourbe::Miroir2D(TPoint paxe, bool hori) {
    Transformer(*this, [&](TPoint& p) { foundation::MiroirPoint(p, paxe, hori); });
}

void TCustomCourbe::Tourner(TPoint paxe, int32_t angle) {
    Transformer(*this, [&](TPoint& p) { foundation::TournerPoint(p, paxe, angle); });
}

// Measures without a canvas, so the two colours are unused and the length is discarded. The box
// encloses the samples of the curve, not the control points, which may lie outside it.
void TCustomCourbe::CalculerTaille(TTaille& taille) const {
    TTabBezier tab;
    RemplirTab(tab);
    int64_t longueur = 0;
    TracerBezier(tab, nullptr, mbMesurer, 0, 0, longueur, taille);
}

void TCustomCourbe::RemplirTab(TTabBezier& tab) const {
    tab = {A1, Pc1, Pc2, A2};
}

// Walks the same curve from A2 to A1: both pairs must be swapped, for swapping the ends alone
// would give another curve.
void TCustomCourbe::RemplirTab_Inverse(TTabBezier& tab) const {
    tab = {A2, Pc2, Pc1, A1};
}

// Both tangents point from their end into the curve and are taken at t = 0.001, just inside it.
// For points at X = 0, 300, 600, 900 on a level line, this one gives 0 and TangenteBezierA2 gives
// π.
float TCustomCourbe::TangenteBezierA1() const {
    TTabBezier tab;
    RemplirTab(tab);
    return AngleTangenteBezier(tab, 0.001f, 0);
}

float TCustomCourbe::TangenteBezierA2() const {
    TTabBezier tab;
    RemplirTab_Inverse(tab);
    return AngleTangenteBezier(tab, 0.001f, 0);
}

TPoint TCustomCourbe::Milieu() const {
    TPoint m;
    foundation::PointMilieu(A1, A2, m);
    return m;
}

// This is the straight distance between the ends; the length along the curve comes from
// TracerBezier.
double TCustomCourbe::Longueur() const {
    return foundation::DistanceEntre(A1, A2);
}

double TCustomCourbe::Angle() const {
    return foundation::AngleArcCos(A1, A2);
}

// Puts the control points 600 units from the midpoint, on opposite sides of the line A1-A2, which
// gives an S shape. Angle is in degrees, hence the conversion after adding the right angle. With
// level ends, a midpoint of (500, 0) and an angle of 0, dx is 0 and dy is 600, so Pc1 is (500,
// -600) and Pc2 is (500, 600).
void TCustomCourbe::PlacerPointControle() {
    const TPoint m = Milieu();
    const double theta = (Angle() + 90) * std::numbers::pi / 180.0;
    // The offsets are 64-bit so that adding them to a coordinate near the 32-bit limit does not
    // overflow before the conversion.
    const int64_t dx = foundation::Arrondi(600 * std::cos(theta));
    const int64_t dy = foundation::Arrondi(600 * std::sin(theta));
    const auto point = [](int64_t x, int64_t y) {
        return TPoint{foundation::ConvertirVerifie<int32_t>(x),
                      foundation::ConvertirVerifie<int32_t>(y)};
    };
    // The two branches differ only in the sign of dx, chosen by whether A2 has the smaller Y.
    if (A2.Y < A1.Y) {
        Pc1 = point(m.X + dx, m.Y - dy);
        Pc2 = point(m.X - dx, m.Y + dy);
    } else {
        Pc1 = point(m.X - dx, m.Y - dy);
        Pc2 = point(m.X + dx, m.Y + dy);
    }
}

bool TCustomCourbe::PointSurBezier(TPoint pg, TPositionSD& aPosition, double aDmini) const {
    const std::pair<TPoint, TPositionSD> points[] = {{A1, TPositionSD::BzA1},
                                                     {A2, TPositionSD::BzA2},
                                                     {Pc1, TPositionSD::BzPc1},
                                                     {Pc2, TPositionSD::BzPc2}};
    // The four points come before the curve, so a click near an end that also touches the curve
    // reports the end. The first point in list order closer than aDmini wins, even if a later one
    // is nearer.
    for (const auto& [p, position] : points)
        if (foundation::DistanceEntre(pg, p) < aDmini) {
            aPosition = position;
            return true;
        }
    TTabBezier tab;
    RemplirTab(tab);
    int index = 0;
    float t = 0;
    // Here aDmini, rounded, is half the side of a square, not a radius as above. The segment index
    // and t are not passed on.
    if (PointSurCourbeBezier(tab, foundation::Arrondi(aDmini), pg.X, pg.Y, index, t)) {
        aPosition = TPositionSD::BzCbe;
        return true;
    }
    aPosition = TPositionSD::pNul;
    return false;
}

// Writes 18 fields: the type, eight coordinates in fields 1 to 8, the end shapes in 9 to 12 and
// the pen in 13 to 15, where the constructor expects them, then Gr and a closing 0.
std::string TCustomCourbe::EcrireFichier() const {
    using model::AjouterChamp;
    std::string r;
    AjouterChamp(r, static_cast<int>(TypeCourbe));
    r += foundation::EcrirePoint(A1);
    r += foundation::EcrirePoint(A2);
    r += foundation::EcrirePoint(Pc1);
    r += foundation::EcrirePoint(Pc2);
    AjouterChamp(r, static_cast<int>(Extrem1.Tipe));
    AjouterChamp(r, Extrem1.Dim);
    AjouterChamp(r, static_cast<int>(Extrem2.Tipe));
    AjouterChamp(r, Extrem2.Dim);
    AjouterChamp(r, Width);
    AjouterChamp(r, static_cast<int>(Style));
    AjouterChamp(r, Color);
    AjouterChamp(r, Gr);
    AjouterChamp(r, 0);
    return r;
}

std::string TCustomCourbe::TexteInfo() const {
    using foundation::TextePoint;
    return TextePoint(A1) + ", " + TextePoint(A2) + ", " + "Points de contrôle" + ": " +
           TextePoint(Pc1) + TextePoint(Pc2) + ", " + "Extrémités" + ": " +
           TexteExtremite(Extrem1.Tipe) + "," + std::to_string(Extrem1.Dim) + ", " +
           TexteExtremite(Extrem2.Tipe) + "," + std::to_string(Extrem2.Dim) + ", " + "Epaisseur" +
           "=" + Epaisseur(Width) + "mm" + ", " + foundation::TexteCouleur(Color) + ", " +
           foundation::TexteStyloStyle(Style, true);
}

// Gives the pen settings alone, on three lines separated by a carriage return.
std::string TCustomCourbe::TexteInfo_MEF() const {
    return "Trait: " + foundation::TexteStyloStyle(Style, false) + "\r" + "Epaisseur" + ": " +
           Epaisseur(Width) + " " + "mm" + "\r" + "Couleur" + ": " +
           foundation::TexteCouleur(Color);
}

// A value outside the enumeration gets an empty text.
std::string TexteExtremite(TCourbeTypeExtremite tipe) {
    switch (tipe) {
    case TCourbeTypeExtremite::beNone:
        return "Aucune";
    case TCourbeTypeExtremite::beFleche01:
        return "Flèche ( vide )";
    case TCourbeTypeExtremite::beFleche02:
        return "Flèche ( pleine )";
    }
    return {};
}

} // namespace symbol
