/*
 * Combines two polygons by intersection, difference, union or exclusive or, using a sweep line
 * that climbs through the distinct vertex heights. Contours are first cut into chains of rising
 * edges; at each height the sweep classifies the active edges by which side is inside the result,
 * then handles the crossings up to the next height, and both steps extend or join vertex chains
 * that are turned into contours at the end. Positions are compared with double estimates first and
 * with exact 128-bit fractions when those are too close. The rest builds on this clipper: checked
 * access to contours and vertices, areas, a balanced union of many shapes and the polygon class.
 */
#include "board/cam/clipper.h"

#include "foundation/errors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numeric>
#include <string>
#include <utility>

namespace cam {

namespace {

using i128 = __int128;

// These two index the first dimension of bundle and the arrays outp and bstate of an edge. Above
// means towards greater y, the direction in which the sweep moves.
constexpr int kDessus = 0;  // above the scanbeam bottom
constexpr int kDessous = 1; // below it
// Used as array indices and as the edge type, so the other type is obtained with !type; the values
// must stay 0 and 1.
constexpr int kClip = 0;
constexpr int kSujet = 1;

// Horizontal edge states.
constexpr uint8_t NH = 0; // no horizontal
constexpr uint8_t BH = 1; // bottom horizontal
constexpr uint8_t TH = 2; // top horizontal
// The row is the current state, the column (ex - 1) * 2 + parity, where ex is 1 for an edge only
// above the line, 2 only below, 3 both, and the parity is the one after the edge. Example: from
// NH, an edge only above that turns the parity to 1 gives column 1, so TH; the next such edge
// turns it back to 0, column 0 of row TH, so NH: the horizontal between them is closed.
constexpr uint8_t kEtatHorizontalSuivant[3][6] = {
    {BH, TH, TH, BH, NH, NH}, // NH
    {NH, NH, NH, NH, TH, TH}, // BH
    {NH, NH, NH, NH, BH, BH}, // TH
};

// Bundle states.
constexpr uint8_t kLibre = 0;
// In the active table a bundle is a run of kQueue edges closed by one kTete edge on its right.
// Only the head carries the parities and the output of the whole run.
constexpr uint8_t kTete = 1;
constexpr uint8_t kQueue = 2;

// Far enough apart that the rounding of the double estimates of two
// positions cannot change their order (a board unit is 1).
constexpr double kMargeEstimation = 1e-3;

// One non-horizontal edge of an input contour, plus its state in the sweep. The coordinates stay
// fixed once built; the estimates, bundles, sides and outputs are rewritten at each height where
// the edge is active.
struct TArete {
    int64_t bx, by, tx, ty; // bottom and top points
    int64_t dxe, dye;       // top minus bottom, dye > 0
    double dx;              // x change per unit of y
    double xb, xt;          // estimates of x at the scanbeam bottom and top
    uint8_t type;           // kClip or kSujet
    uint8_t bundle[2][2];   // [above/below][clip/subject]
    // For each operand, the parity just left of the edge: 0 when it is a left edge, with the
    // inside on its right, 1 when it is a right edge.
    uint8_t bside[2];
    uint8_t bstate[2];
    // Index in sorties_ of the contour this edge is building above and below the line, -1 for
    // none. It may name a contour already merged, so it goes through Trouver before use.
    int32_t outp[2];
    // Next edge up in the same bound, or null at its top. A raw pointer into aretes_, valid
    // because that table does not reallocate while edges are added.
    TArete* succ;
    int32_t rang;   // place among the sweep's bundles during the crossings
    int32_t groupe; // first index of its bundle in the active table
    int32_t index;  // its own index in the active table
};

// x of an edge at height y, as the fraction NumX / dye.
inline i128 NumX(const TArete& e, int64_t y) {
    return static_cast<i128>(e.bx) * e.dye + static_cast<i128>(e.dxe) * (y - e.by);
}

// The two ends return the vertex itself, so estimates of edges that share a vertex are equal there
// and rounding does not build up from one scanbeam to the next.
inline double EstimerX(const TArete& e, int64_t y) {
    if (y == e.by)
        return static_cast<double>(e.bx);
    if (y == e.ty)
        return static_cast<double>(e.tx);
    return static_cast<double>(e.bx) + e.dx * static_cast<double>(y - e.by);
}

inline int Signe(i128 v) {
    return (v > 0) - (v < 0);
}

// Order of a and b at height y given the estimates xa, xb of their x there.
inline int ComparerX(const TArete& a, double xa, const TArete& b, double xb, int64_t y) {
    // The cheap test settles edges that are clearly apart; only near ties pay for the 128-bit
    // products.
    if (xa < xb - kMargeEstimation)
        return -1;
    if (xa > xb + kMargeEstimation)
        return 1;
    // Compares the two fractions by cross-multiplication. Both dye are positive, so the sign is
    // that of xa - xb, and a result of 0 means exactly equal, which the bundles rely on.
    return Signe(NumX(a, y) * b.dye - NumX(b, y) * a.dye);
}

// Negative when a gains less x per unit of y than b, so that of two edges leaving the same point a
// lies on the left above it.
inline int ComparerPente(const TArete& a, const TArete& b) {
    return Signe(static_cast<i128>(a.dxe) * b.dye - static_cast<i128>(b.dxe) * a.dye);
}

// num / den (den > 0) to the nearest integer, halves to the even one, in
// 64 bits (a faster division) when both fit.
inline int64_t ArrondirQuotient64(int64_t num, int64_t den) {
    int64_t q = num / den;
    int64_t r = num % den;
    // C++ division truncates towards zero; this turns it into a floor with a remainder in [0,
    // den). For -7 / 2, q = -3 and r = -1 become q = -4 and r = 1.
    if (r < 0) {
        r += den;
        q -= 1;
    }
    // Comparing r with den - r avoids doubling r, which could overflow. Halves: 7 / 2 has q = 3,
    // odd, and goes to 4; 5 / 2 has q = 2, even, and stays 2.
    if (r > den - r || (r == den - r && (q & 1) != 0))
        q += 1;
    return q;
}

inline int64_t ArrondirQuotient(i128 num, i128 den) {
    constexpr i128 kMin = std::numeric_limits<int64_t>::min();
    constexpr i128 kMax = std::numeric_limits<int64_t>::max();
    if (num > kMin && num <= kMax && den <= kMax)
        return ArrondirQuotient64(static_cast<int64_t>(num), static_cast<int64_t>(den));
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0) {
        r += den;
        q -= 1;
    }
    const i128 double_r = 2 * r;
    if (double_r > den || (double_r == den && (q & 1) != 0))
        q += 1;
    return static_cast<int64_t>(q);
}

// At either end the vertex is returned without a division; in between, the exact fraction is
// rounded once, so the result does not depend on the estimates.
inline int64_t XArrondi(const TArete& e, int64_t y) {
    if (y == e.by)
        return e.bx;
    if (y == e.ty)
        return e.tx;
    return ArrondirQuotient(NumX(e, y), e.dye);
}

// A vertex of an output chain. Links are indices into sommets_, as the vector may move when it
// grows; suivant is -1 at the right end of a chain.
struct TSommet {
    int64_t x, y;
    int32_t suivant;
};

// An output contour under construction, open at both ends: vertices are added before gauche or
// after droite. It is live while proxy is its own index; once merged, its ends are stale and only
// proxy counts.
struct TSortie {
    int32_t gauche, droite; // ends of the vertex chain
    int32_t proxy;          // the node that now holds its vertices
    bool trou;
};

struct TIntersection {
    TArete* e0; // left at the bottom of the scanbeam
    TArete* e1;
    int64_t x, y;
    long double cle; // height, for the order of the crossings
};

// A bound: a chain of edges rising from a local minimum, with the y and x of its start copied as
// sort keys. The sequence number breaks full ties, so the unstable std::sort still gives one
// definite order.
struct TBorne {
    int64_t y, x;
    TArete* premiere;
    int32_t sequence;
};

struct TBoite {
    int64_t xmin, ymin, xmax, ymax;
};

// Boxes that only touch count as overlapping. Contours sharing an edge or a corner must reach the
// clipper, as their common boundary changes the result.
bool SeChevauchent(const TBoite& a, const TBoite& b) {
    return !(a.xmax < b.xmin || b.xmax < a.xmin || a.ymax < b.ymin || b.ymax < a.ymin);
}

// A contour without vertices gives an inverted box (minimum above maximum), which overlaps no box
// of a real contour and leaves a union of boxes unchanged.
TBoite BoiteContour(const Tmarvolep_vertex_list& c) {
    TBoite b{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(),
             std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
    for (const Tmarvolep_vertex& v : c.vertex) {
        b.xmin = std::min<int64_t>(b.xmin, v.x);
        b.ymin = std::min<int64_t>(b.ymin, v.y);
        b.xmax = std::max<int64_t>(b.xmax, v.x);
        b.ymax = std::max<int64_t>(b.ymax, v.y);
    }
    return b;
}

// The state of one clipping operation. The tables are filled and not emptied, so one object serves
// one call of Executer: edges and bounds are built, swept, then the remaining contours are
// collected.
class TDecoupe {
public:
    TDecoupe(TOperationDecoupe op) : op_(op) {}

    Tmarvolep_polygon Executer(const Tmarvolep_polygon& sujet, const Tmarvolep_polygon& clip);

private:
    TOperationDecoupe op_;
    // Name of the stage in progress, updated before the allocations of each stage, so that a
    // std::bad_alloc caught in Executer can be reported as EDecoupe with the place it occurred.
    const char* etape_ = "edge table creation";
    std::vector<TArete> aretes_;
    std::vector<TBorne> bornes_;
    std::vector<int64_t> hauteurs_;
    std::vector<TSommet> sommets_;
    std::vector<TSortie> sorties_;

    void Preselectionner(const Tmarvolep_polygon& sujet, const Tmarvolep_polygon& clip,
                         std::vector<char>& sujetActif, std::vector<char>& clipActif) const;
    void ConstruireAretes(const Tmarvolep_polygon& p, uint8_t type, const std::vector<char>& actif);
    void Balayer();
    Tmarvolep_polygon Resultat();

    // Follows the proxies to the live contour and shortens the path on the way by pointing each
    // visited entry at its grandparent, so repeated merges stay cheap to follow. p must be a valid
    // index: -1 has to be excluded by the caller.
    int32_t Trouver(int32_t p) {
        while (sorties_[p].proxy != p) {
            sorties_[p].proxy = sorties_[sorties_[p].proxy].proxy;
            p = sorties_[p].proxy;
        }
        return p;
    }
    int32_t NouveauSommet(int64_t x, int64_t y) {
        etape_ = "vertex node creation";
        sommets_.push_back({x, y, -1});
        return static_cast<int32_t>(sommets_.size() - 1);
    }
    // The new contour is its own proxy and has a single vertex that is both its left and right
    // end.
    int32_t NouveauContour(int64_t x, int64_t y) {
        const int32_t v = NouveauSommet(x, y);
        etape_ = "polygon node creation";
        const auto n = static_cast<int32_t>(sorties_.size());
        sorties_.push_back({v, v, n, false});
        return n;
    }
    void AjouterGauche(int32_t p, int64_t x, int64_t y) {
        p = Trouver(p);
        const int32_t v = NouveauSommet(x, y);
        sommets_[v].suivant = sorties_[p].gauche;
        sorties_[p].gauche = v;
    }
    void AjouterDroite(int32_t p, int64_t x, int64_t y) {
        p = Trouver(p);
        const int32_t v = NouveauSommet(x, y);
        sommets_[sorties_[p].droite].suivant = v;
        sorties_[p].droite = v;
    }
    // Merges the chain of p into q: on the left (p's chain before q's, q is
    // then a hole) or on the right (after it, q is an outer contour).
    // Every reference to p then reaches q.
    void Fusion(int32_t p, int32_t q, bool aGauche) {
        p = Trouver(p);
        q = Trouver(q);
        // Set even when p and q are already the same contour: that is how a contour closes on
        // itself, and the kind of its last maximum decides whether it is a hole. The chains must
        // not be linked then, or the list would become a cycle and Resultat would not finish.
        sorties_[q].trou = aGauche;
        if (p == q)
            return;
        // a is the chain that comes first and b the one linked behind it. On the left p precedes
        // q, on the right q precedes p; in both cases q survives and takes over the outer end of
        // p.
        TSortie& a = sorties_[aGauche ? p : q];
        TSortie& b = sorties_[aGauche ? q : p];
        sommets_[a.droite].suivant = b.gauche;
        if (aGauche)
            sorties_[q].gauche = sorties_[p].gauche;
        else
            sorties_[q].droite = sorties_[p].droite;
        sorties_[p].proxy = q;
    }
    void FusionGauche(int32_t p, int32_t q) { Fusion(p, q, true); }
    void FusionDroite(int32_t p, int32_t q) { Fusion(p, q, false); }
};

// Switches off the contours whose box meets no contour of the other operand, as they cannot change
// the result. The flag vectors must already have one entry per contour.
void TDecoupe::Preselectionner(const Tmarvolep_polygon& sujet, const Tmarvolep_polygon& clip,
                               std::vector<char>& sujetActif, std::vector<char>& clipActif) const {
    std::vector<TBoite> bs, bc;
    bs.reserve(sujet.contour.size());
    bc.reserve(clip.contour.size());
    for (const auto& c : sujet.contour)
        bs.push_back(BoiteContour(c));
    for (const auto& c : clip.contour)
        bc.push_back(BoiteContour(c));
    // Boxes sorted by their left side: a contour only meets those that start
    // before its right side.
    auto trier = [](const std::vector<TBoite>& boites) {
        std::vector<int32_t> ordre(boites.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        std::sort(ordre.begin(), ordre.end(),
                  [&](int32_t a, int32_t b) { return boites[a].xmin < boites[b].xmin; });
        return ordre;
    };
    auto marquer = [&](const std::vector<TBoite>& a, const std::vector<TBoite>& b,
                       std::vector<char>& actifA) {
        const std::vector<int32_t> ordre = trier(b);
        for (size_t i = 0; i < a.size(); ++i) {
            bool touche = false;
            for (int32_t j : ordre) {
                // The boxes are visited by increasing xmin, so once one starts beyond the right
                // side of a[i] the following ones do too.
                if (b[j].xmin > a[i].xmax)
                    break;
                if (SeChevauchent(a[i], b[j])) {
                    touche = true;
                    break;
                }
            }
            actifA[i] = touche;
        }
    };
    marquer(bc, bs, clipActif);
    // Only an intersection may drop subject contours. In a difference, a subject contour that
    // meets no clip contour is part of the result and must stay active.
    if (op_ == TOperationDecoupe::odIntersection)
        marquer(bs, bc, sujetActif);
}

// Cuts each active contour into bounds and records its vertex heights. Horizontal edges get no
// entry of their own; the sweep finds them again from the parities above and below the line.
// Contours with fewer than three kept vertices are skipped.
void TDecoupe::ConstruireAretes(const Tmarvolep_polygon& p, uint8_t type,
                                const std::vector<char>& actif) {
    std::vector<Tmarvolep_vertex> gardes;
    for (size_t c = 0; c < p.contour.size(); ++c) {
        if (!actif[c])
            continue;
        const std::vector<Tmarvolep_vertex>& v = p.contour[c].vertex;
        const size_t n = v.size();
        gardes.clear();
        // Only the vertices at the end of a horizontal run, or none, count.
        for (size_t i = 0; i < n; ++i) {
            const int32_t yp = v[(i + n - 1) % n].y;
            const int32_t ys = v[(i + 1) % n].y;
            if (yp != v[i].y || ys != v[i].y)
                gardes.push_back(v[i]);
        }
        const size_t m = gardes.size();
        if (m < 3)
            continue;
        for (const auto& s : gardes)
            hauteurs_.push_back(s.y);
        auto prec = [m](size_t i) { return (i + m - 1) % m; };
        auto suiv = [m](size_t i) { return (i + 1) % m; };
        // Builds the bound that starts at vertex i by walking forwards or backwards while y
        // strictly rises. Whatever the walking direction, each edge is stored from its lower to
        // its upper point, hence dye > 0. The caller has checked that the first step rises, so
        // premiere is set.
        auto ajouterBorne = [&](size_t i, bool avant) {
            etape_ = "edge table creation";
            TArete* premiere = nullptr;
            TArete* derniere = nullptr;
            size_t j = i;
            for (;;) {
                const size_t k = avant ? suiv(j) : prec(j);
                if (gardes[k].y <= gardes[j].y)
                    break;
                aretes_.push_back({});
                TArete& e = aretes_.back();
                e.bx = gardes[j].x;
                e.by = gardes[j].y;
                e.tx = gardes[k].x;
                e.ty = gardes[k].y;
                e.dxe = e.tx - e.bx;
                e.dye = e.ty - e.by;
                e.dx = static_cast<double>(e.dxe) / static_cast<double>(e.dye);
                e.xb = static_cast<double>(e.bx);
                e.xt = 0;
                e.type = type;
                // For a difference the clip parity is inverted, so clip edges start with the
                // opposite side to subject edges.
                e.bside[kClip] = op_ == TOperationDecoupe::odDifference ? 1 : 0;
                e.bside[kSujet] = 0;
                e.outp[kDessus] = e.outp[kDessous] = -1;
                e.succ = nullptr;
                if (derniere != nullptr)
                    derniere->succ = &e;
                else
                    premiere = &e;
                derniere = &e;
                j = k;
            }
            etape_ = "LMT insertion";
            bornes_.push_back(
                {premiere->by, premiere->bx, premiere, static_cast<int32_t>(bornes_.size())});
        };
        for (size_t i = 0; i < m; ++i) {
            const int32_t y = gardes[i].y;
            // A pointed minimum passes both tests and starts two bounds; a flat one starts one
            // bound at each end. For the square (0,0), (10,0), (10,10), (0,10), vertex (0,0)
            // passes only the second test and gives the left side, vertex (10,0) only the first
            // and gives the right side.
            if (gardes[prec(i)].y >= y && gardes[suiv(i)].y > y)
                ajouterBorne(i, true);
            if (gardes[prec(i)].y > y && gardes[suiv(i)].y >= y)
                ajouterBorne(i, false);
        }
    }
}

Tmarvolep_polygon TDecoupe::Executer(const Tmarvolep_polygon& sujet,
                                     const Tmarvolep_polygon& clip) {
    // These combinations are empty whatever the other operand holds. A union, difference or
    // exclusive or with an empty clip still goes through the sweep, which UnionEquilibree uses to
    // put a single shape in the clipper's form.
    const bool sansSujet = sujet.contour.empty();
    const bool sansClip = clip.contour.empty();
    if ((sansSujet && sansClip) ||
        (sansSujet &&
         (op_ == TOperationDecoupe::odIntersection || op_ == TOperationDecoupe::odDifference)) ||
        (sansClip && op_ == TOperationDecoupe::odIntersection))
        return {};
    try {
        std::vector<char> sujetActif(sujet.contour.size(), 1);
        std::vector<char> clipActif(clip.contour.size(), 1);
        if ((op_ == TOperationDecoupe::odIntersection || op_ == TOperationDecoupe::odDifference) &&
            !sansSujet && !sansClip) {
            etape_ = "Bounding box creation";
            Preselectionner(sujet, clip, sujetActif, clipActif);
        }
        // Every edge of a bound joins two kept vertices: the vertex counts
        // bound the table, so its entries never move.
        etape_ = "edge table creation";
        size_t total = 0;
        for (size_t c = 0; c < sujet.contour.size(); ++c)
            total += sujetActif[c] ? sujet.contour[c].vertex.size() : 0;
        for (size_t c = 0; c < clip.contour.size(); ++c)
            total += clipActif[c] ? clip.contour[c].vertex.size() : 0;
        // Needed before the edges are built: succ, the bounds and the active table hold pointers
        // into aretes_, which a reallocation would leave dangling.
        aretes_.reserve(total);
        hauteurs_.reserve(total);
        ConstruireAretes(sujet, kSujet, sujetActif);
        ConstruireAretes(clip, kClip, clipActif);
        if (aretes_.empty())
            return {};
        etape_ = "sbt creation";
        // One entry per distinct height: consecutive entries delimit a scanbeam of non-zero height
        // in which no edge starts or ends.
        std::sort(hauteurs_.begin(), hauteurs_.end());
        hauteurs_.erase(std::unique(hauteurs_.begin(), hauteurs_.end()), hauteurs_.end());
        etape_ = "LMT insertion";
        // The order the active table uses: by x, then by slope, so that bounds starting at the
        // same point are already in their order just above it. Balayer relies on it to insert the
        // new bounds in one forward pass.
        std::sort(bornes_.begin(), bornes_.end(), [](const TBorne& a, const TBorne& b) {
            if (a.y != b.y)
                return a.y < b.y;
            if (a.x != b.x)
                return a.x < b.x;
            const int p = ComparerPente(*a.premiere, *b.premiere);
            if (p != 0)
                return p < 0;
            return a.sequence < b.sequence;
        });
        Balayer();
        etape_ = "contour creation";
        return Resultat();
    } catch (const std::bad_alloc&) {
        throw EDecoupe(etape_);
    }
}

// Goes through the heights from bottom to top. At each one it first settles what happens on the
// line itself, then the crossings up to the next height, then moves the state from above to below
// for the next turn. The active table must be in left-to-right order at the start of each turn,
// which is why the crossings reorder it.
void TDecoupe::Balayer() {
    std::vector<TArete*> aet, nouvelles, fusion, st, tetes;
    std::vector<TIntersection> it;
    uint8_t parite[2] = {0, 0};
    uint8_t horiz[2] = {NH, NH};
    // Starts outside the clip as if inside it: the difference then becomes an intersection with
    // the complement of the clip, and both operations share the same formulas below.
    if (op_ == TOperationDecoupe::odDifference)
        parite[kClip] = 1;
    size_t prochaineBorne = 0;

    for (size_t s = 0; s < hauteurs_.size(); ++s) {
        const int64_t yb = hauteurs_[s];
        // Above the last height there is no scanbeam: yt equals yb, and the loop stops once the
        // edges that end here have been removed.
        const bool dernier = s + 1 == hauteurs_.size();
        const int64_t yt = dernier ? yb : hauteurs_[s + 1];

        // 1. The bounds that start here join the active table, sorted by x,
        // then by slope; equal ones after those already there.
        if (prochaineBorne < bornes_.size() && bornes_[prochaineBorne].y == yb) {
            nouvelles.clear();
            while (prochaineBorne < bornes_.size() && bornes_[prochaineBorne].y == yb)
                nouvelles.push_back(bornes_[prochaineBorne++].premiere);
            fusion.clear();
            fusion.reserve(aet.size() + nouvelles.size());
            size_t i = 0;
            for (TArete* n : nouvelles) {
                while (i < aet.size()) {
                    const TArete& e = *aet[i];
                    const int c = ComparerX(*n, n->xb, e, e.xb, yb);
                    if (c < 0 || (c == 0 && ComparerPente(*n, e) < 0))
                        break;
                    fusion.push_back(aet[i++]);
                }
                fusion.push_back(n);
            }
            while (i < aet.size())
                fusion.push_back(aet[i++]);
            aet.swap(fusion);
        }

        // 2. Bundles of coincident edges.
        TArete* precedente = nullptr;
        for (TArete* e : aet) {
            // An edge that ends at this height exists only below the line, so it has no part in a
            // bundle above. It stays in the table until step 4, because its lower side is still
            // needed to classify the point.
            const bool continue_ = e->ty != yb;
            e->bundle[kDessus][e->type] = continue_;
            e->bundle[kDessus][!e->type] = 0;
            e->bstate[kDessus] = kLibre;
            if (!continue_)
                continue;
            if (precedente != nullptr &&
                ComparerX(*precedente, precedente->xb, *e, e->xb, yb) == 0 &&
                ComparerPente(*precedente, *e) == 0) {
                // Coincident edges of the same operand cancel in pairs: two give 1 ^ 1 = 0 and no
                // longer change the parity. The bit of the other operand is passed along, so the
                // last edge of the run holds the parities of the whole.
                e->bundle[kDessus][e->type] ^= precedente->bundle[kDessus][e->type];
                e->bundle[kDessus][!e->type] = precedente->bundle[kDessus][!e->type];
                e->bstate[kDessus] = kTete;
                // The previous edge hands everything to the new head and becomes a tail. In a run
                // of three, the middle edge is first a head, then a tail.
                precedente->bundle[kDessus][kClip] = 0;
                precedente->bundle[kDessus][kSujet] = 0;
                precedente->bstate[kDessus] = kQueue;
            }
            precedente = e;
        }

        // 3. What happens at this height along the sweep line.
        // The x of the last point output along the line; an edge that only
        // passes through gives it as the place where it crosses the line,
        // found when asked (pxDe).
        int64_t px = std::numeric_limits<int64_t>::min();
        // Classes 5 and 10 usually output nothing, so their rounding division is put off until a
        // later edge at this height needs to compare its x.
        const TArete* pxDe = nullptr;
        auto dernierX = [&] {
            if (pxDe != nullptr) {
                px = XArrondi(*pxDe, yb);
                pxDe = nullptr;
            }
            return px;
        };
        // The contour whose horizontal part is open between the current edge and the next one, or
        // -1 when no horizontal is being followed.
        int32_t cf = -1;
        for (TArete* e : aet) {
            // 0 when the operand has no edge here, 1 for one starting above, 2 for one ending from
            // below, 3 for one passing through. The same value less one selects the column pair in
            // kEtatHorizontalSuivant.
            const int exC = e->bundle[kDessus][kClip] + 2 * e->bundle[kDessous][kClip];
            const int exS = e->bundle[kDessus][kSujet] + 2 * e->bundle[kDessous][kSujet];
            if (exC == 0 && exS == 0)
                continue;
            e->bside[kClip] = parite[kClip];
            e->bside[kSujet] = parite[kSujet];
            const bool pC = parite[kClip], pS = parite[kSujet];
            const bool hC = horiz[kClip] != NH, hS = horiz[kSujet] != NH;
            const bool aC = e->bundle[kDessus][kClip], aS = e->bundle[kDessus][kSujet];
            const bool bC = e->bundle[kDessous][kClip], bS = e->bundle[kDessous][kSujet];
            bool contribue = false, br = false, bl = false, tr = false, tl = false;
            switch (op_) {
            case TOperationDecoupe::odDifference:
            case TOperationDecoupe::odIntersection:
                contribue = (exC && (pS || hS)) || (exS && (pC || hC)) || (exC && exS && pC == pS);
                // Here br and bl tell whether the result is inside just left and just right of the
                // edge above the line, tr and tl the same below it. The parity holds the state on
                // the left above; a horizontal in progress inverts it below, and crossing the edge
                // inverts it by its own bit.
                br = pC && pS;
                bl = (pC ^ aC) && (pS ^ aS);
                tr = (pC ^ hC) && (pS ^ hS);
                tl = (pC ^ hC ^ bC) && (pS ^ hS ^ bS);
                break;
            case TOperationDecoupe::odOuExclusif:
                contribue = exC || exS;
                br = pC ^ pS;
                bl = (pC ^ aC) ^ (pS ^ aS);
                tr = (pC ^ hC) ^ (pS ^ hS);
                tl = (pC ^ hC ^ bC) ^ (pS ^ hS ^ bS);
                break;
            case TOperationDecoupe::odUnion:
                contribue =
                    (exC && (!pS || hS)) || (exS && (!pC || hC)) || (exC && exS && pC == pS);
                br = pC || pS;
                bl = (pC ^ aC) || (pS ^ aS);
                tr = (pC ^ hC) || (pS ^ hS);
                tl = (pC ^ hC ^ bC) || (pS ^ hS ^ bS);
                break;
            }
            parite[kClip] ^= e->bundle[kDessus][kClip];
            parite[kSujet] ^= e->bundle[kDessus][kSujet];
            if (exC)
                horiz[kClip] = kEtatHorizontalSuivant[horiz[kClip]][(exC - 1) * 2 + parite[kClip]];
            if (exS)
                horiz[kSujet] =
                    kEtatHorizontalSuivant[horiz[kSujet]][(exS - 1) * 2 + parite[kSujet]];
            if (!contribue)
                continue;
            // One bit per quadrant: 1 left below, 2 right below, 4 left above, 8 right above. For
            // a lone square in a union, the lower left corner gives 8 and starts a contour, the
            // lower right gives 4, the upper left 2, and the upper right 1, which closes it.
            const int classe = tr + 2 * tl + 4 * br + 8 * bl;
            // The classes that output the edge's point at this height.
            constexpr unsigned kSortie = (1u << 1) | (1u << 2) | (1u << 4) | (1u << 6) | (1u << 7) |
                                         (1u << 8) | (1u << 9) | (1u << 11) | (1u << 13) |
                                         (1u << 14);
            // For classes 5 and 10 the value is read only when the edge starts at this height,
            // where bx is its exact x, so the division is avoided for edges that merely pass.
            const int64_t xb = ((kSortie >> classe) & 1u) != 0 ? XArrondi(*e, yb) : e->bx;
            int32_t& dessus = e->outp[kDessus];
            int32_t& dessous = e->outp[kDessous];
            // The point goes to an end of cf unless it was just output.
            auto gaucheCf = [&] {
                // Without this test a corner where several edges meet would be output once per
                // edge.
                if (xb != dernierX()) {
                    AjouterGauche(cf, xb, yb);
                    px = xb;
                }
            };
            auto droiteCf = [&] {
                if (xb != dernierX()) {
                    AjouterDroite(cf, xb, yb);
                    px = xb;
                }
            };
            switch (classe) {
            // Class 8 starts an outer boundary, with only the right above inside; class 7 starts
            // one around an empty region, with only the right above outside. Both leave the
            // horizontal open, so the next contributing edge continues in cf.
            case 7:
            case 8:
                dessus = NouveauContour(xb, yb);
                px = xb;
                pxDe = nullptr;
                cf = dessus;
                break;
            case 4:
                droiteCf();
                dessus = cf;
                cf = -1;
                break;
            case 2:
                AjouterGauche(dessous, xb, yb);
                px = xb;
                pxDe = nullptr;
                cf = dessous;
                break;
            case 1:
                // The horizontal reaches the edge that closes it from below: the point ends cf,
                // and cf joins the contour of that edge, or closes if it is the same one.
                gaucheCf();
                FusionDroite(cf, dessous);
                cf = -1;
                break;
            case 11:
                gaucheCf();
                dessus = cf;
                cf = -1;
                break;
            case 13:
                AjouterDroite(dessous, xb, yb);
                px = xb;
                pxDe = nullptr;
                cf = dessous;
                dessous = -1;
                break;
            case 14:
                droiteCf();
                FusionGauche(cf, dessous);
                cf = -1;
                dessous = -1;
                break;
            // Classes 6 and 9 have two opposite quadrants inside. The contour below is finished
            // and a new one starts at the same point, so the results touch there instead of
            // crossing.
            case 6:
                droiteCf();
                FusionGauche(cf, dessous);
                dessous = -1;
                dessus = NouveauContour(xb, yb);
                cf = dessus;
                break;
            case 9:
                gaucheCf();
                FusionDroite(cf, dessous);
                dessous = -1;
                dessus = NouveauContour(xb, yb);
                cf = dessus;
                break;
            case 10:
            case 5:
                // Both sides keep their state across the line, so a point is needed only where the
                // bound turns from one edge to the next. Class 10 has the inside on the right and
                // extends the left end, class 5 the right end.
                if (e->by == yb) {
                    if (classe == 10)
                        AjouterGauche(dessous, xb, yb);
                    else
                        AjouterDroite(dessous, xb, yb);
                    px = xb;
                    pxDe = nullptr;
                } else {
                    pxDe = e;
                }
                dessus = dessous;
                break;
            default:
                break;
            }
        }

        // 4. Edges that end here leave; the others get their x at the top.
        // 5. In the same pass, the crossings within the scanbeam, found by
        // inserting the bundles one by one into a list sorted by their x at
        // the top.
        st.clear();
        it.clear();
        tetes.clear();
        int32_t debutGroupe = 0;
        size_t k = 0;
        for (size_t i = 0; i < aet.size(); ++i) {
            TArete* e = aet[i];
            if (e->ty == yb) {
                // When the head of a bundle ends while its tails go on, the nearest tail inherits
                // its output. With a, b and head c, the end of c makes b the new head because a is
                // still a tail; with only b and c, b becomes a free edge.
                if (e->bstate[kDessous] == kTete && k > 0) {
                    TArete* p = aet[k - 1];
                    if (p->bstate[kDessous] == kQueue) {
                        p->outp[kDessous] = e->outp[kDessous];
                        p->bstate[kDessous] = kLibre;
                        if (k > 1 && aet[k - 2]->bstate[kDessous] == kQueue)
                            p->bstate[kDessous] = kTete;
                    }
                }
                continue;
            }
            e->xt = EstimerX(*e, yt);
            const size_t place = k;
            // The table is compacted in place: k counts the edges kept and does not exceed i, so
            // no unread entry is overwritten.
            aet[k++] = e;
            // Only bundle heads and free edges take part in the crossings; a tail follows its
            // head, as coincident edges cross others at the same point.
            if (dernier || e->bstate[kDessus] == kQueue)
                continue;
            // Range of this bundle in the compacted table: from just after the previous head up to
            // the edge itself. It is used after the crossings to move the bundle whole.
            e->groupe = debutGroupe;
            e->index = static_cast<int32_t>(place);
            debutGroupe = static_cast<int32_t>(place + 1);
            e->rang = static_cast<int32_t>(tetes.size());
            tetes.push_back(e);
            size_t j = st.size();
            // Edges arrive in their order at the bottom, so each one already listed that lies
            // strictly to the right at the top has been crossed on the way. Equal positions at the
            // top are left for the next height.
            while (j > 0 && ComparerX(*e, e->xt, *st[j - 1], st[j - 1]->xt, yt) < 0) {
                TArete* l = st[j - 1];
                const i128 d =
                    static_cast<i128>(l->dxe) * e->dye - static_cast<i128>(l->dye) * e->dxe;
                // Parallel lines have no crossing point and would divide by zero. Example of the
                // computation: l from (0,0) to (10,10) and e from (10,0) to (0,10) give d = 200, t
                // = 100, nx = ny = 1000, hence the point (5,5).
                if (d != 0) {
                    // Crossing of the lines of l and e, exact, then rounded.
                    const i128 t = static_cast<i128>(e->bx - l->bx) * e->dye -
                                   static_cast<i128>(e->by - l->by) * e->dxe;
                    i128 nx = static_cast<i128>(l->bx) * d + static_cast<i128>(l->dxe) * t;
                    i128 ny = static_cast<i128>(l->by) * d + static_cast<i128>(l->dye) * t;
                    i128 dd = d;
                    // ArrondirQuotient requires a positive denominator.
                    if (dd < 0) {
                        nx = -nx;
                        ny = -ny;
                        dd = -dd;
                    }
                    etape_ = "IT insertion";
                    // Keeps the crossing within the scanbeam, while the sort key holds the height
                    // before rounding: two crossings rounded to the same y are still taken in
                    // their true order.
                    const int64_t iy = std::clamp(ArrondirQuotient(ny, dd), yb, yt);
                    it.push_back({l, e, ArrondirQuotient(nx, dd), iy,
                                  static_cast<long double>(ny) / static_cast<long double>(dd)});
                }
                --j;
            }
            etape_ = "ST insertion";
            st.insert(st.begin() + static_cast<std::ptrdiff_t>(j), e);
        }
        aet.resize(k);
        if (dernier)
            break;
        if (!it.empty()) {
            std::stable_sort(
                it.begin(), it.end(),
                [](const TIntersection& a, const TIntersection& b) { return a.cle < b.cle; });
            for (size_t n = 0; n < it.size(); ++n) {
                // Each crossing swaps two neighbours: one whose edges are not
                // neighbours yet waits for a later one that makes them so.
                if (it[n].e0->rang + 1 != it[n].e1->rang) {
                    size_t m = n + 1;
                    // Looks for the first later crossing between current neighbours. Handling a
                    // pair that is not adjacent would classify the quadrants with an edge lying
                    // between them.
                    while (m < it.size() && it[m].e0->rang + 1 != it[m].e1->rang)
                        ++m;
                    if (m == it.size())
                        continue;
                    std::swap(it[n], it[m]);
                }
                TIntersection& x = it[n];
                TArete* e0 = x.e0;
                TArete* e1 = x.e1;
                const bool a0C = e0->bundle[kDessus][kClip], a0S = e0->bundle[kDessus][kSujet];
                const bool a1C = e1->bundle[kDessus][kClip], a1S = e1->bundle[kDessus][kSujet];
                if ((a0C || a0S) && (a1C || a1S)) {
                    int32_t p = e0->outp[kDessus];
                    int32_t q = e1->outp[kDessus];
                    // Tells whether the wedge between the two edges below the crossing is inside
                    // the clip: e0 is a left edge, or e1 is a right edge, or neither belongs to
                    // the clip and both lie inside it. inS is the same for the subject.
                    const bool inC = (a0C && !e0->bside[kClip]) || (a1C && e1->bside[kClip]) ||
                                     (!a0C && !a1C && e0->bside[kClip] && e1->bside[kClip]);
                    const bool inS = (a0S && !e0->bside[kSujet]) || (a1S && e1->bside[kSujet]) ||
                                     (!a0S && !a1S && e0->bside[kSujet] && e1->bside[kSujet]);
                    // A difference uses the same rule as an intersection, as the clip sides
                    // already come from an inverted parity.
                    auto combiner = [this](bool c, bool s) {
                        switch (op_) {
                        case TOperationDecoupe::odOuExclusif:
                            return c != s;
                        case TOperationDecoupe::odUnion:
                            return c || s;
                        default:
                            return c && s;
                        }
                    };
                    // The quadrants are now the four wedges of the crossing: tr below, tl right,
                    // br left, bl above. Each is reached from the lower wedge by passing e1, e0 or
                    // both, hence the inversions by their bits.
                    const bool tr = combiner(inC, inS);
                    const bool tl = combiner(inC ^ a1C, inS ^ a1S);
                    const bool br = combiner(inC ^ a0C, inS ^ a0S);
                    const bool bl = combiner(inC ^ a1C ^ a0C, inS ^ a1S ^ a0S);
                    const int classe = tr + 2 * tl + 4 * br + 8 * bl;
                    const int64_t ix = x.x, iy = x.y;
                    // The crossing extends the output o at one end; `preneur`
                    // carries it on above, `autre` no longer does.
                    auto transmettre = [&](int32_t o, bool aDroite, TArete* preneur,
                                           TArete* autre) {
                        if (o < 0)
                            return;
                        if (aDroite)
                            AjouterDroite(o, ix, iy);
                        else
                            AjouterGauche(o, ix, iy);
                        preneur->outp[kDessus] = o;
                        autre->outp[kDessus] = -1;
                    };
                    // A maximum joins p and q (on the left: q becomes a
                    // hole); with `minimum`, a new contour starts there too.
                    auto joindre = [&](bool aGauche, bool minimum) {
                        if (p < 0 || q < 0)
                            return;
                        // The crossing point is added once, at the end of p that becomes the seam:
                        // its right end when p comes before q, its left end when p comes after.
                        if (aGauche) {
                            AjouterDroite(p, ix, iy);
                            FusionGauche(p, q);
                        } else {
                            AjouterGauche(p, ix, iy);
                            FusionDroite(p, q);
                        }
                        e0->outp[kDessus] = minimum ? NouveauContour(ix, iy) : -1;
                        e1->outp[kDessus] = e0->outp[kDessus];
                    };
                    switch (classe) {
                    case 7:
                    case 8:
                        e0->outp[kDessus] = NouveauContour(ix, iy);
                        e1->outp[kDessus] = e0->outp[kDessus];
                        break;
                    // In classes 4 and 11 the boundary lies on the left: it arrives by e0 and
                    // leaves by e1. In classes 2 and 13 it lies on the right and passes from e1 to
                    // e0. The second argument says at which end the point goes.
                    case 4:
                        transmettre(p, true, e1, e0);
                        break;
                    case 11:
                        transmettre(p, false, e1, e0);
                        break;
                    case 2:
                        transmettre(q, false, e0, e1);
                        break;
                    case 13:
                        transmettre(q, true, e0, e1);
                        break;
                    case 1:
                        joindre(false, false);
                        break;
                    case 14:
                        joindre(true, false);
                        break;
                    case 6:
                        joindre(true, true);
                        break;
                    case 9:
                        joindre(false, true);
                        break;
                    default:
                        break;
                    }
                }
                // The side of an edge is the parity on its left. After the crossing e0 lies on the
                // other side of e1, so each edge flips its side for the operands the other one
                // belongs to, even when nothing was output.
                if (a0C)
                    e1->bside[kClip] ^= 1;
                if (a1C)
                    e0->bside[kClip] ^= 1;
                if (a0S)
                    e1->bside[kSujet] ^= 1;
                if (a1S)
                    e0->bside[kSujet] ^= 1;
                // Keeps tetes in the current left-to-right order and rang equal to the place in
                // it, which the neighbour test of the following crossings depends on.
                std::swap(tetes[e0->rang], tetes[e1->rang]);
                std::swap(e0->rang, e1->rang);
            }
            // The active table in the new order, each bundle whole.
            fusion.clear();
            for (TArete* t : tetes)
                for (int32_t i = t->groupe; i <= t->index; ++i)
                    fusion.push_back(aet[i]);
            // Swapped only now, since groupe and index refer to positions in the old order.
            aet.swap(fusion);
        }

        // 6. Edges that end at the top hand over to the next edge of their
        // bound; the others keep on.
        for (TArete*& e : aet) {
            TArete* suivante = e->succ;
            // The successor starts where this edge ends, so it takes the same place and the table
            // stays sorted. What was above the old edge becomes the state below the new one at the
            // next height.
            if (e->ty == yt && suivante != nullptr) {
                suivante->outp[kDessous] = e->outp[kDessus];
                suivante->bstate[kDessous] = e->bstate[kDessus];
                suivante->bundle[kDessous][kClip] = e->bundle[kDessus][kClip];
                suivante->bundle[kDessous][kSujet] = e->bundle[kDessus][kSujet];
                suivante->xb = static_cast<double>(suivante->bx);
                e->outp[kDessus] = -1;
                e = suivante;
            } else {
                e->outp[kDessous] = e->outp[kDessus];
                e->bstate[kDessous] = e->bstate[kDessus];
                e->bundle[kDessous][kClip] = e->bundle[kDessus][kClip];
                e->bundle[kDessous][kSujet] = e->bundle[kDessus][kSujet];
                // The estimate at the top is the one at the bottom of the next scanbeam; an edge
                // ending there without successor stays one more turn, for its final point to be
                // classified.
                e->xb = e->xt;
                e->outp[kDessus] = -1;
            }
        }
    }
}

// Collects the live contours; those merged into another are skipped, since their vertices belong
// to the chain of their proxy. Chains of fewer than three points enclose nothing and are dropped.
Tmarvolep_polygon TDecoupe::Resultat() {
    Tmarvolep_polygon r;
    std::vector<Tmarvolep_vertex> chaine;
    // Newest contour first.
    for (size_t n = sorties_.size(); n-- > 0;) {
        const TSortie& s = sorties_[n];
        if (s.proxy != static_cast<int32_t>(n))
            continue;
        chaine.clear();
        for (int32_t v = s.gauche; v >= 0; v = sommets_[v].suivant)
            chaine.push_back(
                {static_cast<int32_t>(sommets_[v].x), static_cast<int32_t>(sommets_[v].y)});
        if (chaine.size() < 3)
            continue;
        // Chains run from left end to right end and are output in the opposite direction. The
        // square of side 10 alone in a union has the chain (10,10), (0,10), (0,0), (10,0) and
        // comes out as (10,0), (0,0), (0,10), (10,10), with a negative signed area.
        std::reverse(chaine.begin(), chaine.end());
        etape_ = "hole flag table creation";
        // Pushed together with the contour: hole and contour are parallel lists and must keep the
        // same length.
        r.hole.push_back(s.trou ? 1 : 0);
        etape_ = "vertex creation";
        r.contour.push_back({chaine});
    }
    return r;
}

} // namespace

void marvolep_clip(TOperationDecoupe operation, const Tmarvolep_polygon& subject,
                   const Tmarvolep_polygon& clip, Tmarvolep_polygon& result) {
    // The result is built apart and moved in last, so result may be the same object as subject or
    // clip, and it is unchanged if the clipping raises an exception.
    TDecoupe d(operation);
    Tmarvolep_polygon r = d.Executer(subject, clip);
    result = std::move(r);
}

// Leaves an empty polygon that can be filled again; shrink_to_fit asks the vectors to give back
// their memory, which clear alone does not.
void marvolep_free(Tmarvolep_polygon& polygon) {
    polygon.hole.clear();
    polygon.hole.shrink_to_fit();
    polygon.contour.clear();
    polygon.contour.shrink_to_fit();
}

Tmarvolep_polygon marvolep_new() {
    return {};
}

namespace {

// Raises EIndexListe unless index is in [0, nombre), so that the vector accesses that follow it
// stay in range.
void VerifierIndex(int index, int nombre) {
    if (index < 0 || index >= nombre)
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(index, nombre));
}

} // namespace

// Replaces the whole content by n contours without vertices, none of them a hole. To be called
// before marvolep_set_contour, which only accepts existing indices.
void marvolep_set_contours(int n, Tmarvolep_polygon& polygon) {
    if (n < 0)
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(n, 0));
    try {
        polygon.hole.assign(static_cast<size_t>(n), 0);
        polygon.contour.assign(static_cast<size_t>(n), {});
    } catch (const std::bad_alloc&) {
        throw EDecoupe("contour creation");
    }
}

// Gives the contour its hole flag and num_vertices vertices at (0, 0), dropping those it had;
// marvolep_set_vertex then fills them one by one.
void marvolep_set_contour(int index, int hole, int num_vertices, Tmarvolep_polygon& polygon) {
    VerifierIndex(index, polygon.num_contours());
    if (num_vertices < 0)
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(num_vertices, 0));
    polygon.hole[index] = hole;
    try {
        polygon.contour[index].vertex.assign(static_cast<size_t>(num_vertices), {});
    } catch (const std::bad_alloc&) {
        throw EDecoupe("vertex creation");
    }
}

void marvolep_set_vertex(int contour, int index, int32_t x, int32_t y, Tmarvolep_polygon& polygon) {
    VerifierIndex(contour, polygon.num_contours());
    auto& v = polygon.contour[contour].vertex;
    VerifierIndex(index, static_cast<int>(v.size()));
    v[index] = {x, y};
}

// Both indices are checked before anything is written, so x and y keep their values when an
// exception is raised.
void marvolep_get_vertex(int contour, int index, const Tmarvolep_polygon& polygon, int32_t& x,
                         int32_t& y) {
    VerifierIndex(contour, polygon.num_contours());
    const auto& v = polygon.contour[contour].vertex;
    VerifierIndex(index, static_cast<int>(v.size()));
    x = v[index].x;
    y = v[index].y;
}

// Half the sum of the cross products of consecutive vertices, the last one joined to the first.
// The square (0,0), (10,0), (10,10), (0,10) gives 0 + 100 + 100 + 0, so an area of 100; the
// reverse order gives -100. A contour without vertices gives 0.
double AireSignee(const Tmarvolep_vertex_list& contour) {
    const auto& v = contour.vertex;
    const size_t n = v.size();
    long double s = 0;
    for (size_t i = 0; i < n; ++i) {
        const Tmarvolep_vertex& a = v[i];
        const Tmarvolep_vertex& b = v[(i + 1) % n];
        // Each cross product of 32-bit coordinates fits in 64 bits; only the sum needs the wider
        // floating type.
        s += static_cast<long double>(static_cast<int64_t>(a.x) * b.y -
                                      static_cast<int64_t>(b.x) * a.y);
    }
    return static_cast<double>(s / 2);
}

// The direction of the contours does not matter: the flag alone decides whether an area is added
// or subtracted. A 10 by 10 outer contour with a 4 by 4 hole gives 100 - 16 = 84.
double AireNette(const Tmarvolep_polygon& polygon) {
    double s = 0;
    for (size_t c = 0; c < polygon.contour.size(); ++c) {
        const double a = std::fabs(AireSignee(polygon.contour[c]));
        s += polygon.hole[c] ? -a : a;
    }
    return s;
}

namespace {

// A shape with its bounding box, kept beside it so that the merges need not go over the vertices
// again.
struct TOperande {
    Tmarvolep_polygon poly;
    TBoite boite;
};

TBoite BoitePolygone(const Tmarvolep_polygon& p) {
    TBoite b{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(),
             std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
    for (const auto& c : p.contour) {
        const TBoite bc = BoiteContour(c);
        b.xmin = std::min(b.xmin, bc.xmin);
        b.ymin = std::min(b.ymin, bc.ymin);
        b.xmax = std::max(b.xmax, bc.xmax);
        b.ymax = std::max(b.ymax, bc.ymax);
    }
    return b;
}

// Joins two operands, consuming both. When the boxes are disjoint the contours are simply put side
// by side, and apresUnion is not called since no clipping took place; this is correct only because
// each operand is already in the clipper's form.
TOperande Unir(TOperande a, TOperande b, const std::function<void()>& apresUnion) {
    TOperande r;
    r.boite = {std::min(a.boite.xmin, b.boite.xmin), std::min(a.boite.ymin, b.boite.ymin),
               std::max(a.boite.xmax, b.boite.xmax), std::max(a.boite.ymax, b.boite.ymax)};
    if (!SeChevauchent(a.boite, b.boite)) {
        r.poly = std::move(a.poly);
        r.poly.contour.insert(r.poly.contour.end(), std::make_move_iterator(b.poly.contour.begin()),
                              std::make_move_iterator(b.poly.contour.end()));
        r.poly.hole.insert(r.poly.hole.end(), b.poly.hole.begin(), b.poly.hole.end());
        return r;
    }
    marvolep_clip(TOperationDecoupe::odUnion, a.poly, b.poly, r.poly);
    if (apresUnion)
        apresUnion();
    return r;
}

// Unites ops[debut, fin) by halves, so that each shape goes through about log2(n) merges instead
// of the accumulated result being clipped again for each shape. The range must not be empty; its
// entries are reordered and moved from.
TOperande UnionPlage(std::vector<TOperande>& ops, size_t debut, size_t fin,
                     const std::function<void()>& apresUnion) {
    if (fin - debut == 1)
        return std::move(ops[debut]);
    // Split along the longer side of the box of the centres.
    int64_t xmin = std::numeric_limits<int64_t>::max(), xmax = std::numeric_limits<int64_t>::min();
    int64_t ymin = xmin, ymax = xmax;
    for (size_t i = debut; i < fin; ++i) {
        const TBoite& b = ops[i].boite;
        // Sums of the two sides, twice the centre: the order is the same and no division is
        // needed.
        const int64_t cx = b.xmin + b.xmax, cy = b.ymin + b.ymax;
        xmin = std::min(xmin, cx);
        xmax = std::max(xmax, cx);
        ymin = std::min(ymin, cy);
        ymax = std::max(ymax, cy);
    }
    const bool enX = xmax - xmin >= ymax - ymin;
    const size_t milieu = debut + (fin - debut) / 2;
    // Puts the half with the smaller centres first without a full sort. Neighbouring shapes then
    // merge early, and distant groups have a better chance of disjoint boxes. Five shapes split
    // into two and three.
    std::nth_element(ops.begin() + static_cast<std::ptrdiff_t>(debut),
                     ops.begin() + static_cast<std::ptrdiff_t>(milieu),
                     ops.begin() + static_cast<std::ptrdiff_t>(fin),
                     [enX](const TOperande& a, const TOperande& b) {
                         return enX ? a.boite.xmin + a.boite.xmax < b.boite.xmin + b.boite.xmax
                                    : a.boite.ymin + a.boite.ymax < b.boite.ymin + b.boite.ymax;
                     });
    TOperande gauche = UnionPlage(ops, debut, milieu, apresUnion);
    TOperande droite = UnionPlage(ops, milieu, fin, apresUnion);
    return Unir(std::move(gauche), std::move(droite), apresUnion);
}

} // namespace

Tmarvolep_polygon UnionEquilibree(std::vector<Tmarvolep_polygon> formes,
                                  const std::function<void()>& apresUnion) {
    std::vector<TOperande> ops;
    ops.reserve(formes.size());
    // True when exactly one shape has contours, the case in which no merge will follow.
    const bool seul = std::count_if(formes.begin(), formes.end(), [](const Tmarvolep_polygon& f) {
                          return !f.contour.empty();
                      }) == 1;
    for (auto& f : formes) {
        if (f.contour.empty())
            continue;
        TOperande o;
        // Every shape that takes part in a union is first put in the
        // clipper's form (outer contours and holes flagged, none crossing or
        // touching itself), as a merge would leave it: operands joined
        // without clipping keep that form. A lone plain contour is merged
        // with nothing and stays as it is.
        if (seul && f.contour.size() == 1)
            o.poly = std::move(f);
        else
            marvolep_clip(TOperationDecoupe::odUnion, f, Tmarvolep_polygon{}, o.poly);
        // A shape without area can come out of the clipper empty. It is left out here, so
        // BoitePolygone is not given a polygon without contours.
        if (o.poly.contour.empty())
            continue;
        o.boite = BoitePolygone(o.poly);
        ops.push_back(std::move(o));
    }
    if (ops.empty())
        return {};
    return UnionPlage(ops, 0, ops.size(), apresUnion).poly;
}

TPolygone::TPolygone() : m_pPoly(marvolep_new()) {}

void TPolygone::Libere() {
    marvolep_free(m_pPoly);
}

// Prepares a single contour of nvertices vertices, discarding what the polygon held; AddVertex
// then fills contour 0.
void TPolygone::SetProperties(int hole_flag, int nvertices) {
    m_nHoleFlag = hole_flag;
    m_nNumVertices = nvertices;
    marvolep_set_contours(1, m_pPoly);
    marvolep_set_contour(0, hole_flag, nvertices, m_pPoly);
}

// Writes at the current position and then advances. One vertex more than announced raises
// EIndexListe, and the position does not move.
void TPolygone::AddVertex(int32_t x, int32_t y) {
    marvolep_set_vertex(0, m_nVertex, x, y, m_pPoly);
    ++m_nVertex;
}

void TPolygone::GetVertex(int ncont, int vertex, int32_t& x, int32_t& y) const {
    marvolep_get_vertex(ncont, vertex, m_pPoly, x, y);
}

// Also sets m_nVertex, the position used by AddVertex, to the vertex read; GetVertex leaves it
// alone.
Tmarvolep_vertex TPolygone::GetVertexPoint(int ncont, int vertex) {
    Tmarvolep_vertex p;
    marvolep_get_vertex(ncont, vertex, m_pPoly, p.x, p.y);
    m_nVertex = vertex;
    return p;
}

// An index out of range gives 0 instead of an exception, unlike the vertex accessors. The count
// returned is also kept in m_nNumVertices.
int TPolygone::GetNumVertices(int ncont) {
    if (ncont < 0 || ncont >= m_pPoly.num_contours()) {
        m_nNumVertices = 0;
        return 0;
    }
    m_nNumVertices = m_pPoly.contour[ncont].num_vertices();
    return m_nNumVertices;
}

// Leaves both operands unchanged and returns a new polygon owned by the caller. Its vertex count
// is that of the first contour, 0 when the union is empty, and its hole flag is copied from this
// polygon; the flags of the individual contours are in m_pPoly.
std::unique_ptr<TPolygone> TPolygone::Union(const TPolygone& Clip) const {
    auto r = std::make_unique<TPolygone>();
    marvolep_clip(TOperationDecoupe::odUnion, m_pPoly, Clip.m_pPoly, r->m_pPoly);
    r->m_nNumContours = r->m_pPoly.num_contours();
    r->m_nNumVertices = r->m_nNumContours > 0 ? r->m_pPoly.contour[0].num_vertices() : 0;
    r->m_nHoleFlag = m_nHoleFlag;
    return r;
}

} // namespace cam
