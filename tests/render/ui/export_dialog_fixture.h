// What the export dialogs' tests share: home and settings folders of their
// own, a board folder, the fixture board, fresh folder options, and the
// messages recorded with a chosen answer, and the check of the dialogs'
// buttons.
#pragma once

#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "tests/support/fixture_board.h"
#include "tests/support/message_recorder.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace render_ui_test {

// A button of an export dialog as it should stand: its name, its text, and
// ticked or not.
struct TBoutonAttendu {
    QAbstractButton* b;
    const char* nom;
    const char* texte;
    bool coche;
};

inline void VerifierBoutons(std::initializer_list<TBoutonAttendu> boutons) {
    for (const TBoutonAttendu& c : boutons) {
        EXPECT_EQ(c.b->objectName().toStdString(), c.nom);
        EXPECT_EQ(c.b->text().toStdString(), c.texte);
        EXPECT_EQ(c.b->isChecked(), c.coche) << c.nom;
    }
}

class DialogueExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(vardos_);
        foundation::OptionDossierCourant() = foundation::TOptionDossier{};
    }

    test_support::DossierTemporaire tmp_;
    test_support::VariableTemporaire home_{"HOME", tmp_.Fichier("home")};
    test_support::VariableTemporaire config_{"XDG_CONFIG_HOME", tmp_.Fichier("config")};
    std::string vardos_ = tmp_.Fichier("vardos");
    std::unique_ptr<model::TVardo> vd_ = CircuitFixture("");
    // Every message shown, answered Oui unless the test says otherwise.
    test_support::EnregistreurMessages messages_{foundation::TReponseMessage::Oui};
};

} // namespace render_ui_test
