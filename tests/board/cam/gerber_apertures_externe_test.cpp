#include "board/cam/gerber_apertures.h"
#include "board/cam/gerber_writer.h"

#include "foundation/text_file.h"
#include "tests/support/gerbv_outil.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace cam {
namespace {

using cam_test::Sombre;

constexpr int kPx = 10; // pixels per millimetre

// A board point of the Gerber point (x, y) in mm, the origin at (0, 0).
TPoint Mm(double x, double y) {
    return TPoint{static_cast<int32_t>(x * 100), static_cast<int32_t>(-y * 100)};
}

// Every aperture kind flashed once; the thermals sit in the clearances of a
// plane, as the export writes them.
std::vector<std::string> FichierDeToutesLesApertures() {
    TParamGerber param;
    param.FormatF = TFormatGerber::gerberX;
    param.Unite = model::TUnitGerber::m_mm;
    param.Format = model::TFormat::f_GD;
    param.G = 2;
    param.D = 3;
    const TSortieGerber sortie(param, TPoint{0, 0});
    TListeApertures ap;
    TLignesGerber corps;
    const auto X = TFormatGerber::gerberX;

    corps.push_back("%LPD*%");
    sortie.EcrireZone({Mm(0, 0), Mm(20, 0), Mm(20, 10), Mm(0, 10)}, corps);
    corps.push_back("%LPC*%");
    sortie.Flasher(X, Mm(5, 5), corps, ap.ApertureX(TForme::fRonde, TForme::fRonde, 0, 300, 300));
    corps.push_back("%LPD*%");
    sortie.Flasher(X, Mm(5, 5), corps,
                   ap.ApertureX(TForme::fFreinT1, TForme::fRonde, 50, 300, 300));
    corps.push_back("%LPC*%");
    sortie.Flasher(X, Mm(15, 5), corps, ap.ApertureX(TForme::fCarre, TForme::fCarre, 0, 300, 300));
    corps.push_back("%LPD*%");
    sortie.Flasher(X, Mm(15, 5), corps,
                   ap.ApertureX(TForme::fFreinT2, TForme::fCarre, 50, 300, 300));

    corps.push_back("%LPD*%");
    const struct {
        TForme Forme;
        double L;
        double H;
    } pastilles[] = {
        {TForme::fHexa, 300, 300},   {TForme::fRonde, 200, 200}, {TForme::fRect, 300, 150},
        {TForme::fCarre, 200, 200},  {TForme::fEli, 300, 150},   {TForme::fOcto, 300, 300},
        {TForme::fExcReG, 300, 200}, {TForme::fRA, 300, 200},    {TForme::fExcRaH, 200, 300}};
    double x = 5;
    for (const auto& p : pastilles) {
        sortie.Flasher(
            X, Mm(x, 15), corps,
            ap.ApertureX(
                TDimPastille{static_cast<int32_t>(p.L), static_cast<int32_t>(p.H), p.Forme}, 100));
        x += 5;
    }
    corps.push_back("M02*");

    TMacroGerber macro;
    macro.AvecTrou = macro.PastRA = macro.PastRE = macro.PastFT1 = macro.PastFT2 = true;
    std::vector<std::string> fichier{"%FSLAX23Y23*%", "%MOMM*%"};
    for (const std::string& l : LignesMacros(macro))
        fichier.push_back(l);
    for (const TAperture& a : ap.Items())
        if (a.Forme == TForme::fEli)
            for (const std::string& l : MacroEllipse(a, param, true))
                fichier.push_back(l);
    for (const std::string& l : ap.LignesDefinition(param, {}))
        fichier.push_back(l);
    for (std::string_view l : corps)
        fichier.emplace_back(l);
    return fichier;
}

cam_test::RenduGerbv Rendre(const std::vector<std::string>& lignes,
                            const test_support::DossierTemporaire& dossier) {
    const std::string gbr = dossier.Fichier("apertures.gbr");
    foundation::EcrireLignesFichier(gbr, lignes);
    return cam_test::RendreAvecGerbv({gbr}, dossier.Fichier("apertures.png"), 50, 20, kPx);
}

TEST(GerberAperturesExterne, GerbvDessineChaqueAperture) {
    test_support::DossierTemporaire dossier;
    const cam_test::RenduGerbv r = Rendre(FichierDeToutesLesApertures(), dossier);
    ASSERT_TRUE(r.Lu);
    EXPECT_EQ(r.Erreurs, "");
    const platform::TBitmap& im = r.Image;

    // "+" relief in a round clearance: dark spokes, clear quarters, its hole
    // cleared, the plane around it.
    EXPECT_TRUE(Sombre(im, 5.05, 6.2, kPx));
    EXPECT_TRUE(Sombre(im, 3.8, 5.05, kPx));
    EXPECT_FALSE(Sombre(im, 5.8, 5.8, kPx));
    EXPECT_FALSE(Sombre(im, 4.2, 4.2, kPx));
    EXPECT_FALSE(Sombre(im, 5.05, 5.05, kPx));
    EXPECT_TRUE(Sombre(im, 5, 7.5, kPx));
    // "x" relief in a square clearance.
    EXPECT_TRUE(Sombre(im, 16.0, 6.0, kPx));
    EXPECT_TRUE(Sombre(im, 14.0, 6.0, kPx));
    EXPECT_FALSE(Sombre(im, 16.1, 5.05, kPx));
    EXPECT_FALSE(Sombre(im, 15.05, 5.05, kPx));
    EXPECT_TRUE(Sombre(im, 15, 7, kPx));

    // Hexagon of 3 mm with a 1 mm hole, a vertex on the X axis: the hole is
    // clear, the copper reaches 1.5 mm along X and 1.3 mm along Y.
    EXPECT_FALSE(Sombre(im, 5.05, 15.05, kPx));
    EXPECT_TRUE(Sombre(im, 6.2, 15.05, kPx));
    EXPECT_TRUE(Sombre(im, 5.05, 16.2, kPx));
    EXPECT_FALSE(Sombre(im, 5.05, 16.45, kPx));
    // The other pads, each with its hole.
    for (double x = 10; x <= 45; x += 5)
        EXPECT_FALSE(Sombre(im, x + 0.05, 15.05, kPx)) << x;
    EXPECT_TRUE(Sombre(im, 10.75, 15.05, kPx)); // round 2 mm
    EXPECT_TRUE(Sombre(im, 16.2, 15.6, kPx));   // rectangle 3 x 1.5
    EXPECT_FALSE(Sombre(im, 15.05, 16.0, kPx));
    EXPECT_TRUE(Sombre(im, 20.9, 15.9, kPx));  // square 2 mm
    EXPECT_FALSE(Sombre(im, 26.4, 15.6, kPx)); // oval: no corner
    EXPECT_TRUE(Sombre(im, 26.2, 15.05, kPx));
    // An ellipse 3 x 1.5: at 45° of its parameter it reaches (1.06, 0.53);
    // an obround would reach (1.06, 0.75) there.
    EXPECT_TRUE(Sombre(im, 25 + 1.0, 15 + 0.45, kPx));
    EXPECT_FALSE(Sombre(im, 25 + 1.1, 15 + 0.65, kPx));
    // Off-centre rectangle 3 x 2, left variant: copper centred 1.2 mm to
    // the right of the hole.
    EXPECT_TRUE(Sombre(im, 37.6, 15.05, kPx));
    EXPECT_FALSE(Sombre(im, 34.2, 15.05, kPx));
    // Rounded rectangle 3 x 2: rounded corners, full edges.
    EXPECT_FALSE(Sombre(im, 41.45, 15.95, kPx));
    EXPECT_TRUE(Sombre(im, 41.45, 15.05, kPx));
    EXPECT_TRUE(Sombre(im, 40.05, 15.95, kPx));
    // Off-centre rounded rectangle 2 x 3, top variant: the copper lies below
    // the hole in Gerber axes.
    EXPECT_TRUE(Sombre(im, 45.05, 13.5, kPx));
    EXPECT_FALSE(Sombre(im, 45.05, 16.5, kPx));
}

} // namespace
} // namespace cam
