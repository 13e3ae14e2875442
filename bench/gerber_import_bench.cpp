// Benchmark of the Gerber import on the reference board of
// tests/support/reference_board.h: the seven RS-274X files our exporter
// writes for it (copper sides with their planes, drill holes, silkscreens,
// outline), each read and made into a board; and both copper sides written
// as plain RS-274X (every pad flashed, every track drawn).
// Goal at 2,000 components: the seven files read in under 1 s in total
// (gerbv takes about 1.4 s to draw the top copper alone).
#include "bench/bench_boards.h"
#include "board/cam/gerber_export.h"
#include "foundation/report_page.h"
#include "tests/support/gerber_import_test.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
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

using TFichiers = std::array<std::string, cam::kNbFichiersGerber>;

// The seven files as the export writes them, with the installed stroke font.
const TFichiers& FichiersExportes(int composants) {
    static std::map<int, TFichiers> fichiers;
    TFichiers& f = fichiers[composants];
    if (f[0].empty()) {
        const std::filesystem::path d =
            std::filesystem::temp_directory_path() / "kv-gerber-import-bench";
        std::filesystem::create_directories(d);
        foundation::HTMLJournal().DefinirDossierJournal(d.string() + "/");
        const model::TVardo& vd = bench::Carte<test_support::ParamReference>(composants);
        cam::TReglagesGerber r;
        r.G = 3;
        r.D = 3;
        r.Vectorisation = cam::VectorisationInstallee();
        cam::GerberExporter e(vd, vd.Dive.Origine1, r);
        const auto listes = e.ConstruireRS274X();
        for (std::size_t n = 0; n < listes.size(); ++n)
            f[n] = listes[n].Texte();
    }
    return f;
}

// Reads each text into a board; the objects made and the megabytes read.
template <typename Textes> void Importer(benchmark::State& state, const Textes& textes) {
    for (auto _ : state) {
        int objets = 0;
        std::size_t octets = 0;
        for (const std::string& texte : textes) {
            cam::TGerber lecteur("couche.gbr");
            lecteur.LireTexte(texte);
            model::TVardo vardo{model::TCVis{}};
            lecteur.CreerVardo(vardo, model::TFace::fCu);
            objets += vardo.ListC.Count() + vardo.ListS.Count() + vardo.ListP.Count();
            octets += texte.size();
        }
        state.counters["objets"] = objets;
        state.counters["Mo"] = static_cast<double>(octets) / 1e6;
    }
}

void BM_ImporterFichiersExportes(benchmark::State& state) {
    const int n = bench::Composants(state, "objectif: < 1 s pour les sept fichiers");
    Importer(state, FichiersExportes(n));
}
BENCHMARK(BM_ImporterFichiersExportes)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);

void BM_ImporterCouchesCuivre(benchmark::State& state) {
    const int n = bench::Composants(state);
    Importer(state, std::array<std::string, 2>{Couche(n, model::TFace::fCu),
                                               Couche(n, model::TFace::fCo)});
}
BENCHMARK(BM_ImporterCouchesCuivre)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);

} // namespace

BENCHMARK_MAIN();
