// The ghost frames of the object tools against a fake tool context: each
// inversion of the overlay is written down as the canvas call it makes.
#include "board/editor/tools/objects_tool.h"
#include "fake_tool_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TPoint;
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

TEST(FantomeObjet, APrototypeFollowsTheCursorFromSnappedPointToSnappedPoint) {
    editor_test::TContexteFactice c;
    // Zoom 1 and a snap step of 254: one snapped point every 10 pixels.
    c.vue.H = 30;
    editor::TSuiviCadre s(c);
    std::vector<TPoint> places;
    auto placer = [&places](TPoint p) {
        places.push_back(p);
        return TRect{p.X / 25, p.Y / 25, p.X / 25 + 40, p.Y / 25 + 20};
    };
    s.Suivre({70, 50}, placer);
    // Within the same snapped point the frame stays as it is.
    s.Suivre({72, 53}, placer);
    s.Suivre({76, 50}, placer);
    // A frame taken away (the prototype placed) shows again at the same point.
    s.Fantome().Cacher();
    s.Suivre({76, 50}, placer);
    EXPECT_EQ(places, (std::vector<TPoint>{{2540, 1270}, {2794, 1270}, {2794, 1270}}));
    const TRect a{101, 50, 141, 70}, b{111, 50, 151, 70};
    EXPECT_EQ(c.inversions,
              (std::vector<std::string>{Cadre(a), Cadre(a), Cadre(b), Cadre(b), Cadre(b)}));
    EXPECT_EQ(s.Fantome().Cadre(), b);
}

} // namespace
