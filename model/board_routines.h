// Routines the board objects, the board editor and the manufacturing outputs
// share: texts of the editor's step and width lists, face inversions, the
// number formats of Gerber and drill coordinates, unit conversions, the bend
// point of a track drawn at 45 degrees, a few number and text helpers, and
// the texts of the main window's status bar and of the coordinates tool
// window.
//
// The status bar and the tool windows belong to the board editor, which the
// model does not know: the editor registers its main frame through
// TCadreKorvalin at start; until then the status routines do nothing.
#pragma once

#include "model/board_declarations.h"
#include "model/board_objects.h"
#include "model/liste_objet.h"
#include "model/pad.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace model {

// ---- Texts of the editor's lists. The user's own values (the options'
// custom steps and widths, hundredths of a millimetre) are passed in.

// Index 14: "[" + accro1 / 100 with up to 2 decimals + " mm]"; index 15 the
// same with accro2; any other index leaves s unchanged.
void TexteAccroPerso(int aIndex, std::string& s, double accro1, double accro2);
// The same for the grid steps at indexes 13 and 14.
void TexteGrillePerso(int aIndex, std::string& s, double grille1, double grille2);
// The same for the track widths at indexes 25 and 26.
void TexteLargeurPerso(int aIndex, std::string& s, double largeur1, double largeur2);
// Entry aIndex (0 ... 24) of LargeursPiste in mm with up to 1 decimal, then
// " mm" ("0.2 mm" for entry 0); EIndexListe for another index.
std::string TexteLargeur(int aIndex);

// ---- Faces

// fCu gives fCo, fCo gives fCu, any other face fNone.
TFace FaceInverse(TFace f);
// A set with one of fCu and fCo gets the other instead; other sets are
// returned unchanged.
TSetFace SetFaceInverse(TSetFace s);
// The user's name of a side, from the options' side names: nomCu = E11,
// E12, E13 of the copper side, nomCo = E21, E22, E23 of the component side.
// Form 1 the three words, 2 the last two, 3 the last one; "implantation"
// for the silkscreen; leading spaces removed; with aMajuscule a first
// letter a ... z in upper case. Empty for other faces and forms.
std::string TexteFacePerso(TFace aFace, int aForme, bool aMajuscule,
                           const std::array<std::string, 3>& nomCu,
                           const std::array<std::string, 3>& nomCo);

// ---- Coordinates of manufacturing files (values in hundredths of a mm)

// Inches (x / 2540) or millimetres (x / 100); f_Decimal: up to 3 decimals;
// f_GD: G integer and D decimal digits without separator, leading zeros
// dropped (those after a minus sign stay), "0" for a value whose digits
// are all zeros. A value with more integer digits than G raises
// EDebordement.
std::string TexteCoordGerber(const TParamGerber& aParam, double x);
// Inches (x / 2540) or millimetres (x / 100), G integer and D decimal digits
// without separator, leading zeros kept; "0" for 0. A value with more
// integer digits than G raises EDebordement.
std::string TexteCoordPercage(const TParamExcellon& aParam, double x);
double CentiemeEnPouce(double x);
double MMEnPouce(double x);
// round(x × 254): steps of 2.54 mm to hundredths of a millimetre.
int32_t PasEnCentieme(double x);

// ---- Numbers and texts

// 0 when aTotal is 0, otherwise (aTotal - aPartie) × 100 / aTotal.
double CalculerPourcentage(double aPartie, double aTotal);
// The characters in reverse order.
std::string InverserTexte(std::string_view s);
// c = n div 100, d = (n mod 100) div 10, u = n mod 10 (signs of n).
void DecomposerCentaine(int32_t n, int32_t& c, int32_t& d, int32_t& u);

// Number of distinct track numbers of the segments of l.
template <class L>
requires std::convertible_to<decltype(*std::declval<const L&>().begin()), const TSegment*>
int NombrePisteDistincte(const L& l) {
    std::unordered_set<int32_t> pistes;
    for (const TSegment* s : l)
        pistes.insert(s->Piste);
    return static_cast<int>(pistes.size());
}
// The same over the segments held by move records.
template <TPossession P> int NombrePisteDistincte(const TListObjet<TDeleteS, P>& l) {
    std::unordered_set<int32_t> pistes;
    for (const TDeleteS* d : l)
        if (d->S != nullptr)
            pistes.insert(d->S->Piste);
    return static_cast<int>(pistes.size());
}

// The bend point pc of a two-leg track from p0 toward p1, one leg at 45
// degrees and one horizontal or vertical. Two flags kept between calls (for
// the whole program) choose which leg comes first.
void PointCoude45(TPoint p0, TPoint p1, TPoint& pc);
// Both flags back to their state at program start.
void ReinitialiserPointCoude45();

// ---- Status texts

enum class TPanneauEtat : uint8_t { Pan0, Pan1, Pan2, Pan3, PanD };

// What the status routines need of the board editor's main frame.
class TCadreKorvalin {
public:
    virtual ~TCadreKorvalin() = default;
    virtual void EcrirePanneau(TPanneauEtat panneau, const std::string& texte) = 0;
    // Gives Pan2 the button-face colour.
    virtual void CouleurBoutonPan2() = 0;
    virtual void Bip() = 0;
    // Starts the timer that clears the message panel after 3 seconds.
    virtual void DemarrerMinuterieMessage() = 0;
    // Unbinds the floating component window from any board, when it exists.
    virtual void DelierFenetreComposants() = 0;
    virtual bool FenetreCoordonneesVisible() const = 0;
    // The information panel of the coordinates tool window.
    virtual void AfficherInfoCoordonnees(const std::string& texte) = 0;
};

// Registers the main frame (not owned; null to unregister) and returns the
// previous one.
TCadreKorvalin* DefinirCadreKorvalin(TCadreKorvalin* cadre);

// s in the message panel (Pan3).
void AfficherStatut(const std::string& s);
// A beep, AfficherStatut, then the timer that clears the message.
void AfficherStatutBip(const std::string& s);
// "BG: " + gauche, " \ BD: " + droite, " \ ESC: " + echap, each part only
// when its text is not empty.
std::string TexteAideSouris(std::string_view aGauche, std::string_view aDroite,
                            std::string_view aEchap);
// That text in the message panel.
void AfficherAideSouris(std::string_view aGauche, std::string_view aDroite,
                        std::string_view aEchap);
// Empties Pan0, Pan1, Pan2 and PanD, the program's version text in Pan3,
// Pan2 in the button-face colour, the component window unbound.
void EffacerBarreEtat();
// s in the coordinates tool window, when it is visible.
void AfficherInfoToolW(const std::string& s);

} // namespace model
