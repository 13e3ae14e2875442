// The rulers of a footprint window (labels against the coordinate frame's
// origin in the window's unit, their popup menu, shown or hidden), and the
// mouse wheel after the options (zoom about the centre or the cursor, or
// scrolling by one increment).
#include "document/ui/ruler.h"
#include "frame_fixture.h"

#include <QAction>
#include <QMenu>
#include <QWheelEvent>

namespace rividuzov_test {
namespace {

class Regles : public FixtureFenetre {
protected:

    QAction* Item(const char* texte) {
        for (QAction* a : c->PpMenuRegle->actions())
            if (a->text() == texte)
                return a;
        return nullptr;
    }
};

TEST_F(Regles, LesLibellesSontLesDistancesALOrigineDuRepereDansLUnite) {
    ASSERT_TRUE(c->RH->isVisibleTo(c));
    c->ChangerZoom(false, false, 4);
    c->Vue.H = c->Vue.V = 0;
    struct Cas {
        foundation::TUnite unite;
        const char* coin;
        const char* x0;
        const char* x6;
        const char* y0;
    } cas[] = {
        {foundation::TUnite::uMm, "mm", "-15.24", "0", "-7.62"},
        {foundation::TUnite::uCm, "cm", "-1.52", "0", "-0.76"},
        {foundation::TUnite::uPas, "pas", "-6", "0", "-3"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.coin);
        c->ChangerUnite(k.unite);
        EXPECT_EQ(c->RH->TexteZoneLibre(), k.coin);
        // Marks 2.54 mm (40 pixels) apart from model 0, each labelled.
        EXPECT_FLOAT_EQ(c->RH->Ecart(), 40);
        EXPECT_EQ(c->RH->Decalage(), 0);
        ASSERT_GT(c->RH->Texte().size(), 6u);
        EXPECT_EQ(c->RH->Texte()[0], k.x0);
        EXPECT_EQ(c->RH->Texte()[6], k.x6);
        EXPECT_EQ(c->RV->Texte()[0], k.y0);
        // The unit item is checked.
        for (const char* u : {"Pas", "Mm", "Cm"})
            EXPECT_EQ(Item(u)->isChecked(),
                      std::string(u) == (k.unite == foundation::TUnite::uMm   ? "Mm"
                                         : k.unite == foundation::TUnite::uCm ? "Cm"
                                                                              : "Pas"));
    }
    // Scrolled by 100 pixels, the marks follow; the vertical ruler starts
    // under the horizontal one.
    c->Vue.H = 100;
    c->Vue.V = 100;
    c->Redessiner();
    EXPECT_EQ(c->RH->Decalage(), 120 - 100);
    EXPECT_EQ(c->RV->Decalage(), 120 - 100 - 23);
}

TEST_F(Regles, LeMenuChoisitLUniteLeGrasEtCacheLesRegles) {
    Item("Mm")->trigger();
    EXPECT_EQ(c->Unite, foundation::TUnite::uMm);
    Item("Gras")->trigger();
    EXPECT_TRUE(c->RH->Style() & platform::fsBold);
    EXPECT_TRUE(c->RV->Style() & platform::fsBold);
    emit c->PpMenuRegle->aboutToShow();
    EXPECT_TRUE(Item("Gras")->isChecked());
    Item("Cacher")->trigger();
    EXPECT_FALSE(c->RH->isVisibleTo(c));
    EXPECT_FALSE(c->RV->isVisibleTo(c));
    emit c->PpMenuRegle->aboutToShow();
    ASSERT_NE(Item("Afficher"), nullptr);
    // The frame's button shows them again.
    frame->Item(36, "MenuClick")->trigger();
    EXPECT_TRUE(c->RH->isVisibleTo(c));
    EXPECT_TRUE(c->RV->isVisibleTo(c));
}

TEST_F(Regles, SansLOptionLesReglesSontCachees) {
    footprint::OptionCourante().Regle = false;
    frame->Item(5000, "MenuFichierClick")->trigger();
    footprint::TChild* d = frame->Enfants().back();
    EXPECT_FALSE(d->RH->isVisibleTo(d));
    EXPECT_FALSE(d->RV->isVisibleTo(d));
}

class Molette : public Regles {
protected:
    void Tourner(int delta, QPoint ou) {
        QWheelEvent e(QPointF(ou), QPointF(c->mapToGlobal(ou)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &e);
    }
};

TEST_F(Molette, ZoomAuCentreOuSurLeCurseur) {
    footprint::TSouris& s = footprint::OptionCourante().Souris;
    s.ActionWheel = 1;
    s.KZoom = 2;
    s.ZoomSurCurseur = false;
    c->ChangerZoom(false, false, 1);
    c->Vue.H = c->Vue.V = 0;
    // Away from the user zooms in, about the centre of the view.
    const platform::TPoint centre = document::EcranVersCircuit(c->Vue, 250, 200, 6);
    Tourner(120, {10, 10});
    EXPECT_DOUBLE_EQ(c->Vue.Zoom, 2);
    EXPECT_EQ(document::EcranVersCircuit(c->Vue, 250, 200, 6), centre);
    Tourner(-120, {10, 10});
    EXPECT_DOUBLE_EQ(c->Vue.Zoom, 1);
    // On the cursor: the point under the mouse comes to the centre.
    s.ZoomSurCurseur = true;
    c->Vue.H = c->Vue.V = 0;
    const platform::TPoint souris = document::EcranVersCircuit(c->Vue, 100, 80, 4);
    Tourner(120, {100, 80});
    EXPECT_DOUBLE_EQ(c->Vue.Zoom, 2);
    const platform::TPoint e = document::CircuitVersEcran(c->Vue, souris);
    EXPECT_NEAR(e.X, 250, 1);
    EXPECT_NEAR(e.Y, 200, 1);
}

TEST_F(Molette, DefilementDUnIncrement) {
    footprint::TSouris& s = footprint::OptionCourante().Souris;
    s.ActionWheel = 2;
    c->ChangerZoom(false, false, 2);
    c->Vue.H = c->Vue.V = 500;
    struct Cas {
        bool horizontal;
        int delta;
        int32_t h, v;
    } cas[] = {{false, -120, 500, 600},
               {false, 120, 500, 500},
               {true, -120, 600, 500},
               {true, 120, 500, 500}};
    for (const Cas& k : cas) {
        c->AxeMoletteHorizontal = k.horizontal;
        Tourner(k.delta, {10, 10});
        EXPECT_EQ(c->Vue.H, k.h);
        EXPECT_EQ(c->Vue.V, k.v);
    }
    EXPECT_DOUBLE_EQ(c->Vue.Zoom, 2);
    // No action: nothing moves.
    s.ActionWheel = 0;
    Tourner(120, {10, 10});
    EXPECT_EQ(c->Vue.V, 500);
}

} // namespace
} // namespace rividuzov_test
