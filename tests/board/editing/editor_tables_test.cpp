/*
 * Checks the tables that turn a list index into a grid step, snap step, track width or zoom, with
 * the user's own values filling the entries after the fixed ones.
 */
#include "board/editing/editor_tables.h"
#include "foundation/errors.h"

#include <gtest/gtest.h>

namespace {

TEST(TablesFenetre, PasLargeursEtTextes) {
    model::TAGLPerso perso;
    perso.Grille1 = 30;
    perso.Grille2 = 40;
    perso.Accro1 = 5;
    perso.Accro2 = 7;
    perso.Largeur1 = 33.6;
    perso.Largeur2 = 44;
    EXPECT_EQ(editor::PasGrilleIndex(2, perso), 63.5);
    EXPECT_EQ(editor::PasGrilleIndex(13, perso), 30);
    EXPECT_EQ(editor::AccroIndex(13, perso), 1);
    EXPECT_EQ(editor::AccroIndex(15, perso), 7);
    EXPECT_EQ(editor::LargeurIndex(0, perso), 20);
    // Index 25 is the user's first width: 33.6 comes back as 34, a whole number.
    EXPECT_EQ(editor::LargeurIndex(25, perso), 34);
    EXPECT_EQ(editor::TextesGrille(perso).size(), 15u);
    EXPECT_EQ(editor::TextesAccro(perso).size(), 16u);
    EXPECT_EQ(editor::TextesAccro(perso)[13], "0.01 mm");
    EXPECT_EQ(editor::TextesGrille(perso)[13], "[0.3 mm]");
    EXPECT_EQ(editor::TextesLargeur(perso).size(), 27u);
    EXPECT_EQ(editor::IndexZoom(1.5), 4);
    EXPECT_EQ(editor::IndexZoom(3), -1);
    EXPECT_EQ(editor::TexteZoom(1.5), "x 1.5");
    // The snap list has 16 entries, so 15 is the last index and 16 throws.
    EXPECT_THROW(editor::AccroIndex(16, perso), foundation::EIndexListe);
}

} // namespace
