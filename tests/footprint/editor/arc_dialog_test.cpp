// The arc dialog: the pickers and the angle fields follow each other, the
// radius buttons, the preview's grid and arrow, OK's checks and the arc
// written and normalised, and the angles kept for the next arc to place.
#include "footprint/editor/arc_dialog.h"
#include "footprint/editor/round_control.h"
#include "foundation/ui/number_entry.h"
#include "frame_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rividuzov_test {
namespace {

using footprint::TDlg03;
using footprint::TModeArc;

using DialogueArc = FixtureCadre;

// Drives TDlg03 without running it modally: a test builds it on an arc and a mode, calls FormShow
// to fill the controls, sets fields or clicks buttons, then calls OK or reject directly. Results
// are read from the arc, from the preview image or from the fixture's list of messages. In
// aModifier the controls start from the arc given; in aPlacer they start from angles and a unit
// kept from one dialog to the next, so the order in which dialogs are opened matters there.
TEST_F(DialogueArc, OKEcritEtNormaliseLArc) {
    struct TCas {
        int Debut, Fin;
        double Rayon;
        bool Mm;
        int Style;
        int32_t AttenduDebut, AttenduFin, AttenduRayon;
    };
    // Equal angles (90, 90) and the pair (360, 0) both become the full circle 0 to 360, while 270
    // to 45 stays as it is, an arc passing through 0. RB1 counts 254 units for 1, so 2.5 gives
    // 635; RB2 counts 100, so 0.5 gives 50.
    const TCas cas[] = {
        {90, 90, 1, false, 0, 0, 360, 254},
        {0, 90, 1, true, 2, 0, 90, 100},
        {360, 0, 2.5, false, 1, 0, 360, 635},
        {270, 45, 0.5, true, 0, 270, 45, 50},
    };
    for (const TCas& c : cas) {
        model::TArc arc;
        TDlg03 dlg(arc, TModeArc::aModifier);
        dlg.FormShow();
        dlg.SND->SetValeurI(c.Debut);
        dlg.SNF->SetValeurI(c.Fin);
        // The radius goes in before the unit is picked, and the number must stay as typed: a 1
        // turned into 2.54 on the switch to mm would be stored as 254, not 100.
        dlg.SN3->SetValeurR(c.Rayon);
        (c.Mm ? dlg.RB2 : dlg.RB1)->setChecked(true);
        dlg.CB1->setCurrentIndex(c.Style);
        dlg.OK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.Debut << " " << c.Fin;
        EXPECT_EQ(arc.Debut, c.AttenduDebut) << c.Debut << " " << c.Fin;
        EXPECT_EQ(arc.Fin, c.AttenduFin) << c.Debut << " " << c.Fin;
        EXPECT_EQ(arc.Rayon, c.AttenduRayon) << c.Rayon;
        EXPECT_EQ(static_cast<int>(arc.Style), c.Style);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(DialogueArc, UnRayonNulOuInvalideGardeLeDialogue) {
    // 508 is 2 x 254, hence the 2 expected in the radius field.
    model::TArc arc({0, 0}, 508, 0, 90, 20, foundation::TArcStyle::asExt);
    TDlg03 dlg(arc, TModeArc::aModifier);
    dlg.FormShow();
    EXPECT_EQ(dlg.windowTitle(), "Modifier un arc de cercle");
    EXPECT_EQ(dlg.SN3->ValeurR(), 2);
    dlg.SN3->SetValeurR(0);
    dlg.OK();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Le rayon de l'arc ne peut être nul.");
    dlg.SN3->E->setText("abc");
    dlg.OK();
    // The count includes the first message, so "abc" has added exactly one. Neither refusal may
    // accept the dialog or touch the arc, whose radius is still 508.
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(arc.Rayon, 508);
}

TEST_F(DialogueArc, LesBoutonsDuRayon) {
    model::TArc arc;
    TDlg03 dlg(arc, TModeArc::aPlacer);
    dlg.FormShow();
    dlg.BoutonsRayon[3]->click();
    EXPECT_EQ(dlg.SN3->ValeurR(), 4);
    dlg.Button8->click();
    EXPECT_EQ(dlg.SN3->ValeurR(), 4.5);
    // Two steps of 0.5 down from 4.5 give 3.5. Multiples of 0.5 are exact in a double, so plain
    // equality is enough.
    dlg.Button7->click();
    dlg.Button7->click();
    EXPECT_EQ(dlg.SN3->ValeurR(), 3.5);
    // "+0.5" on a text that is no number leaves it.
    dlg.SN3->E->setText("4,x");
    dlg.Button8->click();
    EXPECT_EQ(dlg.SN3->E->text(), "4,x");
}

TEST_F(DialogueArc, LesSelecteursEtLesChampsSeSuivent) {
    model::TArc arc;
    TDlg03 dlg(arc, TModeArc::aPlacer);
    dlg.FormShow();
    // Widget rows grow downwards, so a click near the top of the picker means 90 degrees.
    QTest::mouseClick(dlg.RondD, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(dlg.SND->ValeurI(), 90);
    dlg.SNF->SetValeurI(180);
    EXPECT_EQ(dlg.RondF->Angle(), 180);
    // Ad gets its start from the picker and its end from the field: both ways of entry must reach
    // it.
    EXPECT_EQ(dlg.Ad.Debut, 90);
    EXPECT_EQ(dlg.Ad.Fin, 180);
    // A value the field refuses leaves its picker.
    dlg.SNF->E->setText("400");
    EXPECT_EQ(dlg.RondF->Angle(), 180);
}

TEST_F(DialogueArc, LaGrilleDeLApercu) {
    struct TCas {
        double Rayon;
        bool Mm;
        const char* Libelle;
        int Espacement;
    };
    // The unit changes the label only: radius 2 gives 48 pixels in either one. Radius 50 gives 2
    // pixels, under the 3 needed to draw the grid.
    const TCas cas[] = {
        {2, false, "Grille : 1 pas", 48},
        {2, true, "Grille : 1 mm", 48},
        {50, false, "Grille : Absente ( trop dense )", 2},
    };
    const QRgb grille = qRgb(0xA0, 0xA0, 0xA0), fond = qRgb(0xC0, 0xC0, 0xC0);
    for (const TCas& c : cas) {
        model::TArc arc;
        TDlg03 dlg(arc, TModeArc::aPlacer);
        dlg.FormShow();
        (c.Mm ? dlg.RB2 : dlg.RB1)->setChecked(true);
        dlg.SN3->SetValeurR(c.Rayon);
        EXPECT_EQ(dlg.LabG->text().toStdString(), c.Libelle);
        EXPECT_EQ(footprint::EspacementGrille(c.Rayon), c.Espacement);
        const QImage& a = dlg.Apercu();
        // The axes through the centre (110, 110) always; the other lines
        // only when the grid is not too dense.
        EXPECT_EQ(a.pixel(110, 5), grille);
        // Column 158 is 48 right of the centre, a multiple of both spacings, so with radius 50 it
        // stays background only because the grid is left out. Column 157 falls on no line in
        // either case, and row 5, 105 above the centre, lies on no horizontal one.
        EXPECT_EQ(a.pixel(158, 5), c.Espacement >= 3 ? grille : fond) << c.Rayon;
        EXPECT_EQ(a.pixel(157, 5), fond);
    }
}

TEST_F(DialogueArc, LaFlecheVersLeMilieuDeLArc) {
    struct TCas {
        int Debut, Fin;
        QPoint Sur, Hors;
    };
    // The arrow runs from the centre (110, 110) towards the middle of the
    // arc, counter-clockwise from Debut to Fin.
    const TCas cas[] = {
        {0, 90, {120, 100}, {100, 120}},
        {270, 90, {125, 110}, {95, 110}},
        {180, 270, {100, 120}, {120, 100}},
    };
    const QRgb rouge = qRgb(255, 0, 0);
    for (const TCas& c : cas) {
        model::TArc arc;
        TDlg03 dlg(arc, TModeArc::aPlacer);
        dlg.FormShow();
        dlg.SND->SetValeurI(c.Debut);
        dlg.SNF->SetValeurI(c.Fin);
        EXPECT_EQ(dlg.Apercu().pixel(c.Sur), rouge) << c.Debut << " " << c.Fin;
        EXPECT_NE(dlg.Apercu().pixel(c.Hors), rouge) << c.Debut << " " << c.Fin;
    }
}

TEST_F(DialogueArc, LesAnglesDeLArcAPlacerSontGardes) {
    model::TArc arc;
    {
        TDlg03 dlg(arc, TModeArc::aPlacer);
        dlg.FormShow();
        EXPECT_EQ(dlg.windowTitle(), "Placer un arc de cercle");
        EXPECT_EQ(dlg.RondD->Angle(), 0);
        dlg.SND->SetValeurI(45);
        dlg.SNF->SetValeurI(225);
        dlg.RB2->setChecked(true);
        // Cancelled on purpose: the angles and the unit must be kept without an OK.
        dlg.reject();
    }
    TDlg03 suivant(arc, TModeArc::aPlacer);
    suivant.FormShow();
    EXPECT_EQ(suivant.RondD->Angle(), 45);
    EXPECT_EQ(suivant.RondF->Angle(), 225);
    EXPECT_TRUE(suivant.RB2->isChecked());
    // Editing an arc neither reads nor writes them.
    model::TArc autre({0, 0}, 254, 10, 20, 20, foundation::TArcStyle::asCam);
    {
        TDlg03 modifier(autre, TModeArc::aModifier);
        modifier.FormShow();
        EXPECT_EQ(modifier.RondD->Angle(), 10);
        EXPECT_EQ(modifier.CB1->currentIndex(), 1);
    }
    // Still 45 and not the 10 of the arc just shown in aModifier.
    TDlg03 encore(arc, TModeArc::aPlacer);
    encore.FormShow();
    EXPECT_EQ(encore.RondD->Angle(), 45);
}

} // namespace
} // namespace rividuzov_test
