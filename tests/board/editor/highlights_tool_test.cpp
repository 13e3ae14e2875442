// The parts of the highlights and of the machining preview written against
// the kit's tool context alone, against a fake context: the figures a net
// search draws as overlay marks, and the engraving orders at their paint
// steps and at the context's view.
#include "board/editor/tools/highlights_tool.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "fake_tool_context.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TContexte = editor_test::TContexteFactice;
using Marques = std::vector<std::pair<std::optional<platform::TColor>, std::string>>;

// A net search's figures: a segment figure is a line as wide as its segment
// at the view, in the highlight colour as it is when the figure comes; a
// pad figure is handed on in that colour; an outline line is one pixel.
TEST(OutilSurbrillance, TheFiguresOfANetSearchAreMarkedAtTheView) {
    TContexte c;
    // Zoom 2: 20 pixels a pitch (254); scrolled by (10, 5).
    c.vue.Zoom = 2;
    c.vue.H = 10;
    c.vue.V = 5;
    platform::TColor couleur = 0x00FFFF;
    std::vector<std::pair<model::TPastille*, platform::TColor>> pastilles;
    editor::TFiguresCalque f(c, couleur,
                             [&](model::TPastille& p) { pastilles.emplace_back(&p, p.ColorBril); });

    model::TSegment seg({0, 0}, {2540, 1270}, 0, 0, model::TFace::fCu, 381);
    model::TBordure bordure;
    model::TPastille pad;
    f.DessinerFigure({model::TSegDroite({0, 0}, {2540, 1270}), 1, 0, &seg, nullptr,
                      model::TSpecialKV::sSegment});
    couleur = 0xFF0000;
    f.DessinerFigure({model::TSegDroite({254, 254}, {508, 254}), 1, 0, &bordure, nullptr,
                      model::TSpecialKV::sBordure});
    f.DessinerFigure(
        {model::TCercle({1000, 1000}, 100), 1, 0, &pad, nullptr, model::TSpecialKV::sPastille});

    EXPECT_EQ(c.marques, (Marques{{0x00FFFF, "Line(-10,-5,190,95) pen($00FFFF,30,psSolid,pmCopy)"},
                                  {0xFF0000, "Line(10,15,30,15) pen($FF0000,1,psSolid,pmCopy)"}}));
    ASSERT_EQ(pastilles.size(), 1U);
    EXPECT_EQ(pastilles[0].first, &pad);
    EXPECT_EQ(pastilles[0].second, 0xFF0000);
}

// The trace of a search draws lines and circles, one pixel green.
TEST(OutilSurbrillance, TheTraceOfASearchDrawsEachShapeInGreen) {
    TContexte c;
    platform::TColor couleur = 0;
    editor::TFiguresCalque f(c, couleur, nullptr);
    model::TPastille pad;
    f.Debug_DessinerFigure(
        {model::TCercle({254, 254}, -127), 1, 0, &pad, nullptr, model::TSpecialKV::sPastille});
    f.Debug_DessinerFigure(
        {model::TSegDroite({0, 0}, {254, 0}), 1, 0, nullptr, nullptr, model::TSpecialKV::sSegment});
    EXPECT_EQ(c.marques, (Marques{{0x00FF00, "Ellipse(5,5,15,15) pen($00FF00,1,psSolid,pmCopy) "
                                             "brush($FFFFFF,bsClear)"},
                                  {0x00FF00, "Line(0,0,10,0) pen($00FF00,1,psSolid,pmCopy)"}}));
}

// Each paint step draws the kinds of orders the board shows, in order; the
// switches change what the board shows.
TEST(ApercuUsinage, EachPaintStepDrawsTheKindsTheBoardShows) {
    TContexte c;
    editor::TApercuUsinage a(c);
    std::vector<int> genres;
    a.DessinerOrdres = [&](platform::Canvas&, int genre) { genres.push_back(genre); };
    struct Cas {
        model::TGravix g;
        std::vector<int> sous, sur;
    };
    for (const Cas& k : {Cas{{true, true, true}, {2}, {1, 0}}, Cas{{false, true, false}, {}, {0}},
                         Cas{{true, false, false}, {}, {1}}, Cas{{false, false, true}, {2}, {}},
                         Cas{{}, {}, {}}}) {
        c.doc.CVis.Gravix = k.g;
        platform::RecordingCanvas canvas;
        genres.clear();
        a.Peindre(canvas, editor::TApercuUsinage::TEtape::SousLeCircuit);
        EXPECT_EQ(genres, k.sous);
        genres.clear();
        a.Peindre(canvas, editor::TApercuUsinage::TEtape::SurLeCircuit);
        EXPECT_EQ(genres, k.sur);
    }
    c.doc.CVis.Gravix = {};
    a.BasculerTrajetCentral();
    a.BasculerCuivreEnleve();
    EXPECT_EQ(c.doc.CVis.Gravix, (model::TGravix{true, false, true}));
    a.BasculerTrajetCentral();
    EXPECT_EQ(c.doc.CVis.Gravix, (model::TGravix{false, false, true}));
}

// The orders are drawn at the context's view: moving the view moves them;
// an empty list draws nothing.
TEST(ApercuUsinage, TheOrdersFollowTheContextsView) {
    TContexte c;
    c.doc.CVis.Gravix.ShowTrajetCentral = true;
    editor::TApercuUsinage a(c);
    const std::string couleur =
        platform::RecordingCanvas::TexteCouleur(model::OptionCourante().Couleur[16]);
    auto dessin = [&] {
        platform::RecordingCanvas canvas;
        a.Peindre(canvas, editor::TApercuUsinage::TEtape::SurLeCircuit);
        return canvas.Appels;
    };
    EXPECT_TRUE(dessin().empty());
    a.ListOrdre.Ajouter(std::make_unique<cam::TOrdre>(
        platform::TPoint{0, 0}, platform::TPoint{2540, 0}, cam::TNatureOrdre::naSegment));
    EXPECT_EQ(dessin(),
              (std::vector<std::string>{"Line(0,0,100,0) pen(" + couleur + ",2,psSolid,pmCopy)"}));
    c.vue.Zoom = 2;
    c.vue.H = 10;
    c.vue.V = 5;
    EXPECT_EQ(dessin(), (std::vector<std::string>{"Line(-10,-5,190,-5) pen(" + couleur +
                                                  ",2,psSolid,pmCopy)"}));
}

} // namespace
