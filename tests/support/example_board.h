// The example board the programs install: a NE555 blinker on a 58 x 41 mm
// board, built through the model from the installed footprints (two made
// here: the supply terminal and the LED), routed on both faces, with a
// copper-side ground plane computed by the board's own plane computation
// and silkscreen texts. kv_ecrire_exemple writes it; a test checks that the
// shipped file is what it writes.
#pragma once

#include "model/board_document.h"

#include <memory>
#include <string>

namespace test_support {

// The board, its footprints read from dossierEmpreintes (data/footprints),
// its plane computed (the connectivity service must be registered).
std::unique_ptr<model::TVardo> ConstruireExemple(const std::string& dossierEmpreintes);

} // namespace test_support
