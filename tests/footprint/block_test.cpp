// The footprint designer's block: picking, turning, pasting, taking out,
// and what it frees.
#include "footprint/block.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using footprint::TBlock;
using platform::TPoint;

// The footprint's list takes ownership of the pad; the reference returned is to the object held
// there.
model::TPastille& Pastille(model::TComposant& c, TPoint p) {
    auto pa = std::make_unique<model::TPastille>();
    pa->Pos = p;
    return *c.LPa.Add(std::move(pa));
}

// Read from the footprint's list, so changes made through a block show here when both hold the
// same objects.
std::vector<TPoint> Positions(const model::TComposant& c) {
    std::vector<TPoint> r;
    for (const model::TPastille* p : c.LPa)
        r.push_back(p->Pos);
    return r;
}

// The rectangle's corners may come in any order: here the larger one is first. An object is taken
// only when it lies wholly inside, so the contour ending at {500, 50} is left out.
TEST(BlocEmpreinte, CreerPrendLesObjetsEntiers) {
    model::TComposant c;
    c.LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{100, 100}));
    c.LCo.Add(std::make_unique<model::TContour>(TPoint{50, 50}, TPoint{500, 50})); // half in
    Pastille(c, {20, 20});
    Pastille(c, {900, 900});
    TBlock b;
    EXPECT_TRUE(b.Creer(c, {200, 200}, 1, {-10, -10}));
    ASSERT_EQ(b.LCo.Count(), 1);
    // Pointers are compared: a new block refers to the footprint's own objects, not to copies.
    EXPECT_EQ(b.LCo[0], c.LCo[0]);
    ASSERT_EQ(b.LPa.Count(), 1);
    EXPECT_EQ(b.LPa[0], c.LPa[0]);
    // The middle of the rectangle, (200 - 10) / 2 = 95, not that of the objects picked.
    EXPECT_EQ(b.PMilieu, (TPoint{95, 95}));
    EXPECT_EQ(b.Initial, b.PMilieu);
    // A second call starts afresh: with nothing in the rectangle it returns false and drops the
    // earlier selection.
    EXPECT_FALSE(b.Creer(c, {1000, 1000}, 1, {2000, 2000}));
    EXPECT_EQ(b.LCo.Count(), 0);
}

TEST(BlocEmpreinte, MilieuVersZeroEtAuPas) {
    model::TComposant c;
    TBlock b;
    // The footprint is empty, so the result isn't checked; the middle is set even when nothing is
    // picked.
    b.Creer(c, {-3, -3}, 1, {0, 0});
    EXPECT_EQ(b.PMilieu, (TPoint{-1, -1})); // -1.5 toward zero
    b.Creer(c, {-250, 0}, 100, {-10, 330});
    EXPECT_EQ(b.PMilieu, (TPoint{-100, 100})); // -130 and 165 onto the 100 grid toward zero
}

// Two quarter turns send p to 2 * axe - p, whichever way one turns: {100, 0} gives {20 - 100, 40 -
// 0} = {-80, 40}. The block's middle turns with the objects, from {0, 0} to {20, 40}.
TEST(BlocEmpreinte, DeuxQuartsDeTourFontUnDemiTour) {
    model::TComposant c;
    Pastille(c, {100, 0});
    Pastille(c, {0, 200});
    Pastille(c, {-50, -70});
    TBlock b;
    ASSERT_TRUE(b.Creer(c, {-1000, -1000}, 1, {1000, 1000}));
    const TPoint axe{10, 20};
    b.Tourner(axe);
    b.Tourner(axe);
    // Seen through the footprint, since the block turned the shared pads in place.
    EXPECT_EQ(Positions(c), (std::vector<TPoint>{{-80, 40}, {20, -160}, {70, 110}}));
    EXPECT_EQ(b.PMilieu, (TPoint{20, 40}));
}

TEST(BlocEmpreinte, AjouterDeuxFoisDonneDesCopiesIndependantes) {
    model::TComposant source, cible;
    Pastille(source, {5, 5});
    TBlock b;
    ASSERT_TRUE(b.Creer(source, {0, 0}, 1, {10, 10}));
    b.Ajouter(cible);
    b.Ajouter(cible);
    ASSERT_EQ(cible.LPa.Count(), 2);
    // Each call makes new pads, so one block can be pasted repeatedly; moving one copy must leave
    // the other and the source alone.
    EXPECT_NE(cible.LPa[0], cible.LPa[1]);
    EXPECT_NE(cible.LPa[0], source.LPa[0]);
    cible.LPa[0]->Pos = {7, 7};
    EXPECT_EQ(cible.LPa[1]->Pos, (TPoint{5, 5}));
    EXPECT_EQ(source.LPa[0]->Pos, (TPoint{5, 5}));
}

TEST(BlocEmpreinte, LibererNeTouchePasLEmpreinte) {
    model::TComposant c;
    Pastille(c, {5, 5});
    Pastille(c, {50, 50});
    c.LCo.Add(std::make_unique<model::TContour>(TPoint{1, 1}, TPoint{2, 2}));
    {
        // Made by Creer: freeing the block leaves the footprint's objects.
        TBlock b;
        // Picks the pad at {5, 5} and the contour; the pad at {50, 50} stays outside.
        ASSERT_TRUE(b.Creer(c, {0, 0}, 1, {10, 10}));
        b.FreeObjetPointe();
        EXPECT_EQ(b.LPa.Count(), 0);
    }
    ASSERT_EQ(c.LPa.Count(), 2);
    EXPECT_EQ(c.LPa[0]->Pos, (TPoint{5, 5}));
    {
        // Taken out: the block owns and frees them; the rest stays.
        TBlock b;
        ASSERT_TRUE(b.Creer(c, {0, 0}, 1, {10, 10}));
        // The objects leave the footprint's lists but stay in the block's, so b.LPa[0] can still
        // be used below.
        b.Supprimer(c);
        EXPECT_EQ(c.LPa.Count(), 1);
        EXPECT_EQ(c.LCo.Count(), 0);
        EXPECT_TRUE(b.Possede(b.LPa[0]));
        b.Deplacer({100, 0});
        EXPECT_EQ(b.LPa[0]->Pos, (TPoint{105, 5}));
        b.FreeObjetPointe();
    }
    ASSERT_EQ(c.LPa.Count(), 1);
    EXPECT_EQ(c.LPa[0]->Pos, (TPoint{50, 50}));
    {
        // Duplicated: the block's copies, the footprint's objects untouched.
        TBlock b;
        // The remaining pad is now at index 0 of the footprint.
        ASSERT_TRUE(b.Creer(c, {40, 40}, 1, {60, 60}));
        // Replaces the block's pointers with copies it owns, so the move below can't reach the
        // footprint's pad.
        b.Dupliquer();
        EXPECT_NE(b.LPa[0], c.LPa[0]);
        b.Deplacer({1, 1});
        EXPECT_EQ(c.LPa[0]->Pos, (TPoint{50, 50}));
        b.Dupliquer(); // already its own: not copied again
        EXPECT_TRUE(b.Possede(b.LPa[0]));
    }
    EXPECT_EQ(c.LPa[0]->Pos, (TPoint{50, 50}));
}

// Taken out, moved and given back: the same objects, each at its old
// place in its list, the footprint's again.
TEST(BlocEmpreinte, RemettreRendChaqueObjetASaPlace) {
    model::TComposant c;
    // Pads inside and outside the rectangle alternate, so putting the taken ones back at the end
    // of the list would give another order.
    for (int32_t x : {0, 500, 10, 600, 20})
        Pastille(c, {x, 0});
    c.LCo.Add(std::make_unique<model::TContour>(TPoint{500, 0}, TPoint{600, 0}));
    c.LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{20, 0}));
    // Addresses rather than values, to tell the same objects from equal copies; void pointers let
    // pads and contours share one list.
    const std::vector<const void*> avant = {c.LPa[0], c.LPa[1], c.LPa[2], c.LPa[3],
                                            c.LPa[4], c.LCo[0], c.LCo[1]};
    TBlock b;
    // Takes the pads at x = 0, 10 and 20 and the second contour, that is, pad places 0, 2 and 4
    // and contour place 1.
    ASSERT_TRUE(b.Creer(c, {-5, -5}, 1, {30, 5}));
    b.Supprimer(c);
    ASSERT_EQ(c.LPa.Count(), 2);
    b.Deplacer({0, 100});
    b.Remettre(c);
    const std::vector<const void*> apres = {c.LPa[0], c.LPa[1], c.LPa[2], c.LPa[3],
                                            c.LPa[4], c.LCo[0], c.LCo[1]};
    EXPECT_EQ(apres, avant);
    // Only the place in the list is restored: the three pads keep the move of 100 made while they
    // were out.
    EXPECT_EQ(Positions(c),
              (std::vector<TPoint>{{0, 100}, {500, 0}, {10, 100}, {600, 0}, {20, 100}}));
    EXPECT_FALSE(b.Possede(c.LPa[0]));
    // Ownership went back with the objects, so clearing the block must not free them; the next
    // line reads one to check.
    b.Clear();
    EXPECT_EQ(c.LPa[0]->Pos, (TPoint{0, 100}));
}

} // namespace
