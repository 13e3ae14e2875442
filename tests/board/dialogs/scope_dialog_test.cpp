/*
 * Checks the dialog that asks how far a change to a pad or a via should reach. The caller fills
 * SetPastComp with the starting pad, component and scopes, and reads the chosen scopes back from
 * it after OK. AvantChangement is called on acceptance so that the caller can record an undo step
 * first.
 */
#include "board/dialogs/scope_dialog.h"
#include "foundation/ui/number_entry.h"
#include "tests/support/scope_board.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace dialogs_test;
using model::TComposant;
using model::TSetComposant;
using model::TSetPastille;
using ui_test::EnregistreurMessages;

// The components of the scope board (tests/support/scope_board.h).
class Portee : public FixtureDialogues, protected test_support::VardoPortee {
protected:
    void SetUp() override {
        FixtureDialogues::SetUp();
        // Fills the board after the base fixture is ready. The tests then pick components by their
        // index in it.
        Remplir();
    }
};

TEST_F(Portee, TheDialogOffersThePadRangeAndRefusesANumberOutsideIt) {
    TComposant& c = *vd.ListC.GetComposant(0);
    dialogs::TDlg127 dlg;
    // The range is passed as 0 to 0, and the dialog replaces it with the component's own pad
    // numbers, 3 to 8, which are its six pads.
    dlg.SetPastComp = {c.PastilleExiste(5), &c, TSetPastille::spUne, 0, 0, TSetComposant::scUn};
    dlg.TexteInfo = "Propriété Gerber";
    std::vector<std::string> niveaux;
    // Records each call, to show that a refused OK makes none and an accepted one makes exactly
    // one.
    dlg.AvantChangement = [&](const std::string& op) { niveaux.push_back(op); };
    dlg.show();
    EXPECT_EQ(dlg.LabTitre->text().toStdString(), "Appliquer ( Propriété Gerber )");
    EXPECT_EQ(dlg.RBP1->text().toStdString(), "La pastille 5 uniquement");
    EXPECT_EQ(dlg.RBP2->text().toStdString(),
              "Toutes les pastilles du composant ( 6 pastille(s) )");
    EXPECT_EQ(dlg.RBC3->text().toStdString(), "Les composants identiques ( A.cps )");
    for (foundation::TSaisieNombre* sn : {dlg.SN10, dlg.SN11}) {
        EXPECT_EQ(sn->Min(), 3);
        EXPECT_EQ(sn->Max(), 8);
        EXPECT_FALSE(sn->Enabled());
    }
    EXPECT_EQ(dlg.SN10->ValeurI(), 3);
    EXPECT_EQ(dlg.SN11->ValeurI(), 8);
    dlg.RBP3->setChecked(true);
    EXPECT_TRUE(dlg.SN10->Enabled());
    // One above the maximum of 8. OK must report it once and change nothing.
    dlg.SN10->E->setText("9");
    dlg.RBC3->setChecked(true);
    {
        EnregistreurMessages messages;
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(messages.messages.size(), 1u);
    }
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(niveaux.empty());
    dlg.SN10->E->setText("4");
    dlg.SN11->E->setText("6");
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(niveaux, std::vector<std::string>{"Appliquer les modifications"});
    EXPECT_EQ(dlg.SetPastComp.SetP, TSetPastille::spInt);
    EXPECT_EQ(dlg.SetPastComp.Min, 4);
    EXPECT_EQ(dlg.SetPastComp.Max, 6);
    // RBC3, the identical components, is stored as scNom. It was checked before the refused click
    // and must survive it.
    EXPECT_EQ(dlg.SetPastComp.SetC, TSetComposant::scNom);
}

TEST_F(Portee, AViaOffersItsThreeScopesOnly) {
    TComposant& v = *vd.ListC.GetComposant(5);
    dialogs::TDlg127 dlg;
    // The caller asks for scNom, yet the dialog must open on RBC1: in via mode the requested
    // component scope does not decide the initial choice.
    dlg.SetPastComp = {v.GetPastille(0), &v, TSetPastille::spUne, 0, 0, TSetComposant::scNom};
    dlg.Mode = dialogs::TDlgMode127::m127Traverse;
    // Accepting calls this, so it is given a function that does nothing.
    dlg.AvantChangement = [](const std::string&) {};
    dlg.show();
    EXPECT_FALSE(dlg.RBP2->isEnabled());
    EXPECT_FALSE(dlg.RBP3->isEnabled());
    EXPECT_TRUE(dlg.RBC1->isChecked());
    EXPECT_EQ(dlg.RBC1->text().toStdString(), "Cette traversée uniquement");
    EXPECT_EQ(dlg.RBC2->text().toStdString(), "Les traversées de cette piste");
    EXPECT_EQ(dlg.RBC3->text().toStdString(), "Toutes les traversées du vardo");
    EXPECT_TRUE(dlg.RBC4->isHidden());
    dlg.RBC2->setChecked(true);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    // RBC2, the vias of the same track, is returned as scType, so callers must read this value
    // according to the dialog's mode.
    EXPECT_EQ(dlg.SetPastComp.SetC, TSetComposant::scType);
}

} // namespace
