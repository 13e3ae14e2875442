/*
 * Has the external viewer gerbv draw Gerber files into a PNG, then answers questions about the
 * pixels: whether a point in millimetres is dark, and how far two images agree away from their
 * edges. Both answers rest on the same threshold between dark and light. The drawing needs the
 * tool on the machine, so a caller looks at Lu before using the image.
 */
#include "tests/board/cam/gerbv_outil.h"

#include "platform/picture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cam_test {

// Lu is set only after the PNG has been read. A missing tool returns early without failing the
// test, whereas a failed run or an unreadable PNG records a failure.
RenduGerbv RendreAvecGerbv(const std::vector<std::string>& fichiers, const std::string& png,
                           double largeurMm, double hauteurMm, double pixelsParMm,
                           double origineXMm, double origineYMm) {
    RenduGerbv r;
    const std::string gerbv = test_support::Outil("gerbv");
    if (gerbv.empty())
        return r;
    const std::string erreurs = png + ".stderr";
    // The window a hair larger than asked, so that its pixel count is not cut
    // down by rounding.
    char fenetre[64];
    // gerbv takes inches. For 10 mm at 20 pixels per mm the window makes 200.2 pixels, which still
    // gives 200 when cut.
    std::snprintf(fenetre, sizeof fenetre, "%.6fx%.6f", (largeurMm + 0.01) / 25.4,
                  (hauteurMm + 0.01) / 25.4);
    char origine[64];
    // The extra 0.01 mm of height goes below the origin, so the top edge, from which rows are
    // counted, stays where it was asked.
    std::snprintf(origine, sizeof origine, "%.6fx%.6f", origineXMm / 25.4,
                  origineYMm / 25.4 - 0.01 / 25.4);
    char dpi[32];
    std::snprintf(dpi, sizeof dpi, "%.4f", pixelsParMm * 25.4);
    // The shell only sends gerbv's error stream to a file; every path is an
    // argument of its own.
    std::vector<std::string> arguments{"-c",        "e=\"$1\"; shift; exec \"$@\" 2>\"$e\"",
                                       "sh",        erreurs,
                                       gerbv,       "-x",
                                       "png",       "-B",
                                       "0",         "-D",
                                       dpi,         "-O",
                                       origine,     "-W",
                                       fenetre,     "-b",
                                       "#FFFFFF",   "-f",
                                       "#000000FF", "-o",
                                       png};
    // The list already holds the colour of the first file; each further one gets the same opaque
    // black.
    for (std::size_t i = 1; i < fichiers.size(); ++i) {
        arguments.push_back("-f");
        arguments.push_back("#000000FF");
    }
    arguments.insert(arguments.end(), fichiers.begin(), fichiers.end());
    // The second "sh" fills $0, so $1 is the error file. Thanks to exec, the exit code is gerbv's
    // own.
    const platform::TResultatExecution resultat = test_support::Lancer("sh", arguments);
    EXPECT_TRUE(resultat.Termine && resultat.CodeSortie == 0) << resultat.Sortie;
    // Read before the image, so that the caller has gerbv's messages even when there is no PNG.
    r.Erreurs = test_support::LireFichier(erreurs);
    platform::Picture image(platform::TypeImage::Png);
    try {
        image.LoadFromFile(png);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "gerbv n'a pas fait " << png << ": " << e.what();
        return r;
    }
    r.Image = *image.PixelsPartages();
    r.Lu = true;
    return r;
}

// Millimetres count from the lower left corner, rows from the top: with 200 rows and 20 pixels per
// mm, y = 1 is row 179. Rounding down, not towards zero, makes -0.01 fall outside instead of on
// pixel 0.
bool Sombre(const platform::TBitmap& image, double xMm, double yMm, int pixelsParMm) {
    const int x = static_cast<int>(std::floor(xMm * pixelsParMm));
    const int y = image.Hauteur - 1 - static_cast<int>(std::floor(yMm * pixelsParMm));
    if (x < 0 || y < 0 || x >= image.Largeur || y >= image.Hauteur) {
        ADD_FAILURE() << "point hors de l'image: " << xMm << ", " << yMm;
        return false;
    }
    return PixelSombre(image.Pixel(x, y));
}

bool PixelSombre(uint32_t p) {
    const int somme = static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) +
                      static_cast<int>(p & 0xFF);
    // Dark means a channel mean below 128, alpha ignored: grey 127 sums to 381 and is dark, grey
    // 128 to 384 and is not.
    return somme < 3 * 128;
}

// Only the reference decides which pixels count, so swapping the images can change the result.
double AccordLoinDesBords(const platform::TBitmap& reference, const platform::TBitmap& autre,
                          int& compares) {
    const int l = std::min(reference.Largeur, autre.Largeur);
    const int h = std::min(reference.Hauteur, autre.Hauteur);
    int64_t egaux = 0;
    compares = 0;
    // The border of 2 keeps the 5 by 5 neighbourhood inside the image; under 5 pixels a side,
    // nothing is compared.
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < l - 2; ++x) {
            const bool s = PixelSombre(reference.Pixel(x, y));
            bool uniforme = true;
            for (int dy = -2; dy <= 2 && uniforme; ++dy)
                for (int dx = -2; dx <= 2 && uniforme; ++dx)
                    uniforme = PixelSombre(reference.Pixel(x + dx, y + dy)) == s;
            if (!uniforme)
                continue;
            ++compares;
            egaux += PixelSombre(autre.Pixel(x, y)) == s;
        }
    // With nothing compared the agreement is 0, so an empty comparison cannot pass for a perfect
    // one.
    return compares == 0 ? 0 : static_cast<double>(egaux) / compares;
}

} // namespace cam_test
