/*
 * Checks the floating coordinates window: its look, the keys it hands on and the position it
 * keeps. Keys typed in it go to the board window returned by the function given to
 * DefinirFenetreVardoActive, as a key with its modifiers and, when there is one, as a character.
 * The position comes from an ini file at the first showing, and the last one is back in that file
 * once the window is destroyed.
 */
#include "foundation/ui/coordinates_window.h"

#include "platform/ini_file.h"

#include "tests/support/test_support.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// A board window that records the keys it gets and changes one of them.
class FenetreVardoTemoin : public IFenetreVardo {
public:
    void FormKeyDown(QObject* sender, int& key, platform::TShiftState shift) override {
        expediteur = sender;
        // The modifier keys come as keys of their own too.
        if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt) {
            ++modificateurs;
            return;
        }
        // Recorded before the change below, so touches keeps Key_Q although the caller gets 0 back
        // through the reference.
        touches.push_back({key, shift});
        if (key == Qt::Key_Q)
            key = 0;
    }
    // Characters are kept apart from keys, since a key such as Left brings none.
    void FormKeyPress(QObject*, char32_t& key) override { caracteres.push_back(key); }
    struct Touche {
        int key;
        platform::TShiftState shift;
        bool operator==(const Touche&) const = default;
    };
    QObject* expediteur = nullptr;
    int modificateurs = 0;
    std::vector<Touche> touches;
    std::u32string caracteres;
};

class OutilCoordonnees : public ::testing::Test {
protected:
    // A test's function captures a local board by reference, so it must not stay registered for
    // the next test.
    void TearDown() override { DefinirFenetreVardoActive({}); }
    test_support::DossierTemporaire dossier;
};

} // namespace

TEST_F(OutilCoordonnees, Fenetre) {
    TToolW w;
    EXPECT_EQ(w.objectName(), "ToolW");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Coordonnées"));
    EXPECT_EQ(w.size(), QSize(170, 168));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt::Tool is made of several bits, some of them shared with a plain dialog, so only comparing
    // the whole mask identifies it.
    EXPECT_EQ(w.windowFlags() & Qt::Tool, Qt::Tool);
    struct Panneau {
        const char* nom;
        const char* texte;
        const char* bulle;
    };
    for (const Panneau& p :
         {Panneau{"Panel1X", "X", "Changer: Touche O"},
          Panneau{"Panel1Y", "Y", "Changer: Touche O"},
          Panneau{"Panel2X", "X", "Changer: Touche Q"},
          Panneau{"Panel2Y", "Y", "Changer: Touche Q"}, Panneau{"Panel3X", "X", ""},
          Panneau{"Panel3Y", "Y", ""}, Panneau{"PanGrilleF", "Grille fixe/flottante", ""},
          Panneau{"PanGrilleV", "Grille", ""}, Panneau{"PanAccro", "Accrochage", ""},
          Panneau{"PanInfo", "-", ""}}) {
        auto* l = w.findChild<QLabel*>(p.nom);
        ASSERT_NE(l, nullptr) << p.nom;
        EXPECT_EQ(l->text().toStdString(), p.texte) << p.nom;
        EXPECT_EQ(l->toolTip().toStdString(), p.bulle) << p.nom;
    }
    for (const char* image : {"Image1", "Image2", "Image3"})
        EXPECT_NE(w.findChild<QLabel*>(image), nullptr);
    // Setting KV_CAPTURES to a folder saves the picture there to be looked at; no check depends on
    // it.
    if (const char* copie = std::getenv("KV_CAPTURES"))
        w.grab().save(QString(copie) + "/coordonnees.png");
}

TEST_F(OutilCoordonnees, TouchesVersLaFenetreVardoActive) {
    TToolW w;
    w.show();
    // No board open: the keys go nowhere.
    QTest::keyClick(&w, Qt::Key_O);

    FenetreVardoTemoin vardo;
    DefinirFenetreVardoActive([&vardo]() -> IFenetreVardo* { return &vardo; });
    QTest::keyClick(&w, Qt::Key_O);
    QTest::keyClick(&w, Qt::Key_Q, Qt::ShiftModifier);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(vardo.expediteur, &w);
    using T = FenetreVardoTemoin::Touche;
    EXPECT_EQ(vardo.touches, (std::vector<T>{{Qt::Key_O, 0},
                                             {Qt::Key_Q, platform::ssShift},
                                             {Qt::Key_Escape, 0},
                                             {Qt::Key_Left, platform::ssCtrl | platform::ssAlt}}));
    // The q arrives although its key was set to 0, Escape gives \x1b and Left gives no character.
    EXPECT_EQ(vardo.caracteres, U"oq\x1b");
    // Shift comes once with Q, then Ctrl and Alt once each with Left.
    EXPECT_EQ(vardo.modificateurs, 3);
}

TEST_F(OutilCoordonnees, PositionGardeeDansLeFichierDesDialogues) {
    const std::string chemin = dossier.Fichier("korvalin_dlg.ini");
    {
        platform::IniFile ini(chemin);
        ini.WriteInteger("ToolW", "Left", 120);
        ini.WriteInteger("ToolW", "Top", 80);
        ini.UpdateFile();
    }
    {
        // The block destroys the window before the file is read again below, so the last position
        // has been saved by then.
        TToolW w(chemin);
        EXPECT_TRUE(w.FirstShow);
        w.show();
        EXPECT_FALSE(w.FirstShow);
        EXPECT_EQ(w.pos(), QPoint(120, 80));
        w.hide();
        w.move(200, 150);
        w.show();
        EXPECT_EQ(w.pos(), QPoint(200, 150)); // later showings keep the position
    }
    const platform::IniFile ini(chemin);
    EXPECT_EQ(ini.ReadInteger("ToolW", "Left", 0), 200);
    EXPECT_EQ(ini.ReadInteger("ToolW", "Top", 0), 150);
    EXPECT_FALSE(ini.ValueExists("ToolW", "Width"));
}
