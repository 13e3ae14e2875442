// The footprint text dialog: the text's settings shown and stored, the
// reserved characters refused, the apply-to-all boxes and their rule, and
// the settings given to every text of the footprint in one undo step.
#include "footprint/editor/text_dialog.h"

#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "frame_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rividuzov_test {
namespace {

using footprint::TDlg105;
using foundation::TDlgActionMode;
using foundation::TPolice;

// The tests fill a footprint with texts of known settings, then either show a TDlg105 on one of
// them or run ModifierTexte on a child window. The second way is the one that reaches the other
// texts, the refresh flag and the undo step.
class DialogueTexte : public FixtureCadre {
protected:
    footprint::TChild* Fenetre() {
        CreerCadre();
        frame->Item(5000, "MenuFichierClick")->trigger();
        return frame->Enfants().back();
    }
    // Adds a text 2.5 mm high (250 hundredths), without style, and returns it. The footprint owns
    // it, so the pointer is good only as long as the list holds the text.
    static model::TTexte* Texte(model::TComposant& c, const std::string& t, int32_t angle,
                                int32_t align) {
        c.LTe.Add(std::make_unique<model::TTexte>(0, foundation::TPoint{100, 200}, t, "", align,
                                                  TPolice{"Arial", 250, angle, 0x123456, 0}));
        return c.LTe[c.LTe.Count() - 1];
    }
    // The dialog shown on a text of the footprint.
    static void Modifier(TDlg105& dlg, model::TComposant& c, model::TTexte* t) {
        // All three settings come before show(): the footprint, the text and the mode are what the
        // displayed controls and the title depend on. Without the mode, the dialog is a placing
        // one.
        dlg.C = &c;
        dlg.T = t;
        dlg.ActionMode = TDlgActionMode::aModifier;
        dlg.show();
    }
};

TEST_F(DialogueTexte, TheAngleShowsItsOrientation) {
    struct Cas {
        int32_t angle;
        const char* radio;
        bool autre;
    };
    // 0 and 90 degrees have their own buttons; another angle such as 30 selects RB3, the only
    // choice that enables the angle field SN2.
    for (const Cas& k : {Cas{0, "RB1", false}, Cas{90, "RB2", false}, Cas{30, "RB3", true}}) {
        model::TComposant c;
        TDlg105 dlg;
        Modifier(dlg, c, Texte(c, "R1", k.angle, 0));
        EXPECT_TRUE(dlg.findChild<QRadioButton*>(k.radio)->isChecked()) << k.angle;
        EXPECT_EQ(dlg.SN2->Enabled(), k.autre) << k.angle;
        if (k.autre) {
            // The field is compared only when it is enabled; for 0 and 90 the angle is carried by
            // the button.
            EXPECT_EQ(dlg.SN2->ValeurI(), k.angle);
        }
        EXPECT_EQ(dlg.windowTitle(), "Modifier un texte");
        EXPECT_EQ(dlg.SN1->ValeurR(), 2.5);
        // Reading the font back from the controls must give the angle that was loaded, whichever
        // button shows it.
        EXPECT_EQ(dlg.PoliceControles().Angle, k.angle);
        dlg.reject();
    }
}

TEST_F(DialogueTexte, AReservedCharacterIsRefusedAndTheDialogStaysOpen) {
    model::TComposant c;
    TDlg105 dlg;
    Modifier(dlg, c, Texte(c, "R1", 0, 0));
    dlg.Edit1->setText("a¤b");
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    // The message has to name the offending character; the rest of its wording is left free.
    EXPECT_NE(messages[0].Texte.find("¤"), std::string::npos);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.T->Text[0], "R1");
}

// CBAPT follows the two halves and also drives them. Real clicks are used, as a user would make
// them.
TEST_F(DialogueTexte, BothHalvesCheckTheWholeAndTheWholeChecksBoth) {
    model::TComposant c;
    TDlg105 dlg;
    Modifier(dlg, c, Texte(c, "R1", 0, 0));
    auto clic = [](QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); };
    clic(dlg.CBAP1);
    EXPECT_FALSE(dlg.CBAPT->isChecked());
    clic(dlg.CBAP2);
    EXPECT_TRUE(dlg.CBAPT->isChecked());
    // Clearing one half clears CBAPT but not the other half. The click on CBAPT that follows thus
    // has a cleared CBAP1 to check again.
    clic(dlg.CBAP1);
    EXPECT_FALSE(dlg.CBAPT->isChecked());
    clic(dlg.CBAPT);
    EXPECT_TRUE(dlg.CBAP1->isChecked());
    EXPECT_TRUE(dlg.CBAP2->isChecked());
}

// Placing: the boxes are disabled, the prototype takes the controls, and
// the next placing dialog starts from what was typed last.
TEST_F(DialogueTexte, PlacingDisablesTheBoxesAndKeepsWhatWasTyped) {
    model::TComposant c;
    // Hidden texts at the start, so that the OK below can be seen to make them visible: a text
    // just placed would otherwise not appear.
    c.Divers.TexteVisible = false;
    model::TTexte proto(0, {}, "", "", 0, TPolice{"Arial", 300, 0, 0, 0});
    {
        // ActionMode is left at its initial value, which gives the placing dialog. The block
        // destroys this first dialog before the second one is made.
        TDlg105 dlg;
        dlg.C = &c;
        dlg.T = &proto;
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "Placer un texte");
        for (QCheckBox* b : {dlg.CBAP1, dlg.CBAP2, dlg.CBAPT})
            EXPECT_FALSE(b->isEnabled());
        dlg.Edit1->setText("C12");
        dlg.SN1->E->setText("4.25");
        // RB3 comes before the angle, since SN2 is enabled only for a free orientation.
        QTest::mouseClick(dlg.RB3, Qt::LeftButton, {}, QPoint(5, 5));
        dlg.SN2->E->setText("30");
        dlg.CB1->setChecked(true);
        dlg.CBAlign->setCurrentIndex(1);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(c.Divers.TexteVisible);
    EXPECT_EQ(proto.Text[0], "C12");
    // 4.25 mm is stored as 425 hundredths. The alignment is stored as a code and not as the
    // position in the list: entry 1 gives 6.
    EXPECT_EQ(proto.Police.Haut, 425);
    EXPECT_EQ(proto.Police.Angle, 30);
    EXPECT_EQ(proto.Police.Style, platform::fsBold);
    EXPECT_EQ(proto.AlignH, 6);
    EXPECT_EQ(proto.IndexChamp, -1);

    // This text has a height of 300 and an angle of 0, yet the dialog shows 4.25 and 30. The
    // values typed last therefore outlive the dialog object and win over those of the prototype.
    model::TTexte autre(0, {}, "", "", 0, TPolice{"Arial", 300, 0, 0, 0});
    TDlg105 dlg;
    dlg.C = &c;
    dlg.T = &autre;
    dlg.show();
    EXPECT_EQ(dlg.SN1->ValeurR(), 4.25);
    EXPECT_TRUE(dlg.RB3->isChecked());
    EXPECT_EQ(dlg.SN2->ValeurI(), 30);
    EXPECT_TRUE(dlg.CB1->isChecked());
    dlg.reject();
}

// Editing with the boxes: which settings go to the other texts, the window
// told to repaint them, and one undo step that gives them all back.
TEST_F(DialogueTexte, TheBoxesGiveTheSettingsToEveryTextInOneUndoStep) {
    struct Cas {
        const char* boite;
        bool nomAlign;
        bool autre;
    };
    // CBAP1 passes on the alignment, CBAP2 the height, angle and style, CBAPT both groups. The
    // last case, without a box, checks that only the edited text changes.
    for (const Cas& k : {Cas{"CBAPT", true, true}, Cas{"CBAP1", true, false},
                         Cas{"CBAP2", false, true}, Cas{nullptr, false, false}}) {
        footprint::TChild* child = Fenetre();
        model::TTexte* t = Texte(*child->Cp, "R1", 0, 0);
        // The second text differs from the first in angle and alignment, so each setting it
        // receives can be told from the one it had.
        Texte(*child->Cp, "R2", 90, 2);
        model::TTexte* t2 = child->Cp->LTe[1];
        // A copy, not a reference: the dialog may change t2 itself, and the old font is needed to
        // check the undo.
        const TPolice avant2 = t2->Police;
        bool refresh = false;
        ui_test::QuandModal([&](QWidget* w) {
            auto* dlg = static_cast<TDlg105*>(w);
            dlg->SN1->E->setText("5");
            dlg->CB2->setChecked(true);
            dlg->CBAlign->setCurrentIndex(1);
            if (k.boite != nullptr)
                QTest::mouseClick(dlg->findChild<QCheckBox*>(k.boite), Qt::LeftButton, {},
                                  QPoint(5, 5));
            QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(footprint::ModifierTexte(*child, *t, &refresh)) << k.boite;
        // The flag speaks of the other texts only. The edited text changes in all four cases, but
        // refresh stays false when no box is checked.
        EXPECT_EQ(refresh, k.nomAlign || k.autre);
        EXPECT_EQ(t->Police.Haut, 500);
        EXPECT_EQ(t2->AlignH, k.nomAlign ? 6 : 2);
        EXPECT_EQ(t2->Police.Haut, k.autre ? 500 : avant2.Haut);
        // The angle was not touched in the dialog, yet it is passed on with the rest: the second
        // text goes from 90 to the 0 of the first.
        EXPECT_EQ(t2->Police.Angle, k.autre ? 0 : 90);
        EXPECT_EQ(t2->Police.Style, k.autre ? platform::fsItalic : 0);
        EXPECT_TRUE(child->Dirty);
        // One undo must restore both texts. They are looked up again in child->Cp, without relying
        // on t and t2 after the undo.
        child->MenuEditionAnnuler();
        EXPECT_EQ(child->Cp->LTe[0]->Police.Haut, 250);
        EXPECT_EQ(child->Cp->LTe[1]->Police, avant2);
        EXPECT_EQ(child->Cp->LTe[1]->AlignH, 2);
        // Closes the frame so that the next case starts with a new one; child and the text
        // pointers must not be used after this.
        frame.reset();
    }
}

} // namespace
} // namespace rividuzov_test
