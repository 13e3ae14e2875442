// The block tools on the reference board of tests/support/reference_board.h,
// in a board window at 1920 x 1080: a copied block of about 200 components
// and 5,000 track segments following the mouse (its ghost taken away and
// drawn again, under 2 ms a move), and pasting it (under 100 ms, the undo
// snapshot included).
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/blocks_tool.h"
#include "editor_bench_support.h"
#include "model/board_options.h"

namespace {

using bench::Frame;
using bench::Repeindre;

editor::TSouris Souris(editor::TBoutonSouris b, platform::TShiftState s, platform::TPoint p) {
    return {b, s, p.X, p.Y};
}

// A window on a copy of the reference board, in the copy tool, holding the
// block cut out of a tenth of the board's width (about 200 components and
// 5,000 segments).
editor::TChild* FenetreAvecBloc(benchmark::State& state) {
    const model::TVardo& reference = bench::Carte<test_support::ParamReference>();
    editor::TChild* c = Frame().OuvrirDocument(0, "bloc");
    if (c == nullptr) {
        state.SkipWithError("no window");
        return nullptr;
    }
    reference.DupliquerDans(*c->Vd);
    c->ChangerRevision();
    model::OptionCourante().Juxta = false;
    c->CommandesVue().ChangerZoom(true, true, 0.25);
    c->CommandesVue().CentrerSur({20000, 15000});
    Repeindre(c);
    Frame().SBClick(700, true);
    const platform::TPoint a = c->CircuitVersEcran({16000, 0});
    const platform::TPoint b = c->CircuitVersEcran({20000, 30000});
    c->SBMouseDown(Souris(editor::TBoutonSouris::Gauche, platform::ssLeft, a));
    c->SBMouseMove(Souris(editor::TBoutonSouris::Aucun, platform::ssLeft, b));
    c->SBMouseUp(Souris(editor::TBoutonSouris::Gauche, 0, b));
    if (!c->Blocs().SelOK()) {
        state.SkipWithError("no block selected");
        return nullptr;
    }
    const model::TBlock& bloc = Frame().BlockTravail;
    state.counters["composants"] = static_cast<double>(bloc.ListC.Count());
    state.counters["segments"] = static_cast<double>(bloc.ListDS.Count());
    return c;
}

// The copy tool left first.
void Fermer(editor::TChild* c) {
    c->TerminerMode();
    bench::Fermer(c);
}

void BM_BlocSuitLaSouris(benchmark::State& state) {
    editor::TChild* c = FenetreAvecBloc(state);
    if (c == nullptr)
        return;
    state.SetLabel("ghost per mouse move, objectif < 2 ms");
    int n = 0;
    const platform::TPoint depart = c->CircuitVersEcran({20000, 30000});
    for (auto _ : state) {
        const int32_t d = (++n % 40) * 3;
        c->SBMouseMove(Souris(editor::TBoutonSouris::Aucun, 0, {depart.X + d, depart.Y}));
        QApplication::processEvents();
    }
    Fermer(c);
}
BENCHMARK(BM_BlocSuitLaSouris)->Unit(benchmark::kMillisecond);

void BM_CollerBloc(benchmark::State& state) {
    editor::TChild* c = FenetreAvecBloc(state);
    if (c == nullptr)
        return;
    state.SetLabel("paste with its undo level, objectif < 100 ms");
    const platform::TPoint p = c->CircuitVersEcran({30000, 30000});
    c->SBMouseMove(Souris(editor::TBoutonSouris::Aucun, 0, p));
    for (auto _ : state) {
        c->SBMouseDown(Souris(editor::TBoutonSouris::Gauche, platform::ssLeft, p));
        state.PauseTiming();
        c->SBMouseUp(Souris(editor::TBoutonSouris::Gauche, 0, p));
        state.ResumeTiming();
    }
    Fermer(c);
}
// Each paste adds to the board: a few of them keep it near its size.
BENCHMARK(BM_CollerBloc)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::ExecuterBancs(argc, argv, "block_bench");
}
