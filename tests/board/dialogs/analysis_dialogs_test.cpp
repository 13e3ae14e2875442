/*
 * Checks the clearance dialog and the track angle dialog against small boards whose distances and
 * angles lie just beside the limits. A test adds segments to the fixture's board, gives a dialog
 * pointers to the result lists, sets its choices and runs it, then reads the lists and flags back.
 * The lists must be attached before the run, since results come back through them. Two tests also
 * compare the board's saved text before and after, because an analysis must only read the board.
 * Lengths are in hundredths of a millimetre.
 */
#include "board/dialogs/analysis_dialogs.h"
#include "board/nets/connectivity_service.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "tests/support/report_fixture.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using namespace dialogs_test;
using dialogs::TDlg121;
using dialogs::TDlg136;
using model::TSegment;
using ui_test::EnregistreurMessages;

class DialoguesAnalyse : public FixtureDialogues {
protected:
    test_support::JournalTest journal;
    std::unique_ptr<model::TVardo> vd;
    // These views are declared after vd, so they are destroyed before the board whose objects they
    // point to.
    model::TVueObjet<model::TPastille> lp;
    model::TVueObjet<TSegment> ls;
    model::TVueObjet<model::TBordure> lb;

    void SetUp() override {
        FixtureDialogues::SetUp();
        nets::EnregistrerServiceConnectivite();
        model::TCVis vis;
        vis.Face = model::kSetCuCo;
        vd = std::make_unique<model::TVardo>(vis);
        vd->FileName = tmp.Fichier("carte.kv5");
    }
    TSegment* Segment(model::TPoint a1, model::TPoint a2, int32_t piste, int32_t largeur = 30) {
        return vd->ListS.Add(
            std::make_unique<TSegment>(a1, a2, piste, piste, model::TFace::fCu, largeur));
    }
    // A segment of that direction in degrees, 100 mm long.
    TSegment* SegmentAngle(double degres, int32_t piste) {
        // Ends are rounded to whole units. Over 10000 units, one unit sideways turns the segment
        // by about 0.006 degree, far less than the 0.1 degree the tests rely on. The sine is
        // negated, so 90 degrees ends at (0, -10000).
        const double r = degres * M_PI / 180;
        return Segment({0, 0},
                       {static_cast<int32_t>(std::lround(10000 * std::cos(r))),
                        static_cast<int32_t>(std::lround(-10000 * std::sin(r)))},
                       piste);
    }
};

TEST_F(DialoguesAnalyse, EachClearancePresetPassesItsGap) {
    struct Cas {
        QRadioButton* TDlg121::*bouton;
        int32_t ecart;
    };
    for (const Cas& c : {Cas{&TDlg121::RBDrc1, 31}, Cas{&TDlg121::RBDrc2, 21},
                         Cas{&TDlg121::RBDrc3, 15}, Cas{&TDlg121::RBDrc4, 50}}) {
        for (int32_t marge : {1, -3}) {
            vd->ListS.FreeObjetPointe();
            // Two tracks 0.3 mm wide whose edges are ecart + marge apart.
            Segment({0, 0}, {2000, 0}, 1);
            // The centre lines are apart by the gap plus two half widths of 15. For the preset 31,
            // a margin of 1 puts the edges 32 apart, which passes; a margin of -3 leaves 28 and
            // must raise the alert.
            Segment({0, 30 + c.ecart + marge}, {2000, 30 + c.ecart + marge}, 2);
            const std::vector<std::string> avant = vd->LignesFichier().Lignes();
            TDlg121 dlg(*vd);
            dlg.ListPasBrille = &lp;
            dlg.ListSegBrille = &ls;
            dlg.ListBorBrille = &lb;
            dlg.show();
            EXPECT_FALSE(dlg.AlerteDRC);
            (dlg.*c.bouton)->setChecked(true);
            EXPECT_EQ(dlg.SNDrc4->findChild<QLineEdit*>()->isEnabled(),
                      c.bouton == &TDlg121::RBDrc4);
            QTest::mouseClick(dlg.SpeedButton3, Qt::LeftButton);
            EXPECT_DOUBLE_EQ(dlg.Ecart(), c.ecart);
            EXPECT_EQ(dlg.AlerteDRC, marge < 0) << c.ecart << " " << marge;
            // The test does not empty ls between rounds, so a count of 0 after a failing round
            // also shows that a new check drops the old results.
            EXPECT_EQ(ls.Count(), marge < 0 ? 2 : 0) << c.ecart << " " << marge;
            for (TSegment* s : ls)
                EXPECT_GE(vd->ListS.IndexOf(s), 0);
            // The check changes nothing on the board.
            EXPECT_EQ(vd->LignesFichier().Lignes(), avant);
        }
    }
    // An "Autre" value that is not valid runs nothing.
    TDlg121 dlg(*vd);
    dlg.ListPasBrille = &lp;
    dlg.ListSegBrille = &ls;
    dlg.ListBorBrille = &lb;
    dlg.show();
    dlg.RBDrc4->setChecked(true);
    dlg.SNDrc4->findChild<QLineEdit*>()->setText("");
    EnregistreurMessages messages;
    // The board still holds the last round's tracks, 47 apart for a gap of 50. The flag staying
    // false therefore means that the check did not run, not that it found nothing.
    EXPECT_FALSE(dlg.AnalyserDRC());
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_FALSE(dlg.AlerteDRC);
}

TEST_F(DialoguesAnalyse, FileNamesFollowTheBoard) {
    TDlg121 dlg(*vd);
    dlg.show();
    EXPECT_EQ(dlg.FichierRAP, tmp.Fichier("carte.rap"));
    EXPECT_EQ(dlg.Edit_TRC->text().toStdString(), tmp.Fichier("carte.trc"));
    EXPECT_EQ(dlg.Edit_TRA->text().toStdString(), tmp.Fichier("carte.tra"));
    Segment({0, 0}, {2000, 0}, 1);
    QTest::mouseClick(dlg.SB2, Qt::LeftButton);
    EXPECT_TRUE(fs::exists(tmp.Fichier("carte.trc")));
    // A comparison without its transfer file says so and writes nothing.
    EnregistreurMessages messages;
    QTest::mouseClick(dlg.SB15, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(tmp.Fichier("carte.cop")));
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(DialoguesAnalyse, AngleToleranceCases) {
    // These two are 0.1 degree off 45 and 0.2 degree off 180: found with no tolerance, accepted
    // from 0.5 degree on.
    TSegment* presque45 = SegmentAngle(44.9, 1);
    TSegment* presqueHorizontal = SegmentAngle(179.8, 2);
    SegmentAngle(90, 3);
    // A repeat of the first segment and a segment of no length.
    Segment(presque45->A1, presque45->A2, 1);
    // Neither of these last two is in an expected list: the repeat is reported once, through the
    // first segment, and a segment of no length has no direction to judge.
    Segment({500, 500}, {500, 500}, 4);
    const std::vector<std::string> avant = vd->LignesFichier().Lignes();
    struct Cas {
        const char* nom;
        QRadioButton* TDlg136::*bouton;
        std::vector<TSegment*> trouves;
    };
    for (const Cas& c : {Cas{"Aucune", &TDlg136::RB1, {presque45, presqueHorizontal}},
                         Cas{"0.5 degré", &TDlg136::RB2, {}}, Cas{"1 degré", &TDlg136::RB3, {}}}) {
        // This empties the view only; the segments stay on the board and the later cases need
        // their pointers.
        ls.Clear();
        TDlg136 dlg(*vd);
        dlg.ListSBrille = &ls;
        dlg.show();
        (dlg.*c.bouton)->setChecked(true);
        EnregistreurMessages messages;
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.nom;
        EXPECT_EQ(std::vector<TSegment*>(ls.begin(), ls.end()), c.trouves) << c.nom;
        EXPECT_EQ(dlg.Refresh, !c.trouves.empty()) << c.nom;
        if (c.trouves.empty()) {
            ASSERT_EQ(messages.messages.size(), 1u) << c.nom;
            EXPECT_EQ(
                messages.messages[0].Texte.rfind("Tous les segments sont à 0°, 45°, ou 90°.", 0),
                0u);
        }
        EXPECT_EQ(vd->LignesFichier().Lignes(), avant) << c.nom;
    }
}

TEST_F(DialoguesAnalyse, AngleStatesAndTheOtherTolerance) {
    // This is 1.8 degrees off 45, so a tolerance of 1.5 finds it and a tolerance of 2 accepts it.
    SegmentAngle(43.2, 1);
    {
        TDlg136 dlg(*vd);
        dlg.ListSBrille = &ls;
        dlg.show();
        EXPECT_TRUE(dlg.RB2->isChecked());
        EXPECT_FALSE(dlg.SN->findChild<QLineEdit*>()->isEnabled());
        dlg.RB4->setChecked(true);
        dlg.SN->SetValeurR(1.5);
        EXPECT_DOUBLE_EQ(dlg.Tolerance(), 1.5);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.Refresh);
    }
    TDlg136 dlg(*vd);
    dlg.ListSBrille = &ls;
    // The choice made in the first dialog outlives it and is the one a new dialog opens with.
    EXPECT_TRUE(dlg.RB4->isChecked());
    dlg.SN->SetValeurR(2);
    dlg.OK();
    EXPECT_FALSE(dlg.Refresh);
    EXPECT_EQ(ls.Count(), 0);
}

} // namespace
