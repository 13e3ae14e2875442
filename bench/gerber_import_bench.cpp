// Benchmark of the Gerber import on the reference board of
// tests/support/reference_board.h: both copper sides, written as plain
// RS-274X (every pad flashed, every track drawn), read and made into boards.
// Goal at 2,000 components: the copper sides and the other layers of a board
// read in under 1 s in total.
#include "bench/bench_boards.h"
#include "tests/board/cam/gerber_import_test.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

const std::string& Couche(int composants, model::TFace face) {
    static std::map<std::pair<int, model::TFace>, std::string> couches;
    std::string& c = couches[{composants, face}];
    if (c.empty())
        c = gerber_test::EcrireCoucheCuivre(bench::Carte<test_support::ParamReference>(composants),
                                            face);
    return c;
}

void BM_ImporterCouchesCuivre(benchmark::State& state) {
    const int n = bench::Composants(state, "objectif: < 1 s pour toutes les couches");
    const std::string& cu = Couche(n, model::TFace::fCu);
    const std::string& co = Couche(n, model::TFace::fCo);
    for (auto _ : state) {
        int objets = 0;
        for (const std::string* texte : {&cu, &co}) {
            cam::TGerber lecteur("couche.gbr");
            lecteur.LireTexte(*texte);
            model::TVardo vardo{model::TCVis{}};
            lecteur.CreerVardo(vardo, model::TFace::fCu);
            objets += vardo.ListC.Count() + vardo.ListS.Count();
        }
        state.counters["objets"] = objets;
        state.counters["Mo"] = static_cast<double>(cu.size() + co.size()) / 1e6;
    }
}
BENCHMARK(BM_ImporterCouchesCuivre)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);

} // namespace

BENCHMARK_MAIN();
