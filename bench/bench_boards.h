// The benchmarks' boards, generated from tests/support once per size and kept
// for the whole run, and the sizes that show how a cost grows with the board.
#pragma once

#include "tests/support/reference_board.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace bench {

using test_support::kComposantsReference;

// The board that Param gives at that many components.
template <test_support::TParamVardo (*Param)(int)>
model::TVardo& Carte(int composants = kComposantsReference) {
    static std::map<int, std::unique_ptr<model::TVardo>> cartes;
    std::unique_ptr<model::TVardo>& c = cartes[composants];
    if (!c)
        c = test_support::GenererVardo(Param(composants));
    return *c;
}

// A quarter, half, once and twice the reference board's components, and the
// growth of the cost fitted over them.
inline void Tailles(benchmark::internal::Benchmark* b) {
    b->ArgName("composants")
        ->RangeMultiplier(2)
        ->Range(kComposantsReference / 4, kComposantsReference * 2)
        ->Complexity();
}

// The components of a benchmark run with Tailles, counted for the growth.
inline int Composants(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    state.SetComplexityN(n);
    return n;
}

// The figure the benchmark is held to, at the reference size: shown beside it.
inline void Objectif(benchmark::State& state, int composants, const char* objectif) {
    if (composants == kComposantsReference)
        state.SetLabel(objectif);
}

} // namespace bench
