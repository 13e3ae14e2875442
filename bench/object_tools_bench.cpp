// The hover feedback of the object tools on the reference board: one mouse
// move of each tool picks through every kind in the tool's order (under 2 ms
// a move). Texts are measured with fixed metrics, as the window's canvas
// would give them.
#include "bench_boards.h"
#include "board/editing/pick.h"

#include <cstdint>
#include <string>

namespace {

editor::TPrises Prises(const model::TVardo& vd) {
    static const editor::TIndexPrises index = editor::TIndexPrises::Construire(vd);
    editor::TVueEcran vue;
    vue.Zoom = 2;
    return editor::TPrises(
        vd, vue, model::TFace::fCu,
        [](const std::string& t, const foundation::TPolice&) {
            return platform::TTailleTexte{static_cast<int32_t>(8 * t.size()), 14};
        },
        &index);
}

// A walk of the cursor over the board's screen.
platform::TPoint Point(int64_t i) {
    return {static_cast<int32_t>((i * 37) % 1900), static_cast<int32_t>((i * 53) % 1060)};
}

template <editor::TSurvol (*Survol)(const editor::TPrises&, platform::TPoint,
                                    const editor::TFiltreObjets&)>
void Outil(benchmark::State& state) {
    const model::TVardo& vd = bench::Carte<test_support::ParamReference>();
    const editor::TPrises p = Prises(vd);
    const editor::TFiltreObjets f;
    state.SetLabel("objectif < 2 ms");
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Survol(p, Point(i++), f));
}

editor::TSurvol Deplacer(const editor::TPrises& p, platform::TPoint e,
                         const editor::TFiltreObjets& f) {
    return editor::SurvolDeplacer(p, e, 0, f);
}
editor::TSurvol Supprimer(const editor::TPrises& p, platform::TPoint e,
                          const editor::TFiltreObjets& f) {
    return editor::SurvolSupprimer(p, e, 0, f);
}

void BM_SurvolDeplacer(benchmark::State& state) {
    Outil<Deplacer>(state);
}
void BM_SurvolSupprimer(benchmark::State& state) {
    Outil<Supprimer>(state);
}
void BM_SurvolModifier(benchmark::State& state) {
    Outil<editor::SurvolModifier>(state);
}
void BM_SurvolRenseigner(benchmark::State& state) {
    Outil<editor::SurvolRenseigner>(state);
}

BENCHMARK(BM_SurvolDeplacer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurvolSupprimer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurvolModifier)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurvolRenseigner)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
