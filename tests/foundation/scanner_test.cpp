#include "foundation/scanner.h"
#include "foundation/wait_progress.h"
#include "platform/errors.h"
#include "platform/picture.h"
#include "tests/support/escape_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

// SANE's configuration with the "test" backend alone, in the folder.
void ConfigurerBackendTest(const fs::path& dossier) {
    fs::create_directories(dossier);
    std::ofstream(dossier / "dll.conf") << "test\n";
}

// The name and the parent in a process's stat file ("pid (name) state
// ppid ..."); nothing when the process is gone.
std::pair<std::string, long> NomEtParent(const fs::path& stat) {
    std::ifstream f(stat);
    std::string ligne;
    std::getline(f, ligne);
    const size_t debut = ligne.find('('), fin = ligne.rfind(')');
    if (debut == std::string::npos || fin == std::string::npos)
        return {};
    std::istringstream reste(ligne.substr(fin + 1));
    std::string etat;
    long parent = 0;
    reste >> etat >> parent;
    return {ligne.substr(debut, fin + 1 - debut), parent};
}

// The children of this process that are still copies of it (forked, no
// program started in them), running or not yet collected: the listings'.
int CopiesEnfants() {
    const std::string nom = NomEtParent("/proc/self/stat").first;
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec))
        if (NomEtParent(e.path() / "stat") == std::make_pair(nom, long{::getpid()}))
            ++n;
    return n;
}

// SANE with its "test" backend alone, so no network backend runs.
class Scanner : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire config{"SANE_CONFIG_DIR", tmp.Fichier("sane")};
    test_support::AttenteEchap attente;
    void SetUp() override {
        ConfigurerBackendTest(tmp.Fichier("sane"));
        foundation::InitTwain();
    }
    void TearDown() override { foundation::LibererTwain(); }
};

TEST_F(Scanner, TheTestDeviceIsListedAndScansABitmap) {
    ASSERT_TRUE(foundation::EtatScanner().Disponible);
    const std::vector<std::string> sources = foundation::ListerSourcesTwain();
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(foundation::EtatScanner().Sources[0].Nom.rfind("test:", 0), 0u);
    for (platform::TModeScanner mode :
         {platform::TModeScanner::Couleur, platform::TModeScanner::Gris}) {
        const std::string cible =
            tmp.Fichier(mode == platform::TModeScanner::Gris ? "g.bmp" : "c.bmp");
        platform::Picture image;
        ASSERT_TRUE(foundation::NumeriserVersBmp({0, 75, mode}, cible, image));
        EXPECT_FALSE(attente.Montree);
        double x = 0, y = 0;
        foundation::LireResolutionTwain(x, y);
        EXPECT_EQ(x, 75);
        EXPECT_EQ(y, 75);
        platform::Picture relue;
        relue.LoadFromFile(cible);
        EXPECT_GT(relue.Width(), 0);
        EXPECT_EQ(relue.Width(), image.Width());
        EXPECT_EQ(relue.Height(), image.Height());
    }
}

TEST_F(Scanner, EscapeWhileReadingLeavesNoFile) {
    attente.EchapApres = 1;
    platform::Picture image;
    const std::string cible = tmp.Fichier("scan.bmp");
    EXPECT_FALSE(
        foundation::NumeriserVersBmp({0, 75, platform::TModeScanner::Couleur}, cible, image));
    EXPECT_FALSE(fs::exists(cible));
    EXPECT_TRUE(image.Empty());
}

TEST_F(Scanner, NoDeviceIsAnError) {
    // SANE stays started for the whole run: a machine without scanners is a
    // session that lists none.
    foundation::EtatScanner().Sources.clear();
    EXPECT_TRUE(foundation::ListerSourcesTwain().empty());
    platform::Picture image;
    EXPECT_THROW(foundation::NumeriserVersBmp({}, tmp.Fichier("x.bmp"), image), platform::EErreur);
    EXPECT_FALSE(fs::exists(tmp.Fichier("x.bmp")));
}

// The devices are listed in a child process: one that crashes, fails or
// hangs gives an empty list and is collected, and this process goes on
// listing.
TEST(ListeScanners, AChildThatCrashesOrHangsGivesAnEmptyList) {
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire config{"SANE_CONFIG_DIR", tmp.Fichier("sane")};
    ConfigurerBackendTest(tmp.Fichier("sane"));
    const int enfantsAvant = CopiesEnfants();
    const struct {
        const char* cas;
        platform::TEssaiListeScanners essai;
    } cas[] = {
        {"segmentation fault", [] { std::raise(SIGSEGV); }},
        {"failure", [] { ::_exit(1); }},
        {"hang",
         [] {
             for (;;)
                 ::pause();
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        platform::DefinirEssaiListeScanners(c.essai);
        platform::TScanner scanner;
        const auto debut = std::chrono::steady_clock::now();
        EXPECT_TRUE(scanner.Sources(std::chrono::seconds(2)).empty());
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(10));
        EXPECT_FALSE(scanner.Disponible());
        EXPECT_EQ(CopiesEnfants(), enfantsAvant);
    }
    platform::DefinirEssaiListeScanners({});
    platform::TScanner scanner;
    const std::vector<platform::TSourceScanner> sources = scanner.Sources();
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources[0].Nom.rfind("test:", 0), 0u);
    EXPECT_FALSE(sources[0].Produit.empty());
    EXPECT_TRUE(scanner.Disponible());
    EXPECT_EQ(CopiesEnfants(), enfantsAvant);
}

// A run that listed the scanners, with Debian's own backends or with the
// test device scanned in the program (then listed again), ends SANE and
// exits with 0.
TEST(ListeScanners, ARunThatUsedSaneEndsWell) {
    ASSERT_TRUE(fs::is_regular_file("/etc/sane.d/dll.conf"))
        << "SANE's backends are missing (scripts/setup installs them)";
    test_support::DossierTemporaire tmp;
    ConfigurerBackendTest(tmp.Fichier("sane"));
    const std::string sonde = fs::path(KV_BUILD_DIR) / "tests/helpers/scanner_probe";
    const struct {
        const char* cas;
        std::optional<std::string> config;
        std::vector<std::string> arguments;
    } cas[] = {
        {"Debian's backends", std::nullopt, {}},
        {"test device scanned", tmp.Fichier("sane"), {tmp.Fichier("scan.bmp")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        test_support::VariableTemporaire config{"SANE_CONFIG_DIR", c.config};
        const auto r = test_support::Lancer(sonde, c.arguments);
        ASSERT_TRUE(r.Termine);
        EXPECT_EQ(r.CodeSortie, 0) << r.Sortie;
        if (c.arguments.empty())
            continue;
        // Listed again with SANE started in the program: the same devices.
        const size_t separation = r.Sortie.find("--\n");
        ASSERT_NE(separation, std::string::npos) << r.Sortie;
        EXPECT_EQ(r.Sortie.rfind("test:", 0), 0u) << r.Sortie;
        EXPECT_EQ(r.Sortie.substr(0, separation), r.Sortie.substr(separation + 3));
        EXPECT_TRUE(fs::is_regular_file(tmp.Fichier("scan.bmp")));
    }
}

} // namespace
