/*
 * Drives the colour panel through its modal dialog, accepted in one test and closed in another,
 * and checks the panel's colour, its change signal and the file of custom colours. That file fills
 * the dialog's custom slots and is written again when the dialog ends, even on a cancel. Colours
 * are integers with red in the low byte, so 0x0000FF is red.
 */
#include "foundation/ui/colour_panel.h"

#include "tests/support/test_support.h"
#include "tests/support/ui/ui_util.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace foundation;

namespace {

std::string Contenu(const std::string& chemin) {
    // Binary mode keeps the \r\n that the checks compare; a file that cannot be opened gives an
    // empty string.
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Couleurs : testing::Test {
    Couleurs() { DefinirCheminCouleursPerso(dossier.Fichier("CouleurPerso.ini")); }
    // Runs before dossier is destroyed, so the shared path first stops pointing into the temporary
    // folder.
    ~Couleurs() override { DefinirCheminCouleursPerso(""); }
    test_support::DossierTemporaire dossier;
};

} // namespace

TEST_F(Couleurs, AccepterEcritSeizeCles) {
    TColorPanel panneau;
    panneau.SetColor(0x0000FF);
    QSignalSpy changements(&panneau, &TColorPanel::OnChange);
    // Set up before the click, because the click does not return until the modal dialog ends.
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->currentColor(), QColor(255, 0, 0));
        QColorDialog::setCustomColor(2, QColor(0x10, 0x20, 0x30));
        d->setCurrentColor(QColor(0, 255, 0));
        d->accept();
    });
    QTest::mouseClick(&panneau, Qt::LeftButton);
    EXPECT_EQ(panneau.Color(), 0x00FF00);
    EXPECT_EQ(changements.count(), 1);
    const std::string fichier = Contenu(CheminCouleursPerso());
    // Slot 2 takes letter C, and red 10, green 20, blue 30 is written as 302010. Slots left unset
    // are written as ffffffff.
    EXPECT_NE(fichier.find("nColor2=ColorC=302010\r\n"), std::string::npos) << fichier;
    EXPECT_NE(fichier.find("nColor0=ColorA=ffffffff\r\n"), std::string::npos);
    EXPECT_NE(fichier.find("nColor15=ColorP=ffffffff\r\n"), std::string::npos);
}

TEST_F(Couleurs, AnnulerNeChangeRien) {
    {
        std::ofstream(CheminCouleursPerso(), std::ios::binary)
            << "[ColorPerso]\r\nnColor3=ColorD=00ff00\r\n";
    }
    TColorPanel panneau;
    panneau.SetColor(0x123456);
    QSignalSpy changements(&panneau, &TColorPanel::OnChange);
    ui_test::QuandModal([](QWidget* w) {
        // The file's one entry fills the slot its letter names.
        EXPECT_EQ(QColorDialog::customColor(3), QColor(0, 255, 0));
        EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::white));
        w->close();
    });
    panneau.Cliquer();
    EXPECT_EQ(panneau.Color(), 0x123456);
    EXPECT_EQ(changements.count(), 0);
    // The same entry written back, under the key of its place in the list.
    EXPECT_EQ(Contenu(CheminCouleursPerso()),
              "[ColorPerso]\r\nnColor3=ColorD=00ff00\r\nnColor0=ColorD=00ff00\r\n");
}

TEST(CouleursQt, Conversions) {
    EXPECT_EQ(VersQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(DeQColor(QColor(1, 2, 3)), 0x030201);
    EXPECT_EQ(VersQColor(clBtnFace), QApplication::palette().color(QPalette::Button));
}
