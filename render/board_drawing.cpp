/*
 * Draws a board's contents layer by layer and builds the index that lets a partial redraw visit
 * only objects near the visible rectangle. IndexerContenu fills a TIndexCircuit with grids of
 * boxes, by object kind and, for tracks and clearances, by face. Drawing asks these grids for
 * candidates through TRecherche, and the drawing routines then make their own finer visibility
 * test. Candidates come back in list order, so objects stack as they do without an index. The
 * index is a snapshot of lists and boxes: it must be made again after objects change, before the
 * next indexed drawing.
 */
#include "render/board_drawing.h"

#include "foundation/checked.h"
#include "model/board_document.h"
#include "platform/utf8.h"
#include "render/footprint_drawing.h"
#include "render/grey_hatch.h"
#include "render/pictures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>

namespace render {

using foundation::Arrondi;
using model::TForme;
using model::TPGerber;
using model::TTipePlanMasse;
using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

namespace {

TFace FaceDeCouche(uint8_t couche) {
    return couche <= 2 ? static_cast<TFace>(couche) : TFace::fNone;
}

bool SurCouche(TSetFace faces, uint8_t couche) {
    // The range test comes first, so that a number above 2 is not turned into a face.
    return couche <= 2 && model::FaceDansSet(static_cast<TFace>(couche), faces);
}

TTaille BoiteAutour(TPoint p, int64_t d) {
    auto borne = [](int64_t v) {
        // The sums are made in 64 bits and held just inside the 32-bit range: X = 2147483000 with
        // d = 1000 gives 2147483646 instead of wrapping round to a negative edge.
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN + 1, INT32_MAX - 1));
    };
    return {borne(p.X - d), borne(p.Y - d), borne(p.X + d), borne(p.Y + d)};
}

void Outils(Canvas& canvas, TColor couleur, int32_t largeur, TBrushStyle brush) {
    canvas.Pen = {couleur, largeur, TPenStyle::psSolid, TPenMode::pmCopy};
    canvas.Brush = {couleur, brush};
}

bool FormeSymetrique(TForme f) {
    // For these shapes DessinerPM_Pastille uses DimPm.L in both directions and ignores DimPm.H.
    return f == TForme::fRonde || f == TForme::fCarre || f == TForme::fHexa || f == TForme::fOcto;
}

// ---- Boxes for the index. Each holds every box the drawing tests for its
// object (widened by their margins), so that an object the index leaves out
// could not have shown.

// Rounded down and up into 64 bits; a value that is not a number gives the
// widest box.
int64_t Bas(double v) {
    // The clamp comes before the conversion because a double outside the 64-bit range has no
    // defined integer value. The limits are also small enough for the difference of two edges to
    // fit: 4e18 less -4e18 is 8e18, below about 9.22e18, and the two halves used for NaN differ by
    // exactly INT64_MAX. The grid constructor subtracts edges and depends on this.
    return std::isnan(v) ? INT64_MIN / 2
                         : static_cast<int64_t>(std::floor(std::clamp(v, -4e18, 4e18)));
}
int64_t Haut(double v) {
    return std::isnan(v) ? INT64_MAX / 2
                         : static_cast<int64_t>(std::ceil(std::clamp(v, -4e18, 4e18)));
}

// A box in order, widened by |marge| on each side; empty for an invalid box.
TBoiteGrille BoiteElargie(const TTaille& t, double marge) {
    if (!foundation::IsTailleValide(t))
        return {};
    const double m = std::abs(marge);
    return {Bas(std::min(t.Xmin, t.Xmax) - m), Bas(std::min(t.Ymin, t.Ymax) - m),
            Haut(std::max(t.Xmin, t.Xmax) + m), Haut(std::max(t.Ymin, t.Ymax) + m)};
}

TBoiteGrille BoitePointGrille(TPoint p, double d) {
    const double m = std::abs(d);
    return {Bas(p.X - m), Bas(p.Y - m), Haut(p.X + m), Haut(p.Y + m)};
}

void Unir(TBoiteGrille& a, const TBoiteGrille& b) {
    // An empty box must not take part: its coordinates mean nothing and would stretch the union.
    // This also lets a union start from a default box.
    if (b.IsVide())
        return;
    if (a.IsVide()) {
        a = b;
        return;
    }
    a = {std::min(a.Xmin, b.Xmin), std::min(a.Ymin, b.Ymin), std::max(a.Xmax, b.Xmax),
         std::max(a.Ymax, b.Ymax)};
}

bool Chevauche(const TBoiteGrille& a, const TBoiteGrille& b) {
    // Edges count as inside: boxes that merely touch overlap, and a box reduced to a point can
    // still be found.
    return a.Xmin <= b.Xmax && b.Xmin <= a.Xmax && a.Ymin <= b.Ymax && b.Ymin <= a.Ymax;
}

// The reach of a text from its point, in any direction and alignment.
double PorteeTexte(std::string_view texte, double haut) {
    // Counts 1.2 heights per character and one character more: 4 characters of height 100 reach
    // 600. DessinerTexte tests with the same formula. If its reach grows there, it must grow here
    // too, or the index would leave out texts that show.
    return std::min(std::abs(haut) * 1.2 * (static_cast<double>(platform::LongueurCar(texte)) + 1),
                    1e9);
}

} // namespace

// ---- TGrilleBoites

TGrilleBoites::TGrilleBoites(std::span<const TBoiteGrille> boites, const TGrilleBoites* ancienne) {
    // The same boxes as an earlier grid's: its cells serve again.
    if (ancienne != nullptr && ancienne->MemesBoites(boites)) {
        // The cells are shared through the pointer, not copied; searches only read them, so the
        // old and the new grid can both use them.
        d_ = ancienne->d_;
        return;
    }
    auto donnees = std::make_shared<Donnees>();
    d_ = donnees;
    Donnees& d = *donnees;
    d.taille_ = boites.size();
    TBoiteGrille tout;
    // Empty boxes are dropped, so an object has two numbers: its index i in the caller's list and
    // its place k among the kept boxes. ids_ leads from k to i: with the second of three boxes
    // empty it is {0, 2}. It rises strictly, and Chercher relies on that to return list order.
    for (size_t i = 0; i < boites.size(); ++i)
        if (!boites[i].IsVide()) {
            Unir(tout, boites[i]);
            d.ids_.push_back(static_cast<uint32_t>(i));
            d.boites_.push_back(boites[i]);
        }
    const size_t n = d.ids_.size();
    if (n == 0)
        return;
    // About one object per cell, at most 1024 cells a side.
    const double l = static_cast<double>(tout.Xmax - tout.Xmin) + 1;
    // The added 1 gives a board whose objects all lie on one line or point a size above zero,
    // which the divisions below need.
    const double h = static_cast<double>(tout.Ymax - tout.Ymin) + 1;
    // The cell side is 1.5 times the side of the square each object would have if they were spread
    // evenly. 100 objects over 10001 × 10001 give about 1000 × 1.5 = 1500, hence 7 columns and 7
    // rows.
    const double cote = std::max(1.0, std::sqrt(l * h / static_cast<double>(n)) * 1.5);
    d.nx_ = static_cast<int32_t>(std::clamp(std::ceil(l / cote), 1.0, 1024.0));
    d.ny_ = static_cast<int32_t>(std::clamp(std::ceil(h / cote), 1.0, 1024.0));
    d.x0_ = tout.Xmin;
    d.y0_ = tout.Ymin;
    // The step is rounded up so that the columns together cover the full width: 10001 / 7 gives
    // 1429, and 7 × 1429 = 10003. It is at least 1, since it serves as a divisor.
    d.pasX_ = std::max<int64_t>(1, Haut(l / d.nx_));
    d.pasY_ = std::max<int64_t>(1, Haut(h / d.ny_));
    // The cells of each object (first and last column, first and last row);
    // an object over too many cells goes to d.grands_ instead.
    constexpr int64_t kGrand = 256;
    std::vector<std::array<uint16_t, 4>> cases(n);
    const size_t cellules = static_cast<size_t>(d.nx_) * static_cast<size_t>(d.ny_);
    d.debuts_.assign(cellules + 1, 0);
    // The clamp keeps the result within the columns; with at most 1024 of them it fits in 16 bits.
    auto colonne = [&](int64_t x) {
        return static_cast<uint16_t>(std::clamp<int64_t>((x - d.x0_) / d.pasX_, 0, d.nx_ - 1));
    };
    auto rangee = [&](int64_t y) {
        return static_cast<uint16_t>(std::clamp<int64_t>((y - d.y0_) / d.pasY_, 0, d.ny_ - 1));
    };
    // First pass: counts the entries of each cell, one slot further on. The running sum below then
    // turns the counts into starting places: counts 2, 0, 3 become 0, 2, 2, 5, and the third cell
    // owns entries 2 to 4.
    for (size_t k = 0; k < n; ++k) {
        const TBoiteGrille& b = d.boites_[k];
        const uint16_t c0 = colonne(b.Xmin), c1 = colonne(b.Xmax);
        const uint16_t r0 = rangee(b.Ymin), r1 = rangee(b.Ymax);
        cases[k] = {c0, c1, r0, r1};
        if (static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) > kGrand)
            continue;
        for (size_t r = r0; r <= r1; ++r)
            for (size_t c = c0; c <= c1; ++c)
                ++d.debuts_[r * static_cast<size_t>(d.nx_) + c + 1];
    }
    for (size_t k = 0; k < cellules; ++k)
        d.debuts_[k + 1] += d.debuts_[k];
    // The last start is the total number of entries, so one block of memory holds the lists of all
    // cells.
    d.entrees_.resize(d.debuts_[cellules]);
    // Each cell's objects in list order.
    std::vector<uint32_t> rempli(d.debuts_.begin(), d.debuts_.end() - 1);
    // Second pass: writes the entries, with rempli holding the next free place of each cell. The
    // size test must be the same as in the first pass; otherwise entries would be written that
    // were not counted, and would run into the next cell's. The first column and row are stored
    // with each entry so that Chercher can recognise repeats without reading the box.
    for (size_t k = 0; k < n; ++k) {
        const auto [c0, c1, r0, r1] = cases[k];
        if (static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) > kGrand) {
            d.grands_.push_back(static_cast<uint32_t>(k));
            continue;
        }
        for (size_t r = r0; r <= r1; ++r)
            for (size_t c = c0; c <= c1; ++c)
                d.entrees_[rempli[r * static_cast<size_t>(d.nx_) + c]++] = {
                    static_cast<uint32_t>(k), c0, r0};
    }
}

bool TGrilleBoites::MemesBoites(std::span<const TBoiteGrille> boites) const {
    if (d_ == nullptr || d_->taille_ != boites.size())
        return false;
    // j walks the kept boxes while i walks the new list. Both the place of the non-empty boxes and
    // their four edges must agree, since the shared cells hold places, not objects.
    size_t j = 0;
    for (size_t i = 0; i < boites.size(); ++i) {
        if (boites[i].IsVide())
            continue;
        const TBoiteGrille& b = boites[i];
        if (j >= d_->ids_.size() || d_->ids_[j] != i)
            return false;
        const TBoiteGrille& a = d_->boites_[j++];
        if (a.Xmin != b.Xmin || a.Ymin != b.Ymin || a.Xmax != b.Xmax || a.Ymax != b.Ymax)
            return false;
    }
    // Refuses the match when the earlier grid had further boxes beyond those met here.
    return j == d_->ids_.size();
}

// Fills indices with the list indexes, in rising order, of the boxes that meet r. Until the final
// step the vector holds places among the kept boxes, which are translated through ids_ at the end.
// The objects spread over too many cells come first, then the cells under r.
void TGrilleBoites::Chercher(const TBoiteGrille& r, std::vector<uint32_t>& indices) const {
    indices.clear();
    if (d_ == nullptr)
        return;
    const Donnees& d = *d_;
    if (r.IsVide() || d.nx_ == 0)
        return;
    for (uint32_t k : d.grands_)
        if (Chevauche(d.boites_[k], r))
            indices.push_back(k);
    const int64_t xFin = d.x0_ + d.pasX_ * d.nx_, yFin = d.y0_ + d.pasY_ * d.ny_;
    // Outside the grid there are no cells to visit, but the large objects already found still go
    // through the ordering below. Once this test has passed, the subtractions for c1 and r1 cannot
    // be negative.
    if (r.Xmax >= d.x0_ && r.Ymax >= d.y0_ && r.Xmin < xFin && r.Ymin < yFin) {
        const int32_t c0 = static_cast<int32_t>(std::max<int64_t>(0, (r.Xmin - d.x0_) / d.pasX_));
        const int32_t c1 =
            static_cast<int32_t>(std::min<int64_t>(d.nx_ - 1, (r.Xmax - d.x0_) / d.pasX_));
        const int32_t r0 = static_cast<int32_t>(std::max<int64_t>(0, (r.Ymin - d.y0_) / d.pasY_));
        const int32_t r1 =
            static_cast<int32_t>(std::min<int64_t>(d.ny_ - 1, (r.Ymax - d.y0_) / d.pasY_));
        // Compares the cells to visit with half the grid: in a 10 × 10 grid a search over 8 × 7
        // cells gives 56 × 2 = 112, more than 100, and the plain pass over the boxes is taken.
        // That pass includes the large objects, so those gathered above are cleared first.
        if (static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) * 2 >
            static_cast<int64_t>(d.nx_) * d.ny_) {
            // Most of the grid: every box in list order, without sorting.
            indices.clear();
            for (size_t k = 0; k < d.ids_.size(); ++k)
                if (Chevauche(d.boites_[k], r))
                    indices.push_back(d.ids_[k]);
            return;
        }
        for (int32_t y = r0; y <= r1; ++y)
            for (int32_t x = c0; x <= c1; ++x) {
                // The objects of a cell inside the search's border cells meet
                // it; only those of the border cells need their box looked at.
                const bool bord = x == c0 || x == c1 || y == r0 || y == r1;
                const size_t k = static_cast<size_t>(y) * static_cast<size_t>(d.nx_) + x;
                for (uint32_t e = d.debuts_[k]; e < d.debuts_[k + 1]; ++e) {
                    // An object starting in column 3, with a search over columns 5 to 7, is taken
                    // at max(3, 5) = 5 and passed over at 6 and 7. The same holds for rows, so it
                    // is listed once without a table of those already seen.
                    const Entree& o = d.entrees_[e];
                    // An object over several cells is taken in the first cell
                    // of the search it lies in.
                    if (std::max<int32_t>(o.Colonne, c0) != x ||
                        std::max<int32_t>(o.Rangee, r0) != y)
                        continue;
                    if (!bord || Chevauche(d.boites_[o.Indice], r))
                        indices.push_back(o.Indice);
                }
            }
    }
    // Objects are kept in list order: their places sort as their indexes.
    // Many places are put in order through a mark per place, read in order,
    // rather than sorted.
    if (indices.size() * 16 > d.ids_.size()) {
        // The buffer is kept from one search to the next, one per thread, so that parallel
        // searches do not disturb each other; assign sets all marks back to zero. For 130 places
        // it holds (130 + 63) / 64 = 3 words.
        thread_local std::vector<uint64_t> marques;
        marques.assign((d.ids_.size() + 63) / 64, 0);
        // Place 70 becomes bit 6 of word 1.
        for (uint32_t k : indices)
            marques[k / 64] |= uint64_t{1} << (k % 64);
        indices.clear();
        // countr_zero gives the lowest mark left and bits & (bits - 1) removes it, so places come
        // out in rising order and empty words cost one test.
        for (size_t m = 0; m < marques.size(); ++m)
            for (uint64_t bits = marques[m]; bits != 0; bits &= bits - 1)
                indices.push_back(d.ids_[m * 64 + static_cast<size_t>(std::countr_zero(bits))]);
        return;
    }
    // Sorting the places before translating them is enough, because ids_ rises with the place.
    std::sort(indices.begin(), indices.end());
    for (uint32_t& k : indices)
        k = d.ids_[k];
}

// ---- The index of a board's contents

namespace {

// Runs the tasks together, the first on this thread (and any that gets no
// thread); the first exception of the list comes out once all have ended.
void Ensemble(const std::vector<std::function<void()>>& taches) {
    // One slot per task: each thread writes only its own, so no lock is needed.
    std::vector<std::exception_ptr> erreurs(taches.size());
    auto lancer = [&](size_t k) {
        // An exception leaving a thread's function would end the program, so it is held here and
        // thrown again by the caller's thread.
        try {
            taches[k]();
        } catch (...) {
            erreurs[k] = std::current_exception();
        }
    };
    std::vector<std::thread> fils;
    for (size_t k = 1; k < taches.size(); ++k) {
        try {
            fils.emplace_back(lancer, k);
        } catch (const std::system_error&) {
            lancer(k);
        }
    }
    if (!taches.empty())
        lancer(0);
    // Joining comes before any exception is thrown on: the threads use taches and erreurs by
    // reference, and destroying a thread that is still joinable ends the program.
    for (std::thread& f : fils)
        f.join();
    for (const std::exception_ptr& e : erreurs)
        if (e)
            std::rethrow_exception(e);
}

} // namespace

class TIndexCircuit {
public:
    // The clearances of one ground plane, by face (copper side, component
    // side, silkscreen).
    struct Plan {
        // The address of the plane the lists were taken from; PlanIndexe compares it before using
        // the grids. It stays null when the contents have no main plane.
        const model::TPlanMasse* Source = nullptr;
        std::vector<const model::TPM_Segment*> ListPMS;
        std::vector<const model::TPM_Pastille*> ListPMP;
        TGrilleBoites PMS[3];
        TGrilleBoites PMP[3];
    };

    // With an earlier index, the grids whose boxes have not changed are
    // shared with it.
    TIndexCircuit(const TContenuCircuit& c, const TIndexCircuit* ancien);

    // The contents the index was made from.
    TContenuCircuit Contenu;
    Plan PMasse;
    // Plan i belongs to the plane at place i of Contenu.ListP.
    std::vector<Plan> ListP;
    // Tracks by face.
    TGrilleBoites Segments[3];
    // Components: the boxes of their pads, fields, zones, contours and arcs
    // (the line widths aside: MaxLargeurDessin).
    TGrilleBoites Composants;
    // Components by the box of their pads alone, which is all a copper
    // layer draws of them.
    TGrilleBoites Pastilles;
    // The largest line width among the components' zones, contours and arcs, in board units. It is
    // kept out of the boxes because the margin also depends on the drawing's FacteurPlume, which
    // is known only at search time. IndexerComposants alone writes it, so the tasks running beside
    // it do not compete for it.
    double MaxLargeurDessin = 0;
    TGrilleBoites Textes;
    // Outlines without their width.
    TGrilleBoites Bordures;
    // Connections (1-pixel lines).
    TGrilleBoites Guides;

private:
    using TTaches = std::vector<std::function<void()>>;
    // Copies the plan's lists, and adds the making of its grids.
    static void IndexerPlan(Plan& p, const model::TPlanMasse& plan, const Plan* ancien,
                            TTaches& taches);
    void IndexerComposants(const TContenuCircuit& c, const TIndexCircuit* ancien);
};

namespace {

// One grid a face (copper side, component side, silkscreen) over the objects
// of a list, with the box each object is tested with.
template <class T, class Boite>
void GrillesParFace(const std::vector<const T*>& liste, TGrilleBoites (&grilles)[3],
                    const TGrilleBoites* anciennes, Boite boite) {
    // Each object is read once (the objects lie all over memory), then the
    // grids are made from the boxes in order.
    std::vector<TBoiteGrille> toutes(liste.size());
    std::vector<uint8_t> faces(liste.size());
    for (size_t i = 0; i < liste.size(); ++i) {
        // An object on none of the three faces keeps an empty box and so enters no grid.
        faces[i] = static_cast<uint8_t>(liste[i]->Face);
        if (faces[i] < 3)
            toutes[i] = boite(*liste[i]);
    }
    std::vector<TBoiteGrille> boites;
    for (uint8_t f = 0; f < 3; ++f) {
        // Each face's list keeps the full length, with empty boxes for objects of the other faces.
        // The numbers a grid returns are therefore indexes into the original list, for whichever
        // face was searched.
        boites.assign(liste.size(), {});
        for (size_t i = 0; i < liste.size(); ++i)
            if (faces[i] == f)
                boites[i] = toutes[i];
        grilles[f] = TGrilleBoites(boites, anciennes != nullptr ? &anciennes[f] : nullptr);
    }
}

// A track or a track clearance with its width.
template <class T> TBoiteGrille BoiteTrait(const T& s) {
    TTaille b;
    s.CalculerTaille(b);
    // Half the width on each side, the same margin DessinerTraits and DessinerPistes use when they
    // test a track.
    return BoiteElargie(b, s.Largeur / 2.0);
}

} // namespace

void TIndexCircuit::IndexerPlan(Plan& p, const model::TPlanMasse& plan, const Plan* ancien,
                                TTaches& taches) {
    // The lists are copied at once, on the calling thread; only the making of the grids is put off
    // to the tasks. Those hold a reference to p, so p must neither move nor disappear before
    // Ensemble returns.
    p.Source = &plan;
    TContenuCircuit::Ajouter(p.ListPMS, plan.ListPMS);
    TContenuCircuit::Ajouter(p.ListPMP, plan.ListPMP);
    taches.push_back([&p, ancien] {
        GrillesParFace(p.ListPMS, p.PMS, ancien != nullptr ? ancien->PMS : nullptr,
                       BoiteTrait<model::TPM_Segment>);
    });
    taches.push_back([&p, ancien] {
        GrillesParFace(p.ListPMP, p.PMP, ancien != nullptr ? ancien->PMP : nullptr,
                       [](const model::TPM_Pastille& pa) {
                           // The larger dimension is taken whole, not halved, as in the visibility
                           // test of DessinerPM_Pastille.
                           return BoitePointGrille(
                               pa.Pos, static_cast<double>(std::max(pa.DimPm.L, pa.DimPm.H)));
                       });
    });
}

TIndexCircuit::TIndexCircuit(const TContenuCircuit& c, const TIndexCircuit* ancien) : Contenu(c) {
    // The copied contents must not carry an index of their own: it would keep an older index alive
    // inside this one, and so on with each new one.
    Contenu.Index = nullptr;
    // The grids are made apart from one another, on threads of their own.
    TTaches taches;
    taches.push_back([this, &c, ancien] { IndexerComposants(c, ancien); });
    if (c.PMasse != nullptr)
        IndexerPlan(PMasse, *c.PMasse, ancien != nullptr ? &ancien->PMasse : nullptr, taches);
    // Sized once, before the tasks are prepared: they keep references to these elements, which a
    // later growth of the vector would move.
    ListP.resize(c.ListP.size());
    for (size_t i = 0; i < c.ListP.size(); ++i)
        IndexerPlan(ListP[i], *c.ListP[i],
                    ancien != nullptr && i < ancien->ListP.size() ? &ancien->ListP[i] : nullptr,
                    taches);
    // The tasks read the same contents but fill different members, which is what lets them run
    // side by side without a lock.
    taches.push_back([this, &c, ancien] {
        GrillesParFace(c.ListS, Segments, ancien != nullptr ? ancien->Segments : nullptr,
                       BoiteTrait<model::TSegment>);
    });
    taches.push_back([this, &c, ancien] {
        std::vector<TBoiteGrille> boites(c.ListT.size());
        for (size_t i = 0; i < c.ListT.size(); ++i)
            boites[i] = BoitePointGrille(c.ListT[i]->Pos,
                                         PorteeTexte(c.ListT[i]->Text, c.ListT[i]->Police.Haut));
        Textes = TGrilleBoites(boites, ancien != nullptr ? &ancien->Textes : nullptr);
        boites.assign(c.ListB.size(), {});
        for (size_t i = 0; i < c.ListB.size(); ++i) {
            TTaille t;
            c.ListB[i]->CalculerTaille(t);
            boites[i] = BoiteElargie(t, 0);
        }
        Bordures = TGrilleBoites(boites, ancien != nullptr ? &ancien->Bordures : nullptr);
    });
    // An empty ListG still makes a grid, one without cells, in which a search finds nothing.
    taches.push_back([this, &c, ancien] {
        std::vector<TBoiteGrille> boites(c.ListG.size());
        for (size_t i = 0; i < c.ListG.size(); ++i) {
            TTaille t;
            c.ListG[i]->CalculerTaille(t);
            boites[i] = BoiteElargie(t, 0);
        }
        Guides = TGrilleBoites(boites, ancien != nullptr ? &ancien->Guides : nullptr);
    });
    Ensemble(taches);
}

void TIndexCircuit::IndexerComposants(const TContenuCircuit& c, const TIndexCircuit* ancien) {
    std::vector<TBoiteGrille> boites;
    std::vector<TBoiteGrille> pastilles(c.ListC.size());
    // The component routines test each pad, field, zone, contour and arc on
    // its own; the union of their boxes holds them all.
    boites.assign(c.ListC.size(), {});
    for (size_t i = 0; i < c.ListC.size(); ++i) {
        const model::TComposant& comp = *c.ListC[i];
        TBoiteGrille b;
        // The box takes the largest of the six dimensions in each direction, so one grid of pads
        // serves both copper layers whatever shape each side has.
        for (const model::TPastille* pa : comp.LPa)
            Unir(b, BoitePointGrille(pa->Pos, static_cast<double>(std::max(
                                                  {pa->DimCu.L, pa->DimCu.H, pa->DimCo.L,
                                                   pa->DimCo.H, pa->DimTP.L, pa->DimTP.H}))));
        // Kept before fields and drawings are added: this smaller box is the one searched for
        // copper layers, where a long field text would otherwise bring in the component
        // needlessly.
        pastilles[i] = b;
        // Fields are numbered from 1 to 4 here, not from 0.
        for (int k = 1; k <= 4; ++k) {
            const foundation::TChamp& champ = comp.Champ[k];
            Unir(b, BoitePointGrille(champ.Pos, PorteeTexte(champ.Text, champ.Police.Haut)));
        }
        for (const model::TZoneDessin* z : comp.LZo) {
            TTaille t;
            z->CalculerTaille(t);
            Unir(b, BoiteElargie(t, 0));
            MaxLargeurDessin = std::max(MaxLargeurDessin, std::abs(static_cast<double>(z->Width)));
        }
        for (const model::TContour* co : comp.LCo) {
            TTaille t;
            co->CalculerTaille(t);
            Unir(b, BoiteElargie(t, 0));
            MaxLargeurDessin = std::max(MaxLargeurDessin, std::abs(static_cast<double>(co->Width)));
        }
        for (const model::TArc* a : comp.LAr) {
            // An arc is boxed as its full circle, which holds it whatever its angles.
            Unir(b, BoitePointGrille(a->Pos, std::abs(static_cast<double>(a->Rayon))));
            MaxLargeurDessin = std::max(MaxLargeurDessin, std::abs(static_cast<double>(a->Width)));
        }
        boites[i] = b;
    }
    Composants = TGrilleBoites(boites, ancien != nullptr ? &ancien->Composants : nullptr);
    Pastilles = TGrilleBoites(pastilles, ancien != nullptr ? &ancien->Pastilles : nullptr);
}

void IndexerContenu(TContenuCircuit& c, const TIndexCircuit* ancien) {
    // The earlier index is kept alive while the new one is made from it.
    const std::shared_ptr<const TIndexCircuit> garde = std::move(c.Index);
    // Emptied before the copy taken by the constructor, so the new index does not receive the old
    // one with the contents.
    c.Index = nullptr;
    c.Index = std::make_shared<const TIndexCircuit>(c, ancien);
}

// Tells whether an index (the contents' own when none is given) still lists the same objects in
// the same order. Only addresses are compared: an object moved or resized in place leaves the
// answer true, so after such a change the caller must make the index again without relying on this
// test.
bool IndexAJour(const TContenuCircuit& c, const TIndexCircuit* index) {
    if (index == nullptr)
        index = c.Index.get();
    if (index == nullptr)
        return false;
    const TContenuCircuit& i = index->Contenu;
    if (!(i.PMasse == c.PMasse && i.ListP == c.ListP && i.ListS == c.ListS && i.ListC == c.ListC &&
          i.ListT == c.ListT && i.ListL == c.ListL && i.ListB == c.ListB && i.ListG == c.ListG))
        return false;
    // Walks the live list against the copied one. A differing or additional object stops it early;
    // the final size test catches objects removed from the end.
    auto memes = [](const auto& v, const auto& liste) {
        size_t k = 0;
        for (const auto* o : liste)
            if (k >= v.size() || v[k++] != o)
                return false;
        return k == v.size();
    };
    auto planAJour = [&](const TIndexCircuit::Plan& p, const model::TPlanMasse* plan) {
        return plan == nullptr || (p.Source == plan && memes(p.ListPMS, plan->ListPMS) &&
                                   memes(p.ListPMP, plan->ListPMP));
    };
    if (!planAJour(index->PMasse, c.PMasse))
        return false;
    // The plane lists were found equal above, so each k has its plan in the index.
    for (size_t k = 0; k < c.ListP.size(); ++k)
        if (!planAJour(index->ListP[k], c.ListP[k]))
            return false;
    return true;
}

TContenuCircuit ContenuCircuit(const model::TVardo& vardo) {
    TContenuCircuit c;
    // The contents point into vardo and own nothing of it: they must not outlive it. No index is
    // attached here, so drawing straight from a TVardo goes through the whole lists.
    c.PMasse = &vardo.PMasse;
    TContenuCircuit::Ajouter(c.ListP, vardo.ListP);
    TContenuCircuit::Ajouter(c.ListS, vardo.ListS);
    TContenuCircuit::Ajouter(c.ListC, vardo.ListC);
    TContenuCircuit::Ajouter(c.ListT, vardo.ListT);
    TContenuCircuit::Ajouter(c.ListL, vardo.ListL);
    TContenuCircuit::Ajouter(c.ListB, vardo.ListB);
    TContenuCircuit::Ajouter(c.ListG, vardo.ListG);
    return c;
}

namespace {

// The board-unit rectangle holding every box that BoiteVisible may find
// visible on the canvas, once widened by `marge` board units; false when the
// zoom cannot be inverted.
bool ZoneVisible(const Canvas& canvas, const TParamDessin& p, double marge, TBoiteGrille& r) {
    const double z = p.Zoom / 100;
    // Written as !(z > 0) so that NaN is refused along with zero and negative zooms.
    if (!(z > 0) || !std::isfinite(z))
        return false;
    const platform::TRect v = canvas.RectangleVisible();
    // BoiteVisible's two pixels of slack, and one board unit for rounding.
    const double m = std::abs(marge) + 1;
    // Turns pixels back into board units. With Zoom 50, no offset, no margin and a visible width
    // of 0 to 800, the left edge is (0 - 2) / 0.5 - 1 = -5 and the right edge (800 + 2) / 0.5 + 1
    // = 1605. Rounding goes outwards, so the rectangle can only be too large, which costs a few
    // needless tests but loses no object.
    r = {Bas((v.Left - 2.0 - p.DecalageX) / z - m), Bas((v.Top - 2.0 - p.DecalageY) / z - m),
         Haut((v.Right + 2.0 - p.DecalageX) / z + m), Haut((v.Bottom + 2.0 - p.DecalageY) / z + m)};
    return true;
}

// The objects of a grid that may show, in list order.
struct TRecherche {
    const Canvas& canvas;
    const TParamDessin& p;
    std::vector<uint32_t> indices;

    // The result is the member vector, filled anew by each call: a caller must finish with one
    // list before it asks for the next.
    const std::vector<uint32_t>& Chercher(const TGrilleBoites& g, double marge) {
        TBoiteGrille r;
        if (!ZoneVisible(canvas, p, marge, r))
            r = {INT64_MIN / 4, INT64_MIN / 4, INT64_MAX / 4, INT64_MAX / 4};
        g.Chercher(r, indices);
        return indices;
    }
};

// Tracks or track clearances of one colour (those of a layer, those of a
// plane) drawn as one batch: each that may show, a line of its width. The
// objects are those of `objets` (pointers, or indexes into
// `liste`) that `prendre` keeps.
template <class Objets, class Objet, class Prendre>
void DessinerTraits(Canvas& canvas, const TParamDessin& p, TColor couleur, const Objets& objets,
                    Objet objet, Prendre prendre) {
    // Gathers the lines that pass the tests and hands them over in one call. Each line carries its
    // own width; the pen takes that of the first. With nothing gathered, the canvas and its pen
    // are left untouched.
    std::vector<platform::TTrait> traits;
    auto dessiner = [&] {
        if (traits.empty())
            return;
        canvas.Pen = {couleur, traits.front().Largeur, TPenStyle::psSolid, TPenMode::pmCopy};
        canvas.Traits(traits);
        traits.clear();
    };
    try {
        for (const auto& o : objets) {
            const auto& s = objet(o);
            if (!prendre(s))
                continue;
            TTaille b;
            s.CalculerTaille(b);
            if (!BoiteVisible(canvas, p, b, s.Largeur / 2.0))
                continue;
            const int32_t largeur = EchelleDessin(p, s.Largeur);
            traits.push_back({PointDessin(p, s.A1), PointDessin(p, s.A2), largeur});
        }
    } catch (...) {
        // What came before the object that failed is drawn, as it would be
        // one by one.
        dessiner();
        throw;
    }
    dessiner();
}

template <class T> const T& Objet(const T* o) {
    return *o;
}

// A track drawn as its outline: the circles of its round ends joined by the
// two sides of its band, with a 1-pixel pen and no fill.
void DessinerSegmentArrondi(Canvas& canvas, TPoint a, TPoint b, int32_t w) {
    const int32_t r = w / 2;
    // The box is 2r + 1 pixels wide, so the end point lies on its middle pixel.
    canvas.Ellipse(a.X - r, a.Y - r, a.X + r + 1, a.Y + r + 1);
    canvas.Ellipse(b.X - r, b.Y - r, b.X + r + 1, b.Y + r + 1);
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double l = std::hypot(dx, dy);
    // When both ends fall on one pixel there is no direction to divide by, and the circles already
    // show the track.
    if (l == 0)
        return;
    // (nx, ny) is the direction turned a quarter and brought to length r. From (0, 0) to (30, 40)
    // with w = 10: r = 5, l = 50, hence (-4, 3); the two sides run from (-4, 3) to (26, 43) and
    // from (4, -3) to (34, 37).
    const int32_t nx = Arrondi(-dy / l * r), ny = Arrondi(dx / l * r);
    for (const int32_t k : {1, -1}) {
        canvas.MoveTo(a.X + k * nx, a.Y + k * ny);
        canvas.LineTo(b.X + k * nx, b.Y + k * ny);
    }
}

// The tracks of one colour: the batch of lines of DessinerTraits, or with
// the window's forms their outlines, their ends' squares and the axes of the
// embedded ones.
template <class Objets, class Objet, class Prendre>
void DessinerPistes(Canvas& canvas, const TEtatDessin& etat, TColor couleur, const Objets& objets,
                    Objet objet, Prendre prendre) {
    const TParamDessin& p = etat.ParamDessin;
    const TOptionDessin& o = etat.Option;
    if (!o.SegmentFilaire && !o.MarquerAngle && !o.SegmentNoyePM) {
        DessinerTraits(canvas, p, couleur, objets, objet, prendre);
        return;
    }
    // The visible tracks are gathered first because up to three passes use them. Each pass covers
    // all tracks before the next starts, so a later track does not hide the marks and axes of an
    // earlier one.
    std::vector<const model::TSegment*> visibles;
    for (const auto& x : objets) {
        const model::TSegment& s = objet(x);
        if (!prendre(s))
            continue;
        TTaille b;
        s.CalculerTaille(b);
        if (BoiteVisible(canvas, p, b, s.Largeur / 2.0))
            visibles.push_back(&s);
    }
    if (o.SegmentFilaire) {
        canvas.Pen = {couleur, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        canvas.Brush.Style = TBrushStyle::bsClear;
        for (const model::TSegment* s : visibles)
            DessinerSegmentArrondi(canvas, PointDessin(p, s->A1), PointDessin(p, s->A2),
                                   EchelleDessin(p, s->Largeur));
    } else {
        // The qualified name is needed: inside this template, Objet alone is the type parameter,
        // not the function. The tracks have already been chosen, hence the condition that accepts
        // everything.
        DessinerTraits(canvas, p, couleur, visibles, render::Objet<model::TSegment>,
                       [](const model::TSegment&) { return true; });
    }
    if (o.MarquerAngle) {
        Outils(canvas, 0x00FFFF, 1, TBrushStyle::bsSolid); // yellow
        for (const model::TSegment* s : visibles) {
            // A quarter of the drawn width on each side of the end: a track of 20 pixels gets d =
            // 5, a square of 11 pixels that stays within the track.
            const int32_t d = EchelleDessin(p, s->Largeur) / 4;
            for (const TPoint e : {PointDessin(p, s->A1), PointDessin(p, s->A2)})
                canvas.Rectangle(e.X - d, e.Y - d, e.X + d + 1, e.Y + d + 1);
        }
    }
    if (o.SegmentNoyePM) {
        canvas.Pen = {couleur, 1, TPenStyle::psDashDot, TPenMode::pmCopy};
        canvas.Brush = {CouleurDessin(p, etat.VisuCanvas.Couleur[0]), TBrushStyle::bsSolid};
        for (const model::TSegment* s : visibles)
            if ((s->Attribut & model::kAttNoyePM) != 0) {
                const TPoint a = PointDessin(p, s->A1), e = PointDessin(p, s->A2);
                canvas.MoveTo(a.X, a.Y);
                canvas.LineTo(e.X, e.Y);
            }
    }
}

// The plane's index when it still matches the plane.
const TIndexCircuit::Plan* PlanIndexe(const TIndexCircuit::Plan* ip,
                                      const model::TPlanMasse& plan) {
    // A quick test made at each drawing: the plane's address and the number of its clearances. It
    // does not see an object replaced by another; IndexAJour makes the full comparison. On a
    // mismatch DessinerPlan goes through the plane's own lists.
    if (ip == nullptr || ip->Source != &plan ||
        ip->ListPMS.size() != static_cast<size_t>(plan.ListPMS.Count()) ||
        ip->ListPMP.size() != static_cast<size_t>(plan.ListPMP.Count()))
        return nullptr;
    return ip;
}

void DessinerPlan(Canvas& canvas, const TEtatDessin& etat, const model::TPlanMasse& plan,
                  bool ownFace, uint8_t couche, const TIndexCircuit::Plan* ip) {
    const TParamDessin& p = etat.ParamDessin;
    uint8_t c;
    // With ownFace the layer asked for is ignored and the plane's own face decides, the copper
    // side first if it has both. Otherwise the plane is drawn only when it lies on that layer.
    if (!ownFace) {
        if (!SurCouche(plan.Face, couche))
            return;
        c = couche;
    } else if (model::FaceDansSet(TFace::fCu, plan.Face)) {
        c = 0;
    } else if (model::FaceDansSet(TFace::fCo, plan.Face)) {
        c = 1;
    } else {
        return;
    }
    const TFace face = FaceDeCouche(c);

    // This test covers the contour alone: the clearances further down are drawn even when the
    // plane has no points or its contour is out of view, each with its own test.
    if (plan.Forme.NombrePoints() > 0) {
        TTaille b;
        plan.CalculerTaille(b);
        if (BoiteVisible(canvas, p, b, etat.Option.L_ContourPm)) {
            const TColor teinte =
                CouleurDessin(p, model::CouleurPlanJeu(face, etat.VisuCanvas.Couleur));
            const TColor couleur =
                plan.Tipe == TTipePlanMasse::pmVide ? etat.VisuCanvas.CouleurTrou : teinte;
            Outils(canvas, couleur, EchelleDessin(p, etat.Option.L_ContourPm),
                   TBrushStyle::bsSolid);
            // An empty plane (pmVide) is normally filled in the hole colour; with PmEcran it takes
            // the background colour and a dotted edge in the face's colour. Hatching applies to
            // the other kinds only.
            if (etat.Option.PmEcran && plan.Tipe == TTipePlanMasse::pmVide) {
                canvas.Brush.Color = CouleurDessin(p, etat.VisuCanvas.Couleur[0]);
                canvas.Pen = {teinte, 1, TPenStyle::psDot, TPenMode::pmCopy};
            } else if (etat.Option.PmHachure && plan.Tipe != TTipePlanMasse::pmVide) {
                // Each side has its own pattern, so that two planes lying over each other can be
                // told apart.
                canvas.Brush.Style =
                    face == TFace::fCu ? TBrushStyle::bsCross : TBrushStyle::bsDiagCross;
            }
            std::vector<TPoint> points;
            points.reserve(static_cast<size_t>(plan.Forme.NombrePoints()) + 1);
            for (const model::TPointObjet* o : plan.Forme.LPt)
                points.push_back(PointDessin(p, o->GetPoint()));
            // Repeats the first point to close the outline; the point count tested above ensures
            // that there is one.
            points.push_back(points.front());
            canvas.Polygon(points);
        }
    }

    // The clearances come after the contour because they are painted over it in the hole colour;
    // drawn before, they would vanish under the fill.
    ip = PlanIndexe(ip, plan);
    if (ip != nullptr && c <= 2) {
        TRecherche r{canvas, p, {}};
        DessinerTraits(
            canvas, p, etat.VisuCanvas.CouleurTrou, r.Chercher(ip->PMS[c], 0),
            [&](uint32_t i) -> const model::TPM_Segment& { return *ip->ListPMS[i]; },
            [](const model::TPM_Segment&) { return true; });
        for (uint32_t i : r.Chercher(ip->PMP[c], 0))
            DessinerPM_Pastille(canvas, etat, *ip->ListPMP[i]);
        return;
    }
    // Without an index every clearance is looked at, and the face has to be tested for each.
    DessinerTraits(canvas, p, etat.VisuCanvas.CouleurTrou, plan.ListPMS, Objet<model::TPM_Segment>,
                   [face](const model::TPM_Segment& s) { return s.Face == face; });
    for (const model::TPM_Pastille* pa : plan.ListPMP)
        if (pa->Face == face)
            DessinerPM_Pastille(canvas, etat, *pa);
}

// The colour of the tracks of a layer (0 to 2).
TColor CouleurPistes(const TEtatDessin& etat, uint8_t couche) {
    return CouleurDessin(etat.ParamDessin,
                         CouleurFaceJeu(static_cast<TFace>(couche), etat.VisuCanvas.Couleur));
}

// The index when it was made for these lists and the zoom can be inverted.
const TIndexCircuit* IndexUtilisable(const TContenuCircuit& c, const TParamDessin& p) {
    const TIndexCircuit* index = c.Index.get();
    if (index == nullptr)
        return nullptr;
    const double z = p.Zoom / 100;
    const TContenuCircuit& i = index->Contenu;
    // The sizes are compared so that the indexes a grid returns stay within the caller's lists.
    // ListL is left out because logos are not indexed: Couche goes through them all each time.
    if (!(z > 0) || !std::isfinite(z) || i.PMasse != c.PMasse || i.ListP.size() != c.ListP.size() ||
        i.ListS.size() != c.ListS.size() || i.ListC.size() != c.ListC.size() ||
        i.ListT.size() != c.ListT.size() || i.ListB.size() != c.ListB.size() ||
        i.ListG.size() != c.ListG.size())
        return nullptr;
    return index;
}

void Couche(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c, uint8_t couche,
            const TIndexCircuit* index) {
    const TParamDessin& p = etat.ParamDessin;
    // Within a layer, logos come first, then planes, tracks, components and texts, each over the
    // one before. The indexed path further down must keep this same order.
    if (etat.VisuCanvas.Image)
        for (const model::TLogoKV* l : c.ListL) {
            if (!SurCouche(l->Face, couche))
                continue;
            TTaille b;
            l->CalculerTaille(b);
            if (BoiteVisible(canvas, p, b))
                DessinerLogo(canvas, p, *l);
        }
    // The index has grids for layers 0 to 2 only, so a higher layer number has to take this path
    // as well.
    if (index == nullptr || couche > 2) {
        for (const model::TPlanMasse* plan : c.ListP)
            if (plan->Tipe != TTipePlanMasse::pmVide || etat.VisuCanvas.PMVide)
                DessinerPlan(canvas, etat, *plan, false, couche, nullptr);
        DessinerPistes(
            canvas, etat, CouleurPistes(etat, couche), c.ListS, Objet<model::TSegment>,
            [couche](const model::TSegment& s) { return static_cast<uint8_t>(s.Face) == couche; });
        for (const model::TComposant* comp : c.ListC)
            DessinerComposant(canvas, etat, *comp, false, couche, false);
        for (const model::TTexteKV* t : c.ListT)
            DessinerTexte(canvas, etat, *t, false, couche);
        return;
    }
    for (size_t i = 0; i < c.ListP.size(); ++i) {
        const model::TPlanMasse* plan = c.ListP[i];
        // Place i serves both the plane and its index; DessinerPlan still checks that the two
        // belong together.
        if (plan->Tipe != TTipePlanMasse::pmVide || etat.VisuCanvas.PMVide)
            DessinerPlan(canvas, etat, *plan, false, couche, &index->ListP[i]);
    }
    // One search object serves the whole layer and reuses its memory; each loop is done with its
    // list before the next search.
    TRecherche r{canvas, p, {}};
    DessinerPistes(
        canvas, etat, CouleurPistes(etat, couche), r.Chercher(index->Segments[couche], 0),
        [&](uint32_t i) -> const model::TSegment& { return *c.ListS[i]; },
        [](const model::TSegment&) { return true; });
    // The component routines widen the boxes of zones, contours and arcs by
    // half their width times FacteurPlume. A copper layer draws pads alone.
    const double marge = index->MaxLargeurDessin * std::abs(p.FacteurPlume) / 2;
    // With a widest line of 20 and FacteurPlume 1 the search is widened by 10 board units. The
    // margin is that of the widest line for every component, so some are returned that do not
    // show, and their own routine sorts them out.
    for (uint32_t i :
         couche <= 1 ? r.Chercher(index->Pastilles, 0) : r.Chercher(index->Composants, marge))
        DessinerComposant(canvas, etat, *c.ListC[i], false, couche, false);
    for (uint32_t i : r.Chercher(index->Textes, 0))
        DessinerTexte(canvas, etat, *c.ListT[i], false, couche);
}

void Circuit(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c,
             const TIndexCircuit* index) {
    const TSetFace couches = etat.VisuCanvas.Couches;
    const TIndexCircuit::Plan* principal = index != nullptr ? &index->PMasse : nullptr;
    const bool inverse = etat.Option.CoteComposantDabord;
    const uint8_t premiere = inverse ? 1 : 0;
    // The side drawn second lies on top: normally layers 0 then 1, with CoteComposantDabord 1 then
    // 0. The main plane goes under the other objects of its own layer.
    for (const uint8_t couche : {premiere, static_cast<uint8_t>(1 - premiere)}) {
        if (!model::FaceDansSet(FaceDeCouche(couche), couches))
            continue;
        if (c.PMasse != nullptr)
            DessinerPlan(canvas, etat, *c.PMasse, false, couche, principal);
        Couche(canvas, etat, c, couche, index);
    }
    // The silkscreen follows both copper sides whichever came first, and the main plane is not
    // drawn for it.
    if (model::FaceDansSet(TFace::fIm, couches))
        Couche(canvas, etat, c, 2, index);
    if (etat.Option.Guides) {
        if (index == nullptr) {
            for (const model::TGuide* g : c.ListG)
                DessinerGuide(canvas, etat, *g);
        } else {
            // Guides are indexed without a margin, being lines of one pixel; the slack added by
            // ZoneVisible suffices.
            TRecherche r{canvas, etat.ParamDessin, {}};
            for (uint32_t i : r.Chercher(index->Guides, 0))
                DessinerGuide(canvas, etat, *c.ListG[i]);
        }
    }
    if (!etat.VisuCanvas.Bordure)
        return;
    if (index == nullptr) {
        for (const model::TBordure* b : c.ListB)
            DessinerBordure(canvas, etat, *b);
        return;
    }
    TRecherche r{canvas, etat.ParamDessin, {}};
    // The same margin as in the test of DessinerBordure. The two must change together: a smaller
    // one here would drop outlines whose thick edge still shows.
    const double marge = etat.Option.L_Bordure * std::max(1.0, etat.ParamDessin.FacteurPlume);
    for (uint32_t i : r.Chercher(index->Bordures, marge))
        DessinerBordure(canvas, etat, *c.ListB[i]);
}

} // namespace

void DessinerCircuitCanvas(Canvas& canvas, const TEtatDessin& etat, const model::TVardo& vardo) {
    DessinerCircuitCanvas(canvas, etat, ContenuCircuit(vardo));
}

void DessinerCouche(Canvas& canvas, const TEtatDessin& etat, const model::TVardo& vardo,
                    uint8_t couche) {
    DessinerCouche(canvas, etat, ContenuCircuit(vardo), couche);
}

void DessinerCircuitCanvas(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c) {
    Circuit(canvas, etat, c, IndexUtilisable(c, etat.ParamDessin));
}

void DessinerCircuitCanvasSansIndex(Canvas& canvas, const TEtatDessin& etat,
                                    const TContenuCircuit& c) {
    // Passing null makes Circuit go through the whole lists even when the contents carry an index.
    Circuit(canvas, etat, c, nullptr);
}

void DessinerCouche(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c,
                    uint8_t couche) {
    Couche(canvas, etat, c, couche, IndexUtilisable(c, etat.ParamDessin));
}

void DessinerSegment(Canvas& canvas, const TEtatDessin& etat, const model::TSegment& segment) {
    // A list of one pointer lets a single track use the common routine, so the options for
    // outlines, end marks and axes act on it too.
    DessinerPistes(canvas, etat, CouleurPistes(etat, static_cast<uint8_t>(segment.Face)),
                   std::array{&segment}, Objet<model::TSegment>,
                   [](const model::TSegment&) { return true; });
}

void DessinerGuide(Canvas& canvas, const TEtatDessin& etat, const model::TGuide& guide) {
    // Both conditions are needed: a guide with either of them false is not drawn.
    if (!guide.Visible || !guide.CMSOK)
        return;
    const TParamDessin& p = etat.ParamDessin;
    TTaille b;
    guide.CalculerTaille(b);
    if (!BoiteVisible(canvas, p, b))
        return;
    canvas.Pen = {CouleurDessin(p, etat.VisuCanvas.Couleur[8]), 1, guide.STrait, TPenMode::pmCopy};
    canvas.Brush.Style = TBrushStyle::bsClear;
    const TPoint a = PointDessin(p, guide.A1);
    const TPoint e = PointDessin(p, guide.A2);
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(e.X, e.Y);
}

void DessinerBordure(Canvas& canvas, const TEtatDessin& etat, const model::TBordure& bordure) {
    const TParamDessin& p = etat.ParamDessin;
    TTaille b;
    bordure.CalculerTaille(b);
    // The largest of FacteurPlume and 1 is used, so a factor below 1 does not shrink the margin
    // under L_Bordure.
    if (!BoiteVisible(canvas, p, b, etat.Option.L_Bordure * std::max(1.0, p.FacteurPlume)))
        return;
    canvas.Pen = {CouleurDessin(p, etat.VisuCanvas.Couleur[9]), 1, TPenStyle::psSolid,
                  TPenMode::pmCopy};
    DessinerLigne(canvas, p, bordure.A1, bordure.A2, EchelleDessin(p, etat.Option.L_Bordure));
}

void DessinerPlanMasse(Canvas& canvas, const TEtatDessin& etat, const model::TPlanMasse& plan,
                       bool ownFace, uint8_t couche) {
    DessinerPlan(canvas, etat, plan, ownFace, couche, nullptr);
}

void DessinerPM_Pastille(Canvas& canvas, const TEtatDessin& etat,
                         const model::TPM_Pastille& pastille) {
    const TParamDessin& p = etat.ParamDessin;
    const int64_t d = std::max(pastille.DimPm.L, pastille.DimPm.H);
    // The box reaches a full dimension each way although the shape reaches only half of it, which
    // leaves room for the bars that go past the corners.
    if (!BoiteVisible(canvas, p, BoiteAutour(pastille.Pos, d)))
        return;
    const TPoint c = PointDessin(p, pastille.Pos);
    Outils(canvas, etat.VisuCanvas.CouleurTrou, 1, TBrushStyle::bsSolid);
    const TForme forme = pastille.DimPm.Forme;
    // l and h are half sizes: the shapes extend by them on both sides of the centre.
    const int32_t l = EchelleDessin(p, pastille.DimPm.L / 2.0);
    const int32_t h = FormeSymetrique(forme) ? l : EchelleDessin(p, pastille.DimPm.H / 2.0);
    switch (forme) {
    case TForme::fRonde:
    case TForme::fEli:
        // Corner sizes equal to the full width and height turn the rounded rectangle into an
        // ellipse, or a circle when h equals l.
        canvas.RoundRect(c.X - l, c.Y - h, c.X + l, c.Y + h, 2 * l, 2 * h);
        break;
    case TForme::fRect:
    case TForme::fCarre:
        canvas.Rectangle(c.X - l, c.Y - h, c.X + l, c.Y + h);
        break;
    case TForme::fRA:
        // Here the corner sizes are half the width and height, so straight parts remain on the
        // sides.
        canvas.RoundRect(c.X - l, c.Y - h, c.X + l, c.Y + h, l, h);
        break;
    case TForme::fHexa:
        DessinerHexagone(canvas, c, l);
        break;
    case TForme::fOcto:
        DessinerOctogone(canvas, c, l);
        break;
    default:
        break;
    }

    const TColor cuivre =
        CouleurDessin(p, model::CouleurPlanJeu(pastille.Face, etat.VisuCanvas.Couleur));
    // The bars are painted in the plane's colour over the clearance just drawn, so they must come
    // after it. This first kind is an upright cross: one bar across the full width, one over the
    // full height, each DimTP.L thick.
    if (pastille.Gerber == TPGerber::gFreinT1) {
        Outils(canvas, cuivre, 1, TBrushStyle::bsSolid);
        const int32_t f = EchelleDessin(p, pastille.DimTP.L / 2.0);
        canvas.Rectangle(c.X - l, c.Y - f, c.X + l, c.Y + f);
        canvas.Rectangle(c.X - f, c.Y - h, c.X + f, c.Y + h);
    } else if (pastille.Gerber == TPGerber::gFreinT2) {
        Outils(canvas, cuivre, 1, TBrushStyle::bsSolid);
        // The bars are slanted, so their thickness is split over both axes by 0.707. Where one
        // board unit is one pixel, DimTP.L = 20 gives f = 7; the two corners at a bar's end are
        // then 14 apart each way, about 19.8 along the slant.
        const int32_t f = EchelleDessin(p, pastille.DimTP.L * 0.707 / 2);
        // Tells how far along the diagonal the bars reach. On a round shape 0.71 × l on each axis
        // lies almost exactly on the circle, since 0.71 × 1.414 is about 1. Other shapes have
        // their corner at (l, h), and 1.05 goes slightly past it.
        const double m = forme == TForme::fRonde || forme == TForme::fHexa || forme == TForme::fOcto
                             ? 0.71
                             : 1.05;
        const int32_t u = Arrondi(l * m);
        const int32_t v = Arrondi(h * m);
        const int32_t x = c.X, y = c.Y;
        // b1 runs from the (+u, +v) corner to the opposite one, b2 along the other diagonal. The
        // four points go round the bar in order; swapping two would make the polygon cross itself.
        const TPoint b1[] = {{x + u - f, y + v + f},
                             {x + u + f, y + v - f},
                             {x - u + f, y - v - f},
                             {x - u - f, y - v + f}};
        const TPoint b2[] = {{x - u - f, y + v - f},
                             {x - u + f, y + v + f},
                             {x + u + f, y - v + f},
                             {x + u - f, y - v - f}};
        canvas.Polygon(b1);
        canvas.Polygon(b2);
    }
}

namespace {

TColor CouleurTexte(const TEtatDessin& etat, uint8_t couche) {
    const TParamDessin& p = etat.ParamDessin;
    // White wins over the grey setting, and black and white mode ignores the layer; the layer's
    // colour matters only after these two tests.
    if (p.Blanc)
        return platform::clWhite;
    if (p.NiveauGris == TNiveauGris::ngNB)
        return platform::clBlack;
    const TJeuCouleurKV& jeu = etat.VisuCanvas.Couleur;
    // Colours 1 and 2 serve the two copper sides and colour 9 any other layer. Grey is made from
    // the chosen colour, so layers may still differ in shade.
    TColor q = couche == 0 ? jeu[1] : couche == 1 ? jeu[2] : jeu[9];
    if (p.NiveauGris == TNiveauGris::ngNG)
        q = CouleurEnGris(q);
    return q;
}

} // namespace

platform::TRect EtendueTexte(const model::TTexteKV& texte, platform::TTailleTexte t, TPoint pos) {
    // An extent of 80 × 12 aligned right at (100, 50) gives the rectangle from (20, 50) to (100,
    // 62): the alignment moves it sideways only.
    if (texte.Police.Angle == 0) {
        const int32_t w = texte.AlignH == foundation::kAlignDroit    ? t.cx
                          : texte.AlignH == foundation::kAlignCentre ? t.cx / 2
                                                                     : 0;
        return {pos.X - w, pos.Y, pos.X - w + t.cx, pos.Y + t.cy};
    }
    // For a turned text the extent's width runs vertically and the alignment acts upwards: 80 × 12
    // aligned left at (100, 50) covers (100, -30) to (112, 50). Left and right change roles
    // compared with the level case, because the text starts at the bottom.
    const int32_t v = texte.AlignH == foundation::kAlignGauche   ? t.cx
                      : texte.AlignH == foundation::kAlignCentre ? t.cx / 2
                                                                 : 0;
    return {pos.X, pos.Y - v, pos.X + t.cy, pos.Y - v + t.cx};
}

namespace {

// The flipped picture of a text in the ink colour (empty when the text has
// no extent).
platform::TBitmap ImageMiroir(Canvas& canvas, const model::TTexteKV& texte, int32_t hauteur,
                              TColor q) {
    platform::TCanvasFont police{texte.Police.Nom, hauteur, 0, texte.Police.Style,
                                 platform::clBlack};
    // The text is measured with the canvas's own font setting, so that setting is put back at
    // once. The measure uses the font unturned; width and height are exchanged afterwards for a
    // turned text.
    const platform::TCanvasFont ancienne = canvas.Font;
    canvas.Font = police;
    const platform::TTailleTexte t = canvas.TextExtent(texte.Text);
    canvas.Font = ancienne;
    if (t.cx <= 0 || t.cy <= 0)
        return {};
    const bool tourne = texte.Police.Angle != 0;
    const int32_t bw = tourne ? t.cy : t.cx;
    const int32_t bh = tourne ? t.cx : t.cy;
    std::unique_ptr<Canvas> m = canvas.CreerCanvasMemoire(bw, bh);
    m->Brush = {platform::clWhite, TBrushStyle::bsClear};
    // Orientation counts tenths of a degree, so 900 is a quarter turn. Turned that way the text
    // climbs, which is why it is written from the bottom edge, at y = bh.
    if (tourne)
        police.Orientation = 900;
    m->Font = police;
    m->TextAlign = platform::TA_LEFT | platform::TA_TOP;
    m->TextOut(0, tourne ? bh : 0, texte.Text);
    const platform::TBitmap image = m->LireBitmap();
    m.reset();
    if (image.IsVide())
        return {};
    platform::TBitmap miroir(bw, bh, 0);
    const uint32_t encre = platform::PixelDeCouleur(q);
    // Only pixels whose three colour bytes are zero are taken, the top byte being ignored; the
    // rest keep the value 0 of the new picture. Column 0 goes to bw - 1, so the picture is flipped
    // within its own width.
    for (int32_t y = 0; y < bh; ++y)
        for (int32_t x = 0; x < bw; ++x)
            if ((image.Pixel(x, y) & 0x00FFFFFFu) == 0)
                miroir.SetPixel(bw - 1 - x, y, encre);
    return miroir;
}

} // namespace

// The text drawn black on a picture in memory, then its black pixels put on
// the canvas flipped left to right: pixel (x, y) of the picture goes to
// (x0 − x, y0 + y). The flipped picture is kept by canvases that keep
// pictures: every band of a drawing, and the next drawing, use it again.
void TexteMiroir(Canvas& canvas, const model::TTexteKV& texte, TPoint pos, int32_t hauteur,
                 TColor q) {
    const bool tourne = texte.Police.Angle != 0;
    // The key must name everything ImageMiroir depends on. An attribute used there but missing
    // here would bring back the picture of another text. The separator keeps neighbouring fields
    // apart, so that a font name and a text cannot run together into the same key.
    std::string cle = "TexteMiroir\x1f" + texte.Police.Nom + '\x1f' + texte.Text + '\x1f' +
                      std::to_string(hauteur) + '\x1f' + std::to_string(texte.Police.Style) +
                      '\x1f' + (tourne ? '1' : '0') + '\x1f' + std::to_string(q);
    std::shared_ptr<const platform::TBitmap> miroir = canvas.ImageGardee(cle);
    if (miroir == nullptr) {
        // An empty picture is handed to the canvas as well, so a text without extent need not be
        // measured again where pictures are kept.
        miroir = std::make_shared<const platform::TBitmap>(ImageMiroir(canvas, texte, hauteur, q));
        canvas.GarderImage(cle, miroir);
    }
    if (miroir->IsVide())
        return;
    const int32_t bw = miroir->Largeur, bh = miroir->Hauteur;
    int32_t x0, y0;
    const int32_t align = texte.AlignH;
    if (!tourne) {
        // x0 is the canvas column that receives column 0 of the unflipped picture, the rightmost
        // one. With bw = 80 and a left-aligned text at 100, x0 is 180 and the rectangle below runs
        // from 101 to 181: 80 columns, so the picture is not scaled.
        x0 = align == foundation::kAlignDroit    ? pos.X
             : align == foundation::kAlignCentre ? pos.X + bw / 2
                                                 : pos.X + bw;
        y0 = pos.Y;
    } else {
        x0 = pos.X + bw;
        // As in EtendueTexte, a turned text aligned left ends at its point and extends upwards
        // from there.
        y0 = align == foundation::kAlignGauche   ? pos.Y - bh
             : align == foundation::kAlignCentre ? pos.Y - bh / 2
                                                 : pos.Y;
    }
    canvas.StretchDraw({x0 - bw + 1, y0, x0 + 1, y0 + bh}, *miroir);
}

void DessinerTexte(Canvas& canvas, const TEtatDessin& etat, const model::TTexteKV& texte,
                   bool ownFace, uint8_t couche) {
    // With ownFace the face is not tested, but couche still chooses the colour.
    if (!ownFace && !SurCouche(texte.Face, couche))
        return;
    const TParamDessin& p = etat.ParamDessin;
    // The same reach as PorteeTexte, held to 1e9 before it becomes an integer. It must not exceed
    // the one used for the index, or the grid could leave out a text that this test would have
    // kept.
    const double reach = std::abs(static_cast<double>(texte.Police.Haut)) * 1.2 *
                         (static_cast<double>(platform::LongueurCar(texte.Text)) + 1);
    if (!BoiteVisible(canvas, p,
                      BoiteAutour(texte.Pos, static_cast<int64_t>(std::min(reach, 1e9)))))
        return;
    const TPoint pos = PointDessin(p, texte.Pos);
    const TColor q = CouleurTexte(etat, couche);

    // The extent of the text in the drawing font; a mirrored text is drawn
    // in the same font, so that it takes the plain text's box.
    PoliceDessin(canvas, p, texte.Police);
    // Read back after PoliceDessin has set the font: TexteMiroir needs the height in pixels, not
    // the one in board units held by the text.
    const int32_t hauteur = canvas.Font.Height;
    const platform::TTailleTexte t = canvas.TextExtent(texte.Text);
    const bool droit = texte.Police.Angle == 0;
    const platform::TRect etendue = EtendueTexte(texte, t, pos);
    // An opaque text gets its background first, in the hole colour; painted later it would cover
    // the letters.
    if (!texte.FondTr) {
        Outils(canvas, etat.VisuCanvas.CouleurTrou, 1, TBrushStyle::bsSolid);
        canvas.Rectangle(etendue.Left, etendue.Top, etendue.Right, etendue.Bottom);
    }

    auto normal = [&] {
        if (texte.Police.Angle == 90) {
            DessinerTexteVertical(canvas, p, pos, texte.Text, static_cast<uint32_t>(texte.AlignH),
                                  q, texte.Police.Haut, texte.Police.Style, texte.Police.Nom);
        } else if (droit) {
            PoliceDessin(canvas, p, texte.Police);
            canvas.Font.Color = q;
            canvas.TextAlign = static_cast<uint32_t>(texte.AlignH);
            // The clear brush keeps the canvas from filling behind the letters, so a transparent
            // text lets the board show through.
            canvas.Brush.Style = TBrushStyle::bsClear;
            canvas.TextOut(pos.X, pos.Y, texte.Text);
        }
    };
    if (!texte.Mirroir) {
        normal();
    } else if (etat.Option.TexteRapide) {
        // The quick option writes the mirrored text unflipped and puts a frame around its extent
        // as the sign that it is mirrored. It spares the picture in memory and the pixel loop of
        // ImageMiroir.
        normal();
        canvas.Pen = {q, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        canvas.Brush = {q, TBrushStyle::bsClear};
        canvas.Rectangle(etendue.Left, etendue.Top, etendue.Right, etendue.Bottom);
    } else {
        TexteMiroir(canvas, texte, pos, hauteur, q);
    }
}

} // namespace render
