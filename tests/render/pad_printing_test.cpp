// Printed pad shapes: every size is LongueurImprimante's at any resolution
// and print scale, and a pad prints its lands, hole and number.
#include "render/printing.h"

#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using model::TDimPastille;
using model::TForme;
using platform::RecordingCanvas;
using platform::TPoint;
using render::LongueurImprimante;
using render::TImpression;

// Joins numbers with commas and no spaces, the form in which the recording canvas writes the
// arguments of a call.
std::string L(std::initializer_list<long long> v) {
    std::string s;
    for (long long x : v)
        s += (s.empty() ? "" : ",") + std::to_string(x);
    return s;
}

// Runs 15 shapes through three sizes, three resolutions and three scales, and compares the
// recorded call with one rebuilt from LongueurImprimante. The expected numbers are thus tied to
// that function's rounding, not to constants.
TEST(ImprimerFormePastille, TaillesDeLongueurImprimante) {
    // (x, y) the centre; w, h, t, v the printed half sizes and tenths.
    using Attendu =
        std::function<std::string(int x, int y, int w, int h, int t, int v, int t9, int v9)>;
    // Each function returns the start of the expected call from the centre and the printed sizes:
    // w and h are half sizes, t and v a tenth of the length and height, t9 and v9 nine tenths.
    // Sizes a shape does not use are left unnamed.
    const std::pair<TForme, Attendu> formes[] = {
        {TForme::fRonde,
         [](int x, int y, int w, int, int, int, int, int) {
             // The corner ellipse is as large as the pad, 2w by 2w, which makes the rounded
             // rectangle a circle. The height is ignored, so a pad of unequal sides prints with
             // its length as diameter.
             return "RoundRect(" + L({x - w, y - w, x + w, y + w, 2 * w, 2 * w}) + ")";
         }},
        {TForme::fRect,
         [](int x, int y, int w, int h, int, int, int, int) {
             return "Rectangle(" + L({x - w, y - h, x + w, y + h}) + ")";
         }},
        {TForme::fRA,
         [](int x, int y, int w, int h, int, int, int, int) {
             // The corner ellipse is half the pad in both directions, so straight edges remain
             // between the corners. The elliptical shape below uses the full size and has none.
             return "RoundRect(" + L({x - w, y - h, x + w, y + h, w, h}) + ")";
         }},
        {TForme::fCarre,
         [](int x, int y, int w, int, int, int, int, int) {
             return "Rectangle(" + L({x - w, y - w, x + w, y + w}) + ")";
         }},
        {TForme::fEli,
         [](int x, int y, int w, int h, int, int, int, int) {
             return "RoundRect(" + L({x - w, y - h, x + w, y + h, 2 * w, 2 * h}) + ")";
         }},
        {TForme::fHexa,
         [](int x, int y, int w, int, int, int, int, int) {
             // Just the first corner is compared, the leftmost one, level with the centre.
             return "Polygon(" + L({x - w, y}) + " ";
         }},
        {TForme::fOcto,
         [](int x, int y, int w, int, int, int, int, int) {
             // 0.41421356 is the tangent of 22.5 degrees: in a regular octagon of half width w,
             // the ends of the left side lie that share of w above and below the centre. The first
             // corner is the one with the larger y.
             return "Polygon(" + L({x - w, y + static_cast<int>(std::nearbyint(0.41421356 * w))}) +
                    " ";
         }},
        {TForme::fExcReG,
         [](int x, int y, int, int h, int t, int, int t9, int) {
             // In the off-centre shapes the given point is not the middle of the land: one tenth
             // of the size lies on one side of it and nine tenths on the other. Here the short
             // part is on the left; the next entries turn it to the right, the bottom and the top,
             // then repeat the four with rounded ends.
             return "Rectangle(" + L({x - t, y - h, x + t9, y + h}) + ")";
         }},
        {TForme::fExcReD,
         [](int x, int y, int, int h, int t, int, int t9,
            int) { return "Rectangle(" + L({x - t9, y - h, x + t, y + h}) + ")"; }},
        {TForme::fExcReB,
         [](int x, int y, int w, int, int, int v, int,
            int v9) { return "Rectangle(" + L({x - w, y - v9, x + w, y + v}) + ")"; }},
        {TForme::fExcReH,
         [](int x, int y, int w, int, int, int v, int,
            int v9) { return "Rectangle(" + L({x - w, y - v, x + w, y + v9}) + ")"; }},
        {TForme::fExcRaG,
         [](int x, int y, int, int h, int t, int, int t9,
            int) { return "RoundRect(" + L({x - t, y - h, x + t9, y + h, 2 * t, 2 * h}) + ")"; }},
        {TForme::fExcRaD,
         [](int x, int y, int, int h, int t, int, int t9,
            int) { return "RoundRect(" + L({x - t9, y - h, x + t, y + h, 2 * t, 2 * h}) + ")"; }},
        {TForme::fExcRaB,
         [](int x, int y, int w, int, int, int v, int,
            int v9) { return "RoundRect(" + L({x - w, y - v9, x + w, y + v, 2 * w, 2 * v}) + ")"; }},
        {TForme::fExcRaH,
         [](int x, int y, int w, int, int, int v, int,
            int v9) { return "RoundRect(" + L({x - w, y - v, x + w, y + v9, 2 * w, 2 * v}) + ")"; }},
    };
    // Lengths in hundredths of a millimetre. Length and height differ, so swapping them shows up,
    // and the odd sizes give halves that are not whole. The shape written here is a placeholder
    // that the loop replaces.
    const TDimPastille tailles[] = {
        {381, 254, TForme::fRonde}, {200, 100, TForme::fRonde}, {165, 77, TForme::fRonde}};
    const TPoint c{1000, 2000};
    for (double dpi : {300.0, 600.0, 1200.0})
        for (double echelle : {0.5, 1.0, 2.0}) {
            TImpression imp;
            imp.Resolution = dpi;
            imp.EchelleImpression = echelle;
            // The size is taken by copy, because its shape is changed for each entry.
            for (TDimPastille d : tailles)
                for (const auto& [forme, attendu] : formes) {
                    SCOPED_TRACE(std::to_string(dpi) + " dpi x" + std::to_string(echelle) + " " +
                                 std::to_string(d.L) + " forme " +
                                 std::to_string(static_cast<int>(forme)));
                    d.Forme = forme;
                    RecordingCanvas canvas;
                    render::ImprimerFormePastille(canvas, imp, 0x00FF00, d, c);
                    // The first call is read below, so a shape that draws nothing has to stop the
                    // test here.
                    ASSERT_EQ(canvas.Appels.size(), 1u);
                    // Each size is converted once from the board value, as a double. Multiplying
                    // an already rounded tenth by nine would carry its rounding error nine times.
                    const std::string a =
                        attendu(c.X, c.Y, LongueurImprimante(imp, true, d.L / 2.0),
                                LongueurImprimante(imp, true, d.H / 2.0),
                                LongueurImprimante(imp, true, d.L / 10.0),
                                LongueurImprimante(imp, true, d.H / 10.0),
                                LongueurImprimante(imp, true, d.L * 0.9),
                                LongueurImprimante(imp, true, d.H * 0.9));
                    EXPECT_TRUE(canvas.Appels[0].starts_with(a)) << canvas.Appels[0] << " / " << a;
                    // The outline is one unit wide and has the colour of the fill, whatever the
                    // resolution and the scale.
                    EXPECT_EQ(canvas.Pen.Width, 1);
                    EXPECT_EQ(canvas.Pen.Color, 0x00FF00u);
                    EXPECT_EQ(canvas.Brush.Color, 0x00FF00u);
                }
        }
    // A tenth of 3.81 mm at 300 dpi, scale 1, is 4.5 pixels: rounded to even.
    // The far edge is nine tenths of the board size scaled (40.5 pixels),
    // not nine rounded tenths (36): the copper ends where the Gerber's does.
    TImpression imp;
    RecordingCanvas canvas;
    render::ImprimerFormePastille(canvas, imp, 0, {381, 100, TForme::fExcReG}, {100, 100});
    EXPECT_EQ(LongueurImprimante(imp, true, 38.1), 4);
    EXPECT_EQ(LongueurImprimante(imp, true, 381 * 0.9), 41);
    // From the centre 100: 100 - 4 = 96 on the left and 100 + 41 = 141 on the right. Half the
    // height is 0.5 mm, about 5.9 pixels, rounded to 6, hence 94 and 106.
    EXPECT_TRUE(canvas.Appels[0].starts_with("Rectangle(96,94,141,106)")) << canvas.Appels[0];
    RecordingCanvas rien;
    // This shape has no land of its own to print: the canvas must receive no call, not an empty
    // figure.
    render::ImprimerFormePastille(rien, imp, 0, {381, 100, TForme::fFreinT1}, {100, 100});
    EXPECT_TRUE(rien.Appels.empty());
}

// Prints one pad from each side of the board. The three calls expected are the land, the hole and
// the number, in that order, as a land drawn later would cover the hole.
TEST(ImprimerPastille, TerreDuCoteImprimeTrouEtNumero) {
    TImpression imp;
    imp.NiveauGrisImpression = model::TNiveauGris::ngColor;
    // The hole and the number are printed on request. Both are switched on so that the count of
    // three calls below holds.
    imp.ParamImp.Pastille.Trou = true;
    imp.ParamImp.Pastille.Num = true;
    // The two lands differ in shape and size, 381 round and 200 square, so the call tells which
    // one was taken. The hole is round, 100 across.
    model::TPastille pa({0, 0}, 3, 0, model::TStateRoutage::srNone, "", {}, model::kSetCuCo, false,
                        {381, 381, TForme::fRonde}, {200, 200, TForme::fCarre},
                        {100, 100, TForme::fRonde}, model::TPGerber::gNone, 0);
    for (model::TFace face : {model::TFace::fCu, model::TFace::fCo}) {
        imp.ParamImp.Face = face;
        RecordingCanvas canvas;
        render::ImprimerPastille(canvas, imp, pa);
        ASSERT_EQ(canvas.Appels.size(), 3u);
        // Half of the land on the printed side: 381 / 2 = 190.5 for copper, 200 / 2 = 100 for the
        // component side. The pad sits at the origin, so the rectangle runs from -w to w.
        const int w = face == model::TFace::fCu ? LongueurImprimante(imp, true, 190.5)
                                                : LongueurImprimante(imp, true, 100);
        EXPECT_TRUE(canvas.Appels[0].starts_with(
            (face == model::TFace::fCu ? "RoundRect(" : "Rectangle(") + L({-w, -w, w, w})))
            << canvas.Appels[0];
        // The hole is the same seen from either side: half of 100.
        const int r = LongueurImprimante(imp, true, 50);
        EXPECT_TRUE(canvas.Appels[1].starts_with("RoundRect(" + L({-r, -r, r, r})))
            << canvas.Appels[1];
        // The number takes the copper-side land: the pad has that side.
        EXPECT_EQ(canvas.Font.Height, LongueurImprimante(imp, true, 381 / 1.2));
        EXPECT_NE(canvas.Appels[2].find("\"3\""), std::string::npos) << canvas.Appels[2];
    }
}

} // namespace
