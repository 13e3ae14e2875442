// The clipper's union of every copper shape of the reference board's copper
// side, as they are and grown by 0.2 mm, beside libpolyclipping's union of
// the same shapes in the same run (held to 1.5 times its time), the
// difference of a box around them and their union beside libpolyclipping's
// (held to its time), and the engraving orders of that side (held to 5 s).
#include "bench/bench_boards.h"
#include "board/cam/clipper.h"
#include "board/cam/isolation_milling.h"

#include <benchmark/benchmark.h>

#ifdef KV_AVEC_POLYCLIPPING
#include <clipper.hpp>
#endif

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

const std::vector<cam::Tmarvolep_polygon>& Formes(int32_t croissance) {
    // Kept per growth, so the shapes are worked out once and the benchmarks that share a growth
    // clip the same input. A reference into the map stays valid when another growth is added.
    static std::map<int32_t, std::vector<cam::Tmarvolep_polygon>> formes;
    auto& f = formes[croissance];
    if (f.empty()) {
        cam::TListOrdre l;
        // The growth is a distance on each side of a shape, so the cutter's diameter is twice
        // that: 20, which is 0.2 mm, gives 40.
        l.ParamCalcul.Fraise.Diametre_G = 2 * croissance;
        f = l.FormesCuivre(bench::Carte<test_support::ParamReference>());
    }
    return f;
}

void BM_UnionEquilibree(benchmark::State& state) {
    const auto& formes = Formes(static_cast<int32_t>(state.range(0)));
    size_t sommets = 0;
    for (const auto& f : formes)
        sommets += f.contour[0].vertex.size();
    double aire = 0;
    for (auto _ : state) {
        cam::Tmarvolep_polygon r = cam::UnionEquilibree(formes);
        // The net area is taken inside the timed loop, as in the libpolyclipping twin, so both
        // times include it. The two counters bear the same name and can be compared to see that
        // both unions cover the same surface.
        aire = cam::AireNette(r);
        benchmark::DoNotOptimize(r);
    }
    state.counters["aire"] = aire;
    state.counters["formes"] = static_cast<double>(formes.size());
    state.counters["sommets"] = static_cast<double>(sommets);
    state.SetLabel("at most 1.5 x BM_UnionPolyclipping");
}
BENCHMARK(BM_UnionEquilibree)
    ->ArgName("croissance")
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);

#ifdef KV_AVEC_POLYCLIPPING
void BM_UnionPolyclipping(benchmark::State& state) {
    const auto& formes = Formes(static_cast<int32_t>(state.range(0)));
    ClipperLib::Paths chemins;
    for (const auto& f : formes)
        for (const auto& c : f.contour) {
            ClipperLib::Path p;
            for (const auto& v : c.vertex)
                p.push_back({v.x, v.y});
            // The non-zero rule adds up the windings. Where two shapes of opposite direction
            // overlap, +1 and -1 would give 0 and leave the overlap empty, so every path is first
            // turned the same way.
            if (!ClipperLib::Orientation(p))
                ClipperLib::ReversePath(p);
            chemins.push_back(std::move(p));
        }
    double aire = 0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPaths(chemins, ClipperLib::ptSubject, true);
        ClipperLib::Paths r;
        c.Execute(ClipperLib::ctUnion, r, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        aire = 0;
        // Area is signed: outer contours count as positive and holes as negative, so the plain sum
        // is the net area.
        for (const auto& p : r)
            aire += ClipperLib::Area(p);
        benchmark::DoNotOptimize(r);
    }
    state.counters["aire"] = aire;
}
BENCHMARK(BM_UnionPolyclipping)
    ->ArgName("croissance")
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);
#endif

// The union of the copper shapes, and the box 1 mm around it.
struct UnionEtBoite {
    cam::Tmarvolep_polygon Union;
    cam::Tmarvolep_polygon Boite;
};

// Built at the first call and kept. Both difference benchmarks fetch it before their loops, so the
// union is not part of their times, and both cut the same operands.
const UnionEtBoite& Operandes() {
    static const UnionEtBoite o = [] {
        UnionEtBoite r;
        r.Union = cam::UnionEquilibree(Formes(0));
        // The bounds start inside out, the minimum at the largest integer and the maximum at the
        // smallest, so the first vertex sets all four.
        int32_t x0 = std::numeric_limits<int32_t>::max(), y0 = x0;
        int32_t x1 = std::numeric_limits<int32_t>::min(), y1 = x1;
        for (const auto& c : r.Union.contour)
            for (const auto& v : c.vertex) {
                x0 = std::min(x0, v.x);
                y0 = std::min(y0, v.y);
                x1 = std::max(x1, v.x);
                y1 = std::max(y1, v.y);
            }
        const int32_t marge = 100;
        // One flag for each contour; 0 marks the box as an outer contour and not a hole.
        r.Boite.hole = {0};
        // The corners go round the box in order. With a union from 0 to 5000 in x, the box runs
        // from -100 to 5100, so no copper touches its edge.
        r.Boite.contour = {{{{x0 - marge, y0 - marge},
                             {x1 + marge, y0 - marge},
                             {x1 + marge, y1 + marge},
                             {x0 - marge, y1 + marge}}}};
        return r;
    }();
    return o;
}

void BM_DifferenceBoite(benchmark::State& state) {
    const UnionEtBoite& o = Operandes();
    double aire = 0;
    for (auto _ : state) {
        cam::Tmarvolep_polygon r;
        // The box is the subject and the union is taken from it, which leaves the surface without
        // copper. The operands are constant, and the result is a new polygon each turn.
        cam::marvolep_clip(cam::TOperationDecoupe::odDifference, o.Boite, o.Union, r);
        aire = cam::AireNette(r);
        benchmark::DoNotOptimize(r);
    }
    state.counters["aire"] = aire;
    state.SetLabel("at most 1 x BM_DifferencePolyclipping");
}
BENCHMARK(BM_DifferenceBoite)->Unit(benchmark::kMillisecond);

#ifdef KV_AVEC_POLYCLIPPING
// Copies the contours in their own direction, holes included. Unlike the union benchmark it turns
// none of them, since the parity rule used with these paths ignores direction.
ClipperLib::Paths Chemins(const cam::Tmarvolep_polygon& p) {
    ClipperLib::Paths chemins;
    for (const auto& c : p.contour) {
        ClipperLib::Path chemin;
        for (const auto& v : c.vertex)
            chemin.push_back({v.x, v.y});
        chemins.push_back(std::move(chemin));
    }
    return chemins;
}

void BM_DifferencePolyclipping(benchmark::State& state) {
    const UnionEtBoite& o = Operandes();
    // Converted before the loop, so that the time compared is that of the clipping and not of the
    // change of format.
    const ClipperLib::Paths boite = Chemins(o.Boite);
    const ClipperLib::Paths union_ = Chemins(o.Union);
    double aire = 0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPaths(boite, ClipperLib::ptSubject, true);
        c.AddPaths(union_, ClipperLib::ptClip, true);
        ClipperLib::Paths r;
        // Parity, as the clipper counts overlapping contours.
        c.Execute(ClipperLib::ctDifference, r, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        // Reset each turn, or the counter would add up the areas of all the iterations.
        aire = 0;
        for (const auto& p : r)
            aire += ClipperLib::Area(p);
        benchmark::DoNotOptimize(r);
    }
    state.counters["aire"] = aire;
}
BENCHMARK(BM_DifferencePolyclipping)->Unit(benchmark::kMillisecond);
#endif

void BM_GravureFaceCuivre(benchmark::State& state) {
    const model::TVardo& carte = bench::Carte<test_support::ParamReference>();
    for (auto _ : state) {
        // A new list each turn, so the orders are computed from nothing. The board comes from the
        // cache before the loop, and generating it is not timed.
        cam::TListOrdre l;
        l.Calcul_Gravure(carte);
        benchmark::DoNotOptimize(l.Count());
    }
    state.SetLabel("under 5 s");
}
BENCHMARK(BM_GravureFaceCuivre)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
