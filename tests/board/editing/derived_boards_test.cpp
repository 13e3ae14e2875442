/*
 * Checks the boards derived from a source board for the solder mask and for the paste or ink,
 * which keep the outline and resized pads but drop the tracks. The first test creates such boards
 * under different settings and counts the components and vias left. The second covers the proposed
 * file names and the refusal of unsuitable targets.
 */
#include "board/editing/derived_boards.h"
#include "model/board_document.h"
#include "tests/support/derived_board.h"

#include <gtest/gtest.h>

namespace {

using dialogs::TGenreDerive;
using test_support::RemplirVardoDerive;

int NbTraversees(const model::TVardo& vd) {
    int n = 0;
    for (const model::TComposant* c : vd.ListC)
        n += c->IsTraverse() ? 1 : 0;
    return n;
}

TEST(VardoDerive, MaskGrowsAndPasteShrinksThePadsAndDropsTheRest) {
    model::TVardo vd{model::TCVis{}};
    RemplirVardoDerive(vd);
    // The default settings produce the mask: a pad of 180 grows to 240, its hole becomes 0, and
    // the via is left out, so two of the three components remain.
    dialogs::TReglagesDerive r;
    auto vernis = dialogs::CreerVardoDerive(vd, r, "/x/carte_épargne.kv5");
    EXPECT_EQ(vernis->FileName, "/x/carte_épargne.kv5");
    EXPECT_EQ(vernis->ListS.Count(), 0);
    EXPECT_EQ(vernis->ListB.Count(), 1);
    ASSERT_EQ(vernis->ListC.Count(), 2); // vias covered
    EXPECT_EQ(vernis->ListC.GetComposant(0)->GetPastille(0)->DimCu.L, 240);
    EXPECT_EQ(vernis->ListC.GetComposant(0)->GetPastille(0)->DimTP.L, 0);
    EXPECT_EQ(vd.ListC.GetComposant(0)->GetPastille(0)->DimCu.L, 180); // source untouched

    r.Genre = TGenreDerive::Encre;
    r.UniquementCMS = false;
    auto encre = dialogs::CreerVardoDerive(vd, r, "e.kv5");
    // The ink goes the other way by the same amount, from 180 down to 120.
    EXPECT_EQ(encre->ListC.GetComposant(0)->GetPastille(0)->DimCu.L, 120);
    // Vias and through pads: ink on the vias keeps them, reduced; without it
    // they go; with surface-mount pads only they go in any case.
    struct Cas {
        bool traversees, cms;
        int composants, vias;
    };
    for (const Cas& k : {Cas{true, false, 3, 1}, Cas{false, false, 2, 0}, Cas{true, true, 1, 0},
                         Cas{false, true, 1, 0}}) {
        r.Traversees = k.traversees;
        r.UniquementCMS = k.cms;
        auto b = dialogs::CreerVardoDerive(vd, r, "e.kv5");
        EXPECT_EQ(b->ListC.Count(), k.composants) << k.traversees << k.cms;
        EXPECT_EQ(NbTraversees(*b), k.vias) << k.traversees << k.cms;
        if (k.vias == 1) {
            // Component 2 is the via, and it exists only in the row that keeps vias, hence the
            // test around this line.
            EXPECT_EQ(b->ListC.GetComposant(2)->GetPastille(0)->DimCu.L, 40);
        }
    }
    // A through-hole board with surface-mount pads only: the outline alone.
    model::TVardo tht{model::TCVis{}};
    // The second argument false gives a board without surface-mount pads, so the setting below
    // leaves no component.
    RemplirVardoDerive(tht, false);
    r.UniquementCMS = true;
    auto vide = dialogs::CreerVardoDerive(tht, r, "e.kv5");
    EXPECT_EQ(vide->ListC.Count(), 0);
    EXPECT_EQ(vide->ListB.Count(), 1);
}

TEST(VardoDerive, NamesAndRefusedTargets) {
    // The folder is dropped and the suffix goes between the base name and the extension.
    EXPECT_EQ(dialogs::NomFichierDerive("/a/carte.kv5", TGenreDerive::Vernis), "carte_épargne.kv5");
    EXPECT_EQ(dialogs::NomFichierDerive("/a/carte.kv5", TGenreDerive::Encre), "carte_encre.kv5");
    // The function returns the reason for refusing, so an empty text means accepted. An empty
    // folder, an empty name and a name containing a folder are refused.
    EXPECT_FALSE(dialogs::RefusCibleDerivee("", "a.kv5", {}).empty());
    EXPECT_FALSE(dialogs::RefusCibleDerivee("/a", "", {}).empty());
    EXPECT_FALSE(dialogs::RefusCibleDerivee("/a", "b/c.kv5", {}).empty());
    // The listed path is written differently but leads to the same file as the target, so the
    // comparison cannot be one of plain text.
    EXPECT_FALSE(dialogs::RefusCibleDerivee("/a", "carte.kv5", {"/a/./carte.kv5"}).empty());
    EXPECT_TRUE(dialogs::RefusCibleDerivee("/a", "carte_encre.kv5", {"/a/carte.kv5"}).empty());
}

} // namespace
