// Vire's window on a library written by the tests in a temporary home: the
// first start's geometry, the folder list without hidden folders, the
// footprint read and its name on the clipboard, the pane and grid toggles,
// the options dialog whose Cancel changes nothing, and the geometry kept.
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/version.h"
#include "model/component.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "tests/support/footprint_files.h"
#include "tests/support/test_support.h"
#include "viewers/vire/child.h"
#include "viewers/vire/dial_option.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using viewers::vire::TChild;
using viewers::vire::TDlgOption;
using viewers::vire::TOption;

// Each test gets its own home, configuration and data folders and a small library of two
// footprints. The executable path, the folder record and Vire's options are shared by the whole
// process, so SetUp gives them known values before a window is made, and TearDown puts the first
// two back.
class FixtureVire : public ::testing::Test {
protected:
    // Must stay the first member: the three variables below call tmp.Fichier in their
    // initialisers, and members are destroyed in reverse order, so the folder outlives them.
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire home{"HOME", tmp.Fichier("home")};
    test_support::VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    test_support::VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("data")};
    // The process-wide values found by SetUp, kept for TearDown.
    std::string ancienExe;
    foundation::TOptionDossier ancienDossier;
    std::string d1;

    void SetUp() override {
        for (const char* d : {"home", "config", "data", "bin"})
            fs::create_directories(tmp.Chemin() / d);
        ancienExe = foundation::CheminExe();
        foundation::DefinirCheminExe(tmp.Fichier("bin/vire"));
        foundation::InitialiserVersion(foundation::TSoft::KV);
        ancienDossier = foundation::OptionDossierCourant();
        // The option record outlives a window, so without this reset a test would start with the
        // options left by the one before.
        viewers::vire::Option() = TOption();
        d1 = tmp.Fichier("lib/D1") + "/";
        // The pad counts differ, 3 here and 2 for the resistor, so the count of 3 tested later can
        // only come from this file.
        Empreinte(d1 + "ic/DIP14.cps", 3);
        Empreinte(d1 + "res/R0805.cps", 2);
        // A hidden folder with content, which the folder list must leave out.
        fs::create_directories(d1 + ".cache/x");
        foundation::TOptionDossier& o = foundation::OptionDossierCourant();
        o.KV_RepZaz1 = d1;
        // D2 is the sub-folder "ic" itself, which holds a file but no folder: choosing D2 gives an
        // empty folder list. D3 stays unset for the "(vide)" hint.
        o.KV_RepZaz2 = d1 + "ic/";
        o.KV_RepZaz3 = "";
        foundation::EcrireOptionDossier();
    }
    void TearDown() override {
        foundation::OptionDossierCourant() = ancienDossier;
        foundation::DefinirCheminExe(ancienExe);
    }
    static void Empreinte(const std::string& chemin, int n) {
        fs::create_directories(fs::path(chemin).parent_path());
        test_support::EcrireEmpreinteEnLigne(chemin, "U", n);
    }
    static std::string FichierOptions() {
        return foundation::NomFichierIni(foundation::kIniOptions);
    }
    // A failed ASSERT returns from this helper only, not from the test that called it. Asking for
    // exactly one item keeps items[0] in range.
    static void Choisir(QListWidget* l, const QString& texte) {
        const auto items = l->findItems(texte, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << texte.toStdString();
        l->setCurrentItem(items[0]);
    }
    static QStringList Lignes(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // The footprint DIP14 of D1's folder "ic" shown.
    static void MontrerDIP14(TChild& v) {
        // Choosing a row from code emits no click signal, so each handler is called by hand. The
        // folder comes first because its click fills the list in which DIP14 is then looked up.
        Choisir(v.LBDir, "ic");
        v.LBDirClick();
        Choisir(v.FLB, "DIP14");
        v.FLBClick();
    }
    // Pixels of the colour in the drawing.
    static int Pixels(TChild& v, platform::TColor couleur) {
        // repaint() draws at once, where update() would wait for the event loop, so the image read
        // next shows the current state.
        v.SBP->viewport()->repaint();
        const QImage& i = v.SBP->Image();
        // A TColor holds red in its low byte and blue in its third one, the reverse of QRgb:
        // 0x0000FF becomes qRgb(255, 0, 0). The mask in the loop leaves the alpha byte out of the
        // comparison.
        const QRgb c = qRgb(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
        int n = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                n += (i.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
        return n;
    }
};

TEST_F(FixtureVire, PremierDemarrage) {
    // The test is about a first start, so it means nothing if an options file is already there.
    ASSERT_FALSE(platform::FichierExiste(FichierOptions()));
    TChild v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.pos(), QPoint(50, 50));
    EXPECT_EQ(v.size(), QSize(400, 230));
    EXPECT_EQ(v.PanelA->width(), 160);
    EXPECT_EQ(v.PanelB->width(), 120);
    EXPECT_TRUE(v.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(v.GrillePoint);
    EXPECT_FALSE(v.Valide);
    EXPECT_EQ(v.windowTitle(), "Vire une empreinte");
    // The options file is written at once.
    EXPECT_TRUE(platform::FichierExiste(FichierOptions()));
    // Hidden folders never show; an unset folder's hint reads "(vide)".
    EXPECT_EQ(Lignes(v.LBDir), (QStringList{"ic", "res"}));
    EXPECT_EQ(v.SB1->toolTip().toStdString(), d1);
    EXPECT_EQ(v.SB3->toolTip(), "(vide)");
    // Nothing chosen: the red notice only.
    EXPECT_GT(Pixels(v, 0x0000FF), 0);
}

TEST_F(FixtureVire, EmpreinteChoisieEtNomAuPressePapier) {
    TChild v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    MontrerDIP14(v);
    EXPECT_EQ(Lignes(v.FLB), QStringList{"DIP14"});
    EXPECT_TRUE(v.Valide);
    EXPECT_EQ(v.windowTitle(), "Vire une empreinte: DIP14");
    EXPECT_EQ(v.C->LPa.Count(), 3);
    EXPECT_EQ(QApplication::clipboard()->text(), "DIP14");
    // The footprint on the background of the options, its pads in colour.
    const int tous = v.SBP->Image().width() * v.SBP->Image().height();
    // The counts of background and grid pixels are taken from the same drawing; what remains after
    // both is the footprint itself.
    const int fond = Pixels(v, 0xC0C0C0), grille = Pixels(v, 0x808080);
    EXPECT_GT(fond, tous / 2);
    EXPECT_GT(grille, 0);
    EXPECT_GT(tous - fond - grille, 1000);
    // A file gone since the list was made: the drawing stays, the name still
    // goes to the clipboard.
    fs::remove(d1 + "ic/DIP14.cps");
    // Emptied first, so that the name found below can only have been put there by the second
    // click.
    QApplication::clipboard()->clear();
    v.FLBClick();
    EXPECT_EQ(v.C->LPa.Count(), 3);
    EXPECT_EQ(QApplication::clipboard()->text(), "DIP14");
    // The buttons change the folder; the file list keeps its content.
    v.SB2->click();
    EXPECT_EQ(Lignes(v.LBDir), QStringList{});
    EXPECT_EQ(Lignes(v.FLB), QStringList{"DIP14"});
}

TEST_F(FixtureVire, ClicsSurLeDessin) {
    TChild v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    MontrerDIP14(v);
    // The clicks go to the viewport, the widget inside the scroll area that receives the mouse
    // events of the drawing.
    QWidget* zone = v.SBP->viewport();
    // Right: dots, then lines (many more grid pixels), then dots again.
    const int points = Pixels(v, 0x808080);
    QTest::mouseClick(zone, Qt::RightButton);
    EXPECT_FALSE(v.GrillePoint);
    // The same colour is counted in both modes, so the difference comes from the shape of the grid
    // alone.
    const int lignes = Pixels(v, 0x808080);
    EXPECT_GT(points, 0);
    EXPECT_GT(lignes, 3 * points);
    QTest::mouseClick(zone, Qt::RightButton);
    EXPECT_TRUE(v.GrillePoint);
    EXPECT_EQ(Pixels(v, 0x808080), points);
    // Left: the drawing alone over the whole width, then the panes again
    // with the drawing pane's previous width.
    QTest::mouseClick(zone, Qt::LeftButton);
    EXPECT_FALSE(v.PanelB->isVisible());
    EXPECT_FALSE(v.PanelC->isVisible());
    // With the two other panes hidden the drawing pane takes the whole width; the second click
    // must bring back 160 and 120, not an even share.
    EXPECT_EQ(v.PanelA->width(), v.width());
    QTest::mouseClick(zone, Qt::LeftButton);
    EXPECT_TRUE(v.PanelB->isVisible());
    EXPECT_TRUE(v.PanelC->isVisible());
    EXPECT_EQ(v.PanelA->width(), 160);
    EXPECT_EQ(v.PanelB->width(), 120);
}

TEST_F(FixtureVire, GeometrieGardee) {
    {
        // The inner block ends the first window before the file is read and before a second window
        // opens on it.
        TChild v;
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        v.move(80, 90);
        v.resize(500, 300);
        // QSplitter shares any surplus or shortfall among its panes, so the sum matters: 200 + 150
        // + 144 = 494 leaves 6 of the 500 pixels for the handles.
        v.Splitter->setSizes({200, 150, 144});
        // Lets the event loop deliver the move and resize events before the window goes.
        QTest::qWait(20);
    }
    const platform::IniFile ini(FichierOptions());
    EXPECT_EQ(ini.ReadInteger("Preference", "X", 0), 80);
    EXPECT_EQ(ini.ReadInteger("Preference", "Y", 0), 90);
    EXPECT_EQ(ini.ReadInteger("Preference", "W", 0), 500);
    EXPECT_EQ(ini.ReadInteger("Preference", "H", 0), 300);
    EXPECT_EQ(ini.ReadInteger("Preference", "A", 0), 200);
    EXPECT_EQ(ini.ReadInteger("Preference", "B", 0), 150);
    // Back to the defaults in memory, so the 500 x 300 of the second window can only come from the
    // file.
    viewers::vire::Option() = TOption();
    TChild v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.size(), QSize(500, 300));
    EXPECT_EQ(v.PanelA->width(), 200);
}

TEST_F(FixtureVire, InitialiserPuisAnnulerNeChangeRien) {
    TOption o;
    // Entry 0 keeps its fixed value, otherwise the record read back would differ from o. The five
    // others are unlike any default, so a change shows.
    o.Couleur = {0xC0C0C0, 1, 2, 3, 4, 5};
    o.StayOnTop = false;
    viewers::vire::EcrireOptions(o, FichierOptions());
    // The raw bytes are kept, so that even a rewrite with other spacing or key order would count
    // as a change after Cancel.
    const std::string avant = platform::LireOctetsFichier(FichierOptions());
    TChild v;
    ASSERT_EQ(viewers::vire::Option(), o);
    const auto dialogue = [&](auto action) {
        // SB4Click does not return while the modal dialog is open, so the clicks are queued
        // beforehand and run inside the dialog's own event loop. The captures by reference hold
        // because SB4Click returns before this lambda does.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TDlgOption*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // Button2 puts the default colours into the panels. The record o holds no 0xFF00FF, so
            // that value can only come from this reset.
            d->Button2->click();
            EXPECT_EQ(d->ColorPanel[0]->Color(), 0xC0C0C0);
            EXPECT_EQ(d->ColorPanel[2]->Color(), 0xFF00FF);
            action(*d);
        });
        v.SB4Click();
    };
    // Cancel after the reset: neither the record, the file nor the window flag may move.
    dialogue([](TDlgOption& d) { d.BitBtn2->click(); });
    EXPECT_EQ(viewers::vire::Option(), o);
    EXPECT_EQ(platform::LireOctetsFichier(FichierOptions()), avant);
    EXPECT_FALSE(v.windowFlags() & Qt::WindowStaysOnTopHint);
    // OK applies what the dialog shows: the default colours and the boxes.
    dialogue([](TDlgOption& d) {
        d.CB1->setChecked(true);
        d.BitBtn1->click();
    });
    EXPECT_EQ(viewers::vire::Option().Couleur, TOption().Couleur);
    EXPECT_TRUE(viewers::vire::Option().StayOnTop);
    // The dialog does not edit the geometry, so OK must leave it as it was.
    EXPECT_EQ(viewers::vire::Option().Look, o.Look);
    EXPECT_TRUE(v.windowFlags() & Qt::WindowStaysOnTopHint);
    const platform::IniFile ini(FichierOptions());
    EXPECT_EQ(ini.ReadInteger("Couleur", "ncolor1", 0), 0xC0C0C0);
    EXPECT_TRUE(ini.ReadBool("Preference", "stayon", false));
}

TEST_F(FixtureVire, DossiersDuDialogueEnMinuscules) {
    TOption o;
    // The dialog is built on its own, without a window. The capitals of the first folder show that
    // the label is put in lower case; the empty second one leaves the bare prefix.
    TDlgOption d(nullptr, o, TOption(), FichierOptions(), {"/Lib/MAJ/", "", "/b/"});
    EXPECT_EQ(d.LZaz1->text(), "D1: /lib/maj/");
    EXPECT_EQ(d.LZaz2->text(), "D2: ");
    EXPECT_EQ(d.LZaz3->text(), "D3: /b/");
    // The boxes follow the option record given to the dialog, here the defaults.
    EXPECT_TRUE(d.CB1->isChecked());
    EXPECT_TRUE(d.CB4->isChecked());
    EXPECT_FALSE(d.CB3->isChecked());
}

} // namespace
