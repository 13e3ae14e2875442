/*
 * Tests two dialogs that prepare automatic routing. TDlg114 turns its controls into
 * RoutingSettings through Reglages and, when accepted, sorts the board's links in the chosen
 * order. TDlg115 selects the folder and the number of trials. Both restore their last state in the
 * next dialog, which the tests show by destroying one and creating another.
 */
#include "board/dialogs/router_dialogs.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace {

using namespace dialogs_test;
using dialogs::TDlg114;
using dialogs::TDlg115;
using ui_test::EnregistreurMessages;

// Holds a board whose links are recognised by their length alone, so the lengths within one test
// should differ.
class DialoguesRouteur : public FixtureDialogues {
protected:
    std::unique_ptr<model::TVardo> vd =
        std::make_unique<model::TVardo>(model::OptionDefaut().Demarre.CVis);

    // Links of those lengths along X, in that order.
    void Liens(std::initializer_list<int32_t> longueurs) {
        // Each link lies 254 further along Y, so that no two overlap. Y plays no part in the
        // length, which Longueurs reads back from X.
        int32_t y = 0;
        for (int32_t l : longueurs) {
            auto g = std::make_unique<model::TGuide>();
            g->A1 = {0, y};
            g->A2 = {l, y};
            y += 254;
            vd->ListG.Add(std::move(g));
        }
    }
    std::vector<int32_t> Longueurs() const {
        std::vector<int32_t> r;
        for (const model::TGuide* g : vd->ListG)
            r.push_back(g->A2.X - g->A1.X);
        return r;
    }
};

TEST_F(DialoguesRouteur, TheControlsAreTheRoutingSettings) {
    TDlg114 dlg;
    // The defaults are the router's.
    const nets::RoutingSettings d = dlg.Reglages(), r0;
    EXPECT_EQ(d.IndexLargeur, r0.IndexLargeur);
    EXPECT_EQ(d.IndexPas, r0.IndexPas);
    EXPECT_EQ(d.IndexEcart, r0.IndexEcart);
    EXPECT_EQ(d.CoteCuivre, r0.CoteCuivre);
    EXPECT_EQ(d.Autoriser45, r0.Autoriser45);
    EXPECT_EQ(d.PisteParReseau, r0.PisteParReseau);
    EXPECT_EQ(d.IgnorerNonAuPas, r0.IgnorerNonAuPas);
    EXPECT_DOUBLE_EQ(d.EspaceLibre, r0.EspaceLibre);
    EXPECT_EQ(dlg.CB1->count(), 25);
    EXPECT_EQ(dlg.CB1->itemText(8), "1.0 mm");
    EXPECT_EQ(dlg.CB3->count(), 6);
    dlg.CB1->setCurrentIndex(3);
    dlg.CB2->setCurrentIndex(2);
    dlg.CB3->setCurrentIndex(5);
    dlg.ChB1->setChecked(true);
    dlg.ChB10->setChecked(false);
    dlg.RB4->setChecked(true);
    dlg.RB11->setChecked(true);
    dlg.SN1->SetValeurR(3.5);
    nets::RoutingSettings r = dlg.Reglages();
    EXPECT_EQ(r.IndexLargeur, 3);
    EXPECT_EQ(r.Largeur(), nets::kLargeursRoutage[3]);
    EXPECT_EQ(r.IndexPas, 2);
    // The step can be fractional, as 63.5 is here, so it is compared as a double.
    EXPECT_DOUBLE_EQ(r.Pas(), 63.5);
    EXPECT_EQ(r.IndexEcart, 5);
    EXPECT_TRUE(r.CoteCuivre);
    EXPECT_TRUE(r.DeuxiemePasse);
    EXPECT_FALSE(r.Autoriser45);
    EXPECT_FALSE(r.PisteParReseau);
    EXPECT_TRUE(r.IgnorerNonAuPas);
    EXPECT_DOUBLE_EQ(r.EspaceLibre, 3.5);
    // The component face alone: no second pass.
    dlg.RB2->setChecked(true);
    // ChB1 was ticked earlier in this test, yet the settings must now report no second pass: the
    // choice of face takes precedence over the box.
    EXPECT_FALSE(dlg.ChB1->isEnabled());
    r = dlg.Reglages();
    EXPECT_FALSE(r.CoteCuivre);
    EXPECT_FALSE(r.DeuxiemePasse);
}

TEST_F(DialoguesRouteur, StatesAreKeptFromOneProgramRunToTheNext) {
    {
        TDlg114 dlg;
        dlg.CB1->setCurrentIndex(12);
        dlg.RB22->setChecked(true);
        dlg.RB11->setChecked(true);
    }
    TDlg114 dlg;
    EXPECT_EQ(dlg.CB1->currentIndex(), 12);
    EXPECT_TRUE(dlg.RB22->isChecked());
    EXPECT_TRUE(dlg.Reglages().IgnorerNonAuPas);
    // Restoring RB11 must also enable the entry that depends on it, without a click from the user.
    EXPECT_TRUE(dlg.SN1->findChild<QLineEdit*>()->isEnabled());
}

TEST_F(DialoguesRouteur, OKSortsTheLinksAsTheRoutingOrderAsks) {
    struct Cas {
        const char* nom;
        // A pointer to member lets the table name a button before any dialog exists. It is applied
        // to a new dialog in each pass.
        QRadioButton* TDlg114::*bouton;
        std::vector<int32_t> attendu;
    };
    for (const Cas& c : {Cas{"courtes", &TDlg114::RB21, {100, 200, 300}},
                         Cas{"longues", &TDlg114::RB22, {300, 200, 100}},
                         Cas{"creation", &TDlg114::RB20, {200, 300, 100}}}) {
        // The previous case may have reordered the list, so it is emptied and refilled in creation
        // order.
        vd->ListG.FreeObjetPointe();
        Liens({200, 300, 100});
        TDlg114 dlg;
        (dlg.*c.bouton)->setChecked(true);
        // The board has to be attached before OK, because accepting sorts the links in its list.
        dlg.Vd = vd.get();
        dlg.show();
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.nom;
        EXPECT_EQ(Longueurs(), c.attendu) << c.nom;
    }
    // Cancel leaves them.
    vd->ListG.FreeObjetPointe();
    Liens({200, 300, 100});
    TDlg114 dlg;
    // Shortest first would give 100, 200, 300. Finding the creation order unchanged shows that
    // Cancel did not sort.
    dlg.RB21->setChecked(true);
    dlg.Vd = vd.get();
    dlg.show();
    QTest::mouseClick(dlg.BtnCancel, Qt::LeftButton);
    EXPECT_EQ(Longueurs(), (std::vector<int32_t>{200, 300, 100}));
}

TEST_F(DialoguesRouteur, TrialsFolderAndCount) {
    fs::create_directories(tmp.Chemin() / "vardos");
    fs::create_directories(tmp.Chemin() / "essais");
    // The board's folder is derived from this path: "vardos/carte.kv5" gives "vardos/". Folders
    // are compared with their final slash, which is why autre has one added.
    vd->FileName = tmp.Fichier("vardos/carte.kv5");
    const std::string autre = tmp.Fichier("essais") + "/";
    {
        TDlg115 dlg(*vd);
        dlg.show();
        EXPECT_EQ(dlg.Lab20->text().toStdString(), tmp.Fichier("vardos") + "/");
        // Without a stored folder the other folder is the board's.
        EXPECT_EQ(dlg.Lab21->text(), dlg.Lab20->text());
        EXPECT_EQ(dlg.Dossier(), tmp.Fichier("vardos") + "/");
        EXPECT_FALSE(dlg.Btn21->isEnabled());
        dlg.RB21->setChecked(true);
        EXPECT_TRUE(dlg.Btn21->isEnabled());
        // Dossier returns the text of this label while RB21 is checked, so setting it stands for
        // choosing another folder.
        dlg.Lab21->setText(QString::fromStdString(autre));
        dlg.SN1->SetValeurI(25);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Dossier(), autre);
        EXPECT_EQ(dlg.NbEssais(), 25);
        EXPECT_FALSE(dlg.JusquA100());
        EXPECT_FALSE(dlg.FenetreParEssai());
    }
    TDlg115 dlg(*vd);
    dlg.show();
    EXPECT_TRUE(dlg.RB21->isChecked());
    EXPECT_EQ(dlg.Lab21->text().toStdString(), autre);
    EXPECT_EQ(dlg.SN1->ValeurI(), 25);
    // A limited count needs a valid number; up to 100 % does not.
    dlg.SN1->findChild<QLineEdit*>()->setText("");
    {
        // Captures the refusal of the empty count. The entry is still empty when RB2 is chosen
        // below, which shows that this choice skips the check altogether.
        EnregistreurMessages messages;
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(messages.messages.size(), 1u);
    }
    dlg.RB2->setChecked(true);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.JusquA100());
}

} // namespace
