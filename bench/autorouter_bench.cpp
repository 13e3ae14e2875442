// Benchmark of the grid autorouter on a generated routing board: 100 × 160
// mm, 200 parts of ten pads (two rows of five, 1.27 mm apart), 1,000 links
// each joining two pads of neighbouring parts, routing pitch 0.635 mm, tracks
// of 0.3 mm, gap 0.3175 mm. Goal: one face routed in under 5 s; the share of
// the links routed is printed beside the time.
#include "board/nets/autorouter.h"
#include "model/component.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::unique_ptr<model::TVardo> CarteRoutage() {
    auto vd = std::make_unique<model::TVardo>(model::TCVis{});
    const model::TPoint coins[4] = {{0, 0}, {10160, 0}, {10160, 16256}, {0, 16256}};
    for (int i = 0; i < 4; ++i)
        vd->ListB.Add(std::make_unique<model::TBordure>(coins[i], coins[(i + 1) % 4], 20));
    // Ten columns and twenty rows of parts.
    for (int k = 0; k < 200; ++k) {
        auto co = std::make_unique<model::TComposant>();
        co->Origine = {254 + 1016 * (k % 10), 508 + 762 * (k / 10)};
        co->Divers.ID = k + 1;
        for (int p = 0; p < 10; ++p) {
            auto pa = std::make_unique<model::TPastille>();
            pa->Pos = {co->Origine.X + 127 * (p % 5), co->Origine.Y + 508 * (p / 5)};
            pa->Numero = p + 1;
            pa->Face = model::kSetCuCo;
            pa->FaceIdem = true;
            pa->DimCu = pa->DimCo = {90, 90, model::TForme::fRonde};
            pa->DimTP = {50, 50, model::TForme::fRonde};
            co->LPa.Add(std::move(pa));
        }
        co->SetDiversFace();
        vd->ListC.Add(std::move(co));
    }
    // Every pad in one link, to a pad of a part at most two places away.
    std::mt19937 hasard(2024);
    std::vector<int> libres(2000);
    for (int i = 0; i < 2000; ++i)
        libres[static_cast<std::size_t>(i)] = i;
    std::shuffle(libres.begin(), libres.end(), hasard);
    std::vector<bool> pris(2000, false);
    for (const int a : libres) {
        if (pris[static_cast<std::size_t>(a)])
            continue;
        const int ca = a / 10;
        int choix = -1;
        for (int essai = 0; essai < 200 && choix < 0; ++essai) {
            const int cb =
                ca + static_cast<int>(hasard() % 5) - 2 + 10 * (static_cast<int>(hasard() % 3) - 1);
            const int b = cb * 10 + static_cast<int>(hasard() % 10);
            if (cb >= 0 && cb < 200 && b != a && !pris[static_cast<std::size_t>(b)])
                choix = b;
        }
        if (choix < 0)
            continue;
        pris[static_cast<std::size_t>(a)] = pris[static_cast<std::size_t>(choix)] = true;
        auto g = std::make_unique<model::TGuide>();
        g->ID1 = a / 10 + 1;
        g->P1 = a % 10 + 1;
        g->ID2 = choix / 10 + 1;
        g->P2 = choix % 10 + 1;
        g->A1 = vd->ListC[a / 10]->LPa[a % 10]->Pos;
        g->A2 = vd->ListC[choix / 10]->LPa[choix % 10]->Pos;
        vd->ListG.Add(std::move(g));
    }
    return vd;
}

void BM_RouterUneFace(benchmark::State& state) {
    nets::RoutingSettings r;
    r.IndexPas = 2;
    r.IndexLargeur = 1;
    r.IndexEcart = 3;
    state.SetLabel("objectif: < 5 s");
    for (auto _ : state) {
        state.PauseTiming();
        auto vd = CarteRoutage();
        state.ResumeTiming();
        nets::TBilanRoutage bilan;
        nets::RouterFace(*vd, r, model::TFace::fCu, 0, false, bilan);
        state.counters["liens"] = bilan.NbARouter;
        state.counters["routes %"] =
            bilan.NbARouter == 0 ? 0 : 100.0 * bilan.NbRoutee / bilan.NbARouter;
    }
}
BENCHMARK(BM_RouterUneFace)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
