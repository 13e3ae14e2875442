/*
 * Drives the background image dialog and checks the image object held by the board after each
 * action. The dialog changes that object while it is open, so a nudge shows in it at once and
 * cancelling has to put the former state back. For scanning, functions set on the dialog replace
 * the settings question and, in one test, the scan itself, so that path runs without a user.
 * Positions and sizes are in hundredths of a millimetre.
 */
#include "board/dialogs/background_dialog.h"
#include "foundation/files_folders.h"
#include "foundation/ui/number_entry.h"
#include "model/background_image.h"
#include "model/board_declarations.h"
#include "model/board_document.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "tests/support/ui/dialogs_fixture.h"

#include "tests/support/escape_wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace dialogs_test;
using dialogs::TDlg120;
using ui_test::EnregistreurMessages;

class Dlg120 : public FixtureDialogues {
protected:
    // SANE with its "test" backend alone (SANE starts once per run).
    test_support::VariableTemporaire sane{"SANE_CONFIG_DIR", tmp.Fichier("sane")};
    model::TVardo vd{model::TCVis{}};
    std::string image1, image2;
    void SetUp() override {
        FixtureDialogues::SetUp();
        // The environment variable already points to this folder, which must hold dll.conf before
        // SANE first starts.
        fs::create_directories(tmp.Fichier("sane"));
        std::ofstream(tmp.Fichier("sane/dll.conf")) << "test\n";
        image1 = tmp.Fichier("fond1.bmp");
        image2 = tmp.Fichier("fond2.bmp");
        platform::Picture::DepuisPixels(platform::TypeImage::Bitmap, platform::TBitmap(200, 100))
            .SaveToFile(image1);
        platform::Picture::DepuisPixels(platform::TypeImage::Bitmap, platform::TBitmap(50, 100))
            .SaveToFile(image2);
        model::TImageFond& im = *vd.Dive.ImageFond;
        im.Fichier = image1;
        im.ChargerFichier(false);
        // Position and size are set after loading, so the tests start from these values whatever
        // the load stored. 8000 by 4000 keeps the 2 to 1 ratio of the bitmap.
        im.Left = 1000;
        im.Top = 2000;
        im.Width = 8000;
        im.Height = 4000;
        im.Visible = true;
        im.Prop_Garder = false;
    }
    std::unique_ptr<TDlg120> Ouvrir() {
        // Unlike exec, show returns at once, so the test can go on clicking while the dialog is
        // open.
        auto dlg = std::make_unique<TDlg120>(vd);
        dlg->show();
        return dlg;
    }
    model::TImageFond& Im() { return *vd.Dive.ImageFond; }
};

// Cancel, Escape and the window's close all give the image back as shown.
TEST_F(Dlg120, CancelRestoresTheImageAsShown) {
    // The text the image would be saved as serves as a snapshot, so one comparison covers
    // everything written there. It is taken once, before the loop: each closing must bring the
    // image back to the same starting point for the next.
    const std::string avant = Im().EcrireFichier();
    const std::vector<std::pair<const char*, std::function<void(TDlg120&)>>> fermetures{
        {"Annuler", [](TDlg120& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); }},
        {"Echap", [](TDlg120& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Fermeture", [](TDlg120& d) { d.close(); }},
    };
    for (const auto& [nom, fermer] : fermetures) {
        SCOPED_TRACE(nom);
        auto dlg = Ouvrir();
        for (int tag : {4, 8, 12, 16})
            QTest::mouseClick(dlg->SB[tag], Qt::LeftButton);
        dlg->CBProp->setChecked(true);
        dlg->CB1->setChecked(false);
        dlg->EditF->setText(QString::fromStdString(image2));
        dlg->ChargerImage(true);
        dlg->AppliquerSaisie();
        // Without this check, a dialog that changed nothing would pass as well.
        EXPECT_NE(Im().EcrireFichier(), avant);
        fermer(*dlg);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(Im().EcrireFichier(), avant);
        EXPECT_TRUE(Im().FichierValide);
    }
}

TEST_F(Dlg120, WidthNudgeKeepsTheProportions) {
    auto dlg = Ouvrir();
    EXPECT_DOUBLE_EQ(dlg->PropOrigine, 2.0);
    dlg->CBProp->setChecked(true);
    const int32_t h = Im().Height;
    // One click adds 100, or 1 mm, to the width: 8000 becomes 8100. With the ratio of 2 kept, the
    // height goes from 4000 to 4050, a step of 50, which SN4 shows as 40.5 mm.
    QTest::mouseClick(dlg->SB[12], Qt::LeftButton);
    EXPECT_EQ(Im().Width, 8100);
    EXPECT_EQ(Im().Height, 8100 / 2);
    EXPECT_EQ(Im().Height - h, std::lround(100 / dlg->PropOrigine));
    EXPECT_DOUBLE_EQ(dlg->SN4->ValeurR(), 40.5);
}

TEST_F(Dlg120, AHeldNudgeRepeatsWithTheTimer) {
    auto dlg = Ouvrir();
    QTest::mousePress(dlg->SB[4], Qt::LeftButton);
    EXPECT_TRUE(dlg->Timer1->isActive());
    EXPECT_EQ(dlg->Timer1->interval(), 100);
    // The timeout signal is fired by name instead of waiting for the clock, so the number of
    // repeats is exact.
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(dlg->Timer1, "timeout");
    QTest::mouseRelease(dlg->SB[4], Qt::LeftButton);
    EXPECT_FALSE(dlg->Timer1->isActive());
    // Three repeats and the click itself.
    EXPECT_EQ(Im().Left, 1000 + 4 * 100);
}

TEST_F(Dlg120, OkWithoutFileSaysSo) {
    auto dlg = Ouvrir();
    QTest::mouseClick(dlg->SBtn4, Qt::LeftButton);
    // Created after the click on SBtn4, so the count covers the OK button alone.
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Aucune image d'arrière plan n'est donc définie.");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(Dlg120, UnsavedBoardScansIntoThePrivateTemporaryFolder) {
    vd.FileName = "";
    auto dlg = Ouvrir();
    ASSERT_GT(dlg->CBTwain->count(), 0);
    dlg->EditF->clear();
    dlg->DemanderReglage = [](foundation::TReglageScan& r) {
        r.Resolution = 75;
        return true;
    };
    EnregistreurMessages messages;
    dlg->Scanner();
    EXPECT_TRUE(messages.messages.empty());
    const std::string cible = dlg->EditF->text().toStdString();
    // Appending a name and taking its parent drops a trailing separator, so both folders compare
    // in the same form.
    EXPECT_EQ(fs::path(cible).parent_path(),
              (fs::path(foundation::DossierTemp()) / "x").parent_path());
    platform::Picture lue;
    lue.LoadFromFile(cible);
    // An inch is 2540 units, so 75 pixels at 75 dots per inch give 2540, or 25.4 mm. The pixel
    // counts come from the file just written.
    EXPECT_EQ(Im().Width, std::lround(lue.Width() * 2540.0 / 75));
    EXPECT_EQ(Im().Height, std::lround(lue.Height() * 2540.0 / 75));
    EXPECT_TRUE(dlg->CB1->isChecked());
    fs::remove(cible);
}

// Escape during the scan (the scanner unit's own tests cancel SANE's test
// device; cancelling that device under Qt can leave the loader locked, so
// the dialog is given a scan that is cancelled): no file, and the board's
// picture keeps its file and size.
TEST_F(Dlg120, EscapeWhileScanningLeavesNoFileAndTheImageAsItWas) {
    auto dlg = Ouvrir();
    const std::string cible = tmp.Fichier("scan.bmp");
    dlg->EditF->setText(QString::fromStdString(cible));
    dlg->DemanderReglage = [](foundation::TReglageScan&) { return true; };
    int appels = 0;
    dlg->Numeriser = [&](const foundation::TReglageScan&, const std::string& f,
                         platform::Picture&) {
        ++appels;
        EXPECT_EQ(f, cible);
        return false;
    };
    EnregistreurMessages messages;
    dlg->Scanner();
    // The count proves that the scan was reached, so the unchanged image is not due to an earlier
    // exit from Scanner.
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(fs::exists(cible));
    EXPECT_EQ(vd.Dive.ImageFond->Fichier, image1);
    EXPECT_EQ(vd.Dive.ImageFond->Width, 8000);
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
