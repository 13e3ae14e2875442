/*
 * Checks the arithmetic that ties board units to screen pixels, on plain values with no window
 * open. Several tests fill a TVueEcran with a zoom and a scroll offset, then compare the converted
 * points, lengths, page edges or grid with numbers worked by hand. At zoom 1 a pixel is 25.4 board
 * units, so 254 units make 10 pixels. The wheel and view-ring tests call one object several times,
 * so each of their expectations depends on the calls above it.
 */
#include "document/view_geometry.h"
#include "model/sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using document::TPoint;
using document::TVueEcran;

// The fixed grid adds half a step and cuts toward zero: 63.6 + 63.5 = 127.1 gives one step, while
// -63.6 + 63.5 = -0.1 gives 0. The floating grid rounds the distance to its origin evenly on both
// sides: 36.4 is 63.6 before 100, so it goes a whole step back, to -27.
TEST(EcranVersCircuit, AccrochageAuDemiPas) {
    struct Cas {
        const char* nom;
        bool flottante;
        double r; // board coordinate of the pixel before snapping
        int32_t attendu;
    } cas[] = {
        {"63.4 tombe sur 0", false, 63.4, 0},
        {"63.6 monte à 127", false, 63.6, 127},
        {"négatif près de zéro", false, -63.4, 0},
        {"négatif: vers zéro après le demi-pas", false, -63.6, 0},
        {"négatif au-delà d'un pas", false, -190.6, -127},
        {"flottante: l'origine elle-même", true, 100, 100},
        {"flottante: au-dessus de l'origine", true, 163.6, 227},
        {"flottante: sous le demi-pas", true, 163.4, 100},
        {"flottante: avant l'origine", true, 36.4, -27},
        {"flottante: juste avant l'origine", true, 36.6, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // At zoom 254 a pixel is a tenth of a board unit: r = x / 10.
        TVueEcran v;
        v.Zoom = 254;
        v.Accro = 127;
        v.Flottante = c.flottante;
        v.Origine1 = {100, 100};
        // Rounding keeps a product such as 63.4 * 10 on the intended pixel even if the
        // floating-point result falls just under it.
        const auto x = static_cast<int32_t>(std::lround(c.r * 10));
        const TPoint p = document::EcranVersCircuit(v, x, x, 0);
        EXPECT_EQ(p.X, c.attendu);
        EXPECT_EQ(p.Y, c.attendu);
    }
}

TEST(EcranVersCircuit, GenresEtAllerRetour) {
    TVueEcran v;
    v.Zoom = 1;
    v.H = 30;
    v.V = 10;
    v.Accro = 127;
    v.PasGrille = 508;
    // Pixel 0 with H 30: 762 board units, which every step of 254 holds.
    EXPECT_EQ(document::EcranVersCircuit(v, 0, 0, 4), (TPoint{762, 254}));
    EXPECT_EQ(document::EcranVersCircuit(v, 1, 0, 4).X, 787); // 787.4, no snap
    // Pixel 2 lies at 32 * 25.4 = 812.8. That is 6.4 steps of 127, so 6 * 127 = 762; kind 2 uses
    // PasGrille instead, where 1.6 steps of 508 become 2, or 1016.
    EXPECT_EQ(document::EcranVersCircuit(v, 2, 0, 0).X, 762); // 812.8 on 127
    EXPECT_EQ(document::EcranVersCircuit(v, 2, 0, 2).X, 1016);
    EXPECT_EQ(document::EcranVersCircuit(v, 2, 0, 3).X, 1000);
    // Pixel 6 lies at 36 * 25.4 = 914.4; a snap on Accro would give 889, so 1016 shows that kind 6
    // uses a coarser step.
    EXPECT_EQ(document::EcranVersCircuit(v, 6, 0, 6).X, 1016);
    EXPECT_EQ(document::EcranVersCircuit(v, 2, 0, 5).X, 762); // other kinds snap as 0
    EXPECT_EQ(document::CircuitVersEcran(v, {762, 254}), (TPoint{0, 0}));
    // Halves go to the even neighbour: at zoom 0.5, 127 units are 2.5 pixels.
    EXPECT_EQ(document::LongueurEcran(0.5, 127), 2);
    EXPECT_EQ(document::LongueurEcran(0.5, 381), 8);
    // Left of the board's origin the fixed grid keeps the truncation.
    v.V = -10;
    // Row 0 lies at -254; with a step of 1, -254 + 0.5 = -253.5 is cut to -253.
    EXPECT_EQ(document::EcranVersCircuit(v, 0, 0, 4).Y, -253);
}

TEST(Zoom, LimitesPasEtIncrement) {
    EXPECT_TRUE(document::ZoomAdmis(0.1));
    EXPECT_TRUE(document::ZoomAdmis(300));
    EXPECT_FALSE(document::ZoomAdmis(0.0999));
    EXPECT_FALSE(document::ZoomAdmis(300.01));
    EXPECT_EQ(document::CalculerPas(1), 10);
    EXPECT_EQ(document::IncrementDefilement(1), 50);
    EXPECT_EQ(document::CalculerPas(0.5), 5);
    EXPECT_EQ(document::IncrementDefilement(0.5), 25);
    // The increment is five times CalculerPas in the cases above. Here 50 * 0.001 would fall to 0
    // and stop the scrolling, so it is held at 1; at zoom 1000, 50000 is held at 32767.
    EXPECT_EQ(document::IncrementDefilement(0.001), 1);
    EXPECT_EQ(document::IncrementDefilement(1000), 32767);
    EXPECT_EQ(document::PlagesDefilement({2000, 3000}, 10), (TPoint{2060, 3060}));
}

TEST(Molette, CentreGardeEtFacteur) {
    document::TCentreMolette m;
    // A new centre is taken on the first notch, when the wheel turns the other way and after
    // VueChangee; further notches the same way keep the old one.
    EXPECT_TRUE(m.NouveauCentre(120));
    EXPECT_FALSE(m.NouveauCentre(120));
    EXPECT_FALSE(m.NouveauCentre(120));
    EXPECT_TRUE(m.NouveauCentre(-120));
    m.VueChangee = true; // a press on the surface
    EXPECT_TRUE(m.NouveauCentre(-120));

    double kzoom = 0;
    EXPECT_DOUBLE_EQ(document::ZoomMolette(2, 120, kzoom, 1.25), 2.5);
    EXPECT_DOUBLE_EQ(kzoom, 1.25); // the default factor is kept in the options
    // kzoom already holds 1.25, so the default of 1.5 is ignored: 2.5 / 1.25 = 2.
    EXPECT_DOUBLE_EQ(document::ZoomMolette(2.5, -120, kzoom, 1.5), 2);
}

TEST(AnneauVues, TroisRetoursFinissentSurLeMessage) {
    document::TAnneauVues a;
    a.Memoriser({1, 1, 1});
    a.Memoriser({2, 2, 2});
    a.Memoriser({3, 3, 3});
    EXPECT_EQ(a.Precedente()->H, 2);
    EXPECT_EQ(a.Precedente()->H, 1);
    // The values fit a ring of three slots. The failed return still moves the index, round to slot
    // 2, so the next view is stored in slot 0 and the one before it is view 3.
    EXPECT_FALSE(a.Precedente().has_value());
    EXPECT_EQ(a.IndexVP, 2);
    a.Memoriser({4, 4, 4});
    EXPECT_EQ(a.IndexVP, 0);
    EXPECT_EQ(a.Precedente()->H, 3);
}

TEST(TexteEnPas, FractionsDuPas) {
    // A pitch is 254 units and the second argument sets the fraction: 381 is 254 + 127, one pitch
    // and a half. A negative distance repeats its sign before the fraction.
    EXPECT_EQ(document::TexteEnPas(381, 127), "1+1/2 pas");
    EXPECT_EQ(document::TexteEnPas(254, 127), "1 pas");
    EXPECT_EQ(document::TexteEnPas(-381, 127), "-1-1/2 pas");
    EXPECT_EQ(document::TexteEcart(1234, foundation::TUnite::uMm, 254), "12.34 mm");
    EXPECT_EQ(document::TexteEcart(1500, foundation::TUnite::uCm, 254), "1.5 cm");
    EXPECT_EQ(document::TexteEcart(1500, foundation::TUnite::uInch, 254), "");
}

TEST(PageEcran, FeuilleEtMarges) {
    model::T1Feuille f("t");
    f.DimPage = {25400, 12700};
    f.MargeG = 254;
    f.MargeH = 508;
    f.MargeD = 762;
    f.MargeB = 1016;
    TVueEcran v;
    v.H = 10;
    const model::TPageEcran p = document::CalculerPageEcran(v, f);
    // The page starts 30 pixels in, less the scroll: 30 - 10 = 20 across and 30 down. The left
    // margin of 254 units adds 10 pixels, giving 30.
    EXPECT_EQ(p.A1, (TPoint{20, 30}));
    EXPECT_EQ(p.A2, (TPoint{1020, 530}));
    EXPECT_EQ(p.Dim, (TPoint{1000, 500}));
    EXPECT_EQ(p.MaHG, (TPoint{30, 50}));
    EXPECT_EQ(p.MaBD, (TPoint{990, 490}));
    // The margins' own edges count as inside: 30 is the left edge and 490 the bottom one.
    EXPECT_TRUE(document::DansMarges(p, 30, 490));
    EXPECT_FALSE(document::DansMarges(p, 29, 100));
}

TEST(Grille, AncreEtPasMinimal) {
    TVueEcran v;
    v.Zoom = 0.1; // 254 units are 1 pixel: the grid is laid every 2
    v.H = 7;
    EXPECT_EQ(document::CalculerGrille(v, 0, 800, 600, {5000, 5000}).g, 2);

    // Floating grid from the origin (100, 100): a grid point on the origin.
    v.Zoom = 1;
    v.H = 3;
    v.V = 3;
    v.Flottante = true;
    v.Origine1 = {100, 100};
    const auto g = document::CalculerGrille(v, 0, 800, 600, {5000, 5000});
    const TPoint o = document::CircuitVersEcran(v, v.Origine1);
    // Column and row must both match at the same crossing, with indexes counted from i0 and j0.
    bool passe = false;
    for (int i = g.i0; i < g.i0 + g.NbColonnes; ++i)
        for (int j = g.j0; j < g.j0 + g.NbLignes; ++j)
            passe = passe || (g.Colonne(i) == o.X && g.Ligne(j) == o.Y);
    EXPECT_TRUE(passe);
    EXPECT_EQ(g.M, 254);
}

TEST(Grille, LibellesDesRegles) {
    using foundation::TUnite;
    // Far apart: every mark.
    EXPECT_EQ(document::LibellesRegle(0, 254, 3, 25, 0, TUnite::uMm),
              (std::vector<std::string>{"0", "2.54", "5.08"}));
    // Close, the origin on a major mark: distances multiple of 16 only.
    const auto l = document::LibellesRegle(0, 254, 9, 5, 0, TUnite::uPas);
    EXPECT_EQ(l[0], "0");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[8], "8");
    // Close, the origin off the marks: every 8th counted from the first.
    const auto m = document::LibellesRegle(1000, 1000, 9, 5, 10, TUnite::uCm);
    // Labels give the distance to the origin at 10, not the mark's position: (1000 - 10) / 1000 =
    // 0.99.
    EXPECT_EQ(m[0], "0.99");
    EXPECT_EQ(m[7], "");
    EXPECT_EQ(m[8], "8.99");
}

// The anchor is the text's start for alignment 0, its end for 2 and its middle for 6. Corners are
// rounded only once summed: for 6 at 30°, 82.68 + 10 + 34.64 = 127.32 gives 127, whereas adding
// rounded parts would give 128.
TEST(CadreTexte, AlignementsEtAngles) {
    struct Cas {
        int alignement;
        double angle;
        std::array<TPoint, 4> coins;
    } cas[] = {
        {0, 0, {{{100, 50}, {100, 70}, {140, 70}, {140, 50}}}},
        {2, 0, {{{60, 50}, {60, 70}, {100, 70}, {100, 50}}}},
        {6, 0, {{{80, 50}, {80, 70}, {120, 70}, {120, 50}}}},
        {0, 90, {{{100, 50}, {100, 10}, {120, 10}, {120, 50}}}},
        {2, 90, {{{100, 90}, {100, 50}, {120, 50}, {120, 90}}}},
        {6, 90, {{{100, 70}, {100, 30}, {120, 30}, {120, 70}}}},
        // 30°: along (0.866, -0.5), across (0.5, 0.866).
        {0, 30, {{{100, 50}, {110, 67}, {145, 47}, {135, 30}}}},
        {2, 30, {{{65, 70}, {75, 87}, {110, 67}, {100, 50}}}},
        {6, 30, {{{83, 60}, {93, 77}, {127, 57}, {117, 40}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.alignement) + " à " + std::to_string(c.angle));
        EXPECT_EQ(document::CalculerCadreTexte({100, 50}, 40, 20, c.angle, c.alignement), c.coins);
    }
}

} // namespace
