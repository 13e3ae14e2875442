// The ".cps" picture format of the program's open dialogs: the footprint of
// the file under the cursor, drawn by TPrevue_CPS on white.
#pragma once

#include <QImage>
#include <QSize>

#include <string>

namespace footprint {

// The picture of the ".cps" file in a box of that size; none for a file
// without objects or one that does not read.
QImage ApercuCPS(const std::string& chemin, QSize taille);
// Registers the format "cps" ("Rividuzov Korvalin") for the open dialogs.
void EnregistrerPrevueCPS();

} // namespace footprint
