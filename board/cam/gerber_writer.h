// The Gerber lines of one run: coordinates relative to the board origin with
// Y upward, in the run's unit and number format, and the writers of draws,
// flashes, arcs and regions that every layer list is made of.
#pragma once

#include "board/cam/gerber_lines.h"
#include "foundation/types.h"
#include "model/board_declarations.h"

#include <string>
#include <vector>

namespace model {
class TArc;
class TCustomZone;
} // namespace model

namespace cam {

using foundation::TPoint;
using model::TFormatGerber;
using model::TParamGerber;

class TSortieGerber {
public:
    TSortieGerber() : TSortieGerber(TParamGerber{}, TPoint{}) {}
    TSortieGerber(const TParamGerber& param, TPoint origine);

    const TParamGerber& Param() const { return param_; }
    TPoint Origine() const { return origine_; }

    // (P.X − Origine.X, −(P.Y − Origine.Y)): board Y grows downward.
    TPoint PointGerber(TPoint p) const;
    // "X" + x + "Y" + y of the Gerber point, both always present.
    std::string TexteXY(TPoint p) const;
    // One coordinate of a Gerber point in the run's format: the text of
    // TexteCoordGerber, written straight into the line.
    std::string TexteCoord(double v) const;
    void AjouterCoord(std::string& ligne, int32_t v) const;
    // "G54D" + code + "*" for RS-274X, "D" + code + "*" for RS-274D.
    static void Selectionner(TFormatGerber format, int code, TLignesGerber& l);

    // Aperture select, then a D02/D01 pair; a zero-length draw is a D03
    // flash at its point.
    void EcrireA1A2(TFormatGerber format, TPoint a1, TPoint a2, TLignesGerber& l, int code) const;
    // Aperture select, then a D03 flash at the point.
    void Flasher(TFormatGerber format, TPoint p, TLignesGerber& l, int code) const;
    // RS-274D hole file: "D" + code, a move to the point, "D03*".
    void FlasherTrou(TPoint p, TLignesGerber& l, int code) const;
    // "D" + code, then the arc as chords of at most 2.5°, ending exactly on
    // its end point; an end angle equal to the start draws a full turn.
    void EcrireArc(const model::TArc& arc, TLignesGerber& l, int code) const;
    // A region: "G36*", the outline closed on its first point, "G37*".
    void EcrireZone(const std::vector<TPoint>& points, TLignesGerber& l) const;

private:
    // The longest coordinate of the gd form: a sign and 18 digits.
    static constexpr int kLongueurCoord = 20;
    // The coordinate in the gd form written at p, and the end of what it
    // wrote; nullptr where only TexteCoordGerber writes it (another form, a
    // zero, a value beyond the digits).
    char* CoordRapide(char* p, int32_t v) const;
    // TexteXY(p) + fin as a line of l.
    void EcrireXY(TLignesGerber& l, TPoint p, std::string_view fin) const;

    TParamGerber param_;
    TPoint origine_;
    // The gd form: the unit's divisor and 10^D.
    double diviseur_ = 1;
    double echelle_ = 1;
    int64_t limite_ = 1;
    double limiteReelle_ = 1;
    // 10^(D − 2) in millimetres with D >= 2; 0 otherwise.
    int64_t multiple_ = 0;
    // The "X…Y…" text of the last point written, when it took the quick
    // form (longueurXY_ 0: none).
    mutable TPoint pointXY_;
    mutable char xy_[2 * kLongueurCoord + 8] = {};
    mutable std::size_t longueurXY_ = 0;
};

// The points of an arc as the writer draws it, in board units.
std::vector<TPoint> PointsArcGerber(TPoint centre, double rayon, double debut, double fin);

} // namespace cam
