// Gleamark over a generated library of 20,002 footprints in 200 sub-folders
// (one of 500, 199 of 98): the sub-folder of 500 listed and drawn in the
// "all" mode (held to 150 ms), the search of the whole library (held to 1 s)
// and a stop answered (held to 100 ms).
#include "foundation/file_operations.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/text_file.h"
#include "foundation/version.h"
#include "model/component.h"
#include "model/pad.h"
#include "viewers/gleamark/child.h"
#include "viewers/library_search.h"

#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Times three paths over one generated footprint library: a window listing and painting a folder,
// a search run to its end, and a search interrupted. The library lives in a temporary folder,
// built by the constructor and deleted by the destructor. The benchmarks share it through Bib(),
// which must run before a window is created because the constructor also redirects the home
// folders and writes the folder options. The result counts are checked after the timed loops, so
// an incomplete library or search is reported as an error.
struct Bibliotheque {
    fs::path racine;
    std::string dossier;

    Bibliotheque() {
        // mkdtemp overwrites the X's in place, so this must be a writable array, not a pointer to
        // a literal.
        char modele[] = "/tmp/kv-bench-gleamark-XXXXXX";
        racine = ::mkdtemp(modele);
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            ::setenv(v, (racine / "home").c_str(), 1);
        fs::create_directories(racine / "home");
        foundation::DefinirCheminExe((racine / "gleamark").string());
        foundation::InitialiserVersion(foundation::TSoft::GK);
        dossier = (racine / "lib").string() + "/";
        model::TComposant c;
        c.InitChamp();
        for (int i = 0; i < 8; ++i) {
            auto p = std::make_unique<model::TPastille>();
            // Two rows of four pads: i = 5 gives {254, 762}.
            p->Pos = {254 * (i % 4), 762 * (i / 4)};
            p->Numero = i + 1;
            p->Face = model::kSetCuCo;
            p->DimCu = p->DimCo = {160, 160};
            p->DimTP = {80, 80};
            c.LPa.Add(std::move(p));
        }
        const std::string modeleFichier = (racine / "dip8.cps").string();
        c.EcrireFichier(modeleFichier, foundation::VersionLogiciel());
        // The footprint is serialised once and its bytes written under each name, so the files
        // differ only in name.
        const std::string octets = foundation::LireOctetsFichier(modeleFichier);
        for (int d = 0; d < 200; ++d) {
            const fs::path sous = fs::path(dossier) / ("s" + std::to_string(1000 + d));
            fs::create_directories(sous);
            // 500 + 199 × 98 = 20,002 files, the total the search benchmark checks.
            const int n = d == 0 ? 500 : 98;
            for (int i = 0; i < n; ++i)
                foundation::EcrireOctetsFichier(
                    (sous / ("DIP" + std::to_string(i) + "_" + std::to_string(d) + ".cps"))
                        .string(),
                    octets);
        }
        foundation::TOptionDossier& o = foundation::OptionDossierCourant();
        o.KV_RepZaz1 = dossier;
        o.KV_RepZaz2 = o.KV_RepZaz3 = "";
        foundation::EcrireOptionDossier();
    }
    ~Bibliotheque() {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the program.
        std::error_code ec;
        fs::remove_all(racine, ec);
    }
};

Bibliotheque& Bib() {
    static Bibliotheque b;
    return b;
}

void BM_SousDossierDe500DessineTous(benchmark::State& state) {
    Bib();
    viewers::TChild g;
    g.resize(1600, 1000);
    g.show();
    // 5 per row: two rows in sight; 50 per row: all 500 in sight.
    g.SN1->SetValeurI(static_cast<int32_t>(state.range(0)));
    // Handles the pending show and resize events now, so the first pass does not pay for them.
    QApplication::processEvents();
    for (auto _ : state) {
        g.LBDir->setCurrentRow(0);
        // Called directly because selecting a row that is already current emits no change signal
        // after the first pass.
        g.LBDirClick(true);
        // repaint() paints at once, where update() would leave the drawing to a later event,
        // outside the measurement.
        g.SBP->viewport()->repaint();
    }
    if (g.SLC_D.Count() != 500)
        state.SkipWithError("the sub-folder does not list 500 footprints");
    state.SetLabel("500 footprints listed and drawn, objectif < 150 ms");
}
BENCHMARK(BM_SousDossierDe500DessineTous)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RechercheBibliotheque(benchmark::State& state) {
    const Bibliotheque& b = Bib();
    size_t n = 0;
    for (auto _ : state) {
        viewers::TRechercheEmpreintes r;
        r.Lancer({b.dossier}, {b.dossier, "", ""}, "dip");
        // Results are taken only once the search has ended, so n is the full count.
        r.Attendre();
        n = r.Prendre().size();
    }
    if (n != 20002)
        state.SkipWithError("the search did not find every footprint");
    state.counters["resultats"] = static_cast<double>(n);
    state.SetLabel("20,002 footprints in 200 sub-folders, objectif < 1 s");
}
BENCHMARK(BM_RechercheBibliotheque)->Unit(benchmark::kMillisecond);

void BM_ArretRecherche(benchmark::State& state) {
    const Bibliotheque& b = Bib();
    for (auto _ : state) {
        viewers::TRechercheEmpreintes r;
        r.Lancer({b.dossier}, {b.dossier, "", ""}, "dip");
        // The 20 ms let the search get under way and are not counted; the launch itself stays in
        // the measured time.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state.ResumeTiming();
        r.Arreter();
        r.Attendre();
    }
    state.SetLabel("stop answered, objectif < 100 ms");
}
BENCHMARK(BM_ArretRecherche)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Must exist before any widget, hence a written-out main. Qt also removes its own options from
    // argv before the benchmark library parses the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
