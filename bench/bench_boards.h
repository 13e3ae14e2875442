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
    b->ArgName("composants");
    for (int n : {kComposantsReference / 4, kComposantsReference / 2, kComposantsReference,
                  kComposantsReference * 2})
        b->Arg(n);
    b->Complexity();
}

// The components of a benchmark run with Tailles, counted for the growth;
// at the reference size, the figure the benchmark is held to shows beside it.
inline int Composants(benchmark::State& state, const char* objectif = nullptr) {
    const int n = static_cast<int>(state.range(0));
    state.SetComplexityN(n);
    if (objectif != nullptr && n == kComposantsReference)
        state.SetLabel(objectif);
    return n;
}

} // namespace bench
