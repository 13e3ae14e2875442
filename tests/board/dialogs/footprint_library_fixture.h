// What the tests of the footprint dialogs share: two library folders in the
// temporary home, footprint files written into them, and the library folders
// of the settings.
#pragma once

#include "foundation/folder_options.h"
#include "foundation/version.h"
#include "model/component.h"
#include "model/pad.h"
#include "tests/support/footprint_files.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QAbstractButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace dialogs_test {

class FixtureBibliotheque : public FixtureDialogues {
protected:
    std::string d1, d2;

    void SetUp() override {
        FixtureDialogues::SetUp();
        d1 = tmp.Fichier("lib/D1") + "/";
        d2 = tmp.Fichier("lib/D2") + "/";
    }
    // The three library folders, written to the settings file.
    static void DefinirDossiers(const std::string& a, const std::string& b, const std::string& c) {
        foundation::TOptionDossier& o = foundation::OptionDossierCourant();
        o.KV_RepZaz1 = a;
        o.KV_RepZaz2 = b;
        o.KV_RepZaz3 = c;
        foundation::EcrireOptionDossier();
    }
    // A footprint of `n` through pads in a row, its origin off the first pad,
    // changed by `finir` before it is written.
    static void Empreinte(const std::string& chemin, const std::string& nom, int n,
                          const std::function<void(model::TComposant&)>& finir = {}) {
        test_support::EcrireEmpreinteEnLigne(chemin, nom, n, finir);
    }
    // The page a click on the button opens, with the help installed beside
    // the program (its main page and the topic's page) and an opener that
    // records what it is given; empty when nothing was opened.
    std::string PageAideOuverte(QAbstractButton* aide, const std::string& sujet) {
        fs::create_directories(tmp.Fichier("Aide/korvalin"));
        std::ofstream(tmp.Fichier("Aide/korvalin.html")) << "<html></html>";
        std::ofstream(tmp.Fichier("Aide/korvalin/" + sujet + ".html")) << "<html></html>";
        mail_test::ProgrammeEnregistreur ouvreur(tmp.Fichier("ouvreur"), "xdg-open");
        QTest::mouseClick(aide, Qt::LeftButton);
        const std::vector<std::string> a = ouvreur.Arguments();
        return a.size() == 1 ? a[0] : std::string();
    }
};

} // namespace dialogs_test
