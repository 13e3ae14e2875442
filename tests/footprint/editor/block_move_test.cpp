// A block moved with the mouse keeps its objects: dropped or put back by
// Escape, each is the same object at the same place in its list; undone,
// saved, closed or left for another window while it follows the mouse,
// it is first put back.
#include "modes_fixture.h"
#include "render/ui/qt_drawing.h"

namespace rividuzov_test {
namespace {

using platform::TPoint;

class DeplacerBloc : public FixtureModes {
protected:
    static void SetUpTestSuite() { render::InstallerDessinQt(); }
    std::vector<const model::TPastille*> pads;
    void SetUp() override {
        FixtureModes::SetUp();
        for (int32_t x : {0, 1016, 2032}) {
            auto p = std::make_unique<model::TPastille>();
            p->Pos = {x, 1016};
            p->Numero = static_cast<int32_t>(pads.size()) + 1;
            p->Face = model::kSetCuCo;
            p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
            pads.push_back(c->Cp->LPa.Add(std::move(p)));
        }
        c->Redessiner();
        Bouton(701);
        // The rectangle around the middle pad, then the block 10.16 mm down.
        Glisser({762, 762}, {1270, 1270});
        Bouger(TPoint{1270, 2286});
    }
    std::vector<const model::TPastille*> Liste() const {
        return {c->Cp->LPa.begin(), c->Cp->LPa.end()};
    }
};

TEST_F(DeplacerBloc, PoseALaMemePlaceDeLaListe) {
    Clic({1270, 2286});
    EXPECT_EQ(Liste(), pads);
    EXPECT_EQ(c->Cp->LPa[1]->Pos, (TPoint{1016, 2032}));
    EXPECT_EQ(Annulations(), std::vector<std::string>{"Annuler: Déplacer un bloc"});
}

TEST_F(DeplacerBloc, EchapLeRemetALaMemePlace) {
    Echap();
    EXPECT_EQ(Liste(), pads);
    EXPECT_EQ(c->Cp->LPa[1]->Pos, (TPoint{1016, 1016}));
}

TEST_F(DeplacerBloc, AnnulerPendantLeDeplacementNeDoubleRien) {
    c->MenuEditionAnnuler();
    ASSERT_EQ(c->Cp->LPa.Count(), 3);
    EXPECT_EQ(c->Cp->LPa[1]->Pos, (TPoint{1016, 1016}));
    EXPECT_EQ(c->Modes->Etat.Mode, footprint::TMode::mNul);
    // The working block no longer holds anything of the footprint.
    Bouton(701);
    Glisser({762, 762}, {1270, 1270});
    Clic({1270, 1270});
    EXPECT_EQ(c->Cp->LPa.Count(), 3);
}

TEST_F(DeplacerBloc, SauverPendantLeDeplacementEcritTout) {
    c->Cp->Origine = {0, 0};
    c->Cp->Divers.Designator = "R";
    c->FileName = tmp.Fichier("bloc.cps");
    ASSERT_TRUE(c->SauverFichier());
    model::TComposant lu;
    lu.LireFichier(c->FileName);
    ASSERT_EQ(lu.LPa.Count(), 3);
    EXPECT_EQ(lu.LPa[1]->Pos, (TPoint{1016, 1016}));
    EXPECT_EQ(Liste(), pads);
}

// The working block is the program's: another window taking over puts the
// block back in the first one, which keeps its objects when the second
// window moves a block of its own.
TEST_F(DeplacerBloc, UneAutreFenetreLeRemetEnPlace) {
    footprint::TChild* a = c;
    frame->Item(5000, "MenuFichierClick")->trigger();
    Evenements();
    ASSERT_NE(frame->ActiveChild(), a);
    EXPECT_EQ(std::vector<const model::TPastille*>(a->Cp->LPa.begin(), a->Cp->LPa.end()), pads);
    EXPECT_EQ(a->Cp->LPa[1]->Pos, (TPoint{1016, 1016}));
    EXPECT_EQ(a->Modes->Etat.Mode, footprint::TMode::mNul);
    EXPECT_EQ(frame->BlockTravail.LPa.Count(), 0);
}

} // namespace
} // namespace rividuzov_test
