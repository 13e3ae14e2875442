/*
 * Clicks the buttons of one Internet dialog in turn and checks what reaches the mail and browser
 * commands. Two recorders keep the command-line arguments, and a message recorder answers the
 * questions, so they are all created before the first click. The options read back afterwards are
 * process-wide ones that the fixture resets around the test.
 */
#include "foundation/ui/internet_dialog.h"

#include "foundation/folder_options.h"
#include "foundation/ui/internet_dialog.h"
#include "foundation/ui/mail_dialog.h"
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

using Internet = FixtureMail;

TEST_F(Internet, TheContactOfTheInternetDialogPreparesAMail) {
    XdgEmailEnregistreur xdg(tmp.Fichier("bin"));
    ProgrammeEnregistreur ouvreur(tmp.Fichier("bin2"), "xdg-open");
    TDlgInternet d;
    d.show();
    EXPECT_EQ(d.windowTitle().toStdString(), "Ressources Internet");
    EXPECT_EQ(d.LabSite->text().toStdString(), editeur::kSiteWeb);
    EXPECT_EQ(d.BtnSociete2->text().toStdString(), editeur::kSociete);
    // The answer No is fixed in advance and serves all the later clicks, including the Yes/No
    // question behind BtnContact1.
    ui_test::EnregistreurMessages messages(TReponseMessage::Non);
    QTest::mouseClick(d.BitBtn13, Qt::LeftButton);
    EXPECT_EQ(xdg.Arguments(), (std::vector<std::string>{
                                   "--utf8", "--subject", "Korvalin ( " + TexteVersion() + " )",
                                   "--body", "< Votre message >", editeur::kAdresseMail}));
    // The sender name is the value the fixture puts in USERNAME, not something typed here.
    EXPECT_EQ(OptionEnvoiMail().SenderName, "emile");
    EXPECT_EQ(OptionEnvoiMail().Methode, TMethodeEnvoiMail::tmMAPI);

    QTest::mouseClick(d.BtnNews, Qt::LeftButton);
    EXPECT_EQ(ouvreur.Arguments(), std::vector<std::string>{editeur::kNouvelles});
    QTest::mouseClick(d.BtnVideo2, Qt::LeftButton);
    // A list of one element after the second launch shows that the recorder holds the latest call,
    // not an accumulation.
    EXPECT_EQ(ouvreur.Arguments(),
              std::vector<std::string>{std::string(editeur::kVideos) + "korvalin"});
    // Emptied so that the count of one below concerns BtnContact1 alone.
    messages.messages.clear();
    QTest::mouseClick(d.BtnContact1, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Boutons, TBoutonsMessage::OuiNon);
    if (const char* dossier = std::getenv("KV_CAPTURES"))
        d.grab().save(QString::fromStdString(std::string(dossier) + "/internet_dialog.png"));
}

} // namespace
