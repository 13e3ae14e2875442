// What the main frame draws itself: the 20 cursors of the editing modes
// (slots 5 to 24, by their names) and the start screen shown on the empty
// frame.
#pragma once

#include <QCursor>

#include <string>

class QPainter;
class QSize;

namespace editor {

inline constexpr int kPremierCurseur = 5;
inline constexpr int kDernierCurseur = 24;

// The name of slot n ("OK" 5 ... "SUPRIMER" 24); empty outside 5 ... 24.
std::string NomCurseur(int n);
// The cursor of slot n (the arrow outside 5 ... 24). The cursors are drawn
// once, on first use.
const QCursor& Curseur(int n);

// The start screen on an area of that size: grey $808080, the program name
// and the version text each written three times (white, black, workspace
// colour), then the seven lines of author and contact texts.
void PeindreEcranAccueil(QPainter& p, const QSize& taille, const std::string& version);

} // namespace editor
