// The painting of a footprint window: the pads in their face colours, the
// kept picture drawn again only after a change, and a reviewed footprint at
// two zooms against its reviewed pictures.
#include "footprint/editor/tool_info.h"
#include "frame_fixture.h"
#include "tests/support/ui/picture_comparison.h"

#include <QAction>

namespace rividuzov_test {
namespace {

class Peinture : public FixtureFenetre {
protected:
    void SetUp() override {
        FixtureCadre::SetUp();
        OuvrirFenetre(400, 300);
        // A through pad of the same size on both faces, a copper-side pad,
        // a component-side pad, and a contour around them.
        struct Def {
            model::TPoint pos;
            model::TSetFace face;
            model::TForme forme;
            int32_t numero;
        } defs[] = {{{1524, 762}, model::kSetCuCo, model::TForme::fRonde, 1},
                    {{2286, 762}, model::kSetCu, model::TForme::fRect, 2},
                    {{3048, 762}, model::kSetCo, model::TForme::fEli, 3}};
        for (const Def& d : defs) {
            auto p = std::make_unique<model::TPastille>();
            p->Pos = d.pos;
            p->Face = d.face;
            p->FaceIdem = d.face == model::kSetCuCo;
            p->DimCu = p->DimCo = {180, 120, d.forme};
            p->DimTP = {80, 80, model::TForme::fRonde};
            p->Numero = d.numero;
            c->Cp->LPa.Add(std::move(p));
        }
        c->Cp->LCo.Add(
            std::make_unique<model::TContour>(model::TPoint{1270, 508}, model::TPoint{3302, 508}));
        c->Cp->Origine = {1524, 762};
    }

    QColor Pixel(model::TPoint p) {
        const platform::TPoint e = document::CircuitVersEcran(c->Vue, p);
        return c->Image().pixelColor(e.X, e.Y);
    }
};

TEST_F(Peinture, LesPastillesDansLesCouleursDeLeursFaces) {
    c->NumerosVisibles = false;
    // The origin marks away from the pads.
    c->Cp->Origine = {1270, 1270};
    c->Vue.Origine1 = {3302, 1270};
    c->Btn_VueEntier();
    EXPECT_EQ(Pixel({1524 + 60, 762}), QColor(0, 0, 0xFF)); // the pad colour $FF0000
    EXPECT_EQ(Pixel({2286 + 60, 762}), QColor(0, 0x80, 0)); // copper side
    EXPECT_EQ(Pixel({3048 + 60, 762}), QColor(0xFF, 0, 0)); // component side
    EXPECT_EQ(Pixel({2000, 508}), QColor(0xFF, 0, 0xFF));   // the contour colour
    // Holes show only while asked for; the kept picture changes only once
    // told to.
    c->TrousVisibles = true;
    EXPECT_EQ(Pixel({2286, 762}), QColor(0, 0x80, 0));
    c->Redessiner();
    EXPECT_EQ(Pixel({2286, 762}), QColor(0x80, 0x80, 0x80));
    // The frame's "Afficher les trous des pastilles" button sets them.
    QAction* trous = frame->Item(300, "MenuClick");
    c->TrousVisibles = false;
    c->InitMDIState();
    EXPECT_FALSE(trous->isChecked());
    EXPECT_FALSE(frame->Item(502, "MenuClick")->isChecked()); // numbers off here
    trous->trigger();
    EXPECT_TRUE(c->TrousVisibles);
    trous->trigger();
    EXPECT_FALSE(c->TrousVisibles);
    EXPECT_EQ(Pixel({2286, 762}), QColor(0, 0x80, 0));
}

TEST_F(Peinture, UneEmpreinteRevueADeuxZooms) {
    // Without the information window, so without the second reference.
    frame->ToolInfo->hide();
    c->Btn_VueEntier();
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(
        c->Image(), QString(KV_TEST_DATA) + "/footprint/editor/empreinte_entiere.png"));
    c->ChangerZoom(true, true, 8);
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(
        c->Image(), QString(KV_TEST_DATA) + "/footprint/editor/empreinte_x8.png"));
}

} // namespace
} // namespace rividuzov_test
