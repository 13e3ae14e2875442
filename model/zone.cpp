/*
 * Edits, tests and copies closed polygons held as a list of vertex objects, and converts the
 * drawing variety to and from a record line. Moves, mirrors, turns and scalings share one path:
 * coordinates are taken out as plain points, transformed there, then written back into the same
 * vertex objects, so pointers to those vertices stay valid. Copying goes through a virtual step
 * that appends vertices first and lets the drawing zone add its characteristics. Reading and
 * writing must agree on field order, since fields are found by position alone.
 */
#include "model/zone.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "model/champs.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {

// Cross product (b - a) x (p - a), exact for any 32-bit coordinates.
__int128 Produit(TPoint a, TPoint b, TPoint p) {
    // Differences of two 32-bit values need 33 bits, hence the widening before subtracting; their
    // products can then exceed 64 bits, hence the 128-bit type.
    const __int128 ux = static_cast<int64_t>(b.X) - a.X;
    const __int128 uy = static_cast<int64_t>(b.Y) - a.Y;
    const __int128 vx = static_cast<int64_t>(p.X) - a.X;
    const __int128 vy = static_cast<int64_t>(p.Y) - a.Y;
    return ux * vy - uy * vx;
}

// A zero product only places p on the infinite line, so the bounds test cuts it down to the
// segment. When a equals b the product is zero for every p, and the bounds then accept that one
// point only.
bool SurSegment(TPoint a, TPoint b, TPoint p) {
    return Produit(a, b, p) == 0 && p.X >= std::min(a.X, b.X) && p.X <= std::max(a.X, b.X) &&
           p.Y >= std::min(a.Y, b.Y) && p.Y <= std::max(a.Y, b.Y);
}

} // namespace

// ---- TCustomZone

std::vector<TPoint> TCustomZone::Points() const {
    std::vector<TPoint> r;
    r.reserve(static_cast<std::size_t>(LPt.Count()));
    for (const TPointObjet* p : LPt)
        r.push_back(p->GetPoint());
    return r;
}

// Needs at least as many points as there are vertices, in the same order, because the index into
// points is not checked.
void TCustomZone::PoserPoints(const std::vector<TPoint>& points) {
    for (int i = 0; i < LPt.Count(); ++i)
        LPt.Items(i)->SetPoint(points[static_cast<std::size_t>(i)]);
}

void TCustomZone::Assign(const TAncetre& source) {
    const TCustomZone& s = SourceDe<TCustomZone>(source);
    if (&s == this)
        return;
    // The copy is built in a fresh list and moved in afterwards: Dupliquer appends to its target,
    // and if it raises, the present vertices are still untouched.
    TListPoint copies;
    s.LPt.Dupliquer(copies);
    LPt = std::move(copies);
}

void TCustomZone::DupliquerDans(TCustomZone& cible) const {
    LPt.Dupliquer(cible.LPt);
}

std::unique_ptr<TAncetre> TCustomZone::Dupliquer() const {
    auto z = std::make_unique<TCustomZone>();
    DupliquerDans(*z);
    return z;
}

void TCustomZone::Agrandir(double coef, bool plus, TDirHV dirHV) {
    std::vector<TPoint> points = Points();
    for (TPoint& p : points)
        foundation::AgrandirPoint(p, plus, dirHV, coef);
    PoserPoints(points);
}

bool TCustomZone::DansRectangle(TPoint aa1, TPoint aa2) const {
    return std::all_of(LPt.begin(), LPt.end(), [&](const TPointObjet* p) {
        return foundation::PointDansRect(p->GetPoint(), aa1, aa2);
    });
}

void TCustomZone::Deplacer(TPoint dep) {
    std::vector<TPoint> points = Points();
    for (TPoint& p : points)
        foundation::DeplacerPoint(p, dep);
    PoserPoints(points);
}

void TCustomZone::Miroir2D(TPoint paxe, bool hori) {
    std::vector<TPoint> points = Points();
    for (TPoint& p : points)
        foundation::MiroirPoint(p, paxe, hori);
    PoserPoints(points);
}

void TCustomZone::Tourner(TPoint paxe, int32_t angle) {
    std::vector<TPoint> points = Points();
    for (TPoint& p : points)
        foundation::TournerPoint(p, paxe, angle);
    PoserPoints(points);
}

bool TCustomZone::DansRectangle1(TPoint aa1, TPoint aa2) const {
    return std::any_of(LPt.begin(), LPt.end(), [&](const TPointObjet* p) {
        return foundation::PointDansRect(p->GetPoint(), aa1, aa2);
    });
}

void TCustomZone::CalculerTaille(TTaille& taille) const {
    // Starting from a fresh box means that whatever the caller's taille held is replaced, not
    // widened.
    TTaille t;
    for (const TPointObjet* p : LPt) {
        t.Xmin = std::min(t.Xmin, p->X);
        t.Ymin = std::min(t.Ymin, p->Y);
        t.Xmax = std::max(t.Xmax, p->X);
        t.Ymax = std::max(t.Ymax, p->Y);
    }
    taille = t;
}

// The corners follow the perimeter, so on an empty zone they form a rectangle whose sides do not
// cross. Existing vertices are kept and precede them.
void TCustomZone::FormeTaille(const TTaille& aTaille) {
    LPt.AddPoint(aTaille.Xmin, aTaille.Ymin);
    LPt.AddPoint(aTaille.Xmin, aTaille.Ymax);
    LPt.AddPoint(aTaille.Xmax, aTaille.Ymax);
    LPt.AddPoint(aTaille.Xmax, aTaille.Ymin);
}

int TCustomZone::InsererPoint(int aIndice, TPoint pg) {
    // An empty zone takes no point; the index returned is still the one
    // after aIndice, as for a list of no point.
    if (LPt.IsVide())
        return foundation::AjouterVerifie(aIndice, 1);
    // With 4 vertices, aIndice 1 gives j = 2 and the former vertex 2 moves to 3. For aIndice 3, j
    // is 0: the new vertex becomes the first, which still lies between the old last and old first
    // on the closed outline.
    const int j = LPt.GetIndiceSuivant(aIndice);
    LPt.InsererPoint(j, pg);
    return j;
}

TPointObjet* TCustomZone::PointApres(int indP) const {
    return LPt.Items(LPt.GetIndiceSuivant(indP));
}

TPointObjet* TCustomZone::PointAvant(int indP) const {
    return LPt.Items(LPt.GetIndicePrecedent(indP));
}

bool TCustomZone::PointSurAngle(TPoint pg, int& indP) const {
    return LPt.PointExiste(pg, indP);
}

bool TCustomZone::PointSurAngleProche(TPoint pgV, int32_t acro, int& indP) const {
    // The best distance starts at the limit itself, so one strict comparison serves both the limit
    // and the search for the nearest. An acro of 5 gives 2.5; zero or less finds nothing. indP is
    // written only on a match.
    double meilleure = acro / 2.0;
    bool trouve = false;
    for (int i = 0; i < LPt.Count(); ++i) {
        const double d = foundation::DistanceEntre(LPt.Items(i)->GetPoint(), pgV);
        if (d < meilleure) {
            meilleure = d;
            indP = i;
            trouve = true;
        }
    }
    return trouve;
}

bool TCustomZone::PointDansZone(TPoint pg) const {
    const int n = LPt.Count();
    if (n < 3)
        return false;
    // Counts signed crossings by edges on one side of pg. For the square (0,0), (10,0), (10,10),
    // (0,10) and pg (5,5), the edge from (10,0) to (10,10) has product 50 and adds 1, while the
    // edge from (0,10) to (0,0) also has 50, not negative, and adds nothing: the total 1 means
    // inside. For pg (-5,5) the second edge gives -50, and the total falls back to 0.
    long long enroulement = 0;
    for (int i = 0; i < n; ++i) {
        const TPoint a = LPt.Items(i)->GetPoint();
        const TPoint b = LPt.Items(i + 1 < n ? i + 1 : 0)->GetPoint();
        if (SurSegment(a, b, pg))
            return true;
        // Each edge includes its lower Y and excludes its upper one, so a vertex level with pg is
        // not counted twice where two edges meet, and horizontal edges never count.
        if (a.Y <= pg.Y) {
            if (b.Y > pg.Y && Produit(a, b, pg) > 0)
                ++enroulement;
        } else if (b.Y <= pg.Y && Produit(a, b, pg) < 0) {
            --enroulement;
        }
    }
    return enroulement != 0;
}

void TCustomZone::RemplirTableau(std::vector<TPoint>& tableau) const {
    tableau = Points();
    if (!tableau.empty())
        tableau.push_back(tableau.front());
}

// ---- TZoneDessin

TZoneDessin::TZoneDessin(std::string_view ligneFichier) {
    Lire(ligneFichier);
}

void TZoneDessin::Lire(std::string_view ligneFichier) {
    Lire(foundation::DecomposerLigne(ligneFichier));
}

void TZoneDessin::Lire(const foundation::TListeChamps& champs) {
    // All fields go into locals first and the members are set only after the last vertex has been
    // read, so a bad field cannot leave half a record in the zone.
    const TColor color = champs.Entier(0);
    const bool colorDef = champs.Booleen(1);
    const TBrushStyle style = EnumDuChamp<TBrushStyle>(champs, 2, 8);
    const int32_t n = champs.Entier(3);
    if (n < 0)
        throw foundation::EConversion(MessageValeurHorsLimites(3, n));
    int32_t width = champs.Entier(4);
    if (width == 0)
        width = 20;
    // The count never drives more work than the fields present: a missing
    // vertex field stops the reading at once.
    std::vector<TPoint> points;
    for (int32_t i = 0; i < n; ++i) {
        // Vertices start at field 6, two fields each, so vertex 2 is in fields 10 and 11. Field 5,
        // where Fo is written, is not read.
        const int champ = 6 + 2 * i;
        points.push_back(foundation::LirePoint(champs, champ));
    }
    Color = color;
    ColorDef = colorDef;
    Style = style;
    Width = width;
    Fo = 0;
    for (TPoint p : points)
        LPt.AddPoint(p);
}

void TZoneDessin::Assign(const TAncetre& source) {
    const TZoneDessin& s = SourceDe<TZoneDessin>(source);
    TCustomZone::Assign(s);
    AssignCarac(s);
}

void TZoneDessin::AssignCarac(const TZoneDessin& source) {
    Color = source.Color;
    ColorDef = source.ColorDef;
    Style = source.Style;
    Width = source.Width;
}

void TZoneDessin::DupliquerDans(TCustomZone& cible) const {
    TCustomZone::DupliquerDans(cible);
    // The target arrives as the base type; one that is not a drawing zone receives the vertices
    // alone.
    if (auto* z = dynamic_cast<TZoneDessin*>(&cible))
        z->AssignCarac(*this);
}

std::unique_ptr<TAncetre> TZoneDessin::Dupliquer() const {
    auto z = std::make_unique<TZoneDessin>();
    DupliquerDans(*z);
    return z;
}

std::string TZoneDessin::TexteInfo() const {
    std::string r =
        std::to_string(LPt.Count()) + " Points, Largeur=" + std::to_string(Width / 100) +
        "mm, Style=" + foundation::TexteBrushStyle(Style) +
        ", Couleur=" + (ColorDef ? std::string("défaut") : foundation::TexteCouleur(Color));
    for (const TPointObjet* p : LPt)
        r += ", " + foundation::TextePoint(p->GetPoint());
    return r;
}

// The order must match the positions used by Lire. Three vertices give 13 fields: six leading
// ones, six coordinates and the closing 0, which Lire does not read. A Width of 0 would come back
// as 20.
template <class L> void TZoneDessin::EcrireChamps(L& r) const {
    AjouterChamp(r, Color);
    AjouterChamp(r, ColorDef ? 1 : 0);
    AjouterChamp(r, static_cast<int>(Style));
    AjouterChamp(r, LPt.Count());
    AjouterChamp(r, Width);
    AjouterChamp(r, Fo);
    for (const TPointObjet* p : LPt)
        AjouterPoint(r, p->GetPoint());
    AjouterChamp(r, 0);
}
// The template body is visible only in this source file, so writing to another kind of output
// needs its own instantiation here.
template void TZoneDessin::EcrireChamps(std::string&) const;
template void TZoneDessin::EcrireChamps(TSortieOctets&) const;

std::string TZoneDessin::EcrireFichier() const {
    return LigneDe(*this);
}

} // namespace model
