// The modify mode opens the dialog of the object clicked: the line dialog
// for a contour or an arc, the arc dialog for an arc under the right button,
// the closed-contour dialog, the text dialog and the fields dialog.
#include "footprint/editor/arc_dialog.h"
#include "footprint/editor/fields_dialog.h"
#include "footprint/editor/small_dialogs.h"
#include "footprint/editor/text_dialog.h"
#include "foundation/ui/number_entry.h"
#include "modes_fixture.h"
#include "render/ui/qt_drawing.h"
#include "tests/support/ui/ui_util.h"

#include <QLineEdit>
#include <QPushButton>

namespace rividuzov_test {
namespace {

using platform::TPoint;

class Modifier : public FixtureModes {
protected:
    static void SetUpTestSuite() { render::InstallerDessinQt(); }
    void SetUp() override {
        FixtureModes::SetUp();
        for (int i = 1; i <= 4; ++i)
            c->Cp->Champ[i].Visible = false;
        model::TComposant& cp = *c->Cp;
        cp.LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{2032, 0}));
        cp.LAr.Add(std::make_unique<model::TArc>(TPoint{1016, 3048}, 508, 0, 360, 20,
                                                 foundation::TArcStyle::asExt));
        auto z = std::make_unique<model::TZoneDessin>();
        for (TPoint p : {TPoint{3048, 0}, TPoint{5080, 0}, TPoint{5080, 2032}, TPoint{3048, 2032}})
            z->LPt.AddPoint(p);
        cp.LZo.Add(std::move(z));
        auto t = std::make_unique<model::TTexte>(0);
        t->Pos = {3048, 4064};
        t->Text[0] = "T1";
        t->Police.Haut = 254;
        cp.LTe.Add(std::move(t));
        cp.Divers.TexteVisible = true;
        Bouton(603);
    }
};

// Each object clicked opens its dialog on it; Cancel leaves the footprint
// and the undo list as they were.
TEST_F(Modifier, ChaqueObjetOuvreSonDialogue) {
    const model::TComposant& cp = *c->Cp;
    struct Cas {
        TPoint Ou;
        Qt::MouseButton Bouton;
        std::function<bool(QWidget*)> Attendu;
    };
    const std::vector<Cas> cas = {
        {{1016, 0},
         Qt::LeftButton,
         [&](QWidget* w) {
             auto* d = dynamic_cast<footprint::TDlg11*>(w);
             return d != nullptr && d->Contour == cp.LCo[0] && d->Arc == nullptr;
         }},
        {{1524, 3048},
         Qt::LeftButton,
         [&](QWidget* w) {
             auto* d = dynamic_cast<footprint::TDlg11*>(w);
             return d != nullptr && d->Arc == cp.LAr[0] && d->Contour == nullptr;
         }},
        {{1524, 3048},
         Qt::RightButton,
         [&](QWidget* w) {
             auto* d = dynamic_cast<footprint::TDlg03*>(w);
             return d != nullptr && d->Ar == cp.LAr[0] &&
                    d->ActionMode == footprint::TModeArc::aModifier;
         }},
        {{4064, 1016},
         Qt::LeftButton,
         [&](QWidget* w) {
             auto* d = dynamic_cast<footprint::TDlg08*>(w);
             return d != nullptr && d->Zone == cp.LZo[0];
         }},
        {{3100, 4100},
         Qt::LeftButton,
         [&](QWidget* w) {
             auto* d = dynamic_cast<footprint::TDlg105*>(w);
             return d != nullptr && d->T == cp.LTe[0];
         }},
    };
    for (std::size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(i);
        bool ouvert = false;
        ui_test::QuandModal([&](QWidget* w) {
            ouvert = cas[i].Attendu(w);
            w->close();
        });
        Clic(cas[i].Ou, cas[i].Bouton);
        EXPECT_TRUE(ouvert);
        EXPECT_TRUE(Annulations().empty());
        EXPECT_FALSE(c->Dirty);
    }
}

// OK in the line dialog gives the contour its width, in one undo step.
TEST_F(Modifier, LaLargeurDUnContour) {
    ui_test::QuandModal([](QWidget* w) {
        auto* d = static_cast<footprint::TDlg11*>(w);
        d->SN1->E->setText("0.4");
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    Clic({1016, 0});
    EXPECT_EQ(c->Cp->LCo[0]->Width, 40);
    EXPECT_EQ(Annulations(), std::vector<std::string>{"Annuler: Modifier un contour"});
    EXPECT_TRUE(c->Dirty);
}

// A visible field opens the fields dialog, as "Définir les champs".
TEST_F(Modifier, UnChampOuvreLeDialogueDesChamps) {
    foundation::TChamp& f = c->Cp->Champ[1];
    f.Visible = true;
    f.Text = "R1";
    f.Pos = {6096, 4064};
    f.Police.Haut = 254;
    bool ouvert = false;
    ui_test::QuandModal([&](QWidget* w) {
        ouvert = dynamic_cast<footprint::TDlg02*>(w) != nullptr;
        w->close();
    });
    Clic({6150, 4100});
    EXPECT_TRUE(ouvert);
}

} // namespace
} // namespace rividuzov_test
