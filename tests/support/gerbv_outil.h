// gerbv as the outside reader of the Gerber files of the tests: a picture of
// some files at a fixed scale and place, and what gerbv said on its error
// stream.
#pragma once

#include "platform/canvas.h"

#include <string>
#include <vector>

namespace cam_test {

struct RenduGerbv {
    platform::TBitmap Image;
    std::string Erreurs;
    bool Lu = false;
};

// Renders the files with gerbv at `pixelsParMm` pixels per millimetre, the
// lower left corner of the picture at the Gerber point (origineX, origineY)
// in mm, black copper on white, no border. A missing gerbv fails the running
// test.
RenduGerbv RendreAvecGerbv(const std::vector<std::string>& fichiers, const std::string& png,
                           double largeurMm, double hauteurMm, double pixelsParMm,
                           double origineXMm = 0, double origineYMm = 0);

// The same file read by the second reader, tracespace's gerber-to-svg
// (installed by scripts/setup), its SVG drawn by rsvg-convert at
// `pixelsParMm`: the picture, its warnings, and the box it covers (mm, the
// lower left corner and the size), for gerbv to draw the same window.
struct RenduTracespace {
    platform::TBitmap Image;
    std::string Avertissements;
    double XMm = 0, YMm = 0, LargeurMm = 0, HauteurMm = 0;
    bool Lu = false;
};
RenduTracespace RendreAvecTracespace(const std::string& fichier, const std::string& png,
                                     double pixelsParMm);

// True when the pixel at the Gerber point (in mm) is dark.
bool Sombre(const platform::TBitmap& image, double xMm, double yMm, int pixelsParMm);
bool PixelSombre(uint32_t pixel);

// The share of the pixels away from edges (their 5 × 5 neighbourhood all
// dark or all light in the reference picture) on which the other picture
// agrees; compares receives how many were compared.
double AccordLoinDesBords(const platform::TBitmap& reference, const platform::TBitmap& autre,
                          int& compares);

} // namespace cam_test
