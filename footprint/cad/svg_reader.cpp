/*
 * Turns the bytes of an SVG document into a drawing in millimetres with Y upward. Expat callbacks
 * first build a tree of nodes; a recursive walk then carries an affine map and an inherited style
 * down that tree and turns shapes into entities. Points are mapped to drawing space as soon as
 * they are computed, so contours and arcs are stored in world coordinates. The tree must outlive
 * the walk, which keeps raw pointers into it for `use` references. Limits on elements, visits and
 * entities end the reading with an exception.
 */
#include "footprint/cad/svg_reader.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace cad {

namespace {

constexpr double kPi = std::numbers::pi;
// Indexer and Groupe stop below this depth without an error, so anything nested deeper is left out
// of the drawing.
constexpr int kProfondeurMax = 64;
// Serves twice: for the elements Debut accepts while parsing and for the entities Nouvelle creates
// while drawing.
constexpr size_t kNoeudsMax = 2'000'000;
constexpr size_t kVisitesMax = 1'000'000;

// One XML element. It owns its children through pointers, so a node keeps its address while its
// parent's list grows; the parse stack, the id index and the drawing stack rely on this.
struct TNoeud {
    std::string Nom;
    std::map<std::string, std::string> Attributs;
    std::vector<std::unique_ptr<TNoeud>> Enfants;
    std::string Texte;
    const std::string* Attribut(const std::string& n) const {
        const auto it = Attributs.find(n);
        return it == Attributs.end() ? nullptr : &it->second;
    }
};

// The affine map (a c e / b d f) of SVG.
struct TM {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // The right-hand map acts first: (A * B).P(p) is A applied to B.P(p). With A a scale by 2 and
    // B a translation by 5 in x, e becomes 2 * 5 + 0 = 10, so the origin lands at x = 10.
    TM operator*(const TM& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
    }
    TPoint3 P(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f, 0}; }
    double Det() const { return a * d - b * c; }
    // True when circles stay circles: the images of the two axes have equal length and are
    // perpendicular, within a tolerance relative to their size. A mirrored map passes too, which
    // is why the callers look at the sign of Det for the direction of arcs.
    bool Similitude() const {
        const double lx = std::hypot(a, b), ly = std::hypot(c, d);
        const double tol = 1e-9 * std::max(lx, ly);
        return std::abs(lx - ly) <= tol && std::abs(a * c + b * d) <= tol * std::max(lx, ly);
    }
    // The mean scale, exact for a similitude and a geometric mean otherwise: scale(2, 8) gives
    // sqrt(16) = 4.
    double Echelle() const { return std::sqrt(std::abs(Det())); }
};

// The numbers of a list ("1,2 3-4 .5.5").
std::vector<double> Liste(std::string_view s) {
    std::vector<double> v;
    size_t i = 0;
    while (i < s.size()) {
        const char ch = s[i];
        // A sign or a point can start a number without a separator before it, so "3-4" reads as 3
        // and -4, and ".5.5" as two halves. Any other character is skipped, which lets Couleur
        // pass a whole "rgb(...)" string.
        if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.') {
            double x = 0;
            // from_chars accepts a leading minus but no plus, so the plus is stepped over first.
            const size_t k = i + (ch == '+' ? 1 : 0);
            const auto [fin, ec] = std::from_chars(s.data() + k, s.data() + s.size(), x);
            if (ec != std::errc() || fin == s.data() + k) {
                // Without this step a lone sign or point would be tried again for ever.
                ++i;
                continue;
            }
            if (std::isfinite(x) && std::abs(x) < 1e15)
                v.push_back(x);
            i = static_cast<size_t>(fin - s.data());
        } else {
            ++i;
        }
    }
    return v;
}

// Takes the first number of the text and ignores a unit after it; a missing attribute or one
// without a number gives the default.
double Nombre(const std::string* s, double defaut) {
    if (!s)
        return defaut;
    const auto v = Liste(*s);
    return v.empty() ? defaut : v[0];
}

// A length in millimetres (px at 96 per inch).
double Longueur(const std::string* s, double defaut) {
    if (!s)
        return defaut;
    // NaN marks a text without a number, since any ordinary value could be a real length.
    const double x = Nombre(s, std::nan(""));
    if (std::isnan(x))
        return defaut;
    const std::string& t = *s;
    const auto fin = [&](std::string_view u) {
        return t.size() >= u.size() && t.compare(t.size() - u.size(), u.size(), u) == 0;
    };
    if (fin("mm"))
        return x;
    if (fin("cm"))
        return x * 10;
    if (fin("in"))
        return x * 25.4;
    if (fin("pt"))
        return x * 25.4 / 72;
    if (fin("pc"))
        return x * 25.4 / 6;
    // Reached by a bare number and by "px": 96 gives 25.4 mm.
    return x * 25.4 / 96;
}

// Multiplies the functions from left to right, so the rightmost one acts first on a point.
// "translate(10,0) scale(2)" sends x = 1 to 2 and then to 12. An unknown name, or a matrix with
// fewer than six numbers, contributes the identity.
TM Transformation(std::string_view s) {
    TM m;
    size_t i = 0;
    while (i < s.size()) {
        const size_t p = s.find('(', i);
        if (p == std::string_view::npos)
            break;
        const size_t q = s.find(')', p);
        if (q == std::string_view::npos)
            break;
        std::string nom(s.substr(i, p - i));
        // The name is cut from the end of the previous function, so it still carries the spaces
        // and commas that separate the two.
        std::erase_if(
            nom, [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) || ch == ','; });
        const auto v = Liste(s.substr(p + 1, q - p - 1));
        const auto a = [&](size_t k, double d) { return k < v.size() ? v[k] : d; };
        TM t;
        if (nom == "matrix" && v.size() >= 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (nom == "translate") {
            t.e = a(0, 0);
            t.f = a(1, 0);
        } else if (nom == "scale") {
            t.a = a(0, 1);
            // With a single argument the y factor repeats the x factor.
            t.d = a(1, t.a);
        } else if (nom == "rotate") {
            const double r = a(0, 0) * kPi / 180, cx = a(1, 0), cy = a(2, 0);
            const TM rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            // The pivot is moved to the origin, turned there and moved back; without the last two
            // arguments it is the origin and both translations vanish.
            t = TM{1, 0, 0, 1, cx, cy} * rot * TM{1, 0, 0, 1, -cx, -cy};
        } else if (nom == "skewX") {
            t.c = std::tan(a(0, 0) * kPi / 180);
        } else if (nom == "skewY") {
            t.b = std::tan(a(0, 0) * kPi / 180);
        }
        m = m * t;
        i = q + 1;
    }
    return m;
}

// An empty result means that nothing is painted, which differs from black. A name missing from the
// table below does give black.
std::optional<int32_t> Couleur(std::string s) {
    std::erase_if(s, [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); });
    s = Minuscules(s);
    if (s.empty() || s == "none" || s == "transparent")
        return std::nullopt;
    if (s[0] == '#') {
        unsigned v = 0;
        std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
        // The short form repeats each digit: for "#f80", 0xF00 * 0x1100 is 0xFF0000 and 0x80 *
        // 0x110 is 0x8800, together 0xFF8800.
        if (s.size() == 4)
            v = ((v & 0xF00) * 0x1100) | ((v & 0xF0) * 0x110) | ((v & 0xF) * 0x11);
        return static_cast<int32_t>(v & 0xFFFFFF);
    }
    if (s.rfind("rgb(", 0) == 0) {
        const auto v = Liste(s);
        const auto c8 = [&](size_t k) {
            return static_cast<int32_t>(std::clamp(k < v.size() ? v[k] : 0.0, 0.0, 255.0));
        };
        return (c8(0) << 16) | (c8(1) << 8) | c8(2);
    }
    static const std::map<std::string, int32_t> noms = {
        {"black", 0x000000}, {"white", 0xFFFFFF},   {"red", 0xFF0000},  {"green", 0x008000},
        {"blue", 0x0000FF},  {"gray", 0x808080},    {"grey", 0x808080}, {"yellow", 0xFFFF00},
        {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"lime", 0x00FF00}, {"orange", 0xFFA500}};
    const auto it = noms.find(s);
    return it == noms.end() ? std::optional<int32_t>(0) : std::optional<int32_t>(it->second);
}

// Presentation values a shape inherits.
struct TStyle {
    std::optional<int32_t> Trait = std::nullopt;
    std::optional<int32_t> Remplissage = 0;
    double Epaisseur = 1; // user units
    bool Tirets = false;
    double TailleTexte = 16;
    std::string Ancre = "start";
    std::string Calque;
};

// Walks the node tree and fills one drawing. The result is moved out at the end of Lire, so an
// instance serves for a single reading. The two counts, raised to at least 1 because they are
// divisors, are the segments of one Bézier curve and those of a full turn of an ellipse.
class TLecteurSVG {
public:
    TLecteurSVG(int ps, int pe) : ps_(std::max(1, ps)), pe_(std::max(1, pe)) {}

    TDessin Lire(const TNoeud& racine) {
        // The ids are gathered before anything is drawn because a `use` may refer to an element
        // that comes later in the document.
        Indexer(racine, 0);
        TStyle s;
        // Width, height and viewBox give the millimetres; Y turned over last.
        const auto vb =
            racine.Attribut("viewBox") ? Liste(*racine.Attribut("viewBox")) : std::vector<double>{};
        // The flip stays leftmost in every product that follows, so it acts after all the
        // document's own transforms. It also makes the determinant negative for an otherwise
        // unmirrored drawing, which reverses the bulges.
        TM m{1, 0, 0, -1, 0, 0};
        const double w = Longueur(racine.Attribut("width"), -1),
                     h = Longueur(racine.Attribut("height"), -1);
        if (vb.size() == 4 && vb[2] > 0 && vb[3] > 0) {
            // A missing or non-positive size falls back on the viewBox extent taken as pixels.
            const double W = w > 0 ? w : vb[2] * 25.4 / 96, H = h > 0 ? h : vb[3] * 25.4 / 96;
            double sx = W / vb[2], sy = H / vb[3], tx = 0, ty = 0;
            const std::string par = racine.Attribut("preserveAspectRatio")
                                        ? *racine.Attribut("preserveAspectRatio")
                                        : "xMidYMid";
            if (par.rfind("none", 0) != 0) {
                const bool slice = par.find("slice") != std::string::npos;
                // One factor for both axes keeps the proportions: the smaller fits the viewBox
                // inside the page, the larger covers the page. For a page of 100 by 100 mm and a
                // viewBox of 200 by 100, the factors are 0.5 and 1; fitting takes 0.5, and the
                // free height of 50 is split by "YMid" into ty = 25.
                const double k = slice ? std::max(sx, sy) : std::min(sx, sy);
                // Shares out the space left on one axis: none before the content for the minimum,
                // half for the middle, all of it for the maximum.
                const auto dec = [&](const char* mn, const char* md, double libre) {
                    return par.find(mn) != std::string::npos   ? 0
                           : par.find(md) != std::string::npos ? libre / 2
                                                               : libre;
                };
                tx = dec("xMin", "xMid", W - vb[2] * k);
                ty = dec("YMin", "YMid", H - vb[3] * k);
                sx = sy = k;
            }
            // Subtracting the scaled viewBox origin brings that corner to (tx, ty).
            m = m * TM{sx, 0, 0, sy, tx - vb[0] * sx, ty - vb[1] * sy};
        } else {
            m = m * TM{25.4 / 96, 0, 0, 25.4 / 96, 0, 0};
        }
        Groupe(racine, m, s, 0);
        d_.Terminer();
        return std::move(d_);
    }

private:
    int ps_, pe_;
    TDessin d_;
    std::map<std::string, const TNoeud*> ids_;
    size_t nb_ = 0;
    size_t visites_ = 0;
    // The elements being drawn, outermost first: a `use` of one of them
    // would draw itself without end.
    std::vector<const TNoeud*> pile_;

    void Ajouter(TEntite&& e) { d_.Ajouter(std::move(e)); }

    // Records elements by id. On a duplicate id emplace keeps the first one met in document order.
    void Indexer(const TNoeud& n, int profondeur) {
        if (profondeur > kProfondeurMax)
            return;
        if (const auto* id = n.Attribut("id"))
            ids_.emplace(*id, &n);
        for (const auto& e : n.Enfants)
            Indexer(*e, profondeur + 1);
    }

    // Sets one property and ignores unknown names. A number that cannot be read leaves the
    // inherited value in place. For dashes only their presence is kept, not their lengths.
    static void Appliquer(TStyle& s, const std::string& nom, const std::string& v) {
        if (nom == "stroke")
            s.Trait = Couleur(v);
        else if (nom == "fill")
            s.Remplissage = Couleur(v);
        else if (nom == "stroke-width")
            s.Epaisseur = Nombre(&v, s.Epaisseur);
        else if (nom == "stroke-dasharray")
            s.Tirets = Minuscules(v) != "none" && !Liste(v).empty();
        else if (nom == "font-size")
            s.TailleTexte = Nombre(&v, s.TailleTexte);
        else if (nom == "text-anchor")
            s.Ancre = v;
    }

    // The copy received is the parent's style, changed by the attributes and then by the "style"
    // declarations. That order lets a declaration win over an attribute of the same name.
    static TStyle Style(const TNoeud& n, TStyle s) {
        for (const char* a :
             {"stroke", "fill", "stroke-width", "stroke-dasharray", "font-size", "text-anchor"})
            if (const auto* v = n.Attribut(a))
                Appliquer(s, a, *v);
        if (const auto* st = n.Attribut("style")) {
            size_t i = 0;
            while (i < st->size()) {
                size_t fin = st->find(';', i);
                if (fin == std::string::npos)
                    fin = st->size();
                const std::string decl = st->substr(i, fin - i);
                const size_t dp = decl.find(':');
                if (dp != std::string::npos) {
                    auto rogner = [](std::string t) {
                        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
                            t.erase(t.begin());
                        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
                            t.pop_back();
                        return t;
                    };
                    Appliquer(s, rogner(decl.substr(0, dp)), rogner(decl.substr(dp + 1)));
                }
                // When no semicolon is left, fin is the length of the text, so this step ends the
                // loop.
                i = fin + 1;
            }
        }
        return s;
    }

    // Every entity is created here, so the count covers fills and outlines separately. The colour
    // is the stroke's, black when there is none; callers that need another one replace it
    // afterwards.
    TEntite Nouvelle(TsgCADEntities genre, const TStyle& s, const TM& m) {
        if (++nb_ > kNoeudsMax)
            throw ELectureCAD("Le dessin SVG compte trop d'objets.");
        TEntite e;
        e.Genre = genre;
        e.Calque = s.Calque;
        e.Couleur = 1;
        e.Couleur24 = s.Trait.value_or(0);
        // The weight is in hundredths of a millimetre: a stroke of 1 pixel at 25.4 / 96 mm gives
        // 26. Clamping before the cast keeps the value within int, and a product that is not
        // finite becomes 0.
        e.Poids = static_cast<int>(
            std::isfinite(s.Epaisseur * m.Echelle())
                ? std::clamp(std::nearbyint(s.Epaisseur * m.Echelle() * 100), 0.0, 1e6)
                : 0.0);
        e.TypeLigne = s.Tirets ? "SVG_TIRETS" : "CONTINUOUS";
        return e;
    }

    // A contour of user-space points: a path of vertices (bulges in world
    // space), and a filled shape when the style fills it.
    void Contour(const std::vector<TPoint3>& pts, const std::vector<double>& bulges, bool ferme,
                 const TStyle& s, const TM& m) {
        // The points have already gone through the map, which serves here only to scale the line
        // weight. Fewer than two points draw nothing.
        if (pts.size() < 2)
            return;
        // The fill is added before the outline, so the outline follows it in the drawing.
        if (s.Remplissage && ferme) {
            TEntite f = Nouvelle(TsgCADEntities::ceFlatPoly, s, m);
            f.P = pts;
            Ajouter(std::move(f));
        }
        if (!s.Trait)
            return;
        TEntite e = Nouvelle(TsgCADEntities::cePath, s, m);
        e.NomClasse = "PATH";
        // A bulge belongs to the segment that leaves its vertex. The list may be shorter than the
        // points, even empty: the missing values mean straight segments.
        for (size_t k = 0; k < pts.size(); ++k)
            e.Sommets.push_back({pts[k], k < bulges.size() ? bulges[k] : 0});
        e.Ferme = ferme;
        e.Extrusion = {0, 0, 1};
        Ajouter(std::move(e));
    }

    // Keeps a true circle when the radii are equal and the map preserves circles; otherwise the
    // ellipse becomes a closed polygon of pe_ points, each mapped separately, which holds under
    // any affine map.
    void Ellipse(double cx, double cy, double rx, double ry, const TStyle& s, const TM& m) {
        if (rx <= 0 || ry <= 0)
            return;
        if (m.Similitude() && rx == ry) {
            const TPoint3 c = m.P(cx, cy);
            if (s.Remplissage) {
                TEntite f = Nouvelle(TsgCADEntities::ceHatch, s, m);
                f.Plein = true;
                TBord b;
                b.Classe = TBord::Arc;
                b.A = c;
                b.Rayon = rx * m.Echelle();
                f.Boucles = {{b}};
                Ajouter(std::move(f));
            }
            if (s.Trait) {
                TEntite e = Nouvelle(TsgCADEntities::ceCircle, s, m);
                e.NomClasse = "CIRCLE";
                e.P = {c};
                e.Rayon = rx * m.Echelle();
                Ajouter(std::move(e));
            }
            return;
        }
        std::vector<TPoint3> pts;
        for (int k = 0; k <= pe_; ++k) {
            const double t = 2 * kPi * k / pe_;
            pts.push_back(m.P(cx + rx * std::cos(t), cy + ry * std::sin(t)));
        }
        // The last turn of the loop comes back to the starting angle; the closed contour supplies
        // that segment, so the repeated point goes.
        pts.pop_back();
        Contour(pts, {}, true, s, m);
    }

    void Rectangle(const TNoeud& n, const TStyle& s, const TM& m) {
        const double x = Nombre(n.Attribut("x"), 0), y = Nombre(n.Attribut("y"), 0);
        const double w = Nombre(n.Attribut("width"), 0), h = Nombre(n.Attribut("height"), 0);
        if (w <= 0 || h <= 0)
            return;
        double rx = Nombre(n.Attribut("rx"), -1), ry = Nombre(n.Attribut("ry"), -1);
        // A missing radius takes the value of the other one. If both are missing they stay at -1,
        // the clamp brings them to 0 and the corners are sharp.
        if (rx < 0)
            rx = ry;
        if (ry < 0)
            ry = rx;
        // Half the side is the most a corner can take: with w = 10, a radius of 8 becomes 5. The
        // test on w and h above keeps the upper bound positive, as clamp requires.
        rx = std::clamp(rx, 0.0, w / 2);
        ry = std::clamp(ry, 0.0, h / 2);
        if (rx <= 0 || ry <= 0) {
            Contour({m.P(x, y), m.P(x + w, y), m.P(x + w, y + h), m.P(x, y + h)}, {}, true, s, m);
            return;
        }
        // Rounded corners: quarter arcs as bulges when they stay circular.
        const bool circ = m.Similitude() && rx == ry;
        // The bulge is the tangent of a quarter of the arc's angle, so a quarter turn gives
        // tan(22.5°), about 0.414. A mirrored map reverses the direction of travel and hence the
        // sign.
        const double b = std::tan(kPi / 8) * (m.Det() < 0 ? -1 : 1);
        std::vector<TPoint3> pts;
        std::vector<double> bu;
        // Adds one corner starting at angle a0 and turning by 90 degrees. The last vertex has
        // bulge 0, so the side to the next corner is straight; the calls below must therefore
        // follow the outline in order.
        const auto coin = [&](double cx, double cy, double a0) {
            if (circ) {
                pts.push_back(m.P(cx + rx * std::cos(a0), cy + ry * std::sin(a0)));
                bu.push_back(b);
                pts.push_back(
                    m.P(cx + rx * std::cos(a0 + kPi / 2), cy + ry * std::sin(a0 + kPi / 2)));
                bu.push_back(0);
                return;
            }
            for (int k = 0; k <= std::max(1, pe_ / 4); ++k) {
                const double t = a0 + kPi / 2 * k / std::max(1, pe_ / 4);
                pts.push_back(m.P(cx + rx * std::cos(t), cy + ry * std::sin(t)));
                bu.push_back(0);
            }
        };
        coin(x + w - rx, y + ry, -kPi / 2);
        coin(x + w - rx, y + h - ry, 0);
        coin(x + rx, y + h - ry, kPi / 2);
        coin(x + rx, y + ry, kPi);
        Contour(pts, bu, true, s, m);
    }

    // Reads path data with a current point (x, y), a subpath start (x0, y0) and a last control
    // point (cx, cy), all in user space. Vertices are mapped as they enter pts, and bu must grow
    // with pts, one bulge for each vertex.
    void Chemin(const std::string& d, const TStyle& s, const TM& m) {
        std::vector<TPoint3> pts;
        std::vector<double> bu;
        double x = 0, y = 0, x0 = 0, y0 = 0, cx = 0, cy = 0;
        char prec = 0;
        const auto fin = [&](bool ferme) {
            Contour(pts, bu, ferme, s, m);
            pts.clear();
            bu.clear();
        };
        // The starting vertex is added only when something is drawn from it, so a move alone
        // leaves no contour, and drawing after a closing resumes from the subpath start.
        const auto ligne = [&](double nx, double ny) {
            if (pts.empty()) {
                pts.push_back(m.P(x, y));
                bu.push_back(0);
            }
            pts.push_back(m.P(nx, ny));
            bu.push_back(0);
            x = nx;
            y = ny;
        };
        // Samples the curve in ps_ equal steps of the parameter. It starts at k = 1 because the
        // start point is already in place or is added by ligne; at t = 1 the formula gives the end
        // point itself. The control points are passed by value since ligne moves x and y at each
        // step. Degree 2 uses only the first six numbers.
        const auto bezier = [&](std::array<double, 8> p, int degre) {
            for (int k = 1; k <= ps_; ++k) {
                const double t = double(k) / ps_, u = 1 - t;
                double px, py;
                if (degre == 2) {
                    px = u * u * p[0] + 2 * u * t * p[2] + t * t * p[4];
                    py = u * u * p[1] + 2 * u * t * p[3] + t * t * p[5];
                } else {
                    px = u * u * u * p[0] + 3 * u * u * t * p[2] + 3 * u * t * t * p[4] +
                         t * t * t * p[6];
                    py = u * u * u * p[1] + 3 * u * u * t * p[3] + 3 * u * t * t * p[5] +
                         t * t * t * p[7];
                }
                ligne(px, py);
            }
        };
        size_t i = 0;
        char cmd = 0;
        std::vector<double> args;
        // Reads exactly n numbers into args and advances i; it returns false when a letter, the
        // end of the data or an unusable number comes first.
        const auto nombres = [&](size_t n, bool drapeaux) -> bool {
            args.clear();
            while (args.size() < n) {
                while (i < d.size() &&
                       (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ','))
                    ++i;
                if (i >= d.size() || std::isalpha(static_cast<unsigned char>(d[i])))
                    return false;
                // The two flags of an arc are single characters that may touch what follows: in "0
                // 0110" the flags are 0 and 1 and the next number is 10, provided the rotation was
                // the first 0.
                const bool drapeau = drapeaux && (args.size() == 3 || args.size() == 4);
                if (drapeau) {
                    args.push_back(d[i] == '1' ? 1 : 0);
                    ++i;
                    continue;
                }
                double v = 0;
                const size_t k = i + (d[i] == '+' ? 1 : 0);
                const auto [f, ec] = std::from_chars(d.data() + k, d.data() + d.size(), v);
                if (ec != std::errc() || f == d.data() + k || !std::isfinite(v) ||
                    std::abs(v) > 1e15)
                    return false;
                args.push_back(v);
                i = static_cast<size_t>(f - d.data());
            }
            return true;
        };
        while (i < d.size()) {
            while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ','))
                ++i;
            if (i >= d.size())
                break;
            // Without a new letter the previous command repeats with the next numbers. Data that
            // starts with a number has no command to repeat and ends the reading.
            if (std::isalpha(static_cast<unsigned char>(d[i])))
                cmd = d[i++];
            else if (cmd == 0)
                return;
            const bool rel = std::islower(static_cast<unsigned char>(cmd));
            // Relative coordinates are offsets from the current point at the start of the command,
            // so this origin is taken before any drawing moves it.
            const double ox = rel ? x : 0, oy = rel ? y : 0;
            const char C = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
            if (C == 'Z') {
                if (!pts.empty())
                    fin(true);
                // A closing brings the current point back to the start of the subpath, from which
                // a following relative command is measured.
                x = x0;
                y = y0;
                prec = 'Z';
                // A number cannot follow a closing without a command.
                cmd = 0;
                continue;
            }
            const size_t n = C == 'M' || C == 'L' || C == 'T' ? 2
                             : C == 'H' || C == 'V'           ? 1
                             : C == 'C'                       ? 6
                             : C == 'S' || C == 'Q'           ? 4
                             : C == 'A'                       ? 7
                                                              : 0;
            if (n == 0 || !nombres(n, C == 'A'))
                return;
            const auto& a = args;
            switch (C) {
            case 'M':
                // A new subpath ends the previous one, which is emitted as an open contour.
                if (!pts.empty())
                    fin(false);
                x = x0 = ox + a[0];
                y = y0 = oy + a[1];
                // Further pairs after a move are lines: "M0 0 10 0" draws a segment to (10, 0).
                cmd = rel ? 'l' : 'L';
                break;
            case 'L':
                ligne(ox + a[0], oy + a[1]);
                break;
            case 'H':
                ligne(ox + a[0], y);
                break;
            case 'V':
                ligne(x, oy + a[0]);
                break;
            case 'C':
            case 'S': {
                double x1, y1;
                size_t k = 0;
                if (C == 'C') {
                    x1 = ox + a[0];
                    y1 = oy + a[1];
                    k = 2;
                } else {
                    // The smooth form mirrors the last control point about the current point, but
                    // only after another cubic. With the current point at (10, 0) and the control
                    // at (8, 3), the new control is (12, -3); otherwise it is the current point.
                    const bool lisse = prec == 'C' || prec == 'S';
                    x1 = lisse ? 2 * x - cx : x;
                    y1 = lisse ? 2 * y - cy : y;
                }
                cx = ox + a[k];
                cy = oy + a[k + 1];
                bezier({x, y, x1, y1, cx, cy, ox + a[k + 2], oy + a[k + 3]}, 3);
                break;
            }
            case 'Q':
            case 'T': {
                if (C == 'Q') {
                    cx = ox + a[0];
                    cy = oy + a[1];
                } else {
                    // The same reflection for quadratics. The result is stored in cx and cy, so a
                    // chain of smooth segments keeps reflecting the computed control point.
                    const bool lisse = prec == 'Q' || prec == 'T';
                    cx = lisse ? 2 * x - cx : x;
                    cy = lisse ? 2 * y - cy : y;
                }
                const size_t k = C == 'Q' ? 2 : 0;
                bezier({x, y, cx, cy, ox + a[k], oy + a[k + 1], 0, 0}, 2);
                break;
            }
            case 'A':
                Arc(x, y, a[0], a[1], a[2], a[3] != 0, a[4] != 0, ox + a[5], oy + a[6], m, pts, bu);
                // Arc works on copies and appends to pts directly, so the current point has to be
                // moved here.
                x = ox + a[5];
                y = oy + a[6];
                break;
            default:
                break;
            }
            prec = C;
        }
        if (!pts.empty())
            fin(false);
    }

    // The elliptical arc of a path, from its end points.
    void Arc(double x1, double y1, double rx, double ry, double phi, bool grand, bool sens,
             double x2, double y2, const TM& m, std::vector<TPoint3>& pts,
             std::vector<double>& bu) {
        if (pts.empty()) {
            pts.push_back(m.P(x1, y1));
            bu.push_back(0);
        }
        rx = std::abs(rx);
        ry = std::abs(ry);
        // A zero radius makes the arc a straight line. Coincident ends do too, and would leave no
        // direction from which to find the centre.
        if (rx == 0 || ry == 0 || (x1 == x2 && y1 == y2)) {
            pts.push_back(m.P(x2, y2));
            bu.push_back(0);
            return;
        }
        const double p = phi * kPi / 180, cp = std::cos(p), sp = std::sin(p);
        const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
        // Half the chord in the axes of the ellipse. There the centre is easy to find; it is then
        // turned back and shifted to the middle of the chord.
        const double x1p = cp * dx + sp * dy, y1p = -sp * dx + cp * dy;
        const double l = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
        // Radii too small to span the chord are enlarged just enough. From (0, 0) to (10, 0) with
        // radius 3, l is 25 / 9 and both radii become 5, with the centre in the middle of the
        // chord.
        if (l > 1) {
            rx *= std::sqrt(l);
            ry *= std::sqrt(l);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
        const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
        // Rounding can make the numerator slightly negative after the radii have been enlarged;
        // the max keeps the root from giving NaN.
        double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
        // Two centres fit the same ends and radii; the two flags together choose the side of the
        // chord.
        if (grand == sens)
            k = -k;
        const double cxp = k * rx * y1p / ry, cyp = -k * ry * x1p / rx;
        const double cx = cp * cxp - sp * cyp + (x1 + x2) / 2,
                     cy = sp * cxp + cp * cyp + (y1 + y2) / 2;
        const double t1 = std::atan2((y1p - cyp) / ry, (x1p - cxp) / rx);
        double dt = std::atan2((-y1p - cyp) / ry, (-x1p - cxp) / rx) - t1;
        // The difference of two angles may have the wrong sign for the requested direction; a full
        // turn corrects it, so dt is positive for a set flag and negative for a clear one.
        if (sens && dt < 0)
            dt += 2 * kPi;
        else if (!sens && dt > 0)
            dt -= 2 * kPi;
        if (m.Similitude() && std::abs(rx - ry) <= 1e-9 * rx) {
            // Still circular: a bulge of the world drawing, whose
            // orientation the map may turn over.
            bu.back() = std::tan(dt / 4) * (m.Det() < 0 ? -1 : 1);
            pts.push_back(m.P(x2, y2));
            bu.push_back(0);
            return;
        }
        // The number of segments is the arc's share of a full turn, rounded up: with pe_ = 10, an
        // arc of 90 degrees takes 2.5, hence 3.
        const int n = std::max(1, static_cast<int>(std::ceil(pe_ * std::abs(dt) / (2 * kPi))));
        for (int j = 1; j <= n; ++j) {
            const double t = t1 + dt * j / n;
            const double ex = rx * std::cos(t), ey = ry * std::sin(t);
            pts.push_back(m.P(cp * ex - sp * ey + cx, sp * ex + cp * ey + cy));
            bu.push_back(0);
        }
    }

    void Texte(const TNoeud& n, const TStyle& s, const TM& m, double x, double y) {
        std::string t = n.Texte;
        for (const auto& e : n.Enfants)
            if (e->Nom == "tspan")
                t += e->Texte;
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
            t.pop_back();
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
            t.erase(t.begin());
        TEntite e = Nouvelle(TsgCADEntities::ceText, s, m);
        e.NomClasse = "TEXT";
        // Text is painted with the fill colour, so it replaces the stroke colour set by Nouvelle.
        e.Couleur24 = s.Remplissage.value_or(0);
        e.Texte = t;
        e.P = {m.P(x, y), m.P(x, y)};
        e.Hauteur = s.TailleTexte * std::abs(m.d);
        // The image of the x axis gives the direction of the baseline. Because of the final flip,
        // an SVG rotation of 90 degrees comes out as -90 here.
        const TPoint3 dir{m.a, m.b, 0};
        e.Rotation = std::atan2(dir.y, dir.x) * 180 / kPi;
        e.AlignH = s.Ancre == "middle" ? 1 : s.Ancre == "end" ? 2 : 0;
        Ajouter(std::move(e));
    }

    // Draws the children in document order, each with the same map and inherited style.
    void Groupe(const TNoeud& n, const TM& parent, const TStyle& herite, int profondeur) {
        if (profondeur > kProfondeurMax)
            return;
        for (const auto& enfant : n.Enfants)
            Element(*enfant, parent, herite, profondeur + 1);
    }

    // Counts the visit and keeps the element on pile_ while it is drawn. An exception skips the
    // pop, which does no harm because it ends the whole reading.
    void Element(const TNoeud& n, const TM& parent, const TStyle& herite, int profondeur) {
        // `use` may draw one element many times: every drawing counts (a
        // file of 1 MB holds far fewer elements than that).
        if (++visites_ > kVisitesMax)
            throw ELectureCAD("Le dessin SVG compte trop d'objets.");
        pile_.push_back(&n);
        ElementSeul(n, parent, herite, profondeur);
        pile_.pop_back();
    }

    void ElementSeul(const TNoeud& n, const TM& parent, const TStyle& herite, int profondeur) {
        // The namespace prefix is dropped, so "svg:rect" is handled as "rect".
        const std::string nom =
            n.Nom.substr(n.Nom.find(':') == std::string::npos ? 0 : n.Nom.find(':') + 1);
        // These draw nothing where they stand. What `defs` and `symbol` hold can still appear
        // through a `use`, which finds its target in the id index.
        if (nom == "defs" || nom == "symbol" || nom == "title" || nom == "desc" ||
            nom == "metadata" || nom == "style" || nom == "clipPath" || nom == "mask")
            return;
        TM m = parent;
        if (const auto* t = n.Attribut("transform"))
            m = m * Transformation(*t);
        TStyle s = Style(n, herite);
        const auto num = [&](const char* a) { return Nombre(n.Attribut(a), 0); };
        if (nom == "g" || nom == "a" || nom == "switch") {
            const auto* mode = n.Attribut("inkscape:groupmode");
            if (mode && *mode == "layer") {
                const auto* l = n.Attribut("inkscape:label");
                // The layer is named by its label, then by its id. Descendants receive it through
                // the style, and a layer nested inside replaces it for its own content.
                s.Calque = l ? *l : (n.Attribut("id") ? *n.Attribut("id") : "Calque");
                d_.AjouterCalque(s.Calque);
            }
            Groupe(n, m, s, profondeur);
        } else if (nom == "use") {
            const auto* h =
                n.Attribut("xlink:href") ? n.Attribut("xlink:href") : n.Attribut("href");
            // Only a reference within the same document is followed; any other draws nothing.
            if (!h || h->empty() || (*h)[0] != '#')
                return;
            const auto it = ids_.find(h->substr(1));
            if (it == ids_.end())
                return;
            // The offset comes after the map of the `use` in the product, so its own transform
            // also applies to the offset.
            m = m * TM{1, 0, 0, 1, num("x"), num("y")};
            const TNoeud& cible = *it->second;
            // Catches indirect loops too: if A uses B and B uses A, A is still on the stack when
            // it is asked for again.
            if (std::find(pile_.begin(), pile_.end(), &cible) != pile_.end())
                throw ELectureCAD("L'élément \"use\" de \"" + *h +
                                  "\" reprend un élément qui le contient: ce dessin SVG "
                                  "n'est pas lu.");
            // A symbol is handled here because ElementSeul would skip it by name. As this path
            // bypasses Element, the target's transform and style are applied here and the target
            // is put on the stack by hand.
            if (cible.Nom == "symbol" || cible.Nom == "g" || cible.Nom == "svg") {
                TM v = m;
                if (const auto* t = cible.Attribut("transform"))
                    v = v * Transformation(*t);
                // The group drawn is being drawn: a `use` of it inside it is
                // found above.
                pile_.push_back(&cible);
                Groupe(cible, v, Style(cible, s), profondeur);
                pile_.pop_back();
            } else {
                Element(cible, m, s, profondeur + 1);
            }
        } else if (nom == "svg") {
            Groupe(n, m * TM{1, 0, 0, 1, num("x"), num("y")}, s, profondeur);
        } else if (nom == "line") {
            Contour({m.P(num("x1"), num("y1")), m.P(num("x2"), num("y2"))}, {}, false, s, m);
        } else if (nom == "polyline" || nom == "polygon") {
            const auto v =
                n.Attribut("points") ? Liste(*n.Attribut("points")) : std::vector<double>{};
            std::vector<TPoint3> pts;
            // A last coordinate without a partner is ignored: five numbers give two points.
            for (size_t k = 0; k + 1 < v.size(); k += 2)
                pts.push_back(m.P(v[k], v[k + 1]));
            Contour(pts, {}, nom == "polygon", s, m);
        } else if (nom == "rect") {
            Rectangle(n, s, m);
        } else if (nom == "circle") {
            // Passing the same radius twice makes the equality test in Ellipse hold, so a circle
            // can stay a true circle.
            Ellipse(num("cx"), num("cy"), num("r"), num("r"), s, m);
        } else if (nom == "ellipse") {
            Ellipse(num("cx"), num("cy"), num("rx"), num("ry"), s, m);
        } else if (nom == "path") {
            if (const auto* d = n.Attribut("d"))
                Chemin(*d, s, m);
        } else if (nom == "text") {
            Texte(n, s, m, num("x"), num("y"));
        } else if (nom == "image") {
            // Only the position of the image is kept; its content and size are not read.
            TEntite e = Nouvelle(TsgCADEntities::ceImageEnt, s, m);
            e.P = {m.P(num("x"), num("y"))};
            Ajouter(std::move(e));
        }
    }
};

// The element tree, built by expat. DTDs and entities are refused.
struct TArbre {
    std::unique_ptr<TNoeud> Racine;
    std::vector<TNoeud*> Pile;
    size_t Nb = 0;
    // Set before the parser is stopped, so that LireSVG can tell a refusal from a syntax error.
    bool Refuse = false;
    XML_Parser P = nullptr;
};

void XMLCALL Debut(void* u, const XML_Char* nom, const XML_Char** attributs) {
    auto& a = *static_cast<TArbre*>(u);
    // The limit on open elements also bounds the recursion when the tree is destroyed, each node
    // destroying its children.
    if (++a.Nb > kNoeudsMax || a.Pile.size() > 256) {
        a.Refuse = true;
        XML_StopParser(a.P, XML_FALSE);
        return;
    }
    auto n = std::make_unique<TNoeud>();
    n->Nom = nom;
    // Expat passes names and values alternately in one array ended by a null pointer.
    for (size_t k = 0; attributs[k] && attributs[k + 1]; k += 2)
        n->Attributs[attributs[k]] = attributs[k + 1];
    // Taken before the move, which leaves n empty.
    TNoeud* brut = n.get();
    if (a.Pile.empty()) {
        if (a.Racine)
            return;
        a.Racine = std::move(n);
    } else {
        a.Pile.back()->Enfants.push_back(std::move(n));
    }
    a.Pile.push_back(brut);
}

void XMLCALL Fin(void* u, const XML_Char*) {
    auto& a = *static_cast<TArbre*>(u);
    if (!a.Pile.empty())
        a.Pile.pop_back();
}

// Expat may deliver one text in several pieces, so they are appended; the piece is not
// null-terminated and n gives its length. Once the text has reached the limit, later pieces are
// dropped.
void XMLCALL Caracteres(void* u, const XML_Char* s, int n) {
    auto& a = *static_cast<TArbre*>(u);
    if (!a.Pile.empty() && a.Pile.back()->Texte.size() < 100000)
        a.Pile.back()->Texte.append(s, static_cast<size_t>(n));
}

void XMLCALL Doctype(void* u, const XML_Char*, const XML_Char*, const XML_Char*, int interne) {
    // A DOCTYPE with an internal subset may declare entities: refused.
    auto& a = *static_cast<TArbre*>(u);
    // A DOCTYPE that only names an external DTD passes; parameter entity parsing is switched off
    // below, so that DTD is not read.
    if (interne) {
        a.Refuse = true;
        XML_StopParser(a.P, XML_FALSE);
    }
}

void XMLCALL Entite(void* u, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                    const XML_Char*, const XML_Char*, const XML_Char*) {
    auto& a = *static_cast<TArbre*>(u);
    a.Refuse = true;
    XML_StopParser(a.P, XML_FALSE);
}

} // namespace

// Parses the whole document, checks its root element, then draws it. Each failure is reported as
// ELectureCAD with the file name in front.
TDessin LireSVG(std::string_view octets, const std::string& fichier, int partiesSpline,
                int partiesEllipse) {
    TArbre a;
    // The deleter frees the parser on every way out, including the exceptions below. Being
    // declared after the tree state, the parser is destroyed before it.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> p(
        XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!p)
        throw ELectureCAD(fichier + ": mémoire insuffisante pour lire le dessin SVG.");
    // The handlers need the parser itself to stop it.
    a.P = p.get();
    XML_SetUserData(p.get(), &a);
    XML_SetElementHandler(p.get(), Debut, Fin);
    XML_SetCharacterDataHandler(p.get(), Caracteres);
    XML_SetStartDoctypeDeclHandler(p.get(), Doctype);
    XML_SetEntityDeclHandler(p.get(), Entite);
    XML_SetParamEntityParsing(p.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    // XML_Parse takes its length as an int, so the size is tested before the cast.
    const bool ok = octets.size() < static_cast<size_t>(INT32_MAX) &&
                    XML_Parse(p.get(), octets.data(), static_cast<int>(octets.size()), XML_TRUE) ==
                        XML_STATUS_OK;
    // Tested before ok, because stopping the parser also makes XML_Parse fail and would be
    // reported as a syntax error.
    if (a.Refuse)
        throw ELectureCAD(fichier + ": Ce dessin SVG déclare des entités ou compte trop "
                                    "d'éléments: il n'est pas lu.");
    if (!ok)
        throw ELectureCAD(fichier + ": Ce fichier n'est pas un dessin SVG valide (ligne " +
                          std::to_string(XML_GetCurrentLineNumber(p.get())) + ": " +
                          XML_ErrorString(XML_GetErrorCode(p.get())) + ").");
    if (!a.Racine || a.Racine->Nom.substr(a.Racine->Nom.find(':') == std::string::npos
                                              ? 0
                                              : a.Racine->Nom.find(':') + 1) != "svg")
        throw ELectureCAD(fichier + ": Ce fichier n'est pas un dessin SVG.");
    TDessin d;
    try {
        // The reader does not know the file name, so its messages get it in the handler below.
        d = TLecteurSVG(partiesSpline, partiesEllipse).Lire(*a.Racine);
    } catch (const ELectureCAD& e) {
        throw ELectureCAD(fichier + ": " + e.what());
    }
    // Nouvelle gives this name to every dashed entity, so the two spellings must stay the same.
    // All dashed strokes share this one pattern.
    d.TypesLigne.push_back({"SVG_TIRETS", {2, -1}});
    d.Terminer();
    return d;
}

} // namespace cad
