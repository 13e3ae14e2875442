/*
 * Checks how an aperture list hands out D-codes and how its entries are written: as RS-274X
 * definition lines and macros, or as the RS-274D text list. Shapes are registered through
 * ApertureX or ApertureD on a fresh TListeApertures and the generated text is compared character
 * for character, so the order of registration decides the codes expected. The ellipse macro is
 * instead parsed back into numbers and measured against the true curve. Lengths go in as
 * hundredths of a millimetre.
 */
#include "board/cam/gerber_apertures.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <sstream>

namespace cam {
namespace {

using model::TUnitGerber;

TParamGerber ParamMM() {
    TParamGerber p;
    p.FormatF = TFormatGerber::gerberX;
    p.Unite = TUnitGerber::m_mm;
    p.Format = model::TFormat::f_GD;
    p.D = 3;
    p.G = 2;
    return p;
}

// One row of the table: the arguments of ApertureX and the line expected from them. H stands
// before L, yet the line gives the width first: 150, 200 is written 2X1.5. For a pad DT is the
// hole; for the two thermal reliefs it gives the spoke width, and FormeFT tells the shape of the
// clearance.
struct CasAD {
    TForme Forme;
    TForme FormeFT;
    double DT;
    double H;
    double L;
    bool InclureX;
    const char* Ligne;
};

// The definition line of every aperture kind, declared as D10 in a fresh list.
TEST(GerberApertures, LignesDefinitionDeChaqueForme) {
    // Some sizes are derived. The octagon's 1.6 is measured across its flats while the polygon
    // primitive wants the circle through its corners: 1.6 / cos 22.5° = 1.732. The 3 x 1.5 rounded
    // rectangle has corner circles of diameter 1 centred at ±1 and ±0.25, which reach 1 + 0.5 =
    // 1.5 and 0.25 + 0.5 = 0.75, exactly the half sizes.
    const CasAD cas[] = {
        {TForme::fRonde, TForme::fRonde, 80, 160, 160, false, "%ADD10C,1.6X0.8*%"},
        {TForme::fRonde, TForme::fRonde, 0, 160, 160, false, "%ADD10C,1.6*%"},
        {TForme::fRect, TForme::fRect, 0, 150, 200, false, "%ADD10R,2X1.5*%"},
        {TForme::fRect, TForme::fRect, 60, 150, 200, false, "%ADD10R,2X1.5X0.6*%"},
        {TForme::fCarre, TForme::fCarre, 80, 150, 150, false, "%ADD10R,1.5X1.5X0.8*%"},
        {TForme::fEli, TForme::fEli, 60, 100, 200, false, "%ADD10PASTELI10,0.6*%"},
        // The hexagon's rotation stands before its hole.
        {TForme::fHexa, TForme::fHexa, 0, 160, 160, false, "%ADD10P,1.6X6*%"},
        {TForme::fHexa, TForme::fHexa, 80, 160, 160, false, "%ADD10P,1.6X6X0X0.8*%"},
        {TForme::fOcto, TForme::fOcto, 0, 160, 160, false, "%ADD10P,1.732X8X22.5*%"},
        {TForme::fOcto, TForme::fOcto, 80, 160, 160, false, "%ADD10P,1.732X8X22.5X0.8*%"},
        // Off-centre shapes: offset 0.4 of the size, the hole at its size.
        {TForme::fExcReG, TForme::fExcReG, 80, 150, 200, false,
         "%ADD10PASTRE,0X0X2X1.5X0.8X0X0.8*%"},
        {TForme::fExcReG, TForme::fExcReG, 80, 150, 200, true,
         "%ADD10PASTRE,X0X0X2X1.5X0.8X0X0.8*%"},
        {TForme::fExcReD, TForme::fExcReD, 0, 150, 200, false, "%ADD10PASTRE,0X0X2X1.5X-0.8X0*%"},
        {TForme::fExcReB, TForme::fExcReB, 0, 150, 200, false, "%ADD10PASTRE,0X0X2X1.5X0X0.6*%"},
        {TForme::fExcReH, TForme::fExcReH, 0, 150, 200, false, "%ADD10PASTRE,0X0X2X1.5X0X-0.6*%"},
        {TForme::fRA, TForme::fRA, 0, 150, 300, false,
         "%ADD10PASTRA,0X0X3X0.5X2X1.5X1X-1X-0.25X1X0.25X0X0*%"},
        {TForme::fRA, TForme::fRA, 80, 150, 300, true,
         "%ADD10PASTRA,X0X0X3X0.5X2X1.5X1X-1X-0.25X1X0.25X0X0X0.8*%"},
        {TForme::fExcRaB, TForme::fExcRaB, 80, 150, 300, false,
         "%ADD10PASTRA,0X0X3X0.5X2X1.5X1X-1X-0.25X1X0.25X0X0.6X0.8*%"},
        {TForme::fFreinT1, TForme::fRonde, 30, 200, 200, false, "%ADD10PASTFTUN,0X0X2X2X0.3X0.3*%"},
        {TForme::fFreinT1, TForme::fRonde, 30, 200, 200, true, "%ADD10PASTFTUN,X0X0X2X2X0.3X0.3*%"},
        // "x" relief: 0.71 of the half size in a round clearance, 1.05 of
        // the half width and height in a rectangle (52.5 rounds to 52).
        {TForme::fFreinT2, TForme::fRonde, 30, 200, 200, false,
         "%ADD10PASTFTDEUX,0X0X0.71X0.71X0.3X0.3*%"},
        {TForme::fFreinT2, TForme::fRect, 30, 100, 200, false,
         "%ADD10PASTFTDEUX,0X0X1.05X0.52X0.3X0.3*%"},
        {TForme::fFreinT2, TForme::fCarre, 0, 100, 100, false,
         "%ADD10PASTFTDEUX,0X0X0.52X0.52X0*%"},
        // A null aperture is still declared.
        {TForme::fRonde, TForme::fRonde, 0, 0, 0, false, "%ADD10C,0*%"},
    };
    for (const CasAD& c : cas) {
        // A new list for each row makes the aperture its first entry, hence D10 and index 0
        // throughout.
        TListeApertures liste;
        EXPECT_EQ(liste.ApertureX(c.Forme, c.FormeFT, c.DT, c.H, c.L), 10);
        TOptionsApertures options;
        options.InclureX = c.InclureX;
        EXPECT_EQ(liste.LignesDefinition(ParamMM(), options).at(0), c.Ligne);
        // Without pad holes a pad's line is that of the pad without hole.
        if (c.Forme != TForme::fFreinT1 && c.Forme != TForme::fFreinT2) {
            options.SansDTP = true;
            // SansDTP acts when the lines are written, not when the aperture is registered, so one
            // list can give both lines. The yardstick is a second list holding the shape with a
            // hole of 0, written with the option off. Reliefs stay out because their DT is a spoke
            // width.
            TListeApertures sansTrou;
            sansTrou.ApertureX(c.Forme, c.FormeFT, 0, c.H, c.L);
            options.SansDTP = false;
            const std::string attendu = sansTrou.LignesDefinition(ParamMM(), options).at(0);
            options.SansDTP = true;
            EXPECT_EQ(liste.LignesDefinition(ParamMM(), options).at(0), attendu);
        }
    }
}

// Sizes are divided by 25.4 and rounded to three decimals: 1.6 mm is 0.06299, written 0.063. The
// f_GD format, which drops the point from coordinates, leaves it in aperture sizes.
TEST(GerberApertures, TaillesEnPouceToujoursDecimales) {
    TListeApertures liste;
    liste.ApertureX(TForme::fRect, TForme::fRect, 80, 100, 160);
    TParamGerber p = ParamMM();
    p.Unite = TUnitGerber::m_inch;
    EXPECT_EQ(liste.LignesDefinition(p, {}).at(0), "%ADD10R,0.063X0.039X0.031*%");
}

// The ellipse's macro: fans from the centre whose vertices lie on the
// ellipse, its chords within 1 µm of it, each primitive within the 51
// numbers a reader may hold, the last vertex back on the first, the hole.
TEST(GerberApertures, MacroEllipseSuitLEllipse) {
    for (auto [l, h] : {std::pair{50.0, 60.0}, {300.0, 150.0}, {1600.0, 400.0}}) {
        SCOPED_TRACE(l);
        TAperture a;
        a.Forme = TForme::fEli;
        a.Dcode = 12;
        a.X = l;
        a.Y = h;
        const std::vector<std::string> m = MacroEllipse(a, ParamMM(), true);
        ASSERT_GE(m.size(), 3u);
        EXPECT_EQ(m.front(), "%AMPASTELI12*");
        EXPECT_EQ(m.back(), "1,0,$1,0,0*%");
        const int n = NombreSommetsEllipse(l, h);
        const double a2 = l / 200, b2 = h / 200; // semi-axes in mm
        double angleMax = 0;
        std::vector<std::pair<double, double>> tous;
        for (std::size_t k = 1; k + 1 < m.size(); ++k) {
            std::vector<double> v;
            std::stringstream flux(m[k].substr(0, m[k].size() - 1));
            // Read as the file is written, whatever the locale.
            for (std::string champ; std::getline(flux, champ, ',');) {
                double x = 0;
                std::from_chars(champ.data(), champ.data() + champ.size(), x);
                v.push_back(x);
            }
            ASSERT_LE(v.size() - 1, 51u); // the numbers after the primitive code
            ASSERT_EQ(v[0], 4);
            ASSERT_EQ(v[1], 1);
            // Primitive 4 counts the vertices after the starting one, so a count of 4 is followed
            // by 5 points. With code, exposure, count and final rotation that makes 3 + 2 * 5 + 1
            // = 14 fields; the limit of 51 numbers leaves room for 24 points.
            const std::size_t points = static_cast<std::size_t>(v[2]) + 1;
            ASSERT_EQ(v.size(), 3 + 2 * points + 1);
            EXPECT_EQ(v[3], v[3 + 2 * (points - 1)]);
            EXPECT_EQ(v[4], v[4 + 2 * (points - 1)]);
            for (std::size_t q = 0; q < points; ++q) {
                const double x = v[3 + 2 * q], y = v[4 + 2 * q];
                if (x == 0 && y == 0)
                    continue; // the centre of a fan
                // On the ellipse within the rounding of the numbers (0.05 µm).
                const double r = std::sqrt(x * x / (a2 * a2) + y * y / (b2 * b2));
                EXPECT_LE(std::fabs(r - 1) * std::min(a2, b2), 1e-4);
                // Dividing by the semi-axes first gives the ellipse's parameter angle, in which it
                // is a stretched circle. The chord estimate below needs that angle, not the plain
                // polar one.
                tous.emplace_back(std::atan2(y / b2, x / a2), 0);
            }
        }
        // Once sorted, neighbouring entries are neighbouring vertices whatever fan they came from.
        // A vertex shared by two fans or repeated to close one adds a step of 0, which leaves the
        // maximum alone.
        std::sort(tous.begin(), tous.end());
        for (std::size_t k = 1; k < tous.size(); ++k)
            angleMax = std::max(angleMax, tous[k].first - tous[k - 1].first);
        // The chord of the widest step stands within 1 µm of the ellipse.
        EXPECT_LE(std::max(a2, b2) * (1 - std::cos(angleMax / 2)), 0.001 + 1e-9);
        EXPECT_GE(static_cast<int>(tous.size()), n);
    }
}

TEST(GerberApertures, CodesSansTrouEtPartage) {
    TListeApertures x;
    EXPECT_EQ(x.ApertureX(TDimPastille{160, 160, TForme::fRonde}, 80), 10);
    // The same pad with another hole is another RS-274X aperture...
    EXPECT_EQ(x.ApertureX(TDimPastille{160, 160, TForme::fRonde}, 60), 11);
    EXPECT_EQ(x.ApertureX(TDimPastille{160, 160, TForme::fRonde}, 80), 10);
    EXPECT_EQ(x.ApertureX(TForme::fRect, TForme::fRect, 0, 100, 200), 12);
    EXPECT_EQ(x.Count(), 3);

    // ... while the RS-274D run shares one, and never gives D20 to D69.
    TListeApertures d;
    EXPECT_EQ(d.ApertureD(TDimPastille{160, 160, TForme::fRonde}), 10);
    EXPECT_EQ(d.ApertureD(TDimPastille{160, 160, TForme::fRonde}), 10);
    // Twelve new diameters from 0.1 to 1.2 mm, none equal to the 1.6 mm pad at D10: nine take D11
    // to D19 and the last three jump to D70.
    std::vector<int> codes;
    for (int i = 1; i <= 12; ++i)
        codes.push_back(d.ApertureD(TForme::fRonde, 10.0 * i, 10.0 * i));
    EXPECT_EQ(codes, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 70, 71, 72}));
    // -0 and 0 are one size.
    EXPECT_EQ(d.ApertureD(TForme::fRect, -0.0, 10), d.ApertureD(TForme::fRect, 0.0, 10));
}

// The hashed look-up gives the codes of a plain scan of the list.
TEST(GerberApertures, RechercheHacheeCommeUnParcours) {
    // The fixed seed makes a failure repeatable. The small ranges allow 17 * 3 * 3 * 5 * 5 = 3825
    // keys for 2000 draws, so both new apertures and repeated ones turn up.
    std::mt19937 alea(7);
    std::uniform_int_distribution<int> forme(0, 16), taille(0, 4), trou(0, 2);
    TListeApertures liste;
    std::vector<std::tuple<TForme, TForme, double, double, double>> vues;
    for (int i = 0; i < 2000; ++i) {
        const auto f = static_cast<TForme>(forme(alea));
        const auto ft = static_cast<TForme>(forme(alea) % 3);
        const double dt = trou(alea) * 40.0;
        const double h = 50.0 + taille(alea) * 25;
        const double l = 50.0 + taille(alea) * 25;
        const int code = liste.ApertureX(f, ft, dt, h, l);
        int attendu = -1;
        for (std::size_t k = 0; k < vues.size(); ++k)
            if (vues[k] == std::make_tuple(f, ft, dt, h, l))
                attendu = static_cast<int>(k) + 10;
        if (attendu < 0) {
            vues.emplace_back(f, ft, dt, h, l);
            // The length after the append plus 9, so the first key gets 10. Unlike the RS-274D
            // codes, these run straight through 20 to 69.
            attendu = static_cast<int>(vues.size()) + 9;
        }
        ASSERT_EQ(code, attendu);
    }
}

TEST(GerberApertures, ListeRS274D) {
    test_support::DossierTemporaire dossier;
    TListeApertures d;
    d.ApertureD(TDimPastille{160, 160, TForme::fRonde});
    // A TDimPastille gives the width first: 200, 150 lands as 2 then 1.5. Columns are 16
    // characters wide, and a shape without a name in this list, such as the hexagon, leaves its
    // column blank.
    d.ApertureD(TDimPastille{200, 150, TForme::fEli});
    d.ApertureD(TDimPastille{150, 150, TForme::fHexa});
    const std::string chemin = dossier.Fichier("carte.app");
    d.EcrireListeApertures(chemin, ParamMM());
    EXPECT_EQ(test_support::LireFichier(chemin),
              "D10             Round           1.6             1.6             \r\n"
              "D11             Oval            2               1.5             \r\n"
              "D12                             1.5             1.5             \r\n");
}

TEST(GerberApertures, Macros) {
    // The % that ends a macro sits on its last primitive: on the hole circle when there is one,
    // otherwise on the shape itself.
    EXPECT_EQ(MacroPASTRE(false),
              (std::vector<std::string>{"%AMPASTRE*", "21,1,$3,$4,$1+$5,$2+$6,0*%"}));
    EXPECT_EQ(MacroPASTRE(true), (std::vector<std::string>{
                                     "%AMPASTRE*", "21,1,$3,$4,$1+$5,$2+$6,0*", "1,0,$7,$1,$2*%"}));
    // Two crossed rectangles and four corner circles make the rounded shape. They are shifted by
    // $12 and $13 while the hole stays on the flash point $1, $2, so an off-centre pad keeps its
    // hole in place.
    EXPECT_EQ(MacroPASTRA(true),
              (std::vector<std::string>{"%AMPASTRA*", "21,1,$5,$6,$1+$12,$2+$13,0*",
                                        "21,1,$3,$4,$1+$12,$2+$13,0*", "1,1,$7,$10+$12,$11+$13*",
                                        "1,1,$7,$8+$12,$11+$13*", "1,1,$7,$10+$12,$9+$13*",
                                        "1,1,$7,$8+$12,$9+$13*", "1,0,$14,$1,$2*%"}));
    EXPECT_EQ(MacroPASTRA(false).back(), "1,1,$7,$8+$12,$9+$13*%");
    // Dark spokes (flashed over a clearance), hole cleared.
    EXPECT_EQ(MacroPASTFTUN(true),
              (std::vector<std::string>{"%AMPASTFTUN*", "21,1,$5,$4,$1,$2,0*",
                                        "21,1,$3,$5,$1,$2,0*", "1,0,$6,$1,$2*%"}));
    EXPECT_EQ(MacroPASTFTUN(false), (std::vector<std::string>{"%AMPASTFTUN*", "21,1,$5,$4,$1,$2,0*",
                                                              "21,1,$3,$5,$1,$2,0*%"}));
    // Each spoke is a line primitive between opposite corners: $3 and $4 are added to and taken
    // from the centre, $5 is the line width.
    EXPECT_EQ(MacroPASTFTDEUX(true),
              (std::vector<std::string>{"%AMPASTFTDEUX*", "20,1,$5,$1+$3,$2-$4,$1-$3,$2+$4,0*",
                                        "20,1,$5,$1+$3,$2+$4,$1-$3,$2-$4,0*", "1,0,$6,$1,$2*%"}));

    TMacroGerber m;
    m.PastRA = m.PastRE = m.PastFT1 = m.PastFT2 = true;
    std::vector<std::string> entetes;
    for (const std::string& l : LignesMacros(m))
        if (l.starts_with("%AM"))
            entetes.push_back(l);
    EXPECT_EQ(entetes, (std::vector<std::string>{"%AMPASTFTDEUX*", "%AMPASTFTUN*", "%AMPASTRE*",
                                                 "%AMPASTRA*"}));
    m.PastFT1 = m.PastFT2 = m.PastRA = false;
    EXPECT_EQ(LignesMacros(m), MacroPASTRE(false));
}

} // namespace
} // namespace cam
