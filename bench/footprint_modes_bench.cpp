// The ghosts of Rividuzov's editing modes over a footprint of 2,000 pads:
// a pad, the rubber bands of a closed contour of 100 corners and a text's
// frame following the mouse (under 2 ms per move; the footprint is not drawn
// again), the pick under the mouse of the move mode (under 1 ms) and a block
// of 1,000 objects following the mouse (under 2 ms).
#include "footprint/designer_options.h"
#include "footprint/editor/child.h"
#include "footprint/editor/main_frame.h"
#include "foundation/message.h"
#include "foundation/version.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using document::TSouris;
using footprint::TChild;

TSouris Souris(int32_t x, int32_t y, document::TBoutonSouris b = document::TBoutonSouris::Aucun) {
    TSouris s;
    s.Bouton = b;
    s.Shift = b == document::TBoutonSouris::Gauche ? platform::ssLeft : 0;
    s.X = x;
    s.Y = y;
    return s;
}

// A window of 1200 x 900 pixels over 2,000 pads (50 x 40, 2.54 mm apart)
// and their outline, drawn once.
TChild* Fenetre(footprint::TMDI& frame) {
    frame.Item(5000, "MenuFichierClick")->trigger();
    TChild* c = frame.Enfants().back();
    c->resize(1200, 900);
    for (int i = 0; i < 2000; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Numero = i + 1;
        p->Pos = {254 + (i % 50) * 254, 254 + (i / 50) * 254};
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {180, 120, model::TForme::fRect};
        p->DimTP = {80, 80, model::TForme::fRonde};
        c->Cp->LPa.Add(std::move(p));
    }
    c->Cp->LCo.Add(std::make_unique<model::TContour>(model::TPoint{0, 0}, model::TPoint{12954, 0}));
    c->Vue.Zoom = 1.5;
    c->Vue.H = 0;
    c->Vue.V = 0;
    c->Redessiner();
    c->ImageEcran();
    return c;
}

// Moves between two rows of points, the picture checked unchanged.
void Suivre(benchmark::State& state, TChild* c) {
    const qint64 cle = c->Image().cacheKey();
    int n = 0;
    for (auto _ : state) {
        const int32_t d = (++n % 50) * 7;
        c->Modes->SBMouseMove(Souris(300 + d, 300 + d));
    }
    if (c->Image().cacheKey() != cle)
        state.SkipWithError("the footprint was drawn again");
    c->Modes->TerminerMode(true);
    c->Dirty = false;
    c->close();
}

void BM_FantomePastille(benchmark::State& state, footprint::TMDI& frame) {
    TChild* c = Fenetre(frame);
    c->DialoguePastille = [](model::TPastille& p) {
        p.Face = model::kSetCuCo;
        p.DimCu = p.DimCo = {300, 200, model::TForme::fRA};
        p.DimTP = {100, 100, model::TForme::fRonde};
        return true;
    };
    c->BtnSB(406, true);
    state.SetLabel("pad per mouse move, objectif < 2 ms");
    Suivre(state, c);
}

void BM_FantomeContourFerme100(benchmark::State& state, footprint::TMDI& frame) {
    TChild* c = Fenetre(frame);
    c->BtnSB(403, true);
    for (int i = 0; i < 99; ++i)
        c->Modes->SBMouseDown(
            Souris(100 + (i % 10) * 90, 100 + (i / 10) * 70, document::TBoutonSouris::Gauche));
    if (c->Modes->Etat.Z1.NombrePoints() != 99) {
        state.SkipWithError("the corners were not taken");
        return;
    }
    state.SetLabel("closed contour of 100 corners per mouse move, objectif < 2 ms");
    Suivre(state, c);
}

void BM_FantomeTexte(benchmark::State& state, footprint::TMDI& frame) {
    TChild* c = Fenetre(frame);
    c->Modes->Etat.T1.Text[0] = "Référence du composant";
    c->DialogueTexte = [](model::TTexte&) { return true; };
    c->BtnSB(405, true);
    state.SetLabel("text frame per mouse move, objectif < 2 ms");
    Suivre(state, c);
}

// The move mode's hover: the object under the mouse picked at every move.
void BM_PriseSurvol(benchmark::State& state, footprint::TMDI& frame) {
    TChild* c = Fenetre(frame);
    c->BtnSB(600, true);
    state.SetLabel("pick per mouse move, objectif < 1 ms");
    Suivre(state, c);
}

// A block of 1,000 pads copied: its ghost follows the mouse.
void BM_BlocSuivi(benchmark::State& state, footprint::TMDI& frame) {
    TChild* c = Fenetre(frame);
    c->BtnSB(700, true);
    c->Modes->SBMouseDown(Souris(5, 5, document::TBoutonSouris::Gauche));
    c->Modes->SBMouseMove(Souris(760, 310, document::TBoutonSouris::Gauche));
    c->Modes->SBMouseUp(Souris(760, 310, document::TBoutonSouris::Gauche));
    if (frame.BlockTravail.LPa.Count() != 1000) {
        state.SkipWithError("the block does not hold 1,000 pads");
        return;
    }
    state.SetLabel("block of 1,000 objects per mouse move, objectif < 2 ms");
    Suivre(state, c);
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string modele = "/tmp/footprint_modes_bench.XXXXXX";
    if (::mkdtemp(modele.data()) == nullptr)
        return 1;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) {
        fs::create_directories(fs::path(modele) / v);
        ::setenv(v, (fs::path(modele) / v).c_str(), 1);
    }
    {
        QApplication app(argc, argv);
        foundation::InitialiserVersion(foundation::TSoft::ZAZ);
        foundation::DefinirSortieMessages(
            [](const foundation::TMessage&) { return foundation::TReponseMessage::Non; });
        footprint::OptionCourante().Demarre.VerifierEXT = false;
        footprint::TMDI frame;
        frame.resize(1400, 1000);
        frame.show();
        for (const auto& [nom, banc] :
             {std::pair{"BM_FantomePastille", &BM_FantomePastille},
              std::pair{"BM_FantomeContourFerme100", &BM_FantomeContourFerme100},
              std::pair{"BM_FantomeTexte", &BM_FantomeTexte},
              std::pair{"BM_PriseSurvol", &BM_PriseSurvol},
              std::pair{"BM_BlocSuivi", &BM_BlocSuivi}})
            benchmark::RegisterBenchmark(nom, banc, std::ref(frame))->Unit(benchmark::kMillisecond);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::error_code ec;
    fs::remove_all(modele, ec);
    return 0;
}
