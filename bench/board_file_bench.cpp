// Reading, writing and copying (for an undo level) the reference board of
// tests/model/reference_board.h. Figures to compare with, on one core:
// read under 150 ms, write under 100 ms, an undo copy under 20 ms and 30 MB.
#include "model/board_file.h"
#include "tests/model/reference_board.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <malloc.h>
#include <memory>

namespace {

const model::TVardo& Reference() {
    static const std::unique_ptr<model::TVardo> vd =
        model_test::GenererVardo(model_test::ParamReference());
    return *vd;
}

std::string FichierReference() {
    static const std::string chemin = [] {
        const std::string c =
            (std::filesystem::temp_directory_path() / "kv-bench-reference.kv5").string();
        auto copie = std::unique_ptr<model::TVardo>(
            static_cast<model::TVardo*>(Reference().Dupliquer().release()));
        copie->FileName = c;
        copie->EcrireFichier();
        return c;
    }();
    // The file goes when the program ends.
    static const struct TNettoyage {
        std::string c;
        ~TNettoyage() {
            std::error_code ec;
            std::filesystem::remove(c, ec);
        }
    } nettoyage{chemin};
    return chemin;
}

void BM_LireVardo(benchmark::State& state) {
    const std::string f = FichierReference();
    for (auto _ : state) {
        auto vd = model::LireFichierVardo(f, Reference().CVis);
        benchmark::DoNotOptimize(vd.get());
        // Freeing the board is not part of reading it.
        state.PauseTiming();
        vd.reset();
        state.ResumeTiming();
    }
    state.counters["octets"] = static_cast<double>(std::filesystem::file_size(f));
}
BENCHMARK(BM_LireVardo)->Unit(benchmark::kMillisecond);

void BM_EcrireVardo(benchmark::State& state) {
    auto copie = std::unique_ptr<model::TVardo>(
        static_cast<model::TVardo*>(Reference().Dupliquer().release()));
    copie->FileName = (std::filesystem::temp_directory_path() / "kv-bench-ecriture.kv5").string();
    for (auto _ : state)
        copie->EcrireFichier();
    std::filesystem::remove(copie->FileName);
}
BENCHMARK(BM_EcrireVardo)->Unit(benchmark::kMillisecond);

void BM_CopieAnnulation(benchmark::State& state) {
    const model::TVardo& vd = Reference();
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
BENCHMARK(BM_CopieAnnulation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
