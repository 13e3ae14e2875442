// The keyboard commands of the board window. Key-down takes Escape and the
// arrows (with Shift, Ctrl, Alt or a mouse button the arrows move the whole
// board by 2.54 mm); every other key goes by its character to the command
// the command table declares for it (TChild::FormKeyPress in key_table.cpp).
#pragma once

#include "platform/graphics_types.h"

#include <optional>

namespace editor {

struct TAppelCommande;

// The move of the whole board by an arrow key with a modifier; (0, 0) for
// any other key (key: a Qt key code).
platform::TPoint DeplacementFleche(int key);
// index + delta, unless a step down goes below 0 or a step up above max.
std::optional<int> IndexDecale(int index, int delta, int max);
// The character as the key-press table reads it: a to z in capitals.
char32_t ToucheEnMajuscule(char32_t c);

// The handlers of the commands that only a key runs, at the cursor of the
// window (the command table names their keys).
namespace touches {
void Zoom(TAppelCommande& a);                // + one zoom step in, - out
void OutilComposants(TAppelCommande& a);     // the component tool's keys
void Largeur(TAppelCommande& a);             // 1 the width before, 2 after
void Grille(TAppelCommande& a);              // 4 the grid step after, 5 before
void Accro(TAppelCommande& a);               // 7 the snap step after, 8 before
void CouleurSurbrillance(TAppelCommande& a); // the highlight colour
void OutilSurbrillance(TAppelCommande& a);   // the highlight tool's keys
void OutilEnCours(TAppelCommande& a);        // C to the tool that is placing
void CentrerSurCurseur(TAppelCommande& a);
void PisteAutreFace(TAppelCommande& a); // or the ground plane being placed
void OriginePastille(TAppelCommande& a);
void PoserCroix(TAppelCommande& a);
void EffacerCroix(TAppelCommande& a);
void ImageFondVisible(TAppelCommande& a);
void NoyerPiste(TAppelCommande& a); // j into the ground plane, J out of it
void CalculerPlanPrincipal(TAppelCommande& a);
void Origine(TAppelCommande& a);     // O the first origin, Q the second
void OutilPistes(TAppelCommande& a); // S and T to the track being placed
void FacePastille(TAppelCommande& a);
void Reseau(TAppelCommande& a); // W with the report, X with the hourglass
void OutilConnexions(TAppelCommande& a);
} // namespace touches

} // namespace editor
