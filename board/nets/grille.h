// A uniform grid over the figures of one connectivity list: each figure is
// registered in the cells its shape passes through, so that the figures
// near a shape are found without looking at the whole list. The grid only
// proposes candidates; every decision stays with the exact tests of the
// figures, so results do not depend on it. A kept list registers the
// figures of edited objects afterwards (Ajouter); shapes beyond the grid's
// extent fall in its border cells. The copper faces have cells of their
// own: figures only meet figures of a common face, so a figure is looked
// for, and registered, only in the cells of its faces.
#pragma once

#include "board/nets/chaines.h"
#include "board/nets/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace nets {

class TGrille {
public:
    // Registers every figure, in cells about as large as an average figure.
    void Construire(const std::vector<TFigure>& figures);
    bool Construite() const { return construite_; }
    void Vider();
    // Registers one more figure (index i); the grid's cells stay as built.
    void Ajouter(uint32_t i, const TFigure& f);
    // The registrations made by Ajouter since Construire, and those of
    // Construire.
    std::size_t Ajoutees() const { return ajouts_.Taille(); }
    std::size_t Entrees() const { return entrees_.size(); }
    bool AvecCellules() const { return nx_ > 0; }

    // Calls visiter(index) for the figures of a copper face of `faces`
    // registered in the cells that the shape reaches when it is grown by
    // `marge` in every direction. A figure of such a face lying within
    // `marge` of the shape (in either axis) is always visited; an index may
    // come more than once.
    template <class F>
    void Voisins(const TGeometrieFigure& g, const TBoite& b, int64_t marge, TSetFace faces,
                 F&& visiter) const {
        if (!construite_ || nx_ == 0)
            return;
        CellulesFaces(g, b, marge, faces, [&](std::size_t cellule) {
            for (uint32_t k = debut_[cellule]; k < debut_[cellule + 1]; ++k)
                visiter(entrees_[k]);
            ajouts_.Pour(cellule, visiter);
        });
    }

    // As Voisins, for the figures of index `premier` or more only, in the
    // same order.
    template <class F>
    void VoisinsDepuis(const TGeometrieFigure& g, const TBoite& b, int64_t marge, TSetFace faces,
                       uint32_t premier, F&& visiter) const {
        if (!construite_ || nx_ == 0)
            return;
        CellulesFaces(g, b, marge, faces, [&](std::size_t cellule) {
            const uint32_t* fin = entrees_.data() + debut_[cellule + 1];
            for (const uint32_t* e = PremierDepuis(entrees_.data() + debut_[cellule], fin, premier);
                 e < fin; ++e)
                visiter(*e);
            ajouts_.Pour(cellule, [&](uint32_t j) {
                if (j >= premier)
                    visiter(j);
            });
        });
    }

    int64_t TailleCellule() const { return cote_; }

    // The two shapes, with their boxes and faces, lie in the same cells.
    bool MemesCellules(const TGeometrieFigure& a, const TBoite& ba, TSetFace fa,
                       const TGeometrieFigure& b, const TBoite& bb, TSetFace fb) const;

private:
    bool construite_ = false;
    int64_t x0_ = 0;
    int64_t y0_ = 0;
    int64_t cote_ = 1;
    int64_t nx_ = 0;
    int64_t ny_ = 0;
    std::vector<uint32_t> debut_;
    std::vector<uint32_t> entrees_;
    // The figures added later: a chain per cell.
    TChaines ajouts_;

    // The first of the indices [d, f) (increasing, as each cell holds
    // them) that is v or more; a search without branches, for the few
    // figures of a cell.
    static const uint32_t* PremierDepuis(const uint32_t* d, const uint32_t* f, uint32_t v) {
        std::size_t n = static_cast<std::size_t>(f - d);
        if (n == 0)
            return d;
        while (n > 1) {
            const std::size_t moitie = n / 2;
            d = d[moitie] < v ? d + moitie : d;
            n -= moitie;
        }
        return d + (*d < v ? 1 : 0);
    }

    int64_t Colonne(int64_t x) const {
        return std::clamp<int64_t>(DivBas(x - x0_, cote_), 0, nx_ - 1);
    }
    int64_t Rangee(int64_t y) const {
        return std::clamp<int64_t>(DivBas(y - y0_, cote_), 0, ny_ - 1);
    }
    static int64_t DivBas(int64_t a, int64_t b) {
        int64_t q = a / b;
        if ((a % b != 0) && ((a < 0) != (b < 0)))
            --q;
        return q;
    }

    // The cells of one face follow one another: face k (0 copper side, 1
    // component side) from k * nx * ny.
    static constexpr int kFaces = 2;
    std::size_t CellulesParFace() const { return static_cast<std::size_t>(nx_ * ny_); }
    template <class F>
    void CellulesFaces(const TGeometrieFigure& g, const TBoite& b, int64_t marge, TSetFace faces,
                       F&& f) const {
        for (int k = 0; k < kFaces; ++k)
            if ((faces & (1u << k)) != 0) {
                const std::size_t decalage = static_cast<std::size_t>(k) * CellulesParFace();
                Cellules(g, b, marge, [&](std::size_t c) { f(decalage + c); });
            }
    }

    // Calls f(cell) for each cell the shape grown by marge reaches (each
    // cell once). Lines spanning many cells are followed column by column.
    template <class F>
    void Cellules(const TGeometrieFigure& g, const TBoite& b, int64_t marge, F&& f) const {
        const TBoite e = b.Elargie(marge);
        const int64_t c0 = Colonne(e.Xmin);
        const int64_t c1 = Colonne(e.Xmax);
        const int64_t r0 = Rangee(e.Ymin);
        const int64_t r1 = Rangee(e.Ymax);
        const auto* d = std::get_if<model::TSegDroite>(&g);
        if (d == nullptr || d->A1.X == d->A2.X || (c1 - c0 + 1) * (r1 - r0 + 1) <= 16) {
            for (int64_t r = r0; r <= r1; ++r)
                for (int64_t c = c0; c <= c1; ++c)
                    f(static_cast<std::size_t>(r * nx_ + c));
            return;
        }
        // Left end first; y as a function of x along the line.
        TPoint p1 = d->A1;
        TPoint p2 = d->A2;
        if (p1.X > p2.X)
            std::swap(p1, p2);
        const double pente =
            (static_cast<double>(p2.Y) - p1.Y) / (static_cast<double>(p2.X) - p1.X);
        // The border columns also hold what lies beyond them.
        constexpr int64_t kLoin = std::numeric_limits<int64_t>::max() / 4;
        for (int64_t c = c0; c <= c1; ++c) {
            const int64_t debutColonne = c == 0 ? -kLoin : x0_ + c * cote_ - marge;
            const int64_t finColonne = c == nx_ - 1 ? kLoin : x0_ + (c + 1) * cote_ + marge;
            const int64_t xa = std::max<int64_t>(debutColonne, p1.X);
            const int64_t xb = std::min<int64_t>(finColonne, p2.X);
            if (xa > xb)
                continue;
            const double ya = p1.Y + pente * static_cast<double>(xa - p1.X);
            const double yb = p1.Y + pente * static_cast<double>(xb - p1.X);
            const int64_t ylo = static_cast<int64_t>(std::floor(std::min(ya, yb))) - marge - 1;
            const int64_t yhi = static_cast<int64_t>(std::ceil(std::max(ya, yb))) + marge + 1;
            const int64_t ra = std::max(r0, Rangee(ylo));
            const int64_t rb = std::min(r1, Rangee(yhi));
            for (int64_t r = ra; r <= rb; ++r)
                f(static_cast<std::size_t>(r * nx_ + c));
        }
    }
};

} // namespace nets
