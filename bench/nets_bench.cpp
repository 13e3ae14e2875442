// Benchmarks of the connectivity engine and of the board checks on the
// connectivity board of tests/support/reference_board.h (bus rows; 2,000
// components, 40,000 pads, and other sizes). Goals at 2,000 components:
// figures built under 300 ms, the net of any pad under 20 ms once they are
// built and under one frame (16 ms) as the board asks it after any edit, a
// whole-board clearance check about 120 ms, the equipotential list under
// 1 s, one tied ground plane under 1 s, net numbering with the ratsnest
// reduction under 0.5 s.
#include "bench/bench_boards.h"
#include "board/nets/connectivity_service.h"
#include "board/nets/list_figure.h"
#include "foundation/report_page.h"
#include "model/board_nets.h"
#include "model/connectivity_service.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

// The connectivity service and the report's folder, once.
void Preparer() {
    static const bool fait = [] {
        nets::EnregistrerServiceConnectivite();
        const std::string dossier =
            (std::filesystem::temp_directory_path() / "kv-nets-bench/").string();
        std::filesystem::create_directories(dossier);
        foundation::HTMLJournal().DefinirDossierJournal(dossier);
        foundation::HTMLJournal().DefinirDossierFichiersInstalles("");
        return true;
    }();
    (void)fait;
}

model::TVardo& Carte(int composants) {
    Preparer();
    model::TVardo& vd = bench::Carte<test_support::ParamReseaux>(composants);
    // The name the report pages give.
    vd.FileName = "/tmp/reference.kv5";
    return vd;
}

nets::TParamInit Param(model::TVardo& vd) {
    nets::TParamInit p;
    p.LSeg = &vd.ListS;
    p.LCom = &vd.ListC;
    p.LPma = &vd.ListP;
    p.LBo = &vd.ListB;
    p.AvecBordure = true;
    p.Methode = 2;
    return p;
}

void Figures(benchmark::State& state, model::TVardo& vd) {
    for (auto _ : state) {
        nets::TListFigure l;
        l.Init(Param(vd));
        benchmark::DoNotOptimize(l.Count());
        state.counters["figures"] = l.Count();
    }
}

void BM_ConstruireFigures(benchmark::State& state) {
    Figures(state, Carte(bench::Composants(state, "< 300 ms")));
}
BENCHMARK(BM_ConstruireFigures)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Apply(bench::Tailles);

// A pad of a component in the middle row, and the lists its net goes to.
struct TRequete {
    model::TComposant* co;
    model::TPastille* p;
    model::TVueObjet<model::TSegment> s;
    model::TVueObjet<model::TPastille> pads;
    model::TResultatsReseau r;
    TRequete(model::TVardo& vd, int composants, int numero)
        : co(vd.ListC.Items(composants / 2 + 25)), p(co->PastilleExiste(numero)) {
        r.LResultS = &s;
        r.LResultP = &pads;
    }
    void Compter(benchmark::State& state) const {
        state.counters["pastilles"] = pads.Count();
        state.counters["segments"] = s.Count();
    }
};

// The net through a pad of a component in the middle row.
void Reseau(benchmark::State& state, int numero) {
    const int n = bench::Composants(state, "< 20 ms");
    model::TVardo& vd = Carte(n);
    nets::TListFigure l;
    l.Init(Param(vd));
    TRequete q(vd, n, numero);
    for (auto _ : state) {
        l.ChercherReseau(nullptr, q.co, q.p, q.r);
        q.Compter(state);
    }
}

// The ground net: a pad of every component, 6,000 segments at 2,000.
void BM_ReseauMasse(benchmark::State& state) {
    Reseau(state, 20);
}
BENCHMARK(BM_ReseauMasse)->Unit(benchmark::kMillisecond)->Iterations(20)->Apply(bench::Tailles);

// A bus net of 50 pads.
void BM_ReseauBus(benchmark::State& state) {
    Reseau(state, 3);
}
BENCHMARK(BM_ReseauBus)->Unit(benchmark::kMillisecond)->Iterations(20)->Apply(bench::Tailles);

// The clearance check of the whole board, once the figures are built.
void ControleDRC(benchmark::State& state, model::TVardo& vd, int fils = 0) {
    nets::TListFigure l;
    l.Init(Param(vd));
    l.Fils = fils;
    for (auto _ : state) {
        model::TVueObjet<model::TPastille> lp;
        model::TVueObjet<model::TSegment> ls;
        model::TVueObjet<model::TBordure> lb;
        model::TResultatDRC r;
        r.LResultP = &lp;
        r.LResultS = &ls;
        r.LResultB = &lb;
        foundation::HTMLJournal().EffacerTout();
        l.AlerteDRC(31, r);
        state.counters["paires"] = r.Nb;
    }
}

void BM_ControleDRC(benchmark::State& state) {
    ControleDRC(state, Carte(bench::Composants(state, "in proportion to the threads")));
}
BENCHMARK(BM_ControleDRC)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::Tailles);

// The same on one thread, as an outside suite's clearance tests run.
void BM_ControleDRC_UnFil(benchmark::State& state) {
    ControleDRC(state, Carte(bench::Composants(state, "< 80 ms")), 1);
}
BENCHMARK(BM_ControleDRC_UnFil)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Apply(bench::Tailles);

// The whole check as the board runs it (model::AnalyseDRC): the board's kept
// figures brought up to date after an edit (a track moved, in turn there and
// back), groups, pairs, report page.
void BM_AnalyseDRC(benchmark::State& state) {
    const int n = bench::Composants(state, "≈ 120 ms");
    model::TVardo& vd = Carte(n);
    model::TVueObjet<model::TPastille> lp;
    model::TVueObjet<model::TSegment> ls;
    model::TVueObjet<model::TBordure> lb;
    double mini = 0;
    // Figures kept from a first check, as in an open board window.
    model::AnalyseDRC(vd, lp, ls, lb, 31, mini);
    model::TSegment* piste = vd.ListS.Items(vd.ListS.Count() / 3);
    int k = 0;
    for (auto _ : state) {
        piste->A2.X += k++ % 2 == 0 ? 50 : -50;
        model::AnalyseDRC(vd, lp, ls, lb, 31, mini);
    }
    if (k % 2 == 1)
        piste->A2.X -= 50;
    model::ServiceConnectivite().OublierFiguresGardees();
}
// The same check with figures built afresh for it, as a first check after
// opening the board does.
void BM_AnalyseDRCInitiale(benchmark::State& state) {
    const int n = bench::Composants(state);
    model::TVardo& vd = Carte(n);
    for (auto _ : state) {
        model::TVueObjet<model::TPastille> lp;
        model::TVueObjet<model::TSegment> ls;
        model::TVueObjet<model::TBordure> lb;
        double mini = 0;
        model::AnalyseDRC(vd, lp, ls, lb, 31, mini);
        state.PauseTiming();
        model::ServiceConnectivite().OublierFiguresGardees();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnalyseDRCInitiale)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Apply(bench::Tailles);
BENCHMARK(BM_AnalyseDRC)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(bench::Tailles);

// The net of one pad as the board asks it (model::ChercherReseauCarte, its
// kept figures), each time after an edit: a track moved, a component moved,
// a track added or deleted, a via added or deleted. The ground net: a pad
// of every component.
void ReseauApresEdition(benchmark::State& state, int numero) {
    const int n = bench::Composants(state, "< 16 ms");
    model::TVardo& vd = Carte(n);
    TRequete q(vd, n, numero);
    // Figures kept from a first query, as in an open board window.
    model::ChercherReseauCarte(vd, nullptr, q.co, q.p, q.r);
    model::TSegment* piste = vd.ListS.Items(vd.ListS.Count() / 3);
    model::TComposant* deplace = vd.ListC.Items(n / 3);
    const model::TPoint pos = q.co->LPa.Items(0)->Pos;
    // Each edit, then the same one undone, in turn: the board stays as it was.
    auto editer = [&](int genre, bool refaire) {
        const int32_t sens = refaire ? -1 : 1;
        switch (genre) {
        case 0:
            piste->A2.X += 50 * sens;
            break;
        case 1:
            for (model::TPastille* q : deplace->LPa)
                q->Pos.Y += 100 * sens;
            break;
        case 2:
            if (!refaire)
                vd.ListS.Add(std::make_unique<model::TSegment>(
                    pos, model::TPoint{pos.X + 500, pos.Y + 700}, 0, 0, model::TFace::fCu, 30));
            else
                vd.ListS.FreeDelete(vd.ListS.Count() - 1);
            break;
        default:
            if (!refaire) {
                auto via = std::make_unique<model::TComposant>();
                via->Divers.Special = model::TSpecialKV::sTraver;
                auto q = std::make_unique<model::TPastille>();
                q->Pos = {pos.X + 500, pos.Y + 700};
                q->Face = model::kSetCuCo;
                q->FaceIdem = true;
                q->DimCu.L = q->DimCo.L = 60;
                via->LPa.Add(std::move(q));
                vd.ListC.Add(std::move(via));
            } else {
                vd.ListC.FreeDelete(vd.ListC.Count() - 1);
            }
            break;
        }
    };
    int k = 0;
    for (auto _ : state) {
        editer((k / 2) % 4, k % 2 == 1);
        ++k;
        model::ChercherReseauCarte(vd, nullptr, q.co, q.p, q.r);
        q.Compter(state);
    }
    if (k % 2 == 1)
        editer(((k - 1) / 2) % 4, true);
    model::ServiceConnectivite().OublierFiguresGardees();
}

// The ground net, and a bus net of 50 pads.
const bool kReseauxApresEdition = [] {
    for (const auto& [nom, numero] :
         {std::pair{"BM_ReseauMasseApresEdition", 20}, std::pair{"BM_ReseauBusApresEdition", 3}})
        benchmark::RegisterBenchmark(
            nom, [numero = numero](benchmark::State& state) { ReseauApresEdition(state, numero); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40)
            ->Apply(bench::Tailles);
    return true;
}();

void BM_ListeEquipotentielle(benchmark::State& state) {
    const int n = bench::Composants(state, "< 1 s");
    model::TVardo& vd = Carte(n);
    for (auto _ : state) {
        foundation::TStringList sl;
        model::CreerListeEquipotentielle(vd, sl, model::TFormatEqui::f_rap, false);
        state.counters["lignes"] = sl.Count();
    }
}
BENCHMARK(BM_ListeEquipotentielle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Apply(bench::Tailles);

void BM_PlanLie(benchmark::State& state) {
    const int n = bench::Composants(state, "< 1 s");
    model::TVardo& vd = Carte(n);
    model::TPlanMasse* pm = vd.ListP.Items(0);
    for (auto _ : state) {
        pm->Calculer(vd.FileName, vd.ListS, vd.ListC, vd.ListB, false);
        state.counters["bandes"] = pm->ListPMS.Count();
        state.counters["zones"] = pm->ListPMP.Count();
    }
}
BENCHMARK(BM_PlanLie)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::Tailles);

void BM_ReseauxEtChevelu(benchmark::State& state) {
    const int n = bench::Composants(state, "< 0.5 s");
    Preparer();
    for (auto _ : state) {
        state.PauseTiming();
        auto vd = test_support::GenererVardo(test_support::ParamReseaux(n));
        state.ResumeTiming();
        model::SynchroniserReseau(*vd);
        model::Chevelu_Reduire(*vd);
        state.counters["liens"] = vd->ListG.Count();
    }
}
BENCHMARK(BM_ReseauxEtChevelu)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::Tailles);

// A harder case: the reference board, whose 50,000 track segments wander at
// random from the pads, so that most of them touch and form a few huge nets.
model::TVardo& CarteAleatoire() {
    Preparer();
    return bench::Carte<test_support::ParamReference>();
}

void BM_AleatoireFigures(benchmark::State& state) {
    Figures(state, CarteAleatoire());
}
BENCHMARK(BM_AleatoireFigures)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AleatoireReseau(benchmark::State& state) {
    model::TVardo& vd = CarteAleatoire();
    nets::TListFigure l;
    l.Init(Param(vd));
    model::TVueObjet<model::TSegment> s;
    model::TResultatsReseau r;
    r.LResultS = &s;
    for (auto _ : state) {
        l.ChercherReseau(vd.ListS.Items(0), nullptr, nullptr, r);
        state.counters["segments"] = s.Count();
    }
}
BENCHMARK(BM_AleatoireReseau)->Unit(benchmark::kMillisecond)->Iterations(3);

// The width change of a whole net as the board window makes it: the net of
// a segment as the board asks it (its kept figures), then every segment of
// it given a new width; the next query sees them all changed. Most of the
// board's tracks are in that net.
void BM_AleatoireLargeurReseau(benchmark::State& state) {
    model::TVardo& vd = CarteAleatoire();
    model::TSegment* seg = vd.ListS.Items(vd.ListS.Count() / 2);
    std::vector<int32_t> largeurs;
    for (const model::TSegment* s : vd.ListS)
        largeurs.push_back(s->Largeur);
    model::TVueObjet<model::TSegment> s;
    model::TResultatsReseau r;
    r.LResultS = &s;
    model::ChercherReseauCarte(vd, seg, nullptr, nullptr, r);
    int k = 0;
    for (auto _ : state) {
        const int32_t largeur = ++k % 2 ? 40 : 60;
        for (model::TSegment* x : s)
            x->Largeur = largeur;
        model::ChercherReseauCarte(vd, seg, nullptr, nullptr, r);
        state.counters["segments"] = s.Count();
    }
    for (int i = 0; i < vd.ListS.Count(); ++i)
        vd.ListS.Items(i)->Largeur = largeurs[static_cast<std::size_t>(i)];
    model::ServiceConnectivite().OublierFiguresGardees();
}
BENCHMARK(BM_AleatoireLargeurReseau)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AleatoireDRC(benchmark::State& state) {
    ControleDRC(state, CarteAleatoire());
}
BENCHMARK(BM_AleatoireDRC)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
