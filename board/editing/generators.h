// The geometry of the three footprint and copper generators of the board
// editor: the two-pad resistor or capacitor footprint, the row and the
// circle of single pads, and the square spiral coil. Plain functions over
// the model, so the dialogs only read their entries and call them.
#pragma once

#include "model/component.h"
#include "model/pad_series.h"

#include <cstdint>
#include <string>
#include <vector>

namespace model {
class TVardo;
}

namespace dialogs {

// ---- Resistor and capacitor footprint

enum class TMode106 { CRect, CRadial, CAxial, RRect, RVert, nul };

// The model chosen by the radio buttons: resistance or capacitor, and the
// shape 0 "Rectangulaire", 1 "Axiale", 2 "Radiale"/"Verticale". A resistor
// has no rectangular shape: it is read as axial.
TMode106 Mode106Selon(bool resistance, int forme);

// Half-lengths in 1/100 mm from the entries in steps of 2.54 mm.
struct TDimensions106 {
    int32_t Hc = 508; // half width of the rectangle
    int32_t Vc = 254; // half height of the rectangle
    int32_t Hp = 508; // half the pad spacing
    int32_t Rd = 508; // radius of the round outlines
};
TDimensions106 Dimensions106(double horizontale, double verticale, double ecartement);

// Rebuilds the footprint: its contours and arcs freed, pad 1 at (-Hp, 0)
// and pad 2 at (Hp, 0) (copies of the model pad's shapes), the origin at
// (0, 0), then the outline of the model.
void ConstruireRC(model::TComposant& c, const model::TPastille& modele, TMode106 mode,
                  const TDimensions106& d);

// The names of the footprint made (file name, type, designator) and field
// 1's offset below the origin.
struct TNoms106 {
    std::string NomFichier;
    std::string NomType;
    std::string Designation;
    int32_t DecalageChamp1 = 0;
};
TNoms106 Noms106(TMode106 mode, const TDimensions106& d);

// "[ 4 pas ]" for the spacing; "[ 4 x 2 pas ]" or "[ 4 pas ]" for the outline.
std::string LabelP106(const TDimensions106& d);
std::string LabelC106(TMode106 mode, const TDimensions106& d);

// ---- Rows and circles of pads

// The model pad before any is stored: number 1, name "1", square
// 1.50 mm on both sides, drill round 0.80 mm.
model::TPastille ModelePastilleDefaut();

// The positions and overlap tests of rows and circles of pads are the
// model's, shared with the footprint designer's generators.
using model::ChevauchementCercle;
using model::ChevauchementLigne;
using model::PositionsCercle;
using model::PositionsLigne;

struct TChampsSerie {
    std::string Nom;
    bool NomVisible = true;
    bool Incrementer = true;
    std::string Valeur;
    bool ValeurVisible = false;
};
// Appends one single-pad component per position, built from a copy of the
// model pad with its outline; designators advance along the series when
// asked ("JP1", "JP2", ...).
void AjouterSeriePastilles(model::TVardo& vd, const model::TPastille& modele,
                           model::TFormeContour formeContour, bool avecContour,
                           const std::vector<model::TPoint>& positions, const TChampsSerie& champs);

// ---- Square spiral coil (lengths in mm)

struct TSelf {
    bool Possible = false;
    int N = 0;
    double NanoHenry = 0;
};
TSelf CalculerSelf(double dext, double dint, double e, double l);
// "Nombre de spire: 8" and "Valeur self: 0.869 µH ou 868.855 nH"
// ("calcul impossible" for both when the outer side is not the larger).
std::string LabelSpires(const TSelf& s);
std::string LabelValeurSelf(const TSelf& s);
// Appends the spiral's tracks on the copper side from the board's origin 1;
// returns the number of segments added (4 per turn).
int GenererSelf(model::TVardo& vd, double dext, double dint, double e, double l);

} // namespace dialogs
