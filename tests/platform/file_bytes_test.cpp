// The atomic save: links, permissions, and the temporary files of writers
// that were stopped half way.
#include "platform/file_bytes.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps the permission bits with setuid, setgid and sticky, and masks out the file type.
mode_t Mode(const std::string& chemin) {
    struct stat st {};
    EXPECT_EQ(::stat(chemin.c_str(), &st), 0) << chemin;
    return st.st_mode & 07777;
}

// The id of a process that has ended and been waited for.
pid_t ProcessusTermine() {
    const pid_t pid = ::fork();
    // The child leaves by _exit so that it does not run the test program's exit handlers or flush
    // its buffers a second time.
    if (pid == 0)
        ::_exit(0);
    // Once waited for, the process is gone even as a zombie, so a check for its id finds nothing.
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    return pid;
}

TEST(SauvegardeAtomique, NamesOfTemporaryFiles) {
    struct Cas {
        const char* entree;
        std::optional<pid_t> auteur;
    };
    // A name must be a dot, the target's name, a process id without leading zero and six letters
    // or digits; the id is then returned, 1234 in the first case.
    const std::vector<Cas> cas{
        {".carte.kv5.1234.aB3xYz", 1234},
        {".carte.kv5.1.000000", 1},
        {".carte.kv5.1234.aB3xY", std::nullopt},   // five letters
        {".carte.kv5.1234.aB3xYzz", std::nullopt}, // seven
        {".carte.kv5.12a4.aB3xYz", std::nullopt},
        {".carte.kv5.0123.aB3xYz", std::nullopt},
        {".carte.kv5..aB3xYz", std::nullopt},
        {".carte.kv5.aB3xYz", std::nullopt}, // the form without a process
        {".carte.kv5.1234.aB-xYz", std::nullopt},
        {".carte.kv5.bak.1234.aB3xYz", std::nullopt}, // another file's
        {"carte.kv5.1234.aB3xYz", std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(platform::AuteurTemporaire(c.entree, "carte.kv5"), c.auteur) << c.entree;
    EXPECT_EQ(platform::AuteurTemporaire(".carte.kv5.bak.1234.aB3xYz", "carte.kv5.bak"), 1234);
}

TEST(SauvegardeAtomique, RemovesOnlyTheFilesOfDeadWriters) {
    test_support::DossierTemporaire d;
    const std::string cible = d.Fichier("carte.kv5");
    const std::string mort = std::to_string(ProcessusTermine());
    const std::string dehors = d.Fichier("dehors");
    platform::EcrireOctetsFichier(dehors, "à garder");
    fs::create_directory(d.Chemin() / "sous");
    const std::string sousDossier = d.Fichier("sous/.carte.kv5." + mort + ".abcdef");
    struct Cas {
        std::string nom;
        bool reste;
    };
    // The last two have well-formed names, six characters at the end, and a dead writer: they stay
    // because they are a link and a folder, not regular files.
    const std::vector<Cas> cas{
        {".carte.kv5." + mort + ".abcdef", false},
        {".carte.kv5." + mort + ".ABC123", false},
        {".carte.kv5.1.abcdef", true}, // a live process
        {".carte.kv5." + std::to_string(::getpid()) + ".abcdef", true},
        {".carte.kv5." + mort + ".abcde", true},
        {".autre.kv5." + mort + ".abcdef", true},
        {".carte.kv5." + mort + ".lien00", true},
        {".carte.kv5." + mort + ".dossie", true},
    };
    for (const Cas& c : cas) {
        if (c.nom.ends_with("lien00"))
            fs::create_symlink(dehors, d.Fichier(c.nom));
        else if (c.nom.ends_with("dossie"))
            fs::create_directory(d.Fichier(c.nom));
        else
            platform::EcrireOctetsFichier(d.Fichier(c.nom), "x");
    }
    platform::EcrireOctetsFichier(sousDossier, "x");
    // This save does the cleanup, so the decoys must be in place first. Saving them above looked
    // for leftovers of their own names, not of carte.kv5.
    platform::EcrireOctetsFichier(cible, "carte");
    // symlink_status looks at the link itself, not at the file it leads to.
    for (const Cas& c : cas)
        EXPECT_EQ(fs::exists(fs::symlink_status(d.Fichier(c.nom))), c.reste) << c.nom;
    EXPECT_TRUE(fs::exists(sousDossier));
    EXPECT_EQ(test_support::LireFichier(dehors), "à garder");
    EXPECT_EQ(test_support::LireFichier(cible), "carte");
}

TEST(SauvegardeAtomique, ThroughALinkTheTargetChanges) {
    test_support::DossierTemporaire d;
    fs::create_directory(d.Chemin() / "vrai");
    const std::string vrai = d.Fichier("vrai/carte.kv5");
    platform::EcrireOctetsFichier(vrai, "ancienne");
    // A relative link, through a second one.
    fs::create_symlink("vrai/carte.kv5", d.Fichier("lien.kv5"));
    fs::create_symlink("lien.kv5", d.Fichier("lien2.kv5"));
    // The save must follow both links, each relative to its own folder, and replace the file at
    // the end; replacing the link instead would leave the old content in vrai.
    platform::EcrireOctetsFichier(d.Fichier("lien2.kv5"), "nouvelle");
    EXPECT_TRUE(fs::is_symlink(d.Fichier("lien2.kv5")));
    EXPECT_TRUE(fs::is_symlink(d.Fichier("lien.kv5")));
    EXPECT_EQ(test_support::LireFichier(vrai), "nouvelle");
    // The temporary file lay beside the target, and is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.Chemin() / "vrai"), {}), 1);
    // The three entries are the folder vrai and the two links.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.Chemin()), {}), 3);
    // A link to a file not made yet makes it.
    fs::create_symlink("vrai/neuve.kv5", d.Fichier("neuve.kv5"));
    platform::EcrireOctetsFichier(d.Fichier("neuve.kv5"), "neuve");
    EXPECT_TRUE(fs::is_symlink(d.Fichier("neuve.kv5")));
    EXPECT_EQ(test_support::LireFichier(d.Fichier("vrai/neuve.kv5")), "neuve");
}

TEST(SauvegardeAtomique, KeepsTheModeOfTheFileReplaced) {
    test_support::DossierTemporaire d;
    const std::string chemin = d.Fichier("carte.kv5");
    // A new file starts from 0666, and 0666 less the bits of 027 is 0640. The mask belongs to the
    // whole process, so the old one is put back right after.
    const mode_t masque = ::umask(027);
    platform::EcrireOctetsFichier(chemin, "1");
    const mode_t neuf = Mode(chemin);
    ::umask(masque);
    EXPECT_EQ(neuf, 0640);
    // Without copying the mode, 0664 would come out as 0644 under a usual mask of 022. 0400 shows
    // that a read-only file can still be replaced.
    for (mode_t m : {0600, 0644, 0664, 0400}) {
        ASSERT_EQ(::chmod(chemin.c_str(), m), 0);
        platform::EcrireOctetsFichier(chemin, std::to_string(m));
        EXPECT_EQ(Mode(chemin), m);
        EXPECT_EQ(test_support::LireFichier(chemin), std::to_string(m));
    }
}

} // namespace
