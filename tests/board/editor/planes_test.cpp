// Ground planes in the board window: drawing a new outline corner by corner
// and closing it, moving a corner, an edge or the whole plane, inserting a
// corner, the modify tool and the deletion.
#include "../../support/ui/picture_comparison.h"
#include "board/dialogs/plane_dialogs.h"
#include "board/editor/commands/routing_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/planes_tool.h"
#include "board/editor/tools/tracks_tool.h"
#include "editor_fixture.h"
#include "foundation/ui/drawing_surface.h"
#include "model/ground_planes.h"
#include "tests/support/hand_made_objects.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace editor_test {
namespace {

using editor::TBoutonSouris;
using editor::TChild;
using editor::TChoixObjet;
using editor::TEvenementOutil;
using model::TPlanMasse;
using model::TPoint;
using model::TTipePlanMasse;
using Phase = TChild::TPhaseGlisser;

// At zoom 1 one snap step (254) is 10 pixels and the board's origin is the
// window's corner.
class PlansMasse : public FixtureEditeur {
protected:
    // The window that the helpers below act on. Vue reassigns it, so a test that opens another
    // document has to pass that window through Vue before it clicks or drags.
    TChild* c = nullptr;

    // A fatal failure inside Vue only returns from Vue, but googletest then skips the test body,
    // so the tests can use c without checking it again.
    void SetUp() override {
        FixtureEditeur::SetUp();
        Vue(Frame().OuvrirDocument(0, "plans"));
    }
    // The window shown at zoom 1 from the board's origin.
    void Vue(TChild* fenetre) {
        c = fenetre;
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 1));
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        Evenements();
    }

    // Nothing is left on the overlay: the window shows its image as it is.
    bool SansFantome() {
        // The pending paint events have to run before the comparison, which is made on the pixels
        // of the two images.
        c->Rafraichir(false);
        Evenements();
        return c->SB->Image() == c->ImageFenetre();
    }
    std::string Statut() const { return frame->Pan3->text().toStdString(); }

    // Builds a tool event from a board point. The conversion uses the view as it is at the time of
    // the call, so an event must be built after a change of zoom, not before it. A move carries no
    // button of its own, but ssLeft is set in the shift state of every event, as during a drag.
    TEvenementOutil Evenement(TEvenementOutil::TGenre genre, TPoint p,
                              platform::TShiftState shift = 0) const {
        const TPoint e = c->CircuitVersEcran(p);
        TEvenementOutil ev;
        ev.Genre = genre;
        ev.Bouton = genre == TEvenementOutil::TGenre::Deplacement ? TBoutonSouris::Aucun
                                                                  : TBoutonSouris::Gauche;
        ev.Shift = shift | platform::ssLeft;
        ev.X = e.X;
        ev.Y = e.Y;
        return ev;
    }
    // Plays a whole click through the window's mouse handlers: a move to the point, then press and
    // release. The modifier is given on the press and the release but not on the move, and ssLeft
    // is set on the press alone because the button is up again afterwards.
    void Cliquer(TPoint p, platform::TShiftState shift = 0) {
        const TPoint e = c->CircuitVersEcran(p);
        c->SBMouseMove({TBoutonSouris::Aucun, 0, e.X, e.Y});
        c->SBMouseDown({TBoutonSouris::Gauche,
                        static_cast<platform::TShiftState>(platform::ssLeft | shift), e.X, e.Y});
        c->SBMouseUp({TBoutonSouris::Gauche, shift, e.X, e.Y});
    }
    void ModeNouveauPlan() { c->BtnSB(340, true, model::TMode::mZoneNew); }

    // A plane of that outline on the copper side.
    TPlanMasse& Plan(std::initializer_list<TPoint> coins,
                     TTipePlanMasse tipe = TTipePlanMasse::pmPlein) {
        // The plane goes straight into the board's list without passing through a drawing tool.
        // The list owns it, and the returned reference is good only while the plane stays there.
        // Tests that undo read the plane again through ListP.
        auto p = std::make_unique<TPlanMasse>();
        p->Tipe = tipe;
        p->Face = model::kSetCu;
        for (TPoint q : coins)
            p->Forme.LPt.AddPoint(q);
        TPlanMasse* r = c->Vd->ListP.Add(std::move(p));
        c->DocumentModifie();
        c->Rafraichir(false);
        Evenements();
        return *r;
    }
    // Copies the corners out by value, so a result can be compared with a list of points, or kept
    // while the plane changes.
    static std::vector<TPoint> Coins(const TPlanMasse& p) {
        std::vector<TPoint> r;
        for (const model::TPointObjet* q : p.Forme.LPt)
            r.push_back(q->GetPoint());
        return r;
    }
    // A drag of the move tool (or of the corner insertion, 9) from a to b.
    void Glisser(int indiceDep, TChoixObjet choix, TPoint a, TPoint b,
                 platform::TShiftState shift = 0) {
        using G = TEvenementOutil::TGenre;
        // The three phases must come in this order. The modifier is absent from the press and
        // present on the move and the release. Both of these are at b, so the release confirms a
        // position that has already been followed.
        c->PlansMasse().GlisserPlanMasse(indiceDep, Phase::Debut, choix, Evenement(G::Appui, a));
        c->PlansMasse().GlisserPlanMasse(indiceDep, Phase::Suivre, choix,
                                         Evenement(G::Deplacement, b, shift));
        c->PlansMasse().GlisserPlanMasse(indiceDep, Phase::Fin, choix,
                                         Evenement(G::Relache, b, shift));
    }
};

// A square used by most tests here. 2540 is ten snap steps, so at zoom 1 its corners lie at 100
// and 300 pixels. Edge 0 runs from A to B, edge 1 from B to C, edge 2 from C to D and edge 3 back
// to A.
const TPoint A{2540, 2540}, B{7620, 2540}, C{7620, 7620}, D{2540, 7620};

TEST_F(PlansMasse, ClosingAnOutline) {
    struct Cas {
        const char* nom;
        std::vector<TPoint> clics;
        bool toucheF;
        // The plane made (0 corners: none), or the outline left open.
        int coinsPlan;
        int coinsOuverts;
        std::string statut;
        std::string message;
    };
    std::vector<TPoint> cent;
    // A zigzag from {2540, 2540} through {2794, 5080} to {27686, 5080}. Each corner is one snap
    // step to the right of the last and on the other row, so no click repeats a point and only the
    // limit on corners can refuse the outline.
    for (int i = 0; i < 100; ++i)
        cent.push_back({2540 + 254 * i, 2540 + 2540 * (i % 2)});
    std::vector<TPoint> centUn = cent;
    centUn.push_back({2540, 12700});
    // The two ways of closing store different outlines. A click on an earlier corner keeps the
    // corners already placed, so A, B, C, A makes 3. Key F adds the first corner again at the end,
    // so A, B, C makes 4. That is why 100 corners can be closed by a click but are refused with
    // key F.
    const std::vector<Cas> cas = {
        {"back on the first corner", {A, B, C, A}, false, 3, 0, "", ""},
        {"a fourth click on the second corner", {A, B, C, B}, false, 3, 0, "", ""},
        {"key F on a triangle", {A, B, C}, true, 4, 0, "", ""},
        {"a repeated point", {A, B, B}, false, 0, 2, "Les angles sont confondus", ""},
        {"closing with two corners",
         {A, B, A},
         false,
         0,
         2,
         "Un plan de masse se compose de 3 points minimum",
         ""},
        {"key F with two corners",
         {A, B},
         true,
         0,
         2,
         "Une zone se compose de 3 points minimum",
         ""},
        {"the 101st corner", centUn, false, 0, 100, "",
         "Le plan de masse comporte trop d'angles( 100 )"},
        {"key F on 100 corners", cent, true, 0, 100, "",
         "La zone comporte trop d'angles ( 100 maximum )"},
        {"100 corners closed on the first",
         [&] {
             // This makes 101 clicks but only 100 corners, since the last click closes the
             // outline.
             auto v = cent;
             v.push_back(cent[0]);
             return v;
         }(),
         false, 100, 0, "", ""},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // All cases run in one window, so the plane of the previous case must go before the count
        // is checked.
        c->Vd->ListP.FreeObjetPointe();
        // The new plane must take its face from the active one. Choosing fCo here gives the later
        // check on kSetCo its meaning.
        c->CommandesVue().ChangerFaceActive(model::TFace::fCo);
        ModeNouveauPlan();
        // Messages and status text stay from one case to the next. They are cleared after the mode
        // is entered, so the texts compared below come from the clicks and the key of this case.
        messages.clear();
        frame->Pan3->clear();
        for (TPoint p : k.clics)
            Cliquer(p);
        if (k.toucheF)
            QTest::keyClick(c, Qt::Key_F);
        EXPECT_EQ(Statut(), k.statut);
        EXPECT_EQ(Textes(), k.message);
        // A refused closing loses nothing: no plane is added, the outline stays active and Pm1
        // keeps its corners. With 101 clicks, for example, the first 100 are still there. Only
        // Escape drops them and clears the overlay.
        if (k.coinsPlan == 0) {
            EXPECT_EQ(c->Vd->ListP.Count(), 0);
            EXPECT_TRUE(c->Valide);
            EXPECT_EQ(c->PlansMasse().Pm1().Forme.NombrePoints(), k.coinsOuverts);
            QTest::keyClick(c, Qt::Key_Escape);
            EXPECT_FALSE(c->Valide);
            EXPECT_EQ(c->PlansMasse().Pm1().Forme.NombrePoints(), 0);
            EXPECT_TRUE(SansFantome());
            continue;
        }
        ASSERT_EQ(c->Vd->ListP.Count(), 1);
        const TPlanMasse& p = *c->Vd->ListP.Items(0);
        EXPECT_EQ(p.Forme.NombrePoints(), k.coinsPlan);
        EXPECT_EQ(p.Face, model::kSetCo);
        EXPECT_EQ(p.Tipe, TTipePlanMasse::pmPlein);
        EXPECT_TRUE(p.ListPMS.IsVide());
        const std::vector<TPoint> coins = Coins(p);
        EXPECT_EQ(coins.front(), k.clics.front());
        // Only key F repeats the first corner at the end. After a closing click the last stored
        // corner is a different one.
        if (k.toucheF) {
            EXPECT_EQ(coins.back(), coins.front());
        }
        // After a plane is made the tool stays in its mode with an empty outline, ready for the
        // first corner of another plane.
        EXPECT_FALSE(c->Valide);
        EXPECT_TRUE(c->First);
        EXPECT_EQ(c->Mode, model::TMode::mZoneNew);
        EXPECT_EQ(c->Annuler->Op(0), "Annuler: Nouveau plan de masse");
        EXPECT_TRUE(SansFantome());
        EXPECT_EQ(c->PlansMasse().Pm1().Forme.NombrePoints(), 0);
    }
}

TEST_F(PlansMasse, CtrlOpensTheTypeDialogOnTheNewPlaneAndThePlanesAreSorted) {
    // This plane starts at X 20000, well to the right of the triangle drawn below, so the two do
    // not touch and only their types decide the order.
    Plan({{20000, 2540}, {25400, 2540}, {25400, 7620}}, TTipePlanMasse::pmVide);
    ModeNouveauPlan();
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg130*>(w);
        ASSERT_NE(d, nullptr);
        // A new plane begins as pmPlein, which is the choice the dialog shows on opening. Choosing
        // RB3 turns it into pmIsol.
        EXPECT_TRUE(d->RB1->isChecked());
        d->RB3->setChecked(true);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    Cliquer(A);
    Cliquer(B);
    Cliquer(C);
    // Ctrl matters on the closing click: it closes the triangle and opens the type dialog in the
    // same step.
    Cliquer(A, platform::ssCtrl);
    ASSERT_EQ(c->Vd->ListP.Count(), 2);
    // The insulating plane goes before the empty one.
    EXPECT_EQ(c->Vd->ListP.Items(0)->Tipe, TTipePlanMasse::pmIsol);
    EXPECT_EQ(Coins(*c->Vd->ListP.Items(0)).front(), A);
}

// The rubber band of an outline started inside a plane of the active face
// is drawn in the inverted colour.
TEST_F(PlansMasse, TheRubberBandInsideAPlaneTakesTheInvertedColour) {
    Plan({{1270, 1270}, {7620, 1270}, {7620, 7620}, {1270, 7620}});
    // The plane made above is on the copper side, so that face has to be active for an outline
    // started over it to count as inside.
    c->CommandesVue().ChangerFaceActive(model::TFace::fCu);
    Evenements();
    const QString dossier = QString(KV_TEST_DATA) + "/board/editor/";
    struct Cas {
        const char* nom;
        TPoint debut;
        // The plane spans X 1270 to 7620. The first case starts at 8890, outside it, and the
        // second at 2540, inside it. The name of a case is also the name of its reference picture.
        bool inverse;
    } cas[] = {{"plan_elastique_dehors", {8890, 2540}, false},
               {"plan_elastique_dedans", {2540, 2540}, true}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        ModeNouveauPlan();
        Cliquer(k.debut);
        Cliquer({k.debut.X + 2540, k.debut.Y});
        // The cursor moves to a third point without a click, so the picture holds one fixed side
        // and the band that follows the cursor. The 500 by 400 pixels compared reach X 12700 on
        // the board, which takes in the outside case up to 11430.
        const TPoint e = c->CircuitVersEcran({k.debut.X + 2540, k.debut.Y + 2540});
        c->SBMouseMove({TBoutonSouris::Aucun, 0, e.X, e.Y});
        Evenements();
        EXPECT_EQ(c->PlansMasse().ContourZoneInverse(), k.inverse);
        EXPECT_TRUE(test_support::ProcheDeLImageRevue(c->SB->Image().copy(0, 0, 500, 400),
                                                      dossier + k.nom + QString(".png")));
        QTest::keyClick(c, Qt::Key_Escape);
    }
}

TEST_F(PlansMasse, MovingACornerAnEdgeOrThePlane) {
    struct Cas {
        const char* nom;
        int indiceDep;
        // The second value says what was picked: 1 a corner, 3 an edge, 4 the whole plane. The
        // third is the number of the corner or edge, or -1 for the whole plane. {0, 1, 2} is
        // therefore corner C, and {0, 3, 1} the edge from B to C.
        TChoixObjet choix;
        TPoint de, a;
        platform::TShiftState shift;
        std::vector<TPoint> coins;
        std::string op;
    };
    // The expected corners are the old ones plus the cursor's travel. For the edge from B to C,
    // the cursor goes from {7620, 5080} to {8636, 5588}, which is 1016 and 508, so B becomes
    // {8636, 3048} and C {8636, 8128}. With Ctrl the vertical part is dropped, and with Alt the
    // horizontal part.
    const std::vector<Cas> cas = {
        {"an edge with Ctrl moves horizontally only",
         6,
         {0, 3, 0},
         {5080, 2540},
         {6096, 3556},
         platform::ssCtrl,
         {{3556, 2540}, {8636, 2540}, C, D},
         "Annuler: Déplacer le plan de masse"},
        {"an edge moves with the cursor",
         6,
         {0, 3, 1},
         {7620, 5080},
         {8636, 5588},
         0,
         {A, {8636, 3048}, {8636, 8128}, D},
         "Annuler: Déplacer le plan de masse"},
        {"a corner with Alt keeps its X",
         6,
         {0, 1, 2},
         C,
         {8636, 8890},
         platform::ssAlt,
         {A, B, {7620, 8890}, D},
         "Annuler: Déplacer le plan de masse"},
        {"the whole plane",
         6,
         {0, 4, -1},
         {5080, 5080},
         {5588, 5334},
         0,
         {{3048, 2794}, {8128, 2794}, {8128, 7874}, {3048, 7874}},
         "Annuler: Déplacer le plan de masse"},
        {"a corner inserted in an edge follows the cursor",
         9,
         {0, 3, 0},
         {5080, 2540},
         {5080, 1524},
         0,
         {A, {5080, 1524}, B, C, D},
         "Annuler: Insérer un angle ( plan de masse )"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // Each case starts again from the plain square, so the corners expected do not depend on
        // the cases before it.
        c->Vd->ListP.FreeObjetPointe();
        TPlanMasse& p = Plan({A, B, C, D});
        // A computed band, which a whole-plane move carries along.
        p.ListPMS.Add(std::make_unique<model::TPM_Segment>(A, B, model::TFace::fCu, 40));
        Glisser(k.indiceDep, k.choix, k.de, k.a, k.shift);
        EXPECT_EQ(Coins(p), k.coins);
        // The band starts at A. The whole-plane case takes it to {3048, 2794}, the new first
        // corner, while moving or adding a single corner or edge leaves it where it was computed.
        EXPECT_EQ(p.ListPMS.Items(0)->A1, k.choix.Partie == 4 ? k.coins[0] : A);
        EXPECT_FALSE(c->Valide);
        EXPECT_EQ(c->IndiceDep, 0);
        EXPECT_TRUE(SansFantome());
        EXPECT_TRUE(c->Dirty);
        EXPECT_EQ(c->Annuler->Op(0), k.op);
    }
    // The insertion needs an edge.
    c->Vd->ListP.FreeObjetPointe();
    TPlanMasse& p = Plan({A, B, C, D});
    // The whole plane is picked here, not an edge, so there is nowhere to insert a corner: the
    // plane keeps its four and the drag still ends cleanly.
    Glisser(9, {0, 4, -1}, {5080, 5080}, {5588, 5588});
    EXPECT_EQ(p.Forme.NombrePoints(), 4);
    EXPECT_FALSE(c->Valide);
}

TEST_F(PlansMasse, TheModifyToolOpensTheTypeDialogOrRecomputes) {
    // The track lies wholly inside the square, from X 3000 to 7000 on its middle line, so
    // computing the insulating plane has one obstacle to go round and gives one entry in ListPMS.
    auto seg = std::make_unique<model::TSegment>();
    seg->A1 = {3000, 5080};
    seg->A2 = {7000, 5080};
    seg->Largeur = 50;
    c->Vd->ListS.Add(std::move(seg));
    TPlanMasse& p = Plan({A, B, C, D}, TTipePlanMasse::pmIsol);
    int dialogues = 0;
    ui_test::QuandModal([&](QWidget* w) {
        ++dialogues;
        auto* d = qobject_cast<dialogs::TDlg130*>(w);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->BtnAnnuler, Qt::LeftButton);
    });
    // The second argument chooses the action: false opens the type dialog, true recomputes at
    // once. Cancelling the dialog leaves the plane uncomputed.
    c->PlansMasse().Modifier({0, 4, -1}, false);
    EXPECT_EQ(dialogues, 1);
    EXPECT_TRUE(p.ListPMS.IsVide());
    // Building the plane has already touched the document, so the flag is cleared to show that the
    // recomputation sets it again by itself.
    c->Dirty = false;
    c->PlansMasse().Modifier({0, 4, -1}, true);
    EXPECT_EQ(p.ListPMS.Count(), 1);
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Recalcul du plan de masse");
    // A computation that cannot be made leaves the plane and the history.
    p.Pot_type = 2;
    // No component of that name is on the board, so the plane's link to it cannot be resolved and
    // the recomputation stops with a message. The earlier result must survive that.
    p.Pot_comp = "R99";
    c->Dirty = false;
    messages.clear();
    c->PlansMasse().Modifier({0, 4, -1}, true);
    EXPECT_EQ(p.ListPMS.Count(), 1);
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Recalcul du plan de masse");
    EXPECT_EQ(Textes(), "R99: Ce composant n'existe pas.");
    ASSERT_TRUE(c->Annuler->Valide());
    // The failed attempt added no level, so a single undo goes back to before the successful
    // recomputation, when ListPMS was empty.
    c->MenuEditionAnnuler();
    EXPECT_TRUE(c->Vd->ListP.Items(0)->ListPMS.IsVide());
}

// The type dialog changes the plane within an undo level of its own.
TEST_F(PlansMasse, TheTypeDialogTakesAnUndoLevel) {
    Plan({A, B, C, D}, TTipePlanMasse::pmVide);
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg130*>(w);
        ASSERT_NE(d, nullptr);
        d->RB1->setChecked(true);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    // Cleared just before the tool runs, so that a true flag afterwards can only come from the
    // accepted dialog.
    c->Dirty = false;
    c->PlansMasse().Modifier({0, 4, -1}, false);
    EXPECT_EQ(c->Vd->ListP.Items(0)->Tipe, TTipePlanMasse::pmPlein);
    EXPECT_TRUE(c->Dirty);
    ASSERT_TRUE(c->Annuler->Valide());
    c->MenuEditionAnnuler();
    // The plane is read again from the list, not through a reference taken before the undo.
    EXPECT_EQ(c->Vd->ListP.Items(0)->Tipe, TTipePlanMasse::pmVide);
}

TEST_F(PlansMasse, DeletingAPlane) {
    Plan({A, B, C, D});
    c->PlansMasse().Supprimer({0, 4, -1});
    EXPECT_EQ(c->Vd->ListP.Count(), 0);
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListP.Count(), 1);
}

// A change of view clears the overlay: the rubber band and the ghosts are
// drawn anew on the new view and leave nothing behind.
TEST_F(PlansMasse, AChangeOfViewLeavesNoGhostBehind) {
    ModeNouveauPlan();
    Cliquer(A);
    Cliquer(B);
    // The zoom changes with two corners already placed. Cliquer converts C with the new view, so
    // the click still lands on the same board point and becomes the third corner.
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 2));
    Evenements();
    Cliquer(C);
    EXPECT_EQ(c->PlansMasse().Pm1().Forme.NombrePoints(), 3);
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_TRUE(SansFantome());
    TPlanMasse& p = Plan({A, B, C, D});
    using G = TEvenementOutil::TGenre;
    const TChoixObjet choix{0, 1, 2, nullptr};
    // The phases are called one by one, not through Glisser, so that the zoom can change between
    // the press and the move. Each event is built after the zoom it belongs to.
    c->PlansMasse().GlisserPlanMasse(6, Phase::Debut, choix, Evenement(G::Appui, C));
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 1));
    Evenements();
    c->PlansMasse().GlisserPlanMasse(6, Phase::Suivre, choix,
                                     Evenement(G::Deplacement, {8636, 8636}));
    c->PlansMasse().GlisserPlanMasse(6, Phase::Fin, choix, Evenement(G::Relache, {8636, 8636}));
    // 8636 is exactly 34 snap steps, so the corner is expected on the cursor's point with no
    // rounding.
    EXPECT_EQ(Coins(p)[2], (TPoint{8636, 8636}));
    EXPECT_TRUE(SansFantome());
}

// The board menu's main plane command opens the parameters dialog on the
// main plane made from the outline: refused, the main plane and the
// outline stay as they were; accepted, it is computed with one undo step.
TEST_F(PlansMasse, TheMainPlaneCommandOpensTheParametersDialog) {
    // The four sides form a closed ring: the remainder makes the last one join D back to A.
    for (int i = 0; i < 4; ++i)
        c->Vd->ListB.Add(std::make_unique<model::TBordure>(
            std::vector{A, B, C, D}[i], std::vector{A, B, C, D}[(i + 1) % 4], 20));
    // An outline side of no length, which making the plane tidies away.
    c->Vd->ListB.Add(std::make_unique<model::TBordure>(A, A, 20));
    auto seg = std::make_unique<model::TSegment>();
    seg->A1 = {3000, 5080};
    seg->A2 = {7000, 5080};
    seg->Largeur = 50;
    c->Vd->ListS.Add(std::move(seg));
    // Valide only tells whether there is a level to undo. Kept as 0 or 1, it is compared again
    // after the refused dialog.
    const int etapes = c->Annuler->Valide() ? 1 : 0;
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg122*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Mode, 0);
        d->reject();
    });
    c->CommandesRoutage().MenuPlanMassePrincipal();
    EXPECT_EQ(c->Vd->PMasse.Forme.NombrePoints(), 0);
    // Five means the four sides and the one of no length. Making the plane had removed that last
    // one, so a refusal has to put the outline back as well as the plane.
    EXPECT_EQ(c->Vd->ListB.Count(), 5);
    EXPECT_EQ(c->Annuler->Valide() ? 1 : 0, etapes);
    EXPECT_FALSE(c->Dirty);
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg122*>(w);
        ASSERT_NE(d, nullptr);
        d->RB2->setChecked(true);
        d->CB1->setChecked(true);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    c->CommandesRoutage().MenuPlanMassePrincipal();
    EXPECT_GT(c->Vd->PMasse.Forme.NombrePoints(), 2);
    EXPECT_EQ(c->Vd->PMasse.ListPMS.Count(), 1);
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Plan de masse principal");
    // One level, holding the board before the outline was tidied.
    EXPECT_NE(c->Annuler->Op(1), "Annuler: Plan de masse principal");
    // One undo must bring back both the missing main plane and the tidied side. If they were
    // recorded apart, one of the two checks below would fail.
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->PMasse.Forme.NombrePoints(), 0);
    EXPECT_EQ(c->Vd->ListB.Count(), 5);
}

// The segment property dialog records its step on OK only.
TEST_F(PlansMasse, TheSegmentPropertyKeepsItsUndoStepOnOkOnly) {
    auto seg = std::make_unique<model::TSegment>();
    seg->A2 = {2540, 0};
    // The reference can be used for both dialogs because the refused one leaves the segment in
    // place. After the accepted one the segment is read through the list.
    model::TSegment& s = *c->Vd->ListS.Add(std::move(seg));
    ui_test::QuandModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    c->Pistes().ProprieteSegmentPiste(s);
    // The segment was added directly to the list, so the history is empty before the dialog. A
    // level kept after the refusal would show here.
    EXPECT_FALSE(c->Annuler->Valide());
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg137*>(w);
        ASSERT_NE(d, nullptr);
        d->CB1->setChecked(true);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    c->Pistes().ProprieteSegmentPiste(s);
    EXPECT_EQ(c->Vd->ListS.Items(0)->Attribut, model::kAttNoyePM);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Propriété Segment/Piste ");
}

// A plane of 500 corners read from a file paints, moves and takes a corner.
// With the default colours, a track and a pad drawn over a plane of their
// face each stand apart from the plane and from each other, on both faces.
TEST_F(PlansMasse, TracksPlanesAndPadsOfAFaceStandApart) {
    // The track and the pad share this height, the middle of the square, so both are drawn over
    // the plane.
    const int32_t y = 5080;
    for (const model::TFace face : {model::TFace::fCu, model::TFace::fCo}) {
        SCOPED_TRACE(static_cast<int>(face));
        c->Vd->ListS.Add(
            std::make_unique<model::TSegment>(TPoint{2540, y}, TPoint{5080, y}, 0, 1, face, 100));
        model::TComposant* k = test_support::AjouterComposant(*c->Vd, {{6350, y}}, 1, "R1", 500);
        k->LPa[0]->Face = face == model::TFace::fCu ? model::kSetCu : model::kSetCo;
        k->SetDiversFace();
        TPlanMasse& p = Plan({A, B, C, D});
        p.Face = face == model::TFace::fCu ? model::kSetCu : model::kSetCo;
        c->DocumentModifie();
        c->Rafraichir(false);
        Evenements();
        // Taken after the pending events have run, so the three colours are read from a picture
        // that already holds the new objects.
        const QImage& image = c->SB->Image();
        auto pixel = [&](TPoint q) {
            const TPoint e = c->CircuitVersEcran(q);
            return QColor(image.pixel(e.X, e.Y));
        };
        // The plane is read at {3810, 3810}, 1270 away from the track's line, and the track at its
        // middle. The pad is read 180 to the right of its centre, not at the centre itself.
        const QColor plan = pixel({3810, 3810}), piste = pixel({3810, y}),
                     pastille = pixel({6350 + 180, y});
        // The distance is the sum of the differences in red, green and blue, from 0 to 765.
        // Differences of 50, 30 and 16, for example, add up to 96 and just pass.
        auto ecart = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        EXPECT_GE(ecart(plan, piste), 96)
            << plan.name().toStdString() << " " << piste.name().toStdString();
        EXPECT_GE(ecart(plan, pastille), 96) << pastille.name().toStdString();
        EXPECT_GE(ecart(piste, pastille), 96);
        // The objects of this face are removed before the next one is tried, or they would be
        // drawn in the same places and mix into its colours.
        c->Vd->ListS.FreeObjetPointe();
        c->Vd->ListC.FreeObjetPointe();
        c->Vd->ListP.FreeObjetPointe();
    }
}

TEST_F(PlansMasse, APlaneOf500CornersFromAFile) {
    const std::string f = Vardos() + "grand.kv5";
    {
        // The board lives only in this block: it is written to disk and gone before the window
        // opens the file, so what is tested is what was read back.
        model::TVardo vd(model::OptionCourante().Demarre.CVis);
        vd.FileName = f;
        auto p = std::make_unique<TPlanMasse>();
        p->Tipe = TTipePlanMasse::pmPlein;
        p->Face = model::kSetCu;
        for (int i = 0; i < 500; ++i) {
            // The corners lie on a circle of radius 2540 round {5080, 5080}. Corner 0 is {7620,
            // 5080}, and the casts cut off the fractions of the others.
            const double a = 2 * M_PI * i / 500;
            p->Forme.LPt.AddPoint({static_cast<int32_t>(5080 + 2540 * std::cos(a)),
                                   static_cast<int32_t>(5080 - 2540 * std::sin(a))});
        }
        vd.ListP.Add(std::move(p));
        vd.EcrireFichier();
    }
    Vue(Frame().OuvrirDocument(3, f));
    // A fatal failure inside Vue does not stop this test by itself, so the pointer is checked
    // again before use.
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Vd->ListP.Count(), 1);
    TPlanMasse& p = *c->Vd->ListP.Items(0);
    ASSERT_EQ(p.Forme.NombrePoints(), 500);
    // At zoom 1, pixel {200, 200} is the centre of the circle and {400, 200} is board X 10160,
    // past its right edge at 7620. Different colours show that the plane was painted.
    const QRgb cuivre = c->SB->Image().pixel(200, 200);
    EXPECT_NE(cuivre, c->SB->Image().pixel(400, 200));
    const TPoint premier = Coins(p)[0];
    Glisser(6, {0, 4, -1}, {5080, 5080}, {5080 + 2540, 5080});
    EXPECT_EQ(Coins(p)[0], (TPoint{premier.X + 2540, premier.Y}));
    Evenements();
    // The move of 2540 is 100 pixels, so the centre is now at pixel {300, 200}, which was on the
    // circle's edge before.
    EXPECT_EQ(c->SB->Image().pixel(300, 200), cuivre);
    const TPoint a = Coins(p)[0], b = Coins(p)[1];
    // The whole-number divisions bring the middle of the edge down to the snap grid. With corners
    // at {10160, 5080} and {10159, 5048}, the middle {10159, 5064} becomes {9906, 4826}, so the
    // inserted corner is expected at {10414, 4826}.
    const TPoint milieu{(a.X + b.X) / 2 / 254 * 254, (a.Y + b.Y) / 2 / 254 * 254};
    Glisser(9, {0, 3, 0}, milieu, {milieu.X + 508, milieu.Y});
    // The limit of 100 corners met when drawing does not stop an insertion into a plane that was
    // read with more.
    EXPECT_EQ(p.Forme.NombrePoints(), 501);
    EXPECT_EQ(Coins(p)[1], (TPoint{milieu.X + 508, milieu.Y}));
}

} // namespace
} // namespace editor_test
