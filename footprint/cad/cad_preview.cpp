/*
 * Flattens a drawing once into lists of points, arcs and texts, which can then be painted at any
 * zoom without another walk. The constructor takes entities from Parcourir with their block maps
 * already applied, and stores them with a layer index while growing Etendue. Dessiner fits the
 * window with Ajuster, converts to pixels and paints traces, then arcs, then texts, so the
 * drawing's order between these kinds is not kept. Layer indices follow dessin.Calques, so the
 * visibility vector must have that same order, as CalquesVisibles gives it.
 */
#include "footprint/cad/cad_preview.h"

#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace cad {

namespace {

// Segments of a whole turn of a bulge's arc, which the preview draws as
// part of its polyline.
constexpr int kPartiesTour = 64;
// Pixels are kept within this range, whatever the zoom.
constexpr double kPixelMax = 1e6;

// Clamps before rounding, because a deep zoom can give values that no int32_t holds: 5e12 becomes
// 1000000.
int32_t Pixel(double v) {
    return static_cast<int32_t>(std::lround(std::clamp(v, -kPixelMax, kPixelMax)));
}

// The black-or-white marker becomes black, since the preview's background is white.
platform::TColor Couleur(uint32_t c) {
    return c == kCouleurNoirBlanc ? platform::TColor(0) : static_cast<platform::TColor>(c);
}

} // namespace

std::vector<bool> CalquesVisibles(const TDessin& dessin) {
    std::vector<bool> v;
    v.reserve(dessin.Calques.size());
    for (const TCalque& c : dessin.Calques)
        v.push_back(c.Visible);
    return v;
}

// The four lists serve as the sign that nothing is covered yet, so a caller must extend before it
// stores its item. Stored first, the item would make the lists non-empty and the initial 0,0
// window would be merged into the extent.
void TApercuCAD::Etendre(double x1, double y1, double x2, double y2) {
    if (Traces.empty() && Arcs.empty() && Textes.empty() && Points.empty()) {
        Etendue = {x1, y1, x2, y2};
        return;
    }
    Etendue.X1 = std::min(Etendue.X1, x1);
    Etendue.Y1 = std::min(Etendue.Y1, y1);
    Etendue.X2 = std::max(Etendue.X2, x2);
    Etendue.Y2 = std::max(Etendue.Y2, y2);
}

void TApercuCAD::AjouterPoint(double x, double y) {
    Etendre(x, y, x, y);
    Points.push_back({x, y});
}

TApercuCAD::TApercuCAD(const TDessin& dessin, const TOptionsParcours& options) {
    std::unordered_map<std::string, int> calques;
    // Keys are in lower case, so layer names match whatever their case. For two equal names
    // emplace keeps the first index.
    for (size_t i = 0; i < dessin.Calques.size(); ++i)
        calques.emplace(Minuscules(dessin.Calques[i].Nom), static_cast<int>(i));
    std::string dernierNom;
    int dernier = -1;
    // Remembers the last name, since runs of entities often share a layer, and so saves the
    // lower-casing and the lookup. A name missing from the table gives -1, which Dessiner treats
    // as visible.
    const auto calque = [&](const std::string& nom) {
        if (nom != dernierNom) {
            const auto it = calques.find(Minuscules(nom));
            dernier = it == calques.end() ? -1 : it->second;
            dernierNom = nom;
        }
        return dernier;
    };

    Parcourir(dessin, options, [&](const TEntiteVue& v) {
        using enum TsgCADEntities;
        const int k = calque(v.Calque);
        const auto trace = [&](const std::vector<TPoint3>& pts, bool plein) {
            if (pts.empty())
                return;
            // The trace holds indices into Points rather than pointers, so they stay right when
            // the vector grows. Fin is one past the last point.
            const auto debut = static_cast<uint32_t>(Points.size());
            for (const TPoint3& p : pts)
                AjouterPoint(p.x, p.y);
            Traces.push_back({k, v.Couleur, plein, debut, static_cast<uint32_t>(Points.size())});
        };
        const auto arc = [&](const TPoint3& c, double r, double a0, double a1, bool plein) {
            // Takes the whole circle's box even for a partial arc, so Etendue may be larger than
            // what is drawn.
            Etendre(c.x - r, c.y - r, c.x + r, c.y + r);
            Arcs.push_back({k, v.Couleur, plein, c.x, c.y, r, a0, a1});
        };
        switch (v.Genre) {
        case cePoint:
        case ceLine:
        case ceEllipse:
        case ceSpline:
            trace(v.Points, false);
            break;
        case ceSolid:
        case ce3dFace:
            // The test protects the read of index 3: with fewer than four corners nothing is
            // added.
            if (v.Points.size() >= 4)
                trace({v.Points[0], v.Points[1], v.Points[3], v.Points[2]}, true);
            break;
        case ceCircle:
            // Equal start and end angles are the mark of a full circle, which Dessiner draws as an
            // ellipse.
            arc(v.Centre, v.Rayon, 0, 0, false);
            break;
        case ceArc:
            arc(v.Centre, v.Rayon, v.Debut, v.Fin, false);
            break;
        case cePolyline:
        case ceLWPolyline:
        case cePath: {
            const size_t n = v.Points.size();
            if (n == 0)
                break;
            std::vector<TPoint3> pts{v.Points[0]};
            // A closed outline of 4 vertices has 4 segments, the last one back to vertex 0 through
            // the modulo below; an open one has 3. A single vertex has none and ends up as one
            // pixel.
            const size_t segments = v.Ferme && n > 2 ? n : n - 1;
            for (size_t i = 0; i < segments; ++i) {
                const TPoint3& a = v.Points[i];
                const TPoint3& b = v.Points[(i + 1) % n];
                TArcBulge ab;
                const double bu = i < v.Bulges.size() ? v.Bulges[i] : 0;
                if (ArcDeBulge(a, b, bu, ab)) {
                    // Walked from a to b: backwards for a negative bulge.
                    double balayage = std::fmod(ab.Fin - ab.Debut + 360, 360.0);
                    // In proportion to the sweep: 180 degrees give 32 parts and 90 give 16. At
                    // least 2, so that even a slight bulge gets one point off its chord.
                    const int parties =
                        std::max(2, static_cast<int>(std::ceil(balayage / 360 * kPartiesTour)));
                    // Only inner points are made here: a is already in the list and b is pushed
                    // after the arc.
                    for (int j = 1; j < parties; ++j) {
                        const double t = bu > 0 ? double(j) / parties : 1 - double(j) / parties;
                        const double ang = (ab.Debut + balayage * t) * std::numbers::pi / 180;
                        pts.push_back({ab.Centre.x + ab.Rayon * std::cos(ang),
                                       ab.Centre.y + ab.Rayon * std::sin(ang), 0});
                    }
                }
                pts.push_back(b);
            }
            trace(pts, false);
            break;
        }
        case ceText:
        case ceAttdef:
        case ceAttrib: {
            // An aligned text is placed by its alignment point, the others by their start.
            const TPoint3& p = (v.AlignH != 0 || v.AlignV != 0) ? v.Alignement : v.Depart;
            if (v.Texte.empty())
                break;
            // Only the height is counted, as the text's width is not known without a font.
            Etendre(p.x, p.y, p.x, p.y + std::abs(v.Hauteur));
            Textes.push_back({k, v.Couleur, p.x, p.y, v.Hauteur, v.Rotation, v.Texte});
            break;
        }
        case ceGradient:
        case cePolyPolygon:
        case ceGradientPolygon:
        case ceCurvePolygon:
            for (const TCourbeVue& c : v.Courbes)
                if (c.Classe == TBord::Arc || c.Classe == TBord::Ellipse)
                    arc(c.Centre, c.Rayon, 0, 0, true);
            break;
        default:
            break;
        }
    });
}

// Takes the smaller of the two scales so that the whole window fits, then widens the other
// direction. A 100 by 50 window on a 200 by 200 canvas has scales 2 and 4; 2 is kept, and the
// result is 100 by 100 about the same centre. A canvas side under 1 counts as 1.
TFenetreCAD TApercuCAD::Ajuster(const TFenetreCAD& f, int32_t largeur, int32_t hauteur) {
    TFenetreCAD r = f;
    double l = r.X2 - r.X1, h = r.Y2 - r.Y1;
    // A window without size: one unit about its point.
    if (!(l > 0) && !(h > 0)) {
        r = {r.X1 - 0.5, r.Y1 - 0.5, r.X1 + 0.5, r.Y1 + 0.5};
        l = h = 1;
    }
    const double w = std::max(largeur, 1), hh = std::max(hauteur, 1);
    const double echelle = std::min(l > 0 ? w / l : 1e300, h > 0 ? hh / h : 1e300);
    const double cx = (r.X1 + r.X2) / 2, cy = (r.Y1 + r.Y2) / 2;
    const double dl = w / echelle / 2, dh = hh / echelle / 2;
    return {cx - dl, cy - dh, cx + dl, cy + dh};
}

void TApercuCAD::Dessiner(platform::Canvas& canvas, const TFenetreCAD& fenetre,
                          const std::vector<bool>& visibles) const {
    const int32_t w = canvas.Largeur(), h = canvas.Hauteur();
    canvas.Brush = {platform::clWhite, platform::TBrushStyle::bsSolid};
    canvas.FillRect({0, 0, w, h});
    // Traces needs no test, since a trace is stored only with at least one point.
    if (Points.empty() && Arcs.empty() && Textes.empty())
        return;
    const TFenetreCAD f = Ajuster(fenetre, w, h);
    // One scale serves both axes because Ajuster has given the window the canvas's proportions.
    const double s = w / (f.X2 - f.X1);
    const auto px = [&](double x) { return Pixel((x - f.X1) * s); };
    // Measured down from the window's top, since Y goes up in the drawing and down on the canvas.
    const auto py = [&](double y) { return Pixel((f.Y2 - y) * s); };
    const auto visible = [&](int k) {
        // An index past the vector's end counts as visible, so an empty vector shows everything.
        return k < 0 || static_cast<size_t>(k) >= visibles.size() || visibles[k];
    };
    const auto stylo = [&](uint32_t c, bool plein) {
        canvas.Pen = {Couleur(c), 1, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
        canvas.Brush = {Couleur(c),
                        plein ? platform::TBrushStyle::bsSolid : platform::TBrushStyle::bsClear};
    };

    std::vector<platform::TPoint> pts;
    for (const TTrace& t : Traces) {
        if (!visible(t.Calque))
            continue;
        stylo(t.Couleur, t.Plein);
        pts.clear();
        for (uint32_t i = t.Debut; i < t.Fin; ++i)
            pts.push_back({px(Points[i].x), py(Points[i].y)});
        if (pts.size() == 1)
            canvas.SetPixel(pts[0].X, pts[0].Y, Couleur(t.Couleur));
        else if (t.Plein)
            canvas.Polygon(pts);
        else
            canvas.Polyline(pts);
    }
    for (const TArcA& a : Arcs) {
        if (!visible(a.Calque))
            continue;
        stylo(a.Couleur, a.Plein);
        const int32_t x1 = px(a.Cx - a.Rayon), y1 = py(a.Cy + a.Rayon);
        // The extra pixel keeps the box from being empty when the radius rounds to nothing.
        const int32_t x2 = px(a.Cx + a.Rayon) + 1, y2 = py(a.Cy - a.Rayon) + 1;
        if (a.Plein || a.Debut == a.Fin) {
            canvas.Ellipse(x1, y1, x2, y2);
            continue;
        }
        const double d0 = a.Debut * std::numbers::pi / 180, d1 = a.Fin * std::numbers::pi / 180;
        const double r = a.Rayon * 2 + 1;
        // The last two points only give directions from the centre. They are set well outside the
        // circle, where rounding to whole pixels shifts the angle less; the added 1 keeps them off
        // the centre for a zero radius.
        canvas.Arc(x1, y1, x2, y2, px(a.Cx + r * std::cos(d0)), py(a.Cy + r * std::sin(d0)),
                   px(a.Cx + r * std::cos(d1)), py(a.Cy + r * std::sin(d1)));
    }
    canvas.Brush.Style = platform::TBrushStyle::bsClear;
    canvas.TextAlign = platform::TA_LEFT | platform::TA_BASELINE;
    for (const TTexteA& t : Textes) {
        const double hp = std::abs(t.Hauteur) * s;
        // Texts under 2 pixels high are left out as unreadable, and those beyond the pixel range
        // as undrawable.
        if (!visible(t.Calque) || hp < 2 || hp > kPixelMax)
            continue;
        canvas.Font.Height = -Pixel(hp);
        canvas.Font.Color = Couleur(t.Couleur);
        // In tenths of a degree: 45 becomes 450.
        canvas.Font.Orientation = Pixel(std::fmod(t.Rotation, 360.0) * 10);
        canvas.TextOut(px(t.X), py(t.Y), t.Texte);
    }
}

} // namespace cad
