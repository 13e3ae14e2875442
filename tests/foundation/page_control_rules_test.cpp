/*
 * Checks the text and colour rules of page tabs, each a function of its arguments: the padding of
 * tab names, the removal of ampersand marks and the colours of a gradient.
 */
#include "foundation/page_control_rules.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(ReglesOnglets, ElargirNomOnglet) {
    struct Cas {
        std::string texte;
        std::string resultat;
    };
    // Padding starts at 10 characters and grows with length: two spaces a side at 10 and 19, three
    // at 25, four at 30.
    const Cas cas[] = {
        {" Couleurs ", "Couleurs"},       // 8 characters: only trimmed
        {"123456789", "123456789"},       // 9
        {"Préférence", "  Préférence  "}, // 10 characters (not bytes)
        {std::string(19, 'a'), "  " + std::string(19, 'a') + "  "},
        {std::string(25, 'b'), "   " + std::string(25, 'b') + "   "},
        {std::string(30, 'c'), "    " + std::string(30, 'c') + "    "},
        {"", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ElargirNomOnglet(c.texte), c.resultat) << c.texte;
    EXPECT_EQ(NomOnglet("Dossiers"), "Onglet Dossiers: ");
}

TEST(ReglesOnglets, Esperluette) {
    struct Cas {
        const char* texte;
        const char* visible;
        int souligne;
    };
    // A doubled ampersand shows one and underlines nothing. The index counts characters, so the
    // two-byte "É" still puts the mark of "É&té" at 1.
    const Cas cas[] = {{"&Fichier", "Fichier", 0}, {"Fi&chier", "Fichier", 2}, {"R&&D", "R&D", -1},
                       {"Fin&", "Fin", -1},        {"Sans", "Sans", -1},       {"É&té", "Été", 1}};
    for (const Cas& c : cas) {
        int souligne = 99;
        EXPECT_EQ(TexteSansEsperluette(c.texte, souligne), c.visible);
        EXPECT_EQ(souligne, c.souligne) << c.texte;
    }
}

TEST(ReglesOnglets, Degrade) {
    const platform::TColor debut = 0xF0CAA6;
    const platform::TColor fin = platform::clWhite;
    EXPECT_EQ(CouleurDegrade(debut, fin, 0, 0, 100), debut);
    // A position before the start takes the start colour instead of extrapolating.
    EXPECT_EQ(CouleurDegrade(debut, fin, -3, 0, 100), debut);
    EXPECT_EQ(CouleurDegrade(debut, fin, 100, 0, 100), fin);
    // Red 0xA6 = 166 toward 255 by 89 x 0.5 = 44.5, truncated to 44.
    EXPECT_EQ(platform::RougeDe(CouleurDegrade(debut, fin, 50, 0, 100)), 210);
    // 200 + (100 - 200) x 1 / 3 is 200 - 33 = 167; rounding downward would give 166.
    EXPECT_EQ(MelangerComposante(200, 100, 1, 0, 3), 167); // -33.3 truncated toward zero
    EXPECT_EQ(CouleurDegrade(0x123456, 0x123456, 7, 0, 10), 0x123456);
}
