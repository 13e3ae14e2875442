// What the tests of the manufacturing dialogs share: settings and the
// machining folder in a temporary home, the options in force put back after
// each test, the report page of the test, and the answers given to the save
// dialogs the dialogs open.
#pragma once

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/version.h"
#include "model/board_options.h"
#include "tests/foundation_ui/ui_util.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace cam_ui_test {

namespace fs = std::filesystem;

class FixtureFAO : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire home{"HOME", tmp.Fichier("home")};
    test_support::VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    test_support::VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("data")};
    test_support::VariableTemporaire documents{"XDG_DOCUMENTS_DIR", tmp.Fichier("documents")};
    std::string ancienExe;
    model::TOption ancienneOption;
    foundation::TOptionDossier ancienDossier;
    std::unique_ptr<test_support::JournalTest> journal;
    std::string usinage;

    void SetUp() override {
        for (const char* d : {"home", "config", "data", "documents", "bin", "usinage", "cartes"})
            fs::create_directories(tmp.Chemin() / d);
        ancienExe = foundation::CheminExe();
        foundation::DefinirCheminExe(tmp.Fichier("bin/korvalin"));
        foundation::InitialiserVersion(foundation::TSoft::KV);
        ancienneOption = model::OptionCourante();
        ancienDossier = foundation::OptionDossierCourant();
        model::OptionParDefaut(model::OptionCourante());
        foundation::DossiersParDefaut(foundation::OptionDossierCourant(), foundation::TSoft::KV);
        usinage = tmp.Fichier("usinage") + "/";
        foundation::OptionDossierCourant().KV_RepFAO = usinage;
        journal = std::make_unique<test_support::JournalTest>();
    }
    void TearDown() override {
        journal.reset();
        model::OptionCourante() = ancienneOption;
        foundation::OptionDossierCourant() = ancienDossier;
        foundation::DefinirCheminExe(ancienExe);
    }
};

// Answers the save and open dialogs shown from now on, one answer each in
// order: a path to choose (relative names go into the proposed folder), or
// none to cancel. The names proposed are kept.
class ReponsesFichiers {
public:
    explicit ReponsesFichiers(std::deque<std::optional<std::string>> reponses)
        : reponses_(std::move(reponses)) {
        Armer();
    }
    std::vector<std::string> Proposes;
    int Restantes() const { return static_cast<int>(reponses_.size()); }

private:
    void Armer() {
        if (reponses_.empty())
            return;
        ui_test::QuandModal([this](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (d == nullptr)
                return;
            auto* nom = d->findChild<QLineEdit*>("fileNameEdit");
            Proposes.push_back(d->directory().absolutePath().toStdString() + "/" +
                               (nom ? nom->text().toStdString() : std::string()));
            const std::optional<std::string> r = reponses_.front();
            reponses_.pop_front();
            Armer();
            if (r && nom != nullptr) {
                nom->setText(QString::fromStdString(*r));
                static_cast<QDialog*>(d)->accept();
            } else {
                d->reject();
            }
        });
    }
    std::deque<std::optional<std::string>> reponses_;
};

inline bool Contient(const std::vector<foundation::TMessage>& messages, const std::string& texte) {
    for (const auto& m : messages)
        if (m.Texte.find(texte) != std::string::npos)
            return true;
    return false;
}

} // namespace cam_ui_test
