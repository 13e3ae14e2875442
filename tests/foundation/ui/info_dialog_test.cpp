/*
 * Covers the information dialog: its header and scrolling credits, the list of folders and system
 * facts, and the support archive of settings files. The fixture redirects the home, settings and
 * archive folders into a temporary folder, and a recording program stands in for xdg-open. A test
 * writes the files it needs, builds the dialog and shows it, then clicks or calls a method. It
 * then compares the labels, the recorded messages, the clipboard or the content of the archive.
 */
#include "foundation/ui/info_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/ui/internet_dialog.h"
#include "foundation/ui/page_control.h"
#include "foundation/version.h"
#include "foundation/zip/zip_pack.h"
#include "tests/support/mail_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/ui_util.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace foundation;
using namespace mail_test;

namespace {

// A distinctive value, so that finding it anywhere in the archive proves that the password got
// through.
constexpr const char* kMotDePasse = "Mot-De-Passe-Secret-42";

// The program's folders inside a temporary folder, and desktop programs
// that only record what they are given.
class Information : public ::testing::Test {
protected:
    // Declared first because the members below build their paths from it: members are initialised
    // in order of declaration and destroyed in reverse.
    test_support::DossierTemporaire tmp;
    VariableTemporaire home{"HOME", tmp.Fichier("home")};
    VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("donnees")};
    VariableTemporaire utilisateur{"USERNAME", std::string("emile")};
    ProgrammeEnregistreur xdgOpen{tmp.Fichier("bin-stub"), "xdg-open"};
    // Read while the fixture is built, before SetUp replaces the program path, so that TearDown
    // can restore the real one.
    std::string ancienExe = CheminExe();
    std::string exe = tmp.Fichier("Zentira/bin/korvalin");
    std::string reglages;

    void SetUp() override {
        InitialiserVersion(TSoft::KV);
        fs::create_directories(fs::path(exe).parent_path());
        std::ofstream(exe) << "#!/bin/sh\n";
        DefinirCheminExe(exe);
        DefinirDossierZip(tmp.Fichier("zip"));
        fs::create_directories(tmp.Fichier("zip"));
        // The folder is asked for once the environment and the program path are in place, so that
        // it is the one the dialog will use.
        reglages = DossierIni(kIniFamille);
        fs::create_directories(reglages);
    }
    void TearDown() override { DefinirCheminExe(ancienExe); }

    // Returned without being shown, so that a test can still set the working file before show().
    std::unique_ptr<TDlgInfo> Dialogue() {
        auto d = std::make_unique<TDlgInfo>(nullptr, "Korvalin", VersionLogiciel(), 1);
        return d;
    }
    // Collects the text lines meant for support, so tests can search them or address them by
    // position.
    static std::vector<std::string> Lignes(const TDlgInfo& d) {
        TStringList l;
        d.ListerInformations(l);
        return l.Lignes();
    }
};

TEST_F(Information, HeaderAndCredits) {
    auto d = Dialogue();
    EXPECT_EQ(d->windowTitle().toStdString(), "Information");
    EXPECT_EQ(d->Label1->text().toStdString(), "Korvalin");
    EXPECT_EQ(d->Label13->text().toStdString(), TexteVersion(VersionLogiciel()));
    EXPECT_EQ(d->Lab36->text().toStdString(),
              "Build: " + VersionFichierExe() + " [ Release/64 bits ]");
    // Only the start is compared, since the date that follows depends on the file.
    EXPECT_EQ(d->Lab37a->text().toStdString().rfind("Date de korvalin: ", 0), 0u);
    EXPECT_EQ(d->Lab37b->text().toStdString(), "Date de sortie: " + VersionLogiciel().DateDeSortie);
    const QStringList& credits = d->SP->Lignes();
    ASSERT_FALSE(credits.isEmpty());
    EXPECT_EQ(credits.front().toStdString(), " -+-+-+- LOGICIEL -+-+-+- ");
    EXPECT_EQ(credits.back().toStdString(), "Le schmilblick avance...");
    EXPECT_TRUE(credits.contains(" -+-+-+- SYSTEME [ SYSTEM ] -+-+-+- "));
    EXPECT_EQ(d->SP->Intervalle(), 20);
}

TEST_F(Information, OnlyTheThirdClickOnTheHeaderNamesTheAuthor) {
    auto d = Dialogue();
    d->show();
    // Size before the clicks. It is also the index of the first line added later.
    const int avant = static_cast<int>(d->SP->Lignes().size());
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseClick(d->PanEnTete, Qt::LeftButton);
        EXPECT_EQ(d->c, i);
        // Clicks 1 and 2 add nothing, the third adds five lines, and clicks 4 and 5 add no more
        // although the counter goes on.
        const int attendu = avant + (i >= 3 ? 5 : 0);
        EXPECT_EQ(static_cast<int>(d->SP->Lignes().size()), attendu) << i;
    }
    EXPECT_EQ(d->SP->Lignes()[avant].toStdString(), "L'auteur de ce logiciel");
    // The size is in UTF-8 bytes, not in characters.
    EXPECT_EQ(d->SP->Lignes()[avant + 2].toStdString().size(), 13u);
}

TEST_F(Information, AClickOnTheCreditsChangesTheirSpeed) {
    auto d = Dialogue();
    d->show();
    QTest::mouseClick(d->SP, Qt::LeftButton);
    // The first click slows the credits from an interval of 20 to 100 and clears the flag; the
    // second restores both.
    EXPECT_EQ(d->SP->Intervalle(), 100);
    EXPECT_FALSE(d->Scroll);
    QTest::mouseClick(d->SP, Qt::LeftButton);
    EXPECT_EQ(d->SP->Intervalle(), 20);
    EXPECT_TRUE(d->Scroll);
}

TEST_F(Information, ScreenLine) {
    EXPECT_EQ(TexteEcran(1920, 1080, 96),
              "Ecran (pixels): 1920  x 1080 pixels, Ecran (dpi): 96dpi");
}

TEST_F(Information, WithoutCommunIniTheLinesSaySo) {
    auto d = Dialogue();
    d->show();
    EXPECT_EQ(d->LabIni3->text().toStdString(), "Fichier absent");
    EXPECT_TRUE(d->Memo1->isHidden());
    const auto l = Lignes(*d);
    // The line is searched for rather than addressed by number, and what follows it is checked
    // relative to it: a blank line, then the system block.
    const auto it = std::find(l.begin(), l.end(), "Fichier commun.ini: Fichier absent");
    ASSERT_NE(it, l.end());
    ASSERT_NE(it + 1, l.end());
    EXPECT_EQ(*(it + 1), "");
    EXPECT_EQ(*(it + 2), "Windows");
    EXPECT_EQ(l.front(), "Korvalin");
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(l[6], "Dossier de l'exécutable: " + exe);
    EXPECT_EQ(l[7], "Fichiers programmes: " + DossierParentExe());
    EXPECT_EQ(l[9], "Fichiers INI du logiciel: " + DossierIni(kIniOptions));
    // The last two lines are the user and the screen. The name comes from the USERNAME variable
    // set by the fixture, and the account kind from the effective user id, so the test passes as
    // root or not.
    EXPECT_EQ(l[l.size() - 2], "Utilisateur:emile ( " +
                                   std::string(::geteuid() == 0 ? "Compte administrateur"
                                                                : "Compte non administrateur") +
                                   " )");
    EXPECT_EQ(l.back().rfind("Ecran (pixels): ", 0), 0u);
}

TEST_F(Information, CommunIniLinesFollowItsName) {
    // Written before the dialog is built, with Windows line ends, which must not appear in the
    // lines listed below.
    std::ofstream(FichierCommunIni()) << "[Info]\r\nnote=essai\r\n";
    auto d = Dialogue();
    d->show();
    EXPECT_EQ(d->LabIni3->text().toStdString(), FichierCommunIni());
    EXPECT_FALSE(d->Memo1->isHidden());
    const auto l = Lignes(*d);
    const auto it = std::find(l.begin(), l.end(), "Fichier commun.ini: " + FichierCommunIni());
    ASSERT_NE(it, l.end());
    // The content of the file comes straight after the line that names it and is closed by a blank
    // line.
    EXPECT_EQ(*(it + 1), "[Info]");
    EXPECT_EQ(*(it + 2), "note=essai");
    EXPECT_EQ(*(it + 3), "");
    EXPECT_NE(d->Memo2->toPlainText().toStdString().find("==========\nKorvalin\n"),
              std::string::npos);
}

TEST_F(Information, TheTreeListsThePagesAndInformationGoesToTheClipboard) {
    auto d = Dialogue();
    d->show();
    ASSERT_EQ(d->TV->topLevelItemCount(), 6);
    EXPECT_EQ(d->TV->topLevelItem(5)->text(0).toStdString(), "Informations SAV");
    // Created before the click: the message box would otherwise open for real and wait for an
    // answer.
    ui_test::EnregistreurMessages messages;
    QTest::mouseClick(d->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Coller maintenant les informations pour le "
                                          "SAV:\rMenu Edition/Coller ou CTRL+V dans tous les "
                                          "logiciels.");
    EXPECT_EQ(messages.messages[0].Type, TTypeMessage::Confirmation);
    const std::string presse = QGuiApplication::clipboard()->text().toStdString();
    // Only the beginning is compared, name then version, because the rest depends on the machine.
    EXPECT_EQ(presse.rfind("Korvalin\n" + TexteVersion(VersionLogiciel()) + "\n", 0), 0u);
}

// Settings files holding an SMTP account, as an older version left them.
void EcrireReglages(const std::string& dossier) {
    // Mixes what must be left out, namely the recipient, the account, the password and the server,
    // with the port, which may stay. The folder passed in already ends with a slash.
    std::ofstream(dossier + "zentira.ini")
        << "[Version]\r\nv=8\r\n[EnvoiMail]\r\nMe=1\r\naTo=client@exemple.fr\r\nSn=Emile\r\n"
           "smtp1=emile.compte\r\nsmtp2="
        << kMotDePasse << "\r\nsmtp3=smtp.secret.example\r\nsmtp4=587\r\n";
    std::ofstream(dossier + "korvalin_option.ini") << "[Preference]\r\nzoom=3\r\n";
    // Sits in the same folder without being a settings file, to show that the archive doesn't take
    // everything it finds.
    std::ofstream(dossier + "notes.txt") << "pas un fichier de réglages";
}

TEST_F(Information, TheSupportArchiveHoldsTheSettingsWithoutSecrets) {
    EcrireReglages(reglages);
    auto d = Dialogue();
    d->show();
    // No working file was given, so there is nothing to include and the box can't be ticked.
    EXPECT_FALSE(d->CBFichier->isEnabled());
    ui_test::EnregistreurMessages messages;
    QTest::mouseClick(d->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(d->FichierZIPIni, "Korvalin_Personnalisation.zip");
    const std::string zip = DossierZip() + "Korvalin_Personnalisation.zip";
    ASSERT_TRUE(fs::exists(zip));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Korvalin_Personnalisation.zip: \rCe fichier ZIP est à envoyer au SAV, par "
              "mail.\r\rIl se trouve dans votre dossier temporaire: \r" +
                  DossierZip() + "\r\rCe dossier va maintenant s'ouvrir dans l'Explorer Windows.");
    // The recording program received the archive folder as its single argument, so no file manager
    // is started.
    EXPECT_EQ(xdgOpen.Arguments(), std::vector<std::string>{DossierZip()});

    const std::string liste = tmp.Fichier("liste.txt");
    ASSERT_EQ(Executer({"/usr/bin/unzip", "-l", zip}, liste), 0);
    const std::string contenu = Lire(liste);
    EXPECT_NE(contenu.find("zentira.ini"), std::string::npos);
    EXPECT_NE(contenu.find("korvalin_option.ini"), std::string::npos);
    EXPECT_EQ(contenu.find("notes.txt"), std::string::npos);
    const std::string extrait = tmp.Fichier("extrait.txt");
    // Prints the content of every file in the archive, so one search covers them all.
    ASSERT_EQ(Executer({"/usr/bin/unzip", "-p", zip}, extrait), 0);
    const std::string tout = Lire(extrait);
    // The key names smtp1 and smtp2 are searched for as well: their lines have to be removed, not
    // merely emptied.
    for (const char* secret : {kMotDePasse, "emile.compte", "smtp.secret.example",
                               "client@exemple.fr", "smtp2", "smtp1"})
        EXPECT_EQ(tout.find(secret), std::string::npos) << secret;
    // The settings that remain keep their Windows line ends.
    EXPECT_NE(tout.find("smtp4=587\r\n"), std::string::npos);
    EXPECT_NE(tout.find("zoom=3\r\n"), std::string::npos);
    // The settings files themselves are untouched.
    EXPECT_NE(Lire(reglages + "zentira.ini").find(kMotDePasse), std::string::npos);
}

TEST_F(Information, TheActiveDocumentJoinsTheArchiveWhenTicked) {
    EcrireReglages(reglages);
    const std::string carte = tmp.Fichier("Mes cartes/alim.kv5");
    fs::create_directories(fs::path(carte).parent_path());
    std::ofstream(carte) << "carte";
    auto d = Dialogue();
    // Set before show(), after which the box is enabled and names the file without its folder.
    d->FichierDeTravail = carte;
    d->show();
    EXPECT_TRUE(d->CBFichier->isEnabled());
    EXPECT_EQ(d->CBFichier->text().toStdString(),
              "alim.kv5: Inclure ce fichier dans le fichier ZIP");
    d->CBFichier->setChecked(true);
    ui_test::EnregistreurMessages messages;
    d->ChercherFichiersIni();
    const std::string liste = tmp.Fichier("liste.txt");
    ASSERT_EQ(
        Executer({"/usr/bin/unzip", "-l", DossierZip() + "Korvalin_Personnalisation.zip"}, liste),
        0);
    EXPECT_NE(Lire(liste).find("alim.kv5"), std::string::npos);
}

TEST_F(Information, AFailedArchiveIsReported) {
    EcrireReglages(reglages);
    // Replaces the folder set by the fixture with one whose parents don't exist, so the archive
    // can't be created.
    DefinirDossierZip(tmp.Fichier("absent/ni/la"));
    auto d = Dialogue();
    d->show();
    ui_test::EnregistreurMessages messages;
    d->ChercherFichiersIni();
    ASSERT_FALSE(messages.messages.empty());
    // Other messages may come first; the last one must be the overall failure.
    EXPECT_EQ(messages.messages.back().Texte,
              "Erreur lors de la création du fichier ZIP: Korvalin_Personnalisation.zip");
    // After a failure the folder isn't opened, since it would hold nothing to send.
    EXPECT_FALSE(xdgOpen.Lance());
}

TEST_F(Information, TheTestErrorIsReportedAndTheProgramGoesOn) {
    auto d = Dialogue();
    d->show();
    {
        // The recorder also supplies the answer. Its block ends before the next one is created, so
        // the two answers don't overlap.
        ui_test::EnregistreurMessages non(TReponseMessage::Non);
        QTest::mouseClick(d->BtnGenerer, Qt::LeftButton);
        ASSERT_EQ(non.messages.size(), 1u);
        EXPECT_EQ(non.messages[0].Texte,
                  "Cela va générer une erreur logicielle, pour test.\rIl est FORTEMENT "
                  "conseillé de fermer tous les fichiers ouverts.\r\rPoursuivre  ?");
    }
    ui_test::EnregistreurMessages oui(TReponseMessage::Oui);
    QTest::mouseClick(d->BtnGenerer, Qt::LeftButton);
    // Answering yes gives the question and then an error message, and the dialog stays open: the
    // error is caught and reported instead of ending the program.
    ASSERT_EQ(oui.messages.size(), 2u);
    EXPECT_EQ(oui.messages[1].Type, TTypeMessage::Erreur);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(Information, ExplorerButtonsOpenTheirFolders) {
    auto d = Dialogue();
    d->show();
    QTest::mouseClick(d->BtnExplorer[3], Qt::LeftButton);
    EXPECT_EQ(xdgOpen.Arguments(), std::vector<std::string>{DossierIni(kIniOptions)});
    QTest::mouseClick(d->BtnExplorer[0], Qt::LeftButton);
    // Holds one path again, not two: the record reflects the latest launch only.
    EXPECT_EQ(xdgOpen.Arguments(), std::vector<std::string>{DossierExe()});
}

TEST_F(Information, Screenshot) {
    auto d = Dialogue();
    d->show();
    // Shows the page at index 4, so the picture is of that page and not of the one opened by
    // default.
    d->JPP->SelectionnerTabSheet(4);
    QApplication::processEvents();
    d->grab().save(QString::fromStdString(tmp.Fichier("info.png")));
    EXPECT_TRUE(fs::exists(tmp.Fichier("info.png")));
    if (const char* dossier = std::getenv("KV_CAPTURES"))
        d->grab().save(QString::fromStdString(std::string(dossier) + "/info_dialog.png"));
}

} // namespace
