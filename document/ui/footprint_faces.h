// What the footprint library dialogs share besides their search
// (foundation/footprint_search.h): the placement radio buttons that show
// a footprint's face.
#pragma once

#include "model/pad.h"

class QRadioButton;

namespace document {

// Checks the button of the face: fCuCo normal, fCu and fCo surface mount on
// that side, fMixte mixed.
void CocherFace(model::TFace face, QRadioButton* normal, QRadioButton* cu, QRadioButton* co,
                QRadioButton* mixte);

} // namespace document
