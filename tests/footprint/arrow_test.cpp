// Arrow heads: the triangle of each direction and its colours.
#include "footprint/arrow.h"

#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using footprint::TriangleFleche;
using platform::TPoint;

// The tip, then the two base corners in either order.
bool MemeTriangle(const std::array<TPoint, 3>& t, TPoint pointe, TPoint c1, TPoint c2) {
    // The tip has to come first, but the base corners may be swapped, since the filled triangle is
    // the same either way.
    return t[0] == pointe && ((t[1] == c1 && t[2] == c2) || (t[1] == c2 && t[2] == c1));
}

// With size 5 the base lies 10 behind the tip and reaches 5 to each side, so a tip at x = 100 has
// its corners at x = 90. Y grows downward, hence "up" runs from 100 to 0.
TEST(Fleche, Triangles) {
    // The component is rounded before it is doubled: 3.535 becomes 4, so the base is 8 back on
    // each axis, where rounding 7.07 would give 7. The corners for the tip (50, 50) are (38, 46)
    // and (46, 38).
    const int32_t r = static_cast<int32_t>(std::nearbyint(0.707 * 5)); // 4
    // For slope 0.5, 4.47 becomes 4 and 2.24 becomes 2, so the tip (100, 50) has its corners at
    // (90, 50) and (94, 42).
    const int32_t c = static_cast<int32_t>(std::nearbyint(std::cos(std::atan(0.5)) * 5));
    const int32_t s = static_cast<int32_t>(std::nearbyint(std::sin(std::atan(0.5)) * 5));
    struct Cas {
        const char* nom;
        TPoint base, pointe, c1, c2;
    } const cas[] = {
        {"right", {0, 0}, {100, 0}, {90, -5}, {90, 5}},
        {"left", {100, 0}, {0, 0}, {10, -5}, {10, 5}},
        {"up", {0, 100}, {0, 0}, {-5, 10}, {5, 10}},
        {"down", {0, 0}, {0, 100}, {5, 90}, {-5, 90}},
        {"45 degrees",
         {0, 0},
         {50, 50},
         {50 - 2 * r - r, 50 - 2 * r + r},
         {50 - 2 * r + r, 50 - 2 * r - r}},
        {"45 degrees back", {50, 50}, {0, 0}, {2 * r + r, 2 * r - r}, {2 * r - r, 2 * r + r}},
        {"slope -1",
         {0, 0},
         {50, -50},
         {50 - 2 * r + r, -50 + 2 * r + r},
         {50 - 2 * r - r, -50 + 2 * r - r}},
        {"slope 0.5",
         {0, 0},
         {100, 50},
         {100 - 2 * c - s, 50 - 2 * s + c},
         {100 - 2 * c + s, 50 - 2 * s - c}},
        {"slope 0.5 back", {100, 50}, {0, 0}, {2 * c + s, 2 * s - c}, {2 * c - s, 2 * s + c}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const auto t = TriangleFleche(k.base, k.pointe, 5);
        ASSERT_TRUE(t.has_value());
        EXPECT_TRUE(MemeTriangle(*t, k.pointe, k.c1, k.c2))
            << (*t)[1].X << "," << (*t)[1].Y << " " << (*t)[2].X << "," << (*t)[2].Y;
    }
    EXPECT_EQ(r, 4);
    // Equal ends give no direction, so there is no triangle.
    EXPECT_FALSE(TriangleFleche({7, 7}, {7, 7}, 5).has_value());
}

TEST(Fleche, CouleursEtPlume) {
    struct Cas {
        bool blanc;
        model::TNiveauGris gris;
    } const cas[] = {{false, model::TNiveauGris::ngColor},
                     {true, model::TNiveauGris::ngColor},
                     {false, model::TNiveauGris::ngNG}};
    for (const Cas& k : cas) {
        footprint::TParamDessin p;
        p.Blanc = k.blanc;
        p.NiveauGris = k.gris;
        platform::RecordingCanvas canvas;
        // A width other than the usual 1 shows that drawing the head leaves the caller's pen width
        // as it was.
        canvas.Pen.Width = 3;
        footprint::DessinerFleche(canvas, p, {0, 0}, {100, 0}, 0x0000FF);
        ASSERT_EQ(canvas.Appels.size(), 1u);
        EXPECT_TRUE(canvas.Appels[0].starts_with("Polygon(")) << canvas.Appels[0];
        EXPECT_EQ(canvas.Pen.Width, 3);
        EXPECT_EQ(canvas.Pen.Color, canvas.Brush.Color);
        const platform::TColor couleur = canvas.Pen.Color;
        if (k.blanc) {
            EXPECT_EQ(couleur, 0xFFFFFF);
        } else if (k.gris == model::TNiveauGris::ngNG) {
            // A grey has three equal colour bytes; comparing them avoids fixing the exact shade.
            EXPECT_EQ(couleur & 0xFF, (couleur >> 8) & 0xFF);
            EXPECT_EQ(couleur & 0xFF, (couleur >> 16) & 0xFF);
            EXPECT_NE(couleur, 0x0000FF);
        } else {
            EXPECT_EQ(couleur, 0x0000FF);
        }
    }
    platform::RecordingCanvas canvas;
    // An arrow of no length must draw nothing at all, in step with the empty result of
    // TriangleFleche.
    footprint::DessinerFleche(canvas, footprint::TParamDessin{}, {3, 3}, {3, 3}, 0);
    EXPECT_TRUE(canvas.Appels.empty());
}

} // namespace
