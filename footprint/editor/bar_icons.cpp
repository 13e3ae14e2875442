/*
 * Ties the names of the frame's bar actions to their pictures and leaves the setting of the icons
 * to the document module's function of the same name.
 */
#include "footprint/editor/bar_icons.h"

#include "document/ui/program_icon.h"

#include <QWidget>

namespace footprint {

namespace {

// A row has an action's name and one picture name, in the second or the third place, with nullptr
// in the other. The second place holds names from the freedesktop icon naming standard, such as
// document-new; the third holds names outside it, such as grille_lignes. The action names are
// plain strings that the compiler cannot check, so renaming an action in the frame calls for the
// same change here.
constexpr document::TIconeAction kIcones[] = {
    {"MenuNouveau", "document-new", nullptr},
    {"MenuOuvrir", "document-open", nullptr},
    {"MenuSauver", "document-save", nullptr},
    {"MenuImprimer", "document-print", nullptr},
    {"MenuAnnuler", "edit-undo", nullptr},
    {"MenuCouper", "edit-cut", nullptr},
    {"MenuCopier", "edit-copy", nullptr},
    {"MenuColler", "edit-paste", nullptr},
    {"BtnRotation90", nullptr, "rotation"},
    {"BtnListeObjet", nullptr, "liste_objets"},
    {"BtnCarac", nullptr, "caracteristiques"},
    {"BtnChamp", nullptr, "champs"},
    {"BtnPlacement", nullptr, "placement_cms"},
    {"BtnRafraichir", "view-refresh", nullptr},
    {"BtnTrous", nullptr, "trous"},
    {"BtnVueEntier", "zoom-fit-best", nullptr},
    {"BtnVuePrecedente", "go-previous", nullptr},
    {"BtnRegles", nullptr, "regles"},
    {"BtnNumeros", nullptr, "numeros"},
    {"BtnGrilleLigne", nullptr, "grille_lignes"},
    {"BtnGrilleFlottante", nullptr, "grille_flottante"},
    {"BtnZoomZone", "zoom-in", nullptr},
    {"BtnMain", nullptr, "main"},
    {"BtnContour", nullptr, "contour"},
    {"BtnArc", nullptr, "arc"},
    {"BtnZone", nullptr, "contour_ferme"},
    {"BtnAngle", nullptr, "angle"},
    {"BtnTexte", "insert-text", nullptr},
    {"BtnPastille", nullptr, "pastille"},
    {"BtnCercle", nullptr, "cercle"},
    {"BtnOrigineR", nullptr, "origine"},
    {"BtnOrigineC", nullptr, "origine_empreinte"},
    {"BtnDeplacer", nullptr, "deplacer"},
    {"BtnEffacer", "edit-delete", nullptr},
    {"BtnDetection", nullptr, "detection"},
    {"BtnModifier", "document-properties", nullptr},
    {"BtnRenumeroter", nullptr, "renumeroter"},
    {"BtnBlocCopier", nullptr, "bloc_copier"},
    {"BtnBlocDeplacer", nullptr, "bloc_deplacer"},
    {"BtnBlocSupprimer", nullptr, "bloc_supprimer"},
    {"BtnUnite", nullptr, "unite"},
};

} // namespace

void PoserIconesBarres(QWidget& cadre) {
    document::PoserIconesBarres(cadre, kIcones);
}

} // namespace footprint
