// The ghost frame of the object tools against a fake tool context: each
// inversion of the overlay is written down as the canvas call it makes.
#include "board/editor/tools/objects_tool.h"
#include "fake_tool_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TRect;

// The frame's rectangle in the solid inverting pen, one pixel wide.
std::string Cadre(const TRect& r) {
    return "Rectangle(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
           std::to_string(r.Right) + "," + std::to_string(r.Bottom) +
           ") pen($000000,1,psSolid,pmNot) brush($FFFFFF,bsClear)";
}

TEST(FantomeObjet, TheFrameShownGoesBeforeTheNextOneShows) {
    editor_test::TContexteFactice c;
    editor::TFantomeCadre f(c);
    const TRect a{10, 20, 110, 70}, b{15, 25, 115, 75};
    f.Montrer(a);
    EXPECT_EQ(f.Cadre(), a);
    f.Montrer(b);
    EXPECT_EQ(f.Cadre(), b);
    // Hiding takes the frame shown away once; a second time draws nothing.
    f.Cacher();
    f.Cacher();
    EXPECT_FALSE(f.Cadre().has_value());
    EXPECT_EQ(c.inversions, (std::vector<std::string>{Cadre(a), Cadre(a), Cadre(b), Cadre(b)}));
}

TEST(FantomeObjet, AClearedOverlayLeavesNoFrameToTakeAway) {
    editor_test::TContexteFactice c;
    editor::TFantomeCadre f(c);
    const TRect a{0, 0, 40, 30}, b{50, 50, 90, 80};
    f.Montrer(a);
    // The board was replaced and the overlay cleared with it: the frame
    // drawn is gone, and drawing it again would leave it on the screen.
    f.Oublier();
    EXPECT_FALSE(f.Cadre().has_value());
    f.Montrer(b);
    f.Cacher();
    EXPECT_EQ(c.inversions, (std::vector<std::string>{Cadre(a), Cadre(b), Cadre(b)}));
}

} // namespace
