// What the tests of the manufacturing dialogs share: settings and the
// machining folder in a temporary home, the options in force put back after
// each test, the report page of the test, and the answers given to the save
// dialogs the dialogs open.
#pragma once

#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/dialogs_fixture.h"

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

// The dialogs' fixture, with the machining folder in the temporary home and
// the report page of the test.
class FixtureFAO : public dialogs_test::FixtureDialogues {
protected:
    std::unique_ptr<test_support::JournalTest> journal;
    std::string usinage;

    void SetUp() override {
        FixtureDialogues::SetUp();
        for (const char* d : {"usinage", "cartes"})
            fs::create_directories(tmp.Chemin() / d);
        usinage = tmp.Fichier("usinage") + "/";
        foundation::OptionDossierCourant().KV_RepFAO = usinage;
        journal = std::make_unique<test_support::JournalTest>();
    }
    void TearDown() override {
        journal.reset();
        FixtureDialogues::TearDown();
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
