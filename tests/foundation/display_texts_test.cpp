/*
 * Checks the French wording shown for fonts, alignments, points, pins, line and fill styles, and
 * colours. Most checks compare whole strings, so accents, double spaces and trailing spaces are
 * part of what is kept. Font texts contain the style and colour wording tested further down, so a
 * change there shows in both places. The last test covers the alignment choice list, whose
 * positions differ from the stored codes.
 */
#include "foundation/display_texts.h"
#include "foundation/types.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace foundation;

TEST(DisplayTexts, FontOfTheDefaultFont) {
    // The separator stays after the colour even when no style follows, so the text ends with a
    // comma and a space.
    EXPECT_EQ(TextePolice(PoliceDefaut()), "Arial, 3 mm, 0°, Noir, ");
    EXPECT_EQ(TextePoliceSansCouleur(PoliceDefaut()), "Arial, 3 mm, 0°, ");
}

TEST(DisplayTexts, FontWithStylesColourAndFractionalHeight) {
    // The height is in hundredths of a millimetre: 125 gives 1.25. Red is the low byte of the
    // colour, so 0x123456 reads 0x56 = 86, 0x34 = 52, 0x12 = 18.
    TPolice p{"Times New Roman", 125, 90, 0x123456, platform::fsBold | platform::fsItalic};
    EXPECT_EQ(TextePolice(p), "Times New Roman, 1.25 mm, 90°, RGB(86,52,18), gras+italique");
    EXPECT_EQ(TextePoliceSansCouleur(p), "Times New Roman, 1.25 mm, 90°, gras+italique");
    // 250 loses its trailing zero and gives 2.5. A negative colour has no RGB reading and becomes
    // "inconnue".
    p = {"Arial", 250, -45, -16777201, 0};
    EXPECT_EQ(TextePolice(p), "Arial, 2.5 mm, -45°, inconnue, ");
    p.Haut = 333; // 3.33 mm
    p.Color = 0x0000FF;
    EXPECT_EQ(TextePolice(p), "Arial, 3.33 mm, -45°, Rouge, ");
}

TEST(DisplayTexts, FontStyle) {
    using namespace platform;
    EXPECT_EQ(TexteStylePolice(0), "");
    EXPECT_EQ(TexteStylePolice(fsBold), "gras");
    EXPECT_EQ(TexteStylePolice(fsItalic), "italique");
    EXPECT_EQ(TexteStylePolice(fsUnderline), "souligné");
    EXPECT_EQ(TexteStylePolice(fsBold | fsUnderline), "gras+souligné");
    EXPECT_EQ(TexteStylePolice(fsItalic | fsUnderline), "italique+souligné");
    // Words come in a fixed order: bold, italic, underline. Strike-out has no word, so it adds
    // nothing here and gives an empty text alone.
    EXPECT_EQ(TexteStylePolice(fsBold | fsItalic | fsUnderline | fsStrikeOut),
              "gras+italique+souligné");
    EXPECT_EQ(TexteStylePolice(fsStrikeOut), "");
}

TEST(DisplayTexts, HorizontalAlignment) {
    EXPECT_EQ(TexteAlignH(0), "gauche");
    EXPECT_EQ(TexteAlignH(2), "droit");
    EXPECT_EQ(TexteAlignH(6), "centré");
    // Only 0, 2 and 6 have a wording; the codes between and negative ones give an empty text.
    EXPECT_EQ(TexteAlignH(1), "");
    EXPECT_EQ(TexteAlignH(-1), "");
}

TEST(DisplayTexts, Point) {
    EXPECT_EQ(TextePoint({12, -350}), "[12,-350]");
    EXPECT_EQ(TextePoint({0, 0}), "[0,0]");
    // Both ends of the 32-bit range must print in full, minus sign included.
    EXPECT_EQ(TextePoint({INT32_MIN, INT32_MAX}), "[-2147483648,2147483647]");
}

TEST(DisplayTexts, PinKind) {
    EXPECT_EQ(TexteGenreBroche(TGenreBroche::simpl), "Simple");
    EXPECT_EQ(TexteGenreBroche(TGenreBroche::negat), "Négation");
    EXPECT_EQ(TexteGenreBroche(TGenreBroche::clock), "Horloge");
    EXPECT_EQ(TexteGenreBroche(TGenreBroche::neglc), "Horloge+négation");
    EXPECT_EQ(TexteGenreBroche(TGenreBroche::alim), "Alimentation");
    // A value outside the enumeration gives an empty text and must not index past a table.
    EXPECT_EQ(TexteGenreBroche(static_cast<TGenreBroche>(99)), "");
}

TEST(DisplayTexts, LineStyle) {
    // Indexed by the numeric value of TStyloStyle, so the order must follow the enumeration and a
    // new style needs an entry here. The last text really ends with a space.
    const char* attendus[] = {"Continu",
                              "Pointillé fin",
                              "Pointillé long",
                              "Pointillé extra long",
                              "Pointillé (largeur 1 pixel)",
                              "Pointillé axe",
                              "Pointillé personnalisé",
                              "Pointillé bicolore "};
    for (int i = 0; i < kNbStyloStyle; ++i)
        EXPECT_EQ(TexteStyloStyle(static_cast<TStyloStyle>(i), false), attendus[i]) << i;
    // The flag adds the one-pixel note to the axis style, but leaves the solid and two-colour
    // styles unchanged.
    EXPECT_EQ(TexteStyloStyle(TStyloStyle::pDashDot, true), "Pointillé axe (largeur 1 pixel)");
    EXPECT_EQ(TexteStyloStyle(TStyloStyle::pSolid, true), "Continu");
    EXPECT_EQ(TexteStyloStyle(TStyloStyle::pPointBiColor, true), "Pointillé bicolore ");
}

TEST(DisplayTexts, ArcStyle) {
    // Each pair of backslashes in the source is one character, so the text shows six of them
    // before the space and bracket.
    const std::string moins45 = "Diagonal -45°  \\\\\\\\\\\\ )";
    const std::string attendus[] = {
        "Extérieur",  "Camembert", "Plein",    "Quadrillage  XXXXXX", "Diagonal 45°  //////",
        "Horizontal", moins45,     "Vertical", "Quadrillage  ######"};
    for (int i = 0; i < kNbArcStyle; ++i)
        EXPECT_EQ(TexteArcStyle(static_cast<TArcStyle>(i)), attendus[i]) << i;
    const std::string t = TexteArcStyle(TArcStyle::asFDiagonal);
    // Counts the characters directly, so a slip in the escaping above cannot hide in both the
    // expected and the actual text.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\\'), 6);
    EXPECT_EQ(t.substr(t.size() - 2), " )");
    // "Quadrillage" has 11 letters, so finding the match at 11 proves that two spaces follow it.
    EXPECT_EQ(TexteArcStyle(TArcStyle::asDiagCross).find("  X"), 11u);
}

TEST(DisplayTexts, BrushStyle) {
    using platform::TBrushStyle;
    EXPECT_EQ(TexteBrushStyle(TBrushStyle::bsSolid), "Plein");
    EXPECT_EQ(TexteBrushStyle(TBrushStyle::bsClear), "Transparent");
    EXPECT_EQ(TexteBrushStyle(TBrushStyle::bsHorizontal), "Hachure horizontale");
    EXPECT_EQ(TexteBrushStyle(TBrushStyle::bsVertical), "Hachure verticale");
    EXPECT_EQ(TexteBrushStyle(TBrushStyle::bsFDiagonal), "Hachure -45° \\\\\\\\\\\\");
    EXPECT_EQ(TexteBrushStyle(TBrushStyle::bsBDiagonal), "Hachure 45° //////");
    EXPECT_EQ(TexteBrushStyle(TBrushStyle::bsCross), "Quadrillage  ######");
    EXPECT_EQ(TexteBrushStyle(TBrushStyle::bsDiagCross), "Quadrillage  XXXXXX");
    const std::string t = TexteBrushStyle(TBrushStyle::bsFDiagonal);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\\'), 6);
    // Unlike the arc wording, this one ends on the last backslash, with no bracket.
    EXPECT_EQ(t.back(), '\\');
}

TEST(DisplayTexts, PenStyle) {
    using platform::TPenStyle;
    EXPECT_EQ(TextePenStyle(TPenStyle::psSolid), "Continu");
    EXPECT_EQ(TextePenStyle(TPenStyle::psDot), "Pointillé");
    EXPECT_EQ(TextePenStyle(TPenStyle::psDashDot), "Axe");
    // Only solid, dot and dash-dot have a wording; the remaining styles tested give an empty text.
    EXPECT_EQ(TextePenStyle(TPenStyle::psDash), "");
    EXPECT_EQ(TextePenStyle(TPenStyle::psClear), "");
    EXPECT_EQ(TextePenStyle(TPenStyle::psInsideFrame), "");
}

TEST(DisplayTexts, TheTwentyColourNames) {
    struct Cas {
        TColor valeur;
        const char* nom;
    };
    // Values are written blue, green, red: 0x0000FF is red and 0xFF0000 blue. Names apply to exact
    // values.
    const Cas cas[] = {
        {0x000000, "Noir"},      {0x000080, "Marron"},      {0x0000FF, "Rouge"},
        {0x008000, "Vert"},      {0x008080, "Vert olive"},  {0x00FF00, "Vert citron"},
        {0x00FFFF, "Jaune"},     {0x800000, "Bleu marine"}, {0x800080, "Violet"},
        {0x808000, "Bleu vert"}, {0x808080, "Gris"},        {0xA4A0A0, "Gris moyen"},
        {0xC0C0C0, "Argent"},    {0xC0DCC0, "Vert menthe"}, {0xF0CAA6, "Bleu ciel"},
        {0xF0FBFF, "Crème"},     {0xFF0000, "Bleu"},        {0xFF00FF, "Fuchsia"},
        {0xFFFF00, "Eau"},       {0xFFFFFF, "Blanc"}};
    for (const auto& c : cas)
        EXPECT_EQ(TexteCouleur(c.valeur), c.nom) << std::hex << c.valeur;
}

TEST(DisplayTexts, OtherColours) {
    EXPECT_EQ(TexteCouleur(0x123456), "RGB(86,52,18)");
    EXPECT_EQ(TexteCouleur(0x000001), "RGB(1,0,0)");
    // One step away from white is already given as numbers: there is no search for the nearest
    // named colour.
    EXPECT_EQ(TexteCouleur(0xFFFFFE), "RGB(254,255,255)");
    EXPECT_EQ(TexteCouleur(-1), "inconnue");
    EXPECT_EQ(TexteCouleur(INT32_MIN), "inconnue");
}

TEST(DisplayTexts, AlignmentChoiceList) {
    EXPECT_EQ(RemplirComboAlignement(), (std::vector<std::string>{"Gauche", "Centré", "Droit"}));
    // The second argument is the position returned for an unknown code: 1 gives back 2, and 7
    // gives back -1. For known codes it is ignored.
    EXPECT_EQ(ComboSelonAlignement(0, 2), 0);
    EXPECT_EQ(ComboSelonAlignement(6, 0), 1);
    EXPECT_EQ(ComboSelonAlignement(2, 0), 2);
    EXPECT_EQ(ComboSelonAlignement(1, 2), 2);
    EXPECT_EQ(ComboSelonAlignement(7, -1), -1);
    EXPECT_EQ(AlignementSelonCombo(0), 0);
    // Position 1 is the centre, whose code is 6, so positions and codes cannot be used for one
    // another.
    EXPECT_EQ(AlignementSelonCombo(1), 6);
    EXPECT_EQ(AlignementSelonCombo(2), 2);
    // Positions outside the list, including -1 for no choice, fall back to code 0, left.
    EXPECT_EQ(AlignementSelonCombo(-1), 0);
    EXPECT_EQ(AlignementSelonCombo(3), 0);
    // With -1 as fallback, a position whose code was not recognised on the way back would fail
    // here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ComboSelonAlignement(AlignementSelonCombo(i), -1), i);
}
