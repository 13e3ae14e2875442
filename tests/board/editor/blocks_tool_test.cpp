// The rubber band of the block tools against a fake tool context: each
// inversion of the overlay is written down as the canvas call it makes.
#include "board/editor/tools/blocks_tool.h"
#include "fake_tool_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TContexte = editor_test::TContexteFactice;

// The band between two pixels, corners included, in the dotted inverting pen.
std::string Bande(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return "Rectangle(" + std::to_string(x1) + "," + std::to_string(y1) + "," +
           std::to_string(x2 + 1) + "," + std::to_string(y2 + 1) +
           ") pen($000000,1,psDot,pmNot) brush($FFFFFF,bsClear)";
}

TEST(OutilBlocs, TheRubberBandIsTakenAwayWhereItWasDrawn) {
    TContexte c;
    editor::TElastiqueBloc e(c);
    e.Basculer({40, 30}, {10, 20});
    EXPECT_TRUE(e.Visible());
    // The second call takes the band shown away, whatever corners it gets;
    // the next one shows the new band.
    e.Basculer({0, 0}, {5, 5});
    EXPECT_FALSE(e.Visible());
    e.Basculer({10, 20}, {60, 70});
    e.Cacher();
    e.Cacher();
    EXPECT_FALSE(e.Visible());
    EXPECT_EQ(c.inversions,
              (std::vector<std::string>{Bande(10, 20, 40, 30), Bande(10, 20, 40, 30),
                                        Bande(10, 20, 60, 70), Bande(10, 20, 60, 70)}));
}

TEST(OutilBlocs, AViewChangeOrAClearedOverlayDropsTheBandShown) {
    TContexte c;
    editor::TElastiqueBloc e(c);
    e.Basculer({10, 10}, {20, 20});
    // The window cleared the overlay when it scrolled: the band shown went
    // with it, and the next call shows the new one.
    c.vue.H = 100;
    e.Basculer({30, 30}, {40, 40});
    EXPECT_TRUE(e.Visible());
    e.Oublier();
    e.Cacher();
    e.Basculer({50, 50}, {60, 60});
    EXPECT_EQ(c.inversions, (std::vector<std::string>{Bande(10, 10, 20, 20), Bande(30, 30, 40, 40),
                                                      Bande(50, 50, 60, 60)}));
}

} // namespace
