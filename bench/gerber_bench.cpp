// Benchmark of the Gerber export on the drawing board of
// tests/support/reference_board.h (2,000 components, 50,000 track segments,
// the main ground plane insulating with all its clearances, and other
// sizes). Goal at 2,000 components: the seven RS-274X files built and
// written in under 160 ms, ten times faster than a mainstream open-source
// board editor's Gerber plot of a board of that size (about 1.5 s on this
// kind of machine). The files are flushed to the disk as every save is.
#include "bench/bench_boards.h"
#include "board/cam/gerber_export.h"
#include "foundation/report_page.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::string Dossier() {
    static const std::string dossier = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "kv-gerber-bench";
        std::filesystem::create_directories(d);
        foundation::HTMLJournal().DefinirDossierJournal(d.string() + "/");
        foundation::HTMLJournal().DefinirDossierFichiersInstalles("");
        return d.string() + "/";
    }();
    return dossier;
}

void BM_ExporterRS274X(benchmark::State& state) {
    const int n = bench::Composants(state, "< 160 ms (reference: 1.5 s)");
    model::TVardo& vd = bench::Carte<test_support::ParamDessin>(n);
    cam::TReglagesGerber r;
    r.G = 3;
    r.D = 3;
    r.Vectorisation = cam::VectorisationInstallee();
    cam::DefinirNomsFichiers(r, Dossier(), "reference.kv5");
    for (auto _ : state) {
        cam::GerberExporter e(vd, vd.Dive.Origine1, r);
        const cam::TResultatGerber res = e.ExporterRS274X();
        benchmark::DoNotOptimize(res.Crees.size());
        state.counters["apertures"] = e.Apertures().Count();
    }
}
BENCHMARK(BM_ExporterRS274X)->Unit(benchmark::kMillisecond)->Iterations(5)->Apply(bench::Tailles);

// The seven files built in memory, without the writing: what the engine
// itself costs.
void BM_ConstruireRS274X(benchmark::State& state) {
    model::TVardo& vd = bench::Carte<test_support::ParamDessin>(bench::Composants(state));
    cam::TReglagesGerber r;
    r.G = 3;
    r.D = 3;
    r.Vectorisation = cam::VectorisationInstallee();
    for (auto _ : state) {
        cam::GerberExporter e(vd, vd.Dive.Origine1, r);
        const auto fichiers = e.ConstruireRS274X();
        std::size_t lignes = 0;
        std::size_t octets = 0;
        for (const cam::TLignesGerber& f : fichiers) {
            lignes += f.size();
            octets += f.Texte().size();
        }
        state.counters["lignes"] = static_cast<double>(lignes);
        state.counters["octets"] = static_cast<double>(octets);
    }
}
BENCHMARK(BM_ConstruireRS274X)->Unit(benchmark::kMillisecond)->Iterations(5)->Apply(bench::Tailles);

} // namespace

BENCHMARK_MAIN();
