/*
 * Maps value types to the French wording shown to the user, without keeping any state. The font
 * texts are assembled from the smaller ones: DebutPolice gives the common beginning, then
 * TexteCouleur and TexteStylePolice add their parts. The three alignment list functions at the end
 * depend on one item order and must be changed together.
 */
#include "foundation/display_texts.h"

#include "foundation/numbers.h"

#include <array>
#include <utility>

namespace foundation {

namespace {

// Six backslashes, the picture of a -45° hatching.
constexpr const char* kSixBarresInverses = "\\\\\\\\\\\\";

// Haut counts hundredths of a millimetre, and dividing by 100.0 keeps the fraction: 250 gives 2.5,
// where an integer division would give 2. The final ", " is always added, so a font without style
// bits yields a text ending in a comma and a space.
std::string DebutPolice(const TPolice& police) {
    return police.Nom + ", " + ReelEnTexte(police.Haut / 100.0, 2) + " " + "mm" + ", " +
           std::to_string(police.Angle) + "°" + ", ";
}

} // namespace

std::string TextePolice(const TPolice& police) {
    return DebutPolice(police) + TexteCouleur(police.Color) + ", " + TexteStylePolice(police.Style);
}

std::string TextePoliceSansCouleur(const TPolice& police) {
    return DebutPolice(police) + TexteStylePolice(police.Style);
}

std::string TexteStylePolice(TFontStyles style) {
    std::string r;
    // The "+" goes in only when something precedes: bold with underline gives "gras+souligné",
    // underline alone "souligné". The bits are tested in a fixed order, so equal styles give equal
    // texts.
    const auto ajouter = [&r](const char* t) {
        if (!r.empty())
            r += "+";
        r += t;
    };
    if (style & platform::fsBold)
        ajouter("gras");
    if (style & platform::fsItalic)
        ajouter("italique");
    if (style & platform::fsUnderline)
        ajouter("souligné");
    return r;
}

std::string TexteAlignH(int32_t alignH) {
    switch (alignH) {
    case kAlignGauche:
        return "gauche";
    case kAlignDroit:
        return "droit";
    case kAlignCentre:
        return "centré";
    default:
        return "";
    }
}

std::string TextePoint(TPoint p) {
    return "[" + std::to_string(p.X) + "," + std::to_string(p.Y) + "]";
}

std::string TexteGenreBroche(TGenreBroche genre) {
    // Having no default label lets the compiler warn when a new enumerator lacks a text. The
    // return after the switch serves numbers cast to the type that match no enumerator. The stylo,
    // arc and brush functions follow the same pattern.
    switch (genre) {
    case TGenreBroche::simpl:
        return "Simple";
    case TGenreBroche::negat:
        return "Négation";
    case TGenreBroche::clock:
        return "Horloge";
    case TGenreBroche::neglc:
        return "Horloge+négation";
    case TGenreBroche::alim:
        return "Alimentation";
    }
    return "";
}

std::string TexteStyloStyle(TStyloStyle style, bool axeLargeur1) {
    switch (style) {
    case TStyloStyle::pSolid:
        return "Continu";
    case TStyloStyle::pPoint1:
        return "Pointillé fin";
    case TStyloStyle::pPoint2:
        return "Pointillé long";
    case TStyloStyle::pPoint3:
        return "Pointillé extra long";
    case TStyloStyle::pDot:
        return "Pointillé (largeur 1 pixel)";
    case TStyloStyle::pDashDot:
        // The sole style whose text depends on axeLargeur1; for the others the argument has no
        // effect.
        return axeLargeur1 ? "Pointillé axe (largeur 1 pixel)" : "Pointillé axe";
    case TStyloStyle::pPointPerso:
        return "Pointillé personnalisé";
    case TStyloStyle::pPointBiColor:
        return "Pointillé bicolore ";
    }
    return "";
}

std::string TexteArcStyle(TArcStyle style) {
    switch (style) {
    case TArcStyle::asExt:
        return "Extérieur";
    case TArcStyle::asCam:
        return "Camembert";
    case TArcStyle::asPle:
        return "Plein";
    case TArcStyle::asDiagCross:
        return "Quadrillage  XXXXXX";
    case TArcStyle::asBDiagonal:
        return "Diagonal 45°  //////";
    case TArcStyle::asHorizontal:
        return "Horizontal";
    case TArcStyle::asFDiagonal:
        return std::string("Diagonal -45°  ") + kSixBarresInverses + " )";
    case TArcStyle::asVertical:
        return "Vertical";
    case TArcStyle::asCross:
        return "Quadrillage  ######";
    }
    return "";
}

std::string TexteBrushStyle(TBrushStyle style) {
    switch (style) {
    case TBrushStyle::bsSolid:
        return "Plein";
    case TBrushStyle::bsClear:
        return "Transparent";
    case TBrushStyle::bsHorizontal:
        return "Hachure horizontale";
    case TBrushStyle::bsVertical:
        return "Hachure verticale";
    case TBrushStyle::bsFDiagonal:
        return std::string("Hachure -45° ") + kSixBarresInverses;
    case TBrushStyle::bsBDiagonal:
        return "Hachure 45° //////";
    case TBrushStyle::bsCross:
        return "Quadrillage  ######";
    case TBrushStyle::bsDiagCross:
        return "Quadrillage  XXXXXX";
    }
    return "";
}

std::string TextePenStyle(TPenStyle style) {
    switch (style) {
    case TPenStyle::psSolid:
        return "Continu";
    case TPenStyle::psDot:
        return "Pointillé";
    case TPenStyle::psDashDot:
        return "Axe";
    // Styles outside these three end here, so one added to the enumeration gives an empty text
    // without a compiler warning.
    default:
        return "";
    }
}

std::string TexteCouleur(TColor couleur) {
    // Red is the low byte and blue the high one, the reverse of the usual web notation: 0x0000FF
    // is "Rouge" and 0xFF0000 "Bleu". The size 20 must follow the rows: more do not compile, fewer
    // leave entries with a null name.
    static constexpr std::array<std::pair<TColor, const char*>, 20> kNoms{{
        {0x000000, "Noir"},      {0x000080, "Marron"},      {0x0000FF, "Rouge"},
        {0x008000, "Vert"},      {0x008080, "Vert olive"},  {0x00FF00, "Vert citron"},
        {0x00FFFF, "Jaune"},     {0x800000, "Bleu marine"}, {0x800080, "Violet"},
        {0x808000, "Bleu vert"}, {0x808080, "Gris"},        {0xA4A0A0, "Gris moyen"},
        {0xC0C0C0, "Argent"},    {0xC0DCC0, "Vert menthe"}, {0xF0CAA6, "Bleu ciel"},
        {0xF0FBFF, "Crème"},     {0xFF0000, "Bleu"},        {0xFF00FF, "Fuchsia"},
        {0xFFFF00, "Eau"},       {0xFFFFFF, "Blanc"},
    }};
    // Tested first, because a negative word would otherwise be split into bytes and shown as an
    // ordinary RGB colour. The unset custom colour, -1, also ends here.
    if (couleur < 0)
        return "inconnue";
    // Only an exact match gets a name: 0x0000FE, one step from red, gives "RGB(254,0,0)".
    for (const auto& [valeur, nom] : kNoms)
        if (valeur == couleur)
            return nom;
    return "RGB(" + std::to_string(platform::RougeDe(couleur)) + "," +
           std::to_string(platform::VertDe(couleur)) + "," +
           std::to_string(platform::BleuDe(couleur)) + ")";
}

// This order defines the indices used by ComboSelonAlignement and AlignementSelonCombo; moving an
// item here without changing both would store the wrong alignment.
std::vector<std::string> RemplirComboAlignement() {
    return {"Gauche", "Centré", "Droit"};
}

// The three known values survive a trip through the list and back. Another does not: 5 with item 1
// current returns 1, which AlignementSelonCombo turns into 6.
int ComboSelonAlignement(int32_t alignH, int indexCourant) {
    switch (alignH) {
    case kAlignGauche:
        return 0;
    case kAlignCentre:
        return 1;
    case kAlignDroit:
        return 2;
    default:
        return indexCourant;
    }
}

int32_t AlignementSelonCombo(int index) {
    switch (index) {
    case 1:
        return kAlignCentre;
    case 2:
        return kAlignDroit;
    // Covers item 0 as well as -1, the usual index of a list without selection, so no choice means
    // left.
    default:
        return kAlignGauche;
    }
}

} // namespace foundation
