/*
 * Writes board geometry as Gerber text lines. A point is first made relative to the origin with Y
 * turned upward, then each coordinate becomes digits, by a quick integer path where the number
 * format allows it and by TexteCoordGerber otherwise. Draws, flashes, arcs and regions are
 * sequences of such lines: an aperture select or G36, a D02 move, then D01 draws or a D03 flash.
 * The text of the last point is cached in mutable members, so even const writers change the
 * object, and one object must not serve two threads at once.
 */
#include "board/cam/gerber_writer.h"

#include "foundation/checked.h"
#include "model/arc.h"
#include "model/board_routines.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

namespace cam {

TSortieGerber::TSortieGerber(const TParamGerber& param, TPoint origine)
    : param_(param), origine_(origine) {
    diviseur_ = param_.Unite == model::TUnitGerber::m_inch ? 2540 : 100;
    // G + D is held to 18 because 10^18 still fits in int64_t. Outside these conditions limite_
    // stays 1, which is how CoordRapide knows to decline.
    if (param_.Format == model::TFormat::f_GD && param_.G >= 0 && param_.D >= 0 &&
        param_.G + param_.D <= 18) {
        echelle_ = std::pow(10.0, param_.D);
        for (int i = 0; i < param_.G + param_.D; ++i)
            limite_ *= 10;
        limiteReelle_ = static_cast<double>(limite_);
        // With D = 4, multiple_ is 100, so 12.34 mm, held as 1234, becomes 123400 without any
        // division.
        if (param_.Unite == model::TUnitGerber::m_mm && param_.D >= 2) {
            multiple_ = 1;
            for (int i = 2; i < param_.D; ++i)
                multiple_ *= 10;
        }
    }
}

char* TSortieGerber::CoordRapide(char* p, int32_t v) const {
    // The gd form computed as TexteCoordGerber does (the same divisions and
    // rounding), without its intermediate texts.
    if (param_.Format != model::TFormat::f_GD || v == 0 || limite_ <= 1)
        return nullptr;
    // In millimetres with two decimals or more the rounded value is
    // v × 10^(D − 2) exactly (the real's error stays far below a half).
    const double r = multiple_ != 0 ? static_cast<double>(v) * static_cast<double>(multiple_)
                                    : std::nearbyint(v / diviseur_ * echelle_);
    // This test also protects the integer product below: a magnitude under 10^18 cannot overflow
    // int64_t.
    if (!(std::fabs(r) < limiteReelle_))
        return nullptr;
    const auto n = multiple_ != 0 ? static_cast<int64_t>(v) * multiple_ : static_cast<int64_t>(r);
    // A small value can round to nothing: 10 units in inches with D = 2 give 0.39, written as a
    // bare 0, and -10 loses its sign the same way.
    if (n == 0) {
        *p = '0';
        return p + 1;
    }
    const uint64_t a = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // Most coordinates hold in 32 bits, whose digits come faster.
    auto chiffres = [a](char* debut) {
        return a <= UINT32_MAX ? std::to_chars(debut, debut + 20, static_cast<uint32_t>(a)).ptr
                               : std::to_chars(debut, debut + 20, a).ptr;
    };
    // A positive number has no leading zeros, a negative one is padded to G + D digits: with G = 2
    // and D = 4 in millimetres, 5 gives 500 and -5 gives -000500.
    if (n > 0)
        return chiffres(p);
    char texte[24];
    const char* const fin = chiffres(texte);
    const auto longueur = static_cast<int>(fin - texte);
    // The zeros after the sign stay.
    *p++ = '-';
    const int zeros = param_.G + param_.D - longueur;
    if (zeros > 0) {
        std::memset(p, '0', static_cast<std::size_t>(zeros));
        p += zeros;
    }
    std::memcpy(p, texte, static_cast<std::size_t>(longueur));
    return p + longueur;
}

void TSortieGerber::AjouterCoord(std::string& ligne, int32_t v) const {
    // Any case the quick form does not write, and a value that does not
    // fit, goes through TexteCoordGerber (and its error).
    char texte[kLongueurCoord];
    if (const char* fin = CoordRapide(texte, v))
        ligne.append(texte, static_cast<std::size_t>(fin - texte));
    else
        ligne += model::TexteCoordGerber(param_, v);
}

TPoint TSortieGerber::PointGerber(TPoint p) const {
    const int32_t x = foundation::SoustraireVerifie<int32_t>(p.X, origine_.X);
    // Swapping the operands flips Y without a separate negation: origin 1000 and point 400 give
    // 600.
    const int32_t y = foundation::SoustraireVerifie<int32_t>(origine_.Y, p.Y);
    return TPoint{x, y};
}

std::string TSortieGerber::TexteCoord(double v) const {
    return model::TexteCoordGerber(param_, v);
}

std::string TSortieGerber::TexteXY(TPoint p) const {
    const TPoint g = PointGerber(p);
    std::string l;
    l.reserve(24);
    l += 'X';
    AjouterCoord(l, g.X);
    l += 'Y';
    AjouterCoord(l, g.Y);
    return l;
}

void TSortieGerber::EcrireXY(TLignesGerber& l, TPoint p, std::string_view fin) const {
    // The whole line in one piece where both coordinates take the quick
    // form; the "X…Y…" of the last point is kept, for the next line at the
    // same point (a track's next segment, a pad's other layers).
    static_assert(TLignesGerber::kLigneCourte >= sizeof xy_ + 16);
    // Twelve characters of suffix plus CR and LF fit in the 16 bytes reserved beyond xy_.
    if (fin.size() <= 12) {
        if (longueurXY_ == 0 || p != pointXY_) {
            // The cache is emptied before xy_ is overwritten, so a coordinate that the quick form
            // declines, or an exception on the way, cannot leave a stale length over half-written
            // text.
            longueurXY_ = 0;
            const TPoint g = PointGerber(p);
            xy_[0] = 'X';
            if (char* e = CoordRapide(xy_ + 1, g.X)) {
                *e++ = 'Y';
                if ((e = CoordRapide(e, g.Y)) != nullptr) {
                    longueurXY_ = static_cast<std::size_t>(e - xy_);
                    pointXY_ = p;
                }
            }
        }
        if (longueurXY_ != 0) {
            char texte[TLignesGerber::kLigneCourte];
            std::memcpy(texte, xy_, sizeof xy_);
            char* e = texte + longueurXY_;
            std::memcpy(e, fin.data(), fin.size());
            e += fin.size();
            *e++ = '\r';
            *e++ = '\n';
            l.AjouterLigneFinie(texte, static_cast<std::size_t>(e - texte));
            return;
        }
    }
    const TPoint g = PointGerber(p);
    std::string t = "X";
    AjouterCoord(t, g.X);
    t += 'Y';
    AjouterCoord(t, g.Y);
    t += fin;
    l.push_back(t);
}

void TSortieGerber::Selectionner(TFormatGerber format, int code, TLignesGerber& l) {
    char texte[TLignesGerber::kLigneCourte];
    char* e = texte;
    if (format == TFormatGerber::gerberX) {
        std::memcpy(e, "G54", 3);
        e += 3;
    }
    *e++ = 'D';
    // The last four bytes stay free for the closing star, CR and LF.
    e = std::to_chars(e, texte + sizeof texte - 4, code).ptr;
    std::memcpy(e, "*\r\n", 3);
    l.AjouterLigneFinie(texte, static_cast<std::size_t>(e + 3 - texte));
}

void TSortieGerber::EcrireA1A2(TFormatGerber format, TPoint a1, TPoint a2, TLignesGerber& l,
                               int code) const {
    Selectionner(format, code, l);
    if (a1 == a2) {
        EcrireXY(l, a1, "D03*");
        return;
    }
    EcrireXY(l, a1, "D02*");
    EcrireXY(l, a2, "D01*");
}

void TSortieGerber::Flasher(TFormatGerber format, TPoint p, TLignesGerber& l, int code) const {
    Selectionner(format, code, l);
    EcrireXY(l, p, "D03*");
}

void TSortieGerber::FlasherTrou(TPoint p, TLignesGerber& l, int code) const {
    Selectionner(TFormatGerber::gerberD, code, l);
    EcrireXY(l, p, "D02*");
    // D03 without coordinates flashes at the point the D02 line has just reached.
    l.push_back("D03*");
}

std::vector<TPoint> PointsArcGerber(TPoint centre, double rayon, double debut, double fin) {
    constexpr double pi = std::numbers::pi;
    const double a0 = debut * pi / 180;
    // An end of 0 counts as 360°, and an end not beyond the start gains a full turn: 270° to 90°
    // runs on to 450°.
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
    // The small slack keeps a rounding error from adding a chord: 90° is 36 steps, thus 37 points,
    // even if the quotient comes out slightly above 36.
    const int n = static_cast<int>(std::ceil((e - a0) / pas - 1e-9));
    std::vector<TPoint> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    points.push_back(point(a0));
    // Each angle is computed from the start, so rounding errors do not add up along the arc.
    for (int i = 1; i < n; ++i)
        points.push_back(point(a0 + i * pas));
    points.push_back(point(e));
    return points;
}

void TSortieGerber::EcrireArc(const model::TArc& arc, TLignesGerber& l, int code) const {
    Selectionner(TFormatGerber::gerberD, code, l);
    const std::vector<TPoint> points = PointsArcGerber(arc.Pos, arc.Rayon, arc.Debut, arc.Fin);
    // PointsArcGerber returns at least the start and the end point, so front() is valid.
    EcrireXY(l, points.front(), "D02*");
    for (std::size_t i = 1; i < points.size(); ++i)
        EcrireXY(l, points[i], "D01*");
}

void TSortieGerber::EcrireZone(const std::vector<TPoint>& points, TLignesGerber& l) const {
    if (points.empty())
        return;
    l.push_back("G36*");
    EcrireXY(l, points.front(), "D02*");
    for (std::size_t i = 1; i < points.size(); ++i)
        EcrireXY(l, points[i], "D01*");
    EcrireXY(l, points.front(), "D01*");
    l.push_back("G37*");
}

} // namespace cam
