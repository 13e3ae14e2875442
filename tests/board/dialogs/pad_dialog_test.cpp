/*
 * Drives the pad dialog through its own controls and checks both what it displays and what it
 * writes into the pad. Shape, component-side and drill entries change the other controls at once,
 * while the pad itself is filled by LireControles or by accepting the dialog. The last test goes
 * through DefinirPastilleDlg101, which runs the dialog modally and fills a pad and an outline
 * supplied by the caller.
 */
#include "board/dialogs/pad_dialog.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace dialogs_test;
using dialogs::TDlg101;
using ui_test::EnregistreurMessages;

class Dlg101 : public FixtureDialogues {};

TEST_F(Dlg101, SameShapeRoundAndTheReadPad) {
    TDlg101 dlg;
    dlg.show();
    render::TSaisiesPastille& s = dlg.Pastilles;
    EXPECT_EQ(dlg.CBFContour->currentIndex(), 1);
    // Round: one entry, "Diamètre"; the height follows the width.
    EXPECT_EQ(s.SN1->Texte1(), "Diamètre");
    EXPECT_TRUE(s.SN2->isHidden());
    s.SN1->SetValeurR(2.5);
    s.SN3->SetValeurR(9);
    dlg.LireControles();
    // Entries are stored times 100, so 2.5 gives 250. For a round pad SN1 supplies both
    // dimensions, and the 9 typed into SN3 must not reach DimCo while CB10 is checked.
    EXPECT_EQ(dlg.P.DimCu, (model::TDimPastille{250, 250, model::TForme::fRonde}));
    EXPECT_EQ(dlg.P.DimCo, dlg.P.DimCu); // component side ignored with CB10
    EXPECT_FALSE(s.SN3->Enabled());
    s.CBox11->setCurrentIndex(1); // rectangle
    EXPECT_EQ(s.SN1->Texte1(), "Largeur");
    EXPECT_EQ(s.SN2->Texte1(), "Hauteur");
    EXPECT_FALSE(s.SN2->isHidden());
    s.CB10->setChecked(false);
    EXPECT_TRUE(s.SN3->Enabled());
    dlg.LireControles();
    // With CB10 cleared the same 9 in SN3 now counts, as 900.
    EXPECT_EQ(dlg.P.DimCo.L, 900);
    EXPECT_EQ(dlg.P.Numero, 1);
}

TEST_F(Dlg101, ADrillAsLargeAsThePadWarnsAndAsks) {
    TDlg101 dlg;
    dlg.show();
    dlg.Pastilles.SN5->SetValeurR(5);
    QApplication::processEvents();
    EXPECT_FALSE(dlg.PanAlerte->isHidden());
    {
        // The recorder answers the question with Non, so OK must leave the dialog open.
        EnregistreurMessages messages(foundation::TReponseMessage::Non);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].Texte,
                  "Le diamètre du trou de perçage est égale ou supérieur aux dimensions de la "
                  "pastille.\r\rPoursuivre  ?");
        EXPECT_TRUE(dlg.isVisible());
    }
    dlg.Pastilles.SN5->SetValeurR(1);
    EXPECT_TRUE(dlg.PanAlerte->isHidden());
    // The right button alone cycles the preview grid.
    EXPECT_EQ(dlg.ModeGrille, foundation::TModeGrille::mLigneC);
    QTest::mouseClick(dlg.SBP->viewport(), Qt::RightButton);
    EXPECT_EQ(dlg.ModeGrille, foundation::TModeGrille::mLigneP);
    QTest::mouseClick(dlg.SBP->viewport(), Qt::LeftButton);
    EXPECT_EQ(dlg.ModeGrille, foundation::TModeGrille::mLigneP);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// The first dialog only leaves a state behind when it is destroyed. Shape index 3 and outline
// index 5 must come back, but the via tick must not.
TEST_F(Dlg101, OpenedByAGeneratorOffersNoViaAndKeepsItsState) {
    {
        TDlg101 dlg;
        dlg.show();
        dlg.CBTra->setChecked(true);
        dlg.Pastilles.CBox11->setCurrentIndex(3);
        dlg.CBFContour->setCurrentIndex(5);
    }
    // Register this before the call below, which returns only once the modal dialog has been
    // closed.
    ui_test::QuandModal([](QWidget* w) {
        auto* dlg = static_cast<TDlg101*>(w);
        EXPECT_FALSE(dlg->CBTra->isChecked());
        EXPECT_FALSE(dlg->CBTra->isEnabled());
        EXPECT_EQ(dlg->Pastilles.CBox11->currentIndex(), 3);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    model::TPastille p;
    dialogs::TDefContour c;
    ASSERT_TRUE(dialogs::DefinirPastilleDlg101(nullptr, p, c));
    EXPECT_EQ(p.DimCu.Forme, model::TForme::fCarre);
    EXPECT_EQ(c.Forme, model::TFormeContour::fcCercle);
    EXPECT_TRUE(c.Avec);
}

} // namespace
