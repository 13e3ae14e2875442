/*
 * Drives the editor window through its own commands and through real wheel events, then reads back
 * the zoom, scroll bars, panel texts and painted image. A test opens a document through the
 * fixture and works on the returned TChild, whose CommandesVue() changes the view while SB holds
 * the scrolled picture. Painting waits for the event loop, so the image tests run Evenements()
 * between changing the view and reading pixels. Options reached through OptionCourante() are
 * shared program state, not part of the child window.
 */
#include "board/editor/commands/view_commands.h"
#include "editor_fixture.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/ground_planes.h"
#include "model/point_objet.h"
#include "tests/support/ui/picture_comparison.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace editor_test {
namespace {

using Vue = FixtureEditeur;

// Sends one wheel event to the middle of the viewport. A delta of 120 is one notch away from the
// user and -120 one notch back. sendEvent delivers it before returning, so the caller can check
// the result at once.
void Molette(editor::TChild* c, int delta) {
    QWidget* v = c->SB->viewport();
    const QPointF centre(v->width() / 2.0, v->height() / 2.0);
    QWheelEvent e(centre, v->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &e);
}

TEST_F(Vue, LimitesDuZoom) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    // Both limits belong to the accepted range. Ending on 300 matters, because the next loop
    // expects that value to survive the refusals.
    for (double z : {0.1, 300.0}) {
        EXPECT_TRUE(c->CommandesVue().ChangerZoom(true, true, z));
        EXPECT_EQ(c->Zoom, z);
    }
    for (double z : {0.0999, 300.01}) {
        // Cleared on each turn so that the text found afterwards comes from this refusal and not
        // from the one before.
        Frame().Pan3->clear();
        EXPECT_FALSE(c->CommandesVue().ChangerZoom(true, true, z));
        EXPECT_EQ(c->Zoom, 300);
        EXPECT_EQ(Frame().Pan3->text().toStdString(), "Limite de zoom atteinte");
    }
    EXPECT_TRUE(c->CommandesVue().ChangerZoom(true, false, 0.5));
    EXPECT_EQ(c->Pas, 5);
    EXPECT_EQ(c->SB->verticalScrollBar()->singleStep(), 25);
    EXPECT_FALSE(c->Dirty);
}

TEST_F(Vue, MoletteZoomeEtDefile) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    model::TOption& o = model::OptionCourante();
    o.Souris.ActionWheel = 1;
    o.Souris.ZoomSurCurseur = false;
    // A factor of zero stands for an unset option: the first notch has to replace it with the
    // default factor, which is checked after the three notches.
    o.Souris.KZoom = 0;
    const double k = model::OptionDefaut().Souris.KZoom;
    // With a factor of 1 the zoom would stay at 1 whatever the wheel did, and the products below
    // would prove nothing.
    ASSERT_GT(k, 1);
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, true, 1));
    for (int i = 0; i < 3; ++i)
        Molette(c, 120);
    EXPECT_EQ(o.Souris.KZoom, k);
    EXPECT_DOUBLE_EQ(c->Zoom, k * k * k);
    Molette(c, -120);
    EXPECT_DOUBLE_EQ(c->Zoom, k * k);

    o.Souris.ActionWheel = 2;
    QScrollBar* v = c->SB->verticalScrollBar();
    // Starts away from the top, so that a step down and a step back up can both be seen.
    v->setValue(100);
    Molette(c, -120);
    EXPECT_EQ(v->value(), 100 + v->singleStep());
    Molette(c, 120);
    EXPECT_EQ(v->value(), 100);
    EXPECT_FALSE(c->Dirty);
}

TEST_F(Vue, VuesPrecedentesEtCoordonnees) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    // The board opens whole.
    const double zoomOuverture = c->Zoom;
    c->CommandesVue().MemoriserVP();
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, true, 2));
    // The second call pushes the first view back: VP0 now holds zoom 2 and VP1 the zoom the board
    // opened with.
    c->CommandesVue().MemoriserVP();
    EXPECT_EQ(c->Vues.VP0.Zoom, 2);
    EXPECT_EQ(c->Vues.VP1.Zoom, zoomOuverture);

    c->Unite = foundation::TUnite::uMm;
    // Coordinates are hundredths of a millimetre counted from this origin: 2270 - 1000 = 1270
    // gives 12.7 mm, and 2000 - 2000 gives 0 mm.
    c->CommandesVue().PlacerOrigine({1000, 2000}, 1);
    c->CommandesVue().AfficherCoordonnees({2270, 2000}, 10, 10);
    EXPECT_EQ(Frame().Pan0->text().toStdString(), "12.7 mm");
    EXPECT_EQ(Frame().Pan1->text().toStdString(), "0 mm");
    // The point under the centre stays there across a centred zoom.
    c->CommandesVue().CentrerSur({10000, 10000});
    const QWidget* w = c->SB->viewport();
    const auto centre = c->CircuitVersEcran({10000, 10000});
    EXPECT_NEAR(centre.X, w->width() / 2, 1);
    EXPECT_NEAR(centre.Y, w->height() / 2, 1);
}

// A plane outline of 500 corners paints whole (100 corners bind only the
// plane editor); a repaint without change keeps the board image.
TEST_F(Vue, PlanDeCinqCentsCoinsPeint) {
    editor::TChild* c = Frame().OuvrirDocument(0, "plan");
    ASSERT_NE(c, nullptr);
    auto p = std::make_unique<model::TPlanMasse>();
    p->Tipe = model::TTipePlanMasse::pmPlein;
    p->Face = model::kSetCu;
    // A regular polygon of 500 corners, radius 2540 about (5080, 5080).
    for (int i = 0; i < 500; ++i) {
        const double a = 2 * M_PI * i / 500;
        p->Forme.LPt.Add(std::make_unique<model::TPointObjet>(
            foundation::TPoint{static_cast<int32_t>(5080 + 2540 * std::cos(a)),
                               static_cast<int32_t>(5080 - 2540 * std::sin(a))}));
    }
    c->Vd->ListP.Add(std::move(p));
    c->DocumentModifie();
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 1));
    // With both bars at zero and zoom 1, a pixel covers 25.4 units, so the centre at 5080 falls on
    // pixel 200 and the radius of 2540 spans 100 pixels. Pixel 400 is then well outside the disc,
    // and 105 and 295 lie 5 pixels inside its edges.
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    Evenements();
    const int dessins = c->NombreDessins();
    const QImage& image = c->SB->Image();
    const QRgb cuivre = image.pixel(200, 200); // the plane's centre
    EXPECT_NE(cuivre, image.pixel(400, 200));
    // Left and right edges of the disc (100 pixels from the centre).
    EXPECT_EQ(image.pixel(105, 200), cuivre);
    EXPECT_EQ(image.pixel(295, 200), cuivre);
    c->Rafraichir(false);
    Evenements();
    EXPECT_EQ(c->NombreDessins(), dessins);
}

// The example board as a new user first sees it, then at other zooms and
// with the grid kinds.
TEST_F(Vue, ImagesDeLaFenetre) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    model::TOption& o = model::OptionCourante();
    // The first picture is taken before any zoom or grid setting is touched, so it shows the view
    // exactly as the document opened.
    Evenements();
    const QString dossier = QString(KV_TEST_DATA) + "/board/editor/";
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(c->SB->Image(), dossier + "vue_exemple.png"));
    foundation::TTaille t;
    ASSERT_TRUE(c->Vd->CalculerTaille(t));
    struct Cas {
        const char* nom;
        double zoom;
        bool lignes, flottante, disques;
    } cas[] = {
        {"vue_zoom_0_5_points", 0.5, false, false, false},
        {"vue_zoom_2_lignes", 2, true, false, false},
        {"vue_zoom_4_disques_flottante", 4, false, true, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // The grid settings go in before the zoom change and the event run, so that the picture
        // compared below is painted with them.
        c->MDIState.Grille_Ligne = k.lignes;
        c->MDIState.Grille_Flottante = k.flottante;
        o.Grille_Zoom = k.disques;
        ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, true, k.zoom));
        // Centring on the middle of the board's extent fixes the scroll position, which the
        // reference pictures depend on.
        c->CommandesVue().CentrerSur({(t.Xmin + t.Xmax) / 2, (t.Ymin + t.Ymax) / 2});
        Evenements();
        EXPECT_TRUE(
            test_support::ProcheDeLImageRevue(c->SB->Image(), dossier + k.nom + QString(".png")));
    }
}

} // namespace
} // namespace editor_test
