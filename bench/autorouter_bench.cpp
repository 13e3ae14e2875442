// Benchmark of the grid autorouter on a generated routing board: 100 × 160
// mm, 200 parts of ten pads (two rows of five, 1.27 mm apart), 1,000 links
// each joining two pads of neighbouring parts, routing pitch 0.635 mm, tracks
// of 0.3 mm, gap 0.3175 mm. Goal: one face routed in under 5 s; the share of
// the links routed is printed beside the time.
#include "board/nets/autorouter.h"
#include "tests/support/routing_board.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RouterUneFace(benchmark::State& state) {
    nets::RoutingSettings r;
    r.IndexPas = 2;
    r.IndexLargeur = 1;
    r.IndexEcart = 3;
    state.SetLabel("objectif: < 5 s");
    for (auto _ : state) {
        state.PauseTiming();
        auto vd = test_support::GenererCarteRoutage();
        state.ResumeTiming();
        nets::TBilanRoutage bilan;
        nets::RouterFace(*vd, r, model::TFace::fCu, 0, false, bilan);
        state.counters["liens"] = bilan.NbARouter;
        state.counters["routes %"] =
            bilan.NbARouter == 0 ? 0 : 100.0 * bilan.NbRoutee / bilan.NbARouter;
    }
}
BENCHMARK(BM_RouterUneFace)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
