// Helpers of the tests that start programs or need an unprivileged user:
// the argument recorder (tests/support/helpers/record_argv.cpp), stand-ins
// placed first on PATH, and running a check or a whole test as the user
// "nobody".
#pragma once

#include "platform/user_folders.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test_support {

// The recorder built with the test programs; empty when it is missing.
inline std::string CheminEnregistreur() {
    const auto chemin = std::filesystem::path(KV_TEST_HELPERS) / "record_argv";
    return std::filesystem::exists(chemin) ? chemin.string() : std::string();
}

// The arguments the recorder wrote to the file (argv[0] first), waiting for
// the file up to a few seconds; nothing when it never came.
inline std::optional<std::vector<std::string>> ArgumentsRecus(const std::string& fichier) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(fichier)) {
        if (std::chrono::steady_clock::now() > limite)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream f(fichier, std::ios::binary);
    std::stringstream contenu;
    contenu << f.rdbuf();
    const std::string s = contenu.str();
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\0') {
            r.push_back(s.substr(debut, i - debut));
            debut = i + 1;
        }
    return r;
}

// A link named `nom` to the recorder in the folder.
inline void PlacerSubstitut(const std::filesystem::path& dossier, const std::string& nom) {
    std::filesystem::create_directories(dossier);
    std::filesystem::create_symlink(CheminEnregistreur(), dossier / nom);
}

// Runs the check in a child process as the user "nobody" (or directly when
// this process is not root); nothing when no unprivileged user can be had.
inline std::optional<bool> CommeUtilisateurSansDroits(const std::function<bool()>& verification) {
    if (::geteuid() != 0)
        return verification();
    const passwd* pw = ::getpwnam("nobody");
    if (pw == nullptr)
        return std::nullopt;
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(3);
        ::_exit(verification() ? 1 : 0);
    }
    int statut = 0;
    while (::waitpid(pid, &statut, 0) < 0) {
    }
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) > 1)
        return std::nullopt;
    return WEXITSTATUS(statut) == 1;
}

// Root ignores a folder's rights. Run as root, this runs the running test
// again, alone, in a child test program as the user "nobody", checks that it
// passed there and gives true: the caller then returns. False, and nothing
// done, when this process is not root.
inline bool RejoueSansDroits() {
    if (::geteuid() != 0)
        return false;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filtre = std::string(test->test_suite_name()) + "." + test->name();
    VariableTemporaire tmpdir{"TMPDIR", "/tmp"};
    const auto r = Lancer("setpriv",
                          {"--reuid=65534", "--regid=65534", "--clear-groups",
                           platform::CheminExecutable(), "--gtest_filter=" + filtre},
                          std::chrono::seconds(120));
    EXPECT_EQ(r.CodeSortie, 0) << r.Sortie;
    EXPECT_NE(r.Sortie.find("[  PASSED  ] 1 test"), std::string::npos) << r.Sortie;
    return true;
}

// The uid and gid of "nobody", to hand it a folder.
inline std::optional<std::pair<uid_t, gid_t>> UtilisateurSansDroits() {
    const passwd* pw = ::getpwnam("nobody");
    if (pw == nullptr)
        return std::nullopt;
    return std::make_pair(pw->pw_uid, pw->pw_gid);
}

} // namespace test_support
