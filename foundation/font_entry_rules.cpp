/*
 * Decides how a font is labelled, how its height steps and how the preview grid is spaced, with
 * nothing kept between calls. The caller chains the results: a label's case is chosen first and
 * then turned into text, and a grid step is chosen, scaled to pixels, then tested for visibility.
 */
#include "foundation/font_entry_rules.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"

namespace foundation {

TCasEtiquettePolice CasEtiquettePolice(const TPolice&, bool sansInfoFontColor, bool installee) {
    // This test comes first, so without colour information a missing font is not reported.
    if (sansInfoFontColor)
        return TCasEtiquettePolice::SansInfoCouleur;
    return installee ? TCasEtiquettePolice::Installee : TCasEtiquettePolice::NonInstallee;
}

std::string TexteEtiquettePolice(const TPolice& police, TCasEtiquettePolice cas) {
    switch (cas) {
    case TCasEtiquettePolice::SansInfoCouleur:
        return "[ " + TextePoliceSansCouleur(police) + " ]";
    case TCasEtiquettePolice::Installee:
        return TextePolice(police);
    case TCasEtiquettePolice::NonInstallee:
        break;
    }
    if (IsTexteVide(police.Nom))
        return "Police non définie (vide)";
    return police.Nom + ": Police non installée";
}

int32_t HauteurModifiee(int32_t haut, bool augmenter, int32_t valeur) {
    if (augmenter)
        return AjouterVerifie(haut, valeur);
    // The 64-bit difference cannot overflow before the floor at 0 applies: 5 less 8 gives 0.
    const int64_t h = static_cast<int64_t>(haut) - valeur;
    return h < 0 ? 0 : ConvertirVerifie<int32_t>(h);
}

int32_t PasGrilleApercu(int32_t pasGrille, TSoft soft) {
    if (pasGrille > 0)
        return pasGrille;
    switch (soft) {
    case TSoft::KV:
    case TSoft::ZAZ:
    case TSoft::OB3:
    case TSoft::USN:
        return 254;
    default:
        return 400;
    }
}

int32_t EcartGrilleApercu(int32_t pasGrille, int32_t apercuPas) {
    // The product is widened before the division, which drops the fraction: 254 at scale 1 gives
    // 2, still visible, while 100 gives 1, hidden.
    return static_cast<int32_t>(static_cast<int64_t>(pasGrille) * apercuPas / 100);
}

bool GrilleApercuVisible(int32_t ecart) {
    return ecart >= 2;
}

std::string TexteGrilleApercu(int32_t pasGrille) {
    return "Grille: " + ReelEnTexte(pasGrille / 100.0, 2) + " mm";
}

std::string TexteExemplePolice(const std::string& texteEx, TSoft soft) {
    if (!texteEx.empty())
        return texteEx;
    return "Exemple de police  - " + NomLogiciel(soft);
}

} // namespace foundation
