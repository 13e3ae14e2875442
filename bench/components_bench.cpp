// Components on the reference board of tests/support/reference_board.h: the
// ghost of a component being placed, and a component dragged with 20 tracks
// attached, each following the mouse (under 2 ms per move; the board is not
// drawn again).
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/components_tool.h"
#include "editor_bench_support.h"
#include "model/board_options.h"

#include <functional>

namespace {

using editor::TEvenementOutil;

// A window holding a copy of the reference board, drawn once.
editor::TChild* Fenetre(editor::TMDI_KORVALIN& frame) {
    editor::TChild* c = frame.OuvrirDocument(0, "reference");
    if (c == nullptr)
        return nullptr;
    // The window gets its own copy, so the tracks and connections removed and added by the drag
    // benchmark leave the shared board as it was.
    bench::Carte<test_support::ParamReference>().DupliquerDans(*c->Vd);
    c->CommandesVue().ChangerZoom(true, true, 1);
    // The board's contents have just changed: a new revision makes the repaint below draw it,
    // before a benchmark reads its count of drawings.
    c->ChangerRevision();
    bench::Repeindre(c);
    return c;
}

// A plain move with no button set; the drag benchmark turns one into a press by changing its kind,
// button and shift state.
TEvenementOutil Mouvement(int32_t x, int32_t y) {
    TEvenementOutil e;
    e.Genre = TEvenementOutil::TGenre::Deplacement;
    e.X = x;
    e.Y = y;
    return e;
}

// The first ordinary component with pads under the view's top-left part.
int ComposantVisible(const editor::TChild& c) {
    // Gives an index in ListC, or -1 when nothing fits. The pad count must be above zero because
    // the drag benchmark takes a remainder by it. The origin is tested in screen pixels, strictly
    // inside 100..900 by 100..700, which leaves room to the right and below for moves of up to 245
    // pixels.
    for (int i = 0; i < c.Vd->ListC.Count(); ++i) {
        const model::TComposant* co = c.Vd->ListC.Items(i);
        const platform::TPoint e = c.CircuitVersEcran(co->Origine);
        if (co->Divers.Special == model::TSpecialKV::sNone && co->LPa.Count() > 0 && e.X > 100 &&
            e.Y > 100 && e.X < 900 && e.Y < 700)
            return i;
    }
    return -1;
}

void BM_FantomeComposant(benchmark::State& state, editor::TMDI_KORVALIN& frame) {
    editor::TChild* c = Fenetre(frame);
    // A window that did not open also gives -1, so both failures leave by the same test.
    const int i = c != nullptr ? ComposantVisible(*c) : -1;
    if (i < 0) {
        state.SkipWithError("no component in view");
        return;
    }
    c->Composants().PlacerNewComposant(*c->Vd->ListC.Items(i));
    // One move is made before the drawings are counted, so whatever entering the mode draws is
    // left out of the check after the loop.
    c->Composants().Evenement(model::TMode::mComposantNew, Mouvement(400, 300));
    const int dessins = c->NombreDessins();
    state.SetLabel("ghost per mouse move, objectif < 2 ms");
    int n = 0;
    for (auto _ : state) {
        // The offset runs 5, 10, ... 245, then 0 at the 50th move, so two successive moves always
        // differ and the ghost has to be moved.
        const int32_t d = (++n % 50) * 5;
        c->Composants().Evenement(model::TMode::mComposantNew, Mouvement(400 + d, 300 + d));
        // Delivers the pending paint events inside the timed loop, so that the figure covers
        // showing the ghost as well as computing it.
        QApplication::processEvents();
    }
    if (c->NombreDessins() != dessins)
        state.SkipWithError("the board was drawn again");
    c->TerminerMode(true);
    // Cleared so that closing the window asks no question about saving.
    c->Dirty = false;
    c->parentWidget()->close();
}

void BM_GlisserComposant20Pistes(benchmark::State& state, editor::TMDI_KORVALIN& frame) {
    editor::TChild* c = Fenetre(frame);
    const int i = c != nullptr ? ComposantVisible(*c) : -1;
    if (i < 0) {
        state.SkipWithError("no component in view");
        return;
    }
    model::TComposant* co = c->Vd->ListC.Items(i);
    // 20 tracks from its pads, the component's own tracks removed first.
    model::TListObjet<model::TDeleteS> siens;
    // The tracks are gathered into a separate list first, so that ListS is not walked while its
    // entries are being freed.
    c->Vd->ListS.LiaisonComposant(*co, siens);
    for (const model::TDeleteS* d : siens)
        c->Vd->ListS.FreeDelete(d->S);
    // Argument 0: its connections removed too, the figure being that of
    // the tracks; 1: its connections kept (lines across the window).
    if (state.range(0) == 0) {
        model::TListObjet<model::TDeleteG> liens;
        c->Vd->ListG.LiaisonComposant(*co, liens);
        for (const model::TDeleteG* d : liens)
            c->Vd->ListG.FreeDelete(d->G);
    }
    for (int k = 0; k < 20; ++k) {
        // Pads are reused in turn when there are fewer than 20: with 8 pads, tracks 0, 8 and 16
        // all start from pad 0. The far ends share one Y but lie 50 apart in X, from 1000 to 1950
        // beyond their pad, so tracks from one pad do not overlap.
        const platform::TPoint p = co->GetPastille(k % co->LPa.Count())->Pos;
        c->Vd->ListS.Add(
            std::make_unique<model::TSegment>(p, platform::TPoint{p.X + 1000 + 50 * k, p.Y + 2000},
                                              0, 900000 + k, model::TFace::fCu, 40));
    }
    c->ChangerRevision();
    c->Rafraichir(false);
    QApplication::processEvents();
    c->BtnSB(600, true, model::TMode::mDeplacer);
    editor::TChoixObjet choix;
    choix.Indice = i;
    TEvenementOutil e = Mouvement(400, 300);
    e.Genre = TEvenementOutil::TGenre::Appui;
    e.Bouton = editor::TBoutonSouris::Gauche;
    e.Shift = platform::ssLeft;
    // The press replaces the 400, 300 given above by the component's origin on the screen; the
    // moves of the loop are measured from that same point.
    const platform::TPoint o = c->CircuitVersEcran(co->Origine);
    e.X = o.X;
    e.Y = o.Y;
    c->Composants().GlisserComposant(editor::TChild::TPhaseGlisser::Debut, choix, e);
    QApplication::processEvents();
    // Without this check, a drag that had picked up no tracks would still run and give a
    // flattering time.
    if (c->Composants().SegmentsDeplaces().Count() < 20) {
        state.SkipWithError("the tracks are not attached");
        return;
    }
    // Read after the drag has begun, so that a drawing made to lift the component off the board is
    // not counted against the moves.
    const int dessins = c->NombreDessins();
    state.SetLabel("component and 20 tracks per mouse move, objectif < 2 ms");
    int n = 0;
    for (auto _ : state) {
        const int32_t d = (++n % 50) * 5;
        c->Composants().GlisserComposant(editor::TChild::TPhaseGlisser::Suivre, {},
                                         Mouvement(o.X + d, o.Y + d));
        QApplication::processEvents();
    }
    if (c->NombreDessins() != dessins)
        state.SkipWithError("the board was drawn again");
    c->Dirty = false;
}

} // namespace

int main(int argc, char** argv) {
    // Registered in this callback, which runs once the application exists, because Frame() makes a
    // widget. The frame goes through std::ref since the registration stores copies of its
    // arguments and a widget cannot be copied.
    return bench::ExecuterBancs(argc, argv, "components_bench", [] {
        editor::TMDI_KORVALIN& frame = bench::Frame();
        benchmark::RegisterBenchmark("BM_FantomeComposant", BM_FantomeComposant, std::ref(frame))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_GlisserComposant20Pistes", BM_GlisserComposant20Pistes,
                                     std::ref(frame))
            ->ArgName("connexions")
            ->DenseRange(0, 1)
            ->Unit(benchmark::kMillisecond);
    });
}
