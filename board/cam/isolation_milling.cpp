/*
 * Computes the paths of a milling cutter around the copper of one board face. Tracks, pads, planes
 * and zones become polygons grown by half the cutter, which a union merges; the outlines of the
 * result become a list of TOrdre, segments with a naCoupure after each contour as the link to the
 * next. Calcul_Gravure runs this chain, Calcul_Polygone lists the ungrown outlines shape by shape,
 * and Optimiser_en_PPV can then reorder the contours to shorten the links. ParamCalcul must be set
 * before a calculation, and each calculation replaces the orders of the list.
 */
#include "board/cam/isolation_milling.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/wait_progress.h"
#include "model/board_document.h"
#include "model/component.h"
#include "model/ground_planes.h"
#include "model/zone.h"

#include <cmath>
#include <numbers>
#include <string>

namespace cam {

namespace {

using foundation::Arrondi;

constexpr double kDegre = std::numbers::pi / 180.0;

// Vertices are computed in 64 bits and narrowed with a check here, so that a shape near the limits
// of the 32-bit range does not silently wrap round.
Tmarvolep_vertex Sommet(int64_t x, int64_t y) {
    return {foundation::ConvertirVerifie<int32_t>(x), foundation::ConvertirVerifie<int32_t>(y)};
}

// The regular polygon of n vertices on the ellipse of diameters l x h,
// vertex i at i * 360 / n degrees plus `depart`.
TContourForme Ellipse(TPoint centre, double l, double h, int n, double depart) {
    TContourForme c;
    c.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = (depart + i * 360.0 / n) * kDegre;
        // The offset from the centre is rounded on its own, so a given shape has the same vertex
        // offsets wherever it stands on the board.
        c.push_back(Sommet(static_cast<int64_t>(centre.X) + Arrondi(l / 2 * std::cos(a)),
                           static_cast<int64_t>(centre.Y) + Arrondi(h / 2 * std::sin(a))));
    }
    return c;
}

// The track's four side corners: h = w div 2 each side of the axis, the
// ends extended by f (0 or h).
struct TCoins {
    Tmarvolep_vertex c[4]; // in outline order
    TPoint C1, C2;         // end centres
    double phi0;           // reference angle of the first end's arc
};

TCoins Coins(TPoint a1, TPoint a2, int32_t w, bool etendre) {
    // Integer halving drops the odd unit: widths 24 and 25 both put the sides 12 units from the
    // axis.
    const int64_t h = w / 2;
    const int64_t f = etendre ? h : 0;
    const int64_t xmin = std::min(a1.X, a2.X), xmax = std::max(a1.X, a2.X);
    const int64_t ymin = std::min(a1.Y, a2.Y), ymax = std::max(a1.Y, a2.Y);
    TCoins k{};
    // From (100, 0) to (100, 500) with w = 20 and extended ends, the corners are (110, 510), (90,
    // 510), (90, -10) and (110, -10).
    if (a1.X == a2.X) {
        const int64_t x = a1.X;
        k.c[0] = Sommet(x + h, ymax + f);
        k.c[1] = Sommet(x - h, ymax + f);
        k.c[2] = Sommet(x - h, ymin - f);
        k.c[3] = Sommet(x + h, ymin - f);
        k.C1 = {a1.X, static_cast<int32_t>(ymax)};
        k.C2 = {a1.X, static_cast<int32_t>(ymin)};
        k.phi0 = 180;
    } else if (a1.Y == a2.Y) {
        const int64_t y = a1.Y;
        k.c[0] = Sommet(xmin - f, y + h);
        k.c[1] = Sommet(xmin - f, y - h);
        k.c[2] = Sommet(xmax + f, y - h);
        k.c[3] = Sommet(xmax + f, y + h);
        k.C1 = {static_cast<int32_t>(xmin), a1.Y};
        k.C2 = {static_cast<int32_t>(xmax), a1.Y};
        k.phi0 = 90;
    } else {
        // The two X differ here, so the division is defined, and atan gives an angle between -90°
        // and 90° that does not depend on which end comes first.
        const double theta = std::atan(static_cast<double>(static_cast<int64_t>(a2.Y) - a1.Y) /
                                       static_cast<double>(static_cast<int64_t>(a2.X) - a1.X));
        const int64_t c = Arrondi(h * std::cos(theta)), s = Arrondi(h * std::sin(theta));
        // The normal (nx, ny) has length h, up to rounding. From (0, 0) to (400, 300) with w =
        // 100, c is 40 and s is 30, so the first two corners are (-30, 40) and (30, -40);
        // extending the ends moves both by (-40, -30).
        const int64_t nx = -s, ny = c;
        const int64_t ex = f != 0 ? c : 0, ey = f != 0 ? s : 0;
        int64_t e1x, e1y, e2x, e2y;
        // C1 is the left end in both cases; the sign of theta tells whether that end has the
        // smaller or the larger Y. With a negative theta, ey is negative or zero, so subtracting
        // it still pushes the end outward.
        if (theta >= 0) {
            e1x = xmin - ex, e1y = ymin - ey, e2x = xmax + ex, e2y = ymax + ey;
            k.C1 = {static_cast<int32_t>(xmin), static_cast<int32_t>(ymin)};
            k.C2 = {static_cast<int32_t>(xmax), static_cast<int32_t>(ymax)};
        } else {
            e1x = xmin - ex, e1y = ymax - ey, e2x = xmax + ex, e2y = ymin + ey;
            k.C1 = {static_cast<int32_t>(xmin), static_cast<int32_t>(ymax)};
            k.C2 = {static_cast<int32_t>(xmax), static_cast<int32_t>(ymin)};
        }
        k.c[0] = Sommet(e1x + nx, e1y + ny);
        k.c[1] = Sommet(e1x - nx, e1y - ny);
        k.c[2] = Sommet(e2x - nx, e2y - ny);
        k.c[3] = Sommet(e2x + nx, e2y + ny);
        // Angles are counted with Y upward, as the arc in PisteArrondie counts them, so this
        // direction points from C1 to corner 1, where that arc begins.
        k.phi0 = 90 - theta / kDegre;
    }
    return k;
}

// The track with rounded ends: K1, the arc at C1, K2, K3, the arc at C2, K4.
// `exterieur`: the arcs' vertices lie at R / cos(180 / nbCote), so that the
// polygon encloses the round end instead of cutting its chords (grown
// shapes, which the cutter must not cross).
TContourForme PisteArrondie(TPoint a1, TPoint a2, int32_t w, int32_t nbCote, bool exterieur) {
    const TCoins k = Coins(a1, a2, w, false);
    // K1..K4 in the rounded outline: K1 = C1 - n, K2 = C1 + n, K3 = C2 + n,
    // K4 = C2 - n, which are corners 1, 0, 3, 2 of the straight track.
    const Tmarvolep_vertex K1 = k.c[1], K2 = k.c[0], K3 = k.c[3], K4 = k.c[2];
    // The cosine would be zero for 2 sides, so nbCote must be at least 3. For 8 sides and w = 20
    // the enclosing radius is 10 / 0.924 = 10.82.
    const double r = w / 2.0 / (exterieur ? std::cos(std::numbers::pi / nbCote) : 1.0);
    const int d = nbCote / 2;
    const double sigma = 360.0 / nbCote;
    TContourForme c;
    c.reserve(static_cast<size_t>(2 * d + 4));
    auto arc = [&](TPoint centre, double depart, double j) {
        const double a = (depart + j * sigma) * kDegre;
        return Sommet(static_cast<int64_t>(centre.X) + Arrondi(r * std::cos(a)),
                      static_cast<int64_t>(centre.Y) - Arrondi(r * std::sin(a)));
    };
    // Enclosing arcs: vertices half a step off the tangent points K, so that
    // the sides from K run along the tangents.
    const double decalage = exterieur ? -0.5 : 0.0;
    // Each arc turns outward round its end from one side of the track to the other. With 8 sides
    // the plain vertices stand 45°, 90°, 135° and 180° after K1, the last one falling on K2; the
    // enclosing ones stand at 22.5°, 67.5°, 112.5° and 157.5°.
    c.push_back(K1);
    for (int j = 1; j <= d; ++j)
        c.push_back(arc(k.C1, k.phi0, j + decalage));
    c.push_back(K2);
    c.push_back(K3);
    // The plain second arc stops one step earlier, since with an even nbCote step d would fall on
    // K4, which is added next.
    for (int j = 1; j <= (exterieur ? d : d - 1); ++j)
        c.push_back(arc(k.C2, k.phi0 + 180, j + decalage));
    c.push_back(K4);
    // The first point is repeated here, whereas Ellipse and PisteDroite leave their closing side
    // implied.
    c.push_back(K1);
    return c;
}

TContourForme PisteDroite(TPoint a1, TPoint a2, int32_t w, bool etendre) {
    const TCoins k = Coins(a1, a2, w, etendre);
    return {k.c[0], k.c[1], k.c[2], k.c[3]};
}

Tmarvolep_polygon Polygone(TContourForme c) {
    Tmarvolep_polygon p;
    // Fewer than three vertices enclose no area. The empty polygon returned is the sign by which
    // callers drop the shape.
    if (c.size() < 3)
        return p;
    p.contour.push_back({std::move(c)});
    // The contour and hole lists run in parallel, one flag per contour; 0 marks an outline that is
    // not a hole.
    p.hole.push_back(0);
    return p;
}

// A plane or drawing zone grown by `rayon` on every side: its outline with
// a round-ended band of width 2 * rayon along each edge.
std::vector<Tmarvolep_polygon> ZoneAgrandie(const TContourForme& zone, int32_t rayon,
                                            int32_t nbCote) {
    std::vector<Tmarvolep_polygon> r;
    // The outline and its bands are returned as separate, overlapping polygons, so the grown zone
    // exists only once the caller has merged them. The outline itself may be empty when the zone
    // has fewer than three points.
    r.push_back(Polygone(zone));
    if (rayon <= 0)
        return r;
    for (size_t i = 0; i < zone.size(); ++i) {
        const auto& a = zone[i];
        const auto& b = zone[(i + 1) % zone.size()];
        const TPoint pa{a.x, a.y}, pb{b.x, b.y};
        // An edge without length has no direction to build a band on; a zone whose last point
        // repeats its first produces one.
        if (pa == pb)
            continue;
        r.push_back(Polygone(PisteArrondie(pa, pb, 2 * rayon, nbCote, true)));
    }
    return r;
}

// Parameters read from a line or the options may be anything: counts of
// sides and widths outside what a shape can be built with are refused.
void VerifierParametres(const TParamCalcul& p) {
    auto verifier = [](bool juste, const char* nom, int32_t valeur) {
        if (!juste)
            throw foundation::EArgument(std::string("Paramètre de calcul incorrect : ") + nom +
                                        " = " + std::to_string(valeur));
    };
    // The lower bound of 3 sides keeps the cosines used as divisors away from zero, and the upper
    // one limits the number of vertices a single shape can bring to the union.
    verifier(p.Pastille.NbCoteCercle >= 3 && p.Pastille.NbCoteCercle <= 10000, "NbCoteCercle",
             p.Pastille.NbCoteCercle);
    verifier(p.Segment.NbCote >= 3 && p.Segment.NbCote <= 10000, "NbCote", p.Segment.NbCote);
    verifier(p.Fraise.Diametre_G >= 0, "Diametre_G", p.Fraise.Diametre_G);
    verifier(p.Contour.Largeur >= 0, "Largeur", p.Contour.Largeur);
}

void Interrompre() {
    // CalculInterrompu is a shared flag polled between steps; the exception is what carries the
    // stop out of the nested calculation.
    if (foundation::CalculInterrompu)
        throw foundation::EErreur("Calcul interrompu");
}

} // namespace

void TOrdre::Assign(const model::TAncetre& source) {
    const TOrdre& s = model::SourceDe<TOrdre>(source);
    A1 = s.A1;
    A2 = s.A2;
    Nature = s.Nature;
}

std::unique_ptr<model::TAncetre> TOrdre::Dupliquer() const {
    return std::make_unique<TOrdre>(A1, A2, Nature);
}

// Applies a point transform to A1, and to A2 unless the order is a drilling
// (whose A2 has no meaning); both are computed before either changes.
template <class F> void TransformerOrdre(TOrdre& o, F transformer) {
    TPoint b1 = o.A1, b2 = o.A2;
    transformer(b1);
    if (o.Nature != TNatureOrdre::naPercage)
        transformer(b2);
    // Had the second transform thrown, the order would still hold both of its former points, not
    // one moved and one unmoved.
    o.A1 = b1;
    o.A2 = b2;
}

void TOrdre::Deplacer(TPoint dep) {
    TransformerOrdre(*this, [&](TPoint& p) { foundation::DeplacerPoint(p, dep); });
}

void TOrdre::Miroir2D(TPoint paxe, bool hori) {
    TransformerOrdre(*this, [&](TPoint& p) { foundation::MiroirPoint(p, paxe, hori); });
}

void TOrdre::Tourner(TPoint paxe, int32_t angle) {
    TransformerOrdre(*this, [&](TPoint& p) { foundation::TournerPoint(p, paxe, angle); });
}

std::string TOrdre::TexteInfo() const {
    std::string libelle;
    switch (Nature) {
    case TNatureOrdre::naSegment:
        libelle = "-- Segment";
        break;
    case TNatureOrdre::naCoupure:
        libelle = "++ Coupure";
        break;
    case TNatureOrdre::naBordure:
        libelle = "## Bordure";
        break;
    case TNatureOrdre::naPercage:
        libelle = "OO Perçage";
        break;
    case TNatureOrdre::naDressage:
        // This nature leaves the label empty, so its text starts with the separating space.
        break;
    }
    return libelle + " " + foundation::TextePoint(A1) + ", " + foundation::TextePoint(A2) + ", ";
}

// The shapes returned may overlap and together form one track. A zero-length track has no axis to
// build sides on, so the two outline methods give nothing for it, while maPastille still gives its
// two discs.
std::vector<TContourForme> FormesPiste(TPoint a1, TPoint a2, int32_t w, TMethodeArrondi methode,
                                       int32_t nbCote, bool exterieur) {
    std::vector<TContourForme> r;
    const bool nulle = a1 == a2;
    const double disque = exterieur ? w / std::cos(std::numbers::pi / nbCote) : w;
    switch (methode) {
    case TMethodeArrondi::maBoutCalcule:
        if (!nulle)
            r.push_back(PisteArrondie(a1, a2, w, nbCote, exterieur));
        break;
    case TMethodeArrondi::maBoutDroit:
        // The straight ends go half a width past the end points, so the rectangle covers the round
        // end it stands for.
        if (!nulle)
            r.push_back(PisteDroite(a1, a2, w, true));
        break;
    case TMethodeArrondi::maPastille:
        if (!nulle)
            r.push_back(PisteDroite(a1, a2, w, false));
        r.push_back(Ellipse(a1, disque, disque, nbCote, 0));
        r.push_back(Ellipse(a2, disque, disque, nbCote, 0));
        break;
    }
    return r;
}

TContourForme FormePastille(model::TForme forme, int32_t l, int32_t h, int32_t d, TPoint pos,
                            int32_t nbCoteCercle) {
    using model::TForme;
    // Straight sides move out by d / 2 when the dimensions grow by d.
    const double L = static_cast<double>(l) + d, H = static_cast<double>(h) + d;
    // A regular polygon's sides lie at cos(180 / n) of its radius: its
    // diameter grows by d / cos(180 / n) for its sides to move out by d / 2.
    // A grown round or elliptic land encloses the grown circle or ellipse.
    auto polygone = [&](int n, double depart, bool ellipse) {
        // For a hexagon with l = 100 and d = 20, k is 1.1547 and the diameter 123.09: the flats
        // move from 43.3 to 53.3 units from the centre, which is the d / 2 wanted.
        const double k = 1 / std::cos(std::numbers::pi / n);
        if (n == nbCoteCercle && d > 0)
            return Ellipse(pos, (l + d) * k, ((ellipse ? h : l) + d) * k, n, depart);
        return Ellipse(pos, l + d * k, (ellipse ? h : l) + d * k, n, depart);
    };
    auto rectangle = [&](double ox, double oy) {
        return TContourForme{Sommet(pos.X + Arrondi(ox - L / 2), pos.Y + Arrondi(oy - H / 2)),
                             Sommet(pos.X + Arrondi(ox + L / 2), pos.Y + Arrondi(oy - H / 2)),
                             Sommet(pos.X + Arrondi(ox + L / 2), pos.Y + Arrondi(oy + H / 2)),
                             Sommet(pos.X + Arrondi(ox - L / 2), pos.Y + Arrondi(oy + H / 2))};
    };
    auto octogone = [&](double ox, double oy) {
        // A rectangle whose corners are cut by an eighth of each dimension: with L = 80 and H = 40
        // the first two vertices are (-40, -15) and (-30, -20) from the centre.
        const double pts[8][2] = {{-L / 2, -3 * H / 8}, {-3 * L / 8, -H / 2}, {3 * L / 8, -H / 2},
                                  {L / 2, -3 * H / 8},  {L / 2, 3 * H / 8},   {3 * L / 8, H / 2},
                                  {-3 * L / 8, H / 2},  {-L / 2, 3 * H / 8}};
        TContourForme c;
        for (const auto& p : pts)
            c.push_back(Sommet(pos.X + Arrondi(ox + p[0]), pos.Y + Arrondi(oy + p[1])));
        return c;
    };
    // The offset of an eccentric land, from its copper dimensions: the grown
    // outline stays centred on the copper, d / 2 beyond it on every side.
    const double exG = 0.4 * l, exD = -0.4 * l, exB = -0.4 * h, exH = 0.4 * h;
    switch (forme) {
    case TForme::fRonde:
        return polygone(nbCoteCercle, 0, false);
    case TForme::fEli:
        return polygone(nbCoteCercle, 0, true);
    case TForme::fHexa:
        return polygone(6, 0, false);
    case TForme::fOcto: {
        // The size is across flats: the corners lie 1 / cos(22.5°) further.
        const double k = 1 / std::cos(std::numbers::pi / 8);
        // Starting at 22.5° sets the flats parallel to the axes. With l = 100 and d = 0 the
        // diameter is 108.24 and the first vertex lies at (50, 21) from the centre.
        return Ellipse(pos, (l + d) * k, (l + d) * k, 8, 22.5);
    }
    // Like the round, hexagonal and octagonal lands, the square takes its size from l and ignores
    // h.
    case TForme::fCarre:
        return TContourForme{Sommet(pos.X + Arrondi(-L / 2), pos.Y + Arrondi(-L / 2)),
                             Sommet(pos.X + Arrondi(L / 2), pos.Y + Arrondi(-L / 2)),
                             Sommet(pos.X + Arrondi(L / 2), pos.Y + Arrondi(L / 2)),
                             Sommet(pos.X + Arrondi(-L / 2), pos.Y + Arrondi(L / 2))};
    case TForme::fRect:
        return rectangle(0, 0);
    // The shift of 0.4 leaves the pad position a tenth of the dimension inside one edge: with l =
    // 100 the centre moves 40 units toward greater X, and the ungrown copper runs from -10 to 90
    // around the position.
    case TForme::fExcReG:
        return rectangle(Arrondi(exG), 0);
    case TForme::fExcReD:
        return rectangle(Arrondi(exD), 0);
    case TForme::fExcReB:
        return rectangle(0, Arrondi(exB));
    case TForme::fExcReH:
        return rectangle(0, Arrondi(exH));
    case TForme::fRA:
        return octogone(0, 0);
    case TForme::fExcRaG:
        return octogone(exG, 0);
    case TForme::fExcRaD:
        return octogone(exD, 0);
    case TForme::fExcRaB:
        return octogone(0, exB);
    case TForme::fExcRaH:
        return octogone(0, exH);
    // These forms give an empty contour, which FormesCuivre and Calcul_Polygone both drop.
    case TForme::fFreinT1:
    case TForme::fFreinT2:
    case TForme::FIgnore:
        break;
    }
    return {};
}

TOrdre& TListOrdre::Ordre(int index) const {
    // Each order is a separate heap object, so the reference returned stays valid when the list
    // grows, for as long as the list owns that order.
    if (index < 0 || index >= Count())
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(index, Count()));
    return *ordres_[static_cast<size_t>(index)];
}

std::vector<Tmarvolep_polygon>
TListOrdre::FormesCuivre(const model::TVardo& Vd,
                         const std::function<void(const char*)>& etape) const {
    // An empty etape is accepted. One that throws ends the calculation, which is how
    // Calcul_Gravure stops it between steps.
    auto annoncer = [&](const char* texte) {
        if (etape)
            etape(texte);
    };
    VerifierParametres(ParamCalcul);
    const TParamCalcul& p = ParamCalcul;
    const model::TFace face = p.Face;
    // One unit more than the cutter on each side: vertices and crossings are
    // rounded to the unit, and the path must stay clear of the copper.
    const int32_t d =
        p.Fraise.Diametre_G > 0 ? foundation::AjouterVerifie(p.Fraise.Diametre_G, 2) : 0;
    std::vector<Tmarvolep_polygon> formes;
    auto ajouter = [&](TContourForme c) {
        Tmarvolep_polygon poly = Polygone(std::move(c));
        if (!poly.contour.empty())
            formes.push_back(std::move(poly));
    };
    annoncer("Etape 1");
    for (const model::TSegment* s : Vd.ListS) {
        if (s->Face != face)
            continue;
        // The growth d applies to the whole width: a 30-unit track and a 20-unit cutter give 30 +
        // 22 = 52, so the path runs 26 units from the axis, 11 outside the copper edge.
        const int32_t w = foundation::AjouterVerifie(s->Largeur, d);
        for (auto& c : FormesPiste(s->A1, s->A2, w, p.Segment.Methode, p.Segment.NbCote, d > 0))
            ajouter(std::move(c));
    }
    annoncer("Etape 2-1");
    for (const model::TComposant* c : Vd.ListC) {
        if (c->Divers.Special == model::TSpecialKV::sTrouPos)
            continue;
        for (const model::TPastille* pa : c->LPa) {
            if (!model::FaceDansSet(face, pa->Face))
                continue;
            const model::TDimPastille& dim = pa->DimFace(face);
            ajouter(FormePastille(dim.Forme, dim.L, dim.H, d, pa->Pos, p.Pastille.NbCoteCercle));
        }
    }
    // Planes and drawing zones are grown by half the cutter like every other
    // shape, so that the cutter's edge, not its centre, runs on their edge.
    auto zone = [&](const model::TCustomZone& z) {
        TContourForme c;
        for (int i = 0; i < z.NombrePoints(); ++i) {
            const model::TPointObjet* pt = z.GetPoint(i);
            c.push_back({pt->X, pt->Y});
        }
        // ZoneAgrandie takes a radius where the tracks take a width, hence half of d.
        for (auto& f : ZoneAgrandie(c, d / 2, p.Segment.NbCote))
            if (!f.contour.empty())
                formes.push_back(std::move(f));
    };
    annoncer("Etape 2-2");
    for (const model::TPlanMasse* pm : Vd.ListP)
        if (model::FaceDansSet(face, pm->Face))
            zone(pm->Forme);
    // Component outlines and drawing zones count as shapes on this face alone; a calculation for
    // another face leaves them out.
    if (face == model::TFace::fIm) {
        annoncer("Etape 2-3");
        for (const model::TComposant* c : Vd.ListC) {
            if (c->Divers.Special == model::TSpecialKV::sTrouPos)
                continue;
            // PisteArrondie needs two distinct points to find a direction, hence the test on A1
            // and A2.
            for (const model::TContour* l : c->LCo)
                if (l->A1 != l->A2)
                    ajouter(PisteArrondie(l->A1, l->A2,
                                          foundation::AjouterVerifie(p.Contour.Largeur, d),
                                          p.Segment.NbCote, d > 0));
            for (const model::TZoneDessin* z : c->LZo)
                zone(*z);
        }
    }
    return formes;
}

// A contour of m vertices yields m segments and one cut; the index taken modulo m brings the last
// segment back to the first vertex. Two triangles thus give 3 + 1 + 3 + 1 = 8 orders. A cut starts
// where its contour closes, and its A2 is filled in when the next non-empty contour is met, so the
// last cut keeps (0, 0).
void TListOrdre::OrdresDesContours(const Tmarvolep_polygon& p) {
    ordres_.clear();
    TOrdre* coupure = nullptr;
    for (const auto& c : p.contour) {
        const auto& v = c.vertex;
        const size_t m = v.size();
        if (m == 0)
            continue;
        auto point = [&](size_t i) { return TPoint{v[i % m].x, v[i % m].y}; };
        if (coupure != nullptr)
            coupure->A2 = point(0);
        for (size_t i = 0; i < m; ++i)
            ordres_.push_back(
                std::make_unique<TOrdre>(point(i), point(i + 1), TNatureOrdre::naSegment));
        ordres_.push_back(
            std::make_unique<TOrdre>(point(0), TPoint{0, 0}, TNatureOrdre::naCoupure));
        // This raw pointer survives the growth of ordres_, because the vector moves its unique_ptr
        // elements and not the orders they own.
        coupure = ordres_.back().get();
    }
}

void TListOrdre::Calcul_Gravure(const model::TVardo& Vd) {
    foundation::IFenetreAttente& attente = foundation::FenetreAttente();
    // The shared flag is cleared first, or an earlier interruption would stop this run at its
    // first poll.
    foundation::CalculInterrompu = false;
    const int32_t d = ParamCalcul.Fraise.Diametre_G;
    std::string face = model::TexteFace(ParamCalcul.Face, 3, true);
    attente.ShowWithText(face + " / " + "Fraise:" + foundation::ReelEnTexte(d / 100.0, 2) + " " +
                             "mm" + " / " + "Calcul en cours...",
                         true, true);
    // The former orders go before the work starts, so an interrupted or failed calculation leaves
    // an empty list rather than a path computed from other parameters.
    ordres_.clear();
    // The destructor hides the window however the function is left, exceptions included.
    struct TCacher {
        foundation::IFenetreAttente& a;
        ~TCacher() { a.Cacher(); }
    } cacher{attente};
    attente.SetTextAction("Initialisation");
    std::vector<Tmarvolep_polygon> formes = FormesCuivre(Vd, [&](const char* etape) {
        Interrompre();
        attente.SetTextAction(etape);
    });
    Interrompre();
    attente.SetTextAction("Etape 3");
    // Where grown shapes overlap, the union removes the inner stretches of their outlines, which
    // would otherwise lead the cutter through a neighbour's copper. Interrompre is handed over so
    // that this step can be stopped too.
    const Tmarvolep_polygon uni = UnionEquilibree(std::move(formes), Interrompre);
    OrdresDesContours(uni);
}

// Nothing is grown or merged here: each shape keeps its own outline at copper size, and shapes
// that touch or overlap keep their crossing lines. The cut after each one has both points at (0,
// 0).
void TListOrdre::Calcul_Polygone(const model::TVardo& Vd) {
    VerifierParametres(ParamCalcul);
    ordres_.clear();
    const TParamCalcul& p = ParamCalcul;
    const model::TFace face = p.Face;
    auto ajouter = [&](const TContourForme& c) {
        if (c.empty())
            return;
        // The index taken modulo the size adds the closing side, from the last vertex back to the
        // first.
        for (size_t i = 0; i < c.size(); ++i) {
            const auto& a = c[i];
            const auto& b = c[(i + 1) % c.size()];
            ordres_.push_back(std::make_unique<TOrdre>(TPoint{a.x, a.y}, TPoint{b.x, b.y},
                                                       TNatureOrdre::naSegment));
        }
        ordres_.push_back(
            std::make_unique<TOrdre>(TPoint{0, 0}, TPoint{0, 0}, TNatureOrdre::naCoupure));
    };
    for (const model::TSegment* s : Vd.ListS)
        if (s->Face == face)
            for (const auto& c :
                 FormesPiste(s->A1, s->A2, s->Largeur, p.Segment.Methode, p.Segment.NbCote, false))
                ajouter(c);
    for (const model::TPlanMasse* pm : Vd.ListP) {
        if (!model::FaceDansSet(face, pm->Face))
            continue;
        TContourForme c;
        for (int i = 0; i < pm->Forme.NombrePoints(); ++i)
            c.push_back({pm->Forme.GetPoint(i)->X, pm->Forme.GetPoint(i)->Y});
        ajouter(c);
    }
    for (const model::TComposant* c : Vd.ListC)
        for (const model::TPastille* pa : c->LPa)
            if (model::FaceDansSet(face, pa->Face)) {
                const model::TDimPastille& dim = pa->DimFace(face);
                ajouter(
                    FormePastille(dim.Forme, dim.L, dim.H, 0, pa->Pos, p.Pastille.NbCoteCercle));
            }
}

// Scans the start points of the orders except the last, which is taken to be the cut that ends the
// block. The strict comparison keeps the first of equal distances. With fewer than two orders, or
// none under the bound, the two output arguments are left as they were, so the caller must
// initialise them.
double TListBlocOrdre::Determiner_Distance_Mini_List(const TListOrdre& LstE, const TOrdre& DernierO,
                                                     const TOrdre*& Ordre_mini, int& indice_ordre) {
    double mini = 2147483647.0;
    if (LstE.Count() < 2)
        return mini;
    for (int i = 0; i < LstE.Count() - 1; ++i) {
        const double dist = foundation::DistanceEntre(DernierO.A1, LstE.Ordre(i).A1);
        if (dist < mini) {
            mini = dist;
            Ordre_mini = &LstE.Ordre(i);
            indice_ordre = i;
        }
    }
    return mini;
}

// A greedy nearest-neighbour ordering: from the end of the blocks already placed, the nearest
// remaining one comes next. Level 1 measures to the start of each block; level 2 measures to the
// start of each of its segments, then turns the contour to begin at the one found. Other levels
// leave the list unchanged. The search time grows with the square of the number of blocks.
void TListBlocOrdre::Optimiser_en_PPV(TListOrdre& AListE) {
    const int niveau = AListE.ParamCalcul.Segment.NvOptimisation;
    auto& ordres = AListE.Ordres();
    if (ordres.empty() || (niveau != 1 && niveau != 2))
        return;
    // Blocks, each ending with (and including) a cut order.
    std::vector<TListOrdre> blocs;
    blocs.emplace_back();
    for (auto& o : ordres) {
        // The nature is read before the move, which leaves o empty.
        const bool coupure = o->Nature == TNatureOrdre::naCoupure;
        blocs.back().Ajouter(std::move(o));
        if (coupure)
            blocs.emplace_back();
    }
    // A list that ends with a cut has just opened a block that receives nothing. It must go,
    // because the search below reads the first order of each block.
    if (blocs.back().Count() == 0)
        blocs.pop_back();
    std::vector<std::unique_ptr<TOrdre>> resultat;
    auto prendre = [&](TListOrdre& b) {
        for (auto& o : b.Ordres())
            resultat.push_back(std::move(o));
    };
    // The first block keeps its place and its starting point, and the others are chosen from
    // there.
    prendre(blocs[0]);
    std::vector<bool> pris(blocs.size(), false);
    pris[0] = true;
    for (size_t restants = blocs.size() - 1; restants > 0; --restants) {
        // L refers to the order itself and not to its slot in resultat, so it stays valid as that
        // vector grows. When it is a cut, its A1 is the point where the last contour closed, which
        // is why distances are measured from A1.
        TOrdre& L = *resultat.back();
        // The nearest remaining block, the first of equals; when none is
        // nearer than the bound, the first remaining one.
        double meilleure = 2147483647.0;
        // Zero can stand for no choice yet, because block 0 is already placed.
        size_t choisi = 0;
        int k = 0;
        for (size_t b = 1; b < blocs.size(); ++b) {
            if (pris[b])
                continue;
            if (choisi == 0)
                choisi = b;
            double dist;
            int indice = 0;
            if (niveau == 1) {
                dist = foundation::DistanceEntre(L.A1, blocs[b].Ordre(0).A1);
            } else {
                const TOrdre* mini = nullptr;
                dist = Determiner_Distance_Mini_List(blocs[b], L, mini, indice);
            }
            if (dist < meilleure) {
                meilleure = dist;
                choisi = b;
                k = indice;
            }
        }
        TListOrdre& bloc = blocs[choisi];
        pris[choisi] = true;
        auto& bo = bloc.Ordres();
        // The order that ended the previous block now leads to the entry point of the chosen one,
        // in place of the target it had before the reordering.
        L.A2 = bo[static_cast<size_t>(k)]->A1;
        // A closed contour can start at any of its vertices. With segments P0P1, P1P2, P2P0 and k
        // = 2, the new sequence is P2P0, P0P1, P1P2, then the cut, whose A1 becomes P2 because the
        // contour now closes there.
        if (niveau == 2 && k > 0 && bo.size() >= 2) {
            const TPoint debut = bo[static_cast<size_t>(k)]->A1;
            std::vector<std::unique_ptr<TOrdre>> tourne;
            for (size_t i = static_cast<size_t>(k); i + 1 < bo.size(); ++i)
                tourne.push_back(std::move(bo[i]));
            for (size_t i = 0; i < static_cast<size_t>(k); ++i)
                tourne.push_back(std::move(bo[i]));
            bo.back()->A1 = debut;
            tourne.push_back(std::move(bo.back()));
            bo = std::move(tourne);
        }
        prendre(bloc);
    }
    // Nothing follows the last block; without this reset its cut would keep the target of its
    // former successor.
    resultat.back()->A2 = {0, 0};
    // ordres refers to the list's own storage, whose pointers the moves above have emptied, so
    // this assignment is what gives the orders back to the list.
    ordres = std::move(resultat);
}

} // namespace cam
