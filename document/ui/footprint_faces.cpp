/*
 * Shows a footprint's face by checking the one radio button that stands for it.
 */
#include "document/ui/footprint_faces.h"

#include <QRadioButton>

namespace document {

void CocherFace(model::TFace face, QRadioButton* normal, QRadioButton* cu, QRadioButton* co,
                QRadioButton* mixte) {
    switch (face) {
    case model::TFace::fCu:
        cu->setChecked(true);
        break;
    case model::TFace::fCo:
        co->setChecked(true);
        break;
    case model::TFace::fMixte:
        mixte->setChecked(true);
        break;
    // Takes fCuCo and any value not listed above, so a button is checked whatever the face.
    default:
        normal->setChecked(true);
        break;
    }
}

} // namespace document
