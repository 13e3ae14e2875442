/*
 * Checks how dialog settings become ini text and come back: numbers, list indexes, window
 * placement, single values and fonts. Placement is tested on ini data in memory, single values
 * through a real file in a temporary folder. Missing or damaged entries must yield a default,
 * while a write that fails must raise an exception.
 */
#include "foundation/dialog_state.h"

#include "foundation/errors.h"

#include "platform/ini_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace foundation;

TEST(EtatDialogue, Reels) {
    EXPECT_EQ(TexteReelDlg(2.5), "2.5");
    EXPECT_EQ(TexteReelDlg(0.1), "0.1");
    // Negative zero loses its sign, so "-0" is never stored.
    EXPECT_EQ(TexteReelDlg(-0.0), "0");
    EXPECT_EQ(TexteReelDlg(3), "3");
    // Both comma and point are read as the decimal mark, while writing uses the point.
    EXPECT_EQ(ReelDlg("2,5"), 2.5);
    EXPECT_EQ(ReelDlg("2.5"), 2.5);
    EXPECT_EQ(ReelDlg("abc"), std::nullopt);
}

TEST(EtatDialogue, IndexEtCles) {
    EXPECT_EQ(CleCaseCochee("CLB1", 3), "CLB13");
    // The accepted range is -1 to count - 1. With a count of 0, even index 0 is refused.
    EXPECT_TRUE(IndexApplicable(-1, 3));
    EXPECT_TRUE(IndexApplicable(2, 3));
    EXPECT_FALSE(IndexApplicable(3, 3));
    EXPECT_FALSE(IndexApplicable(-2, 3));
    EXPECT_FALSE(IndexApplicable(0, 0));
}

TEST(EtatDialogue, Position) {
    const TRectDlg ecran{0, 0, 1000, 800};
    const TRectDlg courant{10, 10, 300, 200};
    struct Cas {
        const char* section;
        TPositionLue attendu;
    };
    platform::IniFile ini;
    ini.LireOctets("[Vide]\r\n"
                   "[Normal]\r\nleft=40\r\ntop=50\r\nwidth=320\r\nheight=240\r\nstate=0\r\n"
                   "[Max]\r\nleft=40\r\nstate=2\r\n"
                   "[Min]\r\nleft=40\r\ntop=50\r\nstate=1\r\n"
                   "[Dehors]\r\nleft=5000\r\ntop=-4000\r\nwidth=320\r\nheight=240\r\n"
                   "[Taille]\r\nleft=0\r\ntop=0\r\nwidth=-3\r\nheight=0\r\n"
                   "[Texte]\r\nleft=abc\r\ntop=20\r\n");
    // A missing or unusable coordinate is centred: (1000 - 300) / 2 = 350 and (800 - 200) / 2 =
    // 300. "Dehors" is off screen, so it is centred with its own size, giving 340 and 280.
    // Missing, zero or negative sizes come from the current rectangle. "Max" keeps that rectangle
    // whole and ignores left=40. "Texte" shows that each coordinate is judged separately.
    const Cas cas[] = {
        {"Vide", {false, {350, 300, 300, 200}}},
        {"Normal", {false, {40, 50, 320, 240}}},
        {"Max", {true, courant}},
        {"Min", {false, {40, 50, 300, 200}}},
        {"Dehors", {false, {340, 280, 320, 240}}},
        {"Taille", {false, {0, 0, 300, 200}}},
        {"Texte", {false, {350, 20, 300, 200}}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(LirePositionIni(ini, c.section, courant, ecran, {ecran}), c.attendu) << c.section;
    platform::IniFile ecrit;
    EcrirePositionIni(ecrit, "Dlg1", {1, 2, 3, 4}, kEtatMaximise);
    EXPECT_EQ(ecrit.Octets(), "[Dlg1]\r\nleft=1\r\ntop=2\r\nwidth=3\r\nheight=4\r\nstate=2\r\n");
}

TEST(EtatDialogue, ValeursIsolees) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("korvalin_dlg.ini");
    EXPECT_FALSE(SectionDlgExiste("Journal", chemin));
    // The file does not exist yet, so the caller's default comes back.
    EXPECT_EQ(LireReelDlg("Journal", chemin, "fzoom", 1.5), 1.5);
    EcrireReelDlg("Journal", chemin, "fzoom", 1.25);
    EcrireEntierDlg("Journal", chemin, "n", -7);
    EcrireBoolDlg("Journal", chemin, "b", true);
    EcrireChaineDlg("Journal", chemin, "t", "Résumé");
    TPolice police{"Courier New", 250, 90, 0xFF, platform::fsItalic};
    EcrirePoliceDlg("Journal", chemin, police);
    EXPECT_TRUE(SectionDlgExiste("Journal", chemin));
    EXPECT_EQ(LireReelDlg("Journal", chemin, "fzoom", 0), 1.25);
    EXPECT_EQ(LireEntierDlg("Journal", chemin, "n", 0), -7);
    EXPECT_TRUE(LireBoolDlg("Journal", chemin, "b", false));
    EXPECT_EQ(LireChaineDlg("Journal", chemin, "t", ""), "Résumé");
    TPolice lue;
    LirePoliceDlg("Journal", chemin, lue);
    EXPECT_EQ(lue, police);
    LirePoliceCleDlg("Journal", chemin, "absente", lue);
    // lue still held the font read just before, so an absent key must overwrite it with the
    // default and not leave it as it was.
    EXPECT_EQ(lue, PoliceDefaut());
    EcrireChaineDlg("Journal", chemin, "abimee", "Arial·x·");
    LirePoliceCleDlg("Journal", chemin, "abimee", lue);
    // A font text with unreadable fields is replaced by the whole default font, not read in part.
    EXPECT_EQ(lue, PoliceDefaut());
    EcrireChaineDlg("Journal", chemin, "virgule", "2,5");
    EXPECT_EQ(LireReelDlg("Journal", chemin, "virgule", 0), 2.5);
    EXPECT_EQ(LireEntierDlg("Journal", chemin, "t", 9), 9); // text in an integer key
}

TEST(EtatDialogue, EcritureImpossible) {
    // No folder can be created under /proc, even by the superuser, so this write fails whatever
    // the rights of the test run.
    EXPECT_THROW(EcrireEntierDlg("Dlg", "/proc/non/korvalin_dlg.ini", "n", 1), EFichier);
}
