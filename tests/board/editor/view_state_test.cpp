/*
 * Checks the view state of a board window: zoom, scrolling, remembered views, rulers, units, grid
 * and snap lists, visible layers and the detection filter. A test takes either a new board or one
 * opened by OuvrirCopie, drives it through CommandesVue() or through Qt actions and signals, then
 * compares the fields of the window with the panels, lists and buttons of the frame. Those widgets
 * belong to the frame and follow the active window, so both sides have to agree. Commands that
 * open a modal dialog need their handler registered beforehand. Several tests end on Dirty being
 * false, because changing the view must not count as editing the board.
 */
#include "board/cam/isolation_milling.h"
#include "board/dialogs/detection_dialog.h"
#include "board/dialogs/visible_layers_dialog.h"
#include "board/editing/editor_tables.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "document/ui/ruler.h"
#include "editor_fixture.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_objects.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace editor_test {
namespace {

using EtatVue = FixtureEditeur;

// A new board holding two track segments: its extent is (5000, 6000) -
// (15000, 9000).
editor::TChild* VardoDeuxSegments(editor::TMDI_KORVALIN& frame) {
    editor::TChild* c = frame.OuvrirDocument(0, "");
    // The list takes ownership of the segment, so its points are set afterwards through Items().
    c->Vd->ListS.Add(std::make_unique<model::TSegment>());
    c->Vd->ListS.Items(0)->A1 = {5000, 6000};
    c->Vd->ListS.Items(0)->A2 = {15000, 9000};
    c->Vd->ListS.Add(std::make_unique<model::TSegment>());
    // Lies inside the box of the first segment (7000 to 8000 on both axes), so it adds an object
    // without widening the extent that the zoom tests calculate with.
    c->Vd->ListS.Items(1)->A1 = {7000, 7000};
    c->Vd->ListS.Items(1)->A2 = {8000, 8000};
    // Comes last, once both segments have their final coordinates, since the lists were filled
    // directly and not through an editing command.
    c->ChangerRevision();
    FixtureEditeur::Evenements();
    return c;
}

QString Caption(const QComboBox* c) {
    // The caption is distinct from the text of the current item: the grid list can show "Gr: 5 mm"
    // for the entry "5 mm", or a zoom that is not in the list at all.
    return editor::CaptionListe(c);
}

TEST_F(EtatVue, VueEntiereDonneLeZoomEtLeDefilementCalcules) {
    editor::TChild* c = VardoDeuxSegments(Frame());
    // Kept as double so that the divisions below are not truncated. The expected values depend on
    // the real viewport size, which is why they are calculated here and not written as constants.
    const double cw = c->SB->viewport()->width(), ch = c->SB->viewport()->height();
    ASSERT_TRUE(c->CommandesVue().Btn_VueEntier());
    // W = 10000 + 508, H = 3000 + 508.
    const double zoom = std::min(cw * 254 / (10508.0 * 10), ch * 254 / (3508.0 * 10));
    // The tighter axis decides. With a viewport of 1000 x 600, the width gives 254000 / 105080 =
    // 2.417 and the height 152400 / 35080 = 4.344, so the zoom is 2.417.
    EXPECT_DOUBLE_EQ(c->Zoom, zoom);
    // Pixels per board unit: at zoom 1, 254 units cover 10 pixels.
    const double f = zoom * 10 / 254;
    // Scroll position of the left edge, less half of the width left over, which centres the board.
    // For a 1000 x 600 viewport f is 0.09517, so h = 475.8 - 24.2, rounded to 452, and v = 571.0 -
    // 157.3, rounded to 414.
    const int h = static_cast<int>(std::nearbyint(5000 * f - (cw - 10000 * f) / 2));
    const int v = static_cast<int>(std::nearbyint(6000 * f - (ch - 3000 * f) / 2));
    EXPECT_EQ(c->SB->horizontalScrollBar()->value(), h);
    EXPECT_EQ(c->SB->verticalScrollBar()->value(), v);
    // The board's centre is in the middle of the surface, the view memorised.
    const platform::TPoint centre = c->CircuitVersEcran({10000, 7500});
    // One pixel of tolerance, because scroll bars hold whole pixels while the centre is calculated
    // in fractions.
    EXPECT_NEAR(centre.X, cw / 2, 1);
    EXPECT_NEAR(centre.Y, ch / 2, 1);
    EXPECT_EQ(c->Vues.VP0.H, h);
    EXPECT_EQ(c->Vues.VP0.V, v);
    EXPECT_EQ(c->Vues.IndexVP, 0);
    EXPECT_EQ(Caption(Frame().Zoom).toStdString(), editor::TexteZoom(zoom));
    // A fitted zoom is not an entry of the list: nothing is selected and only the caption tells
    // the value.
    EXPECT_EQ(Frame().Zoom->currentIndex(), -1);
    EXPECT_FALSE(c->Dirty);
}

TEST_F(EtatVue, LeMenuDesReglesDitCeQuIlFera) {
    editor::TChild* c = VardoDeuxSegments(Frame());
    // Searches by text or by object name. The object name is needed for the item whose text
    // alternates between "Cacher" and "Afficher".
    auto item = [c](const QString& nom) -> QAction* {
        for (QAction* a : c->PpMenuRegle->actions())
            if (a->text() == nom || a->objectName() == nom)
                return a;
        return nullptr;
    };
    QAction* cacher = item("MPopup14");
    ASSERT_NE(cacher, nullptr);
    // isVisibleTo asks whether the ruler would show if the window did, so the answer does not
    // depend on the frame being on screen.
    ASSERT_TRUE(c->RH->isVisibleTo(c));
    emit c->PpMenuRegle->aboutToShow();
    EXPECT_EQ(cacher->text(), "Cacher");
    // Choosing the item hides the rulers; it then reads "Afficher".
    cacher->trigger();
    EXPECT_FALSE(c->RH->isVisibleTo(c));
    EXPECT_FALSE(c->RV->isVisibleTo(c));
    emit c->PpMenuRegle->aboutToShow();
    EXPECT_EQ(cacher->text(), "Afficher");
    cacher->trigger();
    EXPECT_TRUE(c->RH->isVisibleTo(c));
    // Read without a new aboutToShow: triggering the item must refresh its text too, not only
    // opening the menu.
    EXPECT_EQ(cacher->text(), "Cacher");
    // "Gras" is checked while the labels are bold, on both rulers.
    QAction* gras = item("Gras");
    ASSERT_NE(gras, nullptr);
    EXPECT_FALSE(gras->isChecked());
    gras->trigger();
    EXPECT_TRUE(c->RH->Style() & platform::fsBold);
    EXPECT_TRUE(c->RV->Style() & platform::fsBold);
    emit c->PpMenuRegle->aboutToShow();
    EXPECT_TRUE(gras->isChecked());
    gras->trigger();
    EXPECT_FALSE(c->RH->Style() & platform::fsBold);
    EXPECT_FALSE(gras->isChecked());
    // The unit items set the unit.
    item("Mm")->trigger();
    EXPECT_EQ(c->Unite, foundation::TUnite::uMm);
}

TEST_F(EtatVue, VueEntiereRefuseeSurUnVardoVide) {
    editor::TChild* c = Frame().OuvrirDocument(0, "");
    // Zoom 2 and scroll 30 differ from the starting view, so a refused command that still moved
    // something would be noticed.
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 2));
    c->SB->horizontalScrollBar()->setValue(30);
    EXPECT_FALSE(c->CommandesVue().Btn_VueEntier());
    EXPECT_EQ(Frame().Pan3->text().toStdString(), "Impossible de centrer le circuit");
    EXPECT_EQ(c->Zoom, 2);
    EXPECT_EQ(c->SB->horizontalScrollBar()->value(), 30);
    // The remembered view is still the initial one: neither ChangerZoom called directly nor the
    // refused command memorises anything.
    EXPECT_EQ(c->Vues.VP0.Zoom, 1);
}

// A board drawn at negative coordinates is shown whole and can be scrolled
// to, at every zoom.
TEST_F(EtatVue, VueEntiereDUnCircuitAuxCoordonneesNegatives) {
    editor::TChild* c = Frame().OuvrirDocument(0, "");
    c->Vd->ListB.CreerContourCarte({-20000, -15000}, {10000, 5000}, 20);
    c->ChangerRevision();
    ASSERT_TRUE(c->CommandesVue().Btn_VueEntier());
    const platform::TPoint hg = c->CircuitVersEcran({-20000, -15000});
    const platform::TPoint bd = c->CircuitVersEcran({10000, 5000});
    EXPECT_GE(hg.X, 0);
    EXPECT_GE(hg.Y, 0);
    EXPECT_LE(bd.X, c->SB->viewport()->width());
    EXPECT_LE(bd.Y, c->SB->viewport()->height());
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 8));
    QScrollBar* h = c->SB->horizontalScrollBar();
    QScrollBar* v = c->SB->verticalScrollBar();
    // The minimum has to be negative here. At zoom 8 a unit is 80 / 254 = 0.315 pixel, so the left
    // edge at -20000 lies near -6299 and the top edge at -15000 near -4724; a range starting at 0
    // could not reach them.
    h->setValue(h->minimum());
    v->setValue(v->minimum());
    EXPECT_GE(c->CircuitVersEcran({-20000, -15000}).X, 0);
    EXPECT_GE(c->CircuitVersEcran({-20000, -15000}).Y, 0);
    c->Dirty = false;
}

TEST_F(EtatVue, OuvrirMontreLeVardoEntier) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    Evenements();
    // The view as opening left it. Asking for the whole board afterwards must change nothing,
    // which shows that opening had already fitted it.
    const double zoom = c->Zoom;
    const int h = c->SB->horizontalScrollBar()->value();
    ASSERT_TRUE(c->CommandesVue().Btn_VueEntier());
    EXPECT_DOUBLE_EQ(c->Zoom, zoom);
    EXPECT_EQ(c->SB->horizontalScrollBar()->value(), h);
}

TEST_F(EtatVue, TroisRetoursEnArriereFinissentSurLeMessage) {
    editor::TChild* c = VardoDeuxSegments(Frame());
    struct Vue {
        double zoom;
        int h, v;
    };
    const Vue vues[] = {{2, 10, 20}, {4, 30, 40}, {8, 50, 60}};
    for (const Vue& v : vues) {
        // ChangerZoom comes before the scroll values, as a zoom change may move the bars, and
        // MemoriserVP comes last to record the finished view.
        ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, v.zoom));
        c->SB->horizontalScrollBar()->setValue(v.h);
        c->SB->verticalScrollBar()->setValue(v.v);
        c->CommandesVue().MemoriserVP();
    }
    // The newest view, zoom 8, is the one on screen, so the first step back gives zoom 4 and the
    // second zoom 2. The third has nowhere to go and stays at zoom 2; the window's starting view
    // is not offered.
    for (const Vue& attendue : {vues[1], vues[0], vues[0]}) {
        // Cleared before each step, so the message read after the loop can only come from the
        // third one.
        Frame().Pan3->clear();
        c->CommandesVue().Btn_VuePr();
        EXPECT_EQ(c->Zoom, attendue.zoom);
        EXPECT_EQ(c->SB->horizontalScrollBar()->value(), attendue.h);
        EXPECT_EQ(c->SB->verticalScrollBar()->value(), attendue.v);
        EXPECT_EQ(Caption(Frame().Zoom).toStdString(), editor::TexteZoom(attendue.zoom));
    }
    EXPECT_EQ(Frame().Pan3->text().toStdString(), "Plus de vue précédente");
    // The index counts steps back from the newest view, 0 being the newest, and stops at 2 on the
    // oldest of the three.
    EXPECT_EQ(c->Vues.IndexVP, 2);
    EXPECT_EQ(c->Mode, model::TMode::mNul);
}

TEST_F(EtatVue, ChampsCinqFoisDepuisLEtatInitial) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    // The expected sequence starts from counter 0; with another start the pairs below would be
    // shifted.
    ASSERT_EQ(c->Ctr_Champ12, 0);
    const model::TSetFace faces = c->Vd->CVis.Face;
    QAction* champs = Frame().BoutonVisibilite("BtnChamps");
    // A cycle of four states, first field, both, second, none; the fifth click gives the first
    // state again.
    const std::pair<bool, bool> attendus[] = {
        {true, false}, {true, true}, {false, true}, {false, false}, {true, false}};
    for (const auto& [champ1, champ2] : attendus) {
        champs->trigger();
        const auto& ch = c->Vd->CVis.Champ.Champ;
        EXPECT_EQ(ch[0], champ1);
        EXPECT_EQ(ch[1], champ2);
        // The last two entries are outside the cycle and stay visible throughout.
        EXPECT_TRUE(ch[2]);
        EXPECT_TRUE(ch[3]);
    }
    EXPECT_EQ(c->Vd->CVis.Face, faces);
    EXPECT_FALSE(c->Dirty);
}

TEST_F(EtatVue, PositionsDesListesEtTextes) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    model::OptionCourante().AGLPerso.Grille1 = 30;
    // The lists must be filled again after the option changes, otherwise "[0.3 mm]", that is 30
    // units of 0.01 mm, would not be found below.
    Frame().RemplirListes();
    // Snap: "0.01 mm" is index 13, a step of one unit; the grid has no such
    // entry.
    const int position = Frame().Accro->findText("0.01 mm");
    // A separator takes up a row in a QComboBox, so the position can run ahead of the stored
    // index, here 14 against 13.
    ASSERT_EQ(position, 14);
    EXPECT_EQ(Frame().Grille->findText("0.01 mm"), -1);
    // Qt emits activated only for a choice by the user, so the signal is sent by hand. Sending it
    // does not move the current item.
    emit Frame().Accro->activated(position);
    EXPECT_EQ(c->MDIState.Index.Accro, 13);
    EXPECT_EQ(c->Accro, 1);
    EXPECT_EQ(Caption(Frame().Accro), "Ac: 0.01 mm");
    EXPECT_EQ(Frame().ToolW->PanAccro->text(), "Accrochage: 0.01 mm");
    // Grid entries by position: the fractions, the metric steps after a
    // separator, the user values after another.
    const std::pair<const char*, int> grille[] = {
        {"1/64 pas", 6}, {"5 mm", 7}, {"0.1 mm", 12}, {"[0.3 mm]", 13}};
    // Index 13 is the user value here but "0.01 mm" in the snap list, so an index from one list
    // must not be used for the other.
    for (const auto& [texte, index] : grille) {
        SCOPED_TRACE(texte);
        const int p = Frame().Grille->findText(texte);
        ASSERT_GE(p, 0);
        emit Frame().Grille->activated(p);
        EXPECT_EQ(c->MDIState.Index.Grille, index);
        EXPECT_EQ(Caption(Frame().Grille), QString("Gr: ") + texte);
        // Holds only if the handler selects the row itself, since the emitted signal does not.
        EXPECT_EQ(Frame().Grille->currentIndex(), p);
    }
    // The last entry chosen in the loop was the user value, hence 30 units.
    EXPECT_EQ(c->PasGrille, 30);
    EXPECT_EQ(Frame().ToolW->PanGrilleV->text(), "Grille: [0.3 mm]");
    // Width mode: the letter and the hint of the width button.
    emit Frame().ModeLargeur->activated(0);
    EXPECT_EQ(Caption(Frame().ModeLargeur), "r");
    EXPECT_EQ(Frame().Item(403, "SBClick")->toolTip(), "Changer la largeur du réseau");
    EXPECT_EQ(c->MDIState.Index.ModeLargeur, 0);
    // A zoom entry zooms about the middle and memorises the view.
    emit Frame().Zoom->activated(5);
    EXPECT_EQ(c->Zoom, 2);
    // Unlike a direct call to ChangerZoom, a choice in the list also records the view.
    EXPECT_EQ(c->Vues.VP0.Zoom, 2);
    EXPECT_EQ(Caption(Frame().Zoom), "x 2");
    // "Unité": mm, cm, pitch, mm; other units stay.
    c->Unite = foundation::TUnite::uMm;
    QAction* unite = Frame().BoutonVisibilite("BtnUnite");
    for (foundation::TUnite u :
         {foundation::TUnite::uCm, foundation::TUnite::uPas, foundation::TUnite::uMm}) {
        unite->trigger();
        EXPECT_EQ(c->Unite, u);
    }
    // The rulers' menu checks the unit, and sets it.
    for (QAction* a : c->PpMenuRegle->actions()) {
        if (a->text() == "Mm" || a->text() == "Pas") {
            EXPECT_EQ(a->isChecked(), a->text() == "Mm");
        }
    }
    c->CommandesVue().MPopupRegleClick("Cm");
    EXPECT_EQ(c->Unite, foundation::TUnite::uCm);
    // Inches are outside the cycle of the button, so the click leaves them alone.
    c->Unite = foundation::TUnite::uInch;
    unite->trigger();
    EXPECT_EQ(c->Unite, foundation::TUnite::uInch);
    // A floating grid: the coordinate panels and the coordinates window in
    // yellow.
    Frame().Item(504, "SBClick")->setChecked(true);
    // setChecked puts the button down without sending a click, so the command is called
    // explicitly, after the button has its new state.
    c->CommandesVue().ChangerGrille_Flottante();
    EXPECT_TRUE(c->MDIState.Grille_Flottante);
    EXPECT_EQ(Frame().ToolW->PanGrilleF->text(), "Grille flottante");
    EXPECT_EQ(Frame().Pan0->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_FALSE(c->Dirty);
}

// Runs the visible-layers dialog of the window, ticking the two sides as
// given, then OK.
void CouchesVisibles(editor::TChild* c, bool cuivre, bool composants) {
    // Must be registered before the command runs: a modal dialog holds up the call that opens it,
    // and nothing after that call could press OK.
    ui_test::QuandModal([=](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg102*>(w);
        ASSERT_NE(d, nullptr);
        d->CB1->setChecked(cuivre);
        d->CB2->setChecked(composants);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    c->CommandesVue().Btn_CoucheVisible();
}

TEST_F(EtatVue, CacherLaFaceActiveLaChange) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Face, model::TFace::fCu);
    EXPECT_EQ(Frame().Pan2->text(), "Cuivre");
    // Copper is the active side, so hiding it has to move the activity to the components side,
    // with the colour, panel and hint following.
    CouchesVisibles(c, false, true);
    EXPECT_EQ(c->Face, model::TFace::fCo);
    EXPECT_EQ(c->CouleurFaceActive, model::CouleurFaceOption(model::TFace::fCo));
    EXPECT_EQ(Frame().Pan2->text(), "Composants");
    EXPECT_EQ(Frame().Pan2->toolTip(), "Changer de face --> Cuivre");
    // The button is down while the side is hidden, and its hint names what the next click will do.
    EXPECT_TRUE(Frame().BoutonVisibilite("BtnCoteCuivre")->isChecked());
    EXPECT_EQ(Frame().BoutonVisibilite("BtnCoteCuivre")->toolTip(), "Afficher Le coté cuivre");
    // The hidden side cannot become active.
    Frame().Pan3->clear();
    c->CommandesVue().Btn_Face();
    EXPECT_EQ(c->Face, model::TFace::fCo);
    EXPECT_EQ(Frame().Pan3->text().toStdString(), "Le coté cuivre n'est pas visible");
    // Both hidden: the copper side ends active.
    CouchesVisibles(c, false, false);
    // The components side was active until now, so this is a real change and not a leftover value.
    EXPECT_EQ(c->Face, model::TFace::fCu);
    // Both shown: the face button switches, and refuses during a track.
    CouchesVisibles(c, true, true);
    c->CommandesVue().Btn_Face();
    EXPECT_EQ(c->Face, model::TFace::fCo);
    // Mode and Valide are set directly to imitate a track being drawn, without going through the
    // drawing tool.
    c->Mode = model::TMode::mPisteNew;
    c->Valide = true;
    Frame().Pan3->clear();
    c->CommandesVue().Btn_Face();
    EXPECT_EQ(c->Face, model::TFace::fCo);
    EXPECT_EQ(Frame().Pan3->text(), "Impossible");
    c->Mode = model::TMode::mNul;
    c->Valide = false;
    EXPECT_FALSE(c->Dirty);
}

// The milling boxes of the visible-layers dialog can be changed only while
// the window shows a tool-path preview; their ticks are the board's.
TEST_F(EtatVue, LesCasesDUsinageSuiventLApercuDeGravure) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    // The two flags are given opposite values so that boxes wired to the wrong flag would show up.
    c->Vd->CVis.Gravix.ShowTrajetCentral = true;
    c->Vd->CVis.Gravix.ShowTrajetFraiseHaute = false;
    // The case without a preview comes first because the order added for the second pass stays in
    // the list.
    for (const bool apercu : {false, true}) {
        SCOPED_TRACE(apercu);
        // A single order in the list is enough for the window to count as showing a preview.
        if (apercu)
            c->ApercuUsinage().ListOrdre.Ajouter(std::make_unique<cam::TOrdre>(
                platform::TPoint{0, 0}, platform::TPoint{1000, 0}, cam::TNatureOrdre::naSegment));
        ui_test::QuandModal([apercu](QWidget* w) {
            auto* d = qobject_cast<dialogs::TDlg102*>(w);
            ASSERT_NE(d, nullptr);
            for (QWidget* u : std::vector<QWidget*>{d->LabUsinage, d->CBTr, d->CBFr, d->CBCu})
                EXPECT_EQ(u->isEnabled(), apercu) << u->objectName().toStdString();
            EXPECT_TRUE(d->CBTr->isChecked());
            EXPECT_FALSE(d->CBFr->isChecked());
            // Clicked only when enabled, since a disabled box does not react to the mouse.
            if (apercu)
                QTest::mouseClick(d->CBFr, Qt::LeftButton);
            QTest::mouseClick(d->BtnOK, Qt::LeftButton);
        });
        c->CommandesVue().Btn_CoucheVisible();
        EXPECT_TRUE(c->Vd->CVis.Gravix.ShowTrajetCentral);
        // Without a preview, OK leaves the flag false; with one, the click on the box must reach
        // the board as true.
        EXPECT_EQ(c->Vd->CVis.Gravix.ShowTrajetFraiseHaute, apercu);
        c->Vd->CVis.Gravix.ShowTrajetFraiseHaute = false;
    }
}

TEST_F(EtatVue, FiltreDeDetectionVideAvertitEtMarqueLePanneau) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Frame().PanD->text(), "-");
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg131*>(w);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->BtnRien, Qt::LeftButton);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    c->CommandesVue().Btn_Detection();
    EXPECT_NE(Textes().find("La détection d'aucun objet est illogique !"), std::string::npos);
    // The warning does not block: the filter is stored with its eight entries off.
    EXPECT_EQ(c->Detection,
              dialogs::TDetection({false, false, false, false, false, false, false, false}));
    EXPECT_EQ(Frame().PanD->text(), "D");
    EXPECT_TRUE(Frame().PanD->font().bold());
    // Another window shows its own filter; coming back shows the restricted one.
    editor::TChild* autre = Frame().OuvrirDocument(0, "");
    // The new window has become the active one and has an unrestricted filter, shown as "-".
    EXPECT_EQ(Frame().PanD->text(), "-");
    (void)autre;
    // The window's parent widget is the sub-window that the MDI area manages, and
    // setActiveSubWindow needs that one.
    Frame().MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
    EXPECT_EQ(Frame().PanD->text(), "D");
}

TEST_F(EtatVue, LesBoutonsDeVisibiliteSuiventLaFenetre) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    QAction* contour = Frame().BoutonVisibilite("BtnCoteComposantContour");
    const bool avant = c->Vd->CVis.ContourCo;
    // The button is down when the contours are hidden, hence the negation.
    EXPECT_EQ(contour->isChecked(), !avant);
    contour->trigger();
    EXPECT_EQ(c->Vd->CVis.ContourCo, !avant);
    // The hint is for the state after the click: if the contours were visible they are now hidden,
    // so it offers "Afficher".
    EXPECT_EQ(contour->toolTip().toStdString(), std::string(avant ? "Afficher" : "Cacher") +
                                                    " les contours (normal+CMS Coté composant)");
    // The mode button of the window's tag is down only while it has a mode.
    c->MDIState.Tag = 400;
    // Assigning the mode does not update the frame by itself here; InitMDIState is called after
    // each change to bring the button in line with Tag and Mode.
    c->Mode = model::TMode::mPisteNew;
    c->CommandesVue().InitMDIState();
    EXPECT_TRUE(Frame().Item(400, "SBClick")->isChecked());
    c->Mode = model::TMode::mNul;
    c->CommandesVue().InitMDIState();
    EXPECT_FALSE(Frame().Item(400, "SBClick")->isChecked());
}

} // namespace
} // namespace editor_test
