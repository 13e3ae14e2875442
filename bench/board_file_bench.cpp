// Reading, writing and copying (for an undo level) the reference board of
// tests/support/reference_board.h, and the same at other sizes. Figures to
// compare with, on one core: read under 150 ms, write under 100 ms, an undo
// copy under 20 ms and 30 MB. Writing and reading are also measured against
// what no writer or reader can do without: the same bytes written through
// the same atomic save, and the file's lines and fields split as views
// (scripts/bench prints the ratios).
#include "bench/bench_boards.h"
#include "model/board_file.h"
#include "platform/file_bytes.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <vector>
#include <string_view>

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

// The bytes of the reference board written as a save writes them: a
// temporary file in the same folder, flushed, renamed over the old one.
void BM_EcritureBrute(benchmark::State& state) {
    const int n = bench::Composants(state);
    const std::string octets = platform::LireOctetsFichier(FichierReference(n));
    const std::string cible =
        (std::filesystem::temp_directory_path() / "kv-bench-ecriture-brute.kv5").string();
    for (auto _ : state)
        platform::EcrireOctetsFichier(cible, octets);
    std::filesystem::remove(cible);
}
BENCHMARK(BM_EcritureBrute)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);

// The file read and split into its lines (CR LF) and their fields (the
// separator byte of the code page), as views into the bytes.
void BM_DecoupageBrut(benchmark::State& state) {
    const int n = bench::Composants(state);
    const std::string f = FichierReference(n);
    std::vector<std::string_view> champs;
    for (auto _ : state) {
        const std::string octets = platform::LireOctetsFichier(f);
        std::size_t lignes = 0;
        for (std::size_t debut = 0; debut < octets.size();) {
            std::size_t fin = octets.find('\n', debut);
            if (fin == std::string::npos)
                fin = octets.size();
            std::string_view ligne(octets.data() + debut, fin - debut);
            if (!ligne.empty() && ligne.back() == '\r')
                ligne.remove_suffix(1);
            champs.clear();
            for (std::size_t p = 0; p <= ligne.size();) {
                std::size_t q = ligne.find('\xB7', p);
                if (q == std::string_view::npos)
                    q = ligne.size();
                champs.push_back(ligne.substr(p, q - p));
                p = q + 1;
            }
            benchmark::DoNotOptimize(champs.data());
            ++lignes;
            debut = fin + 1;
        }
        benchmark::DoNotOptimize(lignes);
    }
}
BENCHMARK(BM_DecoupageBrut)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);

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
