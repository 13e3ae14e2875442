// The placing tools that open a dialog first: the resistor or capacitor
// generator and the pad dialog hand their footprint to the component
// placing mode.
#include "board/dialogs/pad_dialog.h"
#include "board/dialogs/rc_generator_dialog.h"
#include "editor_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace editor_test {
namespace {

// Each test opens an empty document and arms QuandModal before it calls SBClick, because the
// dialog is answered inside that call. After the dialog is accepted, the window is in
// mComposantNew with the footprint held in Cm0, and the checks read it there.
class OutilsPlacement : public FixtureEditeur {};

TEST_F(OutilsPlacement, TheGeneratedFootprintFollowsTheMouseInThePlacingMode) {
    editor::TChild* c = Frame().OuvrirDocument(0, "neuf");
    ASSERT_NE(c, nullptr);
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg106*>(w);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    Frame().SBClick(303, true);
    EXPECT_EQ(c->Mode, model::TMode::mComposantNew);
    EXPECT_TRUE(c->Valide);
    EXPECT_EQ(c->Cm0.LPa.Count(), 2);
    EXPECT_EQ(c->Cm0.Divers.NomFichier, "Condensateur_RE_1016");
    // The footprint is still only a prototype in Cm0, so opening the dialog and accepting it must
    // not mark the document as changed.
    EXPECT_FALSE(c->Dirty);
}

TEST_F(OutilsPlacement, ThePadDialogMakesAOnePadPrototypeAndCancelEndsTheMode) {
    editor::TChild* c = Frame().OuvrirDocument(0, "neuf");
    ASSERT_NE(c, nullptr);
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg101*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->CBTra->isEnabled());
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    Frame().SBClick(305, true);
    EXPECT_EQ(c->Mode, model::TMode::mComposantNew);
    EXPECT_TRUE(c->Valide);
    EXPECT_TRUE(c->First);
    EXPECT_EQ(c->Cm0.LPa.Count(), 1);
    // The tool is called again while the first prototype is still being placed. Refusing this
    // second dialog ends in mNul and does not fall back to the earlier placement.
    ui_test::QuandModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    Frame().SBClick(305, true);
    EXPECT_EQ(c->Mode, model::TMode::mNul);
}

} // namespace
} // namespace editor_test

namespace editor_test {
namespace {

// The generators and derived boards from the board window's menus.
class MenusGenerateurs : public FixtureEditeur {};

TEST_F(MenusGenerateurs, TheCoilAndThePadRowChangeTheBoardWithOneUndoLevelEach) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    // Both counts are taken before any command, so the two undos at the end can be checked against
    // the untouched board.
    const int segments = c->Vd->ListS.Count(), composants = c->Vd->ListC.Count();
    ui_test::QuandModal(
        [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("BtnOK"), Qt::LeftButton); });
    Frame().ChildMenu(560);
    EXPECT_EQ(c->Vd->ListS.Count(), segments + 32);
    EXPECT_TRUE(c->Dirty);
    ui_test::QuandModal(
        [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("BtnOK"), Qt::LeftButton); });
    Frame().ChildMenu(345);
    EXPECT_EQ(c->Vd->ListC.Count(), composants + 10);
    // Undo runs in reverse order: the first takes back the 10 components of the pad row, the
    // second the 32 segments of the coil. A command that took two levels would leave its objects
    // behind here.
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListC.Count(), composants);
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListS.Count(), segments);
}

TEST_F(MenusGenerateurs, TheMaskBoardOpensInAWindowOfItsOwn) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    ui_test::QuandModal([](QWidget* w) {
        // The dialog stays open after BitBtn1, so the same handler must also click BtnFermer to
        // let ChildMenu return.
        QTest::mouseClick(w->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>("BtnFermer"), Qt::LeftButton);
    });
    Frame().ChildMenu(580);
    ASSERT_EQ(Frame().Enfants().size(), 2u);
    EXPECT_TRUE(fs::exists(Vardos() + "carte_épargne.kv5"));
    EXPECT_EQ(Frame().ActiveChild()->Vd->FileName, Vardos() + "carte_épargne.kv5");
}

} // namespace
} // namespace editor_test
