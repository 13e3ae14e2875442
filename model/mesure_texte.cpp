/*
 * Keeps the installed measuring routine in one static shared by the whole program and scales the
 * width it returns to the font's height.
 */
#include "model/mesure_texte.h"

#include "foundation/checked.h"

#include <utility>

namespace model {

namespace {

TMesureurTexte& Mesureur() {
    static TMesureurTexte mesureur;
    return mesureur;
}

} // namespace

TMesureurTexte DefinirMesureurTexte(TMesureurTexte mesureur) {
    return std::exchange(Mesureur(), std::move(mesureur));
}

TPoint CalculerTailleTexte(std::string_view texte, const TPolice& police) {
    const TMesureurTexte& mesureur = Mesureur();
    if (!mesureur)
        return {0, 0};
    const TMesureTexte m = mesureur(texte, police.Nom, police.Style, kHauteurMesure);
    // Negated so that a NaN height is refused as well as zero.
    if (!(m.Hauteur > 0))
        return {0, 0};
    return {foundation::Arrondi(m.Largeur * police.Haut / m.Hauteur), police.Haut};
}

} // namespace model
