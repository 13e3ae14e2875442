// The view modes every document window shares, against a recording view:
// the zoom frame follows the surface's proportions and zooms into the frame,
// the hand moves the view by the cursor's travel.
#include "document/view_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TPoint;

// A surface of 400 x 300 pixels at zoom 1 that records what it is asked.
struct TVue : document::IHoteVue {
    document::TVueEcran vue;
    bool zoomAdmis = true;
    std::vector<std::string> appels;

    document::TVueEcran VueModes() const override { return vue; }
    TPoint TailleClient() const override { return {400, 300}; }
    void SignalerVueChangee() override {}
    void BasculerAxeMolette() override {}
    void DefinirCurseurMode(document::TCurseurMode) override {}
    void Defiler(int32_t dh, int32_t dv) override {
        appels.push_back("defiler " + std::to_string(dh) + " " + std::to_string(dv));
    }
    bool ZoomerModes(double z) override {
        appels.push_back("zoom " + std::to_string(z));
        return zoomAdmis;
    }
    void PlacerDefilement(int32_t h, int32_t v) override {
        appels.push_back("placer " + std::to_string(h) + " " + std::to_string(v));
    }
    void CentrerModes(TPoint p) override {
        appels.push_back("centrer " + std::to_string(p.X) + " " + std::to_string(p.Y));
    }
    void RafraichirDefilement() override { appels.push_back("rafraichir"); }
    void MemoriserVue() override { appels.push_back("memoriser"); }
    void DessinerCadreZoom(std::optional<document::TCadreEcran>) override {}
    void AfficherCoordonneesModes(TPoint, int32_t, int32_t) override {}
    void SuivreReglesModes(int32_t, int32_t) override {}
};

TEST(ModesVue, LeCadreSuitLesProportionsDeLaSurface) {
    const double r = document::RapportSurface({400, 300});
    EXPECT_DOUBLE_EQ(r, 0.75);
    EXPECT_DOUBLE_EQ(document::RapportSurface({0, 300}), 1);
    // Across as far as the cursor, up or down by the proportions.
    EXPECT_EQ(document::CoinCadreZoom({100, 100}, 180, 300, r), (TPoint{180, 160}));
    EXPECT_EQ(document::CoinCadreZoom({100, 100}, 20, 0, r), (TPoint{20, 40}));
    EXPECT_EQ(document::CadreEntre({180, 40}, {100, 100}),
              (document::TCadreEcran{100, 40, 180, 100}));
}

TEST(ModesVue, ZoomSurLeCadre) {
    // 100 pixels are 10 pitches: the frame fills the 40 pitches of the
    // surface, its corner at the top left.
    TVue v;
    const TPoint coin = document::EcranVersCircuit(v.vue, 100, 50, 4);
    document::ZoomerSurCadre(v, {100, 50, 200, 125}, 1.25);
    EXPECT_EQ(v.appels, (std::vector<std::string>{
                            "zoom " + std::to_string(4.0),
                            "placer " + std::to_string(document::LongueurEcran(4, coin.X)) + " " +
                                std::to_string(document::LongueurEcran(4, coin.Y)),
                            "memoriser"}));
    // A refused zoom leaves the view repainted as it was.
    v.appels.clear();
    v.zoomAdmis = false;
    document::ZoomerSurCadre(v, {100, 50, 200, 125}, 1.25);
    EXPECT_EQ(v.appels,
              (std::vector<std::string>{"zoom " + std::to_string(4.0), "rafraichir", "memoriser"}));
    // Under five pitches: one and a half wheel factors about the corner.
    v.appels.clear();
    v.zoomAdmis = true;
    document::ZoomerSurCadre(v, {100, 50, 140, 80}, 2);
    EXPECT_EQ(v.appels, (std::vector<std::string>{"zoom " + std::to_string(3.0),
                                                  "centrer " + std::to_string(coin.X) + " " +
                                                      std::to_string(coin.Y),
                                                  "memoriser"}));
}

TEST(ModesVue, LaMainDeplaceLaVueDuTrajetDuCurseur) {
    TVue v;
    TPoint ancien{50, 50};
    document::GlisserVue(v, ancien, 60, 45);
    document::GlisserVue(v, ancien, 60, 45);
    EXPECT_EQ(v.appels, (std::vector<std::string>{"defiler -10 5", "defiler 0 0"}));
    EXPECT_EQ(ancien, (TPoint{60, 45}));
    EXPECT_EQ(document::EtatBoutonMain(document::TBoutonSouris::Gauche), platform::ssLeft);
    EXPECT_EQ(document::EtatBoutonMain(document::TBoutonSouris::Milieu), platform::ssMiddle);
    EXPECT_EQ(document::EtatBoutonMain(document::TBoutonSouris::Droit), 0);
}

} // namespace
