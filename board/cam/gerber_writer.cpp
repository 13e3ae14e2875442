#include "board/cam/gerber_writer.h"

#include "foundation/checked.h"
#include "model/arc.h"
#include "model/board_routines.h"

#include <cmath>
#include <numbers>

namespace cam {

TPoint TSortieGerber::PointGerber(TPoint p) const {
    const int32_t x = foundation::SoustraireVerifie<int32_t>(p.X, origine_.X);
    const int32_t y = foundation::SoustraireVerifie<int32_t>(origine_.Y, p.Y);
    return TPoint{x, y};
}

std::string TSortieGerber::TexteCoord(double v) const {
    return model::TexteCoordGerber(param_, v);
}

std::string TSortieGerber::TexteXY(TPoint p) const {
    const TPoint g = PointGerber(p);
    return "X" + TexteCoord(g.X) + "Y" + TexteCoord(g.Y);
}

std::string TSortieGerber::LigneSelection(TFormatGerber format, int code) {
    return (format == TFormatGerber::gerberX ? "G54D" : "D") + std::to_string(code) + "*";
}

void TSortieGerber::EcrireA1A2(TFormatGerber format, TPoint a1, TPoint a2, TLignesGerber& l,
                               int code) const {
    l.push_back(LigneSelection(format, code));
    if (a1 == a2) {
        l.push_back(TexteXY(a1) + "D03*");
        return;
    }
    l.push_back(TexteXY(a1) + "D02*");
    l.push_back(TexteXY(a2) + "D01*");
}

void TSortieGerber::Flasher(TFormatGerber format, TPoint p, TLignesGerber& l, int code) const {
    l.push_back(LigneSelection(format, code));
    l.push_back(TexteXY(p) + "D03*");
}

void TSortieGerber::FlasherTrou(TPoint p, TLignesGerber& l, int code) const {
    l.push_back("D" + std::to_string(code) + "*");
    l.push_back(TexteXY(p) + "D02*");
    l.push_back("D03*");
}

std::vector<TPoint> PointsArcGerber(TPoint centre, double rayon, double debut, double fin) {
    constexpr double pi = std::numbers::pi;
    const double a0 = debut * pi / 180;
    double e = fin == 0 ? 2 * pi : fin * pi / 180;
    if (e <= a0)
        e += 2 * pi;
    auto point = [&](double a) {
        return TPoint{foundation::Arrondi(std::cos(a) * rayon + centre.X),
                      foundation::Arrondi(centre.Y - std::sin(a) * rayon)};
    };
    // The chords step by 2.5° from the start; the last one ends on the end
    // angle's own point, never past it.
    constexpr double pas = pi / 72;
    const int n = static_cast<int>(std::ceil((e - a0) / pas - 1e-9));
    std::vector<TPoint> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    points.push_back(point(a0));
    for (int i = 1; i < n; ++i)
        points.push_back(point(a0 + i * pas));
    points.push_back(point(e));
    return points;
}

void TSortieGerber::EcrireArc(const model::TArc& arc, TLignesGerber& l, int code) const {
    l.push_back("D" + std::to_string(code) + "*");
    const std::vector<TPoint> points = PointsArcGerber(arc.Pos, arc.Rayon, arc.Debut, arc.Fin);
    l.push_back(TexteXY(points.front()) + "D02*");
    for (std::size_t i = 1; i < points.size(); ++i)
        l.push_back(TexteXY(points[i]) + "D01*");
}

void TSortieGerber::EcrireZone(const std::vector<TPoint>& points, TLignesGerber& l) const {
    if (points.empty())
        return;
    l.push_back("G36*");
    l.push_back(TexteXY(points.front()) + "D02*");
    for (std::size_t i = 1; i < points.size(); ++i)
        l.push_back(TexteXY(points[i]) + "D01*");
    l.push_back(TexteXY(points.front()) + "D01*");
    l.push_back("G37*");
}

} // namespace cam
