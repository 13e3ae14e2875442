// The value tables of the board window, shared by the main frame's lists:
// grid and snap steps (hundredths of a millimetre), their list texts, the
// track widths and the zoom steps. The user's own values (the options'
// AGLPerso record) fill the last entries of each table.
#pragma once

#include "model/board_options.h"

#include <array>
#include <string>
#include <vector>

namespace editor {

// Steps 0 to 12 of both the grid and the snap lists.
inline constexpr std::array<double, 13> kPasCommuns{254, 127, 63.5, 31.75, 15.875, 7.9375, 3.96875,
                                                    500, 200, 100,  50,    25,     10};
inline constexpr std::array<const char*, 13> kTextesPasCommuns{
    "1 pas", "1/2 pas", "1/4 pas", "1/8 pas", "1/16 pas", "1/32 pas", "1/64 pas",
    "5 mm",  "2 mm",    "1 mm",    "0.5 mm",  "0.25 mm",  "0.1 mm"};
// The zoom steps of the "Zoom" list.
inline constexpr std::array<double, 9> kZooms{0.2, 0.5, 0.8, 1, 1.5, 2, 4, 6, 8};
inline constexpr int kNbGrille = 15;
inline constexpr int kNbAccro = 16;
inline constexpr int kNbLargeur = 27;

// Grid step of index 0 ... 14 (13 and 14: Grille1, Grille2).
double PasGrilleIndex(int index, const model::TAGLPerso& perso);
// Snap step of index 0 ... 15 (13: 1, 14 and 15: Accro1, Accro2).
double AccroIndex(int index, const model::TAGLPerso& perso);
// Track width of index 0 ... 26 (25 and 26: Largeur1, Largeur2 rounded).
int LargeurIndex(int index, const model::TAGLPerso& perso);
// The texts of the three lists, in index order.
std::vector<std::string> TextesGrille(const model::TAGLPerso& perso);
std::vector<std::string> TextesAccro(const model::TAGLPerso& perso);
std::vector<std::string> TextesLargeur(const model::TAGLPerso& perso);
// The index of the zoom in kZooms; -1 when it is not a table value.
int IndexZoom(double zoom);
// The zoom list's caption: "x " + the zoom with one decimal below 10 and
// none from 10 on, trailing zeros removed.
std::string TexteZoom(double zoom);

} // namespace editor
