/*
 * Checks the button row shared by dialogs in two steps. The first reads the layout that
 * RangeeBoutons leaves, with the buttons handed back through its pointer arguments; the second
 * clicks the buttons that BoutonsDialogue returns and watches the callback and the dialog's
 * result. Each step has its own dialog, so no state passes between them.
 */
#include "render/ui/dialog_buttons.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace dialogs_test;

// The row under the content: the widget given first, then OK, Cancel and
// Help; OK is the default and runs what it is given, Cancel rejects.
TEST_F(FixtureDialogues, TheButtonRowStandsUnderTheContentInItsOrder) {
    QDialog dlg;
    auto* principal = new QVBoxLayout(&dlg);
    principal->addWidget(new QLabel("contenu", &dlg));
    QPushButton *ok = nullptr, *annuler = nullptr, *aide = nullptr;
    auto* premier = new QPushButton("Liens", &dlg);
    render::RangeeBoutons(&dlg, principal, ok, annuler, aide, "sujet", premier);
    // The label and the row: the row is a nested layout, so item 1 is read with layout(), not
    // widget().
    ASSERT_EQ(principal->count(), 2);
    auto* ligne = qobject_cast<QHBoxLayout*>(principal->itemAt(1)->layout());
    ASSERT_NE(ligne, nullptr);
    ASSERT_EQ(ligne->count(), 5);
    EXPECT_EQ(ligne->itemAt(0)->widget(), premier);
    EXPECT_NE(ligne->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(ligne->itemAt(2)->widget(), ok);
    EXPECT_EQ(ligne->itemAt(3)->widget(), annuler);
    EXPECT_EQ(ligne->itemAt(4)->widget(), aide);
    EXPECT_EQ(ok->objectName(), "BtnOK");
    EXPECT_EQ(annuler->objectName(), "BtnCancel");
    EXPECT_EQ(aide->objectName(), "BtnHelp");
    EXPECT_TRUE(ok->isDefault());

    QDialog autre;
    auto* disposition = new QVBoxLayout(&autre);
    int oks = 0;
    const render::TBoutonsDialogue b =
        render::BoutonsDialogue(&autre, disposition, "sujet", [&oks] { ++oks; });
    autre.show();
    QTest::mouseClick(b.OK, Qt::LeftButton);
    EXPECT_EQ(oks, 1);
    // The callback only counts, so the dialog stays open: closing on OK is left to the caller's
    // function.
    EXPECT_TRUE(autre.isVisible());
    QTest::mouseClick(b.Annuler, Qt::LeftButton);
    EXPECT_FALSE(autre.isVisible());
    EXPECT_EQ(autre.result(), QDialog::Rejected);
    // Still 1: Cancel does not run the OK callback.
    EXPECT_EQ(oks, 1);
}

} // namespace
