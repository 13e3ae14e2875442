// Benchmark of the drill file on the reference board of tests/support
// (2,000 components, about 20,000 holes of one tool, and other sizes): the
// holes, their nearest-neighbour order and every line of the Excellon file.
// Goal at 2,000 components: under 100 ms.
#include "bench/bench_boards.h"
#include "board/cam/drill_files.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FichierExcellon(benchmark::State& state) {
    const int n = bench::Composants(state, "objectif < 100 ms");
    const model::TVardo& vd = bench::Carte<test_support::ParamReference>(n);
    model::TOption options;
    model::OptionParDefaut(options);
    cam::TReglagesPercage r;
    r.Option.AddEnTeteInfo = r.Option.AddIntroduction = r.Option.AddConclusion = true;
    r.Option.Format = cam::TFormatUsinage::fEXL;
    r.Option.Trier.CourtChemin = true;
    r.Option.ParamE = {model::TFormatExcellon::feGD, model::TUnitGerber::m_mm, 4, 2};
    r.Repere.Y.PosHaut = true;
    r.Fichier = "reference.exl";
    const cam::TFichierPercage fichier(r);
    const std::tm moment{};
    int trous = 0;
    for (auto _ : state) {
        cam::TResultatPercage res;
        const foundation::TStringList sl = fichier.Lignes(vd, options, res, &moment);
        trous = sl.Count();
        benchmark::DoNotOptimize(sl);
    }
    state.counters["lignes"] = trous;
}
BENCHMARK(BM_FichierExcellon)->Apply(bench::Tailles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
