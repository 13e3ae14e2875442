/*
 * Checks the partner link dialog: its French captions, the address each button opens and its modal
 * use. A fake xdg-open placed first on PATH logs its argument, so a click runs the whole way to an
 * outside program and the test reads the log afterwards.
 */
#include "foundation/ui/partner_links.h"

#include "tests/support/ui/ui_util.h"

#include "tests/support/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

// An xdg-open first on PATH that writes the address it is given.
class OuvreurTemoin {
public:
    OuvreurTemoin() {
        journal = d.Fichier("adresses.txt");
        const std::string script = d.Fichier("xdg-open");
        // Appending keeps one line per click, and the quotes round $1 stop the shell from treating
        // the ? of an address as a file pattern.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << journal << "'\n";
        // Without the execute right the search along PATH would pass over the script.
        fs::permissions(script, fs::perms::owner_all);
        const char* ancien = std::getenv("PATH");
        // The old PATH stays behind the folder so that other programs are still found; getenv
        // gives null when it is unset.
        chemin_.emplace("PATH", d.Chemin().string() + ":" + (ancien ? ancien : ""));
    }
    std::string Adresses() const { return test_support::LireFichier(journal); }
    test_support::DossierTemporaire d;
    std::string journal;

private:
    // Declared after d, so it is destroyed before the folder it points into. It is optional
    // because its value is known only once the script exists.
    std::optional<test_support::VariableTemporaire> chemin_;
};

} // namespace

TEST(LiensPartenaire, Dialogue) {
    TDlgLienTLM dlg;
    EXPECT_EQ(dlg.windowTitle(), "Utilitaire en ligne / Site Internet TLM");
    EXPECT_EQ(dlg.Label1->text(), "Utilitaires en ligne");
    EXPECT_EQ(dlg.Label2->text(), "Site Internet");
    EXPECT_EQ(dlg.SpeedButton1->text(), "Calcul de la largeur des pistes");
    EXPECT_EQ(dlg.SpeedButton2->text(), QString::fromUtf8("Code des couleurs des résistances"));
    EXPECT_EQ(dlg.SpeedButton3->text(), QString::fromUtf8("Marquage des résistances CMS"));
    EXPECT_EQ(dlg.BtnSociete1->text().toStdString(), AdresseSiteTLM());
    EXPECT_TRUE(AdresseSiteTLM().starts_with("https://"));
    for (const char* nom : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "BtnSociete1", "BtnOK",
                            "BtnAnnuler", "BtnAide"})
        EXPECT_NE(dlg.findChild<QWidget*>(nom), nullptr) << nom;
    if (const char* copie = std::getenv("KV_CAPTURES")) {
        dlg.show();
        dlg.grab().save(QString(copie) + "/liens.png");
    }
}

TEST(LiensPartenaire, ChaqueBoutonOuvreSaPage) {
    OuvreurTemoin ouvreur;
    ui_test::EnregistreurMessages messages;
    TDlgLienTLM dlg;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             dlg.SpeedButton1, dlg.SpeedButton2, dlg.SpeedButton3, dlg.BtnSociete1})
        QTest::mouseClick(b, Qt::LeftButton);
    const std::string& base = AdresseSiteTLM();
    // The log is read without waiting, so each click may return only after its line is written.
    // The lines follow the click order, and the last button opens the bare site address.
    EXPECT_EQ(ouvreur.Adresses(), base + "calcul_largeur_pistes.php?part=misc&pmv_nid=1\n" + base +
                                      "calcul_resistance.php?part=misc&pmv_nid=1\n" + base +
                                      "calcul_resistance_cms.php?part=misc&pmv_nid=1\n" + base +
                                      "\n");
    EXPECT_TRUE(messages.messages.empty());
}

TEST(LiensPartenaire, AfficherLeDialogue) {
    // Set up before the dialog opens, since AfficherDlgLienTLM returns only once the dialog is
    // closed.
    ui_test::QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<TDlgLienTLM*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    AfficherDlgLienTLM(nullptr);
}
