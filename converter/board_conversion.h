// The conversion of a version-4 board into a version-5 board, and the
// converter's ".kv5" writer.
#pragma once

#include "converter/footprint_conversion.h"
#include "converter/v4_board.h"
#include "model/board_document.h"

#include <memory>
#include <string>

namespace converter {

// The display state a converted board opens with: the copper, component and
// silkscreen faces and every display flag on; zoom 1, indexes 0.
model::TCVis VisibiliteConvertie();

// A new board; `nouveauFichier` is its file name.
std::unique_ptr<model::TVardo> ConvertirVardo(const v4::TVardo& ancien,
                                              const std::string& nouveauFichier,
                                              const TOptionsConversion& options);

// The lines of the converter's ".kv5": its header, twelve display bytes,
// the background line of six fields, the component blocks, the planes only
// when not empty, outline pieces without their width, no logos.
foundation::TStringList LignesFichierVardo(const model::TVardo& vd);
// Written whole to the board's file name.
void EcrireFichierVardo(const model::TVardo& vd);

// Reads the ".kv3", converts it and writes the ".kv5" beside it; nothing is
// written on an error. The path written.
std::string ConvertirFichierKv3(const std::string& source, const TOptionsConversion& options);

} // namespace converter
