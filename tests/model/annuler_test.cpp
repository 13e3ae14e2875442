/*
 * Exercises the undo history TAnnuler: saving snapshots, undoing, dropping a snapshot that proved
 * useless, and freeing them. SauverActuel hands a snapshot to the history, Annuler hands the
 * latest back to the caller, and AnnulerDernier discards it. A snapshot pushed out of a full ring
 * stays alive until the next change, so that AnnulerDernier can bring it back. The tests follow
 * this by counting live TSuivi objects as well as reading values.
 */
#include "model/annuler.h"

#include "foundation/message.h"
#include "model_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using model::TAnnuler;
using model_test::TSuivi;

namespace {

class AnnulerTest : public ::testing::Test {
protected:
    void SetUp() override { vivantsAvant_ = TSuivi::Vivants(); }
    // Runs after the locals of the test body are gone, history included, so any difference is a
    // leaked snapshot.
    void TearDown() override { EXPECT_EQ(TSuivi::Vivants(), vivantsAvant_); }
    // Counts relative to the start of the test, so objects alive before it do not matter.
    int Vivants() const { return TSuivi::Vivants() - vivantsAvant_; }

    static void Sauver(TAnnuler<TSuivi>& h, int n) {
        h.SauverActuel(std::make_unique<TSuivi>(n), "commande " + std::to_string(n));
    }

    int vivantsAvant_ = 0;
};

TEST_F(AnnulerTest, DepthIsClamped) {
    struct Cas {
        int demande, profondeur;
    };
    // A depth outside 5 to 15 falls back to 5, even from above: 16 gives 5, not 15.
    for (const Cas& k :
         {Cas{3, 5}, Cas{16, 5}, Cas{0, 5}, Cas{-7, 5}, Cas{5, 5}, Cas{15, 15}, Cas{9, 9}})
        EXPECT_EQ(TAnnuler<>(k.demande).NbNiveau(), k.profondeur) << k.demande;
}

TEST_F(AnnulerTest, RingKeepsDepthPlusOneSnapshotsAndFreesTheOldest) {
    TAnnuler<TSuivi> h(5);
    EXPECT_FALSE(h.Valide());
    for (int n = 1; n <= 7; ++n)
        Sauver(h, n);
    // Calls 2 to 7 are kept, most recent first; call 1 has left the ring
    // (it is freed once the next change shows that call 7 stays).
    for (int i = 0; i <= 5; ++i) {
        ASSERT_NE(h.Ob(i), nullptr) << i;
        EXPECT_EQ(h.Ob(i)->Valeur, 7 - i);
        EXPECT_EQ(h.Op(i), "Annuler: commande " + std::to_string(7 - i));
    }
    // Depth 5 means slots 0 to 5. Index 6 is past this ring and gives null, while 16, tried below,
    // throws.
    EXPECT_EQ(h.Ob(6), nullptr);
    // Six in the ring plus call 1, which is out but not yet freed.
    EXPECT_EQ(Vivants(), 7);
    // Call 8 frees call 1 and pushes out call 2, so seven are still alive and the oldest in the
    // ring is call 3.
    Sauver(h, 8);
    EXPECT_EQ(h.Ob(5)->Valeur, 3);
    EXPECT_EQ(Vivants(), 7);
    EXPECT_THROW(h.Ob(16), foundation::EIndexListe);
}

TEST_F(AnnulerTest, UndoHandsTheSnapshotOverInOrder) {
    TAnnuler<TSuivi> h(5);
    Sauver(h, 1);
    Sauver(h, 2);
    std::unique_ptr<TSuivi> b = h.Annuler();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Valeur, 2);
    EXPECT_EQ(h.Op(0), "Annuler: commande 1");
    EXPECT_TRUE(h.Valide());
    // The snapshot belongs to the temporary pointer and is freed at the end of this statement; b
    // still holds the other, hence one alive below.
    EXPECT_EQ(h.Annuler()->Valeur, 1);
    EXPECT_FALSE(h.Valide());
    EXPECT_EQ(h.Annuler(), nullptr);
    EXPECT_EQ(Vivants(), 1);
    EXPECT_EQ(h.Op(0), "");
}

TEST_F(AnnulerTest, LabelOfACommand) {
    TAnnuler<> h(5);
    h.SauverActuel(std::make_unique<TSuivi>(0), "Supprimer");
    EXPECT_EQ(h.Op(0), "Annuler: Supprimer");
    EXPECT_EQ(model::kTexteAnnulerVide, "Annuler la dernière action");
}

TEST_F(AnnulerTest, NoOpCommandCostsNoUndoLevel) {
    TAnnuler<TSuivi> h(5);
    for (int n = 1; n <= 6; ++n)
        Sauver(h, n);
    // Full: a seventh snapshot pushes call 1 out, then the command changes
    // nothing and drops it; call 1 is back.
    Sauver(h, 7);
    // Frees call 7 and puts call 1 back in the last slot, leaving calls 1 to 6.
    h.AnnulerDernier();
    EXPECT_EQ(Vivants(), 6);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(h.Ob(i)->Valeur, 6 - i) << i;
    EXPECT_EQ(h.Op(5), "Annuler: commande 1");
    // The next real command pushes call 1 out again; undoing it frees both.
    Sauver(h, 8);
    EXPECT_EQ(h.Ob(5)->Valeur, 2);
    EXPECT_EQ(h.Annuler()->Valeur, 8);
    // Call 8 went with its temporary pointer and call 1 was freed by the undo, which leaves calls
    // 2 to 6.
    EXPECT_EQ(Vivants(), 5);
}

TEST_F(AnnulerTest, DroppingOnAShortHistory) {
    TAnnuler<TSuivi> h(5);
    Sauver(h, 1);
    Sauver(h, 2);
    // Nothing had been pushed out, so there is nothing to bring back and call 1 is left alone.
    h.AnnulerDernier();
    EXPECT_EQ(h.Ob(0)->Valeur, 1);
    EXPECT_EQ(h.Ob(1), nullptr);
    EXPECT_EQ(Vivants(), 1);
    // Undo after a kept command: the oldest does not come back.
    for (int n = 2; n <= 7; ++n)
        Sauver(h, n);
    EXPECT_EQ(h.Annuler()->Valeur, 7);
    // Call 7 had pushed out call 1. Unlike AnnulerDernier, Annuler does not restore it, so the
    // last slot is empty.
    EXPECT_EQ(h.Ob(5), nullptr);
    EXPECT_EQ(Vivants(), 5);
}

TEST_F(AnnulerTest, HistoryOfDocumentsFreesEverythingAtTheEnd) {
    {
        TAnnuler<> h(15);
        for (int n = 0; n < 40; ++n)
            h.SauverActuel(std::make_unique<TSuivi>(n), "c");
        // Sixteen in the ring, and the one the last command pushed out.
        EXPECT_EQ(Vivants(), 17);
    }
    EXPECT_EQ(Vivants(), 0);
}

TEST_F(AnnulerTest, DepthChangeMessage) {
    std::vector<foundation::TMessage> recus;
    auto ancien = foundation::DefinirSortieMessages([&](const foundation::TMessage& m) {
        recus.push_back(m);
        return foundation::TReponseMessage::Ok;
    });
    model::AlerterNbNiveauChange();
    // Put back before the checks, because a failed ASSERT leaves the test at once and the routine
    // refers to the local recus.
    foundation::DefinirSortieMessages(ancien);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].Texte, "Le nombre de niveaux d'annulation à changé.\r\rCe changement sera "
                              "pris en compte à la prochaine\rouverture d'un fichier.");
    EXPECT_EQ(recus[0].Type, foundation::TTypeMessage::Information);
    EXPECT_EQ(recus[0].Boutons, foundation::TBoutonsMessage::Ok);
}

} // namespace
