// Benchmarks of the netlist import: a generated Calay netlist of 2,000
// components and 8,000 nets over a library of 5,000 footprint files, imported
// into a new board, and the same netlist updating the board it made. Goals:
// each under 1 s (footprints found by hashing, not by scanning the library
// per component).
#include "board/nets/netlist_import.h"
#include "foundation/report_page.h"
#include "foundation/version.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "model/footprint_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Times a netlist import into an empty board and the same import applied to a board that already
// holds the result. Donnees() writes the footprint library, the component file and the net file
// once, and returns shared settings; each benchmark copies them and changes only the processing
// mode. Boards are prepared with the timer paused, so a pass measures the import plus the release
// of its board.
constexpr int kComposants = 2000;
constexpr int kReseaux = 8000;
constexpr int kEmpreintes = 5000;
constexpr int kPastilles = 8;

struct TDonnees {
    fs::path dossier;
    nets::TReglagesNetlist reglages;
};

// The library, the netlist and the report's folder, made once.
const TDonnees& Donnees() {
    static const TDonnees d = [] {
        TDonnees r;
        r.dossier = fs::temp_directory_path() / "kv-netlist-bench";
        // Clears what an earlier run left: copy_file throws if its target already exists.
        fs::remove_all(r.dossier);
        model::TComposant c;
        for (int i = 0; i < kPastilles; ++i) {
            auto p = std::make_unique<model::TPastille>();
            p->Pos = {254 * i, 0};
            p->Numero = i + 1;
            p->Face = model::kSetCuCo;
            p->DimCu.L = p->DimCu.H = 160;
            p->DimTP.L = p->DimTP.H = 80;
            c.LPa.Add(std::move(p));
        }
        const fs::path modele = r.dossier / "modele.cps";
        fs::create_directories(r.dossier);
        c.EcrireFichier(modele.string(), foundation::VersionLogiciel());
        for (int i = 0; i < kEmpreintes; ++i) {
            // Ten folders of 500 files; FP4237 goes to famille7.
            const fs::path sous = r.dossier / "bib" / ("famille" + std::to_string(i % 10));
            fs::create_directories(sous);
            fs::copy_file(modele, sous / ("FP" + std::to_string(i) + ".cps"));
        }
        // Component i asks for footprint 7i modulo 5,000: U3 gets fp21, U1000 gets fp2000. As 7
        // and 5,000 share no factor, the 2,000 components use 2,000 different files. The names are
        // in lower case here, in upper case on disk.
        std::ofstream cmp(r.dossier / "carte.cmp");
        for (int i = 0; i < kComposants; ++i)
            cmp << "V" << i << " U" << i << " fp" << (i * 7) % kEmpreintes << "\r\n";
        // Net j joins two consecutive components, in four rounds of 2,000 nets: j = 4001 links U1
        // pad 3 to U2 pad 7. First ends use pads 1 to 4 and second ends pads 5 to 8, so each pad
        // belongs to exactly one net.
        std::ofstream net(r.dossier / "carte.net");
        for (int j = 0; j < kReseaux; ++j)
            net << "/N" << j << " U" << j % kComposants << "(" << 1 + (j / kComposants) % kPastilles
                << ") U" << (j + 1) % kComposants << "(" << 1 + (j / kComposants + 4) % kPastilles
                << "))\r\n";
        fs::create_directories(r.dossier / "journal");
        foundation::HTMLJournal().DefinirDossierJournal((r.dossier / "journal").string() + "/");
        foundation::HTMLJournal().DefinirDossierFichiersInstalles("");
        r.reglages.Format = nets::TFormatNet::callay;
        r.reglages.CBJournal = false;
        r.reglages.Fichier1 = (r.dossier / "carte.cmp").string();
        r.reglages.Fichier2 = (r.dossier / "carte.net").string();
        r.reglages.Bibliotheques = {(r.dossier / "bib").string()};
        // Both streams close as the lambda ends, so the files are complete before an import reads
        // them.
        return r;
    }();
    return d;
}

std::unique_ptr<model::TVardo> NouveauVardo() {
    return std::make_unique<model::TVardo>(model::OptionDefaut().Demarre.CVis);
}

void BM_ImportNouveauVardo(benchmark::State& state) {
    nets::TReglagesNetlist r = Donnees().reglages;
    r.ModeTraitement = nets::TModeTraitement::tNew_child;
    state.SetLabel("objectif < 1 s");
    for (auto _ : state) {
        state.PauseTiming();
        // A new board for each pass, since the import fills it.
        auto vd = NouveauVardo();
        state.ResumeTiming();
        if (!nets::TImportNetlist(r).Importer(*vd))
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportNouveauVardo)->Unit(benchmark::kMillisecond);

void BM_MiseAJourVardo(benchmark::State& state) {
    nets::TReglagesNetlist r = Donnees().reglages;
    r.ModeTraitement = nets::TModeTraitement::tNew_child;
    auto base = NouveauVardo();
    // Makes the board to update, once and outside the timing, before the mode changes to tAct.
    nets::TImportNetlist(r).Importer(*base);
    r.ModeTraitement = nets::TModeTraitement::tAct;
    state.SetLabel("objectif < 1 s");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass updates its own copy, so all start from the same state.
        auto copie = base->Dupliquer();
        state.ResumeTiming();
        if (!nets::TImportNetlist(r).Importer(static_cast<model::TVardo&>(*copie)))
            state.SkipWithError("update failed");
    }
}
BENCHMARK(BM_MiseAJourVardo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
