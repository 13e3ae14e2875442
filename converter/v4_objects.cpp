/*
 * Copies the version-4 drawing objects and moves, scales, mirrors, turns and tests them. The
 * geometry comes down to foundation functions on single points, and the bases with one position or
 * two ends do that work for the classes built on them. TComposant hands each transformation to its
 * four lists and then to its origin with the same arguments, so that they change together.
 * Dupliquer returns a new object owned by the caller, with lists of its own where the class has
 * lists.
 */
#include "converter/v4_objects.h"

#include "foundation/geometry.h"

namespace converter::v4 {

namespace {

// The list holds TPointObjet while the foundation functions change a TPoint, so each point is
// copied out, changed by f and written back.
template <class F> void PourPoints(model::TListPoint& l, F f) {
    for (model::TPointObjet* p : l) {
        TPoint q{p->X, p->Y};
        f(q);
        p->X = q.X;
        p->Y = q.Y;
    }
}

// The methods must call this as v4::Agrandir, because inside a class the member of the same name
// hides it. It also puts the arguments in the order AgrandirPoint expects.
void Agrandir(TPoint& p, double coef, bool plus, TDirHV dirHV) {
    foundation::AgrandirPoint(p, plus, dirHV, coef);
}

} // namespace

// ---- TAvecPosition

void TAvecPosition::Agrandir(double coef, bool plus, TDirHV dirHV) {
    v4::Agrandir(Pos, coef, plus, dirHV);
}
bool TAvecPosition::DansRectangle(TPoint aa1, TPoint aa2) const {
    return foundation::PointDansRect(Pos, aa1, aa2);
}
void TAvecPosition::Deplacer(TPoint dep) {
    foundation::DeplacerPoint(Pos, dep);
}
void TAvecPosition::Miroir2D(TPoint paxe, bool hori) {
    foundation::MiroirPoint(Pos, paxe, hori);
}
void TAvecPosition::Tourner(TPoint paxe, int32_t angle) {
    foundation::TournerPoint(Pos, paxe, angle);
}

// ---- TCustomA1A2

void TCustomA1A2::Agrandir(double coef, bool plus, TDirHV dirHV) {
    v4::Agrandir(A1, coef, plus, dirHV);
    v4::Agrandir(A2, coef, plus, dirHV);
}
bool TCustomA1A2::DansRectangle(TPoint aa1, TPoint aa2) const {
    return foundation::PointDansRect(A1, aa1, aa2) && foundation::PointDansRect(A2, aa1, aa2);
}
void TCustomA1A2::Deplacer(TPoint dep) {
    foundation::DeplacerPoint(A1, dep);
    foundation::DeplacerPoint(A2, dep);
}
void TCustomA1A2::Miroir2D(TPoint paxe, bool hori) {
    foundation::MiroirPoint(A1, paxe, hori);
    foundation::MiroirPoint(A2, paxe, hori);
}
void TCustomA1A2::Tourner(TPoint paxe, int32_t angle) {
    foundation::TournerPoint(A1, paxe, angle);
    foundation::TournerPoint(A2, paxe, angle);
}

// ---- TContour

void TContour::Assign(const model::TAncetre& source) {
    // Plain values only, so assigning an object to itself is harmless and needs no test, unlike in
    // TZoneDessin.
    const TContour& s = model::SourceDe<TContour>(source);
    A1 = s.A1;
    A2 = s.A2;
    Width = s.Width;
}
std::unique_ptr<model::TAncetre> TContour::Dupliquer() const {
    auto c = std::make_unique<TContour>();
    c->Assign(*this);
    return c;
}

// ---- TArc

void TArc::Assign(const model::TAncetre& source) {
    const TArc& s = model::SourceDe<TArc>(source);
    Pos = s.Pos;
    Rayon = s.Rayon;
    Debut = s.Debut;
    Fin = s.Fin;
    Width = s.Width;
    Style = s.Style;
}
std::unique_ptr<model::TAncetre> TArc::Dupliquer() const {
    auto a = std::make_unique<TArc>();
    a->Assign(*this);
    return a;
}
void TArc::Tourner(TPoint paxe, int32_t angle) {
    TAvecPosition::Tourner(paxe, angle);
    // Adding 270 takes a quarter turn off the angle: 90 gives 0 and 0 gives 270. The second + 360
    // brings a negative remainder back into range, so -300 gives -30, then 330. The sum is made in
    // 64 bits because a large angle would overflow an int32_t.
    Debut = static_cast<int32_t>(((static_cast<int64_t>(Debut) + 270) % 360 + 360) % 360);
    Fin = static_cast<int32_t>(((static_cast<int64_t>(Fin) + 270) % 360 + 360) % 360);
    // Keeps the end above the start: an arc from 0 to 90 becomes 270 to 0, written 270 to 360.
    if (Fin == 0)
        Fin = 360;
}

// ---- TZoneDessin

void TZoneDessin::Assign(const model::TAncetre& source) {
    const TZoneDessin& s = model::SourceDe<TZoneDessin>(source);
    // Without this test a zone assigned to itself would free its own points before copying them.
    if (&s == this)
        return;
    LPt.FreeObjetPointe();
    s.LPt.Dupliquer(LPt);
    Color = s.Color;
    ColorDef = s.ColorDef;
    Style = s.Style;
}
std::unique_ptr<model::TAncetre> TZoneDessin::Dupliquer() const {
    auto z = std::make_unique<TZoneDessin>();
    z->Assign(*this);
    return z;
}
void TZoneDessin::Agrandir(double coef, bool plus, TDirHV dirHV) {
    PourPoints(LPt, [&](TPoint& p) { v4::Agrandir(p, coef, plus, dirHV); });
}
bool TZoneDessin::DansRectangle(TPoint aa1, TPoint aa2) const {
    // One point outside is enough to refuse the zone; a zone without points counts as inside.
    for (const model::TPointObjet* p : LPt)
        if (!foundation::PointDansRect({p->X, p->Y}, aa1, aa2))
            return false;
    return true;
}
void TZoneDessin::Deplacer(TPoint dep) {
    PourPoints(LPt, [&](TPoint& p) { foundation::DeplacerPoint(p, dep); });
}
void TZoneDessin::Miroir2D(TPoint paxe, bool hori) {
    PourPoints(LPt, [&](TPoint& p) { foundation::MiroirPoint(p, paxe, hori); });
}
void TZoneDessin::Tourner(TPoint paxe, int32_t angle) {
    PourPoints(LPt, [&](TPoint& p) { foundation::TournerPoint(p, paxe, angle); });
}

// ---- TPastille

void TPastille::Assign(const model::TAncetre& source) {
    *this = model::SourceDe<TPastille>(source);
}
// A pad holds no list of objects, so its copy constructor is enough.
std::unique_ptr<model::TAncetre> TPastille::Dupliquer() const {
    return std::make_unique<TPastille>(*this);
}
void TPastille::Tourner(TPoint paxe, int32_t angle) {
    TAvecPosition::Tourner(paxe, angle);
    // A pad of shape 1 that is 20 wide and 10 high becomes 10 wide and 20 high. Other shapes keep
    // their sizes.
    if (Forme == 1 || Forme == 2 || Forme == 4)
        std::swap(Largeur, Hauteur);
}

// ---- TComposant

std::string TexteMontage(int32_t montage) {
    switch (montage) {
    case 0:
        return "non CMS";
    case 1:
        return "CMS côté cuivre";
    case 2:
        return "CMS côté composant";
    default:
        return {};
    }
}

TComposant::TComposant() {
    const char* const textes[4] = {"Nom", "Valeur", "Type", "Nom du fichier"};
    // The fields start 300 apart in Y, at 812, 1112, 1412 and 1712, and only the first two, "Nom"
    // and "Valeur", are visible.
    for (int i = 0; i < 4; ++i) {
        Champ[static_cast<size_t>(i)].Text = textes[i];
        Champ[static_cast<size_t>(i)].Pos = {762, 812 + 300 * i};
        Champ[static_cast<size_t>(i)].Visible = i < 2 ? 1 : 0;
    }
}

void TComposant::Assign(const model::TAncetre& source) {
    const TComposant& s = model::SourceDe<TComposant>(source);
    // The lists are emptied below before they take copies from s, so a footprint assigned to
    // itself would lose its content.
    if (&s == this)
        return;
    Origine = s.Origine;
    Champ = s.Champ;
    Divers = s.Divers;
    LCo.FreeObjetPointe();
    LAr.FreeObjetPointe();
    LZo.FreeObjetPointe();
    LPa.FreeObjetPointe();
    s.LCo.Dupliquer(LCo);
    s.LAr.Dupliquer(LAr);
    s.LZo.Dupliquer(LZo);
    s.LPa.Dupliquer(LPa);
}
std::unique_ptr<model::TAncetre> TComposant::Dupliquer() const {
    auto c = std::make_unique<TComposant>();
    c->Assign(*this);
    return c;
}
void TComposant::Agrandir(double coef, bool plus, TDirHV dirHV) {
    LCo.Agrandir(coef, plus, dirHV);
    LAr.Agrandir(coef, plus, dirHV);
    LZo.Agrandir(coef, plus, dirHV);
    LPa.Agrandir(coef, plus, dirHV);
    v4::Agrandir(Origine, coef, plus, dirHV);
}
bool TComposant::DansRectangle(TPoint aa1, TPoint aa2) const {
    // The origin alone decides; drawing objects and pads may lie outside the rectangle.
    return foundation::PointDansRect(Origine, aa1, aa2);
}
void TComposant::Deplacer(TPoint dep) {
    LCo.Deplacer(dep);
    LAr.Deplacer(dep);
    LZo.Deplacer(dep);
    LPa.Deplacer(dep);
    foundation::DeplacerPoint(Origine, dep);
}
void TComposant::Miroir2D(TPoint paxe, bool hori) {
    LCo.Miroir2D(paxe, hori);
    LAr.Miroir2D(paxe, hori);
    LZo.Miroir2D(paxe, hori);
    LPa.Miroir2D(paxe, hori);
    foundation::MiroirPoint(Origine, paxe, hori);
}
void TComposant::Tourner(TPoint paxe, int32_t angle) {
    // The lists turn about the same paxe as the origin, not about centres of their own, so the
    // footprint keeps its shape.
    LCo.Tourner(paxe, angle);
    LAr.Tourner(paxe, angle);
    LZo.Tourner(paxe, angle);
    LPa.Tourner(paxe, angle);
    foundation::TournerPoint(Origine, paxe, angle);
}

} // namespace converter::v4
