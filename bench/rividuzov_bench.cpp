// Rividuzov's footprint window over a generated footprint of 2,000 pads and
// 2,000 contour segments: opening the file (held to 100 ms), a full redraw
// at 1920 x 1080 (16 ms), a zoom or pan step (one frame, 16 ms) and an undo
// (20 ms).
#include "footprint/designer_options.h"
#include "footprint/editor/child.h"
#include "footprint/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "model/component.h"
#include "model/custom_a1a2.h"
#include "model/pad.h"

#include <QApplication>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The workshop shared by all the benchmarks: a temporary home, default options, one generated
// footprint file and one main frame. Each benchmark opens the file in a window of its own with
// Ouvrir and gives it back with Fermer, so none starts from a view or an edit left by another.
struct Atelier {
    fs::path racine;
    std::string fichier;
    std::unique_ptr<footprint::TMDI> frame;

    Atelier() {
        char modele[] = "/tmp/kv-bench-rividuzov-XXXXXX";
        racine = ::mkdtemp(modele);
        // The environment is set before any of the program's own calls below, so that whatever
        // they look up there leads into the temporary folder.
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"})
            ::setenv(v, (racine / "home").c_str(), 1);
        fs::create_directories(racine / "home");
        foundation::DefinirCheminExe((racine / "rividuzov").string());
        foundation::InitialiserVersion(foundation::TSoft::ZAZ);
        // Both sets of options are put to their defaults in code, so the figures do not depend on
        // the settings of the machine.
        foundation::DossiersParDefaut(foundation::OptionDossierDefaut(), foundation::TSoft::KV);
        footprint::OptionParDefaut(footprint::OptionDefaut());
        footprint::OptionParDefaut(footprint::OptionCourante());
        footprint::OptionCourante().Demarre.VerifierEXT = false;
        // No question waits for an answer.
        foundation::DefinirSortieMessages(
            [](const foundation::TMessage&) { return foundation::TReponseMessage::Non; });
        // 2,000 pads on a grid of 2.54 mm and 2,000 contour segments round
        // them, in rings.
        model::TComposant c;
        c.InitChamp();
        // Fifty pads a row and forty rows: pad 51 (i = 50) starts the second row at (0, 254).
        for (int i = 0; i < 2000; ++i) {
            auto p = std::make_unique<model::TPastille>();
            p->Pos = {254 * (i % 50), 254 * (i / 50)};
            p->Numero = i + 1;
            p->Face = model::kSetCuCo;
            p->FaceIdem = true;
            // Every third pad is round, 180 by 180; the others are 180 by 120 in the second shape,
            // so both ways of drawing a pad are timed.
            p->DimCu = p->DimCo = {180, i % 3 == 0 ? 180 : 120,
                                   i % 3 == 0 ? model::TForme::fRonde : model::TForme::fEli};
            p->DimTP = {80, 80, model::TForme::fRonde};
            c.LPa.Add(std::move(p));
        }
        // Four sides for each of 500 rings make the 2,000 segments. The first ring runs from (-50,
        // -50) to (12496, 9956), 50 beyond the outer pad centres, and each next one lies 20
        // further out, so no two coincide.
        for (int r = 0; r < 500; ++r) {
            const int32_t a = -50 - 20 * r;
            const int32_t b = 254 * 49 + 50 + 20 * r;
            const int32_t h = 254 * 39 + 50 + 20 * r;
            const model::TPoint coins[] = {{a, a}, {b, a}, {b, h}, {a, h}};
            for (int k = 0; k < 4; ++k)
                c.LCo.Add(std::make_unique<model::TContour>(coins[k], coins[(k + 1) % 4]));
        }
        fichier = (racine / "grand.cps").string();
        // The file must be complete before the first Ouvrir, which reads it from disk each time.
        c.EcrireFichier(fichier, foundation::VersionLogiciel());
        frame = std::make_unique<footprint::TMDI>();
        frame->resize(2100, 1300);
        frame->show();
        QApplication::processEvents();
    }
    ~Atelier() {
        frame.reset();
        std::error_code ec;
        fs::remove_all(racine, ec);
    }

    // The window is brought to 1920 x 1080 whatever the frame gave it, so all figures are for the
    // same number of pixels. The last call asks for the picture, which puts the first drawing into
    // the opening time and keeps it out of the loops of the other benchmarks.
    footprint::TChild* Ouvrir() {
        footprint::TChild* c = frame->CreerFenetre(2, fichier);
        if (auto* sw = qobject_cast<QMdiSubWindow*>(c->parentWidget()))
            sw->showMaximized();
        c->resize(1920, 1080);
        c->Image();
        return c;
    }
    void Fermer(footprint::TChild* c) {
        c->parentWidget()->close();
        // The events left by the closing are handled here, so that they do not fall into the next
        // timed step.
        QApplication::processEvents();
    }
};

// Made on the first call, from within a benchmark. By then main has created the QApplication,
// which must exist before the frame's widgets; a global object would be built too early.
Atelier& A() {
    static Atelier a;
    return a;
}

void BM_OuvrirEmpreinte(benchmark::State& state) {
    Atelier& a = A();
    for (auto _ : state) {
        footprint::TChild* c = a.Ouvrir();
        // Checking the counts and closing the window are left out of the time: only the opening is
        // measured.
        state.PauseTiming();
        if (c->Cp->LPa.Count() != 2000 || c->Cp->LCo.Count() != 2000)
            state.SkipWithError("the footprint was not read whole");
        a.Fermer(c);
        state.ResumeTiming();
    }
    state.SetLabel("read, window made and drawn, objectif < 100 ms");
}
BENCHMARK(BM_OuvrirEmpreinte)->Unit(benchmark::kMillisecond);

void BM_RedessinerEmpreinte(benchmark::State& state) {
    Atelier& a = A();
    footprint::TChild* c = a.Ouvrir();
    for (auto _ : state) {
        c->Redessiner();
        benchmark::DoNotOptimize(c->Image().constBits());
    }
    a.Fermer(c);
    state.SetLabel("1920 x 1080, objectif < 16 ms");
}
BENCHMARK(BM_RedessinerEmpreinte)->Unit(benchmark::kMillisecond);

// Argument 0 times a zoom step and 1 a pan step. Both go forth and back, z * 1.1 then z, or +50
// then -50, so the view never drifts off the footprint however many passes are run.
void BM_ZoomOuDeplacementEmpreinte(benchmark::State& state) {
    Atelier& a = A();
    footprint::TChild* c = a.Ouvrir();
    const double z = c->Vue.Zoom;
    int i = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            c->ChangerZoom(true, true, i % 2 == 0 ? z * 1.1 : z);
        } else {
            // The view is changed directly here, so the redraw has to be asked for; the zoom
            // branch leaves that to ChangerZoom.
            c->Vue.H += i % 2 == 0 ? 50 : -50;
            c->Redessiner();
        }
        ++i;
        benchmark::DoNotOptimize(c->Image().constBits());
    }
    a.Fermer(c);
    state.SetLabel(state.range(0) == 0 ? "one zoom step, objectif < 16 ms"
                                       : "one pan step, objectif < 16 ms");
}
BENCHMARK(BM_ZoomOuDeplacementEmpreinte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AnnulerEmpreinte(benchmark::State& state) {
    Atelier& a = A();
    footprint::TChild* c = a.Ouvrir();
    for (auto _ : state) {
        state.PauseTiming();
        // The move is made through Commande, with the clock stopped, to give the undo something to
        // take back. Each pass thus starts and ends with the footprint in the same place.
        c->Commande("Déplacer", [c] {
            c->Cp->Deplacer({254, 0});
            return true;
        });
        state.ResumeTiming();
        c->MenuEditionAnnuler();
        benchmark::DoNotOptimize(c->Image().constBits());
    }
    // The first pad was generated at (0, 0). A move left in place would show as a multiple of 254
    // in X.
    if (c->Cp->LPa[0]->Pos != model::TPoint{0, 0})
        state.SkipWithError("the undo did not put the footprint back");
    // This benchmark alone edits the footprint, so it marks the window as saved before closing it.
    c->MarquerSauve();
    a.Fermer(c);
    state.SetLabel("undo and redraw, objectif < 20 ms");
}
BENCHMARK(BM_AnnulerEmpreinte)->Unit(benchmark::kMillisecond);

} // namespace

// The last argument of setenv is 0, so a platform already chosen in the environment is kept and
// offscreen is only the default.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
