/*
 * Clicks OK in the coil, pad row and pad circle dialogs over a bare board, and checks what lands
 * in the board, which questions are asked and how many undo levels are stacked. Each dialog is
 * built on the shared board vd and must be given a change before it is used; that change reports
 * to FenetreComptee, which keeps the undo labels. Spacing, unit and model pad pass from one dialog
 * to the next within a test, so the order of the dialogs matters there.
 */
#include "board/dialogs/generator_dialogs.h"
#include "foundation/dialog_state.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "model/changement.h"
#include "tests/support/change_host.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace dialogs_test;
using ui_test::EnregistreurMessages;

// A board window that counts its undo levels.
struct FenetreComptee : test_support::HoteChangementVide {
    // The labels are kept, not just counted, so a test can check both the number of levels and
    // their text.
    std::vector<std::string> niveaux;
    int modifie = 0;
    void EmpilerAnnulation(const std::string& op) override { niveaux.push_back(op); }
    void DocumentModifie() override { ++modifie; }
};

class DialoguesGenerateurs : public FixtureDialogues {
protected:
    model::TVardo vd{model::TCVis{}};
    FenetreComptee fenetre;
    // The change each dialog's edits go into (a new one for each dialog).
    std::optional<model::TChangement> changement;
    // Building the new change destroys the previous one, so a dialog that was given the earlier
    // pointer must be finished with before this is called again.
    model::TChangement* Changement() {
        changement.emplace(fenetre, "");
        return &*changement;
    }
    void SetUp() override {
        FixtureDialogues::SetUp();
        // The generated pads are placed from this point, so the expected coordinates below start
        // from 1000 and 3000.
        vd.Dive.Origine1 = {1000, 3000};
    }
};

TEST_F(DialoguesGenerateurs, TheCoilShowsItsTurnsAndDrawsOnOK) {
    auto dlg = std::make_unique<dialogs::TDlg126>(vd);
    dlg->Changement = Changement();
    dlg->show();
    EXPECT_EQ(dlg->Label1->text().toStdString(), "Nombre de spire: 8");
    EXPECT_EQ(dlg->Label2->text().toStdString(), "Valeur self: 0.869 µH ou 868.855 nH");
    dlg->SN2->SetValeurR(25.4);
    // A value with which no coil can be computed replaces the turns by a text at once, without
    // waiting for OK.
    EXPECT_EQ(dlg->Label1->text().toStdString(), "calcul impossible");
    // Brings back a coil that can be computed, so that OK has something to draw.
    dlg->SN2->SetValeurR(2.54);
    QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // Four segments for each of the eight turns announced: 4 * 8 = 32.
    EXPECT_EQ(vd.ListS.Count(), 32);
    EXPECT_EQ(fenetre.niveaux, (std::vector<std::string>{"Générer une self"}));
}

TEST_F(DialoguesGenerateurs, ARowOfTenPadsNamedJP1ToJP10) {
    auto dlg = std::make_unique<dialogs::TDlg142>(vd);
    dlg->Changement = Changement();
    dlg->show();
    EXPECT_EQ(dlg->LNum->text().toStdString(), "Numéro initial: 1");
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    // The default spacing leaves room between the pads, so no question is asked.
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(vd.ListC.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        // The pads are 508 apart on one line: the first at 1000, the tenth at 1000 + 9 * 508 =
        // 5572.
        EXPECT_EQ(vd.ListC.GetComposant(i)->Origine, (model::TPoint{1000 + 508 * i, 3000}));
        EXPECT_EQ(vd.ListC.GetComposant(i)->Champ[1].Text, "JP" + std::to_string(i + 1));
    }
    // One level for the whole row, so a single undo takes back the ten pads together.
    EXPECT_EQ(fenetre.niveaux.size(), 1u);
}

TEST_F(DialoguesGenerateurs, OverlapAndEmptyNameQuestions) {
    {
        // 1.5 mm pads 1 mm apart: "No" closes without adding anything.
        auto dlg = std::make_unique<dialogs::TDlg142>(vd);
        dlg->Changement = Changement();
        dlg->show();
        // The unit is chosen before the value, so that the 1 is taken as a millimetre and not as a
        // step.
        dlg->RBmm1->setChecked(true);
        dlg->SN3->SetValeurR(1);
        EnregistreurMessages messages(foundation::TReponseMessage::Non);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].Texte,
                  "Attention, les pastilles vont se chevaucher.\r\rPoursuivre  ?");
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
    }
    {
        // An empty name answered No keeps the dialog open (the spacing
        // stored by the first dialog is put back).
        auto dlg = std::make_unique<dialogs::TDlg142>(vd);
        dlg->Changement = Changement();
        dlg->show();
        EXPECT_TRUE(dlg->RBmm1->isChecked());
        // Two steps are wide enough for the pads, so the only question left is the one about the
        // empty name.
        dlg->RBPas1->setChecked(true);
        dlg->SN3->SetValeurR(2);
        dlg->EditNom->clear();
        EnregistreurMessages messages(foundation::TReponseMessage::Non);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(dlg->isVisible());
    }
    // Neither answer may leave a pad or an undo level behind, whether the dialog closed or stayed
    // open.
    EXPECT_EQ(vd.ListC.Count(), 0);
    EXPECT_TRUE(fenetre.niveaux.empty());
}

TEST_F(DialoguesGenerateurs, ACircleOfElevenAt36DegreesAsksFirst) {
    auto dlg = std::make_unique<dialogs::TDlg143>(vd);
    dlg->Changement = Changement();
    dlg->show();
    // Ten pads at 36 degrees already close the circle, 10 * 36 = 360, so the eleventh falls on the
    // first.
    dlg->SN4->SetValeurI(11);
    EnregistreurMessages messages(foundation::TReponseMessage::Oui);
    QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Attention, les pastilles vont se chevaucher sur le cercle.\r\rPoursuivre  ?");
    // Answering yes keeps all eleven pads, the overlapping one included.
    ASSERT_EQ(vd.ListC.Count(), 11);
    // Radius 2 steps from origin 1, the first at 0 degrees.
    EXPECT_EQ(vd.ListC.GetComposant(0)->Origine, (model::TPoint{1000 + 508, 3000}));
}

TEST_F(DialoguesGenerateurs, TheModelPadIsKeptWithTheDialogState) {
    {
        auto dlg = std::make_unique<dialogs::TDlg142>(vd);
        dlg->Changement = Changement();
        // Takes the place of the pad editor: it changes the model pad and its outline, and returns
        // true as an accepted edit would.
        dlg->DefinirPastille = [](model::TPastille& p, dialogs::TDefContour& c) {
            p.DimCu = p.DimCo = {200, 100, model::TForme::fRect};
            p.Numero = 5;
            c.Forme = model::TFormeContour::fcCercle;
            return true;
        };
        dlg->show();
        QTest::mouseClick(dlg->SpeedButton1, Qt::LeftButton);
        // The initial number of the row follows the number of the model pad. The dialog is then
        // destroyed without a click on OK, and the next one must still find these values.
        EXPECT_EQ(dlg->LNum->text().toStdString(), "Numéro initial: 5");
    }
    auto dlg = std::make_unique<dialogs::TDlg142>(vd);
    dlg->Changement = Changement();
    dlg->show();
    EXPECT_EQ(dlg->PForme.DimCu, (model::TDimPastille{200, 100, model::TForme::fRect}));
    EXPECT_EQ(dlg->DefContour.Forme, model::TFormeContour::fcCercle);
    EXPECT_TRUE(dlg->DefContour.Avec);
    EXPECT_EQ(dlg->LNum->text().toStdString(), "Numéro initial: 5");
}

} // namespace
