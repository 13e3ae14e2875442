// The apertures of one Gerber run: their D codes, their definition lines
// (RS-274X AD lines, RS-274D aperture list lines), and the four aperture
// macros of the shapes the standard apertures cannot draw (rounded
// rectangle, off-centre rectangle, the "+" and "x" thermal reliefs).
#pragma once

#include "foundation/types.h"
#include "model/board_declarations.h"
#include "model/pad.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace cam {

using foundation::TPoint;
using model::TDimPastille;
using model::TFormatGerber;
using model::TForme;
using model::TParamGerber;

// The options of a run that change the definition lines.
struct TOptionsApertures {
    // No hole modifier in any aperture (the pads' drills are ignored).
    bool SansDTP = false;
    // The non-standard macro prefix "X0X0" in place of "0X0".
    bool InclureX = false;
};

class TAperture {
public:
    TFormatGerber Format = TFormatGerber::gerberX;
    TForme Forme = TForme::fRonde;
    // The clearance shape of a thermal relief, the pad shape again for pads,
    // FIgnore otherwise.
    TForme FormeFT = TForme::FIgnore;
    int Dcode = 0;
    // Width and height in board units.
    double X = 0;
    double Y = 0;
    // Hole size (0: none); the spoke width of a thermal relief.
    double DT = 0;
    // Offset of the copper from the flash point, Gerber axes (Y up).
    TPoint Dec;
    // A clearance flashed with clear polarity: its macro has no hole
    // primitive, which some readers apply to the whole layer there.
    bool Degagement = false;

    // The shape's name in this aperture's format (empty when it has none).
    std::string NomForme() const;
    // The RS-274X definition line or the RS-274D list line; sizes in the
    // run's unit, always written as decimals.
    std::string EcrireFichier(const TParamGerber& param, const TOptionsApertures& options) const;
};

// The shape name of the RS-274X definitions or of the RS-274D list.
std::string NomFormeAperture(TFormatGerber format, TForme forme, bool degagement = false);
// The offset of the off-centre shapes: 0.4 of the width or the height toward
// the copper; (0, 0) for every other shape.
TPoint DecalageAperture(TForme forme, double largeur, double hauteur);

// The apertures of one run in creation order, found again by hashing their
// fields (exact equality of the values). A run uses one numbering only.
class TListeApertures {
public:
    void Vider();
    int Count() const { return static_cast<int>(items_.size()); }
    const std::vector<TAperture>& Items() const { return items_; }

    // RS-274D: same shape, width and height; codes D10 to D19, then D70 up.
    int ApertureD(TForme forme, double hauteur, double largeur);
    int ApertureD(const TDimPastille& dim);
    // RS-274X: same shapes, sizes, hole and offset; codes D10 up, no gap.
    int ApertureX(TForme forme, TForme formeFT, double dt, double hauteur, double largeur,
                  bool degagement = false);
    int ApertureX(const TDimPastille& dim, double trou);

    // The definition lines of all apertures, in creation order.
    std::vector<std::string> LignesDefinition(const TParamGerber& param,
                                              const TOptionsApertures& options) const;
    // The ".app" file: one RS-274D list line per aperture; written to a
    // temporary name renamed when complete.
    void EcrireListeApertures(const std::string& chemin, const TParamGerber& param) const;

private:
    struct Cle {
        TForme Forme;
        TForme FormeFT;
        double X;
        double Y;
        double DT;
        TPoint Dec;
        bool Degagement = false;
        bool operator==(const Cle&) const = default;
    };
    struct HachageCle {
        std::size_t operator()(const Cle& c) const;
    };
    int Chercher(const Cle& cle, TFormatGerber format);

    std::vector<TAperture> items_;
    std::unordered_map<Cle, int, HachageCle> index_;
    // The key found last and its item (-1: none).
    Cle derniereCle_{};
    int dernier_ = -1;
};

// Which macros a run needs, and whether their hole primitive is written.
struct TMacroGerber {
    int NbPastPb = 0;
    bool AvecTrou = false;
    bool PastRA = false;
    bool PastRE = false;
    bool PastFT1 = false;
    bool PastFT2 = false;
    // The hole-less macros of clearances, needed when AvecTrou is set.
    bool PastRADeg = false;
    bool PastREDeg = false;
};

// One macro definition, one line per row. The thermal reliefs have dark
// spokes, flashed over their clearance.
std::vector<std::string> MacroPASTRA(bool avecTrou);
std::vector<std::string> MacroPASTRE(bool avecTrou);
std::vector<std::string> MacroPASTFTUN(bool avecTrou);
std::vector<std::string> MacroPASTFTDEUX(bool avecTrou);
// An elliptic pad of RS-274X: its own macro "PASTELI" + D code, the outline
// of the ellipse with its vertices on it, the chords within 1 µm of it (one
// outline, or fans from the centre for large pads), then the hole ($1) when
// trou.
std::vector<std::string> MacroEllipse(const TAperture& a, const TParamGerber& param, bool trou);
int NombreSommetsEllipse(double largeur, double hauteur);
// The macros the run needs in file order: PASTFTDEUX, PASTFTUN, PASTRE,
// PASTRA, then the clearance forms PASTREDEG and PASTRADEG.
std::vector<std::string> LignesMacros(const TMacroGerber& macro);

} // namespace cam
