/*
 * Clicks through two dialogs, one choosing which objects can be detected and one choosing which
 * layers are visible, and reads back the settings they store. The detection dialog writes through
 * a pointer to the caller's structure, while the layers dialog holds its own CVis, filled before
 * it is shown and read after it closes. Much of the checking concerns boxes that enable or disable
 * others, and ticks that must survive being disabled.
 */
#include "board/dialogs/detection_dialog.h"
#include "board/dialogs/visible_layers_dialog.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <array>
#include <vector>

namespace {

using namespace dialogs_test;
using ui_test::EnregistreurMessages;

using Filtres = FixtureDialogues;

// Starts from the default settings and switches on the ones the tests work with. The Gravix flags
// are not touched, so a test that needs one sets it itself.
model::TCVis ToutVisible() {
    model::TCVis v;
    v.Face = model::kSetCu | model::kSetCo;
    v.Past = v.Past_Trou = v.Past_Num = v.Past_Metal = true;
    v.ContourCu = v.ContourCo = true;
    v.Champ.Maitre = true;
    v.TexteCom = true;
    return v;
}

TEST(Detection, ToutOuPas) {
    dialogs::TDetection d;
    // A default structure selects everything, so clearing one field is enough to make the answer
    // false.
    EXPECT_TRUE(d.AllSelect());
    d.Logo = false;
    EXPECT_FALSE(d.AllSelect());
    d = {false, false, false, false, false, false, false, false};
    d.SetTrue();
    EXPECT_TRUE(d.AllSelect());
}

TEST_F(Filtres, DetectionBoutonsEtOK) {
    EnregistreurMessages messages;
    dialogs::TDetection d;
    // Two fields start off so that the inversion has both ticked and unticked boxes to swap.
    d.Champ = false;
    d.PlanM = false;
    dialogs::TDlg131 dlg;
    dlg.Detection = &d;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Objets détectés");
    EXPECT_FALSE(dlg.CBChamp->isChecked());
    EXPECT_TRUE(dlg.CBLogo->isChecked());
    // "Inverser" twice gives back the ticks; "Tout" ticks all, "Rien" none.
    QTest::mouseClick(dlg.BtnInverser, Qt::LeftButton);
    EXPECT_TRUE(dlg.CBChamp->isChecked());
    EXPECT_FALSE(dlg.CBPastille->isChecked());
    QTest::mouseClick(dlg.BtnInverser, Qt::LeftButton);
    EXPECT_FALSE(dlg.CBChamp->isChecked());
    EXPECT_TRUE(dlg.CBPastille->isChecked());
    QTest::mouseClick(dlg.BtnTout, Qt::LeftButton);
    EXPECT_TRUE(dlg.CBChamp->isChecked() && dlg.CBPlanM->isChecked());
    // Unticks one box after "Tout", so the stored result differs both from the starting values and
    // from a full selection.
    QTest::mouseClick(dlg.CBLogo, Qt::LeftButton);
    // OK stores each box in its field, without a warning.
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The last value is Logo, the one box unticked. Champ and PlanM, false at the start, are now
    // true.
    EXPECT_EQ(d, dialogs::TDetection({true, true, true, true, true, true, true, false}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Filtres, DetectionSansRienAvertitEtFerme) {
    EnregistreurMessages messages;
    dialogs::TDetection d;
    dialogs::TDlg131 dlg;
    dlg.Detection = &d;
    dlg.show();
    QTest::mouseClick(dlg.BtnRien, Qt::LeftButton);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "La détection d'aucun objet est illogique !");
    // The warning does not block: the dialog still closes as accepted and stores the empty
    // selection.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(d.Pastille || d.Champ || d.Piste || d.Bordure || d.Texte || d.Connexion ||
                 d.PlanM || d.Logo);
}

TEST_F(Filtres, CouchesVisiblesTextesEtEtats) {
    dialogs::TDlg102 dlg;
    dlg.CVis = ToutVisible();
    // Set although AvecUsinage is left at its default, so the matching box is disabled and the
    // flag must pass through OK unchanged.
    dlg.CVis.Gravix.ShowCuivreEnleve = true;
    dlg.show();
    EXPECT_EQ(dlg.CB1->text(), "Cuivre");
    EXPECT_EQ(dlg.CB2->text(), "Composants");
    EXPECT_EQ(dlg.CB11->text(), "Contour: Normal + CMS Coté cuivre");
    EXPECT_EQ(dlg.CB12->text(), "Contour: Normal + CMS Coté composant");
    EXPECT_EQ(dlg.CB14->text(), "Vide Coté composant");
    EXPECT_EQ(dlg.PanCu->Color(), model::CouleurFaceOption(model::TFace::fCu));
    // Without a machining drawing the milling boxes are disabled.
    for (QWidget* w : std::vector<QWidget*>{dlg.LabUsinage, dlg.CBTr, dlg.CBFr, dlg.CBCu})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QCheckBox* c : {dlg.CB3, dlg.CB5, dlg.CB6, dlg.CB7, dlg.CB13})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

    // No side shown: the pad boxes are disabled but keep their ticks.
    QTest::mouseClick(dlg.CB1, Qt::LeftButton);
    // CB2 still shows the other side, so the pad boxes remain usable.
    EXPECT_TRUE(dlg.CB3->isEnabled());
    QTest::mouseClick(dlg.CB2, Qt::LeftButton);
    for (QCheckBox* c : {dlg.CB3, dlg.CB5, dlg.CB6, dlg.CB7}) {
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    }
    // A side again, pads unticked: holes, numbers and plating follow "Pastille".
    QTest::mouseClick(dlg.CB2, Qt::LeftButton);
    QTest::mouseClick(dlg.CB3, Qt::LeftButton);
    // CB3 stays enabled so that pads can be switched on again; the boxes that depend on it do not.
    EXPECT_TRUE(dlg.CB3->isEnabled());
    EXPECT_FALSE(dlg.CB5->isEnabled());
    // The fields need a contour shown.
    QTest::mouseClick(dlg.CB11, Qt::LeftButton);
    // One contour is still shown by CB12, which is enough.
    EXPECT_TRUE(dlg.CB13->isEnabled());
    QTest::mouseClick(dlg.CB12, Qt::LeftButton);
    EXPECT_FALSE(dlg.CB13->isEnabled());

    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // CB1 was clicked once and CB2 twice, so only the component side remains.
    EXPECT_EQ(dlg.CVis.Face, model::kSetCo);
    EXPECT_FALSE(dlg.CVis.Past);
    // Their boxes were disabled when pads were unticked, but the stored values keep the ticks and
    // not the disabled state.
    EXPECT_TRUE(dlg.CVis.Past_Trou && dlg.CVis.Past_Num && dlg.CVis.Past_Metal);
    EXPECT_FALSE(dlg.CVis.ContourCu || dlg.CVis.ContourCo);
    EXPECT_TRUE(dlg.CVis.Champ.Maitre);
    // The milling flags shown disabled come back as they were.
    EXPECT_TRUE(dlg.CVis.Gravix.ShowCuivreEnleve);
    EXPECT_FALSE(dlg.CVis.Gravix.ShowTrajetCentral);
}

TEST_F(Filtres, CouchesVisiblesAvecUsinageEtAnnuler) {
    dialogs::TDlg102 dlg;
    const model::TCVis avant = ToutVisible();
    dlg.CVis = avant;
    // Set before the dialog is shown, so that the milling boxes open enabled.
    dlg.AvecUsinage = true;
    dlg.show();
    EXPECT_TRUE(dlg.CBTr->isEnabled());
    QTest::mouseClick(dlg.CBTr, Qt::LeftButton);
    QTest::mouseClick(dlg.BtnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The click on CBTr changed a box, so equality shows that cancelling does not copy the boxes
    // into CVis.
    EXPECT_EQ(dlg.CVis, avant);
}

} // namespace
