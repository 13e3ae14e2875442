/*
 * Routes the links of a board face on a cell grid, one pad at a time. Each pad sends for a wave
 * from the copper its group already has; when the wave reaches the pad, the path is traced back,
 * its corners are cut and its runs become obstacles for the other groups. Router builds the grid
 * origin first, then the fixed obstacles, then the pads, and adds tracks to the board only once
 * the whole face has been worked through. A refusal travels as an EArret, caught at the entry
 * points and turned into a message and a false result. The trials at the end repeat the routing
 * with the links shuffled.
 */
#include "board/nets/autorouter.h"

#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/version.h"
#include "foundation/wait_progress.h"
#include "model/board_nets.h"
#include "model/component.h"
#include "model/ground_planes.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <new>
#include <random>
#include <stdexcept>
#include <unordered_map>

namespace nets {

using model::TComposant;
using model::TFace;
using model::TGuide;
using model::TPastille;
using model::TPoint;
using model::TVardo;

// Track widths in hundredths of a millimetre: 20 is 0.20 mm, 500 is 5.00 mm. The steps are uneven
// after 180. Largeur clamps its index to 0..24, so a change of length here must be followed there.
const int32_t kLargeursRoutage[25] = {20,  30,  40,  50,  60,  70,  80,  90,  100,
                                      110, 120, 130, 140, 150, 160, 170, 180, 200,
                                      220, 250, 300, 350, 400, 450, 500};

// The grid step in hundredths of a millimetre, each one half of the step before. An index out of
// range takes the nearest end: 7 gives 15.875. As every step divides 254 exactly, the points of a
// 2.54 mm grid fall on whole cells.
double RoutingSettings::Pas() const {
    static const double pas[5] = {254, 127, 63.5, 31.75, 15.875};
    return pas[std::clamp(IndexPas, 0, 4)];
}

// Unlike Pas and Largeur, an index out of range is not clamped to the nearest entry: it gives the
// widest gap, 254, on either side.
double RoutingSettings::Ecart() const {
    static const double ecart[6] = {254, 127, 63.5, 31.75, 15.875, 7.9375};
    return IndexEcart >= 0 && IndexEcart <= 5 ? ecart[IndexEcart] : 254;
}

int32_t RoutingSettings::Largeur() const {
    return kLargeursRoutage[std::clamp(IndexLargeur, 0, 24)];
}

std::string MessageArretRoutage(const std::string& raison) {
    return raison + "\r\rLe routage automatique est stoppé.\r\r" +
           "Voir l'aide ( rubrique Conseils de routage ) pour plus d'informations.";
}

namespace {

// A stop of the face: its reason.
class EArret : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A grid byte is one of these four codes or, from 4 to 255, the number of a wave step.
// PropagerOnde and RemonterChemin compare against 3 and 4 directly, so the codes must stay below 4
// with kLibre the highest.
constexpr uint8_t kGoal = 0;
constexpr uint8_t kGroupe = 1;
constexpr uint8_t kBloque = 2;
constexpr uint8_t kLibre = 3;
// The steps of the directions 1 to 8: 1 to 4 are orthogonal, 5 to 8 diagonal, and 0 stands for no
// direction. The order is relied on by Diagonale, AxeCommun and the loops that stop at nd_, which
// is 4 or 8.
constexpr int kDx[9] = {0, 1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDy[9] = {0, 0, 0, -1, 1, 1, -1, 1, -1};
// A path that needs more straight runs than this is given up by RemonterChemin and its pad counts
// as failed.
constexpr int kRunsMax = 45;
constexpr const char* kGrilleTropGrande = "La grille de calcul est trop grande pour le routage.";

// Also false for direction 0, which the first vertex of a path carries.
bool Diagonale(int d) {
    return d >= 5;
}

// The common axis of two diagonals; 0 when they have none.
int AxeCommun(int a, int b) {
    // Ordering the pair leaves four cases to test. Example: 8 and 6 become 6 and 8, the steps
    // (1,-1) and (-1,-1), which share the axis (0,-1), direction 3.
    if (a > b)
        std::swap(a, b);
    if (a == 5 && b == 6)
        return 1;
    if (a == 5 && b == 7)
        return 4;
    if (a == 6 && b == 8)
        return 3;
    if (a == 7 && b == 8)
        return 2;
    // Opposite diagonals (5 with 8, 6 with 7), equal ones and orthogonal directions end here.
    return 0;
}

// The local date. The ten characters and their terminator fit the buffer of 16.
std::string DateJour() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char texte[16];
    std::strftime(texte, sizeof texte, "%d/%m/%Y", &tm);
    return texte;
}

// The shape code that Pastille switches on: 0 is drawn as a disc, 1 as a centred rectangle, 7 to
// 10 as rectangles shifted to +x, -x, -y and +y. A shape not listed is treated as round, with its
// L as diameter.
uint8_t CodeForme(model::TForme f) {
    using model::TForme;
    switch (f) {
    case TForme::fRect:
    case TForme::fRA:
    case TForme::fCarre:
    case TForme::fEli:
        return 1;
    case TForme::fExcReG:
    case TForme::fExcRaG:
        return 7;
    case TForme::fExcReD:
    case TForme::fExcRaD:
        return 8;
    case TForme::fExcReB:
    case TForme::fExcRaB:
        return 9;
    case TForme::fExcReH:
    case TForme::fExcRaH:
        return 10;
    default:
        return 0;
    }
}

// A vertex of a path. d and l describe the run that arrives at it: its direction in kDx and kDy
// and its length. The first vertex has no such run and keeps 0 for both. Lengths are in cells,
// except inside SimplifierChemin where they are in half cells.
struct TSommet {
    int32_t x = 0;
    int32_t y = 0;
    int d = 0;
    int32_t l = 0;
};

// The grid and everything one face works with.
class TRouteur {
public:
    // An obstacle bars the cells nearer than its half width, the whole gap
    // and half a track: the tracks keep the gap asked for, not half of it.
    TRouteur(TVardo& vd, const RoutingSettings& r, TFace face)
        : vd_(vd), r_(r), face_(face), P_(r.Pas()), cE_(r.Ecart() / r.Pas()),
          cW_(r.Largeur() / r.Pas()), nd_(r.Autoriser45 ? 8 : 4) {}

    void Placer(const model::TTaille& boite, bool bordures);
    // The nearest cell. P_ can be fractional, so the rounding also brings a point that Point
    // rounded back to the cell it came from: with a step of 63.5, cell 1 lies at 64, and 64 / 63.5
    // rounds to 1.
    int32_t Cellule(int32_t v, int32_t origine) const {
        return static_cast<int32_t>(std::nearbyint((v - origine) / P_));
    }
    // The reverse of Cellule, in board units. The product is rounded before the origin is added,
    // so the error stays within half a unit and does not grow along a track.
    TPoint Point(int32_t cx, int32_t cy) const {
        return {static_cast<int32_t>(std::nearbyint(cx * P_)) + ox_,
                static_cast<int32_t>(std::nearbyint(cy * P_)) + oy_};
    }
    TPoint CelluleDe(TPoint p) const { return {Cellule(p.X, ox_), Cellule(p.Y, oy_)}; }

    // Needs the origin that Placer sets. A half width of cW_ goes in with group 0 and Sc 0, the
    // mark by which Router later tells these from the tracks to add to the board. They must come
    // before the first run is made, as they are drawn only once.
    void AjouterObstacle(TPoint a, TPoint b) {
        const TPoint ca = CelluleDe(a), cb = CelluleDe(b);
        segs_.push_back({ca.X, ca.Y, cb.X, cb.Y, cW_, 0, 0, 0});
    }
    // The pad of a link end; false when none lies there.
    void AjouterPast(const TPastille& pa, bool avecLien, int32_t groupe, uint8_t etat);
    void RouterPastilles(foundation::IFenetreAttente* attente);
    // How each pad's grid is made: from the grid of the fixed obstacles and
    // of the runs marked as they were made, or drawn whole again (the
    // reference), or both and compared (the comparison routes on the
    // reference's grid).
    enum class TMarquage { Suivi, Reference, Comparaison };
    // To be set before RouterPastilles, which allocates only the grids its mode uses.
    TMarquage marquage_ = TMarquage::Suivi;
    // The number of pads whose two grids differed, counted in Comparaison only; 0 means that both
    // ways of marking agreed throughout.
    int grillesDifferentes_ = 0;

    // In routing order. parCellule_ holds indices into this list, with at most one pad per cell.
    std::vector<TPast> pasts_;
    // The fixed obstacles, then the runs in the order they were made. The chains of maillons_ and
    // tronconsDuGroupe_ keep indices into it and read a higher index as a later run, so entries
    // must not be removed or reordered.
    std::vector<TSeg> segs_;
    std::unordered_map<int64_t, std::size_t> parCellule_;
    int32_t NX_ = 0, NY_ = 0, ox_ = 0, oy_ = 0;

    // One key per pair of coordinates. The cast of y to unsigned keeps the sign bits of a negative
    // y out of the half that holds x. Router uses it for board positions as well as for cells.
    static int64_t Cle(int32_t x, int32_t y) {
        return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y);
    }

private:
    // No bounds are tested. The drawings clip to the inner part, and the wave relies on the barred
    // outer ring to stay inside. Cells of one x lie next to each other in memory, so loops run
    // with y innermost.
    uint8_t& G(int32_t x, int32_t y) {
        return grille_[static_cast<std::size_t>(x) * static_cast<std::size_t>(NY_) +
                       static_cast<std::size_t>(y)];
    }
    bool Dedans(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < NX_ && y < NY_; }
    std::size_t Indice(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(NY_) +
               static_cast<std::size_t>(y);
    }
    // The drawings call f(x, y) on each cell they cover inside the inner
    // part of the grid, in their order.
    template <class F> void Disque(int32_t cx, int32_t cy, double r, F&& f) const;
    template <class F> void Ligne(const TSeg& s, double h, bool bloque, F&& f) const;
    void Rectangle(int32_t x1, int32_t x2, int32_t y1, int32_t y2, uint8_t v);
    void Pastille(const TPast& p, double a, double b, uint8_t v);
    // A segment as the pads of a group see it: its copper (value 1) when it
    // is the group's, else the cells it bars with its clearance.
    template <class F> void Cuivre(const TSeg& s, F&& f) const {
        // For a run, whose Sdl is half a track, this radius is 0: only the cells of the centre
        // line become copper, so a new track joins the old one on its axis.
        Ligne(s, s.Sdl - cW_ / 2, false, f);
    }
    template <class F> void Zone(const TSeg& s, F&& f) const {
        // For a run this radius is cE_ + cW_, the distance from axis to axis of two tracks of the
        // same width with the gap between their edges.
        Ligne(s, s.Sdl + cE_ + cW_ / 2, true, f);
    }
    bool RouterPastille(std::size_t k);
    void Remplir();
    void VerifierSegment(const TSeg& s) const;
    // Segments debut and after drawn on the grid, seen from the group routed.
    void MarquerSegments(std::size_t debut, int32_t groupe);
    // The grid of the fixed obstacles and of every run made so far, seen
    // from the group routed: the runs of the other groups bar their cells,
    // those of the group are its copper, the later segment winning where
    // they meet, as when the whole grid is drawn.
    void MarquerSuivi(int32_t groupe);
    // A new run: its barred cells join the grid of the runs made.
    void MarquerTroncon(std::size_t indice);
    // The last run of another group than groupe barring cell c; -1: none.
    int64_t DernierAutre(std::size_t c, int32_t groupe) const;
    bool PropagerOnde();
    bool RemonterChemin(const TPast& p, std::vector<TSommet>& chemin);
    void SimplifierChemin(std::vector<TSommet>& chemin);
    bool CoupeLibre(int32_t x, int32_t y, int axe, int32_t n);

    TVardo& vd_;
    const RoutingSettings& r_;
    TFace face_;
    // The step in board units, then the gap and the track width in cells. With a step of 63.5, a
    // gap of 127 gives cE_ = 2.
    double P_, cE_, cW_;
    int nd_;
    // The working grid of the pad being routed. The wave writes its numbers into it, so it is made
    // again for each pad that is routed.
    std::vector<uint8_t> grille_;
    // The fill and the fixed obstacles; the same with every run made barring
    // its cells.
    std::vector<uint8_t> base_;
    // Cells only ever become kBloque here, whichever group made the run. MarquerSuivi lifts the
    // bars of the routed group on its own copy.
    std::vector<uint8_t> suivi_;
    // The runs barring each cell, latest first: a chain of maillons_ per
    // cell, from premier_ (-1 ends it).
    std::vector<int32_t> premier_;
    // seg is an index into segs_, suivant an index into maillons_.
    struct TMaillon {
        int32_t seg;
        int32_t suivant;
    };
    std::vector<TMaillon> maillons_;
    // The runs made by each group, in order.
    std::vector<std::vector<std::size_t>> tronconsDuGroupe_;
    std::vector<uint8_t> comparee_;
    std::vector<TSommet> chemin_;
    // The current and the next front of the wave, swapped at each step. Each cell takes two
    // entries, x then y.
    std::vector<int32_t> front_[2];
    // The number of the last connection made. The runs of one pad's path share it, and Router can
    // use it as track number.
    int32_t srMax_ = 0;
};

void TRouteur::Placer(const model::TTaille& b, bool bordures) {
    // Without borders the grid extends 25.4 mm beyond the pads on each side, 5080 in all, to leave
    // room for tracks around them.
    const double marge = bordures ? 0 : 5080;
    // The bounds are two end points of a range of steps, hence the + 1: 5080 of pads and 5080 of
    // margin at a step of 63.5 make 160 steps and 161 columns. The count stays a double until the
    // limit has been tested, so an enormous board cannot overflow the integers.
    const double nx = std::nearbyint((static_cast<double>(b.Xmax) - b.Xmin + marge) / P_) + 1;
    const double ny = std::nearbyint((static_cast<double>(b.Ymax) - b.Ymin + marge) / P_) + 1;
    // Three cells each way leave at least one inside the barred ring. Written as a negation, the
    // test also refuses a NaN.
    if (!(nx >= 3 && ny >= 3 && nx * ny <= 4.0e8))
        throw EArret(kGrilleTropGrande);
    NX_ = static_cast<int32_t>(nx);
    NY_ = static_cast<int32_t>(ny);
    const double x0 = bordures ? b.Xmin : b.Xmin - 2540.0;
    const double y0 = bordures ? b.Ymin : b.Ymin - 2540.0;
    // The origin on the 2.54 mm grid.
    ox_ = static_cast<int32_t>(std::nearbyint(254 * std::trunc(x0 / 254)));
    // Example: 1000 / 254 is 3.94, cut to 3, so the origin is 762.
    oy_ = static_cast<int32_t>(std::nearbyint(254 * std::trunc(y0 / 254)));
}

void TRouteur::AjouterPast(const TPastille& pa, bool avecLien, int32_t groupe, uint8_t etat) {
    const TPoint c = CelluleDe(pa.Pos);
    // The first pad on a cell wins. Router adds the ends of the links first, so its later pass
    // over every pad of the face cannot replace a pad that has a group by one without.
    if (parCellule_.count(Cle(c.X, c.Y)) != 0)
        return;
    const model::TDimPastille& d =
        avecLien ? (face_ == TFace::fCu ? pa.DimCu : pa.DimCo) : pa.DimFace(face_);
    TPast p;
    p.Cx = c.X;
    p.Cy = c.Y;
    p.Cf = CodeForme(d.Forme);
    // Half sizes in cells. A round pad takes L for both, as its H is not read.
    p.Cr1 = d.L / P_ / 2;
    p.Cr2 = p.Cf == 0 ? p.Cr1 : d.H / P_ / 2;
    p.Cn = groupe;
    // The state: 0 still to route, 1 joined to its group, 255 failed.
    p.Cc = etat;
    parCellule_.emplace(Cle(c.X, c.Y), pasts_.size());
    pasts_.push_back(p);
}

template <class F> void TRouteur::Disque(int32_t cx, int32_t cy, double r, F&& f) const {
    const auto poser = [&](int32_t x, int32_t y) {
        // The outer ring is left alone, so a drawing can neither leave the grid nor open its
        // border.
        if (x >= 1 && y >= 1 && x <= NX_ - 2 && y <= NY_ - 2)
            f(x, y);
    };
    // The centre is drawn even when the radius is 0. With a positive radius the loop below reaches
    // it a second time, so f must bear being called twice on a cell.
    poser(cx, cy);
    const int32_t k = std::max(0, static_cast<int32_t>(std::trunc(r)));
    for (int32_t i = -k; i <= k; ++i)
        for (int32_t j = -k; j <= k; ++j)
            if (static_cast<double>(i) * i + static_cast<double>(j) * j < r * r)
                poser(cx + i, cy + j);
}

void TRouteur::Rectangle(int32_t x1, int32_t x2, int32_t y1, int32_t y2, uint8_t v) {
    // Clipped to the inner part. A rectangle wholly outside it leaves an empty range and draws
    // nothing.
    x1 = std::max(x1, 1);
    y1 = std::max(y1, 1);
    x2 = std::min(x2, NX_ - 2);
    y2 = std::min(y2, NY_ - 2);
    for (int32_t x = x1; x <= x2; ++x)
        for (int32_t y = y1; y <= y2; ++y)
            G(x, y) = v;
}

void TRouteur::Pastille(const TPast& p, double a, double b, uint8_t v) {
    // Whole cells covered by a half size. The 0.01 keeps a cell lying exactly on the edge free:
    // 2.0 gives 1, 2.1 gives 2.
    const auto t = [](double u) { return std::max(0, static_cast<int32_t>(std::trunc(u - 0.01))); };
    const int32_t x = p.Cx, y = p.Cy;
    switch (p.Cf) {
    case 0:
        Disque(x, y, a, [&](int32_t i, int32_t j) { G(i, j) = v; });
        break;
    case 7:
        // The pad keeps its length of 2a but is shifted by 4a/5 along the axis. With a = 5 it
        // spans from x - t(1) = x to x + t(9) = x + 8. The next three cases do the same towards
        // the other sides.
        Rectangle(x - t(a / 5), x + t(9 * a / 5), y - t(b), y + t(b), v);
        break;
    case 8:
        Rectangle(x - t(9 * a / 5), x + t(a / 5), y - t(b), y + t(b), v);
        break;
    case 9:
        Rectangle(x - t(a), x + t(a), y - t(9 * b / 5), y + t(b / 5), v);
        break;
    case 10:
        Rectangle(x - t(a), x + t(a), y - t(b / 5), y + t(9 * b / 5), v);
        break;
    default:
        Rectangle(x - t(a), x + t(a), y - t(b), y + t(b), v);
        break;
    }
}

template <class F> void TRouteur::Ligne(const TSeg& s, double h, bool bloque, F&& f) const {
    const int32_t dx = s.Sx2 - s.Sx1, dy = s.Sy2 - s.Sy1;
    if (bloque) {
        // A single diagonal step has no cell strictly between its ends, so only the end discs draw
        // it. From (0,0) to (1,1), a radius under 1 would leave (1,0) and (0,1) free, and another
        // track could cross between them on the other diagonal. 1.1 bars both.
        if (std::abs(dx) == 1 && std::abs(dy) == 1 && h < 1.1)
            h = 1.1;
        // On a longer diagonal of n steps the cells beside it have a cross product of n. The limit
        // is about 0.8 * 1.414n = 1.13n, so they are barred and no diagonal slips across.
        if (h < 0.8)
            h = 0.8;
    }
    Disque(s.Sx1, s.Sy1, h, f);
    Disque(s.Sx2, s.Sy2, h, f);
    // With a radius of 0 the limit would be negative and nothing between the ends would be drawn.
    // 0.2 lets the cells on the axis through.
    const double hp = std::max(h, 0.2);
    const double len = std::hypot(dx, dy);
    const int32_t k = static_cast<int32_t>(std::trunc(hp)) + 1;
    const double borne = hp * len - 0.01;
    const auto essayer = [&](int32_t x, int32_t y) {
        // The cross product divided by the length is the distance of the cell from the axis.
        // Comparing it with hp * len spares the division, which also covers a segment of no
        // length.
        const double cross =
            static_cast<double>(x - s.Sx1) * dy - static_cast<double>(y - s.Sy1) * dx;
        if (std::fabs(cross) < borne)
            f(x, y);
    };
    // The scan follows the longer extent, strictly between the two ends, since the discs have
    // drawn the ends. k widens it across that direction by the half width, and the distance test
    // trims the excess.
    if (std::abs(dy) > std::abs(dx)) {
        const int32_t y1 = std::min(s.Sy1, s.Sy2), y2 = std::max(s.Sy1, s.Sy2);
        const int32_t x1 = std::min(s.Sx1, s.Sx2) - k, x2 = std::max(s.Sx1, s.Sx2) + k;
        for (int32_t y = std::max(y1 + 1, 1); y < y2 && y <= NY_ - 2; ++y)
            for (int32_t x = std::max(x1, 1); x <= x2 && x <= NX_ - 2; ++x)
                essayer(x, y);
    } else {
        const int32_t x1 = std::min(s.Sx1, s.Sx2), x2 = std::max(s.Sx1, s.Sx2);
        const int32_t y1 = std::min(s.Sy1, s.Sy2) - k, y2 = std::max(s.Sy1, s.Sy2) + k;
        for (int32_t x = std::max(x1 + 1, 1); x < x2 && x <= NX_ - 2; ++x)
            for (int32_t y = std::max(y1, 1); y <= y2 && y <= NY_ - 2; ++y)
                essayer(x, y);
    }
}

// Routes the pads in list order, each run made being an obstacle for the pads after it, so the
// order of the links changes the result. The state of each pad that has a group is left in Cc.
// Nothing is written to the board here, so an EArret leaves without a track added.
void TRouteur::RouterPastilles(foundation::IFenetreAttente* attente) {
    const std::size_t cellules = static_cast<std::size_t>(NX_) * static_cast<std::size_t>(NY_);
    try {
        grille_.assign(cellules, kLibre);
        if (marquage_ != TMarquage::Reference) {
            base_.assign(cellules, kLibre);
            suivi_.assign(cellules, kLibre);
            premier_.assign(cellules, -1);
        }
        if (marquage_ == TMarquage::Comparaison)
            comparee_.assign(cellules, kLibre);
        // The fronts grow as they need (the whole copper of a group can be
        // the first one).
        for (auto& f : front_)
            f.reserve(2 * 32 * static_cast<std::size_t>(std::max(NX_, NY_)));
    } catch (const std::bad_alloc&) {
        // Lack of memory is reported like any other refusal, as a grid too large.
        throw EArret(kGrilleTropGrande);
    }
    std::unordered_map<int32_t, int> parGroupe;
    int32_t groupes = 0;
    for (const TPast& p : pasts_) {
        ++parGroupe[p.Cn];
        groupes = std::max(groupes, p.Cn);
    }
    // Indexed by group number. Groups start at 1, so entry 0 stays empty.
    tronconsDuGroupe_.assign(static_cast<std::size_t>(groupes) + 1, {});
    bool fixes = false;
    for (std::size_t k = 0; k < pasts_.size(); ++k) {
        if (attente != nullptr)
            attente->Inc(1);
        // The request to stop is looked at between pads only: a wave that has begun runs to its
        // end.
        if (foundation::CalculInterrompu)
            throw EArret("Le routage a été interrompu par l'utilisateur (touche Echap).");
        TPast& p = pasts_[k];
        // Passes over the first pad of each group, which is its starting copper, and the pads that
        // have no link.
        if (p.Cc != 0 || p.Cn == 0)
            continue;
        // The other ends of the group fell on the same cell and were not added, so there is
        // nothing left to join.
        if (parGroupe[p.Cn] < 2) {
            p.Cc = 1;
            continue;
        }
        // Tested once, when a pad really needs a route. A pad on the outer ring would be
        // overwritten by the border that RouterPastille draws and the wave could not reach it.
        if (!fixes)
            for (const TPast& q : pasts_)
                if (q.Cx < 1 || q.Cy < 1 || q.Cx > NX_ - 2 || q.Cy > NY_ - 2)
                    throw EArret("Une des pastilles est trop proche des bordures du vardo.");
        if (!fixes && marquage_ != TMarquage::Reference) {
            // The fixed obstacles come first in the list and belong to no
            // group: drawn once, when the first pad is routed.
            Remplir();
            // No segment carries group -1, so each obstacle is drawn as barred.
            MarquerSegments(0, -1);
            base_ = grille_;
            suivi_ = grille_;
        }
        fixes = true;
        const std::size_t avant = segs_.size();
        p.Cc = RouterPastille(k) ? 1 : 255;
        try {
            // A failed pad adds no segment and the loop does nothing. The new runs are marked
            // before the next pad, whose grid is made from them.
            for (std::size_t i = avant; i < segs_.size(); ++i)
                MarquerTroncon(i);
        } catch (const std::bad_alloc&) {
            throw EArret(kGrilleTropGrande);
        }
    }
}

void TRouteur::Remplir() {
    const double m = cW_ / 2;
    // A track centred nearer than half its width to the edge would stick out. With a width of 4
    // cells and 100 columns, columns 0, 1, 98 and 99 are barred.
    for (int32_t i = 0; i < NX_; ++i)
        for (int32_t j = 0; j < NY_; ++j)
            G(i, j) = (i < m || i > NX_ - 1 - m || j < m || j > NY_ - 1 - m) ? kBloque : kLibre;
}

void TRouteur::VerifierSegment(const TSeg& s) const {
    if (!Dedans(s.Sx1, s.Sy1) || !Dedans(s.Sx2, s.Sy2))
        throw EArret("erreur coordonnees segment");
}

void TRouteur::MarquerSegments(std::size_t debut, int32_t groupe) {
    // Later segments overwrite earlier ones. MarquerSuivi has to give the same outcome without
    // redrawing.
    for (std::size_t k = debut; k < segs_.size(); ++k) {
        const TSeg& s = segs_[k];
        VerifierSegment(s);
        const uint8_t v = s.Sn == groupe ? kGroupe : kBloque;
        const auto poser = [&](int32_t x, int32_t y) { G(x, y) = v; };
        if (v == kGroupe)
            Cuivre(s, poser);
        else
            Zone(s, poser);
    }
}

void TRouteur::MarquerTroncon(std::size_t indice) {
    const TSeg& s = segs_[indice];
    VerifierSegment(s);
    tronconsDuGroupe_[static_cast<std::size_t>(s.Sn)].push_back(indice);
    if (marquage_ == TMarquage::Reference)
        return;
    Zone(s, [&](int32_t x, int32_t y) {
        // Comparing with the head of the chain is enough, since the marks of one run are made
        // without another run coming between.
        const std::size_t c = Indice(x, y);
        // A run can cover a cell twice (its end discs): listed once.
        if (premier_[c] >= 0 &&
            maillons_[static_cast<std::size_t>(premier_[c])].seg == static_cast<int32_t>(indice))
            return;
        maillons_.push_back({static_cast<int32_t>(indice), premier_[c]});
        premier_[c] = static_cast<int32_t>(maillons_.size() - 1);
        suivi_[c] = kBloque;
    });
}

int64_t TRouteur::DernierAutre(std::size_t c, int32_t groupe) const {
    // The runs were added in order, so the first one met that belongs to another group is the
    // latest. With the chain 9 (group 2), 7 (group 1), 4 (group 2), group 2 gets 7.
    for (int32_t m = premier_[c]; m >= 0; m = maillons_[static_cast<std::size_t>(m)].suivant) {
        const int32_t seg = maillons_[static_cast<std::size_t>(m)].seg;
        if (segs_[static_cast<std::size_t>(seg)].Sn != groupe)
            return seg;
    }
    return -1;
}

// Costs a copy of the grid and a pass over the group's own runs, instead of drawing every segment
// again. Both passes are needed in this order: lifting the bars after drawing the copper would
// erase it wherever two runs of the group come close.
void TRouteur::MarquerSuivi(int32_t groupe) {
    std::copy(suivi_.begin(), suivi_.end(), grille_.begin());
    const std::vector<std::size_t>& runs = tronconsDuGroupe_[static_cast<std::size_t>(groupe)];
    // The group's own runs bar nothing: their cells take back what the other
    // runs or the fixed obstacles give them...
    for (const std::size_t r : runs)
        Zone(segs_[r], [&](int32_t x, int32_t y) {
            const std::size_t c = Indice(x, y);
            // A cell barred by its own group alone falls back to the fixed grid, where it can
            // still be barred by an obstacle.
            grille_[c] = DernierAutre(c, groupe) >= 0 ? kBloque : base_[c];
        });
    // ... then become the group's copper where no later run of another
    // group bars the cell.
    for (const std::size_t r : runs)
        Cuivre(segs_[r], [&](int32_t x, int32_t y) {
            const std::size_t c = Indice(x, y);
            // Example for run 7: if another group's run 9 bars the cell it stays barred; with run
            // 5, or -1 for none, it becomes copper.
            if (DernierAutre(c, groupe) < static_cast<int64_t>(r))
                grille_[c] = kGroupe;
        });
}

// Makes the grid for one pad, sends the wave, and on success appends the path to segs_. A false
// result leaves segs_ as it was.
bool TRouteur::RouterPastille(std::size_t k) {
    const TPast pad = pasts_[k];
    switch (marquage_) {
    case TMarquage::Suivi:
        MarquerSuivi(pad.Cn);
        break;
    case TMarquage::Reference:
        Remplir();
        MarquerSegments(0, pad.Cn);
        break;
    case TMarquage::Comparaison:
        MarquerSuivi(pad.Cn);
        // Kept aside before the second drawing. The routing then goes on with the grid drawn
        // whole.
        comparee_ = grille_;
        Remplir();
        MarquerSegments(0, pad.Cn);
        grillesDifferentes_ += comparee_ == grille_ ? 0 : 1;
        break;
    }
    // The pad already touches its group's copper.
    if (G(pad.Cx, pad.Cy) == kGroupe)
        return true;
    // The other groups' pads bar their cells with the clearance; the
    // group's own pads are marked after them, so that no other pad's
    // clearance can hide the goal or a joined pad of the group.
    for (const TPast& p : pasts_)
        if (p.Cn != pad.Cn)
            Pastille(p, p.Cr1 + cE_ + cW_ / 2, p.Cr2 + cE_ + cW_ / 2, kBloque);
    for (std::size_t q = 0; q < pasts_.size(); ++q) {
        const TPast& p = pasts_[q];
        if (q == k)
            G(p.Cx, p.Cy) = kGoal;
        else if (p.Cn == pad.Cn && p.Cc == 1)
            // A pad that failed is not its group's copper: a pad joined to it
            // alone would be counted as routed while it is not connected.
            G(p.Cx, p.Cy) = kGroupe;
    }
    for (int32_t i = 0; i < NX_; ++i)
        G(i, 0) = G(i, NY_ - 1) = kBloque;
    for (int32_t j = 0; j < NY_; ++j)
        G(0, j) = G(NX_ - 1, j) = kBloque;

    if (!PropagerOnde())
        return false;
    if (!RemonterChemin(pad, chemin_))
        return false;
    // Two vertices are a single straight run with no corner to cut. A path simplified comes back
    // reversed, which does not matter here as a segment has no direction.
    if (chemin_.size() > 2)
        SimplifierChemin(chemin_);
    ++srMax_;
    // Sdl is half a track, which makes Cuivre draw the axis alone. Sc 1 marks a run to be added to
    // the board.
    for (std::size_t i = 1; i < chemin_.size(); ++i)
        segs_.push_back({chemin_[i - 1].x, chemin_[i - 1].y, chemin_[i].x, chemin_[i].y, cW_ / 2,
                         pad.Cn, 1, srMax_});
    return true;
}

// A breadth-first search from the group's whole copper at once, so the pad is met by the piece
// that is fewest steps away. A diagonal step counts as one, like an orthogonal one. False when the
// wave dies out before the goal.
bool TRouteur::PropagerOnde() {
    std::vector<int32_t>& debut = front_[0];
    debut.clear();
    bool but = false;
    for (int32_t i = 1; i <= NX_ - 2; ++i)
        for (int32_t j = 1; j <= NY_ - 2; ++j) {
            if (G(i, j) == kGroupe) {
                debut.push_back(i);
                debut.push_back(j);
            }
            but = but || G(i, j) == kGoal;
        }
    if (debut.empty() || !but)
        return false;
    int courant = 0;
    int numero = kLibre;
    while (true) {
        // The numbers go 4, 5, ... 255, then 4 again, to fit a byte without touching the four
        // codes. This stays readable because two neighbouring cells of the wave are at most one
        // step apart.
        numero = numero == 255 ? 4 : numero + 1;
        std::vector<int32_t>& f = front_[courant];
        std::vector<int32_t>& suivant = front_[1 - courant];
        suivant.clear();
        for (std::size_t c = 0; c < f.size(); c += 2)
            for (int d = 1; d <= nd_; ++d) {
                const int32_t x = f[c] + kDx[d], y = f[c + 1] + kDy[d];
                uint8_t& v = G(x, y);
                // The search stops here and the goal keeps its 0, from which RemonterChemin
                // starts. Cells still marked kLibre were not reached, which CoupeLibre takes into
                // account.
                if (v == kGoal)
                    return true;
                if (v == kLibre) {
                    v = static_cast<uint8_t>(numero);
                    suivant.push_back(x);
                    suivant.push_back(y);
                }
            }
        if (suivant.empty())
            return false;
        courant = 1 - courant;
    }
}

// Follows the falling wave numbers from the pad to the group in long straight runs, adding a
// vertex at each turn. For each run the eight or four directions are all measured first, then one
// is chosen. False when no direction advances or the limit of runs is met.
bool TRouteur::RemonterChemin(const TPast& p, std::vector<TSommet>& chemin) {
    chemin.assign(1, TSommet{p.Cx, p.Cy, 0, 0});
    int32_t x = p.Cx, y = p.Cy;
    for (int run = 0; run < kRunsMax; ++run) {
        int32_t longueur[9] = {};
        bool atteint[9] = {};
        for (int d = 1; d <= nd_; ++d) {
            int32_t cx = x, cy = y;
            // At the pad this is 0, which lets the first step go to any cell of the wave. After a
            // turn it is the number of the current vertex.
            int dernier = G(x, y);
            while (true) {
                const int32_t nx = cx + kDx[d], ny = cy + kDy[d];
                if (!Dedans(nx, ny))
                    break;
                const int v = G(nx, ny);
                if (v == kGroupe) {
                    ++longueur[d];
                    atteint[d] = true;
                    break;
                }
                // A cell one step nearer the group: next to a cell of the
                // wave, any other number is a step farther (4 after 255) or
                // the same step.
                if (!(v > 3 && (dernier < 3 || v == (dernier == 4 ? 255 : dernier - 1))))
                    break;
                ++longueur[d];
                dernier = v;
                cx = nx;
                cy = ny;
            }
        }
        // A direction that reaches the group's copper ends the path, so the shortest of these is
        // preferred to any longer run.
        int choix = 0;
        for (int d = 1; d <= nd_; ++d)
            if (atteint[d] && (choix == 0 || longueur[d] < longueur[choix]))
                choix = d;
        if (choix == 0) {
            // Otherwise the longest orthogonal run, the lower direction number winning a tie.
            int ortho = 1;
            for (int d = 2; d <= 4; ++d)
                if (longueur[d] > longueur[ortho])
                    ortho = d;
            choix = ortho;
            if (nd_ == 8) {
                int diag = 5;
                for (int d = 6; d <= 8; ++d)
                    if (longueur[d] > longueur[diag])
                        diag = d;
                // A diagonal must be more than three times longer to be preferred: against an
                // orthogonal run of 2, a diagonal of 6 is refused and one of 7 taken.
                if (longueur[ortho] * 3 < longueur[diag])
                    choix = diag;
            }
        }
        if (longueur[choix] == 0)
            return false;
        x += kDx[choix] * longueur[choix];
        y += kDy[choix] * longueur[choix];
        chemin.push_back({x, y, choix, longueur[choix]});
        if (atteint[choix])
            return true;
    }
    return false;
}

// Tells whether n half steps along the axis, from a point in half cells, stay on cells of the
// wave, of the group or on the goal. A free cell is refused too, as the wave did not get there.
bool TRouteur::CoupeLibre(int32_t x, int32_t y, int axe, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t cx = (x + kDx[axe] * i) / 2, cy = (y + kDy[axe] * i) / 2;
        if (!Dedans(cx, cy))
            return false;
        const uint8_t v = G(cx, cy);
        if (v == kBloque || v == kLibre)
            return false;
    }
    return true;
}

void TRouteur::SimplifierChemin(std::vector<TSommet>& c) {
    // Half cells.
    for (TSommet& s : c) {
        // Doubling keeps half a run exact. Each vertex must be back on an even value at the end,
        // or the division by 2 would bend the runs next to it.
        s.x *= 2;
        s.y *= 2;
        s.l *= 2;
    }
    // Bumps: diagonal, orthogonal along their common axis, diagonal.
    for (std::size_t i = 1; i + 2 < c.size(); ++i) {
        const int a = c[i].d, o = c[i + 1].d, b = c[i + 2].d;
        // Only where the new vertex falls on a whole cell, so that every run
        // stays at 0, 45 or 90 degrees once back in cells.
        const int32_t demi = c[i + 1].l / 2;
        if (!Diagonale(a) || !Diagonale(b) || Diagonale(o) || AxeCommun(a, b) != o || demi % 2 != 0)
            continue;
        // The two diagonals meet beyond the straight run: only over cells
        // the wave crossed (never an obstacle, never out of the grid).
        const int32_t ax = c[i].x + kDx[a] * demi, ay = c[i].y + kDy[a] * demi;
        if (!CoupeLibre(c[i].x, c[i].y, a, demi) || !CoupeLibre(ax, ay, b, demi))
            continue;
        c[i].x = ax;
        c[i].y = ay;
        c[i].l += demi;
        c[i + 2].l += demi;
        c.erase(c.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    // Corners between two diagonals, from the end back to the second vertex.
    for (std::size_t k = c.size() - 1; k-- > 1;) {
        const int a = c[k].d, b = c[k + 1].d;
        const int axe = Diagonale(a) && Diagonale(b) ? AxeCommun(a, b) : 0;
        if (axe == 0)
            continue;
        // n is the length of the cut along the axis, and each diagonal gives up n / 2. Starting
        // from the shorter diagonal, the longest cut whose cells are open is taken.
        int32_t n = std::min(c[k].l, c[k + 1].l);
        if ((n & 1) != (c[k].x & 1))
            --n;
        for (; n > 0; n -= 2) {
            // Whole cells only (see the bumps).
            if (n % 4 != 0)
                continue;
            const int32_t t = n / 2;
            const int32_t sx = c[k].x - kDx[a] * t, sy = c[k].y - kDy[a] * t;
            if (!CoupeLibre(sx, sy, axe, n))
                continue;
            const TSommet fin{sx + kDx[axe] * n, sy + kDy[axe] * n, axe, n};
            const TSommet debut{sx, sy, a, c[k].l - t};
            // Done before the insertion, while k + 1 still names the second diagonal. Afterwards
            // that vertex is at k + 2.
            c[k + 1].l -= t;
            c[k] = debut;
            c.insert(c.begin() + static_cast<std::ptrdiff_t>(k) + 1, fin);
            if (c[k + 2].l == 0)
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(k) + 2);
            if (c[k].l == 0)
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }
    // Runs of one direction merged; back to cells, from the group to the pad.
    std::vector<TSommet> r{c.front()};
    for (std::size_t i = 1; i < c.size(); ++i) {
        // The first vertex has no direction, so it is not merged into. Only the end moves and the
        // lengths add up.
        if (r.size() > 1 && r.back().d == c[i].d) {
            r.back().x = c[i].x;
            r.back().y = c[i].y;
            r.back().l += c[i].l;
        } else {
            r.push_back(c[i]);
        }
    }
    for (TSommet& s : r) {
        s.x /= 2;
        s.y /= 2;
        s.l /= 2;
    }
    // After this, d and l no longer describe the run arriving at their vertex. The caller reads
    // only x and y.
    std::reverse(r.begin(), r.end());
    c = std::move(r);
}

// The links of a group, in order of discovery, taken from the list.
std::vector<TGuide*> PrendreGroupe(std::vector<TGuide*>& restants) {
    // The list must not be empty. The group is its own work queue: each link taken in is compared
    // in turn with those left, so links joined through others are gathered too. An index is used
    // because push_back can move the elements.
    std::vector<TGuide*> groupe{restants.front()};
    restants.erase(restants.begin());
    for (std::size_t i = 0; i < groupe.size(); ++i)
        for (auto it = restants.begin(); it != restants.end();) {
            if (groupe[i]->RelieA(**it)) {
                groupe.push_back(*it);
                it = restants.erase(it);
            } else {
                ++it;
            }
        }
    return groupe;
}

// The checks that refuse a run on a face, before the board is touched.
void ControlerFace(const TVardo& vd, const RoutingSettings& reglages, TFace face) {
    // The first failed check throws, so one cause is reported at a time.
    if (vd.ListG.Count() == 0)
        throw EArret("Il n'y a pas de connexion à router.");
    for (const TComposant* c : vd.ListC)
        if (vd.ListC.NbComposantDeID(c->Divers.ID) > 1)
            throw EArret("2 composants ont le même ID: " + std::to_string(c->Divers.ID));
    if (const int n = vd.ListT.NbTexteSurFace(face); n > 0)
        throw EArret("Il y a un ou plusieurs textes, sur la face de routage.\r\rFace de "
                     "routage : " +
                     model::TexteFace(face, 2, false) +
                     "\r Nombre de textes : " + std::to_string(n));
    model::TVueObjet<TComposant> nonAuPas;
    // The components off the step stop the run unless the settings ignore them. Ignored ones must
    // have the requested space free around them, since Router bars that rectangle and leaves their
    // links unrouted.
    if (vd.ListC.ChercherComposantNonAuPas(reglages.Pas(), nonAuPas) > 0) {
        if (!reglages.IgnorerNonAuPas) {
            model::AfficherComposantNonAuPas(vd, reglages.Pas());
            throw EArret("Certains composants ne sont pas sur le pas de routage.\r(Consulter "
                         "le Journal pour plus de détails.)");
        }
        // From millimetres to hundredths: 2.5 becomes 250, and the text below reads 2.50mm.
        const int32_t espace = static_cast<int32_t>(std::nearbyint(reglages.EspaceLibre * 100));
        model::TTaille bo;
        vd.CalculerTailleBo(bo);
        // Two decimals always, whatever the locale.
        char texte[64];
        const auto fin = std::to_chars(texte, texte + sizeof texte, reglages.EspaceLibre,
                                       std::chars_format::fixed, 2);
        const std::string demande = std::string(texte, fin.ptr) + "mm";
        for (const TComposant* c : nonAuPas)
            if (const TComposant* autre = vd.ListC.EspaceLibreAutour(*c, espace, face))
                throw EArret("Un composant non au pas de routage n'a pas l'espace libre "
                             "demandé.\r\rComposant non au pas: " +
                             c->TexteInfo(0) + "\rComposant dans cet espace: " +
                             autre->TexteInfo(0) + "\rEspace libre demandé: " + demande);
        for (const TComposant* c : nonAuPas) {
            // The extra 100 is the margin of 1.00 mm to the borders named in the message.
            const model::TTaille t = c->EspaceLibreAutour(espace + 100, face);
            if (t.Xmin < bo.Xmin || t.Ymin < bo.Ymin || t.Xmax > bo.Xmax || t.Ymax > bo.Ymax)
                throw EArret("Un composant non au pas de routage n'a pas l'espace libre "
                             "demandé.\rLes bordures du vardo sont trop proches.\r\r"
                             "Composant non au pas: " +
                             c->TexteInfo(0) + "\rEspace libre demandé: " + demande +
                             "\rMarge de sécurité obligatoire: 1.00mm");
        }
    }
    if (vd.ListB.Count() > 0) {
        model::TTaille bo, pa;
        vd.CalculerTailleBo(bo);
        vd.CalculerTaillePa(pa);
        if (vd.ListB.Count() <= 2)
            throw EArret("Bordure du vardo non valide.");
        // The box of the pads must lie at least 0.01 mm inside that of the borders.
        if (pa.Xmin < bo.Xmin + 1 || pa.Ymin < bo.Ymin + 1 || pa.Xmax > bo.Xmax - 1 ||
            pa.Ymax > bo.Ymax - 1)
            throw EArret("Un composant est hors des bordures");
    }
}

// The faces a run routes, in order.
std::vector<TFace> FacesDuRoutage(const RoutingSettings& reglages) {
    if (!reglages.CoteCuivre)
        return {TFace::fCo};
    if (!reglages.DeuxiemePasse)
        return {TFace::fCu};
    return {TFace::fCu, TFace::fCo};
}

// Returns false so that a caller can end with it. The message is sent whatever afficher says; the
// flag only decides whether the waiting window is hidden first.
bool Arreter(const std::string& raison, bool afficher) {
    if (afficher)
        foundation::FenetreAttente().Cacher();
    foundation::AfficherMessage(MessageArretRoutage(raison));
    return false;
}

} // namespace

namespace {

// Routes one face from the checks to the tracks and the state of the links. pisteBase is added to
// each track number, so that a second face can go on from the numbers of the first.
bool Router(TVardo& vd, const RoutingSettings& reglages, TFace face, int32_t pisteBase,
            bool afficher, TBilanRoutage& bilan, TRouteur::TMarquage marquage,
            int* grillesDifferentes = nullptr) {
    bilan = {};
    foundation::IFenetreAttente* attente = afficher ? &foundation::FenetreAttente() : nullptr;
    try {
        ControlerFace(vd, reglages, face);
        std::vector<const TComposant*> composants(vd.ListC.begin(), vd.ListC.end());
        model::TVueObjet<TComposant> nonAuPas;
        bilan.NbNonAuPas = vd.ListC.ChercherComposantNonAuPas(reglages.Pas(), nonAuPas);
        const int32_t espace = static_cast<int32_t>(std::nearbyint(reglages.EspaceLibre * 100));
        std::vector<TGuide*> exclus;
        for (const TComposant* c : nonAuPas) {
            model::TVueObjet<TGuide> sur;
            // The links on a component off the step are set aside, and its pads leave the list of
            // those given to the router. Its free space becomes an obstacle further down.
            vd.ListG.ChercherGuideSurCom(*c, sur);
            exclus.insert(exclus.end(), sur.begin(), sur.end());
            composants.erase(std::remove(composants.begin(), composants.end(), c),
                             composants.end());
            if (afficher)
                foundation::HTMLJournal().Texte(c->TexteInfo(0));
        }
        if (afficher) {
            foundation::HTMLJournal().SousTitre("Debut du routage", DateJour());
            attente->ShowWithBar(
                "Recherche sur la face: " + model::TexteFace(face, 2, false) + "...", true, false);
        }
        model::TTaille bo, pa;
        vd.CalculerTailleBo(bo);
        vd.CalculerTaillePa(pa);
        const bool bordures = vd.ListB.Count() > 0;

        TRouteur rt(vd, reglages, face);
        // Must come before the obstacles and pads, which are turned into cells with the origin and
        // need the grid in place.
        rt.Placer(bordures ? bo : pa, bordures);
        for (const model::TPlanMasse* p : vd.ListP) {
            if (!model::FaceDansSet(face, p->Face))
                continue;
            const int n = p->Forme.NombrePoints();
            for (int i = 0; i < n; ++i) {
                const auto* a = p->Forme.GetPoint(i);
                // The modulo joins the last point to the first and closes the outline.
                const auto* b = p->Forme.GetPoint((i + 1) % n);
                rt.AjouterObstacle({a->X, a->Y}, {b->X, b->Y});
            }
        }
        for (const TComposant* c : nonAuPas) {
            const model::TTaille t = c->EspaceLibreAutour(espace, face);
            const TPoint coins[4] = {
                {t.Xmin, t.Ymin}, {t.Xmax, t.Ymin}, {t.Xmax, t.Ymax}, {t.Xmin, t.Ymax}};
            for (int i = 0; i < 4; ++i)
                rt.AjouterObstacle(coins[i], coins[(i + 1) % 4]);
        }

        // The links of the face.
        model::VerifierLesGuides(vd);
        std::vector<TGuide*> liens, autreFace;
        for (TGuide* g : vd.ListG) {
            // Links already routed are skipped. This is what makes a second pass take up only what
            // the first one left.
            if (g->StateR != model::TStateRoutage::srNone ||
                std::find(exclus.begin(), exclus.end(), g) != exclus.end())
                continue;
            if (!g->IsSurFace(face)) {
                autreFace.push_back(g);
                continue;
            }
            // A link with an end inside a ground plane is neither routed nor counted in NbARouter.
            // The planes of both faces are looked at.
            bool dansPlan = false;
            for (const model::TPlanMasse* p : vd.ListP)
                dansPlan =
                    dansPlan || p->Forme.PointDansZone(g->A1) || p->Forme.PointDansZone(g->A2);
            if (!dansPlan)
                liens.push_back(g);
        }
        bilan.NbConnexion = vd.ListG.Count();
        bilan.NbARouter = static_cast<int>(liens.size());

        // The pads: the groups' ends, then every other pad of the face.
        std::unordered_map<int64_t, const TPastille*> padParPosition;
        for (const TComposant* c : composants)
            for (const TPastille* p : c->LPa)
                padParPosition.try_emplace(TRouteur::Cle(p->Pos.X, p->Pos.Y), p);
        const auto pad = [&](TPoint q) {
            const auto it = padParPosition.find(TRouteur::Cle(q.X, q.Y));
            if (it == padParPosition.end())
                throw EArret("Erreur interne fct CreerUnepastille: Contacter l'auteur du "
                             "logiciel");
            return it->second;
        };
        std::vector<TGuide*> restants = liens;
        for (int32_t j = 1; !restants.empty(); ++j) {
            const std::vector<TGuide*> groupe = PrendreGroupe(restants);
            for (std::size_t k = 0; k < groupe.size(); ++k) {
                // The very first pad of a group starts as joined. It is the copper the first wave
                // leaves from; without it each pad of the group would fail for want of a source. A
                // pad shared by several links is added once.
                rt.AjouterPast(*pad(groupe[k]->A1), true, j, k == 0 ? 1 : 0);
                rt.AjouterPast(*pad(groupe[k]->A2), true, j, 0);
            }
        }
        for (const TComposant* c : composants)
            for (const TPastille* p : c->LPa)
                if (p->IsSurFace(face))
                    rt.AjouterPast(*p, false, 0, 0);
        if (attente != nullptr)
            attente->SetMax(static_cast<int>(rt.pasts_.size()));

        // Cleared so that a stop asked for during an earlier run does not end this one.
        foundation::CalculInterrompu = false;
        rt.marquage_ = marquage;
        rt.RouterPastilles(attente);
        if (grillesDifferentes != nullptr)
            *grillesDifferentes = rt.grillesDifferentes_;

        // The result.
        const int32_t w = reglages.Largeur();
        for (const TSeg& s : rt.segs_) {
            if (s.Sc != 1)
                continue;
            // One number per group of links, or one per connection made.
            const int32_t piste = pisteBase + (reglages.PisteParReseau ? s.Sn : s.Sr);
            vd.ListS.Add(std::make_unique<model::TSegment>(
                rt.Point(s.Sx1, s.Sy1), rt.Point(s.Sx2, s.Sy2), 0, piste, face, w));
        }
        // Looks the pad up by its cell, as pads are stored. A link fails when either end does.
        const auto echec = [&](TPoint q) {
            const TPoint c = rt.CelluleDe(q);
            const auto it = rt.parCellule_.find(TRouteur::Cle(c.X, c.Y));
            return it != rt.parCellule_.end() && rt.pasts_[it->second].Cc == 255 &&
                   rt.pasts_[it->second].Cn != 0;
        };
        for (TGuide* g : liens) {
            const bool rate = echec(g->A1) || echec(g->A2);
            // Routed links are hidden and marked done. Failed ones stay visible and open, ready
            // for a pass on the other face.
            g->Visible = rate;
            g->StateR = rate ? model::TStateRoutage::srNone : model::TStateRoutage::srFait;
            bilan.NbRoutee += rate ? 0 : 1;
        }
        bilan.NbNonRoutee = bilan.NbARouter - bilan.NbRoutee;
        for (TGuide* g : autreFace) {
            g->Visible = true;
            g->StateR = model::TStateRoutage::srNone;
        }
        if (afficher) {
            foundation::HTMLJournal().SousTitre("Fin du routage", DateJour());
            attente->Cacher();
        }
        return true;
    } catch (const EArret& e) {
        return Arreter(e.what(), afficher);
    }
}

} // namespace

bool RouterFace(TVardo& vd, const RoutingSettings& reglages, TFace face, int32_t pisteBase,
                bool afficher, TBilanRoutage& bilan) {
    return Router(vd, reglages, face, pisteBase, afficher, bilan, TRouteur::TMarquage::Suivi);
}

bool RouterFaceReference(TVardo& vd, const RoutingSettings& reglages, TFace face, int32_t pisteBase,
                         TBilanRoutage& bilan, int* grillesDifferentes) {
    // With a counter the two ways of marking are compared pad by pad. Without one the grid is
    // simply drawn whole each time. Both route on the same grid.
    return Router(vd, reglages, face, pisteBase, false, bilan,
                  grillesDifferentes != nullptr ? TRouteur::TMarquage::Comparaison
                                                : TRouteur::TMarquage::Reference,
                  grillesDifferentes);
}

bool RoutagePossible(const TVardo& vd, const RoutingSettings& reglages, bool afficher) {
    // The same checks as the routing itself, for each face the settings ask for, without changing
    // the links or the tracks.
    try {
        for (const TFace face : FacesDuRoutage(reglages))
            ControlerFace(vd, reglages, face);
        return true;
    } catch (const EArret& e) {
        return Arreter(e.what(), afficher);
    }
}

bool LancerRoutage(TVardo& vd, const RoutingSettings& reglages, TBilanRoutage& bilanCu,
                   TBilanRoutage& bilanCo, bool afficher, int& passe) {
    bilanCu = {};
    bilanCo = {};
    if (!reglages.CoteCuivre) {
        // passe tells which results are filled: 1 for fCu alone, 2 for fCo alone, 3 for both.
        // EssaisMultiples picks its counts from it.
        passe = 2;
        return RouterFace(vd, reglages, TFace::fCo, 0, afficher, bilanCo);
    }
    const bool ok = RouterFace(vd, reglages, TFace::fCu, 0, afficher, bilanCu);
    passe = 1;
    if (!ok || !reglages.DeuxiemePasse)
        return ok;
    passe = 3;
    // Starts from the highest track number in use, so the tracks of the two faces do not share
    // one.
    return RouterFace(vd, reglages, TFace::fCo, vd.ListS.PisteMax(), afficher, bilanCo);
}

std::string NomFichierEssai(const std::string& dossier, const std::string& nomVardo, int n) {
    // Without a slash, find_last_of gives npos and npos + 1 is 0, which keeps the whole name. The
    // folder is joined as it stands and must end with its separator: "x/carte.kv5" as trial 3
    // becomes "carte [Essai 03].kv5" behind it.
    std::string nom = nomVardo.substr(nomVardo.find_last_of('/') + 1);
    if (const auto point = nom.find_last_of('.'); point != std::string::npos)
        nom.erase(point);
    const std::string numero = (n < 10 ? "0" : "") + std::to_string(n);
    return dossier + nom + " [Essai " + numero + "].kv5";
}

TResultatEssais EssaisMultiples(TVardo& vd, const RoutingSettings& reglages,
                                const TEssaisRoutage& essais) {
    // The board's own name comes back however the trials end.
    struct TNomGarde {
        // A reference, so the board must outlive the guard. As a destructor it also acts when an
        // exception leaves the trials.
        TVardo& vd;
        std::string nom;
        ~TNomGarde() { vd.FileName = nom; }
    } garde{vd, vd.FileName};
    const auto deuxChiffres = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    auto& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::SoftCourant(), vd.FileName, "Essais multiples de routage");
    j.Texte(std::string(52, '-'));
    j.Texte(vd.FileName, foundation::kCouleurVertJournal, platform::fsBold);
    j.Texte("Nombre de connexion(s): " + std::to_string(vd.ListG.Count()));
    j.Texte(std::string(52, '-'));
    j.LigneVide();
    j.Texte("Dossier de stockage des fichiers ( Essais )");
    j.Texte(essais.Dossier);
    if (essais.Ecrire) {
        std::string original = vd.FileName;
        // A dot counts as an extension only after the first character of the file name: one in a
        // folder name, or one that begins the name, is kept.
        if (const auto point = original.find_last_of('.');
            point != std::string::npos && point > original.find_last_of('/') + 1)
            original.erase(point);
        original += "_ORIGINAL.KV5";
        essais.Ecrire(vd, original);
        j.Texte("Copie de sauvegarde du fichier");
        j.Texte(original);
    }
    j.Texte("Résultats des essais: ", platform::clBlack, platform::fsBold);
    j.Texte("   (non routées / à router -->  % reussite)");

    TResultatEssais r;
    // Routing changes the state of the links and the shuffle their order, so each trial starts
    // again from this copy.
    model::TListGui copie;
    vd.ListG.Dupliquer(copie);
    std::mt19937_64 hasard(essais.Graine.value_or(0));
    // When aiming at 100% the number of trials asked for is ignored and 500 is the ceiling.
    const int nombre = essais.JusquA100 ? 500 : essais.NbEssais;
    foundation::CalculInterrompu = false;
    double taux = 0;
    bool cent = false;
    for (int n = 1; n <= nombre; ++n) {
        if (foundation::CalculInterrompu) {
            r.Interrompu = true;
            break;
        }
        vd.ListG.FreeObjetPointe();
        copie.Dupliquer(vd.ListG);
        for (TGuide* g : vd.ListG)
            g->StateR = model::TStateRoutage::srNone;
        // The first trial keeps the board's own order. The later ones each shuffle that order
        // afresh, which matters because the pads routed first take the room.
        if (n > 1) {
            if (!essais.Graine) {
                vd.ListG.ChangerOrdre();
            } else {
                // The same draw as the board's own shuffle, from the seed.
                for (int i = 0; i + 1 < vd.ListG.Count(); ++i)
                    vd.ListG.Exchange(
                        i, std::uniform_int_distribution<int>(i, vd.ListG.Count() - 1)(hasard));
            }
        }
        // Before the routing, which adds to this list and takes PisteMax from it for the second
        // face.
        vd.ListS.FreeObjetPointe();
        TBilanRoutage cu, co;
        int passe = 0;
        const bool ok = LancerRoutage(vd, reglages, cu, co, false, passe);
        // Built from the kept name: vd.FileName still holds that of the previous trial.
        vd.FileName = NomFichierEssai(essais.Dossier, garde.nom, n);
        if (essais.Ecrire)
            essais.Ecrire(vd, vd.FileName);
        // The total comes from the first face routed, the failures from the last. With 40 links on
        // fCu, 6 left over and 2 of those still failing on fCo, the rate is (40 - 2) * 100 / 40 =
        // 95. With nothing to route it is 0.
        const int a = passe == 2 ? co.NbARouter : cu.NbARouter;
        const int nr = passe == 1 ? cu.NbNonRoutee : co.NbNonRoutee;
        taux = a == 0 ? 0 : (a - nr) * 100.0 / a;
        r.NbRealises = n;
        r.Taux.push_back(taux);
        // Strictly better, so the earliest of equal trials remains the best one.
        if (taux > r.TauxMeilleur) {
            r.TauxMeilleur = taux;
            r.Meilleur = n;
            r.FichierMeilleur = vd.FileName;
        }
        j.Texte("Essai n° " + deuxChiffres(n) + ": " + std::to_string(nr) + "/" +
                std::to_string(a) + " --> " + foundation::ReelEnTexte(taux, 0) + "%");
        if (!ok) {
            r.Arret = true;
            break;
        }
        if (essais.JusquA100 && taux >= 100) {
            cent = true;
            break;
        }
    }
    j.LigneVide();
    j.Texte("Fin des essais.", foundation::kCouleurRougeJournal, platform::fsBold);
    if (r.Arret)
        j.Texte("Erreur lors du routage", foundation::kCouleurRougeJournal, platform::fsBold);
    else if (r.Interrompu)
        j.Texte("Arrêt par Touche ESC ");
    else if (cent)
        j.Texte("Taux de reussite = 100%");
    else
        j.Texte("Nombre d'essais demandés terminés");
    j.Texte("Nb d'essais réalisés: " + std::to_string(r.NbRealises));
    if (r.Meilleur > 0)
        j.Texte("Taux de reussite maximum: Essai n° " + deuxChiffres(r.Meilleur) + ", " +
                    foundation::ReelEnTexte(r.TauxMeilleur, 0) + "%",
                platform::clBlack, platform::fsBold);
    return r;
}

} // namespace nets
