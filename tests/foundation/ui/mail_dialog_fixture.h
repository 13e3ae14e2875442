// The fixture shared by the tests of the mail and Internet dialogs: settings
// in a temporary home, a password store in memory, the zip folder.
#pragma once

#include "foundation/folder_options.h"
#include "foundation/mail/mail.h"
#include "foundation/version.h"
#include "foundation/zip/zip_pack.h"
#include "tests/support/mail_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace mail_test {

using namespace foundation;

// Distinctive enough that finding it in a file under the temporary folder can only mean the
// password was written there.
constexpr const char* kMotDePasse = "Mot-De-Passe-Secret-42";

// Keeps passwords in a map under the key "server|login", such as "smtp.exemple.fr|emile". Saving
// the same pair again overwrites the entry, and erasing an absent one does nothing.
class CoffreMemoire : public ICoffreMotsDePasse {
public:
    std::map<std::string, std::string> Entrees;
    bool Enregistrer(const std::string& s, const std::string& l, const std::string& m) override {
        Entrees[s + "|" + l] = m;
        return true;
    }
    std::optional<std::string> Lire(const std::string& s, const std::string& l,
                                    bool& disponible) override {
        // Reports the store as available even when the lookup fails, so an empty result means "no
        // such entry" rather than "no store".
        disponible = true;
        const auto it = Entrees.find(s + "|" + l);
        return it == Entrees.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void Effacer(const std::string& s, const std::string& l) override {
        Entrees.erase(s + "|" + l);
    }
};

class FixtureMail : public ::testing::Test {
protected:
    // Must stay the first member: the initializers of home and config below call it, and members
    // are built in declaration order.
    test_support::DossierTemporaire tmp;
    VariableTemporaire home{"HOME", tmp.Fichier("home")};
    VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    VariableTemporaire utilisateur{"USERNAME", std::string("emile")};
    CoffreMemoire coffre;
    ICoffreMotsDePasse* ancien = nullptr;
    std::string ini;

    void SetUp() override {
        InitialiserVersion(TSoft::KV);
        // The registered pointer refers to a member of this fixture, so TearDown puts the previous
        // store back before that member is destroyed.
        ancien = DefinirCoffreMotsDePasse(&coffre);
        InitialiserOptionEnvoiMail();
        OptionServeurSMTP() = TOptionServeurSMTP{};
        ini = NomFichierIni(kIniFamille);
        DefinirDossierZip(tmp.Fichier("zip"));
        fs::create_directories(tmp.Fichier("zip"));
    }
    void TearDown() override {
        DefinirCoffreMotsDePasse(ancien);
        InitialiserOptionEnvoiMail();
        OptionServeurSMTP() = TOptionServeurSMTP{};
    }
};

} // namespace mail_test
