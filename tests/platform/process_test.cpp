#include "platform/process.h"

#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using test_support::ArgumentsRecus;
using test_support::VariableTemporaire;

namespace {

// A recorder at hand, its output file, and a folder first on PATH for
// stand-ins of the desktop's programs.
class Lancement : public ::testing::Test {
protected:
    // A skip in SetUp also skips the test body. The tests declared with plain TEST do not need the
    // recorder and still run.
    void SetUp() override {
        if (enregistreur.empty())
            GTEST_SKIP() << "the argument recorder is not built (tests/support/helpers)";
    }

    // The order of these members matters: each is initialised from those above it, and they are
    // destroyed in reverse, the variables before the folder they point into.
    std::string enregistreur = test_support::CheminEnregistreur();
    test_support::DossierTemporaire dossier;
    std::string sortie = dossier.Fichier("argv");
    fs::path substituts = dossier.Chemin() / "bin";
    VariableTemporaire varSortie{"RECORD_ARGV_OUT", sortie};
    VariableTemporaire varCode{"RECORD_ARGV_EXIT", std::nullopt};
    VariableTemporaire chemin{"PATH", substituts.string() + ":/usr/bin:/bin"};
};

// A name that a shell would take apart in every way it can.
const std::string kNomHostile = "a b \"c\" ; $(touch pwned) `id` 'd' & | > é %HOME% -x.kv5";

} // namespace

TEST_F(Lancement, ChaqueArgumentArriveEntier) {
    // The name holds quotes, spaces and shell signs but no slash, so it is still a single file
    // name.
    const std::string fichier = dossier.Fichier(kNomHostile);
    std::ofstream(fichier) << "x";
    // A shell would drop or expand some of these: the empty argument must arrive as an argument of
    // its own, and the star as a star.
    const std::vector<std::string> arguments = {fichier, "", "--option", "*"};
    ASSERT_TRUE(platform::LancerProgramme(enregistreur, arguments));
    const auto recus = ArgumentsRecus(sortie);
    ASSERT_TRUE(recus);
    // The program's own path comes first, as argument zero.
    std::vector<std::string> attendus = {enregistreur};
    attendus.insert(attendus.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(*recus, attendus);
    // Had a shell run the $(touch pwned) part, the file would appear in the current folder; the
    // test folder is checked too.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dossier.Chemin() / "pwned"));
    // Nothing but the standard streams is passed on.
    std::ifstream fds(sortie + ".fds");
    // A missing or empty count file leaves -1 here, so it fails the test instead of passing for 0.
    int heritees = -1;
    fds >> heritees;
    EXPECT_EQ(heritees, 0);
}

TEST_F(Lancement, ProgrammesRefuses) {
    int erreur = 0;
    EXPECT_FALSE(platform::LancerProgramme("record_argv", {}, &erreur)); // not an absolute path
    EXPECT_NE(erreur, 0);
    EXPECT_FALSE(platform::LancerProgramme(dossier.Fichier("absent"), {}, &erreur));
    EXPECT_EQ(erreur, ENOENT);
    const std::string texte = dossier.Fichier("texte");
    // The file exists but has no execute permission, unlike the absent one before it.
    std::ofstream(texte) << "pas un programme";
    ::chmod(texte.c_str(), 0644);
    EXPECT_FALSE(platform::LancerProgramme(texte, {}, &erreur));
    EXPECT_FALSE(fs::exists(sortie));
}

TEST_F(Lancement, RechercheDansPath) {
    test_support::PlacerSubstitut(substituts, "outil");
    EXPECT_EQ(platform::TrouverProgramme("outil"), (substituts / "outil").string());
    EXPECT_EQ(platform::TrouverProgramme("absent-de-partout"), "");
    EXPECT_EQ(platform::TrouverProgramme("bin/outil"), "");
    // Empty and relative entries would mean the current folder: skipped.
    const fs::path ancien = fs::current_path();
    // The current folder now holds "outil", so an empty or "." entry, if it were followed, would
    // find it and fail the test.
    fs::current_path(substituts);
    ::setenv("PATH", ":.:bin", 1);
    EXPECT_EQ(platform::TrouverProgramme("outil"), "");
    // Put back by hand, since the fixture does not look after the current folder.
    fs::current_path(ancien);
}

TEST(Execution, SortieEtDelai) {
    const auto r =
        platform::ExecuterEtAttendre("/bin/echo", {"a  b", "$HOME"}, std::chrono::seconds(5));
    EXPECT_TRUE(r.Lance);
    EXPECT_TRUE(r.Termine);
    EXPECT_EQ(r.CodeSortie, 0);
    // The double space and the unexpanded $HOME show that no shell came between; echo itself adds
    // the single space and the newline.
    EXPECT_EQ(r.Sortie, "a  b $HOME\n");

    const auto debut = std::chrono::steady_clock::now();
    const auto lent =
        platform::ExecuterEtAttendre("/bin/sleep", {"20"}, std::chrono::milliseconds(200));
    EXPECT_TRUE(lent.Lance);
    EXPECT_FALSE(lent.Termine);
    // Ten seconds lies well above the 200 ms limit, for slow machines, and well below the 20
    // seconds of the sleep, so waiting for the program to end would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(10));

    const auto code = platform::ExecuterEtAttendre("/bin/false", {}, std::chrono::seconds(5));
    // A failing exit code still counts as having finished; only the code tells the two apart.
    EXPECT_TRUE(code.Termine);
    EXPECT_NE(code.CodeSortie, 0);
    EXPECT_FALSE(platform::ExecuterEtAttendre("/absent", {}, std::chrono::seconds(1)).Lance);
}

TEST(AdresseWeb, Schemas) {
    struct Cas {
        const char* adresse;
        bool autorisee;
    };
    const Cas cas[] = {
        {"https://exemple.fr/page?a=1&b=2", true},
        {"http://exemple.fr", true},
        {"HTTPS://EXEMPLE.FR", true},
        {"mailto:contact@exemple.fr", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://exemple.fr", false},
        {"data:text/html,<b>x</b>", false},
        {"exemple.fr", false},
        {"-https://exemple.fr", false},
        {"", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(platform::AdresseWebAutorisee(c.adresse), c.autorisee) << c.adresse;
}

TEST_F(Lancement, OuvertureParLeBureau) {
    test_support::PlacerSubstitut(substituts, "xdg-open");
    // The file is never created: only the name handed to the opener matters here.
    const std::string fichier = dossier.Fichier(kNomHostile);
    EXPECT_TRUE(platform::OuvrirAvecBureau(fichier));
    const auto recus = ArgumentsRecus(sortie);
    ASSERT_TRUE(recus);
    EXPECT_EQ(*recus, (std::vector<std::string>{(substituts / "xdg-open").string(), fichier}));

    // The opener reports that it found no program.
    fs::remove(sortie);
    ::setenv("RECORD_ARGV_EXIT", "3", 1);
    // The opener does start, as the record checked next shows, but its exit code of 3 turns the
    // result into false.
    EXPECT_FALSE(platform::OuvrirAvecBureau("https://exemple.fr"));
    EXPECT_TRUE(ArgumentsRecus(sortie));

    // A text that the opener would take for an option is not passed.
    fs::remove(sortie);
    ::unsetenv("RECORD_ARGV_EXIT");
    EXPECT_FALSE(platform::OuvrirAvecBureau("--manual"));
    EXPECT_FALSE(platform::OuvrirAvecBureau(""));
    // The old record was removed first, so its absence proves that the opener was not started for
    // either text.
    EXPECT_FALSE(fs::exists(sortie));

    // No opener installed.
    ::setenv("PATH", (dossier.Chemin() / "vide").c_str(), 1);
    EXPECT_FALSE(platform::OuvrirAvecBureau(fichier));
}
