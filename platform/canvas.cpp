/*
 * Supplies the picture constructor, the canvas defaults that back-ends may override, and the
 * conversion of arc end points into a start angle and a sweep.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Pixels is sized from the clamped members, which are declared before it and so initialised first;
// a width of -5 gives no pixels.
TBitmap::TBitmap(int32_t largeur, int32_t hauteur, uint32_t pixel)
    : Largeur(std::max(0, largeur)), Hauteur(std::max(0, hauteur)),
      Pixels(static_cast<size_t>(Largeur) * static_cast<size_t>(Hauteur), pixel) {}

Canvas::~Canvas() = default;

std::shared_ptr<const TBitmap> Canvas::ImageGardee(std::string_view) {
    return nullptr;
}

void Canvas::GarderImage(std::string_view, std::shared_ptr<const TBitmap>) {}

void Canvas::Traits(std::span<const TTrait> traits) {
    for (const TTrait& t : traits) {
        Pen.Width = t.Largeur;
        MoveTo(t.A.X, t.A.Y);
        LineTo(t.B.X, t.B.Y);
    }
}

namespace {

double Direction(double cx, double cy, int32_t x, int32_t y) {
    // Y grows downward: counter-clockwise on the screen is toward −Y.
    return std::atan2(-(y - cy), x - cx) * 180.0 / std::numbers::pi;
}

} // namespace

TAngleArc AnglesArc(double cx, double cy, int32_t x3, int32_t y3, int32_t x4, int32_t y4) {
    double a3 = Direction(cx, cy, x3, y3);
    const double a4 = Direction(cx, cy, x4, y4);
    if (a3 < 0)
        a3 += 360.0;
    // A start of 350 and an end of 20 give -330, then 30 after the correction.
    double etendue = std::fmod(a4 - a3, 360.0);
    if (etendue < 0)
        etendue += 360.0;
    // Rounding can put equal directions just above 0 or just below 360.
    if (etendue < 1e-9 || etendue > 360.0 - 1e-9)
        etendue = 360.0;
    return {a3, etendue};
}

} // namespace platform
