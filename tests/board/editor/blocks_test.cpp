// The block tools, the part buffer shared by the board windows, block files
// and the picture of a part on the clipboard.
#include "board/editor/block_dialogs.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/blocks_tool.h"
#include "editor_fixture.h"
#include "foundation/ui/message_boxes.h"
#include "model/board_file.h"
#include "model/component_list.h"
#include "tests/support/hand_made_objects.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace editor_test {
namespace {

using model::TFace;
using model::TMode;
using platform::TPoint;

using test_support::AjouterComposant;
using test_support::Lien;
using test_support::Pastille;

// A board window holding R1 (pads (10000,10000), (10500,10000)) with a
// track of its own (track 1, pad 1 to (10000,10400)) and a link between its
// pads, R2 (pads (20000,10000), (20500,10000)), track 2 from R1's pad 2
// through (15000,10000) to R2's pad 1, and a link R1.2 - R2.1. The
// rectangle around R1 is (9700,9700) - (10800,10700).
class Blocs : public FixtureEditeur {
protected:
    // The window most tests work in. r1 and r2 belong to its board and are not freed here; once
    // the board has been restored by an escape they must be looked up again by name.
    editor::TChild* c = nullptr;
    model::TComposant* r1 = nullptr;
    model::TComposant* r2 = nullptr;
    const TPoint coinA{9700, 9700}, coinB{10800, 10700};

    // The dialog functions as they were before the test, since some tests put their own in place.
    editor::TDialoguesBloc dialoguesBloc;

    void SetUp() override {
        FixtureEditeur::SetUp();
        dialoguesBloc = editor::DialoguesBloc();
        model::TOption& o = model::OptionCourante();
        // With these off, no question or message box interrupts a test, no side file is written,
        // and pads may touch. A test that needs one turns it on itself.
        o.Juxta = false;
        o.ConfirmerDelete = false;
        o.ReduireChevelu = false;
        o.Edition.Confirmer = false;
        o.Edition.WMF = false;
        o.Edition.EMF = false;
        c = NouvelleFenetre("carte.kv5");
    }

    void TearDown() override {
        // Put back first: the replacements capture local variables of a test that has already
        // ended.
        editor::DialoguesBloc() = dialoguesBloc;
        FixtureEditeur::TearDown();
    }

    // Opens a window and fills it with the board described above. The second window of a test gets
    // the same objects at the same places, so counts by name start at one R1 in each.
    editor::TChild* NouvelleFenetre(const std::string& nom) {
        editor::TChild* w = Frame().OuvrirDocument(0, nom);
        // A function that returns a value cannot use the fatal assertions, so the null case is
        // also tested by hand.
        EXPECT_NE(w, nullptr);
        if (w == nullptr)
            return nullptr;
        model::TVardo& vd = *w->Vd;
        auto* a = AjouterComposant(vd, {{10000, 10000}, {10500, 10000}}, 1, "R1");
        auto* b = AjouterComposant(vd, {{20000, 10000}, {20500, 10000}}, 2, "R2");
        vd.ListS.Add(std::make_unique<model::TSegment>(TPoint{10000, 10000}, TPoint{10000, 10400},
                                                       1, 1, TFace::fCu, 40));
        vd.ListS.Add(std::make_unique<model::TSegment>(TPoint{10500, 10000}, TPoint{15000, 10000},
                                                       2, 2, TFace::fCu, 40));
        vd.ListS.Add(std::make_unique<model::TSegment>(TPoint{15000, 10000}, TPoint{20000, 10000},
                                                       2, 2, TFace::fCu, 40));
        vd.ListG.Add(Lien(*a, 1, *a, 2));
        vd.ListG.Add(Lien(*a, 2, *b, 1));
        // The objects went straight into the lists, so the revision is moved on here for whatever
        // depends on it.
        w->ChangerRevision();
        w->CommandesVue().CentrerSur({15000, 11000});
        // c is still null only while the first window is being made; later windows leave r1 and r2
        // alone.
        if (c == nullptr) {
            r1 = a;
            r2 = b;
        }
        return w;
    }

    TPoint Ecran(editor::TChild& w, TPoint p) const { return w.CircuitVersEcran(p); }

    static editor::TSouris Souris(editor::TBoutonSouris b, platform::TShiftState s, TPoint p) {
        return {b, s, p.X, p.Y};
    }
    // A press and a release at the same place, with the button's flag set in the press only, as it
    // is no longer held at the release.
    void Appui(editor::TChild& w, TPoint board, bool droit = false) {
        const TPoint p = Ecran(w, board);
        const auto b = droit ? editor::TBoutonSouris::Droit : editor::TBoutonSouris::Gauche;
        w.SBMouseDown(Souris(b, droit ? platform::ssRight : platform::ssLeft, p));
        w.SBMouseUp(Souris(b, 0, p));
    }
    void Bouger(editor::TChild& w, TPoint board, platform::TShiftState s = 0) {
        w.SBMouseMove(Souris(editor::TBoutonSouris::Aucun, s, Ecran(w, board)));
    }
    // The rubber band from a to b with the left button.
    void Rectangle(editor::TChild& w, TPoint a, TPoint b) {
        // Pressed at a, moved to b with the left button held, released at b.
        w.SBMouseDown(Souris(editor::TBoutonSouris::Gauche, platform::ssLeft, Ecran(w, a)));
        w.SBMouseMove(Souris(editor::TBoutonSouris::Aucun, platform::ssLeft, Ecran(w, b)));
        w.SBMouseUp(Souris(editor::TBoutonSouris::Gauche, 0, Ecran(w, b)));
    }
    // The snapped board point under a board point.
    TPoint Accroche(editor::TChild& w, TPoint p) const {
        // Goes through the pixel and back, as a real mouse event does, so the expected shifts
        // carry the same rounding and snapping as the tool's.
        const TPoint e = Ecran(w, p);
        return w.EcranVersCircuit(e.X, e.Y, 0);
    }

    static std::vector<const model::TComposant*> Nommes(const model::TVardo& vd,
                                                        const std::string& nom) {
        // Kept in list order, so copies pasted later come after the original.
        std::vector<const model::TComposant*> r;
        for (const model::TComposant* k : vd.ListC)
            if (k->Champ[1].Text == nom)
                r.push_back(k);
        return r;
    }
    static bool SegmentEntre(const model::TVardo& vd, TPoint a, TPoint b) {
        for (const model::TSegment* s : vd.ListS)
            if ((s->A1 == a && s->A2 == b) || (s->A1 == b && s->A2 == a))
                return true;
        return false;
    }
};

TEST_F(Blocs, CopiedTwiceTheBlockAddsComponentsWithNewIdsAndTracksThatJoinNothing) {
    Frame().SBClick(700, true);
    ASSERT_EQ(c->Mode, TMode::mBlockCopier);
    Rectangle(*c, coinA, coinB);
    EXPECT_TRUE(c->Blocs().SelOK());
    EXPECT_EQ(c->Vd->ListC.Count(), 2) << "selecting changes nothing";
    // The block is held by the corner where the rectangle ended, so shifts are measured from
    // there.
    const TPoint depart = Accroche(*c, coinB);
    // Two pastes from one selection, 3000 and 6000 units below, clear of each other and of the
    // original.
    for (int32_t dy : {3000, 6000}) {
        Bouger(*c, {coinB.X, coinB.Y + dy});
        Appui(*c, {coinB.X, coinB.Y + dy});
    }
    const model::TVardo& vd = *c->Vd;
    const auto r1s = Nommes(vd, "R1");
    ASSERT_EQ(r1s.size(), 3u);
    std::set<int32_t> ids;
    for (const model::TComposant* k : vd.ListC)
        ids.insert(k->Divers.ID);
    // 1 and 2 are the originals, 3 and 4 the two copies of R1.
    EXPECT_EQ(ids, (std::set<int32_t>{1, 2, 3, 4}));
    // Each pasted copy's link joins its own pads, by its own ID.
    for (const model::TComposant* k : {r1s[1], r1s[2]}) {
        int liens = 0;
        for (const model::TGuide* g : vd.ListG)
            if (g->ID1 == k->Divers.ID && g->ID2 == k->Divers.ID && g->A1 == k->LPa[0]->Pos &&
                g->A2 == k->LPa[1]->Pos)
                ++liens;
        EXPECT_EQ(liens, 1);
    }
    // The pasted tracks have numbers of their own (the board's tracks are
    // numbered again consecutively after each paste).
    std::set<int32_t> pistesCollees, pistesCarte;
    // The board's own tracks go no lower than 10400 and the copies start near 13000, so 12000
    // separates them.
    for (const model::TSegment* s : vd.ListS)
        (s->A1.Y > 12000 ? pistesCollees : pistesCarte).insert(s->Piste);
    EXPECT_EQ(pistesCollees.size(), 2u);
    EXPECT_EQ(pistesCarte.size(), 2u);
    for (int32_t p : pistesCollees)
        EXPECT_EQ(pistesCarte.count(p), 0u) << p;
    // Three segments at the start and one for each copy: the track that leaves the rectangle is
    // not copied.
    EXPECT_EQ(vd.ListS.Count(), 5);
    // The copies lie where the cursor moved the block.
    const TPoint arrivee = Accroche(*c, {coinB.X, coinB.Y + 6000});
    EXPECT_EQ(r1s[2]->LPa[0]->Pos,
              (TPoint{10000 + arrivee.X - depart.X, 10000 + arrivee.Y - depart.Y}));
    EXPECT_TRUE(c->Dirty);
    c->MenuEditionAnnuler();
    // One undo takes back one paste, so four components become three.
    EXPECT_EQ(c->Vd->ListC.Count(), 3);
}

TEST_F(Blocs, ACutTrackLeavesTheBoardWholeAndIsPastedWithItsOuterEndInPlace) {
    Frame().ChildMenu(63);
    ASSERT_EQ(c->Mode, TMode::mMenuCouperBloc);
    Rectangle(*c, coinA, coinB);
    EXPECT_EQ(Nommes(*c->Vd, "R1").size(), 0u);
    // The segment with one end in the rectangle leaves with the block; the next one, wholly
    // outside, stays. The two links go as well, since each has an end on R1.
    EXPECT_FALSE(SegmentEntre(*c->Vd, {10500, 10000}, {15000, 10000}));
    EXPECT_TRUE(SegmentEntre(*c->Vd, {15000, 10000}, {20000, 10000}));
    EXPECT_EQ(c->Vd->ListG.Count(), 0);
    ASSERT_TRUE(Frame().Item(62)->isEnabled());
    Frame().ChildMenu(62);
    ASSERT_EQ(c->Mode, TMode::mMenuCollerBloc);
    Bouger(*c, {10250, 10200});
    // The first move gives the paste a starting place and the second carries it 3000 down. d is
    // that shift after snapping.
    Bouger(*c, {10250, 13200});
    const TPoint d{Accroche(*c, {10250, 13200}).X - Accroche(*c, {10250, 10200}).X,
                   Accroche(*c, {10250, 13200}).Y - Accroche(*c, {10250, 10200}).Y};
    Appui(*c, {10250, 13200});
    const auto r1s = Nommes(*c->Vd, "R1");
    ASSERT_EQ(r1s.size(), 1u);
    const TPoint pad2 = r1s[0]->LPa[1]->Pos;
    // The cut segment comes back stretched: its outer end is still at (15000, 10000) and its inner
    // end follows R1's second pad.
    EXPECT_TRUE(SegmentEntre(*c->Vd, {15000, 10000}, pad2));
    EXPECT_EQ(c->Vd->ListG.Count(), 2);
    // A second paste, the part kept for it.
    Bouger(*c, {10250, 16200});
    Appui(*c, {10250, 16200});
    EXPECT_EQ(Nommes(*c->Vd, "R1").size(), 2u);
    // Makes sure that the block really moved; at its old place the checks above would pass without
    // any stretching.
    EXPECT_NE(d.Y, 0);
}

TEST_F(Blocs, AMovedBlockStretchesItsCrossingConnectionsAndEscapePutsItBack) {
    Frame().SBClick(701, true);
    Rectangle(*c, coinA, coinB);
    ASSERT_TRUE(c->Blocs().SelOK());
    const TPoint depart = Accroche(*c, coinB);
    const TPoint fin = Accroche(*c, {coinB.X + 1000, coinB.Y + 3000});
    // The shift between the snapped points, which is what the objects receive; the raw 1000 and
    // 3000 may differ from it.
    const TPoint d{fin.X - depart.X, fin.Y - depart.Y};
    Bouger(*c, {coinB.X + 1000, coinB.Y + 3000});
    Appui(*c, {coinB.X + 1000, coinB.Y + 3000});
    EXPECT_FALSE(c->Blocs().SelOK());
    EXPECT_EQ(r1->LPa[1]->Pos, (TPoint{10500 + d.X, 10000 + d.Y}));
    // The crossing track and link keep their outer ends on R2 and the bend.
    EXPECT_TRUE(SegmentEntre(*c->Vd, {15000, 10000}, r1->LPa[1]->Pos));
    bool lien = false;
    for (const model::TGuide* g : c->Vd->ListG)
        lien = lien || ((g->A1 == r2->LPa[0]->Pos && g->A2 == r1->LPa[1]->Pos) ||
                        (g->A2 == r2->LPa[0]->Pos && g->A1 == r1->LPa[1]->Pos));
    EXPECT_TRUE(lien);
    EXPECT_TRUE(c->Dirty);

    // Escape while the block is held puts it back where it was selected.
    const TPoint avant = r1->LPa[0]->Pos;
    // The rectangle is shifted with the block, so the same objects are selected a second time.
    const TPoint a2{coinA.X + d.X, coinA.Y + d.Y}, b2{coinB.X + d.X, coinB.Y + d.Y};
    Rectangle(*c, a2, b2);
    ASSERT_TRUE(c->Blocs().SelOK());
    Bouger(*c, {b2.X + 2000, b2.Y});
    // The flag is cleared while the block is held, so the check below shows that cancelling a move
    // does not mark the board as changed.
    c->MarquerNonModifie();
    QTest::keyClick(c, Qt::Key_Escape);
    // The board as it was at the press, every object as it was written.
    r1 = c->Vd->ListC.NomExiste("R1");
    // The restored board holds newly made objects, so the old r1 can no longer be used.
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->LPa[0]->Pos, avant);
    EXPECT_EQ(c->Mode, TMode::mNul);
    EXPECT_FALSE(c->Dirty);
    // The first move, which was completed, can still be undone.
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Déplacer un bloc");
}

TEST_F(Blocs, AnEmptyMoveSelectionSaysSoAndKeepsNoUndoLevel) {
    Frame().SBClick(701, true);
    // Far from every object, so the selection comes out empty.
    Rectangle(*c, {30000, 30000}, {31000, 31000});
    EXPECT_FALSE(c->Blocs().SelOK());
    EXPECT_FALSE(c->Valide);
    EXPECT_FALSE(c->MDIState.UndoEnabled);
    EXPECT_EQ(Frame().Pan3->text().toStdString(), "Ce bloc est vide");
}

TEST_F(Blocs, KeyCSwapsTheFacesOfAMovedBlockAndBack) {
    Frame().SBClick(701, true);
    // The block is dropped at the corner it was held by, so it does not shift, and the second
    // round can use the same rectangle to swap the faces back.
    for (int tour = 0; tour < 2; ++tour) {
        Rectangle(*c, coinA, coinB);
        ASSERT_TRUE(c->Blocs().SelOK());
        // Each press switches the swap on or off; after three it is on.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(c, Qt::Key_C);
        EXPECT_EQ(c->Blocs().ActionTouche(), model::TActionTouche::atInverse);
        EXPECT_EQ(Frame().Pan3->text().toStdString().rfind("Bloc: Sera inverser: ", 0), 0u);
        Appui(*c, coinB);
        const TFace attendue = tour == 0 ? TFace::fCo : TFace::fCu;
        int vus = 0;
        for (const model::TSegment* s : c->Vd->ListS) {
            // The place is unchanged by the swap, so the track is recognised by its first end. The
            // count below makes sure that it was found.
            if (s->A1 == TPoint{10000, 10000}) {
                EXPECT_EQ(s->Face, attendue);
                ++vus;
            }
        }
        EXPECT_EQ(vus, 1);
    }
}

TEST_F(Blocs, FourRightClicksDuringAPasteComeBackToTheStart) {
    Frame().ChildMenu(61);
    Rectangle(*c, coinA, coinB);
    EXPECT_EQ(c->Vd->ListC.Count(), 2) << "copying leaves the board";
    Frame().ChildMenu(62);
    Bouger(*c, {12000, 14000});
    // A reference to the part being held, so each reading below shows its present state.
    const model::TBlock& partie = Frame().BlockPartie;
    const TPoint p0 = partie.ListC[0]->LPa[1]->Pos;
    // A right click during a paste turns the part a quarter instead of dropping it, so four bring
    // the pad back to the exact unit and the board gains nothing.
    Appui(*c, {12000, 14000}, true);
    EXPECT_NE(partie.ListC[0]->LPa[1]->Pos, p0);
    for (int i = 0; i < 3; ++i)
        Appui(*c, {12000, 14000}, true);
    EXPECT_EQ(partie.ListC[0]->LPa[1]->Pos, p0);
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
}

TEST_F(Blocs, APartCopiedInOneWindowIsPastedIntoAnother) {
    Frame().ChildMenu(61);
    Rectangle(*c, coinA, coinB);
    editor::TChild* autre = NouvelleFenetre("autre.kv5");
    ASSERT_NE(autre, nullptr);
    autre->MenuCollerBlock();
    ASSERT_EQ(autre->Mode, TMode::mMenuCollerBloc);
    Bouger(*autre, {12000, 16000});
    Appui(*autre, {12000, 16000});
    // The second window had an R1 of its own, so one paste makes two there, and three components
    // in all.
    EXPECT_EQ(Nommes(*autre->Vd, "R1").size(), 2u);
    EXPECT_EQ(autre->Vd->ListC.Count(), 3);
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
    // The part outlives the window it came from.
    QWidget* w = c->parentWidget();
    // A board marked as unchanged closes without asking whether to save.
    c->Dirty = false;
    w->close();
    // Lets the closing finish before the part is pasted again. It still works because the frame
    // holds the part, not the window it was copied from.
    Evenements();
    Bouger(*autre, {12000, 20000});
    Appui(*autre, {12000, 20000});
    EXPECT_EQ(Nommes(*autre->Vd, "R1").size(), 3u);
}

TEST_F(Blocs, TheDeletionQuestionGivesTheCountsAndNoLeavesTheBoard) {
    model::OptionCourante().ConfirmerDelete = true;
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    // The bytes of the saved file stand for the whole board, so any change to any object written
    // there would show.
    const std::string avant = model::OctetsFichierVardo(*c->Vd);
    Frame().SBClick(702, true);
    // Reaching to 15500, the rectangle takes in the bend at 15000, so the last segment of track 2
    // has one end inside and one outside.
    Rectangle(*c, coinA, {15500, 10700});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Supprimer: \r\rComposant: 1\rPiste: 2\rContour: 2\rBordure: "
                                 "0\rPlan de masse: 0\rTexte: 0\rImage: 0 ?");
    EXPECT_EQ(model::OctetsFichierVardo(*c->Vd), avant);
    EXPECT_FALSE(c->Dirty);
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    Rectangle(*c, coinA, {15500, 10700});
    EXPECT_EQ(c->Vd->ListC.Count(), 1);
    // All three segments go, including the one that reaches R2 outside the rectangle.
    EXPECT_EQ(c->Vd->ListS.Count(), 0) << "the crossing segment goes whole";
    EXPECT_EQ(c->Vd->ListG.Count(), 0);
    c->MenuEditionAnnuler();
    EXPECT_EQ(model::OctetsFichierVardo(*c->Vd), avant);
}

TEST_F(Blocs, ABlockFileReadBackGivesTheSameObjectsAndItsPreviewIsDrawn) {
    const std::string f = tmp.Fichier("r1.kvb");
    // The file dialogs are replaced by functions that return the path at once, so nothing waits
    // for a user.
    editor::DialoguesBloc().Sauver = [&](QWidget*, const std::string&) { return f; };
    editor::DialoguesBloc().Ouvrir = [&](QWidget*, const std::string&) { return f; };
    Frame().SBClick(703, true);
    Rectangle(*c, coinA, coinB);
    ASSERT_TRUE(fs::exists(f));
    EXPECT_FALSE(c->Dirty);
    model::TBlock lu;
    lu.LireFichier(f);
    ASSERT_EQ(lu.ListC.Count(), 1);
    EXPECT_EQ(lu.ListC[0]->Champ[1].Text, "R1");
    EXPECT_EQ(lu.ListC[0]->LPa[1]->Pos, (TPoint{10500, 10000}));
    // One track and one link, those that lie wholly in the rectangle; the ones going on to R2 are
    // not in these lists.
    ASSERT_EQ(lu.ListDS.Count(), 1);
    EXPECT_EQ(lu.ListDS[0]->S->A2, (TPoint{10000, 10400}));
    EXPECT_EQ(lu.ListDG.Count(), 1);

    QLabel apercu;
    ASSERT_TRUE(editor::MontrerApercuBloc(apercu, f));
    const QImage image = apercu.pixmap().toImage();
    bool dessine = false;
    // The search ends at the first pixel that is not white, enough to show that something was
    // drawn.
    for (int y = 0; y < image.height() && !dessine; ++y)
        for (int x = 0; x < image.width() && !dessine; ++x)
            dessine = image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(dessine);
    EXPECT_FALSE(editor::MontrerApercuBloc(apercu, tmp.Fichier("absent.kvb")));

    c->Btn_BlockOuvrir();
    ASSERT_EQ(c->Mode, TMode::mBlockOuvrir);
    Bouger(*c, {12000, 16000});
    Appui(*c, {12000, 16000});
    Bouger(*c, {12000, 19000});
    Appui(*c, {12000, 19000});
    // The file read once serves two pastes, which with the original make three.
    EXPECT_EQ(Nommes(*c->Vd, "R1").size(), 3u);
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_EQ(c->Mode, TMode::mNul);
    EXPECT_EQ(Frame().BlockTravail.ListC.Count(), 0) << "the work block lets go";
}

TEST_F(Blocs, TheOpenDialogShowsThePreviewOfTheBlockUnderTheCursor) {
    const std::string f = tmp.Fichier("r1.kvb");
    // The real dialog functions are copied before one is replaced, so the real open dialog can be
    // called below while saving stays automatic.
    const editor::TDialoguesBloc reels = editor::DialoguesBloc();
    editor::DialoguesBloc().Sauver = [&](QWidget*, const std::string&) { return f; };
    Frame().SBClick(703, true);
    Rectangle(*c, coinA, coinB);
    ASSERT_TRUE(fs::exists(f));
    bool montre = false;
    // The handler is set before the dialog opens, because the call to Ouvrir does not return until
    // it is closed.
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->nameFilters().contains("Bloc de vardo Korvalin KVB (*.kvb)"));
        // Stands for the user moving to the file in the list, the signal on which the preview is
        // drawn.
        emit d->currentChanged(QString::fromStdString(f));
        auto* apercu = d->findChild<QLabel*>("Apercu");
        ASSERT_NE(apercu, nullptr);
        montre = !apercu->pixmap().isNull();
        d->reject();
    });
    // The handler rejects the dialog, so the path returned is empty.
    EXPECT_EQ(reels.Ouvrir(c, tmp.Chemin().string()), "");
    EXPECT_TRUE(montre);
}

TEST_F(Blocs, TheCopiedMessageCanBeTurnedOffAndTouchingPadsRefuseAPaste) {
    model::OptionCourante().Edition.Confirmer = true;
    std::string texte;
    // Set before the copy, since the message box holds up the copy command until its button is
    // pressed.
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<foundation::TDialMessageCB_OK*>(w);
        ASSERT_NE(d, nullptr);
        texte = d->Lab->text().toStdString();
        // Ticking the box turns off the Confirmer option, which is checked after the copy.
        d->CB->setChecked(true);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    Frame().ChildMenu(61);
    Rectangle(*c, coinA, coinB);
    EXPECT_EQ(texte, "Cette partie est copiée");
    EXPECT_FALSE(model::OptionCourante().Edition.Confirmer);

    // Pasted at its own place, its pads lie on R1's: refused.
    model::OptionCourante().Juxta = true;
    Frame().ChildMenu(62);
    Bouger(*c, {10250, 10200});
    const model::TBlock& partie = Frame().BlockPartie;
    // The first move shows how far the part's middle lies from where it was copied. Moving the
    // cursor back by that amount puts the part exactly over R1, pad on pad.
    const TPoint d{partie.PMilieu.X - partie.Initial.X, partie.PMilieu.Y - partie.Initial.Y};
    Bouger(*c, {10250 - d.X, 10200 - d.Y});
    Appui(*c, {10250 - d.X, 10200 - d.Y});
    EXPECT_EQ(Frame().Pan3->text().toStdString(), "Juxtaposition d'un des composants");
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
}

TEST_F(Blocs, AWindowTakingTheWorkBlockPutsTheOtherWindowsMovedBlockBack) {
    Frame().SBClick(701, true);
    Rectangle(*c, coinA, coinB);
    ASSERT_TRUE(c->Blocs().SelOK());
    Bouger(*c, {coinB.X + 3000, coinB.Y + 3000});
    editor::TChild* autre = NouvelleFenetre("autre.kv5");
    ASSERT_NE(autre, nullptr);
    // The frame has a single work block, so starting a selection in this window takes it from the
    // first, whose move is then cancelled.
    autre->BtnSB(700, true, TMode::mBlockCopier);
    Rectangle(*autre, coinA, coinB);
    EXPECT_TRUE(autre->Blocs().SelOK());
    EXPECT_FALSE(c->Blocs().SelOK());
    EXPECT_EQ(c->Mode, TMode::mNul);
    r1 = c->Vd->ListC.NomExiste("R1");
    // Looked up again, as the first board was restored when its move was cancelled.
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->LPa[0]->Pos, (TPoint{10000, 10000}));
    // The window closed, the work block refers to nothing of its board.
    QWidget* w = autre->parentWidget();
    autre->Dirty = false;
    w->close();
    Evenements();
    // A holder left pointing to the closed window, or objects of its board kept in the block,
    // would be used after being freed.
    EXPECT_EQ(Frame().DetenteurBlock, nullptr);
    EXPECT_TRUE(Frame().BlockTravail.IsVide());
}

// The same fixture under a second name, so the clipboard tests form a group that can be run or
// left out by itself.
class BlocsPresse : public Blocs {};

TEST_F(BlocsPresse, TheClipboardHoldsAnSvgAndAPngOfThePartAndTheBoardStaysAsItWas) {
    const std::string avant = model::OctetsFichierVardo(*c->Vd);
    Frame().ChildMenu(61);
    Rectangle(*c, coinA, coinB);
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    ASSERT_TRUE(donnees->hasFormat("image/svg+xml"));
    const QByteArray svg = donnees->data("image/svg+xml");
    QSvgRenderer lecteur(svg);
    EXPECT_TRUE(lecteur.isValid());
    // The corners pass through pixels as the tool's did, so the size expected below comes from the
    // rectangle actually drawn.
    const TPoint a = c->EcranVersCircuit(Ecran(*c, coinA).X, Ecran(*c, coinA).Y, 4);
    const TPoint b = c->EcranVersCircuit(Ecran(*c, coinB).X, Ecran(*c, coinB).Y, 4);
    const QImage png = qvariant_cast<QImage>(donnees->imageData());
    ASSERT_FALSE(png.isNull());
    // One pixel for ten board units: the rectangle of about 1100 by 1000 gives a picture of about
    // 110 by 100.
    EXPECT_EQ(png.width(), static_cast<int>(std::nearbyint(std::abs(b.X - a.X) / 10.0)));
    EXPECT_EQ(png.height(), static_cast<int>(std::nearbyint(std::abs(b.Y - a.Y) / 10.0)));
    EXPECT_EQ(model::OctetsFichierVardo(*c->Vd), avant);
    EXPECT_FALSE(c->Dirty);

    // An outside reader renders the SVG at the block's size (ten pixels a
    // millimetre), with something drawn.
    const std::string fichierSvg = tmp.Fichier("partie.svg");
    const std::string rendu = tmp.Fichier("partie.png");
    Ecrire(fichierSvg, svg.toStdString());
    // 254 dots an inch is ten a millimetre, which makes the rendered picture the same size as the
    // PNG.
    test_support::SortieDe("rsvg-convert",
                           {"--dpi-x", "254", "--dpi-y", "254", "-o", rendu, fichierSvg});
    const QImage lu(QString::fromStdString(rendu));
    ASSERT_FALSE(lu.isNull());
    EXPECT_EQ(lu.size(), png.size());
    bool dessine = false;
    for (int y = 0; y < lu.height() && !dessine; ++y)
        for (int x = 0; x < lu.width() && !dessine; ++x)
            dessine = qAlpha(lu.pixel(x, y)) != 0 && lu.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(dessine);
}

TEST_F(BlocsPresse, TheSideFilesGoBesideTheBoardAndAFailedOneMovesNothing) {
    model::OptionCourante().Edition.WMF = true;
    model::OptionCourante().Edition.EMF = true;
    // An untitled board writes none.
    Frame().ChildMenu(61);
    Rectangle(*c, coinA, coinB);
    // Looked for in the current directory, where the bare name of the untitled board would lead.
    EXPECT_FALSE(fs::exists("carte.svg"));
    EXPECT_FALSE(fs::exists("carte.png"));
    c->TerminerMode();

    // With a full path and NewFile off the window counts as saved, and the side files take the
    // board's name and directory.
    c->Vd->FileName = Vardos() + "carte.kv5";
    c->NewFile = false;
    Frame().ChildMenu(61);
    Rectangle(*c, coinA, coinB);
    EXPECT_TRUE(fs::exists(Vardos() + "carte.svg"));
    EXPECT_TRUE(fs::exists(Vardos() + "carte.png"));
    EXPECT_TRUE(messages.empty()) << Textes();

    // A side file that cannot be written: its message, the board unmoved.
    fs::remove(Vardos() + "carte.svg");
    // A directory with the file's name makes the writing fail, whatever the rights of the user
    // running the test.
    fs::create_directory(Vardos() + "carte.svg");
    const std::string avant = model::OctetsFichierVardo(*c->Vd);
    Frame().ChildMenu(63);
    Rectangle(*c, coinA, coinB);
    // The cut stops at the failed file: one message, nothing removed from the board, no part kept,
    // and the paste command disabled.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Texte.find("carte.svg"), std::string::npos);
    EXPECT_EQ(model::OctetsFichierVardo(*c->Vd), avant);
    EXPECT_FALSE(c->Dirty);
    EXPECT_FALSE(Frame().BlockPartie.Valide);
    EXPECT_FALSE(Frame().Item(62)->isEnabled());
}

} // namespace
} // namespace editor_test
