/*
 * Checks two operations on a board's object list: deleting a component takes its connections
 * along, and the text listing of the components matches a stored reference file. Both tests build
 * their small board through the shared support class.
 */
#include "board/editing/object_list.h"
#include "foundation/version.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/sheet.h"
#include "tests/support/test_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The board of the board program.
class ListeObjets : public ::testing::Test, protected test_support::VardoEssai {
protected:
    void SetUp() override { foundation::InitialiserVersion(foundation::TSoft::KV); }
};

TEST_F(ListeObjets, SupprimerUnComposantOteSesConnexions) {
    Composant("R1", 2);
    Composant("R2", 2);
    auto g = std::make_unique<model::TGuide>();
    g->ID1 = 1;
    g->P1 = 1;
    g->ID2 = 2;
    g->P2 = 1;
    g->A2 = {0, 1000};
    vd->ListG.Add(std::move(g));
    // The link names component 1 at one end and 2 at the other; losing one end is enough for it to
    // go.
    EXPECT_EQ(dialogs::SupprimerObjet(*vd, 1, 1), 1);
    EXPECT_EQ(vd->ListC.Count(), 1);
    EXPECT_EQ(vd->ListG.Count(), 0);
    EXPECT_EQ(dialogs::ArticleGenre(7), "l'image");
}

TEST_F(ListeObjets, ListeDesComposantsSaufLesPastilles) {
    vd->FileName = "/tmp/carte.kv5";
    vd->Dive.Feuille->Titre.Text = "Essai";
    Composant("R1", 2);
    Composant("TP1", 1);
    Composant("C12", 2)->Champ[4].Text = "cms.kvc";
    std::vector<std::string> l = dialogs::LignesComposants(*vd, true, true);
    ASSERT_GT(l.size(), 4u);
    // The fifth line holds the date of the run, so it is replaced by the fixed mark found in the
    // reference file. The size check above keeps this index in range.
    l[4] = "<date>";
    std::string texte;
    for (const std::string& s : l)
        texte += s + "\n";
    EXPECT_EQ(texte, test_support::LireFichier(std::string(KV_TEST_DATA) +
                                               "/board/dialogs/liste_composants.txt"));
}

} // namespace
