// The size and colour dialog: its sizes announced, the question listing the
// operations, the footprint really scaled and coloured in one undo step.
#include "footprint/editor/size_dialog.h"

#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "frame_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rividuzov_test {
namespace {

using model::TForme;

// Every scaling test starts from the footprint that Remplir builds, so the expected figures can be
// worked out from its coordinates, in hundredths of a millimetre. Tests that need an undo step go
// through Fenetre and Executer; those that must look at the dialog after a refusal show a TDlg17
// themselves on a local footprint.
class DialogueTaille : public FixtureCadre {
protected:
    // Opens a child window through the menu and fills its footprint directly, so the filling is no
    // edit made through a dialog. The child taken is the last of the frame's list.
    footprint::TChild* Fenetre() {
        CreerCadre();
        frame->Item(5000, "MenuFichierClick")->trigger();
        footprint::TChild* child = frame->Enfants().back();
        Remplir(*child->Cp);
        return child;
    }
    // Two pads 5.08 mm apart and a contour around them.
    static void Remplir(model::TComposant& c) {
        // The second pad at 508 makes the scaling of positions visible: it goes to 1016 when
        // doubled and to 127 when divided by 4. The first one, at 0, stays where it is.
        for (int32_t x : {0, 508}) {
            auto p = std::make_unique<model::TPastille>();
            p->Pos = {x, 0};
            p->Face = model::kSetCuCo;
            // Odd diameters come back only if the doubling is exact: 181 gives 362, then 181
            // again.
            p->DimCu = p->DimCo = {181, 181, TForme::fRonde};
            p->DimTP = {81, 81, TForme::fRonde};
            c.LPa.Add(std::move(p));
        }
        // The ends at -150 and 658 set the width announced: 808 hundredths, shown as 8.08 mm. Its
        // own colour lets a test see that the contours are not recoloured.
        c.LCo.Add(std::make_unique<model::TContour>(foundation::TPoint{-150, -150},
                                                    foundation::TPoint{658, -150}, 0xFF0000));
        c.LTe.Add(std::make_unique<model::TTexte>(0, foundation::TPoint{0, 300}, "U1", "", 0,
                                                  foundation::PoliceDefaut()));
    }
    // The footprint as its own writer puts it into lines. Comparing these covers whatever Ecrire
    // writes, without naming each property; a property it does not write would go unnoticed.
    static std::vector<std::string> Corps(const model::TComposant& c) {
        foundation::TStringList sl;
        c.Ecrire(sl);
        return sl.Lignes();
    }
    // Runs the dialog with choix, answering the question oui.
    bool Executer(footprint::TChild& child, const std::function<void(footprint::TDlg17&)>& choix,
                  bool oui = true) {
        // The answer is captured by value because repondre keeps the lambda after this function
        // has returned.
        repondre = [oui](const foundation::TMessage&) {
            return oui ? TReponseMessage::Oui : TReponseMessage::Non;
        };
        // The callback must be in place before ModifierTailleCouleur is called, since that call
        // does not return until the modal dialog is closed. The references it captures stay valid
        // for that time.
        ui_test::QuandModal([&](QWidget* w) {
            auto* dlg = static_cast<footprint::TDlg17*>(w);
            choix(*dlg);
            QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
            // A refused OK or a No leaves the dialog open; without this reject the modal call
            // would never come back and the test would hang.
            if (dlg->isVisible())
                dlg->reject();
        });
        return footprint::ModifierTailleCouleur(child);
    }
};

// Doubled, then halved: the footprint comes back; undo gives back each
// state exactly.
TEST_F(DialogueTaille, DoubledThenHalvedGivesTheFootprintBack) {
    footprint::TChild* child = Fenetre();
    const std::vector<std::string> depart = Corps(*child->Cp);
    std::string actuelle, future;
    // The labels are copied to strings inside the callback, while the dialog is there to be read.
    // The click at {5, 5} aims at the button's indicator, as the middle of a wide radio button can
    // lie outside the part that reacts.
    ASSERT_TRUE(Executer(*child, [&](footprint::TDlg17& d) {
        QTest::mouseClick(d.RB1, Qt::LeftButton, {}, {5, 5});
        actuelle = d.LabTailleAct->text().toStdString();
        future = d.LabTailleFut->text().toStdString();
    }));
    EXPECT_EQ(actuelle, "8.08 x 7.5 mm");
    EXPECT_EQ(future, "16.16 x 15 mm");
    // An assertion rather than an expectation, since messages[0] is read next.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "L'empreinte va subir les opérations suivantes: \r\r"
                                 " - Taille: Multiplier par 2\r\r\rPoursuivre  ?");
    EXPECT_EQ(child->Cp->LPa[1]->Pos, (foundation::TPoint{1016, 0}));
    EXPECT_EQ(child->Cp->LPa[1]->DimCu.L, 362);
    EXPECT_EQ(child->Cp->LPa[1]->DimTP.L, 162);
    // The height of a text is scaled like the lengths: 600 here means 300 before.
    EXPECT_EQ(child->Cp->LTe[0]->Police.Haut, 600);
    EXPECT_TRUE(child->Dirty);
    // The state between the two operations, kept to check that the first undo stops there and does
    // not jump back to the start.
    const std::vector<std::string> double_ = Corps(*child->Cp);

    ASSERT_TRUE(Executer(*child, [](footprint::TDlg17& d) {
        QTest::mouseClick(d.RB2, Qt::LeftButton, {}, {5, 5});
    }));
    EXPECT_EQ(Corps(*child->Cp), depart);
    // Each accepted dialog is one undo step. The first undo takes back the halving and gives the
    // doubled footprint, the second takes back the doubling.
    child->MenuEditionAnnuler();
    EXPECT_EQ(Corps(*child->Cp), double_);
    child->MenuEditionAnnuler();
    EXPECT_EQ(Corps(*child->Cp), depart);
}

// A factor and the colour boxes: each listed, the colour given to the
// fields and the texts only.
TEST_F(DialogueTaille, AFactorAndTheColoursAreListedAndDone) {
    footprint::TChild* child = Fenetre();
    ASSERT_TRUE(Executer(*child, [](footprint::TDlg17& d) {
        QTest::mouseClick(d.RB4, Qt::LeftButton, {}, {5, 5});
        // Only the field that belongs to the chosen radio button accepts input, so the button is
        // clicked before the factor is typed.
        EXPECT_TRUE(d.SN4->Enabled());
        EXPECT_FALSE(d.SN3->Enabled());
        EXPECT_TRUE(d.PanAttention->isVisible());
        d.SN4->E->setText("4");
        // The future size follows the typing, before OK: 8.08 / 4 = 2.02, and 7.5 / 4 = 1.875,
        // shown rounded as 1.88.
        EXPECT_EQ(d.LabTailleFut->text(), "2.02 x 1.88 mm");
        d.CBColor1->setChecked(true);
        d.CBColor2->setChecked(true);
        d.ColorPanel1->SetColor(0x00FF00);
    }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "L'empreinte va subir les opérations suivantes: \r\r"
                                 " - Taille: Diviser par 4\r"
                                 " - Modifier la couleur des 4 champs ( Nom, valeur...)\r"
                                 " - Modifier la couleur des textes\r\r\rPoursuivre  ?");
    EXPECT_EQ(child->Cp->LPa[1]->Pos, (foundation::TPoint{127, 0}));
    // One of the four fields stands for them all here; the text and the contour below show where
    // the colour goes and where it does not.
    EXPECT_EQ(child->Cp->Champ[1].Police.Color, 0x00FF00u);
    EXPECT_EQ(child->Cp->LTe[0]->Police.Color, 0x00FF00u);
    EXPECT_EQ(child->Cp->LCo[0]->Color, 0xFF0000u);
}

// "Diviser par" 0.05 is out of bounds: the future size says so and OK is
// refused.
TEST_F(DialogueTaille, AFactorOutOfBoundsIsRefused) {
    // The footprint is declared before the dialog, so it is destroyed after it and dlg.C stays
    // valid for the dialog's whole life.
    model::TComposant c;
    Remplir(c);
    const std::vector<std::string> depart = Corps(c);
    footprint::TDlg17 dlg;
    dlg.C = &c;
    dlg.show();
    QTest::mouseClick(dlg.RB4, Qt::LeftButton, {}, {5, 5});
    // Dividing by 0.05 would enlarge the footprint 20 times.
    dlg.SN4->E->setText("0.05");
    EXPECT_EQ(dlg.LabTailleFut->text(), "[ Valeur non valide ]");
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(messages.size(), 1u);
    // A single message, and a warning: the bounds are checked before the question is asked, so no
    // confirmation is ever shown.
    EXPECT_EQ(messages[0].Type, foundation::TTypeMessage::Avertissement);
    EXPECT_EQ(Corps(c), depart);
}

// "Ne pas modifier" without a colour box still asks, with an empty list; No
// keeps the dialog open and the footprint as it was.
TEST_F(DialogueTaille, NothingChosenStillAsksAndNoKeepsTheDialogOpen) {
    model::TComposant c;
    Remplir(c);
    footprint::TDlg17 dlg;
    dlg.C = &c;
    dlg.show();
    EXPECT_TRUE(dlg.RB0->isChecked());
    EXPECT_FALSE(dlg.ColorPanel1->isEnabled());
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    // The heading ends with two \r and the closing question begins with two; with no operation
    // between them, the four follow one another.
    EXPECT_EQ(messages[0].Texte,
              "L'empreinte va subir les opérations suivantes: \r\r\r\rPoursuivre  ?");
    EXPECT_EQ(messages[0].Boutons, foundation::TBoutonsMessage::OuiNon);
    EXPECT_TRUE(dlg.isVisible());
}

// Without any object there are no extents to measure, so both labels say so, and choosing a factor
// does not turn the missing size into a number.
TEST_F(DialogueTaille, AnEmptyFootprintHasNoSize) {
    model::TComposant c;
    footprint::TDlg17 dlg;
    dlg.C = &c;
    dlg.show();
    EXPECT_EQ(dlg.LabTailleAct->text(), "Taille non définie");
    QTest::mouseClick(dlg.RB1, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(dlg.LabTailleFut->text(), "Taille non définie");
}

} // namespace
} // namespace rividuzov_test
