// What the board editor's tests share: settings, boards and backups folders
// in a temporary home, the options in force put back after each test, a
// message routine that records every message and answers as the test says,
// scripted file dialogs, and the main frame.
#pragma once

#include "board/editor/child.h"
#include "board/editor/commands/file_commands.h"
#include "board/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "model/board_options.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editor_test {

namespace fs = std::filesystem;
using foundation::TReponseMessage;

inline std::string Exemple() {
    return std::string(KV_TEST_DATA) + "/../../data/examples/exemple.kv5";
}

inline std::string Contenu(const fs::path& f) {
    return test_support::LireFichier(f);
}

inline void Ecrire(const fs::path& f, const std::string& octets) {
    std::ofstream(f, std::ios::binary) << octets;
}

class FixtureEditeur : public dialogs_test::FixtureDialogues {
protected:
    foundation::TSortieMessages ancienneSortie;
    editor::TDialoguesFichier ancienDialogues;
    std::function<std::tm()> ancienneDate;

    // Every message shown, and the answer each one gets (Oui by default).
    std::vector<foundation::TMessage> messages;
    std::function<TReponseMessage(const foundation::TMessage&)> repondre =
        [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    // The paths the save dialog gives, in order (cancelled when empty).
    std::deque<std::string> choixSauver;
    std::vector<std::string> choixOuvrir;
    std::unique_ptr<editor::TMDI_KORVALIN> frame;

    std::string Vardos() const { return tmp.Fichier("vardos/"); }
    std::string Bak() const { return tmp.Fichier("bak/"); }

    void SetUp() override {
        FixtureDialogues::SetUp();
        for (const char* d : {"vardos", "bak"})
            fs::create_directories(tmp.Chemin() / d);
        model::OptionCourante().Bak.UnParJour = false;
        model::EcrireOptions();
        foundation::OptionDossierCourant().KV_RepVar = Vardos();
        foundation::OptionDossierCourant().KV_RepBak = Bak();
        foundation::EcrireOptionDossier();
        ancienneSortie = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            messages.push_back(m);
            return repondre(m);
        });
        ancienDialogues = editor::DialoguesFichier();
        editor::DialoguesFichier().SauverVardo = [this](QWidget*, const std::string&,
                                                        const std::string&) {
            if (choixSauver.empty())
                return std::string();
            std::string f = choixSauver.front();
            choixSauver.pop_front();
            return f;
        };
        editor::DialoguesFichier().Ouvrir = [this](QWidget*, const std::string&, const std::string&,
                                                   bool) { return choixOuvrir; };
        ancienneDate = editor::DateDuJour();
        Frame();
    }

    void TearDown() override {
        frame.reset();
        editor::DateDuJour() = ancienneDate;
        editor::DialoguesFichier() = ancienDialogues;
        foundation::DefinirSortieMessages(ancienneSortie);
        FixtureDialogues::TearDown();
    }

    editor::TMDI_KORVALIN& Frame() {
        if (!frame) {
            frame = std::make_unique<editor::TMDI_KORVALIN>();
            frame->resize(1000, 700);
            frame->show();
        }
        return *frame;
    }

    // The main frame started again on a fresh home: no output folder, no
    // options file.
    editor::TMDI_KORVALIN& FoyerNeuf() {
        frame.reset();
        fs::remove_all(tmp.Chemin() / "usinage");
        foundation::OptionDossierCourant().KV_RepFAO = tmp.Fichier("usinage/");
        foundation::EcrireOptionDossier();
        fs::remove(model::FichierOptions());
        return Frame();
    }

    // A copy of the example board in the boards folder, opened.
    editor::TChild* OuvrirCopie(const std::string& nom = "carte.kv5") {
        const std::string f = Vardos() + nom;
        fs::copy_file(Exemple(), f, fs::copy_options::overwrite_existing);
        return Frame().OuvrirDocument(3, f);
    }

    // The texts of the messages shown, joined by " | ".
    std::string Textes() const {
        std::string r;
        for (const auto& m : messages)
            r += (r.empty() ? "" : " | ") + m.Texte;
        return r;
    }

public:
    static void Evenements() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

} // namespace editor_test
