// Reading, writing and copying (for an undo level) the reference board of
// tests/support/reference_board.h, and the same at other sizes. Figures to
// compare with, on one core: read under 150 ms, write under 100 ms, an undo
// copy under 20 ms and 30 MB.
#include "bench/bench_boards.h"
#include "model/board_file.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

const model::TVardo& Reference(int composants) {
    return bench::Carte<test_support::ParamReference>(composants);
}

std::unique_ptr<model::TVardo> Copie(const model::TVardo& vd) {
    return std::unique_ptr<model::TVardo>(static_cast<model::TVardo*>(vd.Dupliquer().release()));
}

// The board written once per size; the files go when the program ends.
std::string FichierReference(int composants) {
    static struct TFichiers {
        std::map<int, std::string> chemins;
        ~TFichiers() {
            std::error_code ec;
            for (const auto& [n, c] : chemins)
                std::filesystem::remove(c, ec);
        }
    } fichiers;
    std::string& chemin = fichiers.chemins[composants];
    if (chemin.empty()) {
        auto copie = Copie(Reference(composants));
        copie->FileName = (std::filesystem::temp_directory_path() /
                           ("kv-bench-reference-" + std::to_string(composants) + ".kv5"))
                              .string();
        copie->EcrireFichier();
        chemin = copie->FileName;
    }
    return chemin;
}

void BM_LireVardo(benchmark::State& state) {
    const int n = bench::Composants(state, "< 150 ms");
    const std::string f = FichierReference(n);
    for (auto _ : state) {
        auto vd = model::LireFichierVardo(f, Reference(n).CVis);
        benchmark::DoNotOptimize(vd.get());
        // Freeing the board is not part of reading it.
        state.PauseTiming();
        vd.reset();
        state.ResumeTiming();
    }
    state.counters["octets"] = static_cast<double>(std::filesystem::file_size(f));
}
BENCHMARK(BM_LireVardo)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);

void BM_EcrireVardo(benchmark::State& state) {
    const int n = bench::Composants(state, "< 100 ms");
    auto copie = Copie(Reference(n));
    copie->FileName = (std::filesystem::temp_directory_path() / "kv-bench-ecriture.kv5").string();
    for (auto _ : state)
        copie->EcrireFichier();
    std::filesystem::remove(copie->FileName);
}
BENCHMARK(BM_EcrireVardo)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);

void BM_CopieAnnulation(benchmark::State& state) {
    const int n = bench::Composants(state, "< 20 ms, < 30 Mo");
    const model::TVardo& vd = Reference(n);
    double octets = 0;
    for (auto _ : state) {
        const std::size_t avant = mallinfo2().uordblks;
        auto copie = vd.Dupliquer();
        const std::size_t apres = mallinfo2().uordblks;
        octets = static_cast<double>(apres - avant);
        benchmark::DoNotOptimize(copie.get());
        state.PauseTiming();
        copie.reset();
        state.ResumeTiming();
    }
    state.counters["Mo"] = octets / (1024.0 * 1024.0);
}
BENCHMARK(BM_CopieAnnulation)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);

} // namespace

BENCHMARK_MAIN();
