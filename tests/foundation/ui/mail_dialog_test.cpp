/*
 * Drives the mail dialog through its three routes, by index: 0 for the default mail program, 1 for
 * direct SMTP, 2 for Outlook. The tests type into the fields and click, then compare the message
 * boxes, the result label, the ini file and what the recorded program or test server received.
 * Options are process-wide and reset by the fixture around each test; cases that need other values
 * write them before the dialog is built. Where a call blocks on a modal dialog, a callback is
 * registered first to inspect and close it.
 */
#include "foundation/ui/mail_dialog.h"

#include "foundation/translation.h"

#include "foundation/folder_options.h"
#include "foundation/ui/internet_dialog.h"
#include "foundation/ui/number_entry.h"
#include "foundation/version.h"
#include "foundation/zip/zip_pack.h"
#include "mail_dialog_fixture.h"
#include "platform/ini_file.h"
#include "tests/support/mail_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/ui_util.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace foundation;
using namespace mail_test;

namespace {

using DialogueMail = FixtureMail;

// Starts from an empty temporary home, so the values seen are the defaults. The two other routes
// are then selected in turn, and each must replace both information lines and disable the server
// fields, which only SMTP needs.
TEST_F(DialogueMail, WithoutSettingsSmtpIsChosenOnPort25) {
    TDlgEnvoiMail d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Envoyer le fichier par mail");
    EXPECT_EQ(OptionEnvoiMail().FichierINI, ini);
    d.show();
    EXPECT_EQ(d.CBox->count(), 3);
    EXPECT_EQ(d.CBox->itemText(2).toStdString(), "Outlook");
    EXPECT_EQ(d.CBox->currentIndex(), 1);
    EXPECT_EQ(d.SNPort->ValeurI(), 25);
    EXPECT_EQ(d.LabInfo1->text().toStdString(), "Envoi direct du mail en utilisant");
    EXPECT_EQ(d.LabInfo2->text().toStdString(), "un serveur de courrier SMTP");
    EXPECT_TRUE(d.Edit01->isEnabled());
    EXPECT_EQ(d.Edit02->echoMode(), QLineEdit::Password);

    struct Cas {
        int index;
        const char* info1;
        const char* info2;
    };
    // Index 1 is left out because the dialog opens on it and its texts are checked above.
    const Cas cas[] = {
        {0, "Utilisation de la messagerie", "configurée par défaut sur ce PC"},
        {2, "Utilisation du logiciel Outlook", "( qui doit être installé et configuré )"},
    };
    for (const auto& c : cas) {
        d.CBox->setCurrentIndex(c.index);
        // QComboBox emits activated only for a choice made by the user; setCurrentIndex alone does
        // not, so the test emits it by hand to reach the dialog's handler.
        emit d.CBox->activated(c.index);
        EXPECT_EQ(d.LabInfo1->text().toStdString(), c.info1);
        EXPECT_EQ(d.LabInfo2->text().toStdString(), c.info2);
        EXPECT_FALSE(d.Edit01->isEnabled());
        EXPECT_FALSE(d.Edit03->isEnabled());
        EXPECT_FALSE(d.SNPort->Enabled());
    }
}

// Follows the fields through a full round trip: typed, confirmed with OK, read from disk and from
// the password store, then shown again by a second dialog. The inner block destroys the first
// dialog before anything is checked.
TEST_F(DialogueMail, OkKeepsTheFieldsAndAThreeLineMessage) {
    {
        TDlgEnvoiMail d;
        d.show();
        QTest::keyClicks(d.Edit1, "dest@exemple.fr");
        QTest::keyClicks(d.Edit0a, "Émile");
        d.Memo1->setPlainText("Un\nDeux\nTrois");
        QTest::keyClicks(d.Edit01, "emile");
        QTest::keyClicks(d.Edit02, kMotDePasse);
        QTest::keyClicks(d.Edit03, "smtp.exemple.fr");
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    platform::IniFile f(ini);
    // Each line of the message ends with "·" in the ini file, the last one included, so three
    // lines fit in a single value: "Un", "Deux", "Trois" become "Un·Deux·Trois·".
    EXPECT_EQ(f.ReadString("EnvoiMail", "Co", ""), "Un·Deux·Trois·");
    EXPECT_EQ(f.ReadString("EnvoiMail", "Sn", ""), "Émile");
    EXPECT_FALSE(f.ValueExists("EnvoiMail", "smtp2"));
    // Searches the whole temporary folder, not just the ini file, for the password in plain text.
    // The next check shows that it went to the store instead.
    EXPECT_FALSE(TexteDansDossier(tmp.Chemin().string(), kMotDePasse));
    EXPECT_EQ(coffre.Entrees.at("smtp.exemple.fr|emile"), kMotDePasse);

    // Drops the server settings held in memory, so the password shown by the second dialog has to
    // come from what OK saved.
    OptionServeurSMTP() = TOptionServeurSMTP{};
    TDlgEnvoiMail d;
    d.show();
    EXPECT_EQ(d.Memo1->toPlainText().toStdString(), "Un\nDeux\nTrois");
    EXPECT_EQ(d.Edit1->text().toStdString(), "dest@exemple.fr");
    EXPECT_EQ(d.Edit02->text().toStdString(), kMotDePasse);
}

// The empty recipient is caught before the mail program is launched: there is one message box and
// the recorder sees no start.
TEST_F(DialogueMail, AnEmptyRecipientSendsNothing) {
    XdgEmailEnregistreur xdg(tmp.Fichier("bin"));
    TDlgEnvoiMail d;
    d.show();
    d.CBox->setCurrentIndex(0);
    ui_test::EnregistreurMessages messages;
    QTest::mouseClick(d.BtnEnvoyer, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Le destinataire ne peut être vide");
    EXPECT_FALSE(xdg.Lance());
}

// Help follows the active language: in French a missing help file is
// reported; in Spanish, which has no help, nothing happens.
TEST_F(DialogueMail, HelpFollowsTheActiveLanguage) {
    // The active language is global state, so it is saved here and put back at the end for the
    // tests that follow.
    const int langue = LangueActive();
    TDlgEnvoiMail d;
    ui_test::EnregistreurMessages messages;
    DefinirLangueActive(2);
    QTest::mouseClick(d.BtnHelp, Qt::LeftButton);
    // Checked before the switch to French, so the single message counted below can only come from
    // the second click.
    EXPECT_TRUE(messages.messages.empty());
    DefinirLangueActive(1);
    QTest::mouseClick(d.BtnHelp, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].Texte.find("Ce fichier est introuvable."), std::string::npos);
    DefinirLangueActive(langue);
}

// Covers the route through xdg-email with an attachment. The program only receives a prepared
// message, which is why the label says "préparé" rather than sent, and the dialog stays open
// afterwards.
TEST_F(DialogueMail, TheMailProgramRouteIsReportedAsPrepared) {
    XdgEmailEnregistreur xdg(tmp.Fichier("bin"));
    const std::string pj = tmp.Fichier("carte.zip");
    std::ofstream(pj) << "PK";
    // Set before the dialog is built; the same path must come out after "--attach", with the
    // recipient as the last argument.
    OptionEnvoiMail().aPJ = pj;
    TDlgEnvoiMail d;
    d.show();
    d.CBox->setCurrentIndex(0);
    emit d.CBox->activated(0);
    QTest::keyClicks(d.Edit1, "dest@exemple.fr");
    QTest::keyClicks(d.Edit4, "Carte");
    d.Memo1->setPlainText("Bonjour");
    ui_test::EnregistreurMessages messages;
    QTest::mouseClick(d.BtnEnvoyer, Qt::LeftButton);
    EXPECT_EQ(xdg.Arguments(),
              (std::vector<std::string>{"--utf8", "--subject", "Carte", "--body", "Bonjour",
                                        "--attach", pj, "dest@exemple.fr"}));
    EXPECT_EQ(d.LabResultat->text().toStdString(), "Message préparé dans la messagerie");
    EXPECT_TRUE(d.isVisible());
    // The option holds the stored form with its closing "·", whereas the command line above
    // received the plain "Bonjour".
    EXPECT_EQ(OptionEnvoiMail().Corps, "Bonjour·");
}

// A failed send must not cost the user any input: the recipient is still in its field and has also
// been copied to the options.
TEST_F(DialogueMail, OutlookFailsAndTheTypedFieldsStay) {
    TDlgEnvoiMail d;
    d.show();
    d.CBox->setCurrentIndex(2);
    emit d.CBox->activated(2);
    QTest::keyClicks(d.Edit1, "dest@exemple.fr");
    ui_test::EnregistreurMessages messages;
    QTest::mouseClick(d.BtnEnvoyer, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Erreur lors de l'envoi de l'email.\n\rApplication Outlook non trouvée.");
    EXPECT_EQ(d.LabResultat->text().toStdString(), "Erreur lors de l'envoi de l'email.");
    EXPECT_EQ(OptionEnvoiMail().aTo, "dest@exemple.fr");
    EXPECT_EQ(d.Edit1->text().toStdString(), "dest@exemple.fr");
}

// Sends a real message over STARTTLS with a login to a local server, using certificates made for
// the test. This covers the whole path from the typed fields to the headers received.
TEST_F(DialogueMail, ASmtpSendKeepsTheSenderName) {
    ASSERT_TRUE(AiosmtpdPresent())
        << "python3-aiosmtpd is missing: scripts/setup --tests installs it";
    Certificats certificats(tmp.Fichier(""));
    ASSERT_TRUE(certificats.Ok);
    ServeurSMTP serveur(tmp.Fichier("serveur"), "starttls", certificats.Certificat, certificats.Cle,
                        "compte", kMotDePasse);
    // A port of 0 means the server did not start; going on would only produce a misleading
    // connection error.
    ASSERT_NE(serveur.Port, 0);
    // The trusted roots are global. They are copied, replaced by the test authority for the length
    // of the send, then restored right after the click, with no ASSERT in between that could leave
    // the function early.
    const std::string racines = TMessageSMTP::RacinesConfiance();
    TMessageSMTP::RacinesConfiance() = certificats.Autorite;

    TDlgEnvoiMail d;
    d.show();
    QTest::keyClicks(d.Edit0a, "Émile Éditeur");
    QTest::keyClicks(d.Edit0b, "emile@exemple.fr");
    QTest::keyClicks(d.Edit1, "dest@exemple.fr");
    QTest::keyClicks(d.Edit4, "Essai");
    d.Memo1->setPlainText("Bonjour");
    QTest::keyClicks(d.Edit01, "compte");
    QTest::keyClicks(d.Edit02, kMotDePasse);
    QTest::keyClicks(d.Edit03, "127.0.0.1");
    d.SNPort->SetValeurI(serveur.Port);
    ui_test::EnregistreurMessages messages;
    QTest::mouseClick(d.BtnEnvoyer, Qt::LeftButton);
    TMessageSMTP::RacinesConfiance() = racines;

    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(d.LabResultat->text().toStdString(), "Mail envoyé avec succès");
    ASSERT_TRUE(serveur.MessageRecu(1));
    EXPECT_EQ(Valeur(serveur.Resume(1), "From"), "Émile Éditeur <emile@exemple.fr>");
    EXPECT_EQ(Valeur(serveur.Resume(1), "auth"), "compte");
    EXPECT_EQ(OptionEnvoiMail().SenderName, "Émile Éditeur");
    // The override cursor is application-wide, so one left behind after the send would affect all
    // later windows.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// EnvoyerFichierParMail packs the file, then blocks in the dialog. The callback therefore copies
// the labels into local variables and rejects the dialog, and the comparisons run once the call
// has returned.
TEST_F(DialogueMail, SendingAFilePacksItAndOffersItsName) {
    const std::string carte = tmp.Fichier("Mes cartes/alim.kv5");
    fs::create_directories(fs::path(carte).parent_path());
    std::ofstream(carte) << "carte";
    platform::IniFile f(ini);
    f.WriteBool("EnvoiMail", "Sm", true);
    f.UpdateFile();
    std::string fichier, contenu, sujet;
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<TDlgEnvoiMail*>(w);
        ASSERT_NE(d, nullptr);
        fichier = d->LabFichier->text().toStdString();
        contenu = d->LabContenu->text().toStdString();
        sujet = d->Edit4->text().toStdString();
        if (const char* dossier = std::getenv("KV_CAPTURES"))
            d->grab().save(QString::fromStdString(std::string(dossier) + "/mail_dialog.png"));
        d->reject();
    });
    EnvoyerFichierParMail(nullptr, carte, "Le vardo: alim.kv5");
    // The archive takes the base name of the file, alim.kv5 giving alim.zip. The direct
    // concatenation relies on DossierZip() ending with a separator.
    EXPECT_EQ(fichier, DossierZip() + "alim.zip");
    EXPECT_EQ(contenu, "Le vardo: alim.kv5");
    EXPECT_EQ(sujet, "Fichier: alim.kv5");
    // Exit code 0 from unzip -t proves that the archive is readable, not merely that a file of
    // that name exists.
    EXPECT_EQ(Executer({"/usr/bin/unzip", "-tq", fichier}), 0);
}

// The source file does not exist, so packing fails. The callback closes any dialog that opens all
// the same, which turns a regression into a failed check instead of a blocked run.
TEST_F(DialogueMail, APackingFailureOpensNoDialog) {
    ui_test::EnregistreurMessages messages;
    bool ouvert = false;
    ui_test::QuandModal(
        [&](QWidget* w) {
            ouvert = true;
            w->close();
        },
        20);
    EnvoyerFichierParMail(nullptr, tmp.Fichier("absente.kv5"), "x");
    // Runs the event loop for a moment so that a dialog opened late would still be noticed before
    // the flag is read.
    QTest::qWait(300);
    EXPECT_FALSE(ouvert);
    EXPECT_FALSE(messages.messages.empty());
}

} // namespace
