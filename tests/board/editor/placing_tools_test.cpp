// The placing tools that open a dialog first: the resistor or capacitor
// generator and the pad dialog hand their footprint to the component
// placing mode.
#include "../../foundation_ui/ui_util.h"
#include "board/dialogs/pad_dialog.h"
#include "board/dialogs/rc_generator_dialog.h"
#include "editor_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace editor_test {
namespace {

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
    ui_test::QuandModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    Frame().SBClick(305, true);
    EXPECT_EQ(c->Mode, model::TMode::mNul);
}

} // namespace
} // namespace editor_test
