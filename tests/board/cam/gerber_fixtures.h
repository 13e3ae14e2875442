// Small boards of the Gerber export tests, built object by object, and the
// fixed text metrics and stroke font their texts are written with.
#pragma once

#include "model/board_document.h"
#include "model/mesure_texte.h"

#include <memory>
#include <string>

namespace cam_test {

// Texts measure 600 units a character for a height of 1000 while alive.
class MesureFixe {
public:
    MesureFixe();
    ~MesureFixe();
    MesureFixe(const MesureFixe&) = delete;
    MesureFixe& operator=(const MesureFixe&) = delete;

private:
    model::TMesureurTexte ancien_;
};

// A stroke font of the letters A, B, U, 1 and 2, written into the folder.
std::string EcrirePoliceTest(const std::string& dossier);

// Through pads, surface-mount pads, a via, tracks (one of zero length), a
// contour, an arc, a drawing zone, fields and board texts; 30 × 20 mm, its
// Gerber origin at the bottom left corner.
std::unique_ptr<model::TVardo> CarteSimple();
// Ground planes of the three kinds, thermal reliefs, off-centre, rounded,
// hexagonal and octagonal pads, a text on an opaque background.
std::unique_ptr<model::TVardo> CartePlans();
// An outline and nothing else.
std::unique_ptr<model::TVardo> CarteVide();

} // namespace cam_test
