// The rules of the font entry control and the font dialog that need no
// window: the description label's texts, size steps, the preview grid and
// the sample text.
#pragma once

#include "foundation/types.h"
#include "foundation/version.h"

#include <cstdint>
#include <string>

namespace foundation {

enum class TModeApercu { maSimple, maFidele };
enum class TPositionBtnGISHV { poHaut, poBas };

// What the font control and its dialog offer.
struct TOptionAfficher {
    bool OrientationV = false;
    bool OrientationX = false;
    bool CBox = false;
    bool Couleur = true;
    bool operator==(const TOptionAfficher&) const = default;
};

// How the description label shows a font.
enum class TCasEtiquettePolice { SansInfoCouleur, Installee, NonInstallee };

TCasEtiquettePolice CasEtiquettePolice(const TPolice& police, bool sansInfoFontColor,
                                       bool installee);
// The label's text in each case: "[ " + the description without colour + " ]",
// the full description, or for a font that is not installed "Police non
// définie (vide)" (empty or blank name) or the name + ": Police non installée".
std::string TexteEtiquettePolice(const TPolice& police, TCasEtiquettePolice cas);
// The warning shown beside a height of 0.
inline constexpr const char* kTexteTailleDeconseillee = "0 : Taille déconseillée";

// The height after adding or removing `valeur` (never below 0).
int32_t HauteurModifiee(int32_t haut, bool augmenter, int32_t valeur);

// The dialog's preview grid step (1/100 mm): the one given, or when it is 0
// or less 254 for the board, footprint, 3D and machining programs and 400
// for the others.
int32_t PasGrilleApercu(int32_t pasGrille, TSoft soft);
// Pixels between grid dots of the preview: step x scale / 100 (integer).
int32_t EcartGrilleApercu(int32_t pasGrille, int32_t apercuPas);
// The dots are drawn only when they are at least 2 pixels apart.
bool GrilleApercuVisible(int32_t ecart);
// "Grille: " + the step in mm + " mm".
std::string TexteGrilleApercu(int32_t pasGrille);
// The sample text: texteEx, or "Exemple de police  - " + the program's name.
std::string TexteExemplePolice(const std::string& texteEx, TSoft soft);

} // namespace foundation
