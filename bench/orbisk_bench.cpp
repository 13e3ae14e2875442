// Orbisk's pack files of 20,000 lines: read and listed in the window (held
// to under 100 ms), and a search through every line that finds nothing
// (held to under 20 ms).
#include "platform/file_bytes.h"
#include "scene3d/pack_file.h"
#include "scene3d/ui/child.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kLignes = 20000;

std::string LignePack(int i) {
    std::string l = "BOITIER_" + std::to_string(i);
    for (int c = 1; c <= 30; ++c)
        l += c == 14 ? ":90" : ":0";
    return l + ":MACRO_" + std::to_string(i) + "(:Gehäuse:Boîtier de test numéro " +
           std::to_string(i);
}

struct Dossier {
    fs::path racine;
    Dossier() {
        char modele[] = "/tmp/kv-bench-orbisk-XXXXXX";
        racine = ::mkdtemp(modele);
        std::string texte;
        for (int i = 0; i < kLignes; ++i)
            texte += (i % 50 == 0 ? "// section " + std::to_string(i) : LignePack(i)) + "\r\n";
        platform::EcrireOctetsFichier((racine / "3dpack.dat").string(), texte);
    }
    ~Dossier() {
        std::error_code ec;
        fs::remove_all(racine, ec);
    }
};

void BM_LirePack20000(benchmark::State& state) {
    const Dossier dossier;
    const std::string chemin = (dossier.racine / "3dpack.dat").string();
    scene3d::TChild fenetre;
    for (auto _ : state) {
        fenetre.LireFichierPack(chemin);
        QApplication::processEvents();
    }
    if (fenetre.LBPack->count() != kLignes)
        state.SkipWithError("the list does not hold every line");
    state.SetLabel("20,000 lines read and listed, objectif < 100 ms");
}
BENCHMARK(BM_LirePack20000)->Unit(benchmark::kMillisecond);

void BM_ChercherPack20000(benchmark::State& state) {
    std::vector<std::string> lignes;
    for (int i = 0; i < kLignes; ++i)
        lignes.push_back(LignePack(i));
    int trouve = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(trouve = scene3d::ChercherLignePack(lignes, "introuvable", 0));
    if (trouve != -1)
        state.SkipWithError("a line was found");
    state.SetLabel("20,000 lines searched, objectif < 20 ms");
}
BENCHMARK(BM_ChercherPack20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The window's settings go to a folder of the run, never the user's.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const Dossier reglages;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        fs::create_directories(reglages.racine / v);
        ::setenv(v, (reglages.racine / v).c_str(), 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
