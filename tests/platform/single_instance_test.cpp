/*
 * Checks that one copy of a program at a time holds its name, and that other callers can hand
 * texts to that copy. The fixture points the runtime and temporary folders at a folder of its own,
 * so the tests do not meet the copies of a real session. A copy first takes the name with Prendre;
 * after that EnvoyerAInstance can reach it, and Recevoir empties what has arrived. A forked child
 * plays the other process where the holder must be a different one.
 */
#include "platform/single_instance.h"

#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::InstanceUnique;
using test_support::VariableTemporaire;

namespace {

class Instance : public ::testing::Test {
protected:
    // The XDG base directory specification asks for a runtime folder that its owner alone can
    // enter, hence mode 0700.
    void SetUp() override { ::chmod(execution.c_str(), 0700); }
    test_support::DossierTemporaire dossier;
    // The order of the members matters: the path needs the folder, and both variables need the
    // path. Destruction runs the other way, so the variables go before the folder.
    std::string execution = dossier.Chemin().string();
    VariableTemporaire varExecution{"XDG_RUNTIME_DIR", execution};
    VariableTemporaire temp{"TMPDIR", execution};
};

} // namespace

TEST_F(Instance, UneSeuleCopieParProgramme) {
    EXPECT_FALSE(platform::InstanceEnCours("korvalin"));
    {
        InstanceUnique premiere("korvalin");
        ASSERT_TRUE(premiere.Prendre());
        EXPECT_TRUE(premiere.Detenue());
        EXPECT_GE(premiere.Descripteur(), 0);
        EXPECT_TRUE(fs::exists(execution + "/zentira/korvalin.socket"));
        EXPECT_TRUE(platform::InstanceEnCours("korvalin"));
        // The holder is this very process, so a copy is running but not another one.
        EXPECT_FALSE(platform::AutreInstanceEnCours("korvalin"));
        EXPECT_FALSE(platform::InstanceEnCours("rividuzov"));

        InstanceUnique seconde("korvalin");
        EXPECT_FALSE(seconde.Prendre());
        EXPECT_EQ(seconde.Descripteur(), -1);
        InstanceUnique autre("rividuzov");
        EXPECT_TRUE(autre.Prendre());
    }
    // Leaving the block destroys the holder, which frees the name and removes its socket file.
    EXPECT_FALSE(platform::InstanceEnCours("korvalin"));
    EXPECT_FALSE(fs::exists(execution + "/zentira/korvalin.socket"));
}

TEST_F(Instance, TransmissionDesChemins) {
    InstanceUnique premiere("korvalin");
    ASSERT_TRUE(premiere.Prendre());
    // With nothing waiting, Recevoir returns an empty list at once instead of blocking.
    EXPECT_TRUE(premiere.Recevoir().empty());
    std::string long_chemin = "/home/u/";
    // The text grows past 20000 bytes and carries quotes, spaces, a semicolon and a two-byte
    // letter: it must arrive in one piece and unchanged.
    while (long_chemin.size() < 20000)
        long_chemin += "dossier \"é\" ; $(x)/";
    long_chemin += "carte.kv5";
    ASSERT_TRUE(platform::EnvoyerAInstance("korvalin", long_chemin));
    ASSERT_TRUE(platform::EnvoyerAInstance("korvalin", ""));
    // One call returns the waiting texts in the order they were sent. The empty text counts as a
    // message, and the next call finds nothing left.
    EXPECT_EQ(premiere.Recevoir(), (std::vector<std::string>{long_chemin, ""}));
    EXPECT_TRUE(premiere.Recevoir().empty());
    EXPECT_FALSE(platform::EnvoyerAInstance("gleamark", "x"));
}

TEST_F(Instance, UneCopieArreteeNeBloquePas) {
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        InstanceUnique enfant("korvalin");
        const char r = enfant.Prendre() ? '1' : '0';
        (void)!::write(tube[1], &r, 1);
        ::pause();
        ::_exit(0);
    }
    char r = 0;
    // The read blocks until the child has written its result, so the checks below do not run
    // before the child has tried to take the name.
    ASSERT_EQ(::read(tube[0], &r, 1), 1);
    ASSERT_EQ(r, '1');
    EXPECT_TRUE(platform::InstanceEnCours("korvalin"));
    EXPECT_TRUE(platform::AutreInstanceEnCours("korvalin"));
    InstanceUnique ici("korvalin");
    EXPECT_FALSE(ici.Prendre());
    // The other copy dies without cleaning up after itself.
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(tube[0]);
    ::close(tube[1]);
    // SIGKILL cannot be caught, so no destructor ran in the child: what it left on disk must not
    // keep the name taken. The wait comes first so that the process is really gone.
    EXPECT_FALSE(platform::InstanceEnCours("korvalin"));
    // An object that was refused can try again and succeed once the name is free.
    ASSERT_TRUE(ici.Prendre());
    ASSERT_TRUE(platform::EnvoyerAInstance("korvalin", "/a.kv5"));
    EXPECT_EQ(ici.Recevoir(), (std::vector<std::string>{"/a.kv5"}));
}

TEST_F(Instance, NomsRefuses) {
    InstanceUnique chemin("../korvalin");
    EXPECT_TRUE(chemin.Prendre()); // runs alone
    EXPECT_FALSE(chemin.Detenue());
    EXPECT_FALSE(platform::InstanceEnCours("../korvalin"));
    // Joined to the program's own subfolder, the name "../korvalin" would climb one level and put
    // its lock file here.
    EXPECT_FALSE(fs::exists(dossier.Chemin() / "korvalin.lock"));
}
