// Drawing the reference board into a 1920 × 1080 image: the whole board in
// view, and ten times that zoom; on one thread and in bands, with the board's
// index (made once per board revision) and without; making the index; and
// the kept board image.
#include "bench/reference_board.h"
#include "render/ui/qt_drawing.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

namespace {

const model::TVardo& Circuit() {
    static const std::unique_ptr<model::TVardo> v = bench::CircuitReference();
    return *v;
}

const render::TContenuCircuit& Contenu() {
    static const render::TContenuCircuit c = [] {
        render::TContenuCircuit k = render::ContenuCircuit(Circuit());
        render::IndexerContenu(k);
        return k;
    }();
    return c;
}

const render::TContenuCircuit& ContenuSansIndex() {
    static const render::TContenuCircuit c = render::ContenuCircuit(Circuit());
    return c;
}

render::TEtatDessin Etat(double facteur) {
    render::TEtatDessin e;
    const double z =
        std::min(1920.0 / bench::kLargeurReference, 1080.0 / bench::kHauteurReference) * 100 *
        facteur;
    e.ParamDessin.Zoom = z;
    // At the larger zoom, the middle of the board.
    e.ParamDessin.DecalageX = static_cast<int32_t>(960 - bench::kLargeurReference * z / 200);
    e.ParamDessin.DecalageY = static_cast<int32_t>(540 - bench::kHauteurReference * z / 200);
    e.VisuCanvas.Numero = false;
    return e;
}

void Dessin(benchmark::State& state, double facteur, int bandes, bool champs = true,
            bool index = true) {
    render::TEtatDessin e = Etat(facteur);
    e.VisuCanvas.Champs = champs;
    const render::TContenuCircuit& c = index ? Contenu() : ContenuSansIndex();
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
    Dessin(s, 1, Bandes());
}
void BM_CircuitEntier_Bandes_SansTexte(benchmark::State& s) {
    Dessin(s, 1, Bandes(), false);
}
void BM_Zoom10_UnFil(benchmark::State& s) {
    Dessin(s, 10, 1);
}
void BM_Zoom10_Bandes(benchmark::State& s) {
    Dessin(s, 10, Bandes());
}
void BM_CircuitEntier_Bandes_SansIndex(benchmark::State& s) {
    Dessin(s, 1, Bandes(), true, false);
}
void BM_Zoom10_Bandes_SansIndex(benchmark::State& s) {
    Dessin(s, 10, Bandes(), true, false);
}
void BM_IndexCircuit(benchmark::State& state) {
    for (auto _ : state) {
        render::TContenuCircuit c = render::ContenuCircuit(Circuit());
        render::IndexerContenu(c);
        benchmark::DoNotOptimize(c.Index.get());
    }
}
void BM_ImageGardee(benchmark::State& state) {
    const render::TEtatDessin e = Etat(1);
    render::TImageCircuit cache;
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.Image(e, Contenu(), QSize(1920, 1080), 1).constBits());
}

} // namespace

BENCHMARK(BM_CircuitEntier_UnFil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircuitEntier_Bandes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircuitEntier_Bandes_SansTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom10_UnFil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom10_Bandes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircuitEntier_Bandes_SansIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom10_Bandes_SansIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexCircuit)->Unit(benchmark::kMillisecond);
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
