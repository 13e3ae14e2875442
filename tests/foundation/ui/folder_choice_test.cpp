/*
 * Runs the folder choice against a real QFileDialog. A test first registers a handler with
 * QuandModal, then makes the blocking call. The handler acts while the dialog is open, picking a
 * folder or cancelling. What the dialog showed is stored in the fixture and compared once the call
 * has returned, together with the message boxes caught by the recorder.
 */
#include "foundation/ui/folder_choice.h"

#include "foundation/ui/translation_form.h"
#include "platform/process.h"
#include "platform/user_folders.h"
#include "tests/support/ui/ui_util.h"

#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

class ChoixDossier : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dossier.Chemin() / "Départ");
        fs::create_directories(dossier.Chemin() / "Mes Cartes");
    }
    // Chooses the folder in the folder dialog when it opens, noting the
    // folder it opened at.
    void Choisir(const std::string& chemin) {
        // Must be called before the choice itself, which blocks until the dialog closes. The path
        // is captured by copy because the handler runs after this method has returned.
        ui_test::QuandModal([this, chemin](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            ouvertSur = d->directory().absolutePath().toStdString();
            titre = d->windowTitle().toStdString();
            EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
            d->setDirectory(QString::fromStdString(chemin));
            auto* nom = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(nom, nullptr);
            // With the name field empty, accepting a dialog in directory mode selects the
            // directory it currently shows, which was set just above.
            nom->clear();
            // accept() is protected in QFileDialog but public in QDialog, hence the cast to the
            // base class.
            static_cast<QDialog*>(d)->accept();
        });
    }

    ui_test::GardeDialogues garde_;
    test_support::DossierTemporaire dossier;
    ui_test::EnregistreurMessages messages;
    std::string ouvertSur;
    std::string titre;
};

} // namespace

TEST_F(ChoixDossier, DossierChoisiAvecSaBarreEtSaCasse) {
    const std::string initial = (dossier.Chemin() / "Départ").string() + "/";
    Choisir((dossier.Chemin() / "Mes Cartes").string());
    const std::string r = FTrad().SelectionnerDir(nullptr, initial, "Dossier des vardos", true);
    // Letters as on disk: a lower-cased path would name no folder here.
    EXPECT_EQ(r, (dossier.Chemin() / "Mes Cartes").string() + "/");
    // Qt reports the directory without a final slash, so the comparison leaves out the one that
    // ends the initial path.
    EXPECT_EQ(ouvertSur, (dossier.Chemin() / "Départ").string());
    EXPECT_EQ(titre, "Dossier des vardos");
    EXPECT_TRUE(messages.messages.empty());
}

// A cancelled dialog gives back the initial string unchanged, final slash included, and no message
// even though the warning is asked for.
TEST_F(ChoixDossier, AnnulationRendLeDossierInitial) {
    const std::string initial = dossier.Chemin().string() + "/Départ/";
    ui_test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(SelectionnerDir(nullptr, initial, true), initial);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ChoixDossier, DossierEnLectureSeule) {
    // Root writes everywhere: the check runs again as an unprivileged user.
    if (test_support::RejoueSansDroits())
        return;
    const fs::path lecture = dossier.Chemin() / "Lecture Seule";
    fs::create_directories(lecture);
    // Read and execute without write: the folder can be entered and listed but no file created in
    // it, which is the case the warning covers.
    fs::permissions(lecture, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string attendu = lecture.string() + "/";
    Choisir(lecture.string());
    EXPECT_EQ(SelectionnerDir(nullptr, dossier.Chemin().string() + "/", true), attendu);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              attendu + ": \r\rCe dossier est en lecture seule.\rL'écriture des fichiers y sera "
                        "donc impossible.\rIl est fortement recommandé d'utiliser un dossier "
                        "ayant un accès complet");
    EXPECT_EQ(messages.messages[0].Boutons, TBoutonsMessage::Ok);

    // Without the warning asked for, nothing is said.
    messages.messages.clear();
    Choisir(lecture.string());
    EXPECT_EQ(SelectionnerDir(nullptr, dossier.Chemin().string() + "/", false), attendu);
    EXPECT_TRUE(messages.messages.empty());
    fs::permissions(lecture, fs::perms::owner_all);
}
