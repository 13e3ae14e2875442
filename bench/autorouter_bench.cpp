// Benchmark of the grid autorouter on a generated routing board: 100 × 160
// mm, 200 parts of ten pads (two rows of five, 1.27 mm apart), 1,000 links
// each joining two pads of neighbouring parts, routing pitch 0.635 mm, tracks
// of 0.3 mm, gap 0.3175 mm. Goal: one face routed in under 5 s; the share of
// the links routed is printed beside the time.
//
// The board is far too dense for one face: every pad is in a link, no track
// passes between two pads of a row, and the straight line of a link crosses
// those of 11.6 other links on average (41 links of 997 cross none). On one
// face, without vias, most links are walled in by the ones routed before
// them, whatever the router does; the share shows how the settings and the
// order of the links change that, and the second pass on the component face
// how much a second face gives.
#include "board/nets/autorouter.h"
#include "tests/support/routing_board.h"

#include <benchmark/benchmark.h>

namespace {

nets::RoutingSettings Reglages() {
    nets::RoutingSettings r;
    r.IndexPas = 2;
    r.IndexLargeur = 1;
    r.IndexEcart = 3;
    return r;
}

// The share of the links of the board routed.
double Part(const model::TVardo& vd) {
    int routes = 0;
    for (const model::TGuide* g : vd.ListG)
        routes += g->StateR == model::TStateRoutage::srFait ? 1 : 0;
    return vd.ListG.Count() == 0 ? 0 : 100.0 * routes / vd.ListG.Count();
}

// ordre 0: the order the links were made; 1: the shortest first.
void BM_RouterUneFace(benchmark::State& state) {
    const nets::RoutingSettings r = Reglages();
    state.SetLabel("objectif: < 5 s");
    for (auto _ : state) {
        state.PauseTiming();
        auto vd = test_support::GenererCarteRoutage();
        if (state.range(0) == 1)
            vd->ListG.ClasserParLongueur(true);
        state.ResumeTiming();
        nets::TBilanRoutage bilan;
        nets::RouterFace(*vd, r, model::TFace::fCu, 0, false, bilan);
        state.counters["liens"] = bilan.NbARouter;
        state.counters["routes %"] = Part(*vd);
    }
}
BENCHMARK(BM_RouterUneFace)
    ->ArgName("ordre")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The copper face, then the component face for the links left.
void BM_RouterDeuxFaces(benchmark::State& state) {
    nets::RoutingSettings r = Reglages();
    r.DeuxiemePasse = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto vd = test_support::GenererCarteRoutage();
        state.ResumeTiming();
        nets::TBilanRoutage cu, co;
        int passe = 0;
        nets::LancerRoutage(*vd, r, cu, co, false, passe);
        state.counters["liens"] = cu.NbARouter;
        state.counters["routes %"] = Part(*vd);
    }
}
BENCHMARK(BM_RouterDeuxFaces)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
