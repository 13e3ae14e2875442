/*
 * Checks how far a pad change spreads when the user picks a pad choice (one, all or an interval)
 * and a component choice (this one, same type, same name or all). Each table row applies a Gerber
 * kind through the scope function, then collects the pads that received it and compares them with
 * the expected set. The function also reports what must be redrawn, and exactly one of its three
 * flags is expected.
 */
#include "board/editing/component_scope.h"
#include "tests/support/scope_board.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

namespace {

using model::TComposant;
using model::TSetComposant;
using model::TSetPastille;

class Portee : public ::testing::Test, protected test_support::VardoPortee {
protected:
    void SetUp() override { Remplir(); }
    // "component index:pad number" of every pad whose Gerber kind changed.
    std::set<std::string> Changees() const {
        // Finds changes by looking for a kind other than gNone, so it is meaningful only if the
        // pads were reset to gNone beforehand.
        std::set<std::string> r;
        for (int i = 0; i < vd.ListC.Count(); ++i)
            for (const model::TPastille* p : vd.ListC.GetComposant(i)->LPa)
                if (p->Gerber != model::TPGerber::gNone)
                    r.insert(std::to_string(i) + ":" + std::to_string(p->Numero));
        return r;
    }
    dialogs::TRafraichissement Appliquer(int indice, TSetPastille setP, TSetComposant setC,
                                         int32_t min = 0, int32_t max = 0) {
        TComposant& c = *vd.ListC.GetComposant(indice);
        // The starting pad is number 1 for a via and number 5 for other components, which is why
        // rows for a single pad expect 5 or 1.
        model::TSetPastComp r{c.PastilleExiste(c.IsTraverse() ? 1 : 5), &c, setP, min, max, setC};
        model::TPastille ref;
        ref.Gerber = model::TPGerber::gFreinT1;
        dialogs::TRafraichissement f;
        dialogs::AppliquerPortee(
            vd, c, r,
            [&](TComposant& co, TSetPastille sp, int32_t mn, int32_t mx) {
                // The scope function decides which components are visited and with which pad
                // choice and bounds; this callback makes the change on the one it is given. From
                // ref it is meant to take the Gerber kind.
                co.ModifierPastilleGerber(ref, sp, mn, mx);
            },
            f);
        return f;
    }
};

// Builds every pairing of the two lists: components 0 and 1 with pad 5 give "0:5" and "1:5".
std::set<std::string> Pads(std::initializer_list<int> composants, std::initializer_list<int> pads) {
    std::set<std::string> r;
    for (int c : composants)
        for (int p : pads)
            r.insert(std::to_string(c) + ":" + std::to_string(p));
    return r;
}

TEST_F(Portee, EachChoiceReachesExactlyItsPads) {
    const std::initializer_list<int> tous = {3, 4, 5, 6, 7, 8};
    struct TCas {
        int Indice;
        TSetPastille SetP;
        TSetComposant SetC;
        int32_t Min, Max;
        std::set<std::string> Attendu;
        int Rafraichir; // 0 pad, 1 component, 2 board
    };
    // The rows show the board's layout: components 0 to 2 share a name, 0 to 3 a type, and 5 to 7
    // are vias. For an interval, bounds 4 and 6 include both ends, giving pads 4, 5 and 6. Vias
    // differ in that the scope by name reaches all three, while the scope by type reaches only 5
    // and 6.
    const TCas cas[] = {
        {0, TSetPastille::spUne, TSetComposant::scUn, 0, 0, Pads({0}, {5}), 0},
        {0, TSetPastille::spUne, TSetComposant::scType, 0, 0, Pads({0, 1, 2, 3}, {5}), 2},
        {0, TSetPastille::spUne, TSetComposant::scNom, 0, 0, Pads({0, 1, 2}, {5}), 2},
        {0, TSetPastille::spUne, TSetComposant::scTous, 0, 0, Pads({0, 1, 2, 3, 4}, {5}), 2},
        {0, TSetPastille::spToute, TSetComposant::scUn, 0, 0, Pads({0}, tous), 1},
        {0, TSetPastille::spToute, TSetComposant::scNom, 0, 0, Pads({0, 1, 2}, tous), 2},
        {0, TSetPastille::spInt, TSetComposant::scUn, 4, 6, Pads({0}, {4, 5, 6}), 1},
        {0, TSetPastille::spInt, TSetComposant::scNom, 4, 6, Pads({0, 1, 2}, {4, 5, 6}), 2},
        {0, TSetPastille::spInt, TSetComposant::scType, 7, 8, Pads({0, 1, 2, 3}, {7, 8}), 2},
        // Every component of the board, the vias' pads numbered 1 included.
        {0, TSetPastille::spToute, TSetComposant::scTous, 0, 0,
         [&] {
             auto r = Pads({0, 1, 2, 3, 4}, tous);
             r.merge(Pads({5, 6, 7}, {1}));
             return r;
         }(),
         2},
        // The three via scopes, whatever the pad choice.
        {5, TSetPastille::spUne, TSetComposant::scUn, 0, 0, Pads({5}, {1}), 0},
        {5, TSetPastille::spInt, TSetComposant::scType, 3, 4, Pads({5, 6}, {1}), 2},
        {6, TSetPastille::spUne, TSetComposant::scNom, 0, 0, Pads({5, 6, 7}, {1}), 2},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(std::to_string(k.Indice) + " " + std::to_string(int(k.SetP)) + " " +
                     std::to_string(int(k.SetC)));
        // The rows share one board, so the marks left by the previous row are cleared before the
        // next is applied.
        for (TComposant* c : vd.ListC)
            for (model::TPastille* p : c->LPa)
                p->Gerber = model::TPGerber::gNone;
        const dialogs::TRafraichissement f = Appliquer(k.Indice, k.SetP, k.SetC, k.Min, k.Max);
        EXPECT_EQ(Changees(), k.Attendu);
        // One pad on one component redraws the pad, several pads on it redraw the component, and a
        // wider scope redraws the board.
        EXPECT_EQ(f.Pastille, k.Rafraichir == 0);
        EXPECT_EQ(f.Composant, k.Rafraichir == 1);
        EXPECT_EQ(f.Vardo, k.Rafraichir == 2);
    }
}

} // namespace
