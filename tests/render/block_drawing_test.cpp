// Drawing blocks: the layers and links of a block, the preview's zoom and
// its empty case, and the state of a block copied as a picture.
#include "render/block_drawing.h"

#include "render_test_util.h"

#include <gtest/gtest.h>

using namespace render;
using namespace render_test;
using platform::RecordingCanvas;

namespace {

// The block keeps the addresses of the track, links and outline declared beside it. It comes last
// so that it is built after them and destroyed before them, and its lists never point at dead
// objects.
struct Bloc {
    model::TSegment seg{{0, 0}, {1000, 0}, 0, 1, model::TFace::fCo, 40};
    model::TGuide lien;
    model::TGuide cache;
    model::TBordure bord{{0, 500}, {1000, 500}, 50};
    model::TBlock bloc;
    Bloc() {
        lien.A1 = {0, 300};
        lien.A2 = {1000, 300};
        lien.STrait = platform::TPenStyle::psDot;
        // Copied once lien is complete, so the two links differ in Visible alone and lie on the
        // same line. A drawing that ignored Visible would make a fourth call.
        cache = lien;
        cache.Visible = false;
        bloc.ListDS.Add(std::make_unique<model::TDeleteS>(true, &seg));
        bloc.ListDG.Add(std::make_unique<model::TDeleteG>(true, &lien));
        bloc.ListDG.Add(std::make_unique<model::TDeleteG>(true, &cache));
        bloc.ListB.Add(&bord);
    }
};

} // namespace

TEST(DessinerExt, CouchesContourPuisLiens) {
    Bloc b;
    RecordingCanvas c;
    DessinerExt(c, Etat(60), b.bloc);
    ASSERT_EQ(Genres(c.Appels), (std::vector<std::string>{"Line", "Line", "Line"}));
    // At zoom 60, 100 units are 60 pixels: the length 1000 gives 600, the track's width 40 gives
    // 24, and the outline's width 50 gives 30.
    EXPECT_EQ(c.Appels[0], "Line(0,0,600,0) " + Pen(0x0000FF, 24));
    EXPECT_EQ(c.Appels[1], "Line(0,300,600,300) " + Pen(0x000080, 30));
    // The visible link in colour 8, its own style, round(60 / 6) wide.
    EXPECT_EQ(c.Appels[2], "Line(0,180,600,180) " + Pen(0x00FFFF, 10, platform::TPenStyle::psDot));
}

TEST(TPrevue_KVB, ZoomDeLApercu) {
    // 10 × 5 mm in 300 × 200 pixels: rx = 30, ry = 40, W div 3 = 100.
    EXPECT_DOUBLE_EQ(TPrevue_KVB::ZoomApercu(300, 200, {0, 0, 1000, 500}), 27);
    // A box without extent still gives a finite zoom, 4.5, instead of a division by zero.
    EXPECT_DOUBLE_EQ(TPrevue_KVB::ZoomApercu(30, 200, {0, 0, 0, 0}), 0.9 * 5);
    // 10 000 mm in 2 pixels would give 0.9 × 2 / 10000 = 0.00018, so the lower bound of 0.001 is
    // returned.
    EXPECT_DOUBLE_EQ(TPrevue_KVB::ZoomApercu(2, 2, {0, 0, 1000000, 1000000}), 0.001);
}

TEST(TPrevue_KVB, BlocVideNeDessineRien) {
    TPrevue_KVB p;
    EXPECT_TRUE(p.Empty());
    model::TBlock vide;
    // Loading the lines of an empty block leaves the preview as empty as a new one, and Draw then
    // makes no call at all, not even for a background.
    p.Charger(vide.LignesFichier());
    EXPECT_TRUE(p.Empty());
    RecordingCanvas c;
    p.Draw(c, {0, 0, 300, 200}, model::TOption{});
    EXPECT_TRUE(c.Appels.empty());
}

TEST(TPrevue_KVB, ApercuCentreDansLeRectangle) {
    Bloc b;
    TPrevue_KVB p;
    // The preview is loaded from the block's text lines, not from its objects. The size below
    // spans the end points only: the half widths of the track (20) and of the outline (25) are not
    // added to 1000 × 500.
    p.Charger(b.bloc.LignesFichier());
    ASSERT_FALSE(p.Empty());
    EXPECT_EQ(p.Width(), 1000);
    EXPECT_EQ(p.Height(), 500);
    RecordingCanvas c;
    model::TOption options;
    model::CouleursParDefaut(options);
    p.Draw(c, {0, 0, 300, 200}, options);
    // z = 27: the block's 10 mm take 270 pixels, centred.
    ASSERT_FALSE(c.Appels.empty());
    // Across, (300 - 270) / 2 = 15, and 15 + 270 = 285. Down, 5 mm take 135 pixels, and (200 -
    // 135) / 2 = 32.5 gives 32. The 16 characters compared stop inside the last coordinate, so its
    // final digit and the pen stay free.
    EXPECT_EQ(c.Appels[0].substr(0, 16), "Line(15,32,285,3");
}

TEST(EtatCopieBloc, SelonLesOptionsEtLaVue) {
    model::TOption o;
    model::CouleursParDefaut(o);
    o.Edition.NiveauGris = TNiveauGris::ngNG;
    o.Edition.Blanc = true;
    model::TCVis vis;
    vis.Face = model::kSetCo;
    vis.ContourCo = true;
    vis.Past_Num = true;
    // The grey mode comes from the edition options and the layers from the view, while the zoom is
    // the argument, passed on unchanged.
    const TEtatDessin e = EtatCopieBloc(o, vis, 10);
    EXPECT_EQ(e.ParamDessin.Zoom, 10);
    EXPECT_EQ(e.ParamDessin.NiveauGris, TNiveauGris::ngNG);
    EXPECT_EQ(e.ParamDessin.Cible, 0);
    EXPECT_EQ(e.ParamDessin.CouleurFondPointille, 0xFFFFFF);
    EXPECT_EQ(e.ParamDessin.MethodePNG, 1);
    EXPECT_EQ(e.VisuCanvas.Couches, model::kSetCo);
    EXPECT_EQ(e.VisuCanvas.FacesImplantation, model::kSetCo);
    EXPECT_TRUE(e.VisuCanvas.Numero);
    EXPECT_FALSE(e.VisuCanvas.Trou);
    EXPECT_EQ(e.VisuCanvas.CouleurTrou, 0xFFFFFF);
}

TEST(DessinerCopieBloc, LiensSelonLOption) {
    Bloc b;
    model::TOption o;
    model::CouleursParDefaut(o);
    model::TCVis vis;
    vis.Face = model::kSetCu | model::kSetCo;
    const TContenuCircuit contenu = ContenuBloc(b.bloc);
    // The links travel in their own list beside the contents, and only the visible one is given
    // here.
    const std::vector<const model::TGuide*> liens{&b.lien};
    RecordingCanvas avec;
    DessinerCopieBloc(avec, EtatCopieBloc(o, vis, 10), vis, contenu, liens, o);
    // Con leaves the links out. The state is built again from the changed options, so both the
    // state and the options passed below agree.
    o.Edition.Con = true;
    RecordingCanvas sans;
    DessinerCopieBloc(sans, EtatCopieBloc(o, vis, 10), vis, contenu, liens, o);
    // Comparing the two counts isolates the link: the track and the outline are the same in both
    // drawings, whatever number of calls they take.
    EXPECT_EQ(avec.Appels.size(), sans.Appels.size() + 1);
}
