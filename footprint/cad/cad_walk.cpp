/*
 * Walks a drawing's entities depth first, expands inserts into the entities of their blocks, and
 * hands the visitor views with coordinates, colour, weight and line style already resolved.
 * Parcourir starts TParcours with an identity context; Entite maps one entity and passes it to
 * Emettre, while Insert builds a deeper context and calls Entites again. The context carries the
 * map and what "by block" properties inherit, and the walker keeps one entity count and one point
 * budget for the whole walk. Exceeding the entity limit or meeting coordinates out of range
 * throws, after the visitor may already have received earlier entities.
 */
#include "footprint/cad/cad_walk.h"

#include "foundation/errors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {

namespace {

constexpr double kPi = std::numbers::pi;
// Deepest nesting of inserts that is still expanded; beyond it an insert is emitted as a single
// point.
constexpr int kProfondeurMax = 100;

TPoint3 Plus(TPoint3 a, TPoint3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
TPoint3 Fois(TPoint3 a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
TPoint3 Vectoriel(TPoint3 a, TPoint3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norme(TPoint3 a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
// A null vector gives the Z axis, so an entity with a zero extrusion is treated as lying in the
// plain XY plane.
TPoint3 Normer(TPoint3 a) {
    const double n = Norme(a);
    return n > 0 ? Fois(a, 1 / n) : TPoint3{0, 0, 1};
}

// An affine map: world = L · local + T (L by columns).
struct TMatrice {
    TPoint3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, T{0, 0, 0};

    // For directions: T is left out, so moving a block changes no angle or length.
    TPoint3 Vecteur(TPoint3 v) const {
        return Plus(Plus(Fois(X, v.x), Fois(Y, v.y)), Fois(Z, v.z));
    }
    TPoint3 Point(TPoint3 p) const { return Plus(Vecteur(p), T); }
    // The product applies b first, then this map, so a chain of factors reads from right to left
    // for a point.
    TMatrice operator*(const TMatrice& b) const {
        return {Vecteur(b.X), Vecteur(b.Y), Vecteur(b.Z), Point(b.T)};
    }
    // Orientation and scale of the drawing plane's image.
    double Determinant2D() const { return X.x * Y.y - X.y * Y.x; }
    // The local X and Y axes stay perpendicular and of one length once
    // seen from above: circles stay circles.
    bool Similitude() const {
        const double lx = std::hypot(X.x, X.y), ly = std::hypot(Y.x, Y.y);
        const double tol = 1e-9 * std::max(lx, ly);
        return std::abs(lx - ly) <= tol &&
               std::abs(X.x * Y.x + X.y * Y.y) <= tol * std::max(lx, ly);
    }
    // Length of the X axis seen from above. It stands for the scale in all directions only when
    // Similitude holds.
    double EchelleX() const { return std::hypot(X.x, X.y); }
};

TMatrice Translation(TPoint3 t) {
    TMatrice m;
    m.T = t;
    return m;
}
// Counter-clockwise seen from above, about the origin; Z is untouched.
TMatrice Rotation(double degres) {
    const double a = degres * kPi / 180, c = std::cos(a), s = std::sin(a);
    TMatrice m;
    m.X = {c, s, 0};
    m.Y = {-s, c, 0};
    return m;
}
TMatrice Echelle(TPoint3 e) {
    TMatrice m;
    m.X = {e.x, 0, 0};
    m.Y = {0, e.y, 0};
    m.Z = {0, 0, e.z};
    return m;
}

// The object coordinate system of an extrusion (the arbitrary axis rule).
TMatrice Ocs(TPoint3 n) {
    n = Normer(n);
    TMatrice m;
    if (n.x == 0 && n.y == 0 && n.z == 1)
        return m;
    // Close to vertical, the product with the Z axis would be nearly null and its direction
    // unreliable, so the Y axis is used instead.
    const TPoint3 ax = (std::abs(n.x) < 1.0 / 64 && std::abs(n.y) < 1.0 / 64)
                           ? Normer(Vectoriel({0, 1, 0}, n))
                           : Normer(Vectoriel({0, 0, 1}, n));
    m.X = ax;
    m.Y = Normer(Vectoriel(n, ax));
    m.Z = n;
    return m;
}

// Throws on infinite or undefined coordinates, and on x or y beyond 1e15. For z only finiteness is
// required.
void Verifier(const TPoint3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || std::abs(p.x) > 1e15 ||
        std::abs(p.y) > 1e15)
        throw foundation::EDebordement(foundation::MessageDebordement());
}

double Degres(double rad) {
    return rad * 180 / kPi;
}

// Angle in degrees 0 ... 360 of a direction seen from above.
double AngleVu(TPoint3 v) {
    double a = Degres(std::atan2(v.y, v.x));
    if (a < 0)
        a += 360;
    return a;
}

// The share of a whole turn's parts that falls to a sweep in radians: 64 parts and a quarter turn
// give 16. The small subtraction keeps a rounding error just above 16 from giving 17. The result
// is at least 1, so callers can divide by it.
int Parties(int parties, double balayage) {
    const double n = std::ceil(std::max(1, parties) * balayage / (2 * kPi) - 1e-9);
    return static_cast<int>(std::clamp(n, 1.0, 100000.0));
}

// Points of an ellipse c + cos t·u + sin t·v for t from t0 to t1.
void Lineariser(std::vector<TPoint3>& pts, const TMatrice& m, TPoint3 c, TPoint3 u, TPoint3 v,
                double t0, double t1, int parties) {
    const int n = Parties(parties, t1 - t0);
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        pts.push_back(m.Point(Plus(c, Plus(Fois(u, std::cos(t)), Fois(v, std::sin(t))))));
    }
}

// A point of a rational B-spline (de Boor on homogeneous points).
TPoint3 DeBoor(int p, const std::vector<double>& u, const std::vector<TPoint3>& ctl,
               const std::vector<double>& w, size_t k, double t) {
    struct H {
        double x, y, z, w;
    };
    std::vector<H> d(static_cast<size_t>(p) + 1);
    for (int j = 0; j <= p; ++j) {
        const size_t i = k - static_cast<size_t>(p) + static_cast<size_t>(j);
        const double wi = w.empty() ? 1 : w[i];
        d[static_cast<size_t>(j)] = {ctl[i].x * wi, ctl[i].y * wi, ctl[i].z * wi, wi};
    }
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            const size_t i = k - static_cast<size_t>(p) + static_cast<size_t>(j);
            const double den = u[i + static_cast<size_t>(p) + 1 - static_cast<size_t>(r)] - u[i];
            // Repeated knots make the span null; the factor 0 then keeps the previous point
            // instead of dividing by zero.
            const double a = den == 0 ? 0 : (t - u[i]) / den;
            H& dj = d[static_cast<size_t>(j)];
            const H& dm = d[static_cast<size_t>(j) - 1];
            dj = {(1 - a) * dm.x + a * dj.x, (1 - a) * dm.y + a * dj.y, (1 - a) * dm.z + a * dj.z,
                  (1 - a) * dm.w + a * dj.w};
        }
    const H& r = d[static_cast<size_t>(p)];
    if (r.w == 0)
        return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// A curve through fit points (centripetal Catmull-Rom, which neither loops
// nor overshoots at uneven spacing): `parties` parts between each two
// consecutive points. The open ends take a mirrored point as neighbour.
void ParPointsAjustement(std::vector<TPoint3>& pts, const std::vector<TPoint3>& brut, bool ferme,
                         int parties) {
    // Consecutive equal points are dropped, as they give no direction for the curve.
    std::vector<TPoint3> q;
    for (const TPoint3& p : brut)
        if (q.empty() || Norme(Plus(p, Fois(q.back(), -1))) > 0)
            q.push_back(p);
    // A closed curve repeats its first point at the end, so the closing piece is computed like the
    // others.
    if (ferme && q.size() > 2 && Norme(Plus(q.front(), Fois(q.back(), -1))) > 0)
        q.push_back(q.front());
    // With fewer than two distinct points there is no curve, and the input is passed on as it
    // came.
    if (q.size() < 2) {
        pts = brut;
        return;
    }
    const size_t n = q.size();
    const bool boucle = ferme && n > 3;
    // In a loop the first and last points are the same, so the neighbour before index 0 is q[n -
    // 2] and the one after the end is q[1]. On an open curve from (0, 0) to (1, 0) the mirrored
    // neighbour is (-1, 0).
    const auto voisin = [&](long i) {
        if (i < 0)
            return boucle ? q[n - 2] : Plus(Fois(q[0], 2), Fois(q[1], -1));
        if (i >= static_cast<long>(n))
            return boucle ? q[1] : Plus(Fois(q[n - 1], 2), Fois(q[n - 2], -1));
        return q[static_cast<size_t>(i)];
    };
    // The parameter advances by the square root of the distance, 2 for points 4 apart. The floor
    // keeps steps above zero, since mix divides by them.
    const auto pas = [](TPoint3 a, TPoint3 b) {
        return std::sqrt(std::max(Norme(Plus(b, Fois(a, -1))), 1e-12));
    };
    const auto mix = [](TPoint3 a, TPoint3 b, double ta, double tb, double t) {
        return Plus(Fois(a, (tb - t) / (tb - ta)), Fois(b, (t - ta) / (tb - ta)));
    };
    const int m = std::max(1, parties);
    pts.push_back(q[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        const long k = static_cast<long>(i);
        const TPoint3 p0 = voisin(k - 1), p1 = q[i], p2 = q[i + 1], p3 = voisin(k + 2);
        const double t0 = 0, t1 = t0 + pas(p0, p1), t2 = t1 + pas(p1, p2), t3 = t2 + pas(p2, p3);
        for (int j = 1; j <= m; ++j) {
            // The fit point itself is stored rather than computed, so the curve meets it without
            // rounding.
            if (j == m) {
                pts.push_back(p2);
                break;
            }
            const double t = t1 + (t2 - t1) * j / m;
            // Three rounds of interpolation narrow four points to one: a1 to a3 between
            // neighbours, b1 and b2 over two steps, then the result between p1 and p2.
            const TPoint3 a1 = mix(p0, p1, t0, t1, t), a2 = mix(p1, p2, t1, t2, t),
                          a3 = mix(p2, p3, t2, t3, t);
            const TPoint3 b1 = mix(a1, a2, t0, t2, t), b2 = mix(a2, a3, t1, t3, t);
            pts.push_back(mix(b1, b2, t1, t2, t));
        }
    }
}

// Expects pts empty: that is how it recognises the first span below.
void Spline(std::vector<TPoint3>& pts, const TEntite& e, int parties) {
    const auto& ctl = e.Controle;
    const int p = e.Degre;
    const size_t n = ctl.size();
    const bool poidsOk = e.PoidsControle.empty() || e.PoidsControle.size() == n;
    // A curve of degree p with n control points needs n + p + 1 knots: a cubic with 4 points needs
    // 8. The knots must also never decrease, and an undefined value fails that comparison too.
    bool noeudsOk = p >= 1 && p <= 15 && n > static_cast<size_t>(p) &&
                    e.Noeuds.size() == n + static_cast<size_t>(p) + 1 && poidsOk;
    for (size_t i = 1; noeudsOk && i < e.Noeuds.size(); ++i)
        noeudsOk = e.Noeuds[i] >= e.Noeuds[i - 1];
    if (!noeudsOk) {
        // Without a usable definition by control points the curve goes
        // through its fit points, or else along its control polygon.
        if (e.Ajustement.size() >= 2)
            ParPointsAjustement(pts, e.Ajustement, e.Ferme, parties);
        else
            pts = !ctl.empty() ? ctl : e.Ajustement;
        return;
    }
    const int m = std::max(1, parties);
    for (size_t k = static_cast<size_t>(p); k < n; ++k) {
        const double a = e.Noeuds[k], b = e.Noeuds[k + 1];
        // Repeated knots make empty spans, which add no points.
        if (b <= a)
            continue;
        // The first span includes its start; later ones begin at 1, because their start is the end
        // of the span before.
        for (int i = pts.empty() ? 0 : 1; i <= m; ++i)
            pts.push_back(DeBoor(p, e.Noeuds, ctl, e.PoidsControle, k, a + (b - a) * i / m));
    }
}

// The font flags of a text: bold and italic from its style's font,
// underline and strike-out from the "%%u" and "%%k" codes of its content,
// condensed for a width factor under 1, upward for a text upside down
// (generation flag 4), downward for a vertical style (flag 4).
int StylePolice(const TEntite& e, const TStyleTexte* s) {
    int r = 0;
    if (s != nullptr) {
        if ((s->DrapeauxPolice & 0x2000000) != 0)
            r |= kFmBold;
        if ((s->DrapeauxPolice & 0x1000000) != 0)
            r |= kFmItalic;
        if ((s->Drapeaux & 4) != 0)
            r |= kFmDownward;
    }
    if (e.Souligne)
        r |= kFmUnderline;
    if (e.Barre)
        r |= kFmStrikeOut;
    if (e.FacteurLargeur < 1)
        r |= kFmCondensed;
    if ((e.Generation & 4) != 0)
        r |= kFmUpward;
    return r;
}

// What an insert hands to the entities of its block.
struct TContexte {
    TMatrice M;
    std::string Calque;
    uint32_t Couleur = kCouleurNoirBlanc;
    double Poids = 0;
    std::string TypeLigne = "CONTINUOUS";
    int Profondeur = 0;
    std::vector<const TBloc*> Pile;
};

// Keeps references to the drawing, options and visitors, which must outlive it. The count and
// budget are never reset, so one object is meant for one walk.
class TParcours {
public:
    TParcours(const TDessin& d, const TOptionsParcours& o, const TVisiteur& e, const TVisiteur& f)
        : d_(d), o_(o), entite_(e), fin_(f) {}

    void Entites(const std::vector<TEntite>& liste, const TContexte& ctx) {
        for (const TEntite& e : liste)
            Entite(e, ctx);
    }

private:
    const TDessin& d_;
    const TOptionsParcours& o_;
    const TVisiteur& entite_;
    const TVisiteur& fin_;
    long long nb_ = 0;
    TBudgetCAD budget_;

    // Called before the work it counts. With a limit of 1000, the 1001st call throws.
    void Compter() {
        if (++nb_ > o_.LimiteEntites)
            throw ELectureCAD("Le dessin compte plus de " + std::to_string(o_.LimiteEntites) +
                              " entités: il n'est pas importé.");
    }

    uint32_t CouleurDe(int aci, int32_t c24) const {
        // A 24-bit colour, when not negative, wins over the index. Red and blue change places:
        // 0xFF8000 becomes 0x0080FF.
        if (c24 >= 0)
            return static_cast<uint32_t>(((c24 & 0xFF) << 16) | (c24 & 0xFF00) |
                                         ((c24 >> 16) & 0xFF));
        // A negative index is the DXF way of marking a layer switched off; the colour is its
        // absolute value.
        aci = std::abs(aci);
        if (aci == 7 || aci < 1 || aci > 255)
            return kCouleurNoirBlanc;
        return CouleurIndex(aci);
    }

    // Counts the dashes (positive) and dots (zero) of the pattern; gaps are negative and not
    // counted. {12, -6} gives Tiret, {0, -3} gives Point, {12, -3, 0, -3} gives TiretPoint, and a
    // second dot gives TiretPointPoint. An unknown type or a lone dash is continuous.
    TStyleTrait StyleDe(const std::string& nom) const {
        const TTypeLigne* t = d_.TypeLigne(nom);
        if (t == nullptr)
            return TStyleTrait::Continu;
        int traits = 0, points = 0;
        for (double l : t->Motif) {
            if (l > 0)
                ++traits;
            else if (l == 0)
                ++points;
        }
        if (traits + points <= 1 && points == 0)
            return t->Motif.size() > 1 ? TStyleTrait::Tiret : TStyleTrait::Continu;
        if (traits == 0)
            return TStyleTrait::Point;
        if (points == 0)
            return TStyleTrait::Tiret;
        return points == 1 ? TStyleTrait::TiretPoint : TStyleTrait::TiretPointPoint;
    }

    void Resoudre(const TEntite& e, const TContexte& ctx, TEntiteVue& v) const {
        v.Source = &e;
        v.Genre = e.Genre;
        // Inside a block, layer "0" means the layer of the insert. This comes first, because the
        // "by layer" properties below are read from the layer found here.
        v.Calque = (ctx.Profondeur > 0 && e.Calque == "0") ? ctx.Calque : e.Calque;
        const TCalque* cq = d_.Calque(v.Calque);
        if (e.Couleur == kCouleurParCalque)
            v.Couleur = cq ? CouleurDe(cq->Couleur, cq->Couleur24) : kCouleurNoirBlanc;
        else if (e.Couleur == kCouleurParBloc)
            v.Couleur = ctx.Couleur;
        else
            v.Couleur = CouleurDe(e.Couleur, e.Couleur24);
        // Weights are stored in hundredths, so 25 gives 0.25; negative values left at this point
        // count as 0.
        const auto mm = [](int p) { return p >= 0 ? p / 100.0 : 0.0; };
        if (e.Poids == kPoidsParCalque)
            v.Poids = cq ? mm(cq->Poids) : 0;
        else if (e.Poids == kPoidsParBloc)
            v.Poids = ctx.Poids;
        else
            v.Poids = mm(e.Poids);
        std::string type = e.TypeLigne;
        const std::string t = Minuscules(type);
        if (t == "bylayer")
            type = cq ? cq->TypeLigne : "CONTINUOUS";
        else if (t == "byblock")
            type = ctx.TypeLigne;
        v.Style = StyleDe(type);
        v.EchelleInsert = ctx.M.EchelleX();
        v.Profondeur = ctx.Profondeur;
        if (ctx.Profondeur == 0)
            v.EchelleInsert = 1;
    }

    // Checks come before the visitors, so they never see a position out of range. The view is a
    // local of the walk: a visitor must copy what it wants to keep. Source points into the drawing
    // and lasts as long as it does.
    void Emettre(TEntiteVue& v) {
        for (const TPoint3& p : v.Points)
            Verifier(p);
        Verifier(v.Centre);
        Verifier(v.Depart);
        Verifier(v.Alignement);
        if (!std::isfinite(v.Rayon) || !std::isfinite(v.Hauteur) || !std::isfinite(v.Largeur) ||
            std::abs(v.Rayon) > 1e15 || std::abs(v.Hauteur) > 1e15)
            throw foundation::EDebordement(foundation::MessageDebordement());
        // What the conversion makes grows with the points: bounded here,
        // whatever the inserts multiply.
        budget_.ChargerPoints(static_cast<long long>(v.Points.size() + v.Courbes.size()) + 1);
        entite_(v);
        if (fin_)
            fin_(v);
    }

    // A circle or arc of the entity's plane, through the current map.
    void Cercle(const TEntite& e, const TMatrice& m, TEntiteVue& v, bool arc) {
        const TPoint3 c = e.P.empty() ? TPoint3{} : e.P[0];
        double a0 = arc ? e.Debut : 0, a1 = arc ? e.Fin : 360;
        if (m.Similitude()) {
            v.Centre = m.Point(c);
            v.Rayon = e.Rayon * m.EchelleX();
            if (arc) {
                const double r0 = a0 * kPi / 180, r1 = a1 * kPi / 180;
                double d0 = AngleVu(m.Vecteur({std::cos(r0), std::sin(r0), 0}));
                double d1 = AngleVu(m.Vecteur({std::cos(r1), std::sin(r1), 0}));
                // A mirror turns counter-clockwise into clockwise, so the ends change places. An
                // arc from 0 to 90 mirrored in X has ends at 180 and 90, and is given as 90 to
                // 180.
                if (m.Determinant2D() < 0)
                    std::swap(d0, d1);
                v.Debut = d0;
                v.Fin = d1;
            }
            v.Points.push_back(v.Centre);
            return;
        }
        // Scaled unevenly: the outline of the ellipse it has become.
        v.Genre = TsgCADEntities::ceEllipse;
        double t0 = a0 * kPi / 180, t1 = a1 * kPi / 180;
        // Lineariser needs a rising sweep: an arc from 350 to 10 degrees is walked from 350 to
        // 370.
        while (t1 <= t0)
            t1 += 2 * kPi;
        Lineariser(v.Points, m, c, {e.Rayon, 0, 0}, {0, e.Rayon, 0}, t0, t1, o_.PartiesEllipse);
        v.Centre = m.Point(c);
        v.Rayon = e.Rayon * m.EchelleX();
    }

    // Points and Bulges grow together, one bulge for each point, since a visitor pairs them by
    // index. The bulge at i belongs to the segment from point i to the next.
    void Polyligne(const TEntite& e, const TMatrice& m, TEntiteVue& v) {
        v.Largeur = e.Largeur;
        v.Ferme = e.Ferme;
        const bool sim = m.Similitude();
        const double signe = m.Determinant2D() < 0 ? -1 : 1;
        const size_t n = e.Sommets.size();
        for (size_t i = 0; i < n; ++i) {
            const TSommet& s = e.Sommets[i];
            v.Points.push_back(m.Point(s.P));
            const bool dernier = i + 1 == n;
            if (sim || s.Bulge == 0 || (dernier && !e.Ferme) || !std::isfinite(s.Bulge)) {
                // A bulge is a ratio, so an even scale leaves it unchanged; a mirror only reverses
                // its sign.
                v.Bulges.push_back(s.Bulge * signe);
                continue;
            }
            // Uneven scale: the bulge arc is drawn through points.
            v.Bulges.push_back(0);
            const TPoint3 p = s.P, q = e.Sommets[dernier ? 0 : i + 1].P;
            // The bulge is the tangent of a quarter of the arc's angle: 1 is a half turn, 0.4142 a
            // quarter turn.
            const double angle = 4 * std::atan(std::abs(s.Bulge));
            const double corde = std::hypot(q.x - p.x, q.y - p.y);
            if (corde == 0)
                continue;
            const double r = corde / (2 * std::sin(angle / 2));
            // Signed distance from the chord's middle to the centre, positive to the left of the
            // direction of travel. From (0, 0) to (2, 0) with bulge 0.4142, r is 1.414 and h is 1,
            // so the centre is (1, 1). Beyond a half turn the cosine is negative and the centre
            // changes side.
            const double h = r * std::cos(angle / 2) * (s.Bulge > 0 ? 1 : -1);
            const TPoint3 mil{(p.x + q.x) / 2, (p.y + q.y) / 2, p.z};
            const TPoint3 c{mil.x - (q.y - p.y) / corde * h, mil.y + (q.x - p.x) / corde * h, p.z};
            double t0 = std::atan2(p.y - c.y, p.x - c.x);
            const double t1 = t0 + (s.Bulge > 0 ? angle : -angle);
            std::vector<TPoint3> pts;
            // Lineariser walks only upward, so a clockwise arc is made backwards and then
            // reversed.
            Lineariser(pts, m, c, {r, 0, 0}, {0, r, 0}, std::min(t0, t1), std::max(t0, t1),
                       o_.PartiesEllipse);
            if (s.Bulge < 0)
                std::reverse(pts.begin(), pts.end());
            // Both ends are skipped: they are vertices, which the outer loop or the closing
            // already provides.
            for (size_t k = 1; k + 1 < pts.size(); ++k) {
                v.Points.push_back(pts[k]);
                v.Bulges.push_back(0);
            }
        }
    }

    void Texte(const TEntite& e, const TMatrice& m, TEntiteVue& v) {
        v.Texte = e.Texte;
        v.Depart = m.Point(e.P.empty() ? TPoint3{} : e.P[0]);
        // Without a second point the alignment point falls back to the start, so visitors can read
        // either.
        v.Alignement = e.P.size() > 1 ? m.Point(e.P[1]) : v.Depart;
        const double r = e.Rotation * kPi / 180;
        v.Rotation = AngleVu(m.Vecteur({std::cos(r), std::sin(r), 0}));
        // The height follows the text's own upward direction. With scales 1 and 2, a text of
        // height 3 becomes 6 when level, but stays 3 when rotated by 90 degrees.
        const TPoint3 haut = m.Vecteur({-std::sin(r), std::cos(r), 0});
        v.Hauteur = e.Hauteur * std::hypot(haut.x, haut.y);
        v.AlignH = e.AlignH;
        v.AlignV = e.AlignV;
        v.StyleTexte = d_.Style(e.Style);
        if (v.StyleTexte)
            v.Police = v.StyleTexte->Police;
        v.StylePolice = StylePolice(e, v.StyleTexte);
        v.HauteurPixel = 3 * v.Hauteur;
        v.Points.push_back(v.Depart);
    }

    void Hachure(const TEntite& e, const TMatrice& m, TEntiteVue& v) {
        v.Genre = e.Plein ? TsgCADEntities::ceCurvePolygon : TsgCADEntities::ceHatch;
        for (const auto& boucle : e.Boucles)
            for (const TBord& b : boucle) {
                // Only curved edges are handed on, so a hatch bounded by straight lines gives no
                // curves.
                if (b.Classe != TBord::Arc && b.Classe != TBord::Ellipse)
                    continue;
                TCourbeVue c;
                c.Classe = b.Classe;
                c.Centre = m.Point(b.A);
                // For an ellipse, the length of the vector in B serves as the radius.
                const double r = b.Classe == TBord::Arc ? b.Rayon : Norme(b.B);
                c.Rayon = r * m.EchelleX();
                v.Courbes.push_back(c);
            }
    }

    void Insert(const TEntite& e, const TContexte& ctx) {
        const TBloc* b = d_.Bloc(e.Bloc);
        // Compares block addresses with those being expanded. The same block may appear twice side
        // by side, but not inside itself.
        const bool cycle =
            b != nullptr && std::find(ctx.Pile.begin(), ctx.Pile.end(), b) != ctx.Pile.end();
        // An insert that cannot be expanded still reaches the visitor, as one point at its
        // position.
        if (b == nullptr || b->Externe || cycle || ctx.Profondeur >= kProfondeurMax) {
            Compter();
            TEntiteVue v;
            Resoudre(e, ctx, v);
            v.Genre = (b && b->Externe) ? TsgCADEntities::ceXRef : TsgCADEntities::ceInsert;
            v.Points.push_back(ctx.M.Point(e.P.empty() ? TPoint3{} : e.P[0]));
            Emettre(v);
            return;
        }
        TEntiteVue ref;
        Resoudre(e, ctx, ref);
        TContexte sous;
        sous.Calque = ref.Calque;
        sous.Couleur = ref.Couleur;
        sous.Poids = ref.Poids;
        const std::string t = Minuscules(e.TypeLigne);
        const TCalque* cq = d_.Calque(ref.Calque);
        // The view keeps only the resolved style, while the block's entities need the type's name,
        // so "bylayer" and "byblock" are resolved again here.
        sous.TypeLigne = t == "bylayer"   ? (cq ? cq->TypeLigne : "CONTINUOUS")
                         : t == "byblock" ? ctx.TypeLigne
                                          : e.TypeLigne;
        sous.Profondeur = ctx.Profondeur + 1;
        sous.Pile = ctx.Pile;
        sous.Pile.push_back(b);
        const TPoint3 pos = e.P.empty() ? TPoint3{} : e.P[0];
        // Read from right to left, a block point is moved by minus the base, scaled, shifted to
        // its cell, rotated, moved to the insert, then taken through the extrusion and the outer
        // map. With base (1, 0), scale 2, rotation 90 and position (10, 0), the point (2, 0)
        // becomes (1, 0), (2, 0), (0, 2) and then (10, 2).
        const TMatrice base = ctx.M * Ocs(e.Extrusion) * Translation(pos) * Rotation(e.Rotation);
        const TMatrice echelle = Echelle(e.Echelle) * Translation(Fois(b->Base, -1));
        // Attributes stand in the insert's own space, before its block.
        Entites(e.Attributs, ctx);
        // Counts of zero or less mean one, so a plain insert is an array of a single cell.
        const int colonnes = std::max(1, e.Colonnes), lignes = std::max(1, e.Lignes);
        for (int l = 0; l < lignes; ++l)
            for (int c = 0; c < colonnes; ++c) {
                // Cells are counted as well as entities, so a huge array of an empty block still
                // reaches the limit.
                Compter();
                // The cell's offset stands between rotation and scale: rows and columns turn with
                // the insert, but their spacing is not scaled.
                sous.M = base * Translation({c * e.EcartColonnes, l * e.EcartLignes, 0}) * echelle;
                Entites(b->Entites, sous);
            }
    }

    void Entite(const TEntite& e, const TContexte& ctx) {
        if (e.Genre == TsgCADEntities::ceInsert) {
            Insert(e, ctx);
            return;
        }
        Compter();
        TEntiteVue v;
        Resoudre(e, ctx, v);
        // Solids, circles, arcs, polylines, texts and hatches are stored in the plane of their
        // extrusion and use this map. The other kinds hold world coordinates and use ctx.M alone;
        // applying the extrusion to them would turn them twice.
        const TMatrice ocs = ctx.M * Ocs(e.Extrusion);
        using enum TsgCADEntities;
        switch (e.Genre) {
        case ceLine:
        case cePoint:
        case ce3dFace:
            for (const TPoint3& p : e.P)
                v.Points.push_back(ctx.M.Point(p));
            break;
        case ceSolid:
        case ceTrace:
            for (const TPoint3& p : e.P)
                v.Points.push_back(ocs.Point(p));
            break;
        case ceCircle:
            Cercle(e, ocs, v, false);
            break;
        case ceArc:
            Cercle(e, ocs, v, true);
            break;
        case ceEllipse: {
            const TPoint3 c = e.P.empty() ? TPoint3{} : e.P[0];
            const TPoint3 u = e.P.size() > 1 ? e.P[1] : TPoint3{1, 0, 0};
            // The minor axis is perpendicular to the major one in the ellipse's plane, with Ratio
            // times its length. The order of the product makes the parameter turn
            // counter-clockwise about the extrusion.
            const TPoint3 w = Fois(Vectoriel(Normer(e.Extrusion), u), e.Ratio);
            double t0 = e.Debut, t1 = e.Fin;
            if (!std::isfinite(t0) || !std::isfinite(t1))
                throw foundation::EDebordement(foundation::MessageDebordement());
            // Ellipse angles are in radians, unlike those of arcs. From 5 to 1 the end becomes
            // 7.28. The 1e6 condition bounds the number of passes, and the line after the loop
            // limits the sweep to one turn.
            while (t1 <= t0 && t0 - t1 < 1e6)
                t1 += 2 * kPi;
            t1 = std::min(t1, t0 + 2 * kPi);
            Lineariser(v.Points, ctx.M, c, u, w, t0, t1, o_.PartiesEllipse);
            v.Centre = ctx.M.Point(c);
            v.Rayon = Norme(u) * ctx.M.EchelleX();
            v.Ratio = e.Ratio;
            v.Debut = Degres(t0);
            // In degrees for the visitor, and possibly above 360, since the end was moved past the
            // start.
            v.Fin = Degres(t1);
            break;
        }
        case ceSpline:
        case ceHelix: {
            // Computed in the entity's own coordinates and mapped afterwards, so the spacing of
            // the fit points is the one stored in the drawing.
            std::vector<TPoint3> local;
            Spline(local, e, o_.PartiesSpline);
            for (const TPoint3& p : local)
                v.Points.push_back(ctx.M.Point(p));
            for (const TPoint3& p : e.Ajustement)
                v.Ajustement.push_back(ctx.M.Point(p));
            for (const TPoint3& p : e.Controle)
                v.Controle.push_back(ctx.M.Point(p));
            break;
        }
        case ceViewport: {
            const TPoint3 c = e.P.empty() ? TPoint3{} : e.P[0];
            const double l = e.LargeurVue / 2, h = e.HauteurVue / 2;
            v.CoinHautGauche = ctx.M.Point({c.x - l, c.y + h, c.z});
            v.CoinBasDroit = ctx.M.Point({c.x + l, c.y - h, c.z});
            v.Points.push_back(ctx.M.Point(c));
            break;
        }
        case cePolyline:
        case ceLWPolyline:
        case cePath:
            Polyligne(e, ocs, v);
            break;
        case ceText:
        case ceAttdef:
        case ceAttrib:
            Texte(e, ocs, v);
            break;
        case ceHatch:
            Hachure(e, ocs, v);
            break;
        default:
            for (const TPoint3& p : e.P)
                v.Points.push_back(ctx.M.Point(p));
            break;
        }
        Emettre(v);
    }
};

} // namespace

// Returns false for a straight or null segment and leaves arc untouched. Otherwise the angles
// always run counter-clockwise, so for a negative bulge Debut belongs to b.
bool ArcDeBulge(const TPoint3& a, const TPoint3& b, double bu, TArcBulge& arc) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double corde = std::hypot(dx, dy);
    if (bu == 0 || corde == 0)
        return false;
    // The centre lies off the chord's middle.
    const double k = (1 - bu * bu) / (4 * bu);
    arc.Centre = {(a.x + b.x) / 2 - dy * k, (a.y + b.y) / 2 + dx * k, 0};
    arc.Rayon = corde * (1 + bu * bu) / (4 * std::abs(bu));
    const auto angle = [&](const TPoint3& p) {
        const double d = Degres(std::atan2(p.y - arc.Centre.y, p.x - arc.Centre.x));
        return d < 0 ? d + 360 : d;
    };
    arc.Debut = bu > 0 ? angle(a) : angle(b);
    arc.Fin = bu > 0 ? angle(b) : angle(a);
    return true;
}

void Parcourir(const TDessin& dessin, const TOptionsParcours& options, const TVisiteur& entite,
               const TVisiteur& fin) {
    // A new walker for each call, so the count and the budget start afresh.
    TParcours p(dessin, options, entite, fin);
    p.Entites(dessin.Entites, TContexte{});
}

} // namespace cad
