/*
 * Checks the dialog that builds a resistor or capacitor component from a model, a shape and a few
 * dimensions. The radio buttons determine Mode106, which governs the labels and the entries
 * available, and accepting the dialog leaves the finished component in C. Entries are kept for the
 * next dialog, so the tests rely on the fixture for a known start.
 */
#include "board/dialogs/rc_generator_dialog.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace dialogs_test;
using dialogs::TDlg106;
using dialogs::TMode106;
using ui_test::EnregistreurMessages;

class Dlg106 : public FixtureDialogues {};

TEST_F(Dlg106, TheDefaultsMakeTheRectangularCapacitorOf1016) {
    TDlg106 dlg;
    dlg.show();
    EXPECT_EQ(dlg.Mode106, TMode106::CRect);
    EXPECT_EQ(dlg.Label_C->text().toStdString(), "[ 4 x 2 pas ]");
    // Lets pending paint events run, so that the preview image is drawn before its pixels are
    // read.
    QApplication::processEvents();
    // The preview shows something on its background.
    const QImage& im = dlg.Im->Image();
    // The bottom right pixel is taken as the background. Sampling one pixel in four and asking for
    // more than 50 different ones proves that something was drawn without fixing the drawing
    // itself.
    const QRgb fond = im.pixel(im.width() - 1, im.height() - 1);
    int autres = 0;
    for (int y = 0; y < im.height(); y += 2)
        for (int x = 0; x < im.width(); x += 2)
            autres += im.pixel(x, y) != fond ? 1 : 0;
    EXPECT_GT(autres, 50);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const model::TComposant& c = *dlg.C;
    EXPECT_EQ(c.Divers.NomFichier, "Condensateur_RE_1016");
    EXPECT_EQ(c.Divers.NomType, "Condensateur rectangulaire");
    EXPECT_EQ(c.Champ[1].Text, "C");
    EXPECT_EQ(c.Champ[1].Pos, (model::TPoint{0, 254}));
    ASSERT_EQ(c.LPa.Count(), 2);
    // Four steps of 254 make 1016, the number in the file name. The pads are centred on the
    // origin, so the first lies at -508.
    EXPECT_EQ(c.GetPastille(0)->Pos, (model::TPoint{-508, 0}));
    EXPECT_EQ(c.GetPastille(0)->DimCu, (model::TDimPastille{200, 200, model::TForme::fRonde}));
    EXPECT_EQ(c.GetPastille(0)->DimTP.L, 80);
    EXPECT_EQ(c.Divers.Face, model::TFace::fCuCo);
}

TEST_F(Dlg106, ModelsShapesAndTheGridCycle) {
    TDlg106 dlg;
    dlg.show();
    // "Résistance" while "Rectangulaire" is checked goes to "Axiale".
    dlg.RB5->setChecked(true);
    EXPECT_TRUE(dlg.RB11->isChecked());
    EXPECT_TRUE(dlg.RB10->isHidden());
    EXPECT_EQ(dlg.Mode106, TMode106::RRect);
    EXPECT_EQ(dlg.RB12->text().toStdString(), "Verticale");
    dlg.RB12->setChecked(true);
    EXPECT_EQ(dlg.Mode106, TMode106::RVert);
    EXPECT_FALSE(dlg.SN110->Enabled());
    EXPECT_EQ(dlg.Label_C->text().toStdString(), "[ 4 pas ]");
    // RB12 stays checked when the model changes, so the same button now means "Radiale" and the
    // mode goes straight to CRadial.
    dlg.RB6->setChecked(true);
    EXPECT_EQ(dlg.RB12->text().toStdString(), "Radiale");
    EXPECT_EQ(dlg.Mode106, TMode106::CRadial);
    // A press in the preview: continuous lines, dotted lines, points, ...
    EXPECT_EQ(dlg.ModeGrille, foundation::TModeGrille::mLigneC);
    // Either mouse button moves the grid on by one. The third press reaches RB101, which closes
    // the cycle of three.
    QTest::mouseClick(dlg.Im->viewport(), Qt::LeftButton);
    EXPECT_TRUE(dlg.RB102->isChecked());
    QTest::mouseClick(dlg.Im->viewport(), Qt::RightButton);
    EXPECT_TRUE(dlg.RB100->isChecked());
    QTest::mouseClick(dlg.Im->viewport(), Qt::LeftButton);
    EXPECT_TRUE(dlg.RB101->isChecked());
}

TEST_F(Dlg106, ABadPadEntryKeepsTheDialogOpenAndTheStateIsKept) {
    {
        TDlg106 dlg;
        dlg.show();
        dlg.SN120->SetValeurR(6);
        dlg.Pastilles.CBox11->setCurrentIndex(3); // square
        // Text that is not a number makes OK report and stay open. Correcting the entry in the
        // same dialog must then be enough to accept it.
        dlg.Pastilles.SN1->E->setText("abc");
        EnregistreurMessages messages;
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_FALSE(messages.messages.empty());
        EXPECT_TRUE(dlg.isVisible());
        dlg.Pastilles.SN1->SetValeurR(1.5);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.C->Divers.NomFichier, "Condensateur_RE_1524");
        // The square takes both sides from SN1: 1.5 gives 150 by 150.
        EXPECT_EQ(dlg.C->GetPastille(1)->DimCu,
                  (model::TDimPastille{150, 150, model::TForme::fCarre}));
    }
    TDlg106 dlg;
    dlg.show();
    EXPECT_EQ(dlg.SN120->ValeurR(), 6);
    // Six steps of 254 make 1524, and Hp holds half of that, 762. The restored entry must also
    // have updated the derived dimensions, not just the text.
    EXPECT_EQ(dlg.Dim.Hp, 762);
    EXPECT_EQ(dlg.Pastilles.CBox11->currentIndex(), 3);
}

} // namespace
