// The object tools, board texts and images driven by mouse events on the
// board window, and the text and image dialogs.
#include "board/dialogs/image_dialog.h"
#include "board/dialogs/text_dialog.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/objects_tool.h"
#include "editor_fixture.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "model/ground_planes.h"
#include "tests/support/ui/picture_comparison.h"
#include "tests/support/ui/ui_util.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace editor_test {
namespace {

using platform::TPoint;

// Each test gets a fresh window on a new board and drives it as a user would: SBClick with a
// button number chooses the tool, mouse events in viewport pixels work it, and the board, the undo
// name and the status line are then read back. The helpers at the end convert between board points
// and pixels, so tests need not know the zoom or the snapping.
class OutilsObjets : public FixtureEditeur {
protected:
    // Set by SetUp from the document the frame opens. The fixture only borrows the window and does
    // not delete it.
    editor::TChild* c = nullptr;

    void SetUp() override {
        FixtureEditeur::SetUp();
        c = Frame().OuvrirDocument(0, "neuf");
        ASSERT_NE(c, nullptr);
        // Both copper faces are made visible before any test runs, because the texts below are put
        // on one or the other.
        c->Vd->CVis.Face = model::kSetCu | model::kSetCo;
        Evenements();
    }

    // A mouse event on the drawing surface, buttons held and keys given.
    void Souris(QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons tenus,
                Qt::KeyboardModifiers touches = {}) {
        // The event goes to the scroll area's viewport, so p is in pixels of the drawing surface
        // and the global position is derived from it. sendEvent returns only once the event is
        // handled, so a test can check the result on its next line.
        QWidget* w = c->SB->viewport();
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), bouton, tenus, touches);
        QApplication::sendEvent(w, &e);
    }
    // Follows Qt's convention for a press: the button that changed is also among the buttons held.
    // A release names the button but no longer counts it as held.
    void Appui(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers t = {}) {
        Souris(QEvent::MouseButtonPress, p, b, b, t);
    }
    void Relache(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers t = {}) {
        Souris(QEvent::MouseButtonRelease, p, b, Qt::NoButton, t);
    }
    // A move has no button of its own. With the default it is a hover, which updates cursor and
    // status; a test that drags must pass the held button itself.
    void Deplace(QPoint p, Qt::MouseButtons tenus = Qt::NoButton, Qt::KeyboardModifiers t = {}) {
        Souris(QEvent::MouseMove, p, Qt::NoButton, tenus, t);
    }
    void Clic(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        Appui(p, b);
        Relache(p, b);
    }

    // A text at the snapped board point of pixel (x, y).
    model::TTexteKV& Texte(int x, int y, const std::string& s = "Texte") {
        // The text goes straight into the board's list, past the undo and without marking the
        // window as changed. The refusal test depends on that when it expects no undo level and a
        // clean Dirty flag. The list owns the text, so the returned reference is good only while
        // the text stays on the board.
        auto t = std::make_unique<model::TTexteKV>();
        t->Text = s;
        t->Pos = c->EcranVersCircuit(x, y, 0);
        t->Face = model::kSetCu;
        return *c->Vd->ListT.Add(std::move(t));
    }
    QPoint Ecran(TPoint p) const {
        const TPoint e = c->CircuitVersEcran(p);
        return {e.X, e.Y};
    }
    // A point inside the text's frame.
    QPoint DansTexte(const model::TTexteKV& t) const {
        // The frame is computed afresh at each call, so after a text has moved its grip must be
        // asked for again; an old point may lie outside the frame.
        const platform::TRect r = c->Prises().CadreTexteEcran(t);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    std::string Statut() const { return frame->Pan3->text().toStdString(); }
};

TEST_F(OutilsObjets, ATextDraggedWithCtrlKeepsItsY) {
    model::TTexteKV& t = Texte(200, 200);
    const TPoint avant = t.Pos;
    Frame().SBClick(600, true);
    ASSERT_EQ(c->Mode, model::TMode::mDeplacer);
    const QPoint prise = DansTexte(t);
    // A hover comes before the press because the cursor name and the status hint are set by the
    // move alone, with no button down.
    Deplace(prise);
    EXPECT_EQ(c->Objets().CurseurObjet(), "TEXTE");
    EXPECT_EQ(Statut(), "BG: Déplacer le texte \\ ESC: Fin");
    Appui(prise);
    // IndiceDep tells which kind of drag is running and is 0 when there is none. In these tests 5
    // is a text, 7 an image, 4 a component field, 2 a segment and 8 a corner being inserted in a
    // segment.
    EXPECT_EQ(c->IndiceDep, 5);
    EXPECT_TRUE(c->Valide);
    EXPECT_TRUE(c->Objets().Fantome().has_value());
    // The mouse goes 80 pixels down as well as 120 across, so an unchanged Y can only come from
    // the Ctrl key.
    const QPoint arrivee = prise + QPoint(120, 80);
    Deplace(arrivee, Qt::LeftButton, Qt::ControlModifier);
    Relache(arrivee, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(t.Pos.Y, avant.Y);
    EXPECT_GT(t.Pos.X, avant.X);
    EXPECT_EQ(c->IndiceDep, 0);
    EXPECT_FALSE(c->Valide);
    EXPECT_FALSE(c->Objets().Fantome().has_value());
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Déplacer le texte");
    // Without a key the text follows the cursor both ways.
    const QPoint prise2 = DansTexte(t);
    Appui(prise2);
    // No move is sent between press and release, so the release position alone must carry the
    // text. The first drag kept Y, so avant.Y is still the right value to compare with.
    Relache(prise2 + QPoint(0, 60));
    EXPECT_GT(t.Pos.Y, avant.Y);
}

TEST_F(OutilsObjets, EscapeDuringATextDragPutsTheTextBack) {
    model::TTexteKV& t = Texte(200, 200);
    const TPoint avant = t.Pos;
    Frame().SBClick(600, true);
    const QPoint prise = DansTexte(t);
    Appui(prise);
    Deplace(prise + QPoint(100, 100), Qt::LeftButton);
    // The drag must really have left the starting point, otherwise the position check after Escape
    // would prove nothing.
    EXPECT_NE(c->Nw, avant);
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_FALSE(c->Valide);
    ASSERT_EQ(c->Vd->ListT.Count(), 1);
    // The text is read again from the list rather than through t, so the check is on what the
    // board holds after Escape.
    EXPECT_EQ(c->Vd->ListT.Items(0)->Pos, avant);
    Deplace(prise);
    EXPECT_FALSE(c->Objets().Fantome().has_value());
}

TEST_F(OutilsObjets, NothingUnderTheMoveToolIsAStatusAlert) {
    Frame().SBClick(600, true);
    Clic({300, 300});
    EXPECT_EQ(Statut(), "il n'y a pas d'objet ici");
    EXPECT_EQ(c->IndiceDep, 0);
    // Moving on after the failed press shows that the tool is still active and goes back to its
    // own cursor when nothing is under the mouse.
    Deplace({310, 300});
    EXPECT_EQ(c->Objets().CurseurObjet(), "DEPLACER");
}

TEST_F(OutilsObjets, TheMoveToolHandsOtherKindsToTheirOwnDrags) {
    const TPoint a = c->EcranVersCircuit(100, 400, 0), b = c->EcranVersCircuit(400, 400, 0);
    // The track is horizontal from pixel 100 to 400, so 250 is its middle, well away from both
    // ends.
    c->Vd->ListS.Add(std::make_unique<model::TSegment>(a, b, 0, 1, model::TFace::fCu, 20));
    Frame().SBClick(600, true);
    Deplace({250, 400});
    EXPECT_EQ(c->Objets().CurseurObjet(), "PISTE");
    // A right click inserts a corner there; the body elsewhere moves.
    Appui({250, 400}, Qt::RightButton);
    EXPECT_EQ(c->IndiceDep, 8);
    Relache({250, 400}, Qt::RightButton);
    EXPECT_EQ(c->Vd->ListS.Count(), 2);
    // The inserted corner at 250 leaves two halves. Pixel 175 is the middle of the left one, so
    // the press takes the body (Partie 3) and starts an ordinary segment drag instead of catching
    // a corner.
    Appui({175, 400});
    EXPECT_EQ(c->IndiceDep, 2);
    EXPECT_EQ(c->Objets().ChoixDep().Partie, 3);
}

TEST_F(OutilsObjets, AutoIncrementPlacesR1R2R3AndRightPressesTurnTheText) {
    // The handler is armed before the tool button is clicked, because the dialog opens and closes
    // inside SBClick. Armed afterwards, it would come too late to answer it.
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg105*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle().toStdString(), "Placer un texte");
        d->Edit1->setText("R1");
        d->CB20->setChecked(true);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    Frame().SBClick(325, true);
    ASSERT_EQ(c->Mode, model::TMode::mTexteNew);
    EXPECT_TRUE(c->Valide);
    // The three clicks fall at x = 100, 200 and 300 on the same row. The mode stays on after each
    // one, with a ghost of the next text shown as soon as the mouse moves.
    for (int i = 0; i < 3; ++i) {
        Deplace({100 + 100 * i, 200});
        EXPECT_TRUE(c->Textes().Fantome().has_value());
        Clic({100 + 100 * i, 200});
    }
    ASSERT_EQ(c->Vd->ListT.Count(), 3);
    EXPECT_EQ(c->Vd->ListT.Items(0)->Text, "R1");
    EXPECT_EQ(c->Vd->ListT.Items(1)->Text, "R2");
    EXPECT_EQ(c->Vd->ListT.Items(2)->Text, "R3");
    EXPECT_EQ(c->Vd->ListT.Items(2)->Pos, c->EcranVersCircuit(300, 200, 0));
    EXPECT_EQ(c->Textes().T1().Police.Angle, 0);
    // While placing, the right button turns the waiting text and adds nothing: the angle goes 0,
    // 90, then back to 0, and the count stays at 3.
    Clic({400, 200}, Qt::RightButton);
    EXPECT_EQ(c->Textes().T1().Police.Angle, 90);
    Clic({400, 200}, Qt::RightButton);
    EXPECT_EQ(c->Textes().T1().Police.Angle, 0);
    EXPECT_EQ(c->Vd->ListT.Count(), 3);
}

TEST_F(OutilsObjets, AfterModifyingATextPlacingOffersItsSettings) {
    model::TTexteKV& t = Texte(200, 200, "Ancien");
    // Alignment and face are set to values the test can recognise later, first in the modify
    // dialog and then in the next placing dialog.
    t.AlignH = 2;
    t.Face = model::kSetCo;
    Frame().SBClick(603, true);
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg105*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle().toStdString(), "Modifier un texte");
        EXPECT_FALSE(d->CB20->isEnabled());
        EXPECT_TRUE(d->CB11->isChecked());
        d->Edit1->setText("Nouveau");
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    Clic(DansTexte(t));
    EXPECT_EQ(t.Text, "Nouveau");
    // The colour follows the face on OK: a text on the component side takes entry 2 of the colour
    // table.
    EXPECT_EQ(t.Police.Color, model::OptionCourante().Couleur[2]);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Modifier un texte");
    // T1 is the text the placing tool works with. Modifying a text copies its settings there,
    // which is how the next placing dialog comes to offer them.
    EXPECT_EQ(c->Textes().T1().AlignH, 2);
    // The checks sit inside the handler, so without this flag the test would pass even if the
    // dialog never opened.
    bool vu = false;
    ui_test::QuandModal([&vu](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg105*>(w);
        ASSERT_NE(d, nullptr);
        vu = true;
        EXPECT_EQ(d->CBAlign->currentIndex(), 2);
        EXPECT_TRUE(d->CB11->isChecked());
        EXPECT_FALSE(d->CB10->isChecked());
        d->reject();
    });
    Frame().SBClick(325, true);
    EXPECT_TRUE(vu);
    // Cancelling the dialog leaves no placing mode running.
    EXPECT_EQ(c->Mode, model::TMode::mNul);
}

TEST_F(OutilsObjets, DeletionAsksOnlyWithTheOptionAndARefusalChangesNothing) {
    model::OptionCourante().ConfirmerDelete = true;
    model::TTexteKV& t = Texte(200, 200);
    Texte(200, 400);
    Frame().SBClick(601, true);
    // The answer given to the message box. Refusing must leave the text, the undo and the Dirty
    // flag as they were.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    Clic(DansTexte(t));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Supprimer le texte ?");
    EXPECT_EQ(c->Vd->ListT.Count(), 2);
    EXPECT_FALSE(c->Annuler->Valide());
    EXPECT_FALSE(c->Dirty);
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    Clic(DansTexte(t));
    EXPECT_EQ(c->Vd->ListT.Count(), 1);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Supprimer le texte");
    EXPECT_TRUE(c->Dirty);
    model::OptionCourante().ConfirmerDelete = false;
    // Messages pile up over the test, so the list is emptied to make the next check speak of the
    // last click only.
    messages.clear();
    // The text t was deleted just above, so the remaining one is fetched from the list instead of
    // through the old reference.
    Clic(DansTexte(*c->Vd->ListT.Items(0)));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(c->Vd->ListT.Count(), 0);
    Clic({300, 300});
    EXPECT_EQ(Statut(), "Pas d'objet ici");
}

// Each deletion of the delete tool is one undo level of its own name, and
// undoing it gives the object back.
TEST_F(OutilsObjets, EachDeletionIsOneUndoLevelThatGivesTheObjectBack) {
    // One kind of object: the undo name without its prefix, a function that puts the object on the
    // board and returns the pixel to click, and one that counts the objects of that kind.
    struct Cas {
        const char* op;
        std::function<QPoint()> poser;
        std::function<int()> nombre;
    };
    auto pt = [this](int x, int y) { return c->EcranVersCircuit(x, y, 0); };
    const Cas cas[] = {
        {"Supprimer le texte", [&] { return DansTexte(Texte(200, 200)); },
         [&] { return c->Vd->ListT.Count(); }},
        {"Supprimer le plan de masse",
         [&] {
             auto p = std::make_unique<model::TPlanMasse>();
             p->Face = model::kSetCu;
             // The plane is a square from pixel 100 to 300 both ways, so the click at (200, 200)
             // falls at its centre.
             for (TPoint q : {pt(100, 100), pt(300, 100), pt(300, 300), pt(100, 300)})
                 p->Forme.LPt.AddPoint(q);
             c->Vd->ListP.Add(std::move(p));
             return QPoint(200, 200);
         },
         [&] { return c->Vd->ListP.Count(); }},
        {"Supprimer la bordure",
         [&] {
             c->Vd->ListB.Add(std::make_unique<model::TBordure>(pt(100, 200), pt(300, 200), 20));
             return QPoint(200, 200);
         },
         [&] { return c->Vd->ListB.Count(); }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.op);
        const QPoint ici = k.poser();
        // The object was added behind the window's back, so the window is told of the change and
        // refreshed before the tool is used on it.
        c->DocumentModifie();
        c->Rafraichir(false);
        Evenements();
        // Counted after the object is placed: the deletion must bring the count one lower and the
        // undo must bring it back to this value.
        const int avant = k.nombre();
        Frame().SBClick(601, true);
        Clic(ici);
        EXPECT_EQ(k.nombre(), avant - 1);
        EXPECT_EQ(c->Annuler->Op(0), std::string("Annuler: ") + k.op);
        // One level: the one below is not another copy of this deletion.
        EXPECT_NE(c->Annuler->Op(1), std::string("Annuler: ") + k.op);
        c->MenuEditionAnnuler();
        EXPECT_EQ(k.nombre(), avant);
        // The cases share the same area of the board, so the lists are emptied between them.
        // Otherwise the next click could hit the object the undo has just restored.
        c->Vd->ListT.FreeObjetPointe();
        c->Vd->ListP.FreeObjetPointe();
        c->Vd->ListB.FreeObjetPointe();
        c->ChangerRevision();
    }
}

TEST_F(OutilsObjets, ARightClickOfTheDeleteToolIgnoresTextsAndImages) {
    model::TTexteKV& t = Texte(200, 200);
    auto l = std::make_unique<model::TLogoKV>(2000, 1000, "", model::kSetCu);
    l->Pos = c->EcranVersCircuit(300, 300, 0);
    model::TLogoKV& logo = *c->Vd->ListL.Add(std::move(l));
    Frame().SBClick(601, true);
    Clic(DansTexte(t), Qt::RightButton);
    const platform::TRect r = c->Prises().CadreLogoEcran(logo);
    Clic({r.Left + 2, r.Top + 2}, Qt::RightButton);
    EXPECT_EQ(c->Vd->ListT.Count(), 1);
    EXPECT_EQ(c->Vd->ListL.Count(), 1);
    // The same point is tried again with a hover and a left click. This proves the right click did
    // land on the image and was ignored, not that it missed.
    Deplace({r.Left + 2, r.Top + 2});
    EXPECT_EQ(c->Objets().CurseurObjet(), "IMAGE");
    Clic({r.Left + 2, r.Top + 2});
    EXPECT_EQ(c->Vd->ListL.Count(), 0);
}

TEST_F(OutilsObjets, TheInformationToolDescribesTheText) {
    model::TTexteKV& t = Texte(200, 200, "Info");
    Frame().SBClick(1100, true);
    ASSERT_EQ(c->Mode, model::TMode::mRenseigner);
    Deplace(DansTexte(t));
    // rfind from position 0 gives 0 only when the status starts with this text; whatever follows
    // it is left free.
    EXPECT_EQ(Statut().rfind("Texte: Info", 0), 0u) << Statut();
    EXPECT_EQ(c->Objets().CurseurObjet(), "TEXTE");
}

TEST_F(OutilsObjets, ImagesArePlacedMovedAndShownAsNameWhenMissing) {
    // Only the path is made up; no file is created there, so loading the picture must fail.
    const std::string absent = tmp.Fichier("absent.png");
    ui_test::QuandModal([absent](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg129*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle().toStdString(), "Placer une image");
        EXPECT_NEAR(d->SN1->ValeurR(), 3, 1e-9);
        EXPECT_NEAR(d->SN2->ValeurR(), 1, 1e-9);
        d->Edit1->setText(QString::fromStdString(absent));
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    Frame().SBClick(341, true);
    ASSERT_EQ(c->Mode, model::TMode::mLogoNew);
    // The missing file is reported once, when the dialog closes, and the two placements that
    // follow still go ahead.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Texte.find(absent), std::string::npos);
    Clic({100, 100});
    Clic({300, 100});
    ASSERT_EQ(c->Vd->ListL.Count(), 2);
    // Each click adds an image of its own. If both entries were one object, moving the first
    // further down would move the second too.
    EXPECT_NE(c->Vd->ListL.Items(0), c->Vd->ListL.Items(1));
    EXPECT_EQ(c->Vd->ListL.Items(0)->Fichier, absent);
    EXPECT_FALSE(c->Vd->ListL.Items(0)->FichierValide);
    EXPECT_EQ(c->Vd->ListL.Items(1)->Pos, c->EcranVersCircuit(300, 100, 0));
    // Another press ends the mode.
    Clic({300, 100}, Qt::RightButton);
    EXPECT_EQ(c->Mode, model::TMode::mNul);
    // Moved with Alt, it keeps its X.
    model::TLogoKV& l = *c->Vd->ListL.Items(0);
    const TPoint avant = l.Pos;
    Frame().SBClick(600, true);
    const platform::TRect r = c->Prises().CadreLogoEcran(l);
    const QPoint prise(r.Left + 3, r.Top + 3);
    Appui(prise);
    EXPECT_EQ(c->IndiceDep, 7);
    // The mouse moves both ways, 50 across and 70 down, so the unchanged X is the effect of Alt.
    Deplace(prise + QPoint(50, 70), Qt::LeftButton, Qt::AltModifier);
    Relache(prise + QPoint(50, 70), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(l.Pos.X, avant.X);
    EXPECT_GT(l.Pos.Y, avant.Y);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Déplacer l'image");
}

TEST_F(OutilsObjets, AFieldIsMovedByTheMoveTool) {
    auto co = std::make_unique<model::TComposant>();
    co->Champ[1].Text = "R7";
    co->Champ[1].Visible = true;
    co->Champ[1].Pos = c->EcranVersCircuit(200, 300, 0);
    model::TComposant& com = *c->Vd->ListC.Add(std::move(co));
    // The field is visible by its own flag, and here the board's master switch and the four
    // per-field switches are turned on as well.
    c->Vd->CVis.Champ.Maitre = true;
    c->Vd->CVis.Champ.Champ = {true, true, true, true};
    const platform::TRect r = c->Prises().CadreChampEcran(com.Champ[1]);
    const QPoint prise(r.Left + 2, r.Top + 2);
    Frame().SBClick(600, true);
    Deplace(prise);
    EXPECT_EQ(c->Objets().CurseurObjet(), "REF");
    Appui(prise);
    EXPECT_EQ(c->IndiceDep, 4);
    // Ind2 holds which field of the component was caught, here the one at index 1.
    EXPECT_EQ(c->Ind2, 1);
    Relache(prise + QPoint(40, 0));
    EXPECT_EQ(com.Champ[1].Pos.Y, c->EcranVersCircuit(200, 300, 0).Y);
    EXPECT_GT(com.Champ[1].Pos.X, c->EcranVersCircuit(200, 300, 0).X);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Déplacer le champ");
}

// A picture that was not loaded shows as its frame with its file name and
// " ?" on the top edge (reviewed picture).
TEST_F(OutilsObjets, AMissingPictureDrawsItsFrameAndName) {
    c->CommandesVue().ChangerZoom(true, false, 2);
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    auto l =
        std::make_unique<model::TLogoKV>(1500, 1000, tmp.Fichier("logo_perdu.png"), model::kSetCu);
    l->Pos = {1000, 1500};
    c->Vd->ListL.Add(std::move(l));
    // Rafraichir(false) alone repaints from the kept picture, so an image added directly to the
    // list would not show. Changing the revision makes the board be drawn again.
    c->ChangerRevision();
    c->Rafraichir(false);
    Evenements();
    // Only the area around the image is compared. Zoom and scroll bars are fixed above so that
    // these pixel limits keep framing it.
    const QImage zone = c->SB->Image().copy(QRect(60, 90, 220, 140));
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(zone, QString(KV_TEST_DATA) +
                                                            "/board/editor/image_absente.png"));
}

// ---- Dialogs

class Dialogues : public FixtureEditeur {};

TEST_F(Dialogues, TheTextDialogRefusesReservedCharactersAndNoFace) {
    model::TTexteKV t;
    dialogs::TDlg105 d;
    // The dialog works on the caller's text through this pointer and must not outlive it. As the
    // refusals below show, the text is changed only by an OK that is accepted.
    d.T = &t;
    d.ActionMode = foundation::TDlgActionMode::aModifier;
    d.show();
    for (const char* mauvais : {"A·B", "A¤B"}) {
        messages.clear();
        d.Edit1->setText(QString::fromUtf8(mauvais));
        d.OK();
        EXPECT_EQ(messages.size(), 1u) << mauvais;
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.isVisible());
    }
    messages.clear();
    d.Edit1->setText("Bon");
    // With all three face boxes off the text would be on no face at all, so OK says so and the
    // dialog stays open.
    d.CB10->setChecked(false);
    d.CB11->setChecked(false);
    d.CB12->setChecked(false);
    d.OK();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Le texte doit être placé au moins sur un des cotés: Cuivre, "
                                 "Composants, implantation.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(t.Text, "Bon");
    // Copper and component side: the component side's colour.
    d.CB10->setChecked(true);
    d.CB11->setChecked(true);
    d.OK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.Text, "Bon");
    EXPECT_EQ(t.Face, model::kSetCu | model::kSetCo);
    EXPECT_EQ(t.Police.Color, model::OptionCourante().Couleur[2]);
}

TEST_F(Dialogues, ThePlaceModeKeepsTheLastTextAndFont) {
    model::TTexteKV t;
    {
        // The inner block destroys the first dialog before the second is built, so what the second
        // one shows was kept outside the dialog object.
        dialogs::TDlg105 d;
        d.T = &t;
        d.show();
        d.Edit1->setText("Dernier");
        foundation::TPolice p = d.SP->Police();
        p.Haut = 800;
        d.SP->SetPolice(p);
        d.OK();
        EXPECT_EQ(d.IncrementText.Text, "Dernier");
        EXPECT_TRUE(d.IncrementText.First);
    }
    model::TTexteKV autre;
    dialogs::TDlg105 d;
    d.T = &autre;
    d.show();
    EXPECT_EQ(d.Edit1->text().toStdString(), "Dernier");
    // The remembered font is written into the new text as soon as the dialog is shown, before any
    // OK.
    EXPECT_EQ(autre.Police.Haut, 800);
    EXPECT_EQ(d.SP->Police().Haut, 800);
}

TEST_F(Dialogues, TheTextDialogsPreviewsAdviceAndReverse) {
    model::TTexteKV t;
    t.Text = "ABC";
    t.Face = model::kSetCu;
    dialogs::TDlg105 d;
    d.T = &t;
    d.ActionMode = foundation::TDlgActionMode::aModifier;
    d.show();
    EXPECT_EQ(d.LabInfoI->text().toStdString(), "CBA");
    // isHidden is asked rather than isVisible because it reports the widget's own hidden state,
    // whatever the state of its parents.
    EXPECT_FALSE(d.PanInfo->isHidden());
    EXPECT_EQ(d.PanInfo->text().toStdString(),
              "Classiquement, un texte coté cuivre est avec effet mirroir");
    // The advice is for a copper-side text that is not mirrored, so ticking the mirror box takes
    // it away.
    d.CBm->setChecked(true);
    EXPECT_TRUE(d.PanInfo->isHidden());
    QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(d.Edit1->text().toStdString(), "CBA");
}

TEST_F(Dialogues, TheImageDialogSizesFromThePictureAndKeepsProportions) {
    const std::string f = tmp.Fichier("logo.png");
    // A picture of 400 by 200 pixels gives 40 by 20 in the dialog, one unit for 10 pixels,
    // replacing the size the image came with.
    QImage(400, 200, QImage::Format_RGB32).save(QString::fromStdString(f));
    model::TLogoKV lo(300, 100, "", model::kSetCu);
    lo.Prop_Garder = true;
    dialogs::TDlg129 d;
    d.Lo = &lo;
    d.show();
    d.ChoisirFichier(f);
    EXPECT_NEAR(d.SN1->ValeurR(), 40, 1e-9);
    EXPECT_NEAR(d.SN2->ValeurR(), 20, 1e-9);
    // The proportions kept are those of the picture, 2 to 1, not the 3 to 1 the image started
    // with: a width of 10 gives a height of 5.
    d.SN1->SetValeurR(10);
    EXPECT_NEAR(d.SN2->ValeurR(), 5, 1e-9);
    // In this dialog CB10 is the box that keeps proportions, while in the text dialog CB10 is the
    // copper face. Once it is off, a width of 30 leaves the height at 5.
    d.CB10->setChecked(false);
    d.SN1->SetValeurR(30);
    EXPECT_NEAR(d.SN2->ValeurR(), 5, 1e-9);
    // On no face it stays open.
    d.CB1->setChecked(false);
    d.OK();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "L'image doit être placée au moins sur un des cotés: Cuivre, "
                                 "Composants, implantation.");
    EXPECT_TRUE(d.isVisible());
    d.CB3->setChecked(true);
    d.OK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The image stores a hundred times the dialog's figures: 30 becomes 3000 and 5 becomes 500.
    EXPECT_EQ(lo.L, 3000);
    EXPECT_EQ(lo.H, 500);
    EXPECT_EQ(lo.Face, model::kSetIm);
    EXPECT_TRUE(lo.FichierValide);
}

TEST_F(Dialogues, AMissingPictureClosesWithOKAfterSayingSo) {
    const std::string absent = tmp.Fichier("absent.bmp");
    model::TLogoKV lo(300, 100, "", model::kSetCu);
    dialogs::TDlg129 d;
    d.Lo = &lo;
    d.ActionMode = foundation::TDlgActionMode::aModifier;
    d.show();
    d.Edit1->setText(QString::fromStdString(absent));
    d.OK();
    // A missing file is reported but does not block OK. The image keeps the path and is marked as
    // not valid, unlike a missing face, which holds the dialog open.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(lo.Fichier, absent);
    EXPECT_FALSE(lo.FichierValide);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Texte.find(absent), std::string::npos);
}

// The window's one pick routine asks the picks at its own view (here zoomed
// in and scrolled) and active face, and hands back what they found.
TEST_F(OutilsObjets, TheWindowPicksAtItsOwnView) {
    c->CommandesVue().ChangerZoom(true, false, 2);
    c->SB->horizontalScrollBar()->setValue(40);
    c->SB->verticalScrollBar()->setValue(30);
    Evenements();
    c->Vd->ListB.Add(std::make_unique<model::TBordure>(c->EcranVersCircuit(100, 300, 0),
                                                       c->EcranVersCircuit(400, 300, 0), 20));
    const model::TTexteKV& t = Texte(200, 150);
    using editor::TPrises;
    // A miss is told by Indice being -1, not by Partie, which is 0 for a text that was found too.
    // For a border, Partie 2 is the end A2 and 3 the body.
    const struct {
        editor::TChild::TRecherche recherche;
        // The end is converted back from the board because snapping may have moved it off pixel
        // (400, 300).
        QPoint ecran;
        int indice, partie;
    } cas[] = {
        {&TPrises::ChercherBordure, Ecran(c->Vd->ListB[0]->A2), 0, 2},
        {&TPrises::ChercherBordure, {250, 300}, 0, 3},
        {&TPrises::ChercherBordure, {250, 100}, -1, 0},
        {&TPrises::ChercherTexte, DansTexte(t), 0, 0},
        {&TPrises::ChercherTexte, {250, 300}, -1, 0},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(std::to_string(k.ecran.x()) + ", " + std::to_string(k.ecran.y()));
        const editor::TChoixObjet r = c->Chercher(k.recherche, {k.ecran.x(), k.ecran.y()});
        EXPECT_EQ(r.Indice, k.indice);
        EXPECT_EQ(r.Partie, k.partie);
    }
}

// A tool written against the kit's context alone: its ghost follows the
// mouse on the overlay, a press adds a board text at the snapped point
// through the change of its action, and it says what it did.
class TOutilPoseTexte final : public document::IOutil {
public:
    // The context is kept by reference, so it must outlive the tool.
    explicit TOutilPoseTexte(document::IContexteOutil& c) : c_(c) {}
    void Evenement(const document::TEvenementOutil& e) override {
        using TGenre = document::TEvenementOutil::TGenre;
        // Drawing the same inverted stroke a second time removes it. The old ghost therefore goes
        // first, at its old point, before that point is forgotten or replaced; otherwise a trace
        // would stay on the overlay.
        if (fantome_)
            c_.Calque().Inverser(Croix(*fantome_));
        fantome_.reset();
        if (e.Genre == TGenre::Deplacement) {
            fantome_ = QPoint(e.X, e.Y);
            c_.Calque().Inverser(Croix(*fantome_));
        } else if (e.Genre == TGenre::Appui) {
            // A cast to a reference throws std::bad_cast if the document is not a board, so the
            // tool never goes on with a wrong one.
            auto& vd = dynamic_cast<model::TVardo&>(c_.Document());
            // The change is opened before the list is touched and validated after it, so the
            // addition makes one undo level under this name.
            c_.Changement().Ouvrir("Poser un texte");
            auto t = std::make_unique<model::TTexteKV>();
            t->Text = "Posé";
            t->Pos = document::PointDocument(c_, e.X, e.Y);
            vd.ListT.Add(std::move(t));
            c_.Changement().Modifiee();
            c_.Changement().Valider();
            c_.AfficherStatut("Texte posé");
        }
    }
    bool EnCours() const override { return fantome_.has_value(); }

private:
    static document::TDessinCalque Croix(QPoint p) {
        return [p](platform::Canvas& cv) {
            // One horizontal stroke in the inverting pen, from 5 pixels left of p to 6 right: for
            // x = 200 it runs from 195 to 206. The point is captured by value, so a later call
            // draws exactly the same stroke.
            editor::TChild::CrayonInverse(cv, platform::TPenStyle::psSolid, 1);
            cv.MoveTo(p.x() - 5, p.y());
            cv.LineTo(p.x() + 6, p.y());
        };
    }
    document::IContexteOutil& c_;
    // Where the ghost now on the overlay was drawn, empty when there is none. Erasing it needs
    // this exact point.
    std::optional<QPoint> fantome_;
};

// The window's context serves a tool of the kit: its board and view (here
// zoomed in and scrolled), its overlay, its undo through the change of the
// action, and its status line.
TEST_F(OutilsObjets, AToolOfTheKitWorksThroughTheWindowContext) {
    c->CommandesVue().ChangerZoom(true, false, 2);
    c->SB->horizontalScrollBar()->setValue(40);
    Evenements();
    // The surface is brought up to date before its image is kept, so that later differences come
    // from the tool alone.
    c->Rafraichir(false);
    Evenements();
    TOutilPoseTexte outil(c->ContexteOutil());
    const QImage avant = c->SB->Image();
    document::TEvenementOutil e;
    e.Genre = document::TEvenementOutil::TGenre::Deplacement;
    e.X = 200;
    e.Y = 150;
    outil.Evenement(e);
    EXPECT_TRUE(outil.EnCours());
    const QImage avecFantome = c->SB->Image();
    EXPECT_NE(avecFantome, avant);
    // The event is reused with its position, so the press falls at (200, 150), where the ghost was
    // shown.
    e.Genre = document::TEvenementOutil::TGenre::Appui;
    outil.Evenement(e);
    EXPECT_FALSE(outil.EnCours());
    // The ghost went with the press: the surface shows the window image again.
    EXPECT_EQ(c->SB->Image(), avant);
    ASSERT_EQ(c->Vd->ListT.Count(), 1);
    // The point the kit works out from the context must be the one the window itself snaps to for
    // this pixel, even zoomed and scrolled.
    EXPECT_EQ(c->Vd->ListT.Items(0)->Pos, c->EcranVersCircuit(200, 150, 0));
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Poser un texte");
    EXPECT_EQ(Statut(), "Texte posé");
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListT.Count(), 0);
}

} // namespace
} // namespace editor_test
