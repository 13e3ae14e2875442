// The converter's batch over a generated tree of 2,000 footprints (".zaz")
// and 200 boards (".kv3"): searched, converted, written and read back, as
// the window does it. Held to under 5 s for the whole tree.
#include "converter/batch.h"
#include "foundation/file_search.h"
#include "foundation/text_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Owns the temporary tree: the constructor fills it and the destructor removes it, so it must
// outlive the whole timed loop.
struct Arbre {
    fs::path racine;

    Arbre() {
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char modele[] = "/tmp/kv-bench-transkel-XXXXXX";
        racine = ::mkdtemp(modele);
        const std::string donnees = std::string(KV_TEST_DATA) + "/converter/";
        // The two samples are read once, then written under many names, so all files of a kind
        // have the same contents.
        const std::string zaz = foundation::LireOctetsFichier(donnees + "r1206.zaz");
        const std::string kv3 = foundation::LireOctetsFichier(donnees + "essai.kv3");
        // 20 folders of 100 footprints, 10 boards in each.
        for (int d = 0; d < 20; ++d) {
            const fs::path dossier = racine / ("bib" + std::to_string(d));
            fs::create_directories(dossier);
            for (int i = 0; i < 100; ++i)
                foundation::EcrireOctetsFichier(
                    (dossier / ("e" + std::to_string(i) + ".zaz")).string(), zaz);
            for (int i = 0; i < 10; ++i)
                foundation::EcrireOctetsFichier(
                    (dossier / ("c" + std::to_string(i) + ".kv3")).string(), kv3);
        }
    }
    ~Arbre() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(racine, ec);
    }
};

std::vector<std::string> Chercher(const fs::path& racine, const char* masque) {
    foundation::TFileSearch fs1;
    // The mask is joined to the root, and the recursion carries it down into the "bib" folders,
    // since the root itself holds no sample.
    fs1.SearchFile = (racine / masque).string();
    fs1.RecurseSubFolders = true;
    fs1.Start();
    return fs1.FilesFound().Lignes();
}

void BM_LotTranskel(benchmark::State& state) {
    const Arbre arbre;
    converter::TParametresLot p;
    // The passes run over the same tree, so a later one can meet results already written by an
    // earlier one.
    p.Remplacer = true;
    int convertis = 0;
    for (auto _ : state) {
        p.Genre = converter::TGenreConversion::Empreinte;
        // The search is part of the timed work. This plain assignment restarts the total at each
        // pass, so after the boards are added it stands for the last pass alone: 2,000 + 200 =
        // 2,200 when every file is converted.
        convertis = converter::ConvertirLot(Chercher(arbre.racine, "*.zaz"), p).Convertis();
        p.Genre = converter::TGenreConversion::Vardo;
        convertis += converter::ConvertirLot(Chercher(arbre.racine, "*.kv3"), p).Convertis();
    }
    if (convertis != 2200)
        state.SkipWithError("not every file was converted");
    state.counters["fichiers"] = convertis;
    state.SetLabel("2,000 .zaz + 200 .kv3 converted and read back, objectif < 5 s");
}
BENCHMARK(BM_LotTranskel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
