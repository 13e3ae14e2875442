/*
 * Checks where the platform layer places user, machine, temporary and runtime folders, and that
 * the private ones are closed to other users. The fixture points HOME and TMPDIR into a fresh
 * folder and clears the XDG variables, so results depend on the test and not on the account
 * running it. Tests then change the environment or prepare folders on disk before calling the
 * functions, and compare the returned paths and the modes found on disk. Returned folders end with
 * a slash, which the expected strings include.
 */
#include "platform/user_folders.h"

#include "platform/process.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using test_support::VariableTemporaire;

namespace {

// Gives the file type and permission bits together, so callers mask with 07777 to compare
// permissions. If lstat fails, a test failure is recorded and 0 comes back from the zeroed struct,
// which matches neither a directory nor 0700.
mode_t Mode(const std::string& chemin) {
    struct stat st {};
    EXPECT_EQ(::lstat(chemin.c_str(), &st), 0) << chemin;
    return st.st_mode;
}

class DossiersSpeciaux : public ::testing::Test {
protected:
    // Must stay the first member: home and temp are built from it, and members are initialised in
    // declaration order. Destruction runs in reverse, so the folder outlives the variables that
    // point into it.
    test_support::DossierTemporaire racine;
    // Only the path is made here, not the folder; a test that needs files under it creates them
    // itself.
    std::string home = racine.Chemin().string() + "/home";
    VariableTemporaire varHome{"HOME", home};
    VariableTemporaire config{"XDG_CONFIG_HOME", std::nullopt};
    VariableTemporaire donnees{"XDG_DATA_HOME", std::nullopt};
    VariableTemporaire machine{"XDG_CONFIG_DIRS", std::nullopt};
    VariableTemporaire temp{"TMPDIR", racine.Chemin().string()};
    VariableTemporaire execution{"XDG_RUNTIME_DIR", std::nullopt};
};

} // namespace

TEST_F(DossiersSpeciaux, DossiersXdg) {
    EXPECT_EQ(platform::DossierPersonnel(), home + "/");
    EXPECT_EQ(platform::DossierConfigUtilisateur(), home + "/.config/");
    EXPECT_EQ(platform::DossierDonneesUtilisateur(), home + "/.local/share/");
    EXPECT_EQ(platform::DossierConfigMachine(), "/etc/xdg/");
    EXPECT_EQ(platform::DossierProgrammes(), "/usr/bin/");
    EXPECT_EQ(platform::DossierTemporaireSysteme(), racine.Chemin().string() + "/");

    ::setenv("XDG_CONFIG_HOME", "/x/Config Perso", 1);
    ::setenv("XDG_DATA_HOME", "/x/Données/", 1);
    ::setenv("XDG_CONFIG_DIRS", "relatif:/etc/Zen:/etc/xdg", 1);
    // The first value gains its final slash and the second keeps its single one. The variables
    // changed after the earlier calls, so the functions have to read the environment again each
    // time.
    EXPECT_EQ(platform::DossierConfigUtilisateur(), "/x/Config Perso/");
    EXPECT_EQ(platform::DossierDonneesUtilisateur(), "/x/Données/");
    // In "relatif:/etc/Zen:/etc/xdg" the relative entry is passed over and the first absolute one
    // wins.
    EXPECT_EQ(platform::DossierConfigMachine(), "/etc/Zen/");

    // Relative values are not XDG folders.
    ::setenv("XDG_CONFIG_HOME", "config", 1);
    ::setenv("TMPDIR", "tmp", 1);
    EXPECT_EQ(platform::DossierConfigUtilisateur(), home + "/.config/");
    EXPECT_EQ(platform::DossierTemporaireSysteme(), "/tmp/");
}

TEST_F(DossiersSpeciaux, Documents) {
    // The answers below come through this external tool, so the test stops at once on a machine
    // without it.
    ASSERT_FALSE(test_support::Outil("xdg-user-dir").empty());
    // Not configured: xdg-user-dir answers the home folder.
    EXPECT_EQ(platform::DossierDocuments(), home + "/Documents/");
    fs::create_directories(home + "/.config");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the tool reads it. $HOME is written literally and stands for the fixture's home when
    // the tool reads it.
    std::ofstream(home + "/.config/user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"$HOME/Mes Documents\"\n";
    EXPECT_EQ(platform::DossierDocuments(), home + "/Mes Documents/");
}

TEST_F(DossiersSpeciaux, TemporairePrive) {
    const std::string attendu =
        racine.Chemin().string() + "/zentira-" + std::to_string(::geteuid()) + "/";
    const std::string d = platform::DossierTemporairePrive();
    EXPECT_EQ(d, attendu);
    EXPECT_TRUE(S_ISDIR(Mode(d)));
    EXPECT_EQ(Mode(d) & 07777, 0700u);
    // With no XDG_RUNTIME_DIR, the runtime folder falls back to the private temporary one.
    EXPECT_EQ(platform::DossierExecutionPrive(), d);

    // Asking twice for the same name has to give two files: the part that differs goes between
    // "Korvalin-" and ".cps", which keeps the extension.
    const std::string f1 = platform::CreerFichierTemporaire(d, "Korvalin.cps");
    const std::string f2 = platform::CreerFichierTemporaire(d, "Korvalin.cps");
    ASSERT_FALSE(f1.empty());
    EXPECT_NE(f1, f2);
    EXPECT_TRUE(f1.starts_with(d + "Korvalin-"));
    EXPECT_TRUE(f1.ends_with(".cps"));
    EXPECT_EQ(Mode(f1) & 07777, 0600u);
    // A missing folder gives an empty path, not an exception, so callers have to test for it.
    EXPECT_TRUE(platform::CreerFichierTemporaire(racine.Fichier("absent"), "a.txt").empty());
}

TEST_F(DossiersSpeciaux, TemporairePriveOccupe) {
    // Another user's trick: the usual name is a link to a folder open to all.
    const std::string usuel = racine.Chemin().string() + "/zentira-" + std::to_string(::geteuid());
    fs::create_directory(racine.Chemin() / "piege");
    ::chmod((racine.Chemin() / "piege").c_str(), 0777);
    // The link has to be in place before the first call, which would otherwise create the usual
    // folder itself.
    fs::create_directory_symlink(racine.Chemin() / "piege", usuel);
    const std::string d = platform::DossierTemporairePrive();
    ASSERT_FALSE(d.empty());
    EXPECT_NE(d, usuel + "/");
    EXPECT_TRUE(S_ISDIR(Mode(d)));
    EXPECT_EQ(Mode(d) & 07777, 0700u);
    EXPECT_EQ(platform::DossierTemporairePrive(), d); // the same for the rest of the run
    // Nothing may have been created through the link, even before the other folder was chosen.
    EXPECT_TRUE(fs::is_empty(racine.Chemin() / "piege"));
}

TEST_F(DossiersSpeciaux, TemporairePriveTropOuvert) {
    const std::string usuel = racine.Chemin().string() + "/zentira-" + std::to_string(::geteuid());
    fs::create_directory(usuel);
    ::chmod(usuel.c_str(), 0755);
    // This time the usual name is a real directory of the same user and only its 0755 mode rules
    // it out.
    const std::string d = platform::DossierTemporairePrive();
    EXPECT_NE(d, usuel + "/");
    EXPECT_EQ(Mode(d) & 07777, 0700u);
}

TEST_F(DossiersSpeciaux, DossierExecution) {
    const std::string execution = racine.Chemin().string() + "/run";
    fs::create_directory(execution);
    ::chmod(execution.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", execution.c_str(), 1);
    // The application gets its own 0700 subfolder, with no user number in the name, unlike the
    // folder under TMPDIR.
    EXPECT_EQ(platform::DossierExecutionPrive(), execution + "/zentira/");
    EXPECT_EQ(Mode(execution + "/zentira") & 07777, 0700u);
    // A runtime folder others may enter is not used.
    ::chmod(execution.c_str(), 0755);
    // The subfolder made above still exists, so the mode of its parent must be checked again on
    // each call.
    EXPECT_EQ(platform::DossierExecutionPrive(), platform::DossierTemporairePrive());
}

TEST(CheminExecutable, ProcessusCourant) {
    const std::string exe = platform::CheminExecutable();
    EXPECT_TRUE(exe.starts_with("/"));
    // Ties the test to the name of the test program; renaming that program means changing this
    // suffix.
    EXPECT_TRUE(exe.ends_with("/platform_tests")) << exe;
}
