/*
 * Holds the geometry and file record of circular arcs, kept as a centre, a radius and two angles
 * in whole degrees that run counter-clockwise on a screen whose Y goes down. Turning and mirroring
 * move the centre through TAvecPosition, then rework the angles through Normaliser. Angles read
 * from a line are stored as they come, so CalculerTaille and PointSurArc build the normal form in
 * local variables first.
 */
#include "model/arc.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/champs.h"
#include "model/point_objet.h"
#include "model/reader_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace model {

using foundation::Arrondi;
using foundation::ConvertirVerifie;

namespace {

constexpr double kPi = std::numbers::pi;

// The angle brought into 0 ... 359.
int32_t Mod360(int64_t a) {
    // The remainder of a negative number is negative in C++, hence the second step: -90 gives -90,
    // then 270.
    return static_cast<int32_t>(((a % 360) + 360) % 360);
}

// The normal form of a sweep: start in 0 ... 359, end in 1 ... 360, the
// full circle 0 ... 360.
void Normaliser(int64_t debut, int64_t fin, int32_t& d, int32_t& f) {
    // The angles come in by value, so a caller can pass the same fields as input and as d and f.
    d = Mod360(debut);
    f = Mod360(fin);
    // Ends that meet modulo 360 mean the whole circle, whatever the start was: 90 ... 450 and 90
    // ... 90 both become 0 ... 360.
    if (d == f) {
        d = 0;
        f = 360;
    } else if (f == 0) {
        f = 360;
    }
}

// The angle in radians the way the end points are computed: converted in
// single precision.
double RadianSimple(int32_t degres) {
    return static_cast<double>(static_cast<float>(degres * kPi / 180.0));
}

// The smallest angle between two directions, 0 ... 180.
int32_t EcartAngulaire(int32_t a, int32_t b) {
    // Shifting by 180 before and after the modulo takes the short way round: for 350 and 10, 520
    // becomes 160, then -20, so the gap is 20.
    return std::abs(Mod360(static_cast<int64_t>(a) - b + 180) - 180);
}

} // namespace

// ---- TAvecPosition

void TAvecPosition::Agrandir(double coef, bool plus, TDirHV dirHV) {
    foundation::AgrandirPoint(Pos, plus, dirHV, coef);
}

bool TAvecPosition::DansRectangle(TPoint aa1, TPoint aa2) const {
    return foundation::PointDansRect(Pos, aa1, aa2);
}

void TAvecPosition::Deplacer(TPoint dep) {
    // The helper works on a copy, so Pos keeps its value if it throws.
    TPoint p = Pos;
    foundation::DeplacerPoint(p, dep);
    Pos = p;
}

void TAvecPosition::Miroir2D(TPoint paxe, bool hori) {
    TPoint p = Pos;
    foundation::MiroirPoint(p, paxe, hori);
    Pos = p;
}

void TAvecPosition::Tourner(TPoint paxe, int32_t angle) {
    TPoint p = Pos;
    foundation::TournerPoint(p, paxe, angle);
    Pos = p;
}

// ---- TArc

TArc::TArc(TPoint aPos, int32_t aRayon, int32_t aDebut, int32_t aFin, int32_t aWidth,
           TArcStyle aStyle)
    : TAvecPosition(aPos), Rayon(aRayon), Debut(aDebut), Fin(aFin), Width(aWidth), Style(aStyle) {}

TArc::TArc(std::string_view ligneFichier) : TArc(foundation::DecomposerLigne(ligneFichier)) {}

namespace {

// The fields of an arc record line, from either kind of field list.
template <class C> void LireArc(TArc& o, const C& champs) {
    o.Pos = PointDesChamps(champs, 0);
    const int32_t rayon = champs.Entier(2);
    // INT32_MIN has no positive counterpart in 32 bits, so it is refused before std::abs; other
    // negative radii lose their sign.
    if (rayon == INT32_MIN)
        throw foundation::EConversion(MessageValeurHorsLimites(2, rayon));
    o.Rayon = std::abs(rayon);
    o.Debut = champs.Entier(3);
    o.Fin = champs.Entier(4);
    o.Width = champs.Entier(5);
    o.Style = EnumDuChamp<TArcStyle>(champs, 6, foundation::kNbArcStyle);
    o.Color = champs.Entier(7);
    o.Gr = 0;
}

} // namespace

TArc::TArc(const foundation::TListeChamps& champs) {
    LireArc(*this, champs);
}

TArc::TArc(const TChampsVue& champs) {
    LireArc(*this, champs);
}

void TArc::Assign(const TAncetre& source) {
    // The class check comes before the first write, so a source of another class leaves this arc
    // unchanged. Gr is not copied.
    const TArc& s = SourceDe<TArc>(source);
    Pos = s.Pos;
    Rayon = s.Rayon;
    Debut = s.Debut;
    Fin = s.Fin;
    AssignCarac(s);
}

std::unique_ptr<TAncetre> TArc::Dupliquer() const {
    auto a = std::make_unique<TArc>();
    a->Assign(*this);
    return a;
}

void TArc::AssignCarac(const TArc& source) {
    Width = source.Width;
    Style = source.Style;
    Color = source.Color;
}

void TArc::Agrandir(double coef, bool plus, TDirHV dirHV) {
    TPoint p = Pos;
    int32_t r = Rayon;
    foundation::AgrandirPoint(p, plus, dirHV, coef);
    // The radius is scaled even when dirHV selects a single axis, so the arc stays circular. Both
    // results are stored only once both are computed.
    foundation::AgrandirValeur(r, plus, coef);
    Pos = p;
    Rayon = r;
}

void TArc::Tourner(TPoint paxe, int32_t angle) {
    TAvecPosition::Tourner(paxe, angle);
    Anguler(angle);
}

void TArc::Miroir2D(TPoint paxe, bool hori) {
    TAvecPosition::Miroir2D(paxe, hori);
    // A mirror reverses the direction of travel, so the old end gives the new start. With `hori`,
    // 0 ... 90 becomes 90 ... 180; otherwise it becomes 270 ... 360.
    const int64_t a = hori ? 180 : 360;
    Normaliser(a - Fin, a - Debut, Debut, Fin);
}

void TArc::Anguler(int32_t angle) {
    // A positive turn is clockwise on the screen while the arc's angles grow the other way, so it
    // is subtracted: 0 ... 90 turned by 90 becomes 270 ... 360.
    const int64_t k = 360 - static_cast<int64_t>(angle);
    Normaliser(Debut + k, Fin + k, Debut, Fin);
}

void TArc::NormaliserAngles() {
    Normaliser(Debut, Fin, Debut, Fin);
}

void TArc::RayonPositif() {
    if (Rayon == INT32_MIN)
        throw foundation::EDebordement(foundation::MessageDebordement());
    Rayon = std::abs(Rayon);
}

void TArc::Simplifier() {
    // Only these boundary values are replaced; unlike NormaliserAngles, an angle such as 450 is
    // left as it is.
    if (Debut == 360)
        Debut = 0;
    if (Fin == 0)
        Fin = 360;
    if (Debut == Fin) {
        Debut = 0;
        Fin = 360;
    }
    RayonPositif();
}

bool TArc::IsCercle() const {
    return Mod360(Debut) == Mod360(Fin);
}

TPoint TArc::PointDebut() const {
    const double t = RadianSimple(Debut);
    return {Arrondi(Pos.X + Rayon * std::cos(t)), Arrondi(Pos.Y - Rayon * std::sin(t))};
}

TPoint TArc::PointFin() const {
    const double t = RadianSimple(Fin);
    return {Arrondi(Pos.X + Rayon * std::cos(t)), Arrondi(Pos.Y - Rayon * std::sin(t))};
}

int32_t TArc::Alpha(TPoint pg) const {
    const double dx = static_cast<double>(pg.X) - Pos.X;
    const double dy = static_cast<double>(pg.Y) - Pos.Y;
    const double e = std::sqrt(dx * dx + dy * dy);
    if (e == 0)
        return 0;
    // acos only covers 0 ... 180, so a point below the centre takes the other half turn. The clamp
    // keeps a ratio rounded past 1 from giving NaN.
    int32_t a = Arrondi(std::acos(std::clamp(dx / e, -1.0, 1.0)) * 180.0 / kPi);
    if (dy > 0)
        a = 360 - a;
    // Rounding to a multiple of 5 can return 360 as well as 0: 359 becomes 360.
    return Arrondi(a / 5.0) * 5;
}

int32_t TArc::AngleCanvas() const {
    int32_t f = Fin % 360;
    if (f == 0)
        f = 360;
    // The order of the ends is lost here: 300 ... 30 gives 270, which AngleBulge turns into the
    // real sweep of 90.
    return std::abs(f - Debut % 360);
}

int32_t TArc::AngleBulge() const {
    return Debut < Fin ? AngleCanvas() : 360 - AngleCanvas();
}

double TArc::Bulge() const {
    const double q = AngleBulge() / 4.0;
    // A full circle gives q = 90, where the tangent has no finite value, so 0 is returned. A
    // quarter circle gives tan(22.5°), about 0.414.
    if (q == 90 || q == 270)
        return 0;
    return std::tan(q * kPi / 180.0);
}

void TArc::CalculerTaille(TTaille& taille) const {
    int32_t d = 0;
    int32_t f = 0;
    Normaliser(Debut, Fin, d, f);
    // Where the sweep passes an axis direction the box reaches the full radius on that side;
    // elsewhere the two end points bound it.
    const auto dans = [&](int32_t a, int32_t s) { return a >= d && a <= s; };
    bool e0, e90, e180, e270;
    if (d <= f) {
        const int32_t s = d == f ? f + 360 : f;
        e0 = d == 0;
        e90 = dans(90, s);
        e180 = dans(180, s);
        e270 = dans(270, s);
    } else {
        // A sweep through 0 is unrolled past 360, so each direction is tried with and without a
        // full turn. For 200 ... 100, s is 460: 90 is found as 450, and 270 as itself.
        const int32_t s = f + 360;
        e0 = dans(360, s);
        e90 = dans(450, s) || dans(90, s);
        e180 = dans(540, s) || dans(180, s);
        e270 = dans(630, s) || dans(270, s);
    }
    // End points with Y upward, as a mathematician draws them.
    const double td = RadianSimple(d);
    const double tf = RadianSimple(f);
    const int64_t xd = Arrondi(Pos.X + Rayon * std::cos(td));
    const int64_t yd = Arrondi(Pos.Y + Rayon * std::sin(td));
    const int64_t xf = Arrondi(Pos.X + Rayon * std::cos(tf));
    const int64_t yf = Arrondi(Pos.Y + Rayon * std::sin(tf));
    const int64_t px = Pos.X;
    const int64_t py = Pos.Y;
    const int64_t xmax = e0 ? px + Rayon : std::max(xd, xf);
    const int64_t ymax = e90 ? py + Rayon : std::max(yd, yf);
    const int64_t xmin = e180 ? px - Rayon : std::min(xd, xf);
    const int64_t ymin = e270 ? py - Rayon : std::min(yd, yf);
    // Back to the screen's downward Y: flip the Y range about the centre.
    TTaille t;
    t.Xmin = ConvertirVerifie<int32_t>(xmin);
    t.Xmax = ConvertirVerifie<int32_t>(xmax);
    // The top in upward Y becomes the smallest screen Y: with py = 100, a ymax of 150 gives Ymin =
    // 50.
    t.Ymin = ConvertirVerifie<int32_t>(py - (ymax - py));
    t.Ymax = ConvertirVerifie<int32_t>(py - (ymin - py));
    // Every style but asExt also takes the centre into the box. Width is not counted for any
    // style.
    if (Style != TArcStyle::asExt) {
        t.Xmin = std::min(t.Xmin, Pos.X);
        t.Xmax = std::max(t.Xmax, Pos.X);
        t.Ymin = std::min(t.Ymin, Pos.Y);
        t.Ymax = std::max(t.Ymax, Pos.Y);
    }
    taille = t;
}

bool TArc::PointSurArc(TPoint pg, TPositionSD& aPosition, double& dmin) const {
    const double e = foundation::DistanceEntre(Pos, pg);
    // For this style the whole disc can be hit, widened by dmin, and the angles are not looked at.
    if (Style == TArcStyle::asPle) {
        if (Rayon + dmin >= e) {
            aPosition = TPositionSD::pEntre;
            dmin = Rayon + dmin - e;
            return true;
        }
        return false;
    }
    const double f = std::fabs(e - Rayon);
    // On entry dmin is the tolerance, and on a hit it becomes the distance to the curve. A miss
    // leaves dmin and aPosition untouched.
    if (f >= dmin)
        return false;
    if (IsCercle()) {
        aPosition = TPositionSD::pEntre;
        dmin = f;
        return true;
    }
    // At the centre there is no direction to compare, and the division below would be by zero.
    if (e == 0)
        return false;
    const double dx = static_cast<double>(pg.X) - Pos.X;
    const double dy = static_cast<double>(pg.Y) - Pos.Y;
    int32_t r = Arrondi(std::acos(std::clamp(dx / e, -1.0, 1.0)) * 180.0 / kPi);
    if (dy > 0)
        r = 360 - r;
    int32_t d = 0;
    int32_t fin = 0;
    Normaliser(Debut, Fin, d, fin);
    const int32_t r0 = Mod360(r);
    // The ends are tested before the sweep and reach just under 10 degrees on both sides, so on 0
    // ... 90 a point at 355 counts as pBout1.
    if (EcartAngulaire(d, r) < 10)
        aPosition = TPositionSD::pBout1;
    else if (EcartAngulaire(fin, r) < 10)
        aPosition = TPositionSD::pBout2;
    else if ((fin > d && d < r0 && r0 < fin) || (d > fin && (r0 <= fin || r0 >= d)))
        aPosition = TPositionSD::pEntre;
    else
        return false;
    dmin = f;
    return true;
}

bool TArc::PointSurCentre(TPoint pg, double dmin) const {
    return foundation::DistanceEntre(Pos, pg) <= dmin;
}

void TArc::Lineariser(TListPoint& lResultPoint, double deltaAngle, bool ajouterCentre) const {
    // The negated test also refuses NaN. A zero or negative step would never bring the loop below
    // to its end.
    if (!(deltaAngle > 0) || !std::isfinite(deltaAngle))
        throw foundation::EArgument("Pas angulaire incorrect : " +
                                    foundation::ReelEnTexte(deltaAngle, 6));
    double fin = Fin * kPi / 180.0;
    if (fin == 0)
        fin = 2 * kPi;
    const double debut = Debut * kPi / 180.0;
    // A sweep through 0 needs an end beyond its start: 300 ... 30 is walked as 300 ... 390.
    if (fin <= debut)
        fin += 2 * kPi;
    const auto point = [this](double c) {
        return TPoint{Arrondi(Pos.X + Rayon * std::cos(c)), Arrondi(Pos.Y - Rayon * std::sin(c))};
    };
    // Points strictly before the end angle, then the end point itself; a
    // step landing on the end (up to rounding) does not repeat it.
    const double marge = 1e-9;
    std::vector<TPoint> points;
    for (long long i = 0;; ++i) {
        // deltaAngle is in radians. Multiplying by i, not adding step after step, keeps rounding
        // errors from piling up.
        const double c = debut + static_cast<double>(i) * deltaAngle;
        if (c >= fin - marge)
            break;
        points.push_back(point(c));
    }
    points.push_back(point(fin));
    if (ajouterCentre)
        points.push_back(Pos);
    // The caller's list is filled only after all points are computed, so an error on the way
    // leaves it as it was.
    for (TPoint p : points)
        lResultPoint.AddPoint(p);
}

std::string TArc::TexteInfo() const {
    return foundation::TextePoint(Pos) + ", Rayon=" + std::to_string(Rayon) +
           ", Début=" + std::to_string(Debut) + "°, Fin=" + std::to_string(Fin) +
           "°, Epaisseur=" + foundation::ReelEnTexte(Width / 100.0, 2) +
           "mm, Style=" + foundation::TexteArcStyle(Style);
}

template <class L> void TArc::EcrireChamps(L& r) const {
    // The first eight fields follow the order LireArc reads them in. Gr and the closing 0 are
    // written too, but LireArc ignores them and sets Gr to 0.
    AjouterPoint(r, Pos);
    AjouterChamp(r, Rayon);
    AjouterChamp(r, Debut);
    AjouterChamp(r, Fin);
    AjouterChamp(r, Width);
    AjouterChamp(r, static_cast<int>(Style));
    AjouterChamp(r, Color);
    AjouterChamp(r, Gr);
    AjouterChamp(r, 0);
}
// The template's body is in this source file, so other files can link only against the types
// instantiated here.
template void TArc::EcrireChamps(std::string&) const;
template void TArc::EcrireChamps(TSortieOctets&) const;

std::string TArc::EcrireFichier() const {
    return LigneDe(*this);
}

} // namespace model
