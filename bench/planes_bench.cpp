// Ground planes in the board window on the reference board of
// tests/support/reference_board.h: recomputing one insulating plane with the
// modify tool (under 1 s, the undo snapshot included), and the ghost of a
// plane of 500 corners moved with the move tool (under 2 ms per mouse move).
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/planes_tool.h"
#include "editor_bench_support.h"
#include "model/ground_planes.h"

#include <cmath>

namespace {

using bench::Fermer;

// A window on the reference board at scale 1, drawn.
editor::TChild* OuvrirReference() {
    editor::TChild* c = bench::Frame().OuvrirDocument(3, bench::FichierReference());
    if (c != nullptr) {
        c->CommandesVue().ChangerZoom(true, true, 1);
        bench::Repeindre(c);
    }
    return c;
}

void BM_RecalculPlanIsolant(benchmark::State& state) {
    editor::TChild* c = OuvrirReference();
    if (c == nullptr) {
        state.SkipWithError("the board did not open");
        return;
    }
    int indice = -1;
    for (int i = 0; i < c->Vd->ListP.Count() && indice < 0; ++i)
        if (c->Vd->ListP.Items(i)->Tipe == model::TTipePlanMasse::pmIsol)
            indice = i;
    if (indice < 0) {
        state.SkipWithError("no insulating plane");
        Fermer(c);
        return;
    }
    state.SetLabel("modify tool, right click, objectif < 1 s");
    for (auto _ : state) {
        const model::TPlanMasse* pm = c->Vd->ListP.Items(indice);
        c->PlansMasse().Modifier({indice, 4, -1, nullptr}, true);
        // The planes are sorted again: the same plane is asked for next.
        indice = c->Vd->ListP.IndexOf(pm);
    }
    Fermer(c);
}
BENCHMARK(BM_RecalculPlanIsolant)->Unit(benchmark::kMillisecond);

void BM_FantomePlan500(benchmark::State& state) {
    editor::TChild* c = OuvrirReference();
    if (c == nullptr) {
        state.SkipWithError("the board did not open");
        return;
    }
    auto p = std::make_unique<model::TPlanMasse>();
    p->Tipe = model::TTipePlanMasse::pmPlein;
    p->Face = model::kSetCu;
    const foundation::TPoint centre = c->EcranVersCircuit(900, 500, 4);
    for (int i = 0; i < 500; ++i) {
        const double a = 2 * M_PI * i / 500;
        p->Forme.LPt.AddPoint({static_cast<int32_t>(centre.X + 10000 * std::cos(a)),
                               static_cast<int32_t>(centre.Y - 10000 * std::sin(a))});
    }
    c->Vd->ListP.Add(std::move(p));
    const int indice = c->Vd->ListP.Count() - 1;
    editor::TEvenementOutil e;
    e.Bouton = editor::TBoutonSouris::Gauche;
    e.Shift = platform::ssLeft;
    e.X = 900;
    e.Y = 500;
    const editor::TChoixObjet choix{indice, 4, -1, nullptr};
    c->PlansMasse().GlisserPlanMasse(6, editor::TChild::TPhaseGlisser::Debut, choix, e);
    QApplication::processEvents();
    const int dessins = c->NombreDessins();
    state.SetLabel("ghost of 500 corners per mouse move, objectif < 2 ms");
    int n = 0;
    e.Genre = editor::TEvenementOutil::TGenre::Deplacement;
    for (auto _ : state) {
        e.X = 900 + (++n % 50);
        c->PlansMasse().GlisserPlanMasse(6, editor::TChild::TPhaseGlisser::Suivre, choix, e);
        QApplication::processEvents();
    }
    if (c->NombreDessins() != dessins)
        state.SkipWithError("the board was drawn again");
    Fermer(c);
}
BENCHMARK(BM_FantomePlan500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::ExecuterBancs(argc, argv, "planes_bench");
}
