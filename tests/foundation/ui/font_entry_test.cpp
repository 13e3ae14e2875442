/*
 * Checks font entry at two levels: the compact control, with its label, size buttons and menu
 * commands, and the dialog that edits the same font record. In the dialog the record is set first,
 * Preparer fills the controls from it, and Valider writes them back or refuses. Heights are held
 * in hundredths of a millimetre and shown in millimetres. The tests share a global list of
 * installed fonts that the fixture fills and empties.
 */
#include "foundation/ui/font_entry.h"

#include "foundation/fonts.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "tests/support/ui/ui_util.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// The list of installed fonts is global, so it is loaded before each test and emptied afterwards.
struct Polices : testing::Test {
    Polices() { DefinirPolicesEcranQt(); }
    ~Polices() override { DefinirPolicesEcran({}); }
};

} // namespace

// Arial counts as installed through its substitute, and the lookup ignores case, as the lower-case
// name shows.
TEST_F(Polices, ArialEstServieParLiberationSans) {
    EXPECT_TRUE(IsPoliceInstallee("Arial"));
    EXPECT_TRUE(IsPoliceInstallee("liberation sans"));
    EXPECT_FALSE(IsPoliceInstallee("Police Imaginaire"));
}

TEST_F(Polices, QuatreCasDeLEtiquette) {
    TSaisiePolice sp;
    sp.resize(300, 40);
    // The fields are name, height, angle, colour and style. A height of 300 reads "3 mm", and
    // colour 0 reads "Noir".
    sp.SetPolice({"Arial", 300, 0, 0, 0});
    EXPECT_EQ(sp.LabP->text().toStdString(), "Arial, 3 mm, 0°, Noir, ");
    // isVisibleTo() tells whether the label would show with its parent, so the control needs no
    // show().
    EXPECT_FALSE(sp.LabS->isVisibleTo(&sp));
    sp.SetSansInfoFontColor(true);
    EXPECT_EQ(sp.LabP->text().toStdString(), "[ Arial, 3 mm, 0°,  ]");
    sp.SetSansInfoFontColor(false);
    sp.SetPolice({"Police Imaginaire", 300, 0, 0, 0});
    EXPECT_EQ(sp.LabP->text().toStdString(), "Police Imaginaire: Police non installée");
    EXPECT_EQ(sp.palette().color(QPalette::Window), QColor(Qt::red));
    // An empty name has its own text, distinct from a font that isn't installed, and a height of 0
    // also brings out the size warning.
    sp.SetPolice({"", 0, 0, 0, 0});
    EXPECT_EQ(sp.LabP->text().toStdString(), "Police non définie (vide)");
    EXPECT_TRUE(sp.LabS->isVisibleTo(&sp));
    EXPECT_EQ(sp.LabS->text().toStdString(), "0 : Taille déconseillée");
}

TEST_F(Polices, TailleEtStyles) {
    TSaisiePolice sp;
    sp.SetPolice({"Arial", 100, 0, 0, 0});
    int changements = 0;
    QObject::connect(&sp, &TSaisiePolice::OnChange, [&] { ++changements; });
    sp.CommandeMenu(6); // -2 mm
    // 100 less 200 would be negative, so the height stops at 0.
    EXPECT_EQ(sp.Police().Haut, 0);
    sp.ModifierTaille(1);
    EXPECT_EQ(sp.Police().Haut, 0);
    sp.CommandeMenu(4);
    EXPECT_EQ(sp.Police().Haut, 200);
    // The height changed twice, from 100 to 0 and from 0 to 200, and the count agrees: the call
    // that left it at 0 adds nothing.
    EXPECT_EQ(changements, 2);
    sp.MIG->setChecked(true); // what a click on the item does first
    sp.CommandeMenu(7);
    EXPECT_EQ(sp.Police().Style, platform::fsBold);
    EXPECT_TRUE(sp.BtnG->isChecked());
    // The vertical button is disabled until vertical orientation is allowed, and a click on a
    // disabled button would do nothing.
    sp.SetOrientationV(true);
    sp.SetVisibleBtnGISHV(true);
    QTest::mouseClick(sp.BtnV, Qt::LeftButton);
    EXPECT_EQ(sp.Police().Angle, 90);
    EXPECT_FALSE(sp.BtnH->isChecked());
    QTest::mouseClick(sp.BtnV, Qt::LeftButton); // releasing changes nothing
    EXPECT_EQ(sp.Police().Angle, 90);
    EXPECT_TRUE(sp.MIV->isChecked());
}

TEST_F(Polices, SansOrientationVerticale) {
    TSaisiePolice sp;
    sp.SetVisibleBtnGISHV(true);
    EXPECT_FALSE(sp.BtnV->isEnabled());
    EXPECT_FALSE(sp.MIV->isEnabled());
    TDlgPolice d(nullptr, clBtnFace, 0);
    d.Police = {"Arial", 300, 0, 0, 0};
    // Preparer reads Police to set up the controls, so the record must be filled before this call.
    d.Preparer();
    EXPECT_FALSE(d.RB1->isEnabled());
    EXPECT_FALSE(d.RB2->isEnabled());
    EXPECT_FALSE(d.RB3->isEnabled());
}

TEST_F(Polices, RepetitionDesBoutonsDeTaille) {
    TSaisiePolice sp;
    sp.SetPolice({"Arial", 300, 0, 0, 0});
    sp.SetVisibleBtnGISHV(true);
    QTest::mousePress(sp.BtnPlus, Qt::LeftButton);
    // The ticks are called by hand. The first six only serve as a delay, and the seventh makes the
    // first step, from 300 to 400.
    for (int i = 0; i < 6; ++i)
        sp.TimerRepetition();
    EXPECT_EQ(sp.Police().Haut, 300);
    sp.TimerRepetition();
    EXPECT_EQ(sp.Police().Haut, 400);
    QTest::mouseRelease(sp.BtnPlus, Qt::LeftButton);
    // Releasing the button adds a step of its own, so a short click still changes the size once.
    EXPECT_EQ(sp.Police().Haut, 500);
}

TEST_F(Polices, EntrerDansUnControleCacheLesBoutonsDesAutres) {
    QWidget forme;
    auto* a = new TSaisiePolice(&forme);
    auto* b = new TSaisiePolice(&forme);
    b->move(0, 60);
    forme.show();
    // The enter event is built and sent by hand, so the result doesn't depend on where the real
    // pointer is.
    QEnterEvent entree(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(a, &entree);
    EXPECT_TRUE(a->BtnPlus->isVisible());
    QCoreApplication::sendEvent(b, &entree);
    EXPECT_TRUE(b->BtnPlus->isVisible());
    EXPECT_FALSE(a->BtnPlus->isVisible());
    // Turns the buttons off for the controls of the whole form: entering one no longer shows them.
    SetAfficherBtnFiche(&forme, false);
    QCoreApplication::sendEvent(a, &entree);
    EXPECT_FALSE(a->BtnPlus->isVisible());
}

TEST_F(Polices, OKGardeUnNomDePoliceAbsent) {
    TDlgPolice d(nullptr, clBtnFace, 0);
    d.Police = {"Police Imaginaire", 250, 0, 0x0000FF, platform::fsItalic};
    d.Preparer();
    // The combo box displays a message in place of the bare name, so Valider must not take the
    // displayed text as the font name.
    EXPECT_EQ(d.ComboPolice->currentText().toStdString(),
              "Police Imaginaire: Police non installée");
    EXPECT_TRUE(d.Valider());
    EXPECT_EQ(d.Police.Nom, "Police Imaginaire");
    EXPECT_EQ(d.Police.Haut, 250);
    EXPECT_EQ(d.Police.Style, platform::fsItalic);
    EXPECT_EQ(d.Police.Color, 0x0000FF);
    // Entries carry the real font name as item data, which is why the search uses findData rather
    // than the text.
    d.ComboPolice->setCurrentIndex(d.ComboPolice->findData("Arial"));
    EXPECT_TRUE(d.Valider());
    EXPECT_EQ(d.Police.Nom, "Arial");
}

TEST_F(Polices, TailleHorsLimiteGardeLeDialogueOuvert) {
    TDlgPolice d(nullptr, clBtnFace, 0);
    d.Police = {"Arial", 300, 45, 0, 0};
    d.Afficher.OrientationX = true;
    d.Preparer();
    // An angle of 45 checks the third option and is loaded into its number field, which is then
    // enabled.
    EXPECT_TRUE(d.RB3->isChecked());
    EXPECT_EQ(d.SN2->ValeurI(), 45);
    EXPECT_TRUE(d.SN2->Enabled());
    EXPECT_EQ(d.LabGrille->text().toStdString(), "Grille: 4 mm");
    ui_test::EnregistreurMessages messages;
    // This field is in millimetres: 300 is refused, while 2 is accepted below and stored as 200.
    d.SN1->E->setText("300");
    EXPECT_FALSE(d.Valider());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].Texte.find("Nombre hors limite"), std::string::npos);
    d.SN1->E->setText("2");
    // The size is valid now, so this refusal comes from the angle of 400 alone.
    d.SN2->E->setText("400");
    EXPECT_FALSE(d.Valider());
    d.SN2->E->setText("30");
    EXPECT_TRUE(d.Valider());
    EXPECT_EQ(d.Police.Angle, 30);
    EXPECT_EQ(d.Police.Haut, 200);
}

TEST_F(Polices, UnPetitPasDeGrilleNeBloquePasLApercu) {
    TDlgPolice d(nullptr, clBtnFace, 5);
    d.Police = {"Arial", 300, 0, 0, 0};
    d.Preparer();
    // Ten notches of -120, one standard wheel step each, push well past the lower end; the step
    // stops at 2 and the preview is still drawn.
    for (int i = 0; i < 10; ++i) {
        QWheelEvent molette(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(d.PanImage, &molette);
    }
    EXPECT_EQ(d.Apercu_Pas, 2);
    EXPECT_FALSE(d.Apercu().isNull());
    const QImage& image = d.Apercu();
    // No grid dot: the corner keeps the background.
    EXPECT_EQ(image.pixelColor(0, 0), d.Apercu().pixelColor(1, 1));
}

TEST_F(Polices, PoliceTourneeDUnQuartDeTour) {
    TFont90 f("Arial", platform::fsBold | platform::fsUnderline, 14, 0xFF);
    // The orientation is in tenths of a degree: 900 is a quarter turn.
    EXPECT_EQ(f.Orientation, 900);
    EXPECT_EQ(f.pixelSize(), 14);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.italic());
    EXPECT_EQ(f.Color, 0xFF);
}
