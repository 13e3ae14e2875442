// The board window on the reference board of tests/support/reference_board.h:
// opening the file in a new window, and the Save command with its numbered
// backup copies (each under 500 ms); the view at 1920 x 1080: a full redraw
// (under 40 ms), a pan or zoom step (under one frame, 16 ms), a moving ghost
// (under 2 ms, the board not drawn again).
#include "board/editor/commands/file_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/tracks_tool.h"
#include "board/editor/window_painting.h"
#include "board/nets/connectivity_service.h"
#include "editor_bench_support.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_nets.h"
#include "model/board_options.h"

#include <memory>
#include <string>

namespace {

using bench::Fermer;
using bench::FichierReference;
using bench::Frame;
using bench::Repeindre;

void BM_OuvrirVardoFenetre(benchmark::State& state) {
    const std::string f = FichierReference();
    state.SetLabel("objectif < 500 ms");
    for (auto _ : state) {
        editor::TChild* c = Frame().OuvrirDocument(3, f);
        state.PauseTiming();
        if (c == nullptr) {
            state.SkipWithError("the board did not open");
            break;
        }
        Fermer(c);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OuvrirVardoFenetre)->Unit(benchmark::kMillisecond);

void BM_SauverAvecCopies(benchmark::State& state) {
    model::OptionCourante().Bak.Creer = true;
    model::OptionCourante().Bak.Nombre = 3;
    editor::TChild* c = Frame().OuvrirDocument(3, FichierReference());
    if (c == nullptr) {
        state.SkipWithError("the board did not open");
        return;
    }
    state.SetLabel("objectif < 500 ms");
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A change, so that every save has a new generation to keep.
        c->Vd->Dive.Feuille->Titre.Text = "Essai " + std::to_string(++n);
        c->DocumentModifie();
        state.ResumeTiming();
        if (!c->CommandesFichier().MenuFichierSauver()) {
            state.SkipWithError("the board was not saved");
            break;
        }
    }
    Fermer(c);
}
BENCHMARK(BM_SauverAvecCopies)->Unit(benchmark::kMillisecond);

// One wheel notch at the centre of the surface.
void Molette(editor::TChild* c, int delta) {
    const QWidget* v = c->SB->viewport();
    c->CommandesVue().FormMouseWheel(delta, {v->width() / 2, v->height() / 2});
}

// Kinds: 0 a repaint with the board image kept; 1 a zoom step by
// ChangerZoom (the board drawn at once at the new scale); 2 a pan step; 3 a
// full redraw of the board (a new revision); 4 a wheel zoom step as the
// window first shows it (the kept image scaled; the board is drawn at the
// new scale when the wheel stops).
void BM_VueFenetre(benchmark::State& state) {
    editor::TChild* c = Frame().OuvrirDocument(3, FichierReference());
    if (c == nullptr) {
        state.SkipWithError("the board did not open");
        return;
    }
    model::OptionCourante().Souris.ActionWheel = 1;
    model::OptionCourante().Souris.ZoomSurCurseur = false;
    c->Peinture().DelaiDessinZoom = 60000;
    c->CommandesVue().ChangerZoom(true, true, 1);
    QApplication::processEvents();
    const int genre = static_cast<int>(state.range(0));
    const char* libelles[] = {"repaint, image kept", "zoom step drawn, objectif < 16 ms",
                              "pan step, objectif < 16 ms", "full redraw, objectif < 16 ms",
                              "wheel zoom step shown, objectif < 16 ms"};
    state.SetLabel(libelles[genre]);
    int n = 0;
    const int dessins = c->NombreDessins();
    for (auto _ : state) {
        if (genre == 1)
            c->CommandesVue().ChangerZoom(true, true, ++n % 2 ? 1.25 : 1);
        else if (genre == 2)
            c->CommandesVue().CentrerSur(c->EcranVersCircuit(++n % 2 ? 600 : 400, 300, 4));
        else if (genre == 3)
            c->ChangerRevision();
        else if (genre == 4)
            Molette(c, ++n % 2 ? 120 : -120);
        Repeindre(c);
    }
    state.counters["dessins"] =
        benchmark::Counter(c->NombreDessins() - dessins, benchmark::Counter::kAvgIterations);
    Fermer(c);
}
BENCHMARK(BM_VueFenetre)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A moving ghost: a track segment drawn as a ghost at its old place (which
// takes it away) then at the new one, each mouse move; the board is not
// drawn again.
void BM_FantomeFenetre(benchmark::State& state) {
    editor::TChild* c = Frame().OuvrirDocument(3, FichierReference());
    if (c == nullptr) {
        state.SkipWithError("the board did not open");
        return;
    }
    c->CommandesVue().ChangerZoom(true, true, 1);
    Repeindre(c);
    model::TSegment s({0, 0}, {5000, 2000}, 0, 0, model::TFace::fCu, 100);
    const foundation::TPoint depart = c->EcranVersCircuit(500, 400, 4);
    s.A1 = depart;
    s.A2 = {depart.X + 5000, depart.Y + 2000};
    c->DessinerSegment(s, 0);
    const int dessins = c->NombreDessins();
    state.SetLabel("ghost per mouse move, objectif < 2 ms");
    int n = 0;
    for (auto _ : state) {
        c->DessinerSegment(s, 0);
        const int32_t d = (++n % 50) * 25;
        s.A1 = {depart.X + d, depart.Y};
        s.A2 = {depart.X + 5000 + d, depart.Y + 2000};
        c->DessinerSegment(s, 0);
        QApplication::processEvents();
    }
    if (c->NombreDessins() != dessins)
        state.SkipWithError("the board was drawn again");
    Fermer(c);
}
BENCHMARK(BM_FantomeFenetre)->Unit(benchmark::kMillisecond);

// Hand routing on the reference board: the routing rubber band (the legs and
// the link to the net's nearest pad, as ghosts) per mouse move, under 2 ms
// and without drawing the board again; the width change of a whole net found
// by the connectivity engine, under 500 ms.
void BM_RoutageElastique(benchmark::State& state) {
    editor::TChild* c = Frame().OuvrirDocument(3, FichierReference());
    if (c == nullptr || c->Vd->ListG.IsVide()) {
        state.SkipWithError("the board did not open");
        return;
    }
    c->CommandesVue().ChangerZoom(true, true, 1);
    const model::TGuide* g = c->Vd->ListG.Items(0);
    c->CommandesVue().CentrerSur(g->A1);
    Repeindre(c);
    c->BtnSB(406, true, model::TMode::mGuideRouter);
    const foundation::TPoint e = c->CircuitVersEcran(g->A1);
    c->SBMouseDown({editor::TBoutonSouris::Gauche, platform::ssLeft, e.X, e.Y});
    if (!c->Valide) {
        state.SkipWithError("no connection under the cursor");
        Fermer(c);
        return;
    }
    QApplication::processEvents();
    const int dessins = c->NombreDessins();
    state.SetLabel("routing rubber band per mouse move, objectif < 2 ms");
    int n = 0;
    for (auto _ : state) {
        const int32_t d = 40 + (++n % 50) * 3;
        c->SBMouseMove({editor::TBoutonSouris::Aucun, 0, e.X + d, e.Y + d / 3});
        QApplication::processEvents();
    }
    if (c->NombreDessins() != dessins)
        state.SkipWithError("the board was drawn again");
    c->Modes().Echap();
    Fermer(c);
}
BENCHMARK(BM_RoutageElastique)->Unit(benchmark::kMillisecond);

void BM_LargeurReseau(benchmark::State& state) {
    nets::EnregistrerServiceConnectivite();
    editor::TChild* c = Frame().OuvrirDocument(3, FichierReference());
    if (c == nullptr || c->Vd->ListS.IsVide()) {
        state.SkipWithError("the board did not open");
        return;
    }
    c->CommandesVue().ChangerZoom(true, true, 1);
    Repeindre(c);
    model::TSegment* s = c->Vd->ListS.Items(c->Vd->ListS.Count() / 2);
    // The connectivity figures are built once per board, then kept.
    model::TVueObjet<model::TSegment> reseau;
    model::TResultatsReseau r;
    r.LResultS = &reseau;
    model::ChercherReseauCarte(*c->Vd, s, nullptr, nullptr, r);
    state.counters["segments"] = static_cast<double>(reseau.Count());
    state.SetLabel("width of a net, objectif < 500 ms");
    int n = 0;
    for (auto _ : state) {
        c->Largeur = ++n % 2 ? 40 : 60;
        c->Pistes().S0_mem = s;
        c->Pistes().PpSelectionLClick(1);
        Repeindre(c);
    }
    Fermer(c);
}
BENCHMARK(BM_LargeurReseau)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::ExecuterBancs(argc, argv, "editor_bench");
}
