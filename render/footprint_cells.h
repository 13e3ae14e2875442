// The footprint cells of the library browsers: every footprint of a list
// fitted into a square cell of a grid, with its border, the name under it
// and an optional grid of its own, on the screen and on paper; and the
// 2.54 mm grid laid under a single footprint.
#pragma once

#include "foundation/types.h"
#include "model/component.h"
#include "render/drawing.h"

#include <cstdint>
#include <string>

namespace render {

using foundation::TModeGrille;

// The zoom (percent) of a footprint of that exact box in a square cell of
// cote pixels: the cell over the box in each direction (5.0 for a direction
// without extent), at most a third of the cell, then times 0.8, never below
// 0.001.
double ZoomCellule(const TTaille& boite, int32_t cote);

// The cell of a grid of n cells per row over an area largeur pixels wide,
// scrolled down by defilement pixels, under the area point (x, y); -1 for
// none (no cell per row, a point off the grid or beyond the nombre cells).
int CelluleSous(int32_t x, int32_t y, int32_t defilement, int32_t largeur, int n, int nombre);

// The place of cell k: its top-left corner in a grid of n per row with
// cells of cote pixels.
TPoint CoinCellule(int k, int n, int32_t cote);

// How the cells look.
struct TStyleCellule {
    // The bottom and right edges; drawn before the footprint (screen) or
    // after it (paper).
    TColor Bordure = 0x000080;
    int32_t LargeurBordure = 1;
    bool BordureApres = false;
    // An empty footprint crossed out in red with "[ vide ]".
    bool MarqueVide = true;
    // The cell's own 2.54 mm grid anchored on pad 1.
    bool GrilleIndividuelle = false;
    // The footprint's origin mark.
    bool Origine = false;
    // Character height of the name, pixels.
    int32_t HauteurNom = 12;
};

// The footprint in the square cell of cote pixels whose top-left corner is
// (x, y): the footprint is centred in the cell at its cell zoom (moved, so
// it is the caller's working copy), drawn by etat (whose zoom and offsets
// are set here), and the name (when not empty) written centred 2 pixels
// below the cell's top. Returns the zoom used.
double DessinerCellule(Canvas& canvas, TEtatDessin etat, model::TComposant& composant, int32_t x,
                       int32_t y, int32_t cote, const TStyleCellule& style, const std::string& nom);

// The screen colours of the footprint viewers: the board program's first 16
// defaults, with the outline (5), pad (6) and pad number (10) colours given.
TJeuCouleurKV CouleursVisualiseur(TColor contour, TColor pastille, TColor numero);

// The grid of 2.54 mm anchored on the footprint origin (board units) over an
// area of largeur x hauteur pixels at zoom: lines (solid or dotted) or one
// pixel at every crossing; nothing when a step is 2 pixels or less.
void DessinerGrilleEmpreinte(Canvas& c, int32_t largeur, int32_t hauteur, TPoint origine,
                             double zoom, TModeGrille mode, TColor couleur, TColor couleurPoint);

// Text centred horizontally on cx, its top at y, over a clear brush.
void TexteCentreEnHaut(Canvas& c, int32_t cx, int32_t y, const std::string& texte);

} // namespace render
