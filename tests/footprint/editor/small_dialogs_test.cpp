// The small dialogs of the footprint window, each driven through its
// controls: characteristics, placement, closed contour, line, rotation and
// the pick filter.
#include "footprint/editor/small_dialogs.h"

#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "frame_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rividuzov_test {
namespace {

using model::TDimPastille;
using model::TForme;

// Two ways of driving a dialog are used here. Functions working on a child window run it modally,
// so the clicks are prepared with QuandModal beforehand, and undo can be checked afterwards.
// Dialogs shown directly on a local object stay available after OK, which suits refusals and
// stored values.
class PetitsDialogues : public FixtureCadre {
protected:
    footprint::TChild* Fenetre() {
        CreerCadre();
        frame->Item(5000, "MenuFichierClick")->trigger();
        return frame->Enfants().back();
    }
    // Adds a pad whose two copper faces differ in size and shape, so that making them equal can be
    // seen. SetDiversFace must come after the addition: it brings Divers.Face in line with the
    // pads, and the placement dialog's starting choice depends on it.
    static void Pastille(model::TComposant& c, model::TSetFace face, foundation::TPoint pos) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = pos;
        p->Face = face;
        p->DimCu = {180, 120, TForme::fRect};
        p->DimCo = {160, 160, TForme::fRonde};
        p->DimTP = {80, 80, TForme::fRonde};
        c.LPa.Add(std::move(p));
        c.SetDiversFace();
    }
    // Clicks near the left edge, on the indicator of a check box; the middle of a wide box may not
    // react.
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, {5, 5}); }
};

TEST_F(PetitsDialogues, CharacteristicsStoreThePriceInHundredths) {
    footprint::TChild* child = Fenetre();
    // Set to a known value first, so that the sTrouPer found at the end can only come from the
    // dialog.
    child->Cp->Divers.Special = model::TSpecialKV::sNone;
    ui_test::QuandModal([](QWidget* w) {
        auto* dlg = static_cast<footprint::TDlg06*>(w);
        EXPECT_EQ(dlg->LabT->text(), "( Aucun texte )");
        EXPECT_FALSE(dlg->CBT->isEnabled());
        EXPECT_EQ(dlg->CBox1->count(), 5);
        dlg->Edit1->setText("Zentira");
        // The price is typed in units and stored as a whole number of hundredths: 12.5 becomes
        // 1250.
        dlg->SN1->E->setText("12.5");
        // The last of the five entries, which is stored as sTrouPer.
        dlg->CBox1->setCurrentIndex(4);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(footprint::DefinirCaracteristiques(*child));
    EXPECT_EQ(child->Cp->Divers.Prix, 1250);
    EXPECT_EQ(child->Cp->Divers.Fabriquant, "Zentira");
    EXPECT_EQ(child->Cp->Divers.Special, model::TSpecialKV::sTrouPer);
    EXPECT_TRUE(child->Dirty);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PetitsDialogues, CharacteristicsRefuseAReservedCharacterAndCountTheTexts) {
    model::TComposant c;
    // Two texts are enough to enable CBT and to have their number shown, where the empty footprint
    // of the previous test gave "( Aucun texte )".
    for (const char* t : {"A", "B"})
        c.LTe.Add(std::make_unique<model::TTexte>(0, foundation::TPoint{}, t, "", 0,
                                                  foundation::PoliceDefaut()));
    footprint::TDlg06 dlg;
    dlg.C = &c;
    dlg.show();
    EXPECT_EQ(dlg.LabT->text(), "( Nombre de texte: 2 )");
    EXPECT_TRUE(dlg.CBT->isEnabled());
    // One reserved character is enough to refuse the whole entry: a message appears, the dialog
    // stays open and the comment in the footprint remains empty.
    dlg.Edit3->setText("x¤");
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(c.Divers.Commentaire, "");
}

// Mixed pads show "Mixte" checked and disabled; "Normal" gives every pad
// both faces; the size boxes apply in their order.
TEST_F(PetitsDialogues, PlacementOfMixedPads) {
    // One pad on a single face and one on both make the footprint mixed. The assertion checks this
    // starting point, without which the rest would prove nothing.
    footprint::TChild* child = Fenetre();
    Pastille(*child->Cp, model::kSetCu, {0, 0});
    Pastille(*child->Cp, model::kSetCuCo, {254, 0});
    ASSERT_EQ(child->Cp->Divers.Face, model::TFace::fMixte);
    ui_test::QuandModal([](QWidget* w) {
        auto* dlg = static_cast<footprint::TDlg07*>(w);
        EXPECT_TRUE(dlg->RB4->isChecked());
        EXPECT_FALSE(dlg->RB4->isEnabled());
        // "Mixte" only describes the present state and cannot be chosen, so leaving it means
        // checking another button.
        dlg->RB1->setChecked(true);
        dlg->CBTrou->setChecked(true);
        dlg->CB_Cu_Co->setChecked(true);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(footprint::DefinirPlacement(*child));
    for (const model::TPastille* p : child->Cp->LPa) {
        EXPECT_EQ(p->Face, model::kSetCuCo);
        // CBTrou brings the hole down to 0 x 0 and makes it round, for both pads.
        EXPECT_EQ(p->DimTP, (TDimPastille{0, 0, TForme::fRonde}));
        // Only the equality of the two faces is checked, not which of the two sizes was kept.
        EXPECT_EQ(p->DimCu, p->DimCo);
    }
    EXPECT_EQ(child->Cp->Divers.Face, model::TFace::fCuCo);
    // Faces, holes and sizes were changed by one OK, and a single undo is enough to find the mixed
    // footprint again.
    child->MenuEditionAnnuler();
    EXPECT_EQ(child->Cp->Divers.Face, model::TFace::fMixte);
}

// The same zone goes through two dialogs: the first gives it a colour of its own, the second must
// show that colour and then return to the default.
TEST_F(PetitsDialogues, AClosedContourTakesItsOwnColourOrTheDefault) {
    model::TZoneDessin z;
    z.ColorDef = true;
    footprint::TDlg08 dlg;
    dlg.Zone = &z;
    dlg.show();
    EXPECT_TRUE(dlg.RB1->isChecked());
    dlg.RB2->setChecked(true);
    dlg.ColorPanel1->SetColor(0x00FF00);
    // Entry 6 of the list is stored as bsCross.
    dlg.CB1->setCurrentIndex(6);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_FALSE(z.ColorDef);
    EXPECT_EQ(z.Color, 0x00FF00u);
    EXPECT_EQ(z.Style, foundation::TBrushStyle::bsCross);

    footprint::TDlg08 defaut;
    defaut.Zone = &z;
    defaut.show();
    EXPECT_TRUE(defaut.RB2->isChecked());
    EXPECT_EQ(defaut.ColorPanel1->Color(), 0x00FF00u);
    // Going back to the default also clears the stored colour to 0; the green chosen before is not
    // kept behind the flag.
    defaut.RB1->setChecked(true);
    QTest::mouseClick(defaut.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(z.ColorDef);
    EXPECT_EQ(z.Color, 0u);
}

// A contour of a style the list does not hold shows no style and keeps it.
TEST_F(PetitsDialogues, ALineOfStyleSevenKeepsItsStyle) {
    // The list has six entries and none for style 7, hence the index -1. OK must then leave Style
    // alone, while the width is still stored: 0.5 mm becomes 50.
    model::TContour co({0, 0}, {100, 0});
    co.Style = static_cast<foundation::TStyloStyle>(7);
    co.Width = 30;
    footprint::TDlg11 dlg;
    dlg.Contour = &co;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Modifier un contour");
    EXPECT_EQ(dlg.CoB1->count(), 6);
    EXPECT_EQ(dlg.CoB1->currentIndex(), -1);
    EXPECT_EQ(dlg.SN1->ValeurR(), 0.3);
    dlg.SN1->E->setText("0.5");
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(co.Width, 50);
    EXPECT_EQ(static_cast<int>(co.Style), 7);
}

// An arc: its caption and three styles; the boxes give its style to every
// arc and its width to every object of the kinds checked.
TEST_F(PetitsDialogues, TheLineOfAnArcGoesToEveryObjectAsked) {
    // The second arc and the two contours are there to show how far each box reaches. All start
    // with a width of 20, and the arcs with the style asExt.
    footprint::TChild* child = Fenetre();
    model::TComposant& c = *child->Cp;
    for (int i = 0; i < 2; ++i) {
        c.LAr.Add(std::make_unique<model::TArc>(foundation::TPoint{i * 100, 0}, 100, 0, 90, 20,
                                                foundation::TArcStyle::asExt));
        c.LCo.Add(std::make_unique<model::TContour>(foundation::TPoint{0, i * 100},
                                                    foundation::TPoint{100, i * 100}));
    }
    ui_test::QuandModal([](QWidget* w) {
        auto* dlg = static_cast<footprint::TDlg11*>(w);
        EXPECT_EQ(dlg->windowTitle(), "Modifier un arc");
        EXPECT_EQ(dlg->CB3->text(), "Appliquer à tous les arcs");
        EXPECT_EQ(dlg->CoB1->count(), 3);
        dlg->CoB1->setCurrentIndex(2);
        dlg->SN1->E->setText("0.4");
        // CB3 carries the style to the other arcs, CB10 the width to the contours. The box for the
        // width of the arcs is not checked, so the second arc takes the new style but keeps its
        // width of 20.
        dlg->CB3->setChecked(true);
        dlg->CB10->setChecked(true);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    // The null contour tells the function that the line to edit is the arc.
    ASSERT_TRUE(footprint::ModifierTrait(*child, nullptr, c.LAr[0]));
    EXPECT_EQ(child->Cp->LAr[1]->Style, foundation::TArcStyle::asPle);
    EXPECT_EQ(child->Cp->LAr[0]->Width, 40);
    EXPECT_EQ(child->Cp->LAr[1]->Width, 20);
    EXPECT_EQ(child->Cp->LCo[0]->Width, 40);
    EXPECT_EQ(child->Cp->LCo[1]->Width, 40);
    // From here on the objects are read again through child->Cp, not through c, so the checks do
    // not assume that undo keeps the same footprint object.
    child->MenuEditionAnnuler();
    EXPECT_EQ(child->Cp->LAr[1]->Style, foundation::TArcStyle::asExt);
    EXPECT_EQ(child->Cp->LCo[1]->Width, 20);
}

TEST_F(PetitsDialogues, TheRotationTurnsTheFootprintAboutTheFrameOrigin) {
    footprint::TChild* child = Fenetre();
    Pastille(*child->Cp, model::kSetCuCo, {100, 0});
    child->Vue.Origine1 = {0, 0};
    ui_test::QuandModal([](QWidget* w) {
        auto* dlg = static_cast<footprint::TDlg12*>(w);
        dlg->SN1->E->setText("90");
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(footprint::TournerEmpreinte(*child));
    // The expected place comes from the model's own Tourner, so the test ties the dialog to it
    // without fixing the direction of rotation. The inequality below rules out the case where
    // neither has moved.
    model::TComposant attendu;
    Pastille(attendu, model::kSetCuCo, {100, 0});
    attendu.Tourner({0, 0}, 90);
    EXPECT_EQ(child->Cp->LPa[0]->Pos, attendu.LPa[0]->Pos);
    EXPECT_NE(child->Cp->LPa[0]->Pos, (foundation::TPoint{100, 0}));
    // An angle out of bounds is refused and the dialog stays open.
    footprint::TDlg12 dlg;
    dlg.show();
    dlg.SN1->E->setText("400");
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    // The single message belongs to the refused 400; the valid rotation by 90 gave none.
    EXPECT_EQ(messages.size(), 1u);
}

// Arc alone starts switched off, which makes CB[3] the only box cleared. Inverting therefore
// checks that one and clears the others, as CB[3] and CB[0] show.
TEST_F(PetitsDialogues, ThePickFilterWarnsOfNothingPickedAndStoresIt) {
    footprint::TDetection d;
    d.Arc = false;
    footprint::TDlg16 dlg;
    dlg.Detection = &d;
    dlg.show();
    EXPECT_FALSE(dlg.CB[3]->isChecked());
    Cliquer(dlg.BtnInverser);
    EXPECT_TRUE(dlg.CB[3]->isChecked());
    EXPECT_FALSE(dlg.CB[0]->isChecked());
    Cliquer(dlg.BtnTout);
    for (QCheckBox* c : dlg.CB)
        EXPECT_TRUE(c->isChecked());
    Cliquer(dlg.BtnRien);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    // Unlike the refusals of the other dialogs, this message does not stop OK: the dialog is
    // accepted and all six flags are stored as false.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "La détection d'aucun objet est illogique !");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(d, (footprint::TDetection{false, false, false, false, false, false}));
}

} // namespace
} // namespace rividuzov_test
