// Tracks, vias, straps, the board outline and connections drawn and edited
// by mouse and key events in the board window.
#include "board/dialogs/plane_dialogs.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/outline_tool.h"
#include "board/editor/tools/tracks_tool.h"
#include "board/nets/connectivity_service.h"
#include "editor_fixture.h"
#include "foundation/geometry.h"
#include "model/board_nets.h"
#include "model/board_routines.h"
#include "tests/support/reference_board.h"
#include "tests/support/ui/ui_util.h"

#include "foundation/ui/drawing_surface.h"

#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace editor_test {
namespace {

using enum model::TMode;
using editor::TBoutonSouris;
using editor::TChild;
using platform::TPoint;

// PointCoude45 takes the start, the cursor and the bend to fill in, and it remembers the earlier
// cursor positions of the same leg. The cases show this: the same end point gives another bend
// when the path to it differs. From (0, 0) to (1000, -300), going right first leaves 1000 - 300 =
// 700 of straight run, so the bend is (700, 0). With the diagonal first, the 300 of height is used
// up at once and the bend is (300, -300).
TEST(Coude45, TheCursorsPathChoosesTheFirstLeg) {
    struct TCas {
        const char* nom;
        std::vector<TPoint> chemin; // cursor positions from the start (0, 0)
        TPoint coude;               // the bend at the last one
    };
    const std::vector<TCas> cas = {
        {"right then up: horizontal first", {{1000, 0}, {1000, -300}}, {700, 0}},
        {"diagonal first at the start", {{1000, -300}}, {300, -300}},
        {"up first: vertical first", {{0, -1000}, {300, -1000}}, {0, -700}},
        {"right, then steeply up: diagonal first", {{1000, 0}, {300, -1000}}, {300, -300}},
    };
    for (const TCas& c : cas) {
        // The remembered path is shared state outside the test. Without this reset, a case would
        // begin with the direction chosen by the case before it.
        model::ReinitialiserPointCoude45();
        TPoint pc{};
        for (const TPoint p : c.chemin)
            model::PointCoude45({0, 0}, p, pc);
        // The bend after the last position is the one compared; those of the earlier positions
        // serve to build up the path.
        EXPECT_EQ(pc, c.coude) << c.nom;
    }
    // Leaves no remembered path for a later test that draws at 45 degrees.
    model::ReinitialiserPointCoude45();
}

// Fixture of the mouse and key tests: a new empty board in a window with a known zoom, scroll and
// active face. Tests name places by Pt, a grid of 20 pixels, and the helpers turn these board
// points back into pixels for the window's handlers. Pastille, Guide and Segment put objects
// straight into the lists, so that they add no undo level. During a drawing, Valide tells that one
// is under way.
class Pistes : public FixtureEditeur {
protected:
    TChild* c = nullptr;

    void SetUp() override {
        FixtureEditeur::SetUp();
        // The options and the path of the 45 degree bend outlive a test, so what these tests
        // change is set again here, before the window opens. A test that needs another value sets
        // it after SetUp.
        model::ReinitialiserPointCoude45();
        model::OptionCourante().ConfirmerDelete = false;
        model::OptionCourante().BtnConnexion = false;
        model::OptionCourante().Piste45 = false;
        model::OptionCourante().Bordure45 = false;
        model::OptionCourante().Guide.Avertir = true;
        model::OptionCourante().Guide.Fait = false;
        // The 120 is the size found again on the pad of a via in the key C test.
        model::OptionCourante().Traversee = {60, 120, model::TFormeContour::fcAucun,
                                             model::TAMetal::mNone};
        c = Frame().OuvrirDocument(0, "neuf");
        ASSERT_NE(c, nullptr);
        // Pt goes through the window's pixel conversion, so the zoom and both scroll bars are
        // fixed first: otherwise the same grid indices would give other board points.
        c->CommandesVue().ChangerZoom(true, false, 1);
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        // Both faces are visible and fCu is the active one. Key C refuses to go to a face that is
        // not visible, so its test takes one away by itself.
        c->Vd->CVis.Face = model::kSetCuCo;
        c->CommandesVue().ChangerFaceActive(model::TFace::fCu);
        Evenements();
    }
    void TearDown() override {
        model::ReinitialiserPointCoude45();
        FixtureEditeur::TearDown();
    }

    // Snapped board points on a grid of 20 pixels.
    TPoint Pt(int i, int j) const { return c->EcranVersCircuit(100 + 20 * i, 100 + 20 * j, 0); }

    // Calls the window's handler directly with pixel coordinates, without a Qt event. The point
    // goes from board to screen here, and the handler works from the pixels as it would for a real
    // mouse.
    void Souris(void (TChild::*f)(const editor::TSouris&), TPoint p, TBoutonSouris b,
                platform::TShiftState shift) {
        const TPoint e = c->CircuitVersEcran(p);
        (c->*f)({b, shift, e.X, e.Y});
    }
    void Clic(TPoint p, TBoutonSouris b = TBoutonSouris::Gauche, platform::TShiftState plus = 0) {
        // The press carries the flag of its own button besides the modifiers. The release carries
        // the modifiers alone, since the button is no longer held by then.
        const platform::TShiftState s =
            (b == TBoutonSouris::Gauche ? platform::ssLeft : platform::ssRight) | plus;
        Souris(&TChild::SBMouseDown, p, b, s);
        Souris(&TChild::SBMouseUp, p, b, plus);
    }
    void Bouger(TPoint p, platform::TShiftState s = 0) {
        Souris(&TChild::SBMouseMove, p, TBoutonSouris::Aucun, s);
    }
    // Hands the key straight to the tracks tool in the current mode, without the window's key
    // handling. The event holds the place twice, in pixels and as a board point, and both must
    // agree.
    void Touche(char32_t k, TPoint p) {
        editor::TEvenementOutil e;
        e.Genre = editor::TEvenementOutil::TGenre::Touche;
        e.Touche = k;
        const TPoint x = c->CircuitVersEcran(p);
        e.X = x.X;
        e.Y = x.Y;
        e.Curseur = p;
        c->Pistes().Evenement(c->Mode, e);
    }
    std::string Statut() const { return frame->Pan3->text().toStdString(); }
    // A popup of the window, by name.
    QMenu* Menu(const char* nom) const { return c->findChild<QMenu*>(nom); }

    // A one-pad component (both faces) at p.
    model::TComposant* Pastille(TPoint p, int32_t reseau = 0) {
        // The pad is made the same on both faces, so a track can end on it from either one. The
        // net number is written once the component has its pad; the list then takes ownership and
        // the returned pointer is for looking and comparing.
        auto com = std::make_unique<model::TComposant>();
        model::TPastille pa;
        pa.DimCu = {150, 150, model::TForme::fRonde};
        pa.DimCo = pa.DimCu;
        pa.Face = model::kSetCuCo;
        pa.FaceIdem = true;
        com->DefinirCommePastille(pa, model::TFormeContour::fcAucun, false, false);
        com->Deplacer(p);
        com->LPa.Items(0)->Reseau = reseau;
        return c->Vd->ListC.AddNewComposant(std::move(com));
    }
    model::TGuide* Guide(model::TComposant* a, model::TComposant* b) {
        // The end points and the component numbers are copied from the two components, so these
        // must already be in place: moving one afterwards would leave the connection behind.
        auto g = std::make_unique<model::TGuide>();
        g->A1 = a->LPa.Items(0)->Pos;
        g->A2 = b->LPa.Items(0)->Pos;
        g->ID1 = a->Divers.ID;
        g->ID2 = b->Divers.ID;
        g->P1 = 1;
        g->P2 = 1;
        return c->Vd->ListG.Add(std::move(g));
    }
    model::TSegment* Segment(TPoint a, TPoint b, int32_t piste) {
        // Width 30 on face fCu. The width test counts on this 30 to recognise a segment that was
        // left alone.
        return c->Vd->ListS.Add(
            std::make_unique<model::TSegment>(a, b, 0, piste, model::TFace::fCu, 30));
    }
    int Segments(int32_t piste) const {
        int n = 0;
        for (const model::TSegment* s : c->Vd->ListS)
            n += s->Piste == piste ? 1 : 0;
        return n;
    }
    // What the surface shows is the window image: no ghost or mark left.
    bool SansFantome() {
        // Pending events run first, so that the comparison does not meet a repaint still waiting.
        // A rubber band drawn on the surface alone makes the two images differ, which is how a
        // test sees that one is showing.
        Evenements();
        return c->SB->Image() == c->ImageFenetre();
    }
    bool Annulable() const { return c->Annuler->Valide(); }
};

// ---- Free track

TEST_F(Pistes, AFreeTrackEndsByItselfOnAPadCentredOnTheClick) {
    // The legs run (0, 0) to (3, 1), to (6, 1), to (6, 0). The click at (6, 1) lies one grid step
    // from the pad's centre and goes on; the click on the centre ends the track without a right
    // click.
    Pastille(Pt(0, 0));
    Pastille(Pt(6, 0));
    c->BtnSB(400, true, mPisteNew);
    Clic(Pt(0, 0));
    EXPECT_TRUE(c->Valide);
    // The rubber band shows, the board does not change.
    Bouger(Pt(3, 1));
    EXPECT_FALSE(SansFantome());
    EXPECT_EQ(c->Vd->ListS.Count(), 0);
    // A click beside the centre of a pad adds a leg and goes on.
    Clic(Pt(3, 1));
    EXPECT_TRUE(c->Valide);
    Clic(Pt(6, 1));
    EXPECT_TRUE(c->Valide);
    EXPECT_EQ(c->Vd->ListS.Count(), 2);
    Bouger(Pt(6, 0));
    Clic(Pt(6, 0));
    EXPECT_FALSE(c->Valide);
    EXPECT_TRUE(c->First);
    EXPECT_TRUE(SansFantome());
    ASSERT_EQ(c->Vd->ListS.Count(), 3);
    EXPECT_EQ(c->Vd->ListS.Items(0)->A1, Pt(0, 0));
    EXPECT_EQ(c->Vd->ListS.Items(2)->A2, Pt(6, 0));
    // The three legs carry one track number, which later lets the whole track be deleted or
    // widened together.
    EXPECT_EQ(Segments(c->Vd->ListS.Items(0)->Piste), 3);
    EXPECT_TRUE(c->Dirty);
    // A single undo takes back the three legs: the level belongs to the track, not to the leg.
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListS.Count(), 0);
}

TEST_F(Pistes, TwoClicksAtTheStartDoNotEndTheTrackAndAnEmptyTrackLeavesNoUndoLevel) {
    Pastille(Pt(0, 0));
    c->BtnSB(400, true, mPisteNew);
    Clic(Pt(0, 0));
    // The second click is also centred on a pad, but the leg would have no length. It is neither
    // added nor taken as the end of the track.
    Clic(Pt(0, 0));
    EXPECT_TRUE(c->Valide);
    EXPECT_EQ(c->Vd->ListS.Count(), 0);
    // The right click ends a track without legs, and the undo level prepared for it must go too.
    // Otherwise the user would have an undo that changes nothing.
    Clic(Pt(0, 0), TBoutonSouris::Droit);
    EXPECT_FALSE(c->Valide);
    EXPECT_FALSE(Annulable());
    EXPECT_FALSE(c->Dirty);
    // Escape with a leg placed keeps it, with its undo level.
    Clic(Pt(0, 0));
    Clic(Pt(2, 0));
    c->Modes().Echap();
    EXPECT_EQ(c->Vd->ListS.Count(), 1);
    EXPECT_TRUE(Annulable());
    EXPECT_TRUE(SansFantome());
}

TEST_F(Pistes, With45DegreesTheSecondLegEntersTheListFirst) {
    model::OptionCourante().Piste45 = true;
    c->BtnSB(400, true, mPisteNew);
    Clic(Pt(0, 0));
    // The moves before the click matter: going right and then up makes the horizontal leg come
    // first. With 6 steps across and 2 up, the bend falls at 6 - 2 = 4 steps, on (4, 0), and one
    // click places both legs.
    Bouger(Pt(6, 0));
    Bouger(Pt(6, -2));
    Clic(Pt(6, -2));
    ASSERT_EQ(c->Vd->ListS.Count(), 2);
    // The list holds the legs in reverse of the drawing order, so index 0 is the diagonal one that
    // ends under the cursor.
    const model::TSegment* second = c->Vd->ListS.Items(0);
    const model::TSegment* premier = c->Vd->ListS.Items(1);
    EXPECT_EQ(premier->A1, Pt(0, 0));
    EXPECT_EQ(premier->A2, Pt(4, 0));
    EXPECT_TRUE(premier->IsHorizontal());
    EXPECT_EQ(second->A1, Pt(4, 0));
    EXPECT_EQ(second->A2, Pt(6, -2));
    EXPECT_TRUE(second->Is45());
}

// ---- Routing a connection

class Routage : public Pistes {
protected:
    // The connection g joins a and b; autre takes part in no connection and serves as the wrong
    // pad to end on. SetUp leaves the window in routing mode, so a test can click on a at once.
    model::TComposant *a = nullptr, *b = nullptr, *autre = nullptr;
    model::TGuide* g = nullptr;
    void SetUp() override {
        Pistes::SetUp();
        a = Pastille(Pt(0, 0));
        b = Pastille(Pt(8, 0));
        autre = Pastille(Pt(8, 4));
        g = Guide(a, b);
        c->BtnSB(406, true, mGuideRouter);
    }
};

TEST_F(Routage, TheOtherNetQuestionAnsweredYesOrNo) {
    for (const bool oui : {false, true}) {
        messages.clear();
        // The answer is captured by value, because the handler outlives this pass of the loop and
        // is called from inside the click.
        repondre = [oui](const foundation::TMessage&) {
            return oui ? foundation::TReponseMessage::Oui : foundation::TReponseMessage::Non;
        };
        // Counted again for each answer: the segments of the first pass stay on the board. The
        // first click's leg and the one to the wrong pad make two with Yes; with No the second is
        // taken back and one remains.
        const int avant = c->Vd->ListS.Count();
        Clic(Pt(0, 0));
        ASSERT_TRUE(c->Valide);
        Clic(Pt(4, 0));
        Bouger(Pt(8, 4));
        Clic(Pt(8, 4));
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0].Texte, "Attention, cette pastille semble appartenir à un autre "
                                     "réseau.\rTerminer la piste sur cette pastille ?");
        if (oui) {
            EXPECT_FALSE(c->Valide);
            EXPECT_EQ(c->Vd->ListS.Count(), avant + 2);
        } else {
            // That press's segment goes and the routing goes on from (4, 0).
            EXPECT_TRUE(c->Valide);
            EXPECT_EQ(c->Vd->ListS.Count(), avant + 1);
            EXPECT_EQ(c->Pistes().S1.A1, Pt(4, 0));
            Clic(Pt(8, 0));
            EXPECT_FALSE(c->Valide);
            EXPECT_EQ(g->StateR, model::TStateRoutage::srFait);
            EXPECT_FALSE(g->Visible);
            // Finishing on the right pad marked the connection routed and hid it. It is put back
            // by hand so that the next pass can start from it again.
            g->StateR = model::TStateRoutage::srNone;
            g->Visible = true;
        }
    }
    // Without the warning option no question is asked.
    model::OptionCourante().Guide.Avertir = false;
    messages.clear();
    Clic(Pt(0, 0));
    Clic(Pt(8, 4));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(c->Valide);
}

// A stop by right click keeps the leg already placed in both cases; the option Guide.Fait decides
// whether the connection then counts as routed and is hidden. The click is at the end of the last
// leg, so it adds none, and the two passes leave two segments.
TEST_F(Routage, ARightClickStopLeavesTheConnectionUnroutedUnlessGuideFait) {
    for (const bool fait : {false, true}) {
        model::OptionCourante().Guide.Fait = fait;
        Clic(Pt(0, 0));
        Clic(Pt(3, 0));
        Clic(Pt(3, 0), TBoutonSouris::Droit);
        EXPECT_FALSE(c->Valide);
        EXPECT_EQ(g->StateR, fait ? model::TStateRoutage::srFait : model::TStateRoutage::srNone);
        EXPECT_EQ(g->Visible, !fait);
        g->StateR = model::TStateRoutage::srNone;
        g->Visible = true;
    }
    EXPECT_EQ(c->Vd->ListS.Count(), 2);
    EXPECT_TRUE(SansFantome());
}

TEST_F(Routage, KeyTMarksItRoutedAndEscapeRemovesTheTrack) {
    Clic(Pt(0, 0));
    Clic(Pt(3, 0));
    // The cursor is at (7, 1), beside the pad, yet the last segment must end at (8, 0): the key
    // finishes on the pad of the connection and not under the cursor.
    Touche(U'T', Pt(7, 1));
    EXPECT_FALSE(c->Valide);
    EXPECT_EQ(c->Vd->ListS.Items(c->Vd->ListS.Count() - 1)->A2, Pt(8, 0));
    EXPECT_EQ(g->StateR, model::TStateRoutage::srFait);
    EXPECT_FALSE(g->Visible);
    g->StateR = model::TStateRoutage::srNone;
    g->Visible = true;
    const int avant = c->Vd->ListS.Count();
    Clic(Pt(0, 0));
    Clic(Pt(2, 0));
    Clic(Pt(2, 2));
    EXPECT_EQ(c->Vd->ListS.Count(), avant + 2);
    // While routing, Escape takes back the legs placed since the start, here two. This differs
    // from the free track, where Escape keeps them.
    c->Modes().Echap();
    EXPECT_EQ(c->Vd->ListS.Count(), avant);
    EXPECT_EQ(g->StateR, model::TStateRoutage::srNone);
    EXPECT_TRUE(SansFantome());
}

// ---- Key C, vias, corners and deletion

TEST_F(Pistes, KeyCNeedsTheOtherFaceAndPlacesAViaUnlessAPadIsThere) {
    Pastille(Pt(4, 0));
    c->BtnSB(400, true, mPisteNew);
    Clic(Pt(0, 0));
    Bouger(Pt(2, 0));
    // With one face hidden the key is refused as a whole: neither leg nor via is placed and the
    // active face stays. The status text names the face that is missing.
    c->Vd->CVis.Face = model::kSetCu;
    Touche(U'C', Pt(2, 0));
    EXPECT_EQ(c->Face, model::TFace::fCu);
    EXPECT_EQ(c->Vd->ListS.Count(), 0);
    EXPECT_EQ(c->Vd->ListC.Count(), 1);
    EXPECT_EQ(Statut(), model::TexteFace(model::TFace::fCo, 1, true) + " n'est pas visible");
    c->Vd->CVis.Face = model::kSetCuCo;
    // The key now does three things at (2, 0): it places the leg drawn so far, puts a via there
    // and changes the active face. The count of two components is the pad from the start plus this
    // via.
    Touche(U'C', Pt(2, 0));
    EXPECT_EQ(c->Face, model::TFace::fCo);
    ASSERT_EQ(c->Vd->ListC.Count(), 2);
    const model::TComposant* via = c->Vd->ListC.Items(1);
    EXPECT_TRUE(via->IsTraverse());
    // The via keeps the number of the track in ReserveI. Deleting a track finds its vias by that
    // number.
    EXPECT_EQ(via->Divers.ReserveI, c->Pistes().PisteEnCours());
    EXPECT_EQ(via->LPa.Items(0)->Pos, Pt(2, 0));
    EXPECT_EQ(via->LPa.Items(0)->DimCu.L, 120);
    EXPECT_EQ(c->Vd->ListS.Count(), 1);
    // On a pad: no via, the face changes all the same.
    Bouger(Pt(4, 0));
    Touche(U'C', Pt(4, 0));
    EXPECT_EQ(c->Face, model::TFace::fCu);
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
    EXPECT_EQ(c->Vd->ListS.Count(), 2);
    // The leg keeps the face on which it was drawn, fCo, although the key has already made fCu
    // active again.
    EXPECT_EQ(c->Vd->ListS.Items(1)->Face, model::TFace::fCo);
}

TEST_F(Pistes, KeySPlacesAStrapAndTheTrackGoesOnFromItsSecondPad) {
    model::OptionCourante().Strap = {80, 160};
    model::OptionCourante().Juxta = true;
    c->BtnSB(400, true, mPisteNew);
    Clic(Pt(0, 0));
    Bouger(Pt(2, 0));
    // The first press places the leg up to (2, 0) and starts the strap there. No component exists
    // until the second press, which gives the other pad.
    Touche(U'S', Pt(2, 0));
    EXPECT_TRUE(c->StrapEnCours);
    EXPECT_TRUE(c->Valide);
    ASSERT_EQ(c->Vd->ListS.Count(), 1);
    // Presses are ignored while the strap is under way.
    Clic(Pt(4, 4));
    EXPECT_EQ(c->Vd->ListS.Count(), 1);
    Bouger(Pt(6, 0));
    Touche(U'S', Pt(6, 0));
    EXPECT_FALSE(c->StrapEnCours);
    ASSERT_EQ(c->Vd->ListC.Count(), 1);
    const model::TComposant* strap = c->Vd->ListC.Items(0);
    EXPECT_TRUE(strap->IsStrap());
    EXPECT_EQ(strap->Champ[1].Text, "strap1");
    ASSERT_EQ(strap->LPa.Count(), 2);
    EXPECT_EQ(strap->LPa.Items(0)->Pos, Pt(2, 0));
    EXPECT_EQ(strap->LPa.Items(1)->Pos, Pt(6, 0));
    EXPECT_EQ(strap->LPa.Items(1)->DimCu.L, 160);
    // The new track starts on the second pad.
    EXPECT_TRUE(c->Valide);
    EXPECT_EQ(c->Pistes().S1.A1, Pt(6, 0));
    Clic(Pt(6, 0), TBoutonSouris::Droit);
    EXPECT_FALSE(c->Valide);
    // One undo level takes the track and the strap back.
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListC.Count(), 0);
    EXPECT_EQ(c->Vd->ListS.Count(), 0);
    EXPECT_FALSE(Annulable());
}

TEST_F(Pistes, CornerDeletionWithOneTwoAndThreeSegments) {
    Segment(Pt(0, 0), Pt(2, 0), 1);
    Segment(Pt(2, 0), Pt(2, 2), 1);
    Segment(Pt(0, 4), Pt(2, 4), 2);
    editor::TChoixObjet choix;
    editor::TEvenementOutil gauche;
    gauche.Bouton = TBoutonSouris::Gauche;
    // Two segments: joined from far end to far end.
    choix.Indice = 0;
    choix.Partie = 2;
    c->Pistes().SupprimerAngle(choix, gauche);
    ASSERT_EQ(c->Vd->ListS.Count(), 2);
    const model::TSegment* joint = c->Vd->ListS.Items(1);
    EXPECT_TRUE(joint->SurLesPoints(Pt(0, 0), Pt(2, 2)));
    EXPECT_EQ(joint->Piste, 1);
    // One segment: it goes.
    choix.Indice = 0;
    choix.Partie = 1;
    c->Pistes().SupprimerAngle(choix, gauche);
    ASSERT_EQ(c->Vd->ListS.Count(), 1);
    // Three segments on a corner: refused.
    Segment(Pt(0, 0), Pt(4, 4), 3);
    Segment(Pt(0, 0), Pt(0, 6), 3);
    choix.Indice = 1;
    choix.Partie = 1;
    c->Pistes().SupprimerAngle(choix, gauche);
    EXPECT_EQ(c->Vd->ListS.Count(), 3);
    EXPECT_EQ(Statut(), "Suppresion impossible: Trop d'angles ici");
}

TEST_F(Pistes, DeletingATrackRemovesItsViasAndRefusalsLeaveNoUndoLevel) {
    Segment(Pt(0, 0), Pt(2, 0), 5);
    Segment(Pt(2, 0), Pt(4, 0), 5);
    Segment(Pt(0, 4), Pt(2, 4), 6);
    // Stands far from the track so that its deletion proves the search goes by number, not by
    // position. The next via has the number of the other track and must stay.
    c->Pistes().PoserVia(Pt(9, 9), 5); // numbered with the track, far from it
    c->Pistes().PoserVia(Pt(2, 4), 6);
    editor::TChoixObjet choix;
    choix.Indice = 0;
    choix.Partie = 3;
    editor::TEvenementOutil droit;
    // The right button deletes the whole track directly; the left button, used further down, opens
    // the popup that asks what to delete.
    droit.Bouton = TBoutonSouris::Droit;
    // Refused: no change, and the tool's snapshot is taken away.
    model::OptionCourante().ConfirmerDelete = true;
    repondre = [](const foundation::TMessage&) { return foundation::TReponseMessage::Non; };
    c->Pistes().SupprimerPiste(choix, droit);
    EXPECT_EQ(c->Vd->ListS.Count(), 3);
    EXPECT_FALSE(Annulable());
    EXPECT_EQ(Textes(), "Supprimer la piste ?");
    repondre = [](const foundation::TMessage&) { return foundation::TReponseMessage::Oui; };
    c->Pistes().SupprimerPiste(choix, droit);
    ASSERT_EQ(c->Vd->ListS.Count(), 1);
    EXPECT_EQ(c->Vd->ListS.Items(0)->Piste, 6);
    ASSERT_EQ(c->Vd->ListC.Count(), 1);
    EXPECT_EQ(c->Vd->ListC.Items(0)->Divers.ReserveI, 6);
    // The popup: "Segment" refused, then dismissed, each without undo level.
    c->MenuEditionAnnuler();
    ASSERT_EQ(c->Vd->ListS.Count(), 3);
    editor::TEvenementOutil gauche;
    gauche.Bouton = TBoutonSouris::Gauche;
    repondre = [](const foundation::TMessage&) { return foundation::TReponseMessage::Non; };
    c->Pistes().SupprimerPiste(choix, gauche);
    // A chosen item is triggered and the menu then hidden, as when a user picks it; hiding alone
    // stands for dismissing it. Events must run afterwards before the undo level is looked at.
    Menu("PpMenuSupPiste")->actions().at(1)->trigger();
    Menu("PpMenuSupPiste")->hide();
    Evenements();
    EXPECT_EQ(c->Vd->ListS.Count(), 3);
    EXPECT_FALSE(Annulable());
    c->Pistes().SupprimerPiste(choix, gauche);
    Menu("PpMenuSupPiste")->hide();
    Evenements();
    EXPECT_FALSE(Annulable());
    // "Segment" accepted: the track is cut there.
    model::OptionCourante().ConfirmerDelete = false;
    c->Pistes().SupprimerPiste(choix, gauche);
    Menu("PpMenuSupPiste")->actions().at(1)->trigger();
    Menu("PpMenuSupPiste")->hide();
    Evenements();
    EXPECT_EQ(c->Vd->ListS.Count(), 2);
    EXPECT_TRUE(Annulable());
}

TEST_F(Pistes, DeletingASegmentWithBtnConnexionRebuildsTheConnection) {
    model::TComposant* a = Pastille(Pt(0, 0));
    Pastille(Pt(4, 0));
    Segment(Pt(0, 0), Pt(2, 0), 5);
    Segment(Pt(2, 0), Pt(4, 0), 5);
    // Set after the objects are placed. The right click deletes both segments of the track, and
    // since the two pads then have nothing between them, a connection is made in its place. Its
    // ends may come in either order, so the checks accept both.
    model::OptionCourante().BtnConnexion = true;
    editor::TChoixObjet choix;
    choix.Indice = 1;
    choix.Partie = 3;
    editor::TEvenementOutil droit;
    droit.Bouton = TBoutonSouris::Droit;
    c->Pistes().SupprimerPiste(choix, droit);
    EXPECT_EQ(c->Vd->ListS.Count(), 0);
    ASSERT_EQ(c->Vd->ListG.Count(), 1);
    const model::TGuide* g = c->Vd->ListG.Items(0);
    EXPECT_TRUE(g->SurLesPoints(Pt(0, 0), Pt(4, 0)));
    EXPECT_TRUE(g->ID1 == a->Divers.ID || g->ID2 == a->Divers.ID);
    EXPECT_TRUE(g->Visible);
}

// ---- Track moves and corner insertion

TEST_F(Pistes, MovingACornerMovesBothEndsAndShowsTheAngles) {
    Segment(Pt(0, 0), Pt(4, 0), 1);
    Segment(Pt(4, 0), Pt(4, 4), 1);
    editor::TChoixObjet choix;
    choix.Indice = 0;
    choix.Partie = 2;
    editor::TEvenementOutil e;
    // A drag has three phases: Debut takes the starting pixel, Suivre shows the move and Fin
    // writes it to the board. The same choice and event go through all three.
    const TPoint depart = c->CircuitVersEcran(Pt(4, 0));
    e.X = depart.X;
    e.Y = depart.Y;
    c->Pistes().GlisserPiste(2, TChild::TPhaseGlisser::Debut, choix, e);
    const TPoint arrivee = c->CircuitVersEcran(Pt(2, 2));
    e.X = arrivee.X;
    e.Y = arrivee.Y;
    c->Pistes().GlisserPiste(2, TChild::TPhaseGlisser::Suivre, choix, e);
    // Nothing changes on the board before the release.
    EXPECT_EQ(c->Vd->ListS.Items(0)->A2, Pt(4, 0));
    // With the corner at (2, 2), the segments would run from (0, 0) and to (4, 4), both on a
    // diagonal, hence 45° twice.
    EXPECT_EQ(Statut(), "Angles: 45° et: 45°");
    c->Pistes().GlisserPiste(2, TChild::TPhaseGlisser::Fin, choix, e);
    EXPECT_EQ(c->Vd->ListS.Items(0)->A2, Pt(2, 2));
    // This segment was built with (4, 0) first, yet the moved corner is read in A2. Code that
    // looks for an end must not count on the order given at construction.
    EXPECT_EQ(c->Vd->ListS.Items(1)->A2, Pt(2, 2));
    EXPECT_TRUE(SansFantome());
    EXPECT_TRUE(Annulable());
}

TEST_F(Pistes, CornerInsertionSplitsTheSegment) {
    Segment(Pt(0, 0), Pt(6, 0), 1);
    c->BtnSB(402, true, mAngleInserer);
    // A real drag through the window: the left flag stays set during the move, and the corner goes
    // where the button is released, so (3, 2) and not the point pressed.
    Souris(&TChild::SBMouseDown, Pt(3, 0), TBoutonSouris::Gauche, platform::ssLeft);
    Souris(&TChild::SBMouseMove, Pt(3, 2), TBoutonSouris::Aucun, platform::ssLeft);
    Souris(&TChild::SBMouseUp, Pt(3, 2), TBoutonSouris::Gauche, 0);
    ASSERT_EQ(c->Vd->ListS.Count(), 2);
    EXPECT_TRUE(c->Vd->ListS.Items(0)->SurLesPoints(Pt(0, 0), Pt(3, 2)));
    EXPECT_TRUE(c->Vd->ListS.Items(1)->SurLesPoints(Pt(3, 2), Pt(6, 0)));
    Clic(Pt(10, 10));
    EXPECT_EQ(Statut(), "il n'y a pas de piste ici");
}

// ---- Outline

TEST_F(Pistes, AnOutlineEndsOnAnExistingSegment) {
    c->BtnSB(330, true, mBordureNew);
    // The fifth point is the first again. It closes the outline with a fourth segment, and the
    // drawing ends without a right click.
    const std::vector<TPoint> coins = {Pt(0, 0), Pt(8, 0), Pt(8, 6), Pt(0, 6), Pt(0, 0)};
    for (const TPoint p : coins) {
        Bouger(p);
        Clic(p);
    }
    EXPECT_FALSE(c->Valide);
    EXPECT_EQ(c->Vd->ListB.Count(), 4);
    // An end near the middle of a segment (within 1.28 mm) ends it too;
    // one farther goes on.
    const TPoint depart = Pt(4, 10);
    c->Accro = 1;
    // The middle of the segment from (8, 6) to (0, 6). Five pixels below it is near enough; for
    // the far point the 6 pixels below count, as the 20 to the right run along the segment and add
    // no distance.
    const TPoint milieu = c->CircuitVersEcran({(coins[2].X + coins[3].X) / 2, coins[2].Y});
    const TPoint pres = c->EcranVersCircuit(milieu.X, milieu.Y + 5, 0);
    const TPoint loin = c->EcranVersCircuit(milieu.X + 20, milieu.Y + 6, 0);
    // The limit is 128 board units. These two checks guard the test itself: with another zoom, the
    // pixel offsets could fall on the same side of it.
    ASSERT_LE(foundation::DistancePointSegment(coins[2], coins[3], pres), 128);
    ASSERT_GT(foundation::DistancePointSegment(coins[2], coins[3], loin), 128);
    Clic(depart);
    Bouger(loin);
    Clic(loin);
    EXPECT_TRUE(c->Valide);
    Bouger(pres);
    Clic(pres);
    EXPECT_FALSE(c->Valide);
    // The four of the closed outline, one to the far point and one from there to the near point.
    EXPECT_EQ(c->Vd->ListB.Count(), 6);
}

TEST_F(Pistes, AnOutlineAt45DegreesStopsAtTheBend) {
    model::OptionCourante().Bordure45 = true;
    c->BtnSB(330, true, mBordureNew);
    Clic(Pt(0, 0));
    // About 30 degrees: 6 steps right, 3.5 up.
    const TPoint cible = c->EcranVersCircuit(100 + 120, 100 - 70, 0);
    Bouger(cible);
    Clic(cible);
    ASSERT_EQ(c->Vd->ListB.Count(), 1);
    const model::TBordure* b = c->Vd->ListB.Items(0);
    EXPECT_EQ(b->A1, Pt(0, 0));
    EXPECT_NE(b->A2, cible);
    EXPECT_TRUE(b->Is45());
    EXPECT_EQ(std::abs(b->A2.X - b->A1.X), std::abs(cible.Y - Pt(0, 0).Y));
}

TEST_F(Pistes, ASharedOutlineCornerDragsBothEnds) {
    // Both segments have their second end at (4, 0), so dragging that end of the first must carry
    // the other along. The far end at (0, 4) must stay.
    c->Vd->ListB.Add(std::make_unique<model::TBordure>(Pt(0, 0), Pt(4, 0), 20));
    c->Vd->ListB.Add(std::make_unique<model::TBordure>(Pt(0, 4), Pt(4, 0), 20));
    editor::TChoixObjet choix;
    choix.Indice = 0;
    choix.Partie = 2;
    editor::TEvenementOutil e;
    TPoint x = c->CircuitVersEcran(Pt(4, 0));
    e.X = x.X;
    e.Y = x.Y;
    c->Bordure().Glisser(3, TChild::TPhaseGlisser::Debut, choix, e);
    x = c->CircuitVersEcran(Pt(6, 1));
    e.X = x.X;
    e.Y = x.Y;
    c->Bordure().Glisser(3, TChild::TPhaseGlisser::Suivre, choix, e);
    c->Bordure().Glisser(3, TChild::TPhaseGlisser::Fin, choix, e);
    EXPECT_EQ(c->Vd->ListB.Items(0)->A2, Pt(6, 1));
    EXPECT_EQ(c->Vd->ListB.Items(1)->A2, Pt(6, 1));
    EXPECT_EQ(c->Vd->ListB.Items(1)->A1, Pt(0, 4));
    // A corner insertion off a body is refused.
    choix.Partie = 1;
    c->Bordure().Glisser(10, TChild::TPhaseGlisser::Debut, choix, e);
    EXPECT_EQ(Statut(), "il n'y a pas de bordure ici");
    EXPECT_EQ(c->Vd->ListB.Count(), 2);
    // The width from the options goes to every segment, without undo level.
    const std::string op = c->Annuler->Op(0);
    c->ChangerLargeurBordure(55);
    EXPECT_EQ(c->Vd->ListB.Items(0)->Largeur, 55);
    EXPECT_EQ(c->Vd->ListB.Items(1)->Largeur, 55);
    EXPECT_EQ(c->Annuler->Op(0), op);
    choix.Indice = 0;
    c->Bordure().SupprimerBordure(choix);
    ASSERT_EQ(c->Vd->ListB.Count(), 1);
    EXPECT_EQ(c->Vd->ListB.Items(0)->A1, Pt(0, 4));
}

// ---- Connections

TEST_F(Pistes, ConnectionsAreAddedMarkedAndShownByNet) {
    model::TComposant* a = Pastille(Pt(0, 0));
    model::TComposant* b = Pastille(Pt(6, 0));
    // A pad without connection, to show that the net display does nothing from there.
    model::TComposant* seul = Pastille(Pt(0, 6));
    c->BtnSB(405, true, mGuideNew);
    Clic(Pt(0, 0));
    Bouger(Pt(6, 0));
    Clic(Pt(6, 0));
    ASSERT_EQ(c->Vd->ListG.Count(), 1);
    model::TGuide* g = c->Vd->ListG.Items(0);
    EXPECT_EQ(g->ID1, a->Divers.ID);
    EXPECT_EQ(g->ID2, b->Divers.ID);
    EXPECT_TRUE(SansFantome());
    // Marking routed hides it; a hidden one cannot be marked again.
    c->BtnSB(850, true, mCheveluMarquer0);
    Clic(Pt(0, 0));
    EXPECT_EQ(g->StateR, model::TStateRoutage::srFait);
    EXPECT_FALSE(g->Visible);
    // A hidden connection is not found under the cursor, so it cannot be marked as not routed
    // until it is shown again. The direct search below finds nothing for the same reason.
    c->BtnSB(860, true, mCheveluMarquer1);
    Clic(Pt(0, 0));
    EXPECT_EQ(Statut(), "il n'y a pas de connexion ici");
    EXPECT_EQ(g->StateR, model::TStateRoutage::srFait);
    foundation::TPositionSD pos{};
    EXPECT_EQ(c->Vd->ListG.Chercher(Pt(0, 0), pos), nullptr);
    // The net display from a pad without connection does nothing; from a
    // pad of the connection it shows it again.
    c->BtnSB(840, true, mCheveluReseau);
    Clic(seul->LPa.Items(0)->Pos);
    EXPECT_FALSE(g->Visible);
    Clic(Pt(6, 0));
    EXPECT_TRUE(g->Visible);
    c->BtnSB(860, true, mCheveluMarquer1);
    Clic(Pt(0, 0));
    EXPECT_EQ(g->StateR, model::TStateRoutage::srNone);
    EXPECT_TRUE(g->Visible);
    // Component display: not routed ones only.
    g->StateR = model::TStateRoutage::srFait;
    c->Cm0_mem = a;
    Menu("PpMenuShowGuide")->actions().at(0)->trigger();
    EXPECT_FALSE(g->Visible);
    Menu("PpMenuShowGuide")->actions().at(2)->trigger();
    EXPECT_TRUE(g->Visible);
}

// ---- Widths

TEST_F(Pistes, WidthByTrackAndSegment) {
    Segment(Pt(0, 0), Pt(2, 0), 1);
    Segment(Pt(2, 0), Pt(4, 0), 1);
    Segment(Pt(0, 4), Pt(2, 4), 2);
    c->Largeur = 77;
    c->BtnSB(403, true, mChangerLargeur);
    // Mode 1 goes by track number: a click on the first segment widens both of track 1, and track
    // 2 keeps its 30. Mode 2, below, changes the clicked segment alone, so its neighbour stays at
    // 77.
    c->MDIState.Index.ModeLargeur = 1;
    Clic(Pt(1, 0));
    EXPECT_EQ(c->Vd->ListS.Items(0)->Largeur, 77);
    EXPECT_EQ(c->Vd->ListS.Items(1)->Largeur, 77);
    EXPECT_EQ(c->Vd->ListS.Items(2)->Largeur, 30);
    c->Largeur = 55;
    c->MDIState.Index.ModeLargeur = 2;
    Clic(Pt(1, 0));
    EXPECT_EQ(c->Vd->ListS.Items(0)->Largeur, 55);
    EXPECT_EQ(c->Vd->ListS.Items(1)->Largeur, 77);
    // Properties cancelled in the segment property dialog: no undo level
    // left; with no dialog at all, the same.
    const std::string avant = c->Annuler->Op(0);
    c->Pistes().S0_mem = c->Vd->ListS.Items(2);
    bool montre = false;
    // Set up before the command, because the modal dialog holds the call until it is closed.
    ui_test::QuandModal([&montre](QWidget* w) {
        montre = qobject_cast<dialogs::TDlg137*>(w) != nullptr;
        static_cast<QDialog*>(w)->reject();
    });
    c->Pistes().PpSelectionLClick(7);
    EXPECT_TRUE(montre);
    EXPECT_EQ(c->Annuler->Op(0), avant);
    {
        // The dialog's maker is held in one shared place. It is moved out, replaced by nothing for
        // one call and put back, so that later tests still get the dialog.
        auto dialogue = std::move(editor::TOutilPistes::DialogueProprieteSegment());
        editor::TOutilPistes::DialogueProprieteSegment() = nullptr;
        c->Pistes().PpSelectionLClick(7);
        EXPECT_EQ(c->Annuler->Op(0), avant);
        editor::TOutilPistes::DialogueProprieteSegment() = std::move(dialogue);
    }
    // Face of the segment with vias on its free ends.
    c->Pistes().PpSelectionLClick(5);
    EXPECT_EQ(c->Vd->ListS.Items(2)->Face, model::TFace::fCo);
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
}

class LargeurReseau : public FixtureEditeur {};

// Checks the width command for a whole net on a generated board against the connectivity search
// itself. The segments found beforehand are the ones expected to change; the board is then
// compared both in memory, segment by segment, and in its written lines.
TEST_F(LargeurReseau, OnlyTheEnginesNetChangesAndOnlyInWidth) {
    nets::EnregistrerServiceConnectivite();
    test_support::TParamVardo p = test_support::ParamReseaux(50);
    std::unique_ptr<model::TVardo> vd = test_support::GenererVardo(p);
    ASSERT_FALSE(vd->ListP.IsVide());
    // Written and opened again, so that the command works on a board read from a file, in the
    // window, as a user would have it.
    vd->FileName = Vardos() + "reseau.kv5";
    vd->EcrireFichier();
    TChild* c = Frame().OuvrirDocument(3, vd->FileName);
    ASSERT_NE(c, nullptr);
    const foundation::TStringList avant = c->Vd->LignesFichier();
    model::TSegment* seg = c->Vd->ListS.Items(c->Vd->ListS.Count() / 2);
    model::TVueObjet<model::TSegment> reseau;
    model::TResultatsReseau r;
    r.LResultS = &reseau;
    ASSERT_TRUE(model::ChercherReseauCarte(*c->Vd, seg, nullptr, nullptr, r));
    // The net must have several segments and still not be the whole board; otherwise the test
    // could not tell a net from a single segment or from everything.
    ASSERT_GT(reseau.Count(), 1);
    ASSERT_LT(reseau.Count(), c->Vd->ListS.Count());
    std::set<const model::TSegment*> attendus(reseau.begin(), reseau.end());
    // Values from before the command, in list order. Comparing them by index below also requires
    // that the command neither reorders nor replaces the segments.
    std::vector<int32_t> pistes, largeurs;
    for (const model::TSegment* s : c->Vd->ListS) {
        pistes.push_back(s->Piste);
        largeurs.push_back(s->Largeur);
    }
    c->Largeur = 123;
    c->Pistes().S0_mem = seg;
    c->Pistes().PpSelectionLClick(1);
    int i = 0;
    for (const model::TSegment* s : c->Vd->ListS) {
        EXPECT_EQ(s->Piste, pistes[i]);
        EXPECT_EQ(s->Largeur, attendus.count(s) ? 123 : largeurs[i]);
        ++i;
    }
    // The saved board differs only in those widths.
    const foundation::TStringList apres = c->Vd->LignesFichier();
    ASSERT_EQ(apres.Count(), avant.Count());
    int differentes = 0;
    for (int l = 0; l < avant.Count(); ++l)
        if (avant[l] != apres[l]) {
            ++differentes;
            // A differing line is read back as a segment on both sides. The old one gets the new
            // width and must then be written the same, which proves that no other value in the
            // line has changed.
            model::TSegment x(apres[l]);
            model::TSegment y(avant[l]);
            EXPECT_EQ(x.Largeur, 123);
            y.Largeur = 123;
            EXPECT_EQ(x.EcrireFichier(), y.EcrireFichier());
        }
    int changees = 0;
    for (const model::TSegment* s : attendus)
        changees += s->Largeur != 123 ? 0 : 1;
    // A segment of the net that already had width 123 gives no differing line, so there may be
    // fewer lines than segments, but not more.
    EXPECT_LE(differentes, changees);
    EXPECT_GT(differentes, 0);
}

} // namespace
} // namespace editor_test
