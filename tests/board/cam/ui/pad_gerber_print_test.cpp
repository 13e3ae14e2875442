// Every pad shape printed (PDF rasterised by pdftoppm) and flashed in our
// Gerber (drawn by gerbv) at the same resolution: the same copper within
// 2 pixels at 600 dpi, pad for pad.
#include "board/cam/gerber_apertures.h"
#include "board/cam/gerber_writer.h"
#include "platform/file_bytes.h"
#include "platform/ui/qt_canvas.h"
#include "render/printing.h"
#include "tests/support/gerbv_outil.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/print_test_support.h"

#include <QPageSize>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using model::TDimPastille;
using model::TForme;

// Page size shared by the PDF, the Gerber and gerbv's picture, so that a pixel means the same
// place in both images. It holds eight columns of 8 mm and up to four rows of 10 mm.
constexpr double kLargeurMm = 64, kHauteurMm = 40;

struct Pad {
    // In hundredths of a millimetre, unlike the position below, which is multiplied by 100 when it
    // is used.
    TDimPastille Dim;
    double X, Y; // mm from the page's top left corner
};

std::vector<Pad> Pads() {
    // The off-centre rounded rectangles are left out: the print rounds their
    // ends by a tenth of the width, their Gerber macro their corners by a
    // third of the smaller side, two shapes apart.
    const TForme formes[] = {TForme::fRonde,  TForme::fRect,   TForme::fCarre, TForme::fEli,
                             TForme::fHexa,   TForme::fOcto,   TForme::fRA,    TForme::fExcReG,
                             TForme::fExcReD, TForme::fExcReB, TForme::fExcReH};
    std::vector<Pad> r;
    int k = 0;
    for (TForme f : formes)
        for (auto [l, h] : {std::pair{300, 200}, {381, 127}}) {
            // Eight pads to a row: the last of the 22, k = 21, falls in column 5 of row 2, at X =
            // 45 and Y = 25.
            r.push_back({{l, h, f}, 5.0 + 8 * (k % 8), 5.0 + 10 * (k / 8)});
            ++k;
        }
    return r;
}

// The dark pixels of a within `rayon` of a dark pixel of b, in the box.
bool ToutPres(const platform::TBitmap& a, const platform::TBitmap& b, int x0, int y0, int x1,
              int y1, int rayon, std::string& ou) {
    // The box is cut to the part common to both pictures, whose sizes may differ. A box with no
    // dark pixel in a returns true, so a pad missing from a is only found by the call with a and b
    // exchanged.
    for (int y = std::max(0, y0); y < std::min({y1, a.Hauteur, b.Hauteur}); ++y)
        for (int x = std::max(0, x0); x < std::min({x1, a.Largeur, b.Largeur}); ++x) {
            if (!cam_test::PixelSombre(a.Pixel(x, y)))
                continue;
            bool trouve = false;
            for (int dy = -rayon; dy <= rayon && !trouve; ++dy)
                for (int dx = -rayon; dx <= rayon && !trouve; ++dx) {
                    const int px = x + dx, py = y + dy;
                    // Bounds are tested before the pixel is read, and a neighbour outside b counts
                    // as no copper.
                    trouve = px >= 0 && py >= 0 && px < b.Largeur && py < b.Hauteur &&
                             cam_test::PixelSombre(b.Pixel(px, py));
                }
            if (!trouve) {
                // Only the first stray pixel is reported; on success ou keeps what it held.
                ou = std::to_string(x) + "," + std::to_string(y);
                return false;
            }
        }
    return true;
}

platform::TBitmap EnBitmap(const QImage& im) {
    platform::TBitmap b(im.width(), im.height());
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const int g = qGray(im.pixel(x, y));
            // Opaque grey with the same level in the three channels: 128 gives 0xFF808080.
            b.SetPixel(x, y,
                       0xFF000000u | (static_cast<uint32_t>(g) << 16) |
                           (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(g));
        }
    return b;
}

TEST(PastillesGerberImpressionExterne, MemeCuivreAuPixelPres) {
    test_support::DossierTemporaire d;
    const std::vector<Pad> pads = Pads();

    // The Gerber file: Gerber (x, kHauteurMm - y) for the page's (x, y).
    model::TParamGerber param;
    param.FormatF = model::TFormatGerber::gerberX;
    param.Unite = model::TUnitGerber::m_mm;
    param.Format = model::TFormat::f_GD;
    param.G = 3;
    param.D = 4;
    // The Gerber y axis points up and the page's down, hence the origin at 4000: a pad 5 mm from
    // the top of the page is flashed at y = 35 mm.
    const cam::TSortieGerber sortie(param, {0, static_cast<int32_t>(kHauteurMm * 100)});
    cam::TListeApertures ap;
    cam::TLignesGerber corps;
    // Flashing comes first because it is what fills the aperture list. The flashes wait in corps,
    // since the definitions have to precede them in the file.
    for (const Pad& p : pads)
        sortie.Flasher(model::TFormatGerber::gerberX,
                       {static_cast<int32_t>(p.X * 100), static_cast<int32_t>(p.Y * 100)}, corps,
                       ap.ApertureX(p.Dim, 0));
    cam::TMacroGerber m;
    m.PastRA = m.PastRE = true;
    // The header must agree with param: 3 digits before the point and 4 after give X34Y34, and
    // MOMM goes with m_mm.
    std::string gerber = "%FSLAX34Y34*%\n%MOMM*%\n";
    for (const std::string& l : cam::LignesMacros(m))
        gerber += l + "\n";
    for (const cam::TAperture& a : ap.Items())
        if (a.Forme == TForme::fEli)
            for (const std::string& l : cam::MacroEllipse(a, param, false))
                gerber += l + "\n";
    for (const std::string& l : ap.LignesDefinition(param, {true, false}))
        gerber += l + "\n";
    gerber += "G01*\n%LPD*%\n";
    for (std::string_view l : corps)
        gerber += std::string(l) + "\n";
    gerber += "M02*\n";
    const std::string gbr = d.Fichier("pads.gbr");
    platform::EcrireOctetsFichier(gbr, gerber);

    for (int dpi : {600, 1200}) {
        SCOPED_TRACE(dpi);
        const std::string pdf = d.Fichier("pads" + std::to_string(dpi) + ".pdf");
        {
            // The writer and its canvas end with this block, which completes the PDF before it is
            // rasterised. The margins are zero so that the drawing starts at the page's corner, as
            // gerbv's picture does.
            QPdfWriter ecrivain(QString::fromStdString(pdf));
            ecrivain.setResolution(dpi);
            ecrivain.setPageSize(QPageSize(QSizeF(kLargeurMm, kHauteurMm), QPageSize::Millimeter));
            ecrivain.setPageMargins(QMarginsF(0, 0, 0, 0));
            platform::QtCanvas canvas(ecrivain);
            render::TImpression imp;
            imp.Resolution = dpi;
            for (const Pad& p : pads)
                render::ImprimerFormePastille(canvas, imp, 0, p.Dim,
                                              {render::LongueurImprimante(imp, true, p.X * 100),
                                               render::LongueurImprimante(imp, true, p.Y * 100)});
        }
        const QImage page = print_test::Rasteriser(pdf, pdf + ".page", dpi);
        ASSERT_FALSE(page.isNull());
        const platform::TBitmap impression = EnBitmap(page);
        const double parMm = dpi / 25.4;
        const cam_test::RenduGerbv g = cam_test::RendreAvecGerbv(
            {gbr}, gbr + std::to_string(dpi) + ".png", kLargeurMm, kHauteurMm, parMm);
        ASSERT_TRUE(g.Lu);
        EXPECT_EQ(g.Erreurs, "");
        // The tolerance is the same length at both resolutions: 2 pixels at 600 dpi and 4 at 1200,
        // about 0.085 mm.
        const int rayon = 2 * dpi / 600;
        for (const Pad& p : pads) {
            SCOPED_TRACE(std::to_string(static_cast<int>(p.Dim.Forme)) + " " +
                         std::to_string(p.Dim.L) + "x" + std::to_string(p.Dim.H));
            // The box reaches 4 mm to each side, half the column spacing, so it stops where the
            // next pad's begins. For X = 5 at 600 dpi, 23.62 pixels per mm, it runs from 23 to
            // 212.
            const int x0 = static_cast<int>((p.X - 4) * parMm),
                      x1 = static_cast<int>((p.X + 4) * parMm);
            const int y0 = static_cast<int>((p.Y - 4) * parMm),
                      y1 = static_cast<int>((p.Y + 4) * parMm);
            std::string ou;
            // Both directions are needed: this one finds copper that only the print has, the next
            // one copper that only the Gerber has.
            EXPECT_TRUE(ToutPres(impression, g.Image, x0, y0, x1, y1, rayon, ou))
                << "printed, not in the Gerber, at " << ou;
            EXPECT_TRUE(ToutPres(g.Image, impression, x0, y0, x1, y1, rayon, ou))
                << "in the Gerber, not printed, at " << ou;
        }
    }
}

} // namespace
