// The footprint window's background image: the dialog on the window (a
// scan saved beside the footprint, Cancel giving the image back, the held
// button, the kept proportions), the options remembering it for the file
// closed last, and the picture drawn behind the footprint.
#include "footprint/editor/background_dialog.h"
#include "foundation/report_page.h"
#include "foundation/ui/page_control.h"
#include "frame_fixture.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <fstream>

namespace rividuzov_test {
namespace {

class ImageFond : public FixtureCadre {
protected:
    // SANE with its "test" backend alone.
    test_support::VariableTemporaire sane{"SANE_CONFIG_DIR", tmp.Fichier("sane")};
    std::string image;
    footprint::TChild* c = nullptr;

    void SetUp() override {
        FixtureCadre::SetUp();
        fs::create_directories(tmp.Fichier("sane"));
        std::ofstream(tmp.Fichier("sane/dll.conf")) << "test\n";
        // A green picture of 200 x 100 pixels.
        image = tmp.Fichier("empreintes/fond.bmp");
        platform::TBitmap pixels(200, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.SetPixel(x, y, 0x00FF00);
        platform::Picture::DepuisPixels(platform::TypeImage::Bitmap, pixels).SaveToFile(image);
        CreerCadre();
        c = frame->CreerFenetre(1, Empreintes() + "SO8.cps");
        ASSERT_NE(c, nullptr);
    }

    // The window's image: 40 x 20 mm at (10 mm, 5 mm), shown.
    void PoserImage() {
        model::TImageFond& im = *c->ImageFond;
        im.Fichier = image;
        im.ChargerFichier(false);
        im.Left = 1000;
        im.Top = 500;
        im.Width = 4000;
        im.Height = 2000;
        im.Visible = true;
        im.Prop_Garder = false;
    }
};

TEST_F(ImageFond, AScanWithoutFileIsSavedBesideTheFootprint) {
    footprint::TDlg14 dlg(*c);
    dlg.show();
    ASSERT_GT(dlg.CBTwain->count(), 0);
    dlg.DemanderReglage = [](foundation::TReglageScan& r) {
        r.Resolution = 75;
        return true;
    };
    dlg.Scanner();
    const std::string cible = Empreintes() + "SO8.bmp";
    EXPECT_EQ(dlg.EditF->text().toStdString(), cible);
    ASSERT_TRUE(fs::is_regular_file(cible));
    platform::Picture lue;
    lue.LoadFromFile(cible);
    ASSERT_GT(lue.Width(), 0);
    EXPECT_EQ(c->ImageFond->Width, std::lround(lue.Width() * 2540.0 / 75));
    EXPECT_EQ(c->ImageFond->Height, std::lround(lue.Height() * 2540.0 / 75));
    EXPECT_EQ(c->ImageFond->Fichier, cible);
    EXPECT_TRUE(dlg.CB1->isChecked());
}

// Cancel after moving, resizing and loading another picture gives back the
// image's record byte for byte (sizes not taken again from the picture),
// and leaves the footprint unmodified; OK marks it modified.
TEST_F(ImageFond, CancelGivesBackTheImageAndOkMarksModified) {
    PoserImage();
    const std::string avant = c->ImageFond->EcrireFichier();
    ui_test::QuandModal([this, avant](QWidget* w) {
        auto* d = dynamic_cast<footprint::TDlg14*>(w);
        ASSERT_NE(d, nullptr);
        for (int tag : {4, 8, 12, 16})
            QTest::mouseClick(d->SB[tag], Qt::LeftButton);
        d->EditF->setText(QString::fromStdString(image));
        d->ChargerImage(true);
        d->AppliquerSaisie();
        EXPECT_NE(c->ImageFond->EcrireFichier(), avant);
        QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
    });
    frame->Item(64, "MenuEditionClick")->trigger();
    EXPECT_EQ(c->ImageFond->EcrireFichier(), avant);
    EXPECT_TRUE(c->ImageFond->FichierValide);
    EXPECT_FALSE(c->Dirty);

    ui_test::QuandModal([](QWidget* w) {
        auto* d = dynamic_cast<footprint::TDlg14*>(w);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->SB[3], Qt::LeftButton);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    frame->Item(64, "MenuEditionClick")->trigger();
    EXPECT_EQ(c->ImageFond->Left, 1005);
    EXPECT_TRUE(c->Dirty);
}

TEST_F(ImageFond, HeldButtonWidensAboutTenMillimetresASecond) {
    PoserImage();
    footprint::TDlg14 dlg(*c);
    dlg.show();
    QTest::mousePress(dlg.SB[12], Qt::LeftButton);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000)
        QTest::qWait(10);
    QTest::mouseRelease(dlg.SB[12], Qt::LeftButton);
    // One step of 1 mm per 100 ms and the click: about 10 mm (a loaded
    // machine may give a few ticks less, never more).
    const int32_t elargi = c->ImageFond->Width - 4000;
    EXPECT_GE(elargi, 500);
    EXPECT_LE(elargi, 1100);
}

TEST_F(ImageFond, KeptProportionsFollowTheWidth) {
    PoserImage();
    footprint::TDlg14 dlg(*c);
    dlg.show();
    EXPECT_DOUBLE_EQ(dlg.PropOrigine, 2.0);
    dlg.CBProp->setChecked(true);
    QTest::mouseClick(dlg.SB[12], Qt::LeftButton);
    EXPECT_EQ(c->ImageFond->Width, 4100);
    EXPECT_EQ(c->ImageFond->Height, 2050);
    EXPECT_EQ(dlg.PanTaille1->text(), "41 x 20.5 mm");
}

// The options remember the image of the footprint closed last; the next
// window of that file shows it, another file does not, and a picture gone
// meanwhile is reported and hidden.
TEST_F(ImageFond, TheOptionsRememberTheImageOfTheFileClosedLast) {
    const std::string so8 = Empreintes() + "SO8.cps";
    EcrireEmpreinte(so8);
    c->FileName = so8;
    PoserImage();
    c->Redessiner();
    c->resize(400, 300);
    // The picture is drawn behind the footprint: green where it lies.
    const platform::TPoint coin = document::CircuitVersEcran(c->Vue, {1000 + 200, 500 + 200});
    EXPECT_EQ(c->Image().pixelColor(coin.X, coin.Y), QColor(0, 255, 0));
    const std::string ligne = c->ImageFond->EcrireFichier();
    c->parentWidget()->close();
    Evenements();
    EXPECT_EQ(footprint::OptionCourante().ImageFond.FileName, so8);
    EXPECT_EQ(footprint::OptionCourante().ImageFond.Parametre, ligne);

    footprint::TChild* relu = frame->CreerFenetre(2, so8);
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->ImageFond->EcrireFichier(), ligne);
    EXPECT_TRUE(relu->ImageFond->FichierValide);
    footprint::TChild* autre = frame->CreerFenetre(1, Empreintes() + "DIL8.cps");
    EXPECT_FALSE(autre->ImageFond->Visible);

    relu->parentWidget()->close();
    Evenements();
    fs::remove(image);
    foundation::HTMLJournal().DefinirDossierJournal(tmp.Fichier("journal/"));
    footprint::TChild* sansImage = frame->CreerFenetre(2, so8);
    EXPECT_FALSE(sansImage->ImageFond->Visible);
    const std::string page = foundation::HTMLJournal().OctetsPage();
    EXPECT_NE(page.find(foundation::TexteHTML("Vérification de l'image d'arrière plan")),
              std::string::npos);
    EXPECT_NE(page.find(foundation::TexteHTML(image + ": Ce fichier est introuvable")),
              std::string::npos);
}

} // namespace
} // namespace rividuzov_test
