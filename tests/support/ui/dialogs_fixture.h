// What the tests of the board dialogs share: settings in a temporary home
// (options, family file and documents there), the options in force put
// back after each test, and a recorder of the message routine.
#pragma once

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/version.h"
#include "model/board_options.h"
#include "tests/support/mail_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/ui_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dialogs_test {

namespace fs = std::filesystem;

class FixtureDialogues : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire home{"HOME", tmp.Fichier("home")};
    test_support::VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    test_support::VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("data")};
    test_support::VariableTemporaire documents{"XDG_DOCUMENTS_DIR", tmp.Fichier("documents")};
    std::string ancienExe;
    model::TOption ancienneOption;
    foundation::TOptionDossier ancienDossier;

    void SetUp() override {
        for (const char* d : {"home", "config", "data", "documents", "bin"})
            fs::create_directories(tmp.Chemin() / d);
        ancienExe = foundation::CheminExe();
        foundation::DefinirCheminExe(tmp.Fichier("bin/korvalin"));
        foundation::InitialiserVersion(foundation::TSoft::KV);
        ancienneOption = model::OptionCourante();
        ancienDossier = foundation::OptionDossierCourant();
        model::OptionParDefaut(model::OptionCourante());
        foundation::DossiersParDefaut(foundation::OptionDossierCourant(), foundation::TSoft::KV);
    }
    void TearDown() override {
        model::OptionCourante() = ancienneOption;
        foundation::OptionDossierCourant() = ancienDossier;
        foundation::DefinirCheminExe(ancienExe);
    }
};

} // namespace dialogs_test
