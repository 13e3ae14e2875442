/*
 * Draws Gerber files with outside programs and compares the pictures by dark and light pixels.
 * Both renderers start their tools through a shell, keep the error stream in a file next to the
 * PNG, then load that PNG. They set Lu only as the last step, so a caller must look at it before
 * using the image. Failed runs and unreadable pictures are recorded as test failures and not
 * thrown. Sombre probes one point and AccordLoinDesBords compares whole pictures, both with the
 * threshold of PixelSombre.
 */
#include "tests/support/gerbv_outil.h"

#include "platform/picture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace cam_test {

RenduGerbv RendreAvecGerbv(const std::vector<std::string>& fichiers, const std::string& png,
                           double largeurMm, double hauteurMm, double pixelsParMm,
                           double origineXMm, double origineYMm) {
    RenduGerbv r;
    const std::string gerbv = test_support::Outil("gerbv");
    // A missing gerbv is no test failure: the result comes back with Lu unset and the caller
    // decides what to do.
    if (gerbv.empty())
        return r;
    const std::string erreurs = png + ".stderr";
    // The window a hair larger than asked, so that its pixel count is not cut
    // down by rounding.
    char fenetre[64];
    // gerbv takes inches. For 60 mm at 20 pixels per mm, 60.01 / 25.4 = 2.362598 inches at 508 dpi
    // make 1200.2 pixels, which cut down is still 1200.
    std::snprintf(fenetre, sizeof fenetre, "%.6fx%.6f", (largeurMm + 0.01) / 25.4,
                  (hauteurMm + 0.01) / 25.4);
    char origine[64];
    // The origin goes down by the same 0.01 mm that the height gained, so the window's top edge
    // stays at origineYMm + hauteurMm and the surplus falls below.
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
    // The list above already holds the colour of the first file, hence the start at 1: three files
    // need two more pairs. Every layer is drawn in the same opaque black.
    for (std::size_t i = 1; i < fichiers.size(); ++i) {
        arguments.push_back("-f");
        arguments.push_back("#000000FF");
    }
    arguments.insert(arguments.end(), fichiers.begin(), fichiers.end());
    const platform::TResultatExecution resultat = test_support::Lancer("sh", arguments);
    // An expectation that does not stop the function, so the error text is still collected and the
    // loading below still tried.
    EXPECT_TRUE(resultat.Termine && resultat.CodeSortie == 0) << resultat.Sortie;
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

RenduTracespace RendreAvecTracespace(const std::string& fichier, const std::string& png,
                                     double pixelsParMm) {
    RenduTracespace r;
    const std::string racine = std::string(KV_TEST_DATA) + "/../..";
    const std::string modules = racine + "/.cache/node/node_modules";
    // Unlike a missing gerbv, a missing module is a test failure here.
    if (!std::filesystem::exists(modules + "/gerber-to-svg")) {
        ADD_FAILURE() << "gerber-to-svg is missing: scripts/setup --tests installs it";
        return r;
    }
    const std::string svg = png + ".svg";
    const std::string erreurs = png + ".stderr";
    // The shell takes off its first two arguments, the error file and the module folder, exports
    // the second as KV_NODE_MODULES, and runs the rest as the command.
    const platform::TResultatExecution lu = test_support::Lancer(
        "sh", {"-c",
               "e=\"$1\"; shift; KV_NODE_MODULES=\"$1\"; export KV_NODE_MODULES; shift; "
               "exec \"$@\" 2>\"$e\"",
               "sh", erreurs, modules, test_support::Outil("node"),
               std::string(KV_TEST_DATA) + "/../support/gerber_svg.js", fichier, svg});
    EXPECT_TRUE(lu.Termine && lu.CodeSortie == 0) << lu.Sortie;
    r.Avertissements = test_support::LireFichier(erreurs);
    // {"units":"mm","viewBox":[x,y,w,h]} in thousandths of the unit.
    const std::size_t v = lu.Sortie.find("\"viewBox\":[");
    if (v == std::string::npos) {
        ADD_FAILURE() << lu.Sortie;
        return r;
    }
    // Read as node writes it, whatever the locale.
    double boite[4] = {};
    // 11 is the length of the searched text "viewBox":[ with its quotes, so reading starts at the
    // first number.
    const char* c = lu.Sortie.c_str() + v + 11;
    const char* fin = lu.Sortie.c_str() + lu.Sortie.size();
    for (double& b : boite) {
        // When no number can be read, the pointer stays in place and the entry keeps its 0. The
        // comma is skipped by hand because from_chars stops in front of it.
        c = std::from_chars(c, fin, b).ptr;
        if (c < fin && *c == ',')
            ++c;
    }
    // The box is in thousandths of the file's unit: a width of 2000 in inches is 2 × 25.4 = 50.8
    // mm.
    const double unite = lu.Sortie.find("\"units\":\"in\"") != std::string::npos ? 25.4 : 1;
    r.XMm = boite[0] / 1000 * unite;
    r.YMm = boite[1] / 1000 * unite;
    r.LargeurMm = boite[2] / 1000 * unite;
    r.HauteurMm = boite[3] / 1000 * unite;
    const std::string l = std::to_string(std::lround(r.LargeurMm * pixelsParMm));
    const std::string h = std::to_string(std::lround(r.HauteurMm * pixelsParMm));
    // Here the error stream joins the normal output, as it is only shown in the failure message.
    // The white background matters because PixelSombre ignores transparency.
    const platform::TResultatExecution dessin =
        test_support::Lancer("sh",
                             {"-c", "exec \"$@\" 2>&1", "sh", test_support::Outil("rsvg-convert"),
                              "-b", "white", "-w", l, "-h", h, "-o", png, svg},
                             std::chrono::seconds(300));
    EXPECT_TRUE(dessin.Termine && dessin.CodeSortie == 0) << dessin.Sortie;
    platform::Picture image(platform::TypeImage::Png);
    try {
        image.LoadFromFile(png);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "rsvg-convert n'a pas fait " << png << ": " << e.what();
        return r;
    }
    r.Image = *image.PixelsPartages();
    r.Lu = true;
    return r;
}

// The point is in millimetres from the lower left corner, while picture rows count from the top,
// hence the reversed Y. A point outside records a failure, and the false it returns then says
// nothing about the colour.
bool Sombre(const platform::TBitmap& image, double xMm, double yMm, int pixelsParMm) {
    // floor and not a plain cast: -0.2 becomes -1 and is refused below, where a cast would give
    // column 0.
    const int x = static_cast<int>(std::floor(xMm * pixelsParMm));
    const int y = image.Hauteur - 1 - static_cast<int>(std::floor(yMm * pixelsParMm));
    if (x < 0 || y < 0 || x >= image.Largeur || y >= image.Hauteur) {
        ADD_FAILURE() << "point hors de l'image: " << xMm << ", " << yMm;
        return false;
    }
    return PixelSombre(image.Pixel(x, y));
}

// Dark means a mean of red, green and blue below 128; the top byte is ignored. Pure red, with a
// sum of 255, is dark, and yellow, with 510, is light.
bool PixelSombre(uint32_t p) {
    const int somme = static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) +
                      static_cast<int>(p & 0xFF);
    return somme < 3 * 128;
}

// Gives the share of equal pixels, from 0 to 1, among those whose 5 × 5 surroundings in the
// reference are all dark or all light. Edges are left out because two renderers smooth and round
// them differently. Pictures of unequal size are compared over their common area from the top left
// corner.
double AccordLoinDesBords(const platform::TBitmap& reference, const platform::TBitmap& autre,
                          int& compares) {
    const int l = std::min(reference.Largeur, autre.Largeur);
    const int h = std::min(reference.Hauteur, autre.Hauteur);
    int64_t egaux = 0;
    compares = 0;
    // The margin of 2 keeps the surroundings inside the picture: 10 × 10 pixels leave 6 × 6 to
    // compare, and fewer than 5 either way leave none.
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
    // Without a compared pixel the result is 0, which avoids a division by zero; compares tells
    // this case from a complete disagreement.
    return compares == 0 ? 0 : static_cast<double>(egaux) / compares;
}

} // namespace cam_test
