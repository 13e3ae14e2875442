/*
 * Shows a footprint's face by checking one of four radio buttons; a face other than fCu, fCo or
 * fMixte, such as fCuCo, falls to the normal one.
 */
#include "board/dialogs/footprint_library.h"

#include <QRadioButton>

namespace dialogs {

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
    default:
        normal->setChecked(true);
        break;
    }
}

} // namespace dialogs
