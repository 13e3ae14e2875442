// The view of a footprint window: the zoom limits, the whole view, the
// history of the last views, the floating grid anchored on the coordinate
// frame's origin, the read-outs, and the frame's lists following the
// window.
#include "document/ui/bar_lists.h"
#include "frame_fixture.h"

#include <QComboBox>
#include <QLabel>

namespace rividuzov_test {
namespace {

class Vue : public FixtureFenetre {};

TEST_F(Vue, LesLimitesDuZoom) {
    const document::TVueEcran avant = c->Vue;
    for (double z : {0.09, 301.0}) {
        SCOPED_TRACE(z);
        EXPECT_FALSE(c->ChangerZoom(true, true, z));
        EXPECT_EQ(frame->Pan2->text(), "Limite de zoom atteinte");
        EXPECT_EQ(c->Vue.Zoom, avant.Zoom);
        EXPECT_EQ(c->Vue.H, avant.H);
    }
    EXPECT_TRUE(c->ChangerZoom(true, false, 300));
    EXPECT_EQ(document::CaptionListe(frame->dxBarListItemZoom).toStdString(), "x 300");
}

TEST_F(Vue, VueEntiereEtVuesPrecedentes) {
    // Nothing to show: the view stays.
    c->ChangerZoom(false, false, 2);
    c->Btn_VueEntier();
    EXPECT_EQ(frame->Pan2->text(), "Impossible de centrer l'empreinte");
    EXPECT_EQ(c->Vue.Zoom, 2);
    // One pad: a frame of 508 x 508 around its centre.
    auto p = std::make_unique<model::TPastille>();
    p->Pos = {1524, 762};
    c->Cp->LPa.Add(std::move(p));
    c->Btn_VueEntier();
    const double attendu = std::min(500 * 254 / 5080.0, 400 * 254 / 5080.0);
    EXPECT_DOUBLE_EQ(c->Vue.Zoom, attendu);
    const double f = attendu * 10 / 254;
    EXPECT_EQ(c->Vue.H, document::ArrondiPair(f * 1524 - 500 / 2.0));
    EXPECT_EQ(c->Vue.V, document::ArrondiPair(f * 762 - 400 / 2.0));
    // Three views, then back twice, and a third time says so.
    c->ChangerZoom(false, false, 4);
    c->MemoriserVP();
    c->ChangerZoom(false, false, 6);
    c->MemoriserVP();
    c->Btn_VuePr();
    EXPECT_EQ(c->Vue.Zoom, 4);
    c->Btn_VuePr();
    EXPECT_DOUBLE_EQ(c->Vue.Zoom, attendu);
    frame->Pan2->clear();
    c->Btn_VuePr();
    EXPECT_EQ(frame->Pan2->text(), "Plus de vue précédente");
    EXPECT_DOUBLE_EQ(c->Vue.Zoom, attendu);
}

TEST_F(Vue, GrilleFlottanteEtLectures) {
    c->ChangerAccro(0);
    c->ChangerGrille_Flottante(true);
    ASSERT_EQ(c->Vue.Origine1, (platform::TPoint{1524, 762}));
    c->ChangerZoom(false, false, 1);
    for (int x = -40; x <= 400; x += 7) {
        const platform::TPoint p = document::EcranVersCircuit(c->Vue, x, 0, 0);
        EXPECT_EQ((p.X - 1524) % 254, 0) << x;
    }
    c->ChangerAccro(1);
    EXPECT_EQ(c->TexteDistance(-381), "-1-1/2 pas");
    c->Unite = foundation::TUnite::uMm;
    EXPECT_EQ(c->TexteDistance(-381), "-3.81 mm");
    // The snap and grid lists follow the window's steps.
    EXPECT_EQ(document::CaptionListe(frame->dxBarListItemAccro).toStdString(), "Ac: 1/2 pas");
    c->ChangerGrille_Pas(14);
    EXPECT_EQ(c->Vue.PasGrille, 63.5);
    EXPECT_EQ(frame->dxBarListItemGrille->currentIndex(), 16);
    frame->dxBarListItemAccro->activated(17);
    EXPECT_EQ(c->Vue.Accro, 63.5);
    EXPECT_EQ(c->IndexAccro, 15);
}

} // namespace
} // namespace rividuzov_test
