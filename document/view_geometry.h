// Screen and document coordinates of a document window, without widgets:
// the scale of a pitch, the snapping of a pixel to the grid, the zoom limits,
// the scroll ranges, the ring of the last views, the wheel's kept centre, the
// texts of the cursor coordinates, the page on the screen, the grid layout
// and the frame of a turned text.
//
// Document units are hundredths of a millimetre, Y growing downwards; zoom 1
// shows 2.54 mm (254 units) as 10 pixels.
#pragma once

#include "foundation/types.h"
#include "model/board_declarations.h"
#include "model/board_file.h"
#include "platform/graphics_types.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace model {
class T1Feuille;
}

namespace document {

using platform::TPoint;

// Zoom limits of the window.
inline constexpr double kZoomFenetreMin = model::kZoomMin;
inline constexpr double kZoomFenetreMax = model::kZoomMax;

// What the conversions need of the window.
struct TVueEcran {
    double Zoom = 1;
    int32_t H = 0; // horizontal scroll position
    int32_t V = 0; // vertical scroll position
    double Accro = 254;
    double PasGrille = 254;
    bool Flottante = false;
    TPoint Origine1{};
};

// Nearest integer, halves to the even neighbour.
int32_t ArrondiPair(double x);

// Pixels of a document length: Round(l × 10 × zoom / 254).
int32_t LongueurEcran(double zoom, double l);
TPoint CircuitVersEcran(const TVueEcran& v, TPoint p);
// The pixel (x, y) as a document point snapped by kind: 0 the snap step, 2 the
// grid step, 3 1000, 4 none, 6 254; any other kind is kind 0.
TPoint EcranVersCircuit(const TVueEcran& v, int32_t x, int32_t y, int genre);

// Pixels of one pitch.
int CalculerPas(double zoom);
bool ZoomAdmis(double z);
// The step of the scroll bars: five pitches, between 1 and 32767.
int IncrementDefilement(double zoom);
// The scroll ranges: the page in pixels plus 6 pitches each way.
TPoint PlagesDefilement(TPoint dimPage, int pas);

// The last three views, the newest first, and how far "back" has gone.
struct TAnneauVues {
    model::TVP VP0, VP1, VP2;
    int IndexVP = 0;
    void Memoriser(model::TVP vue);
    // The previous view (VP1, then VP2); none after that.
    std::optional<model::TVP> Precedente();
};

// The centre that successive wheel notches in one direction zoom about.
struct TCentreMolette {
    // Set by a press on the surface or its scroll bars and by a mode change.
    bool VueChangee = true;
    int DernierDelta = 0;
    // True when the notch must take a new centre; remembers the delta.
    bool NouveauCentre(int delta);
};
// The zoom after one wheel notch; a factor of 0 is first replaced by
// defaut (in kzoom, which is the options' value).
double ZoomMolette(double zoom, int delta, double& kzoom, double defaut);

// The unit the "Unité" button goes to next: mm, cm, grid steps, mm again;
// another unit stays.
foundation::TUnite UniteSuivante(foundation::TUnite unite);

// A length in pitches and fractions of the snap step: "1+1/2 pas".
std::string TexteEnPas(double l, double accro);
// A distance in the window's unit ("" for units without a text).
std::string TexteEcart(int32_t d, foundation::TUnite unite, double accro);
// The cursor pixel within the margins (edges included).
bool DansMarges(const model::TPageEcran& p, int32_t x, int32_t y);

// The sheet on the screen, placed at document point (762, 762).
model::TPageEcran CalculerPageEcran(const TVueEcran& v, const model::T1Feuille& f);

// Where the grid and the rulers' major marks lie on the screen.
struct TGrilleEcran {
    double g = 2;    // grid pitch in pixels, at least 2
    int32_t M = 254; // major step of the rulers in document units
    TPoint A{};      // anchor pixel
    TPoint Debut{};  // document point of the anchor
    int i0 = 0, NbColonnes = 0;
    int j0 = 0, NbLignes = 0;
    int32_t Colonne(int i) const;
    int32_t Ligne(int j) const;
};
TGrilleEcran CalculerGrille(const TVueEcran& v, int indexGrille, int32_t largeur, int32_t hauteur,
                            TPoint pageA2);
// The labels of one ruler's major marks: the marks start at document coordinate
// debut and are pas units apart; origine is the first origin's coordinate.
std::vector<std::string> LibellesRegle(int32_t debut, int32_t M, int nb, double espacement,
                                       int32_t origine, foundation::TUnite unite);

// The four corners of a text's frame: anchor, unturned width and height,
// angle in degrees, alignment (0 left, 2 right, 6 centre).
std::array<TPoint, 4> CalculerCadreTexte(TPoint ancre, int32_t w, int32_t h, double angle,
                                         int alignement);

} // namespace document
