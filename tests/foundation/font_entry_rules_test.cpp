/*
 * Pins down the rules behind a font entry: label text, height changes, preview grid and sample
 * text. Each check passes plain values and compares the returned value, so no window is needed. A
 * label takes two steps: CasEtiquettePolice picks the case from the font and two flags, then
 * TexteEtiquettePolice words it.
 */
#include "foundation/font_entry_rules.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(ReglesPolice, TextesDeLEtiquette) {
    TPolice p{"Arial", 300, 0, 0, platform::fsBold};
    EXPECT_EQ(TexteEtiquettePolice(p, CasEtiquettePolice(p, true, true)),
              "[ Arial, 3 mm, 0°, gras ]");
    // With the first flag false the colour 0 is spelled out as "Noir" and the brackets go.
    EXPECT_EQ(TexteEtiquettePolice(p, CasEtiquettePolice(p, false, true)),
              "Arial, 3 mm, 0°, Noir, gras");
    p.Nom = "Absente";
    EXPECT_EQ(TexteEtiquettePolice(p, CasEtiquettePolice(p, false, false)),
              "Absente: Police non installée");
    // A name made of spaces counts as undefined, not as a font that is missing.
    p.Nom = "  ";
    EXPECT_EQ(TexteEtiquettePolice(p, CasEtiquettePolice(p, false, false)),
              "Police non définie (vide)");
}

TEST(ReglesPolice, LaTailleNeDescendPasSousZero) {
    EXPECT_EQ(HauteurModifiee(300, true, 100), 400);
    // 150 - 200 would be -50; the result stops at 0.
    EXPECT_EQ(HauteurModifiee(150, false, 200), 0);
    EXPECT_EQ(HauteurModifiee(0, false, 100), 0);
}

TEST(ReglesPolice, GrilleDeLApercu) {
    EXPECT_EQ(PasGrilleApercu(0, TSoft::KV), 254);
    EXPECT_EQ(PasGrilleApercu(-5, TSoft::ZAZ), 254);
    EXPECT_EQ(PasGrilleApercu(0, TSoft::SYM), 400);
    EXPECT_EQ(PasGrilleApercu(127, TSoft::SYM), 127);
    // Consistent with 254 × 8 / 100 = 20.32, cut to 20.
    EXPECT_EQ(EcartGrilleApercu(254, 8), 20);
    // A small step would put the dots 0 pixels apart: no grid then.
    EXPECT_EQ(EcartGrilleApercu(12, 8), 0);
    EXPECT_FALSE(GrilleApercuVisible(EcartGrilleApercu(12, 8)));
    EXPECT_FALSE(GrilleApercuVisible(1));
    EXPECT_TRUE(GrilleApercuVisible(2));
    EXPECT_EQ(TexteGrilleApercu(254), "Grille: 2.54 mm");
    EXPECT_EQ(TexteGrilleApercu(400), "Grille: 4 mm");
}

TEST(ReglesPolice, TexteExemple) {
    EXPECT_EQ(TexteExemplePolice("Abc", TSoft::KV), "Abc");
    EXPECT_EQ(TexteExemplePolice("", TSoft::KV), "Exemple de police  - " + NomLogiciel(TSoft::KV));
}
