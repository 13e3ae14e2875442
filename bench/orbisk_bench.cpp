// Orbisk's pack files of 20,000 lines: read and listed in the window (held
// to under 100 ms), and a search through every line that finds nothing
// (held to under 20 ms); the scene of one pack line (under 5 ms); the
// footprint browser's first screen of a folder of 500 footprints, all
// drawn (under 100 ms).
#include "foundation/folder_options.h"
#include "foundation/version.h"
#include "model/component.h"
#include "platform/file_bytes.h"
#include "scene3d/pack_file.h"
#include "scene3d/scene_writer.h"
#include "scene3d/ui/child.h"
#include "scene3d/ui/footprint_browser.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kLignes = 20000;

// LignePack(7) gives BOITIER_7, then thirty numeric fields, all 0 but the 14th, which is 90, then
// :MACRO_7(:Gehäuse:Boîtier de test numéro 7.
std::string LignePack(int i) {
    std::string l = "BOITIER_" + std::to_string(i);
    for (int c = 1; c <= 30; ++c)
        l += c == 14 ? ":90" : ":0";
    return l + ":MACRO_" + std::to_string(i) + "(:Gehäuse:Boîtier de test numéro " +
           std::to_string(i);
}

// Each instance makes its own folder with a pack file of kLignes lines and removes both when it
// goes out of scope. Every 50th line is a section comment, so the file holds 400 comments and
// 19,600 pack lines. A benchmark builds it before its loop, so the writing is not timed.
struct Dossier {
    fs::path racine;
    Dossier() {
        // mkdtemp writes the name it picks over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char modele[] = "/tmp/kv-bench-orbisk-XXXXXX";
        racine = ::mkdtemp(modele);
        std::string texte;
        for (int i = 0; i < kLignes; ++i)
            texte += (i % 50 == 0 ? "// section " + std::to_string(i) : LignePack(i)) + "\r\n";
        platform::EcrireOctetsFichier((racine / "3dpack.dat").string(), texte);
    }
    ~Dossier() {
        // The overload with an error code does not throw when a file cannot be removed, which a
        // destructor must not let happen.
        std::error_code ec;
        fs::remove_all(racine, ec);
    }
};

// One window reads the same file again on each pass. The events are handled inside the loop so
// that the work the list leaves to the event loop is timed too.
void BM_LirePack20000(benchmark::State& state) {
    const Dossier dossier;
    const std::string chemin = (dossier.racine / "3dpack.dat").string();
    scene3d::TChild fenetre;
    for (auto _ : state) {
        fenetre.LireFichierPack(chemin);
        QApplication::processEvents();
    }
    // Section lines count as well. Each reading must replace the list: one that added to it would
    // give 40,000 after two passes and fail here.
    if (fenetre.LBPack->count() != kLignes)
        state.SkipWithError("the list does not hold every line");
    state.SetLabel("20,000 lines read and listed, objectif < 100 ms");
}
BENCHMARK(BM_LirePack20000)->Unit(benchmark::kMillisecond);

// The text sought is in none of the generated lines, so the search has to reach the last one
// before it can answer -1. The lines are built in memory first, which keeps file reading out of
// the figure.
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

void BM_ScenePack(benchmark::State& state) {
    const Dossier dossier;
    // The folder names keep their final slash because file names are appended to them directly.
    const std::string include = (dossier.racine / "3D").string() + "/";
    fs::create_directories(include);
    platform::EcrireOctetsFichier(
        include + scene3d::kFichierIntroduction,
        "#version 3.7;\n#include \"tools.inc\"\n#include \"user.inc\"\n"
        "#include \"kv3d_modele.inc\"\n#declare HDRIenvironment = off;\n");
    scene3d::TReglagesScene r;
    r.DossierInclude = include;
    r.DossierScene = (dossier.racine / "scenes").string() + "/";
    r.FichierOptions = (dossier.racine / "OptionPac.ini").string();
    fs::create_directories(r.DossierScene);
    const std::string ligne =
        "DIL14:1:1:0:0:0:0:0:0:0::0::0:90:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:KV3D_DIP14(:de:us";
    bool ok = true;
    // The call stands on the left of &&, so a scene is written on every pass even after one has
    // failed, and a single failure still leaves ok false.
    for (auto _ : state)
        ok = scene3d::CreerFichierPOV(ligne, r.DossierScene, false, r).Resultat && ok;
    if (!ok)
        state.SkipWithError("the scene was not written");
    state.SetLabel("scene of one pack line, objectif < 5 ms");
}
BENCHMARK(BM_ScenePack)->Unit(benchmark::kMillisecond);

void BM_NavigateurPremierEcran500(benchmark::State& state) {
    const Dossier dossier;
    const std::string d1 = (dossier.racine / "lib").string() + "/";
    fs::create_directories(d1 + "CMS");
    model::TComposant c;
    c.InitChamp();
    // Two rows of eight pads, 2.54 mm apart with 7.62 mm between the rows: pad 9 (i = 8) lands at
    // (0, 762).
    for (int i = 0; i < 16; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = {254 * (i % 8), 762 * (i / 8)};
        p->Numero = i + 1;
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {160, 160};
        p->DimTP = {80, 80};
        c.LPa.Add(std::move(p));
    }
    // The same component is saved 500 times under another name. Numbering the files from 1000
    // gives every name four digits, C1000 to C1499, so sorting by name follows the order of
    // writing.
    for (int i = 0; i < 500; ++i) {
        c.Champ[1].Text = "C" + std::to_string(i);
        c.EcrireFichier(d1 + "CMS/C" + std::to_string(1000 + i) + ".cps",
                        foundation::VersionLogiciel());
    }
    // The browser is given no path: the footprint folder goes through the options, which must be
    // set before the first browser is made.
    foundation::OptionDossierCourant().KV_RepZaz1 = d1;
    foundation::EcrireOptionDossier();
    for (auto _ : state) {
        // A new browser each time: nothing read before.
        scene3d::TDlg135 d;
        d.resize(900, 700);
        d.show();
        QApplication::processEvents();
        if (d.NbLectures == 0)
            state.SkipWithError("nothing was drawn");
    }
    state.SetLabel("first screen of 500 footprints, objectif < 100 ms");
}
BENCHMARK(BM_NavigateurPremierEcran500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The window's settings go to a folder of the run, never the user's.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Declared before the application so that it is destroyed after it: the settings folder stays
    // until the benchmarks and Qt have finished.
    const Dossier reglages;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        fs::create_directories(reglages.racine / v);
        ::setenv(v, (reglages.racine / v).c_str(), 1);
    }
    foundation::InitialiserVersion(foundation::TSoft::OB3);
    // Qt takes its own arguments out of argc and argv first, then the benchmark library reads what
    // remains.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
