/*
 * Carries out the geometry of objects held as two end points, and the contour line that adds
 * width, style and colour to them. Ordonner, Couper and IsSuivantDe_A2 may swap the ends, so a
 * caller that depends on which end is A1 must read it again afterwards. A contour's record comes
 * in through LireContour and goes out through EcrireChamps, and the two must keep the same field
 * order.
 */
#include "model/custom_a1a2.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/numbers.h"
#include "model/champs.h"
#include "model/reader_kit.h"

#include <cmath>
#include <numbers>

namespace model {

using foundation::OpposeVerifie;

// Y grows downward, so up is negative: v = 50 gives (0, -50) for haut. The negation is checked
// because the opposite of -2147483648 does not fit an int32_t.
TPoint DecalageSelonSens(int32_t v, TSens sens) {
    switch (sens) {
    case TSens::haut:
        return {0, OpposeVerifie(v)};
    case TSens::bas:
        return {0, v};
    case TSens::droite:
        return {v, 0};
    case TSens::gauche:
        return {OpposeVerifie(v), 0};
    default:
        return {0, 0};
    }
}

// ---- TCustomA1A2

void TCustomA1A2::Assign(const TAncetre& source) {
    const TCustomA1A2& s = SourceDe<TCustomA1A2>(source);
    A1 = s.A1;
    A2 = s.A2;
}

std::unique_ptr<TAncetre> TCustomA1A2::Dupliquer() const {
    LeverAppelAbstrait();
}

void TCustomA1A2::Agrandir(double coef, bool plus, TDirHV dirHV) {
    TPoint a1 = A1;
    TPoint a2 = A2;
    foundation::AgrandirPoint(a1, plus, dirHV, coef);
    foundation::AgrandirPoint(a2, plus, dirHV, coef);
    A1 = a1;
    A2 = a2;
}

// A segment that crosses the rectangle with both ends outside it does not count.
bool TCustomA1A2::DansRectangle(TPoint aa1, TPoint aa2) const {
    return foundation::PointDansRect(A1, aa1, aa2) || foundation::PointDansRect(A2, aa1, aa2);
}

void TCustomA1A2::Deplacer(TPoint dep) {
    TPoint a1 = A1;
    TPoint a2 = A2;
    foundation::DeplacerPoint(a1, dep);
    foundation::DeplacerPoint(a2, dep);
    A1 = a1;
    A2 = a2;
}

void TCustomA1A2::Miroir2D(TPoint paxe, bool hori) {
    TPoint a1 = A1;
    TPoint a2 = A2;
    foundation::MiroirPoint(a1, paxe, hori);
    foundation::MiroirPoint(a2, paxe, hori);
    A1 = a1;
    A2 = a2;
}

void TCustomA1A2::Tourner(TPoint paxe, int32_t angle) {
    TPoint a1 = A1;
    TPoint a2 = A2;
    foundation::TournerPoint(a1, paxe, angle);
    foundation::TournerPoint(a2, paxe, angle);
    A1 = a1;
    A2 = a2;
}

void TCustomA1A2::Permuter() {
    std::swap(A1, A2);
}

std::string TCustomA1A2::TexteInfo() const {
    return foundation::TextePoint(A1) + ", " + foundation::TextePoint(A2);
}

template <class L> void TCustomA1A2::EcrireChamps(L& r) const {
    AjouterPoint(r, A1);
    AjouterPoint(r, A2);
}
// The template body is in this file, so both output kinds must be instantiated here for other
// files to link.
template void TCustomA1A2::EcrireChamps(std::string&) const;
template void TCustomA1A2::EcrireChamps(TSortieOctets&) const;

std::string TCustomA1A2::EcrireFichier() const {
    return LigneDe(*this);
}

void TCustomA1A2::Ordonner() {
    // (5,0) to (2,9) is swapped for its X; (3,1) to (3,8) is swapped because a vertical object
    // starts at its larger Y.
    if (A2.X < A1.X || (A1.X == A2.X && A1.Y < A2.Y))
        Permuter();
}

void TCustomA1A2::Couper(TPoint ap) {
    // Ordering first decides which end is lost: the right one, or the smaller Y of a vertical
    // object. (900,0) to (100,0) cut at (400,0) leaves (100,0) to (400,0).
    Ordonner();
    A2 = ap;
}

void TCustomA1A2::Decaler(int32_t valeurDec, TSens sensDec) {
    Deplacer(DecalageSelonSens(valeurDec, sensDec));
}

double TCustomA1A2::Longueur() const {
    return foundation::DistanceEntre(A1, A2);
}

void TCustomA1A2::CalculerTaille(TTaille& taille) const {
    foundation::TailleSelonPoints(A1, A2, taille);
}

TPoint TCustomA1A2::Milieu() const {
    TPoint m;
    foundation::PointMilieu(A1, A2, m);
    return m;
}

bool TCustomA1A2::Is45() const {
    // The difference of two int32_t values can need 33 bits, so it is taken in 64. An object of no
    // length also passes, both differences being 0.
    const int64_t dx = static_cast<int64_t>(A2.X) - A1.X;
    const int64_t dy = static_cast<int64_t>(A2.Y) - A1.Y;
    return std::llabs(dx) == std::llabs(dy);
}

double TCustomA1A2::CoefDir() const {
    // Avoids the division by zero; being one fixed value, it also lets ChercherAligne match two
    // vertical objects by exact comparison.
    if (IsVertical())
        return 1.7e308;
    return (static_cast<double>(A2.Y) - A1.Y) / (static_cast<double>(A2.X) - A1.X);
}

double TCustomA1A2::Alpha() const {
    return foundation::AngleSegment(A1, A2);
}

double TCustomA1A2::Angle() const {
    return foundation::AngleArcCos(A1, A2);
}

bool TCustomA1A2::SurLesPoints(TPoint p1, TPoint p2) const {
    return (A1 == p1 && A2 == p2) || (A1 == p2 && A2 == p1);
}

bool TCustomA1A2::IsSuivantDe_A2(const TCustomA1A2& acx) {
    if (A1 == acx.A2)
        return true;
    // Turning round puts the shared point at A1, so on true A1 equals acx.A2; on false nothing has
    // changed.
    if (A2 == acx.A2) {
        Permuter();
        return true;
    }
    return false;
}

bool TCustomA1A2::DuPoint(TPoint pg, double& dmin, TPositionSD& pos) const {
    return foundation::PointSurSegment(A1, A2, pg, pos, dmin);
}

// ---- TContour

TContour::TContour(std::string_view ligneFichier)
    : TContour(foundation::DecomposerLigne(ligneFichier)) {}

namespace {

// The fields of a TContour record line, from either kind of field list.
template <class C> void LireContour(TContour& o, const C& champs) {
    o.A1 = PointDesChamps(champs, 0);
    o.A2 = PointDesChamps(champs, 2);
    o.Width = champs.Entier(4);
    o.Style = EnumDuChamp<TStyloStyle>(champs, 5, foundation::kNbStyloStyle);
    o.Color = champs.Entier(6);
    // Fields 7 and 8 are not read, so a Gr found in the line is dropped.
    o.Gr = 0;
}

} // namespace

TContour::TContour(const foundation::TListeChamps& champs) {
    LireContour(*this, champs);
}

TContour::TContour(const TChampsVue& champs) {
    LireContour(*this, champs);
}

void TContour::Assign(const TAncetre& source) {
    const TContour& s = SourceDe<TContour>(source);
    A1 = s.A1;
    A2 = s.A2;
    AssignCarac(s);
}

std::unique_ptr<TAncetre> TContour::Dupliquer() const {
    auto c = std::make_unique<TContour>();
    c->Assign(*this);
    return c;
}

void TContour::AssignCarac(const TContour& source) {
    Width = source.Width;
    Style = source.Style;
    Color = source.Color;
}

bool TContour::ToutDansRectangle(TPoint aa1, TPoint aa2) const {
    return foundation::PointDansRect(A1, aa1, aa2) && foundation::PointDansRect(A2, aa1, aa2);
}

std::string TContour::TexteInfo() const {
    // Width is in hundredths of a millimetre: 20 is 0.2 mm.
    return TCustomA1A2::TexteInfo() + ", Epaisseur=" + foundation::ReelEnTexte(Width / 100.0, 2) +
           "mm, " + foundation::TexteStyloStyle(Style, true);
}

template <class L> void TContour::EcrireChamps(L& r) const {
    TCustomA1A2::EcrireChamps(r);
    AjouterChamp(r, Width);
    AjouterChamp(r, static_cast<int>(Style));
    AjouterChamp(r, Color);
    AjouterChamp(r, Gr);
    AjouterChamp(r, 0);
}
template void TContour::EcrireChamps(std::string&) const;
template void TContour::EcrireChamps(TSortieOctets&) const;

// EcrireChamps is a template and cannot be virtual, so this override is what passes the object on
// as a TContour, with its own fields.
std::string TContour::EcrireFichier() const {
    return LigneDe(*this);
}

} // namespace model
