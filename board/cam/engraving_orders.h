// The engraving order file and the parameter line: the text forms of an
// order list (TListOrdre, whose methods EcrireFichier, LireFichier,
// EcrireParamCalcul, LireParamCalcul, CreerTXT and CalculerTaille live in
// engraving_orders.cpp) and of the calculation parameters.
#pragma once

#include "board/cam/isolation_milling.h"

#include <string>
#include <string_view>

namespace cam {

// The first line of an order file.
inline constexpr std::string_view kMagicOrdre = "<< Ordre Marvole >>";

// Twelve fields, each followed by "·": Face, NbCoteCercle, Methode, NbCote,
// NvOptimisation, Largeur, Diametre_G, Diametre_D, ACtInterieur, then three
// reserved "0".
std::string EcrireLigneParametres(const TParamCalcul& p);
// A line of fewer than nine fields gives the built-in defaults. A field that
// is not an integer, or a side, end method or order outside its list, raises
// EConversion and leaves p as it was.
void LireLigneParametres(std::string_view ligne, TParamCalcul& p);

// "A1.X·A1.Y·A2.X·A2.Y·Nature·0·"
std::string EcrireLigneOrdre(const TOrdre& o);

} // namespace cam
