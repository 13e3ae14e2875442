// Marking a connection routed or not routed against a fake tool context: the
// connection under the pixel at the context's view, one undo level holding
// the board before the mark, the status line.
#include "board/editor/tools/connections_tool.h"
#include "fake_tool_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using model::TStateRoutage;

struct TContexte : editor_test::TContexteFactice {
    // A shown connection of net 7 from a to b.
    model::TGuide& Guide(platform::TPoint a, platform::TPoint b) {
        auto g = std::make_unique<model::TGuide>();
        g->A1 = a;
        g->A2 = b;
        g->Reseau = 7;
        g->Visible = true;
        g->CMSOK = true;
        return *doc.ListG.Add(std::move(g));
    }
    // The pixel of a board point at the view.
    platform::TPoint Pixel(platform::TPoint p) const { return document::CircuitVersEcran(vue, p); }
};

bool FinitPar(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// At several views, the connection under the pixel of its middle is marked
// routed, hidden with it, in one level that gives the board back.
TEST(OutilConnexions, TheConnectionUnderThePixelIsMarkedRoutedInOneUndoLevel) {
    struct TCas {
        double Zoom;
        int32_t H, V;
    };
    for (const TCas& cas : {TCas{1, 0, 0}, TCas{2, 300, 120}, TCas{0.5, 0, 40}}) {
        SCOPED_TRACE(cas.Zoom);
        TContexte c;
        c.vue.Zoom = cas.Zoom;
        c.vue.H = cas.H;
        c.vue.V = cas.V;
        model::TGuide& g = c.Guide({2540, 2540}, {12700, 2540});
        const platform::TPoint px = c.Pixel({7620, 2540});
        editor::TMarquageConnexion m(c);
        EXPECT_EQ(m.ConnexionAu(px.X, px.Y), &g);
        EXPECT_EQ(m.Marquer(px.X, px.Y, true), &g);
        EXPECT_EQ(g.StateR, TStateRoutage::srFait);
        EXPECT_FALSE(g.Visible);
        EXPECT_EQ(c.hote.Niveaux, std::vector<std::string>{"Marquer une connexion comme routée"});
        EXPECT_GT(c.hote.Modifications, 0);
        ASSERT_EQ(c.statuts.size(), 1u);
        EXPECT_TRUE(FinitPar(c.statuts[0], "Res=7: Routé")) << c.statuts[0];
        // Hidden now, it is no longer found there.
        EXPECT_EQ(m.Marquer(px.X, px.Y, false), nullptr);
        EXPECT_EQ(c.statuts.back(), "! il n'y a pas de connexion ici");
        EXPECT_EQ(c.hote.Niveaux.size(), 1u);
        c.hote.DepilerAnnulation(true);
        const model::TGuide* avant = c.doc.ListG.Items(0);
        EXPECT_EQ(avant->StateR, TStateRoutage::srNone);
        EXPECT_TRUE(avant->Visible);
    }
}

TEST(OutilConnexions, NotRoutedKeepsTheConnectionShownAndNothingThereAlertsOnly) {
    TContexte c;
    model::TGuide& g = c.Guide({0, 0}, {0, 10160});
    g.StateR = TStateRoutage::srFait;
    editor::TMarquageConnexion m(c);
    // Beside it, farther than the pick distance: nothing, no level.
    const platform::TPoint loin = c.Pixel({2540, 5080});
    EXPECT_EQ(m.ConnexionAu(loin.X, loin.Y), nullptr);
    EXPECT_EQ(m.Marquer(loin.X, loin.Y, false), nullptr);
    EXPECT_EQ(c.statuts, std::vector<std::string>{"! il n'y a pas de connexion ici"});
    EXPECT_TRUE(c.hote.Niveaux.empty());
    EXPECT_EQ(g.StateR, TStateRoutage::srFait);
    const platform::TPoint px = c.Pixel({0, 5080});
    EXPECT_EQ(m.Marquer(px.X, px.Y, false), &g);
    EXPECT_EQ(g.StateR, TStateRoutage::srNone);
    EXPECT_TRUE(g.Visible);
    EXPECT_EQ(c.hote.Niveaux, std::vector<std::string>{"Marquer une connexion comme non routée"});
    EXPECT_TRUE(FinitPar(c.statuts.back(), "Res=7: Non routé")) << c.statuts.back();
}

} // namespace
