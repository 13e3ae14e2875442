/*
 * Pairs action names with picture names in one constant table and hands that table, with the
 * frame, to the document kit, which does the actual placing. A row takes its picture either from
 * the second column or from the third, and the other one stays null. Nothing is kept between
 * calls: the table is read-only and the frame comes from the caller.
 */
#include "board/editor/bar_icons.h"

#include "document/ui/program_icon.h"

#include <QWidget>

namespace editor {

namespace {

// The second column holds names in the style of the freedesktop icon themes, the third the
// program's own picture names. In {"BtnZoomZone", "zoom-in", nullptr} the picture comes from the
// second column, in {"BtnFace", nullptr, "face"} from the third. The names are plain strings, so
// the compiler does not notice when an action is renamed and its row is not.
constexpr document::TIconeAction kIcones[] = {
    {"MenuNouveau", "document-new", nullptr},
    {"MenuOuvrir", "document-open", nullptr},
    {"MenuSauver", "document-save", nullptr},
    {"MenuImprimer", "document-print", nullptr},
    {"MAnnuler", "edit-undo", nullptr},
    {"MenuCopierBloc", "edit-copy", nullptr},
    {"MenuCouperBloc", "edit-cut", nullptr},
    {"MenuCollerBloc", "edit-paste", nullptr},
    {"MenuFAOPercage", nullptr, "percage"},
    {"MenuFAOGerber", nullptr, "gerber"},
    {"MenuFAOUsinage", nullptr, "usinage"},
    {"MenuIsoTrajetCentral", nullptr, "trajet_central"},
    {"MenuIsoCuivreEnleve", nullptr, "cuivre_enleve"},
    {"MenuFAOBMPJPG", nullptr, "image"},
    {"MenuFAOExporterDXF", nullptr, "dxf"},
    {"BtnAccroGrilleLigne", nullptr, "grille_lignes"},
    {"BtnGrilleFlottante", nullptr, "grille_flottante"},
    {"BtnRegles", nullptr, "regles"},
    {"BtnRafraichir", "view-refresh", nullptr},
    {"BtnZoomZone", "zoom-in", nullptr},
    {"BtnVuePr", "go-previous", nullptr},
    {"BtnVueEntier", "zoom-fit-best", nullptr},
    {"BtnMain", nullptr, "main"},
    {"BtnCoucheVisible", nullptr, "couches"},
    {"BtnFace", nullptr, "face"},
    {"BtnDeplacer", nullptr, "deplacer"},
    {"BtnSupprimer", "edit-delete", nullptr},
    {"BtnModifier", "document-properties", nullptr},
    {"BtnDetection", nullptr, "detection"},
    {"BtnRenseigner", "dialog-question", nullptr},
    {"BtnInfo", "dialog-information", nullptr},
    {"BtnOrigine", nullptr, "origine"},
    {"BtnPisteNew", nullptr, "piste"},
    {"BtnAngleInserer", nullptr, "angle"},
    {"BtnChangerLargeur", nullptr, "largeur"},
    {"BtnBlockCopier", nullptr, "bloc_copier"},
    {"BtnBlockDeplacer", nullptr, "bloc_deplacer"},
    {"BtnBlockSupprimer", nullptr, "bloc_supprimer"},
    {"BtnBlockEcrire", nullptr, "bloc_sauver"},
    {"BtnBlockOuvrir", nullptr, "bloc_ouvrir"},
    {"BtnAnalyseDRC", nullptr, "drc"},
    {"BtnNouveauComposant", nullptr, "composant"},
    {"BtnChercherComposant", "edit-find", nullptr},
    {"BtnNewRC", nullptr, "rc"},
    {"BtnNewPa", nullptr, "pastille"},
    {"BtnTexte", "insert-text", nullptr},
    {"BtnBordureNew", nullptr, "bordure"},
    {"BtnNewCarte", nullptr, "carte"},
    {"BtnZoneNew", nullptr, "plan"},
    {"BtnLogo", "insert-image", nullptr},
    {"BtnGuideNew", nullptr, "connexion"},
    {"BtnGuideRouter", nullptr, "router"},
    {"BtnCheveluTous", nullptr, "chevelu_tous"},
    {"BtnCheveluRien", nullptr, "chevelu_rien"},
    {"BtnCheveluNonR", nullptr, "chevelu_non_routees"},
    {"BtnCheveluComposant", nullptr, "chevelu_composant"},
    {"BtnCheveluReseau", nullptr, "chevelu_reseau"},
    {"BtnCheveluMarquer0", nullptr, "chevelu_marquer0"},
    {"BtnCheveluMarquer1", nullptr, "chevelu_marquer1"},
    {"BtnCoteCuivre", nullptr, "cote_cuivre"},
    {"BtnCoteComposant", nullptr, "cote_composant"},
    {"BtnCoteCuivreContour", nullptr, "cote_cuivre_contour"},
    {"BtnCoteComposantContour", nullptr, "cote_composant_contour"},
    {"BtnChamps", nullptr, "champs"},
    {"BtnUnite", nullptr, "unite"},
};

} // namespace

void PoserIconesBarres(QWidget& cadre) {
    // The array goes over whole, without a separate count, so a new row needs no other change
    // here. The prefix names the kit's two-argument function, not this one.
    document::PoserIconesBarres(cadre, kIcones);
}

} // namespace editor
