/*
 * Builds and extends the cell index that the grid's neighbour searches read. Construire sizes the
 * cells from the figures' boxes and lays the indices out in one flat array, debut_ giving where
 * each cell begins; Ajouter puts later figures in separate chains over the same cells. A grid
 * built from an empty list counts as built but has no cells and takes no additions.
 */
#include "board/nets/grille.h"

#include "foundation/errors.h"

#include <array>
#include <limits>

namespace nets {

namespace {

// At most this many cells per figure, so that a sparse board of huge
// extent does not allocate a huge grid.
constexpr int64_t kCellulesParFigure = 2;

} // namespace

void TGrille::Vider() {
    construite_ = false;
    debut_.clear();
    entrees_.clear();
    ajouts_.Vider();
    nx_ = ny_ = 0;
}

void TGrille::Construire(const std::vector<TFigure>& figures) {
    Vider();
    if (figures.size() >= std::numeric_limits<uint32_t>::max())
        throw foundation::EDebordement(foundation::MessageDebordement());
    construite_ = true;
    if (figures.empty())
        return;
    TBoite tout = figures.front().Boite();
    double etendueTotale = 0;
    for (const TFigure& f : figures) {
        const TBoite& b = f.Boite();
        tout.Xmin = std::min(tout.Xmin, b.Xmin);
        tout.Ymin = std::min(tout.Ymin, b.Ymin);
        tout.Xmax = std::max(tout.Xmax, b.Xmax);
        tout.Ymax = std::max(tout.Ymax, b.Ymax);
        etendueTotale += static_cast<double>(std::max(b.Xmax - b.Xmin, b.Ymax - b.Ymin));
    }
    const double n = static_cast<double>(figures.size());
    const double largeur = static_cast<double>(tout.Xmax - tout.Xmin) + 1;
    const double hauteur = static_cast<double>(tout.Ymax - tout.Ymin) + 1;
    // About as large as an average figure, and no more cells than the
    // figures can fill.
    double cote = std::max(etendueTotale / n, 1.0);
    // Two cells per figure and 16 more: 100 figures over 10000 by 10000 units allow 216 cells a
    // face, so the side is at least sqrt(100000000 / 216), rounded up to 681, which gives 15
    // columns and 15 rows.
    const double cellulesMax = kCellulesParFigure * n + 16;
    const double coteMin = std::sqrt(largeur * hauteur / cellulesMax);
    cote = std::ceil(std::max(cote, coteMin));
    cote_ = static_cast<int64_t>(cote);
    x0_ = tout.Xmin;
    y0_ = tout.Ymin;
    nx_ = static_cast<int64_t>(largeur) / cote_ + 1;
    ny_ = static_cast<int64_t>(hauteur) / cote_ + 1;
    const std::size_t nbCellules = CellulesParFace() * kFaces;
    // First pass: the count of cell c goes to debut_[c + 1], so that the running sum below turns
    // counts 2, 0, 3 into the starts 0, 2, 2, 5.
    debut_.assign(nbCellules + 1, 0);
    for (const TFigure& f : figures)
        CellulesFaces(f.PtrG, f.Boite(), 0, f.Face, [&](std::size_t c) { ++debut_[c + 1]; });
    for (std::size_t c = 0; c < nbCellules; ++c) {
        if (debut_[c + 1] > std::numeric_limits<uint32_t>::max() - debut_[c])
            throw foundation::EDebordement(foundation::MessageDebordement());
        debut_[c + 1] += debut_[c];
    }
    entrees_.resize(debut_[nbCellules]);
    // Second pass: the copied starts advance as indices are written, while debut_ stays intact.
    // Figures come in increasing index, which gives the sorted cells that PremierDepuis relies on.
    std::vector<uint32_t> position(debut_.begin(), debut_.end() - 1);
    for (std::size_t i = 0; i < figures.size(); ++i)
        CellulesFaces(figures[i].PtrG, figures[i].Boite(), 0, figures[i].Face,
                      [&](std::size_t c) { entrees_[position[c]++] = static_cast<uint32_t>(i); });
}

// A false answer does not prove different cells: it also comes beyond 32 cells, and can come when
// one shape is followed by columns and the other by rows.
bool TGrille::MemesCellules(const TGeometrieFigure& a, const TBoite& ba, TSetFace fa,
                            const TGeometrieFigure& b, const TBoite& bb, TSetFace fb) const {
    if (!construite_ || nx_ == 0)
        return false;
    // Few cells per figure: on the stack up to a point.
    constexpr std::size_t kMax = 32;
    std::array<std::size_t, kMax> ca{};
    std::size_t na = 0;
    bool trop = false;
    CellulesFaces(a, ba, 0, fa, [&](std::size_t c) {
        if (na < kMax)
            ca[na] = c;
        else
            trop = true;
        ++na;
    });
    if (trop)
        return false;
    std::size_t nb = 0;
    bool memes = true;
    CellulesFaces(b, bb, 0, fb, [&](std::size_t c) {
        memes = memes && nb < na && ca[nb] == c;
        ++nb;
    });
    return memes && nb == na;
}

void TGrille::Ajouter(uint32_t i, const TFigure& f) {
    if (nx_ == 0)
        return;
    if (ajouts_.NombrePlaces() == 0)
        ajouts_.Places(CellulesParFace() * kFaces);
    CellulesFaces(f.PtrG, f.Boite(), 0, f.Face, [&](std::size_t c) { ajouts_.Ajouter(c, i); });
}

} // namespace nets
