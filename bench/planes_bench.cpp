// Ground planes in the board window on the reference board of
// tests/support/reference_board.h: recomputing one insulating plane with the
// modify tool (under 1 s, the undo snapshot included), and the ghost of a
// plane of 500 corners moved with the move tool (under 2 ms per mouse move).
#include "bench_boards.h"
#include "board/editor/child.h"
#include "board/editor/main_frame.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "model/ground_planes.h"

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path& Dossier() {
    static fs::path d;
    return d;
}

editor::TChild* OuvrirReference() {
    static editor::TMDI_KORVALIN* frame = [] {
        auto* f = new editor::TMDI_KORVALIN;
        f->resize(1920, 1080);
        f->show();
        return f;
    }();
    static const std::string fichier = [] {
        model::TVardo& vd = bench::Carte<test_support::ParamReference>();
        const std::string chemin = (Dossier() / "reference.kv5").string();
        vd.FileName = chemin;
        vd.EcrireFichier();
        return chemin;
    }();
    editor::TChild* c = frame->OuvrirDocument(3, fichier);
    if (c != nullptr) {
        c->ChangerZoom(true, true, 1);
        c->Rafraichir(false);
        QApplication::processEvents();
    }
    return c;
}

void Fermer(editor::TChild* c) {
    c->Dirty = false;
    c->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        c->ModifierPlanMasse({indice, 4, -1, nullptr}, true);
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
    c->GlisserPlanMasse(6, editor::TChild::TPhaseGlisser::Debut, choix, e);
    QApplication::processEvents();
    const int dessins = c->NombreDessins();
    state.SetLabel("ghost of 500 corners per mouse move, objectif < 2 ms");
    int n = 0;
    e.Genre = editor::TEvenementOutil::TGenre::Deplacement;
    for (auto _ : state) {
        e.X = 900 + (++n % 50);
        c->GlisserPlanMasse(6, editor::TChild::TPhaseGlisser::Suivre, choix, e);
        QApplication::processEvents();
    }
    if (c->NombreDessins() != dessins)
        state.SkipWithError("the board was drawn again");
    Fermer(c);
}
BENCHMARK(BM_FantomePlan500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char modele[] = "/tmp/planes_bench.XXXXXX";
    if (::mkdtemp(modele) == nullptr)
        return 1;
    Dossier() = modele;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) {
        fs::create_directories(Dossier() / v);
        ::setenv(v, (Dossier() / v).c_str(), 1);
    }
    {
        QApplication app(argc, argv);
        foundation::InitialiserVersion(foundation::TSoft::KV);
        foundation::DefinirSortieMessages(
            [](const foundation::TMessage&) { return foundation::TReponseMessage::Non; });
        foundation::DossiersParDefaut(foundation::OptionDossierCourant(), foundation::TSoft::KV);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::error_code ec;
    fs::remove_all(Dossier(), ec);
    return 0;
}
