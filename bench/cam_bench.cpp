// The clipper's union of every copper shape of the reference board's copper
// side, as they are and grown by 0.2 mm, beside libpolyclipping's union of
// the same shapes in the same run (held to 1.5 times its time), and the
// engraving orders of that side (held to 5 s).
#include "bench/bench_boards.h"
#include "board/cam/clipper.h"
#include "board/cam/isolation_milling.h"

#include <benchmark/benchmark.h>

#ifdef KV_AVEC_POLYCLIPPING
#include <clipper.hpp>
#endif

#include <map>
#include <vector>

namespace {

const std::vector<cam::Tmarvolep_polygon>& Formes(int32_t croissance) {
    static std::map<int32_t, std::vector<cam::Tmarvolep_polygon>> formes;
    auto& f = formes[croissance];
    if (f.empty()) {
        cam::TListOrdre l;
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

void BM_GravureFaceCuivre(benchmark::State& state) {
    const model::TVardo& carte = bench::Carte<test_support::ParamReference>();
    for (auto _ : state) {
        cam::TListOrdre l;
        l.Calcul_Gravure(carte);
        benchmark::DoNotOptimize(l.Count());
    }
    state.SetLabel("under 5 s");
}
BENCHMARK(BM_GravureFaceCuivre)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
