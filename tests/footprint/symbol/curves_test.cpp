// Bézier routines and the curve objects of symbols.
#include "footprint/symbol/curves.h"
#include "foundation/errors.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace symbol;
using foundation::TPositionSD;

namespace {

// The integer root exactly as twelve Newton steps give it, on 32 bits.
int32_t DouzePas(int32_t e) {
    // For e = 25 the values run 13, 7, 5 and then stay at 5. For e = 0 the start is already 0, and
    // the test r > 0 in the loop keeps e / r from dividing by zero.
    int32_t r = (e + 1) / 2;
    for (int i = 0; i < 12 && r > 0; ++i)
        r = (r + e / r) / 2;
    return r;
}

// The points come in the order of the control polygon. The constructor takes only the two ends, so
// the control points are set afterwards.
TCourbe Courbe(TPoint a1, TPoint pc1, TPoint pc2, TPoint a2) {
    TCourbe c(a1, a2);
    c.Pc1 = pc1;
    c.Pc2 = pc2;
    return c;
}

} // namespace

TEST(DistanceEntiere, DouzePasPuisRacine) {
    EXPECT_EQ(DistanceEntiere(0, 0, 3, 4), 5);
    EXPECT_EQ(DistanceEntiere(0, 0, 3000, 4000), 5000);
    EXPECT_EQ(DistanceEntiere(5, 5, 5, 5), 0);
    // Every sum that twelve steps bring to their end keeps the same result.
    for (int32_t e = 0; e < 3394800; ++e)
        ASSERT_EQ(RacineEntiere(static_cast<unsigned __int128>(e)), DouzePas(e)) << e;
    // The fixed seed repeats the same 2000 pairs on each run. The casts spread x and y over the
    // whole signed 32-bit range, where the squares no longer fit in 32 bits.
    std::mt19937 alea(7);
    for (int i = 0; i < 2000; ++i) {
        const int32_t x = static_cast<int32_t>(alea()), y = static_cast<int32_t>(alea());
        const double vraie = std::hypot(static_cast<double>(x), static_cast<double>(y));
        ASSERT_LE(std::fabs(static_cast<double>(DistanceEntiere(0, 0, x, y)) - vraie), 1.0);
    }
    // Each side is 4294967295, so the sum of the squares is just under 2^65 and does not fit in 64
    // bits. The root, about 6.07e9, does not fit in 32 bits either, hence the int64_t.
    const int64_t coins = DistanceEntiere(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_LE(std::fabs(static_cast<double>(coins) - std::hypot(4294967295.0, 4294967295.0)), 1.0);
}

TEST(TracerBezier, QuatrePointsEgaux) {
    // A curve shrunk to one point has no direction and no length. The box must still be that
    // point, and no line may be drawn.
    const TTabBezier tab = {TPoint{50, 60}, TPoint{50, 60}, TPoint{50, 60}, TPoint{50, 60}};
    platform::RecordingCanvas canvas(100, 100);
    int64_t longueur = 0;
    TTaille rect;
    TracerBezier(tab, &canvas, mbLignes, 0xFF, 0, longueur, rect);
    EXPECT_EQ(longueur, 0);
    EXPECT_EQ(rect, (TTaille{50, 60, 50, 60}));
    for (const std::string& appel : canvas.Appels)
        EXPECT_EQ(appel.find("LineTo"), std::string::npos) << appel;
    TCourbe c = Courbe({50, 60}, {50, 60}, {50, 60}, {50, 60});
    EXPECT_EQ(c.Angle(), 0);
    EXPECT_EQ(c.Longueur(), 0);
}

TEST(TracerBezier, LignesDUneCourbeConnue) {
    // Control polygon of length 24 + 24 + 24 = 72: nine steps.
    const TTabBezier tab = {TPoint{0, 0}, TPoint{0, 24}, TPoint{24, 24}, TPoint{24, 0}};
    platform::RecordingCanvas canvas(100, 100);
    int64_t longueur = 0;
    TTaille rect;
    TracerBezier(tab, &canvas, mbLignes, 0x0000FF, 0, longueur, rect);
    // The same lines drawn from the nine samples at t = k / 9.
    platform::RecordingCanvas attendu(100, 100);
    // The reference canvas takes the same two colours as the call above, because the recorded
    // calls are compared as whole lists.
    attendu.Pen.Color = 0x0000FF;
    attendu.Brush.Color = 0;
    attendu.MoveTo(0, 0);
    TPoint courant{0, 0};
    float t = 0;
    for (int k = 1; k <= 9; ++k) {
        // t is accumulated in float instead of being computed as k / 9. The two can differ in the
        // last bits, which could round a sample to a neighbouring point.
        t += 1.0f / 9.0f;
        TPoint p;
        PointBezier(tab[0], tab[1], tab[2], tab[3], t, p);
        // Samples are rounded to whole points, so two in a row can coincide. Such a repeat adds no
        // line.
        if (p != courant)
            attendu.LineTo(p.X, p.Y);
        courant = p;
    }
    EXPECT_EQ(canvas.Appels, attendu.Appels);
    EXPECT_EQ(courant, (TPoint{24, 0}));
    EXPECT_EQ(rect.Xmin, 0);
    EXPECT_EQ(rect.Xmax, 24);
    EXPECT_EQ(rect.Ymin, 0);
    // The height follows 72 * t * (1 - t). The sample at t = 4/9 gives 17.8, rounded to 18, well
    // below the control points at 24.
    EXPECT_EQ(rect.Ymax, 18);
    // The ends are 24 apart and the curve bows away from the straight line between them, so its
    // length must be greater.
    EXPECT_GT(longueur, 24);
    // A table that is not 3k + 1 points, and a drawing mode without canvas.
    const TPoint trois[] = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_THROW(TracerBezier(trois, nullptr, mbMesurer, 0, 0, longueur, rect),
                 foundation::EArgument);
    EXPECT_THROW(TracerBezier(tab, nullptr, mbLignes, 0, 0, longueur, rect), foundation::EArgument);
    // Mode 4 calls the pause once per drawn sample.
    int pauses = 0;
    // One pause for each of the nine steps, the starting point not counted.
    TracerBezier(tab, &canvas, mbDemonstration, 0, 0, longueur, rect, [&] { ++pauses; });
    EXPECT_EQ(pauses, 9);
}

TEST(Courbe, LigneDuFichier) {
    TCourbe c = Courbe({1, 2}, {3, 4}, {5, 6}, {7, 8});
    c.Extrem1 = {TCourbeTypeExtremite::beFleche02, 150};
    c.Width = 25;
    c.Style = foundation::TStyloStyle::pDot;
    c.Color = 0x123456;
    c.Gr = 9;
    const std::string ligne = c.EcrireFichier();
    // Both ends are written before the control points: 1·2 and 7·8, then 3·4 and 5·6. The colour
    // is in decimal, 0x123456 being 1193046.
    EXPECT_EQ(ligne, "0·1·2·7·8·3·4·5·6·2·150·0·200·25·4·1193046·9·0·");
    TCourbe relue(ligne);
    // Gr is written to the line but not taken back from it, so it must be set again before the two
    // lines can be equal.
    EXPECT_EQ(relue.Gr, 0);
    relue.Gr = 9;
    EXPECT_EQ(relue.EcrireFichier(), ligne);
    // Too few fields and a field with a bad value raise different errors. In the second line the
    // tenth field, the type of the first end, is 7 where the valid line has 2.
    EXPECT_THROW(TCourbe("0·1·2·"), foundation::EIndexListe);
    EXPECT_THROW(TCourbe("0·1·2·7·8·3·4·5·6·7·150·0·200·25·4·0·0·0·"), foundation::EConversion);
}

TEST(Courbe, PointSurBezier) {
    TCourbe c = Courbe({0, 0}, {10, 0}, {1000, 500}, {1000, 1000});
    TPositionSD pos = TPositionSD::pNul;
    // A1 wins over Pc1 when both are near.
    ASSERT_TRUE(c.PointSurBezier({5, 0}, pos, 20));
    EXPECT_EQ(pos, TPositionSD::BzA1);
    // Exactly aDmini away is not near.
    EXPECT_FALSE(c.PointSurBezier({0, -20}, pos, 20));
    EXPECT_EQ(pos, TPositionSD::pNul);
    ASSERT_TRUE(c.PointSurBezier({1000, 510}, pos, 20));
    EXPECT_EQ(pos, TPositionSD::BzPc2);
    TTabBezier tab;
    c.RemplirTab(tab);
    TPoint milieu;
    PointBezier(tab[0], tab[1], tab[2], tab[3], 0.5f, milieu);
    // The middle is near (504, 312), far from the ends and the control points, so only the test
    // along the curve itself can find it.
    ASSERT_TRUE(c.PointSurBezier(milieu, pos, 20));
    EXPECT_EQ(pos, TPositionSD::BzCbe);
}

TEST(Courbe, TangentesEtPointsDeControle) {
    const TTabBezier tab = {TPoint{0, 0}, TPoint{100, 0}, TPoint{100, 100}, TPoint{0, 100}};
    // A parameter outside 0 to 1 gives the angle 0 instead of an extrapolated tangent.
    EXPECT_EQ(AngleTangenteBezier(tab, -0.1f, 0), 0);
    EXPECT_EQ(AngleTangenteBezier(tab, 1.5f, 0), 0);
    EXPECT_NEAR(AngleTangenteBezier(tab, 0.0f, 0), 0, 1e-6);
    // Leaving downward on the screen is 3π/2.
    EXPECT_NEAR(AngleVecteur(0, 10), 4.712389f, 1e-6);
    // Y grows downward, so a negative dy points up the screen and gives π/2.
    EXPECT_NEAR(AngleVecteur(0, -10), 1.5707964f, 1e-6);
    EXPECT_NEAR(AngleVecteur(-10, 0), static_cast<float>(M_PI), 1e-6);

    TCourbe h({0, 0}, {1000, 0});
    h.PlacerPointControle();
    // The control points stand on either side of the middle, at 60 % of the length: 0.6 * 1000 =
    // 600. Pc1 is on the left when going from A1 to A2, in this curve as in the rising one below.
    EXPECT_EQ(h.Pc1, (TPoint{500, -600}));
    EXPECT_EQ(h.Pc2, (TPoint{500, 600}));
    TCourbe montante({0, 0}, {0, -1000});
    montante.PlacerPointControle();
    EXPECT_EQ(montante.Angle(), 90);
    EXPECT_EQ(montante.Pc1, (TPoint{-600, -500}));
    EXPECT_EQ(montante.Pc2, (TPoint{600, -500}));
}

TEST(Courbe, TextesEtTransformations) {
    TCourbe c = Courbe({0, 0}, {0, 100}, {100, 100}, {100, 0});
    c.Width = 25;
    EXPECT_EQ(c.TexteInfo_MEF(), "Trait: Continu\rEpaisseur: 0.25 mm\rCouleur: Noir");
    EXPECT_EQ(TexteExtremite(TCourbeTypeExtremite::beFleche01), "Flèche ( vide )");
    c.Deplacer({10, 10});
    EXPECT_EQ(c.Pc2, (TPoint{110, 110}));
    auto copie = model::DupliquerObjet<TCustomCourbe>(c);
    EXPECT_EQ(copie->EcrireFichier(), c.EcrireFichier());
    TTaille t;
    c.CalculerTaille(t);
    EXPECT_EQ(t.Xmin, 10);
    EXPECT_EQ(t.Xmax, 110);
    EXPECT_TRUE(c.DansRectangle({0, 0}, {20, 20}));
    // This rectangle lies inside the bounding box of the curve, but the curve passes below it,
    // near y = 80 for x between 40 and 60. Overlapping boxes are therefore not enough.
    EXPECT_FALSE(c.DansRectangle({40, 40}, {60, 60}));
}
