// Value types shared by every unit: boxes, fonts, footprint fields, line
// styles, and the small enumerations of units, directions, pin kinds, line
// and arc styles. Enumeration ordinals are what files store.
#pragma once

#include "platform/graphics_types.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>

namespace foundation {

using platform::TBrushStyle;
using platform::TColor;
using platform::TFontStyles;
using platform::TPenStyle;
using platform::TPoint;
using platform::TShiftState;

// A box. The empty box, from which every bounding box is computed, has its
// minima at the largest integer and its maxima at the smallest.
struct TTaille {
    int32_t Xmin = INT32_MAX;
    int32_t Ymin = INT32_MAX;
    int32_t Xmax = INT32_MIN;
    int32_t Ymax = INT32_MIN;

    TPoint Min() const { return {Xmin, Ymin}; }
    TPoint Max() const { return {Xmax, Ymax}; }
    bool operator==(const TTaille&) const = default;
};

inline constexpr TTaille kTailleVide{};

// Font of a text: face name, height in hundredths of a millimetre, angle in
// degrees, colour word and style bits (bold 1, italic 2, underline 4,
// strike-out 8).
struct TPolice {
    std::string Nom;
    int32_t Haut = 0;
    int32_t Angle = 0;
    TColor Color = 0;
    TFontStyles Style = 0;
    bool operator==(const TPolice&) const = default;
};

// The program's default font: Arial, 3 mm, upright, black, plain.
const TPolice& PoliceDefaut();

// Horizontal alignment values of a text (the platform's text-align values).
inline constexpr int32_t kAlignGauche = 0;
inline constexpr int32_t kAlignCentre = 6;
inline constexpr int32_t kAlignDroit = 2;

// One text field of a footprint (the first of its four is the designator).
struct TChamp {
    std::string Text;
    TPoint Pos;
    bool Visible = false;
    TPolice Police;
    int32_t AlignH = kAlignGauche;
    bool operator==(const TChamp&) const = default;
};

enum class TUnite { uMm, uCm, uRe, uPas, uInch };
enum class TDirHV { dirH, dirV, dirHV };
enum class TSens { haut, bas, droite, gauche, sensNonValide, centre };
enum class TGenreBroche { simpl, negat, clock, neglc, alim };
enum class TStyloStyle {
    pSolid,
    pPoint1,
    pPoint2,
    pPoint3,
    pDot,
    pDashDot,
    pPointPerso,
    pPointBiColor
};
enum class TArcStyle {
    asExt,
    asCam,
    asPle,
    asDiagCross,
    asBDiagonal,
    asHorizontal,
    asFDiagonal,
    asVertical,
    asCross
};
enum class TModeGrille { mPoint, mLigneC, mLigneP };
enum class TAlignV { avCentre, avHaut, avBas };
enum class TDlgActionMode { aPlacer, aModifier, aModifierCartouche, aModifierSpecial, aAutre };
enum class TPositionSD {
    pBoutQ,
    pBout1,
    pBout2,
    pEntre,
    pDZone,
    cote1,
    cote2,
    cote3,
    cote4,
    angle1,
    angle2,
    angle3,
    angle4,
    ptext,
    BzA1,
    BzA2,
    BzPc1,
    BzPc2,
    BzCbe,
    pFle,
    pLiAt1,
    pLiAt2,
    pNul
};
enum class TNatureObjet {
    noNone,
    noSD_Nomenclature,
    noSD_ListeFolio,
    noSD_ListeRevision,
    noSD_DessinBorne,
    noSD_CarnetCable,
    noDF_TexteInvisible,
    noSD_TexteVueArmoire,
    noSD_EntreeSortie
};

// Number of values of each enumeration, for checked reading from files.
inline constexpr int kNbUnite = 5;
inline constexpr int kNbDirHV = 3;
inline constexpr int kNbSens = 6;
inline constexpr int kNbGenreBroche = 5;
inline constexpr int kNbStyloStyle = 8;
inline constexpr int kNbArcStyle = 9;
inline constexpr int kNbModeGrille = 3;
inline constexpr int kNbAlignV = 3;
inline constexpr int kNbDlgActionMode = 5;
inline constexpr int kNbPositionSD = 23;
inline constexpr int kNbNatureObjet = 9;

// Line style of a drawing.
struct TTraitStyle {
    TColor ColorT = 0;
    int32_t Width = 0;
    TStyloStyle StyleL = TStyloStyle::pSolid;
    TPenStyle StyleR = TPenStyle::psSolid;
    TBrushStyle BrushInt = TBrushStyle::bsClear;
    TColor ColorInt = 0;
    bool operator==(const TTraitStyle&) const = default;
};

// Fixed table of drawing points, indexed 0 to 100; point lists start at 1.
using TTabZoneDessin = std::array<TPoint, 101>;

// The board program's 20 screen colours.
using TJeuCouleurKV = std::array<TColor, 20>;

} // namespace foundation
