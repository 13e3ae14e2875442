// Components on the board: placing with numbering, moving with connections
// and tracks, turning, the face key, deleting, the placement dialog, drops
// from the placing dialog and the tool window, and the tool window's list.
#include "board/dialogs/component_placing_dialog.h"
#include "board/dialogs/placement_dialog.h"
#include "board/editor/component_tool_window.h"
#include "board/editor/tools/components_tool.h"
#include "board/editor/tools/highlights_tool.h"
#include "editor_fixture.h"
#include "foundation/geometry.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "model/board_options.h"
#include "model/footprint_file.h"
#include "tests/support/ui/ui_util.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace editor_test {
namespace {

using editor::TBoutonSouris;
using editor::TChild;
using editor::TEvenementOutil;
using G = TEvenementOutil::TGenre;
using P = TChild::TPhaseGlisser;
using model::TFace;
using platform::TPoint;

// A component of pads 400 apart in a row from its origin; one-sided pads
// on the face given, through pads otherwise.
std::unique_ptr<model::TComposant> Composant(const std::string& nom, TPoint origine, int pads = 2,
                                             model::TSetFace face = model::kSetCuCo) {
    // Numero counts from 1 while GetPastille takes an index from 0, so pad 2 of these components
    // is GetPastille(1). Two pads from an origin at x 5080 lie at x 5080 and 5480.
    auto c = std::make_unique<model::TComposant>();
    c->Divers.Designator = "R";
    c->Champ[1].Text = nom;
    c->Champ[2].Text = "10k";
    c->Origine = origine;
    for (int i = 0; i < pads; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Numero = i + 1;
        p->Pos = {origine.X + 400 * i, origine.Y};
        p->Face = face;
        p->DimCu = p->DimCo = {150, 150, model::TForme::fRonde};
        p->DimTP = {80, 80, model::TForme::fRonde};
        c->LPa.Add(std::move(p));
    }
    // The face of the whole component follows from the faces of its pads, so this comes after the
    // last pad is added. A test that changes a pad's face later has to call it again.
    c->SetDiversFace();
    return c;
}

// Opens one empty board for each test and drives its component tool directly with made-up events.
// Board objects are added straight to the lists, so the undo levels counted afterwards come from
// the tool alone.
class Composants : public FixtureEditeur {
protected:
    TChild* c = nullptr;

    void SetUp() override {
        FixtureEditeur::SetUp();
        c = Frame().OuvrirDocument(0, "neuf");
        ASSERT_NE(c, nullptr);
        // The hook that shows the delete popup is replaced by one that does nothing, so a
        // right-button delete returns at once and the test can trigger the menu's actions itself.
        c->Composants().OuvrirPopupSupCom = [](QMenu&, QPoint) {};
    }

    // The list takes ownership and the pointer returned is only borrowed. This adds no undo level:
    // after two of these and three placings, Niveaux() gives 3.
    model::TComposant* Ajouter(std::unique_ptr<model::TComposant> co) {
        return c->Vd->ListC.AddNewComposant(std::move(co));
    }
    // The pixel of a board point, and the point the tools snap it to.
    TPoint Ecran(TPoint p) const { return c->CircuitVersEcran(p); }
    // The tools receive pixels only, so a board point reaches them through a round trip to the
    // screen and back. Expected positions have to take the same trip, or they could differ from
    // the tool's by the rounding and the snapping.
    TPoint Accroche(TPoint p) const {
        const TPoint e = Ecran(p);
        return c->EcranVersCircuit(e.X, e.Y, 0);
    }
    // Builds mouse events. A key event needs another field and is built in Touche.
    static TEvenementOutil Ev(G genre, TBoutonSouris b, platform::TShiftState s, TPoint e) {
        TEvenementOutil ev;
        ev.Genre = genre;
        ev.Bouton = b;
        ev.Shift = s;
        ev.X = e.X;
        ev.Y = e.Y;
        return ev;
    }
    // A move to the pixel comes before the press, as with a real mouse, and carries no button and
    // no shift state. A caller that passes the right button must pass ssRight as well, since the
    // default state belongs to the left one.
    void Placer(TPoint p, TBoutonSouris b = TBoutonSouris::Gauche,
                platform::TShiftState s = platform::ssLeft) {
        c->Composants().Evenement(model::TMode::mComposantNew,
                           Ev(G::Deplacement, TBoutonSouris::Aucun, 0, Ecran(p)));
        c->Composants().Evenement(model::TMode::mComposantNew, Ev(G::Appui, b, s, Ecran(p)));
    }
    // The key goes out under the board's current mode, unlike Placer, which names the placing mode
    // itself. PlacerNewComposant must therefore have run first.
    void Touche(char32_t t) {
        TEvenementOutil e;
        e.Genre = G::Touche;
        e.Touche = t;
        c->Composants().Evenement(c->Mode, e);
    }
    // Counts the levels from 0 up to the first one without a text. After three placings levels 0,
    // 1 and 2 have a text and level 3 has none, which gives 3.
    int Niveaux() const {
        int n = 0;
        while (n <= c->Annuler->NbNiveau() && !c->Annuler->Op(n).empty())
            ++n;
        return n;
    }
    // The names come in list order, which is the order of adding, not the order of the names.
    std::vector<std::string> Noms() const {
        std::vector<std::string> r;
        for (const model::TComposant* co : c->Vd->ListC)
            r.push_back(co->Champ[1].Text);
        return r;
    }
    // Segments that share the number piste form one track. The deletion tests rely on this to tell
    // a whole track from a single segment.
    model::TSegment* Segment(TPoint a, TPoint b, int32_t piste) {
        return c->Vd->ListS.Add(std::make_unique<model::TSegment>(a, b, 0, piste, TFace::fCu, 40));
    }
    // A connection from pad p1 of component id1 to pad p2 of id2.
    model::TGuide* Guide(TPoint a, int32_t id1, int32_t p1, TPoint b, int32_t id2, int32_t p2) {
        // The pad numbers P1 and P2 count from 1, like Numero. The ends are stored as given, so
        // the caller must pass points that match those pads.
        auto g = std::make_unique<model::TGuide>();
        g->A1 = a;
        g->A2 = b;
        g->ID1 = id1;
        g->P1 = p1;
        g->ID2 = id2;
        g->P2 = p2;
        return c->Vd->ListG.Add(std::move(g));
    }
};

// ---- Placing

TEST_F(Composants, PlacingNamesByTheFreeNumbersAndTurnsWithoutAnUndoLevel) {
    Ajouter(Composant("R1", {5080, 5080}));
    Ajouter(Composant("R3", {5080, 7620}));
    // The argument is a temporary that dies with this statement, so what is placed below comes
    // from the board's own prototype, Cm0. Its name "?" gives way to a real one at each placing.
    c->Composants().PlacerNewComposant(*Composant("?", {0, 0}));
    EXPECT_EQ(c->Mode, model::TMode::mComposantNew);
    for (int i = 0; i < 3; ++i)
        Placer({10160 + 2540 * i, 10160});
    // R1 and R3 are taken, so the first placing fills the gap with R2 and the next two go on with
    // R4 and R5. New components join the end of the list, hence R2 after R3.
    EXPECT_EQ(Noms(), (std::vector<std::string>{"R1", "R3", "R2", "R4", "R5"}));
    EXPECT_EQ(Niveaux(), 3);
    EXPECT_EQ(c->Vd->ListC.Items(4)->Origine, Accroche({10160 + 5080, 10160}));
    EXPECT_TRUE(c->Dirty);
    // A turn changes only the prototype.
    const TPoint pad2 = c->Cm0.GetPastille(1)->Pos;
    // The right button is pressed at a point where nothing lies yet. The count staying at 5
    // therefore shows that it turned the prototype and did not place it.
    Placer({12700, 12700}, TBoutonSouris::Droit, platform::ssRight);
    EXPECT_EQ(Niveaux(), 3);
    EXPECT_NE(c->Cm0.GetPastille(1)->Pos, pad2);
    EXPECT_EQ(c->Vd->ListC.Count(), 5);
    // Escape takes the ghost away.
    c->Modes().Echap();
    EXPECT_FALSE(c->Composants().FantomeCm0());
}

TEST_F(Composants, AJuxtaposedPlacementAddsNothing) {
    model::OptionCourante().Juxta = true;
    // R1 is put on a snapped point, so that the component placed at the same pixel lands exactly
    // on its pads. From an unsnapped point the two could miss each other and the placing would be
    // accepted.
    const TPoint o = Accroche({5080, 5080});
    Ajouter(Composant("R1", o));
    c->Composants().PlacerNewComposant(*Composant("?", {0, 0}));
    Placer(o);
    EXPECT_EQ(c->Vd->ListC.Count(), 1);
    EXPECT_EQ(Niveaux(), 0);
    // Refusing a place does not end the mode, so the user can go on and click elsewhere.
    EXPECT_EQ(c->Mode, model::TMode::mComposantNew);
}

TEST_F(Composants, KeyCMovesASurfaceMountComponentToTheOtherSideOnly) {
    // Pads on one face only make this a surface mount component. The key changes its face and
    // mirrors it, and a second press brings the first face back.
    c->Composants().PlacerNewComposant(*Composant("?", {0, 0}, 2, model::kSetCu));
    Touche(U'C');
    EXPECT_EQ(c->Cm0.Divers.Face, TFace::fCo);
    EXPECT_TRUE(c->Cm0.Divers.Trf.Miroir2D);
    Touche(U'C');
    EXPECT_EQ(c->Cm0.Divers.Face, TFace::fCu);
    // A new call replaces the prototype. This one has through pads, which lie on both faces, so
    // the key must leave its face and its mirroring as they are.
    c->Composants().PlacerNewComposant(*Composant("?", {0, 0}));
    Touche(U'C');
    EXPECT_EQ(c->Cm0.Divers.Face, TFace::fCuCo);
    EXPECT_FALSE(c->Cm0.Divers.Trf.Miroir2D);
}

// ---- Moving

class Deplacement : public Composants {
protected:
    // These point into the board's lists, which own the objects. R1 has its pads at x 5080 and
    // 5480, R2 at 12700 and 13100.
    model::TComposant *a = nullptr, *b = nullptr;
    // The inner track joins the two pads of R1, so both its ends move with it. The outer one runs
    // from R2's first pad to R1's second, so only its end A2 belongs to R1.
    model::TSegment *interne = nullptr, *externe = nullptr;
    model::TGuide* lien = nullptr;
    // The pad positions before the move, a for R1 and b for R2. The expected positions are worked
    // out from these, since the pads themselves change.
    TPoint a1, a2, b1, b2;

    void SetUp() override {
        Composants::SetUp();
        a = Ajouter(Composant("R1", {5080, 5080}));
        b = Ajouter(Composant("R2", {12700, 5080}));
        a1 = a->GetPastille(0)->Pos;
        a2 = a->GetPastille(1)->Pos;
        b1 = b->GetPastille(0)->Pos;
        b2 = b->GetPastille(1)->Pos;
        interne = Segment(a1, a2, 1);
        externe = Segment(b1, a2, 2);
        lien = Guide(a1, a->Divers.ID, 1, b2, b->Divers.ID, 2);
        // Entering the mode through the button gives the board the state it has when a user starts
        // to move something.
        c->BtnSB(600, true, model::TMode::mDeplacer);
        // The connections are kept as they are (not rebuilt at the end).
        model::OptionCourante().ReduireChevelu = false;
    }
    // Index 0 picks R1, the first component added, whatever lies under the pixel. The point
    // matters as the start of the move: the displacement is measured from it, not from the
    // component's origin.
    void Saisir(TPoint p, platform::TShiftState s = platform::ssLeft) {
        editor::TChoixObjet choix;
        choix.Indice = 0;
        c->Composants().GlisserComposant(P::Debut, choix,
                                         Ev(G::Appui, TBoutonSouris::Gauche, s, Ecran(p)));
    }
    void Suivre(TPoint p) {
        c->Composants().GlisserComposant(P::Suivre, {},
                                         Ev(G::Deplacement, TBoutonSouris::Aucun, 0, Ecran(p)));
    }
    // The phase for a press during a move. The left button puts the component down and the right
    // one turns it.
    void Appui(TPoint p, TBoutonSouris bouton, platform::TShiftState s) {
        c->Composants().GlisserComposant(P::Appui, {}, Ev(G::Appui, bouton, s, Ecran(p)));
    }
    static TPoint Plus(TPoint p, TPoint d) { return {p.X + d.X, p.Y + d.Y}; }
};

TEST_F(Deplacement, InnerTracksMoveWholeOuterTracksAndConnectionsByTheirEnd) {
    // The displacement is the difference of the two snapped points, because the tool snaps the
    // start and the end of the move in the same way.
    const TPoint de = Accroche({6350, 6350}), vers = Accroche({8890, 10160});
    const TPoint d{vers.X - de.X, vers.Y - de.Y};
    Saisir({6350, 6350});
    EXPECT_TRUE(c->Valide);
    Suivre({8890, 10160});
    Appui({8890, 10160}, TBoutonSouris::Gauche, platform::ssLeft);
    EXPECT_FALSE(c->Valide);
    // The end of a move clears both the flag and the index of the moved object.
    EXPECT_EQ(c->IndiceDep, 0);
    EXPECT_EQ(a->GetPastille(0)->Pos, Plus(a1, d));
    EXPECT_EQ(interne->A1, Plus(a1, d));
    EXPECT_EQ(interne->A2, Plus(a2, d));
    // The outer track and the connection keep their end on the other
    // component.
    EXPECT_EQ(externe->A1, b1);
    EXPECT_EQ(externe->A2, Plus(a2, d));
    // The connection was made with A1 on R1 and A2 on R2. The move exchanges its ends, so that the
    // one that follows the component is A2, as in the outer track.
    EXPECT_EQ(lien->A1, b2);
    EXPECT_EQ(lien->A2, Plus(a1, d));
    EXPECT_EQ(Niveaux(), 1);
    EXPECT_TRUE(c->Dirty);
}

TEST_F(Deplacement, WithAltTheTracksStayAndTheConnectionsFollow) {
    const TPoint de = Accroche({6350, 6350}), vers = Accroche({6350, 10160});
    // Alt is given at the start only and the press that ends the move comes without it. The choice
    // is therefore made when the component is seized and holds until it is put down.
    Saisir({6350, 6350}, platform::ssLeft | platform::ssAlt);
    Suivre({6350, 10160});
    Appui({6350, 10160}, TBoutonSouris::Gauche, platform::ssLeft);
    const TPoint d{0, vers.Y - de.Y};
    EXPECT_EQ(a->GetPastille(1)->Pos, Plus(a2, d));
    // Even the track between R1's own pads stays behind, so its ends no longer lie on them.
    EXPECT_EQ(interne->A1, a1);
    EXPECT_EQ(interne->A2, a2);
    EXPECT_EQ(externe->A2, a2);
    EXPECT_EQ(lien->A2, Plus(a1, d));
}

TEST_F(Deplacement, ATurnDuringAMoveTurnsAboutTheCursor) {
    Saisir({7620, 7620});
    // The axis is the snapped cursor, not a pad or the middle of the component. The pads are
    // expected where TournerPoint takes their old positions, so pads and track ends must turn by
    // the same rule.
    const TPoint axe = Accroche({7620, 7620});
    Appui({7620, 7620}, TBoutonSouris::Droit, platform::ssRight);
    TPoint p1 = a1, p2 = a2;
    foundation::TournerPoint(p1, axe, 90);
    foundation::TournerPoint(p2, axe, 90);
    EXPECT_EQ(a->GetPastille(0)->Pos, p1);
    EXPECT_EQ(interne->A1, p1);
    EXPECT_EQ(interne->A2, p2);
    EXPECT_EQ(externe->A2, p2);
    EXPECT_EQ(externe->A1, b1);
}

TEST_F(Deplacement, EscapePutsEverythingBack) {
    Saisir({6350, 6350});
    Suivre({10160, 10160});
    c->Modes().Echap();
    EXPECT_FALSE(c->Valide);
    // The objects are read from the lists again, not through a, interne and lien, so the test does
    // not depend on the same objects surviving the return to the saved board.
    const model::TComposant* co = c->Vd->ListC.Items(0);
    EXPECT_EQ(co->GetPastille(0)->Pos, a1);
    EXPECT_EQ(c->Vd->ListS.Items(0)->A2, a2);
    EXPECT_EQ(c->Vd->ListS.Items(1)->A2, a2);
    // The ends exchanged for the move are back in their first order as well: A1 on R1 and A2 on
    // R2.
    EXPECT_EQ(c->Vd->ListG.Items(0)->A1, a1);
    EXPECT_EQ(c->Vd->ListG.Items(0)->A2, b2);
    EXPECT_EQ(Niveaux(), 0);
}

// ---- Deleting

class Suppression : public Deplacement {
protected:
    void SetUp() override {
        Deplacement::SetUp();
        // The outer track goes on beyond R2, and a track of R2 alone.
        Segment(b1, {b1.X, b1.Y + 2540}, 2);
        // The board now holds four segments: one of track 1, two of track 2 and this one of track
        // 3. Only track 3 has no end on R1.
        Segment(b2, {b2.X, b2.Y + 2540}, 3);
    }
    // The component comes from the index, so the pixel of the event need not lie on it.
    void Supprimer(TBoutonSouris bouton, platform::TShiftState s) {
        editor::TChoixObjet choix;
        choix.Indice = 0;
        c->Composants().SupprimerComposant(choix, Ev(G::Appui, bouton, s, {100, 100}));
    }
};

TEST_F(Suppression, TheLeftButtonRemovesWholeTracks) {
    Supprimer(TBoutonSouris::Gauche, platform::ssLeft);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"R2"}));
    // Tracks 1 and 2 both reach R1 and go entirely, including the segment beyond R2 that does not
    // touch R1. That is three of the four segments, and track 3 is left.
    ASSERT_EQ(c->Vd->ListS.Count(), 1);
    EXPECT_EQ(c->Vd->ListS.Items(0)->Piste, 3);
    EXPECT_EQ(c->Vd->ListG.Count(), 0);
    EXPECT_EQ(Niveaux(), 1);
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListS.Count(), 4);
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
}

TEST_F(Suppression, ThePopupChoicesAndADismissedPopup) {
    struct Cas {
        int item;
        int segmentsRestants;
    };
    // Item 0 keeps the four segments. Item 1 leaves two, as when only the segments ending on R1
    // go. Item 2 leaves one, as the left button does.
    for (const Cas& k : {Cas{0, 4}, Cas{1, 2}, Cas{2, 1}}) {
        SCOPED_TRACE(k.item);
        Supprimer(TBoutonSouris::Droit, platform::ssRight);
        // Open, nothing chosen yet: no undo level.
        EXPECT_EQ(Niveaux(), 0);
        c->PpMenuSupCom->actions()[k.item]->trigger();
        EXPECT_EQ(Noms(), (std::vector<std::string>{"R2"}));
        EXPECT_EQ(c->Vd->ListS.Count(), k.segmentsRestants);
        EXPECT_EQ(c->Vd->ListG.Count(), 0);
        EXPECT_EQ(Niveaux(), 1);
        // Undoing gives the next case the full board again, so the three counts start from the
        // same four segments.
        c->MenuEditionAnnuler();
        EXPECT_EQ(Niveaux(), 0);
    }
    // Other buttons change nothing.
    Supprimer(TBoutonSouris::Gauche, platform::ssLeft | platform::ssShift);
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
    EXPECT_EQ(Niveaux(), 0);
}

TEST_F(Suppression, ARefusedQuestionKeepsNoUndoLevel) {
    model::OptionCourante().ConfirmerDelete = true;
    // The fixture answers the question with this function and keeps the messages it was asked, so
    // no message box waits for a user.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    Supprimer(TBoutonSouris::Gauche, platform::ssLeft);
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
    EXPECT_EQ(Niveaux(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Supprimer R1 (10k) ?");
}

// ---- The placement and position dialog

TEST_F(Composants, ThePositionEnteredAgainChangesNothing) {
    // An uneven position, so that rounding in the displayed unit would show as a shift once the
    // fields are read back.
    model::TComposant* co = Ajouter(Composant("R1", {5093, 5111}));
    for (foundation::TUnite u :
         {foundation::TUnite::uMm, foundation::TUnite::uCm, foundation::TUnite::uPas}) {
        dialogs::TDlg128 d(*c->Vd, u, *co);
        int sauvegardes = 0;
        // The dialog calls this before it changes the board, which is where the caller saves an
        // undo level. A count of 0 means that no needless level would be made.
        d.AvantChangement = [&] { ++sauvegardes; };
        QTest::mouseClick(d.SB1, Qt::LeftButton);
        EXPECT_FALSE(d.FichierSale);
        EXPECT_EQ(sauvegardes, 0);
        EXPECT_EQ(co->GetPastille(0)->Pos, (TPoint{5093, 5111}));
    }
}

TEST_F(Composants, CancelAfterAMoveKeepsItWithAnUndoLevelThatPutsItBack) {
    Ajouter(Composant("R1", {5080, 5080}));
    int32_t k = 0;
    // The dialog is modal and ModifierComposant returns only after it closes, so what is done
    // inside it must be set up beforehand.
    ui_test::QuandModal([&k](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg128*>(w);
        ASSERT_NE(d, nullptr);
        // The factor turns a step in the field into board units, so adding 10 must move the pad by
        // 10 times k.
        k = d->Facteur();
        d->SNX->SetValeurR(d->SNX->ValeurR() + 10);
        QTest::mouseClick(d->SB1, Qt::LeftButton);
        // The second click finds the position already applied. It must neither move the component
        // again nor add an undo level, which the single level below confirms.
        QTest::mouseClick(d->SB1, Qt::LeftButton);
        EXPECT_TRUE(d->FichierSale);
        d->reject();
    });
    editor::TChoixObjet choix;
    choix.Indice = 0;
    c->Composants().ModifierComposant(choix, true, false, 0);
    EXPECT_EQ(c->Vd->ListC.Items(0)->GetPastille(0)->Pos.X, 5080 + 10 * k);
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(Niveaux(), 1);
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListC.Items(0)->GetPastille(0)->Pos.X, 5080);
}

TEST_F(Composants, OKTurnsAboutThePadAndForcesTheHoles) {
    model::TComposant* co = Ajouter(Composant("R1", {5080, 5080}));
    dialogs::TDlg128 d(*c->Vd, foundation::TUnite::uMm, *co);
    int sauvegardes = 0;
    d.AvantChangement = [&] { ++sauvegardes; };
    d.SNRot->SetValeurI(90);
    // The list of pads counts from 0, so this chooses pad 2 as the centre of the turn. It stays at
    // 5080 + 400 = 5480 while pad 1 moves away.
    d.CB2->setCurrentIndex(1);
    d.CBox10->setChecked(true);
    d.RB2->setChecked(true);
    QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The turn, the holes and the face are changed by one OK, and the board is saved once for them
    // together.
    EXPECT_EQ(sauvegardes, 1);
    EXPECT_EQ(co->GetPastille(1)->Pos, (TPoint{5480, 5080}));
    EXPECT_NE(co->GetPastille(0)->Pos, (TPoint{5080, 5080}));
    EXPECT_EQ(co->GetPastille(0)->DimTP.L, 0);
    EXPECT_EQ(co->Divers.Face, TFace::fCu);
}

// ---- Drag and drop

TEST_F(Composants, EachDropFromThePlacingDialogGivesANewIdAndTheNextName) {
    dialogs::TDlg100* d = Frame().Dlg100;
    ASSERT_NE(d, nullptr);
    d->C = Composant("?", {0, 0});
    Ajouter(Composant("R1", {20320, 20320}));
    for (int i = 0; i < 2; ++i) {
        // Marks the next drag-over as the first of a new drag. The real drag sources are not used
        // here, so the test sets it by hand.
        c->Composants().FirstDragDrop = true;
        EXPECT_TRUE(c->Composants().SBDragOver(d->FLB, 50, 50));
        // The drag goes on over the other widget of the dialog, which is accepted as a source too.
        // The second drop lies 40 pixels to the right of the first.
        EXPECT_TRUE(c->Composants().SBDragOver(d->LBC, 80 + 40 * i, 80));
        c->Composants().SBDragDrop(d->LBC, 80 + 40 * i, 80);
    }
    EXPECT_EQ(Noms(), (std::vector<std::string>{"R1", "R2", "R3"}));
    // R1 took the identifier 1 when it was added. Each drop gets the next one, so two drops of one
    // footprint do not share an identifier.
    EXPECT_EQ(c->Vd->ListC.Items(1)->Divers.ID, 2);
    EXPECT_EQ(c->Vd->ListC.Items(2)->Divers.ID, 3);
    EXPECT_FALSE(c->Valide);
    EXPECT_TRUE(c->Composants().FirstDragDrop);
    EXPECT_FALSE(c->Composants().FantomeCm0());
    EXPECT_EQ(Niveaux(), 2);
}

TEST_F(Composants, ADropOnAnOccupiedPadLeavesNoGhost) {
    model::OptionCourante().Juxta = true;
    dialogs::TDlg100* d = Frame().Dlg100;
    d->C = Composant("?", {0, 0});
    const TPoint o = Accroche({5080, 5080});
    Ajouter(Composant("R1", o));
    c->Composants().FirstDragDrop = true;
    const TPoint e = Ecran(o);
    // The drag begins 30 pixels to the side and only then comes over R1. The ghost is still shown
    // there, because the place is refused at the drop and not while dragging.
    ASSERT_TRUE(c->Composants().SBDragOver(d->FLB, e.X + 30, e.Y));
    EXPECT_TRUE(c->Composants().SBDragOver(d->FLB, e.X, e.Y));
    EXPECT_TRUE(c->Composants().FantomeCm0());
    c->Composants().SBDragDrop(d->FLB, e.X, e.Y);
    EXPECT_EQ(c->Vd->ListC.Count(), 1);
    EXPECT_FALSE(c->Composants().FantomeCm0());
    EXPECT_EQ(Niveaux(), 0);
}

TEST_F(Composants, TheToolWindowOfAnotherBoardAndOtherSourcesAreRefused) {
    editor::TToolC* t = Frame().ToolC;
    ASSERT_NE(t, nullptr);
    Ajouter(Composant("R1", {5080, 5080}));
    t->Init(c->Vd.get());
    // The dragged component is the one of the current row, so a row must be chosen before the
    // drag. Dropping R1 on its own board gives a copy with the next free name.
    t->LB->setCurrentRow(0);
    c->Composants().FirstDragDrop = true;
    EXPECT_TRUE(c->Composants().SBDragOver(t->LB, 60, 60));
    c->Composants().SBDragDrop(t->LB, 60, 60);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"R1", "R2"}));
    // Bound to another board, its list is no source for this one.
    TChild* autre = Frame().OuvrirDocument(0, "autre");
    ASSERT_NE(autre, nullptr);
    t->Init(autre->Vd.get());
    c->Composants().FirstDragDrop = true;
    EXPECT_FALSE(c->Composants().SBDragOver(t->LB, 60, 60));
    // The drop is sent although the drag was refused, to check that it adds nothing by itself.
    c->Composants().SBDragDrop(t->LB, 60, 60);
    EXPECT_EQ(c->Vd->ListC.Count(), 2);
    // Nor is a widget of ours that is not one of the lists, or nothing.
    EXPECT_FALSE(c->Composants().SBDragOver(Frame().Dlg100->LBDir, 60, 60));
    EXPECT_FALSE(c->Composants().SBDragOver(nullptr, 60, 60));
    // A path dropped by another program is refused at the surface.
    QMimeData chemin;
    // The event refers to this data and does not copy it, so the data must outlive the event.
    chemin.setUrls({QUrl::fromLocalFile("/tmp/x.cps")});
    QDragEnterEvent entree(QPoint(60, 60), Qt::CopyAction, &chemin, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c->SB->viewport(), &entree);
    EXPECT_FALSE(entree.isAccepted());
}

// ---- The tool window

TEST_F(Composants, TheToolWindowSortsFiltersAndEmptiesWhenAWindowCloses) {
    editor::TToolC* t = Frame().ToolC;
    Ajouter(Composant("R10", {5080, 5080}));
    Ajouter(Composant("R2", {5080, 7620}, 1));
    Ajouter(Composant("C1", {5080, 10160}, 2, model::kSetCu));
    Ajouter(Composant("C2", {5080, 12700}, 3, model::kSetCo));
    auto mixte = Composant("M1", {5080, 15240}, 2);
    // One pad on a single face and one through pad make a component that is neither purely surface
    // mount nor purely through. The filters below leave it in the list to the last.
    mixte->GetPastille(0)->Face = model::kSetCu;
    mixte->SetDiversFace();
    Ajouter(std::move(mixte));
    t->Init(c->Vd.get());
    auto lignes = [t] {
        std::vector<std::string> r;
        for (const model::TComposant* co : t->ListC)
            r.push_back(co->Champ[1].Text);
        return r;
    };
    // The numbers in the names are compared as numbers: R2 comes before R10, where a plain text
    // order would put R10 first.
    EXPECT_EQ(lignes(), (std::vector<std::string>{"C1", "C2", "M1", "R2", "R10"}));
    EXPECT_EQ(t->LB->item(4)->text().toStdString(), "R10 - 10k");
    struct Cas {
        QToolButton* bouton;
        std::vector<std::string> restent;
    };
    // The filters add up, so the order of the cases matters. They take away in turn the single-pad
    // R2, the through component R10, C1 on one face and C2 on the other.
    for (const Cas& k : {Cas{t->SB11, {"C1", "C2", "M1", "R10"}}, Cas{t->SB12, {"C1", "C2", "M1"}},
                         Cas{t->SB13, {"C2", "M1"}}, Cas{t->SB14, {"M1"}}}) {
        k.bouton->click();
        EXPECT_EQ(lignes(), k.restent);
        EXPECT_TRUE(t->SB10->isChecked());
    }
    t->SB10->click();
    EXPECT_EQ(lignes().size(), 5u);
    t->SB3->click();
    // R2 has a single pad, the fewest of the five, and comes first now. In the order by name it
    // was fourth.
    EXPECT_EQ(lignes().front(), "R2");
    // Closing a board window unbinds it.
    c->close();
    // Lets the pending events run, so that the tool window has heard of the closing before it is
    // checked. Nothing below uses c.
    Evenements();
    EXPECT_EQ(t->LB->count(), 0);
    EXPECT_FALSE(t->SB2->isEnabled());
    EXPECT_FALSE(t->SB11->isEnabled());
    EXPECT_TRUE(t->SB4->isEnabled());
}

} // namespace
} // namespace editor_test

namespace editor_test {
namespace {

// Starts from the frame's own buttons and keys, so it needs no component or track prepared
// beforehand.
class BoutonsComposants : public FixtureEditeur {};

TEST_F(BoutonsComposants, TheTwoButtonsOpenThePlacingAndTheSearchDialogs) {
    TChild* c = Frame().OuvrirDocument(0, "neuf");
    ASSERT_NE(c, nullptr);
    Frame().SBClick(300, true);
    ASSERT_NE(Frame().Dlg100, nullptr);
    // This dialog is not modal: the click returns while it is still open. The search dialog below
    // is modal and must be answered from within.
    EXPECT_TRUE(Frame().Dlg100->isVisible());
    EXPECT_TRUE(Frame().Dlg100->ActiverFctFermeture);
    EXPECT_TRUE(c->Composants().FirstDragDrop);
    // OK hands the footprint to the active window, which places it.
    Frame().Dlg100->C = Composant("?", {0, 0});
    // The footprint was put into the dialog directly and not chosen in its lists, so the button is
    // enabled by hand. A click on a disabled button would do nothing.
    Frame().Dlg100->BtnOK->setEnabled(true);
    QTest::mouseClick(Frame().Dlg100->BtnOK, Qt::LeftButton);
    EXPECT_FALSE(Frame().Dlg100->isVisible());
    EXPECT_EQ(c->Mode, model::TMode::mComposantNew);
    EXPECT_TRUE(c->Valide);
    EXPECT_EQ(c->Cm0.LPa.Count(), 2);
    bool vu = false;
    ui_test::QuandModal([&vu](QWidget* w) {
        vu = w->objectName() == "Dlg135";
        // Without this the modal dialog would stay open and SBClick would not return.
        static_cast<QDialog*>(w)->reject();
    });
    Frame().SBClick(301, true);
    EXPECT_TRUE(vu);
    EXPECT_EQ(c->Mode, model::TMode::mNul);
    // The keys "," and "?" open the search dialog too.
    for (const char touche : {',', '?'}) {
        // Cleared for each key, so that a dialog seen earlier cannot make a key pass that opens
        // nothing.
        vu = false;
        ui_test::QuandModal([&vu](QWidget* w) {
            vu = w->objectName() == "Dlg135";
            static_cast<QDialog*>(w)->reject();
        });
        QTest::keyClicks(c, QString(QChar(touche)));
        EXPECT_TRUE(vu) << touche;
    }
}

} // namespace
} // namespace editor_test

namespace editor_test {
namespace {

TEST_F(Composants, TheToolWindowHighlightsWithTheRightButtonAndDeletesWithTheKey) {
    editor::TToolC* t = Frame().ToolC;
    Ajouter(Composant("R1", {5080, 5080}, 3));
    Ajouter(Composant("R2", {5080, 7620}));
    t->Init(c->Vd.get());
    const QRect r = t->LB->visualItemRect(t->LB->item(0));
    // The right click both selects the row and highlights the component, so the key below acts on
    // R1. Its three pads tell it from R2, which has two.
    QTest::mouseClick(t->LB->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_EQ(t->LB->currentRow(), 0);
    EXPECT_EQ(c->Surbrillance().ListPBrille.Count(), 3);
    int ouvertures = 0;
    c->Composants().OuvrirPopupSupCom = [&ouvertures](QMenu&, QPoint) { ++ouvertures; };
    QTest::keyClick(t->LB, Qt::Key_Delete);
    EXPECT_EQ(ouvertures, 1);
    // The component to delete is kept between the popup and the choice made in it. SupprimerChoisi
    // takes only the choice and works on that component.
    EXPECT_EQ(c->Composants().Cm2_mem(), c->Vd->ListC.Items(0));
    c->Composants().SupprimerChoisi(1);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"R2"}));
    // The pads of a deleted component must leave the highlight list too, or it would refer to pads
    // that no longer exist.
    EXPECT_EQ(c->Surbrillance().ListPBrille.Count(), 0);
    EXPECT_EQ(t->LB->count(), 1);
}

} // namespace
} // namespace editor_test
