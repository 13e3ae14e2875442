// Drawing the reference board with its main plane insulating
// (tests/support/reference_board.h) into a 1920 × 1080 image: the whole board
// in view, and ten times that zoom; on one thread and in bands (and on 1, 2,
// 4 and 8 threads), with the board's index (made once per board revision)
// and without; a zoom step; making the index; and the kept board image. The
// whole board in bands and the index, also at other sizes of the board. The
// figures to compare with, as the board window redraws it: the whole board
// and a zoom step on 4 threads within one 60 Hz frame (16 ms), ten times
// closer under 10 ms.
#include "bench/bench_boards.h"
#include "render/ui/qt_drawing.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace {

using bench::kComposantsReference;

const model::TVardo& Circuit(int composants) {
    return bench::Carte<test_support::ParamDessin>(composants);
}

// The board's contents with their index, or without, once per size.
const render::TContenuCircuit& Contenu(int composants, bool index = true) {
    static std::map<std::pair<int, bool>, render::TContenuCircuit> contenus;
    const auto cle = std::make_pair(composants, index);
    auto it = contenus.find(cle);
    if (it == contenus.end()) {
        render::TContenuCircuit k = render::ContenuCircuit(Circuit(composants));
        if (index)
            render::IndexerContenu(k);
        it = contenus.emplace(cle, std::move(k)).first;
    }
    return it->second;
}

render::TEtatDessin Etat(double facteur, int composants) {
    const test_support::TParamVardo p = test_support::ParamDessin(composants);
    render::TEtatDessin e;
    const double z = std::min(1920.0 / p.Largeur, 1080.0 / p.Hauteur) * 100 * facteur;
    e.ParamDessin.Zoom = z;
    // At the larger zoom, the middle of the board.
    e.ParamDessin.DecalageX = static_cast<int32_t>(960 - p.Largeur * z / 200);
    e.ParamDessin.DecalageY = static_cast<int32_t>(540 - p.Hauteur * z / 200);
    e.VisuCanvas.Numero = false;
    return e;
}

void Dessin(benchmark::State& state, double facteur, int bandes, bool champs = true,
            bool index = true, int composants = kComposantsReference) {
    render::TEtatDessin e = Etat(facteur, composants);
    e.VisuCanvas.Champs = champs;
    const render::TContenuCircuit& c = Contenu(composants, index);
    for (auto _ : state) {
        QImage image = render::DessinerImageEnBandes(
            QSize(1920, 1080), e.VisuCanvas.Couleur[0], bandes,
            [&](platform::Canvas& canvas) { render::DessinerCircuitCanvas(canvas, e, c); });
        benchmark::DoNotOptimize(image.constBits());
    }
}

int Bandes() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void BM_CircuitEntier_UnFil(benchmark::State& s) {
    Dessin(s, 1, 1);
}
void BM_CircuitEntier_Bandes(benchmark::State& s) {
    const int n = bench::Composants(s, "< 16 ms");
    Dessin(s, 1, Bandes(), true, true, n);
}
void BM_CircuitEntier_Bandes_SansTexte(benchmark::State& s) {
    Dessin(s, 1, Bandes(), false);
}
void BM_Zoom10_UnFil(benchmark::State& s) {
    Dessin(s, 10, 1);
}
void BM_Zoom10_Bandes(benchmark::State& s) {
    s.SetLabel("< 10 ms");
    Dessin(s, 10, Bandes());
}
// The same drawings on 1, 2, 4 and 8 threads, for the gain of the bands.
void BM_CircuitEntier_Fils(benchmark::State& s) {
    s.SetLabel(std::to_string(s.range(0)) + " fils" + (s.range(0) == 4 ? ", < 16 ms" : ""));
    Dessin(s, 1, static_cast<int>(s.range(0)));
}
void BM_Zoom10_Fils(benchmark::State& s) {
    s.SetLabel(std::to_string(s.range(0)) + " fils");
    Dessin(s, 10, static_cast<int>(s.range(0)));
}
// A zoom step by key: the whole board drawn 1.25 times closer, then back, in
// turn (the texts at two sizes, as the window's steps alternate); on 1 and 4
// threads, held to one 60 Hz frame on 4.
void BM_PasZoom_Fils(benchmark::State& state) {
    const int fils = static_cast<int>(state.range(0));
    state.SetLabel(std::to_string(fils) + " fils" + (fils == 4 ? ", < 16 ms" : ""));
    const render::TEtatDessin etats[2] = {Etat(1.25, kComposantsReference),
                                          Etat(1, kComposantsReference)};
    const render::TContenuCircuit& c = Contenu(kComposantsReference);
    int n = 0;
    for (auto _ : state) {
        const render::TEtatDessin& e = etats[n++ % 2];
        QImage image = render::DessinerImageEnBandes(
            QSize(1920, 1080), e.VisuCanvas.Couleur[0], fils,
            [&](platform::Canvas& canvas) { render::DessinerCircuitCanvas(canvas, e, c); });
        benchmark::DoNotOptimize(image.constBits());
    }
}
void BM_CircuitEntier_Bandes_SansIndex(benchmark::State& s) {
    Dessin(s, 1, Bandes(), true, false);
}
void BM_Zoom10_Bandes_SansIndex(benchmark::State& s) {
    Dessin(s, 10, Bandes(), true, false);
}
void BM_IndexCircuit(benchmark::State& state) {
    const model::TVardo& vd = Circuit(bench::Composants(state));
    for (auto _ : state) {
        render::TContenuCircuit c = render::ContenuCircuit(vd);
        render::IndexerContenu(c);
        benchmark::DoNotOptimize(c.Index.get());
    }
}
void BM_ImageGardee(benchmark::State& state) {
    const render::TEtatDessin e = Etat(1, kComposantsReference);
    const render::TContenuCircuit& c = Contenu(kComposantsReference);
    render::TImageCircuit cache;
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.Image(e, c, QSize(1920, 1080), 1).constBits());
}

} // namespace

BENCHMARK(BM_CircuitEntier_UnFil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircuitEntier_Bandes)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);
BENCHMARK(BM_CircuitEntier_Bandes_SansTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom10_UnFil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom10_Bandes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircuitEntier_Fils)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK(BM_Zoom10_Fils)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK(BM_PasZoom_Fils)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4);
BENCHMARK(BM_CircuitEntier_Bandes_SansIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom10_Bandes_SansIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexCircuit)->Unit(benchmark::kMillisecond)->Apply(bench::Tailles);
BENCHMARK(BM_ImageGardee)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    render::InstallerDessinQt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
