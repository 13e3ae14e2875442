/*
 * Checks the texts that describe the system: the distribution's name, the processor, the kernel
 * version and the word size. The parsers are given file contents or a kernel description directly,
 * while the functions that read files take a root folder, under which the tests write their own
 * os-release and cpuinfo. The last test leaves out these arguments and asks the running machine,
 * so it can check little more than that the answers are there and agree with one another.
 */
#include "platform/system_info.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A temporary root folder holding fixture files where the system has them.
class RacineTemporaire {
public:
    // Writing the same path again replaces the earlier content, which lets a test go from one
    // state of a file to the next. Binary mode keeps the line ends as given.
    void Ecrire(const std::string& relatif, const std::string& contenu) const {
        const fs::path p = dossier_.Chemin() / relatif;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contenu;
    }
    std::string Racine() const { return dossier_.Chemin().string(); }

private:
    test_support::DossierTemporaire dossier_;
};

const char* const kOsRelease = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                               "NAME=\"Debian GNU/Linux\"\n"
                               "VERSION_ID=\"12\"\n"
                               "ID=debian\n";

// The two processors have different names, so taking the last one instead of the first would show.
const char* const kCpuinfo = "processor\t: 0\n"
                             "vendor_id\t: GenuineIntel\n"
                             "model name\t: Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz\n"
                             "flags\t\t: fpu vme\n"
                             "\n"
                             "processor\t: 1\n"
                             "model name\t: Second CPU\n";

} // namespace

TEST(SystemInfo, OsReleasePrettyName) {
    struct Cas {
        const char* contenu;
        const char* nom;
    };
    // The value may be in double quotes, in single quotes or bare, and backslash escapes are
    // resolved in the first and last of these. A carriage return and blanks around the line are
    // dropped, a commented line does not count, and of two values the later one wins, even without
    // a final line end. A missing or empty value gives "Linux".
    const Cas cas[] = {
        {kOsRelease, "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
        {"PRETTY_NAME=Arch\\ Linux\r\n", "Arch Linux"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\$HOME\"\n", "Say \"hi\" $HOME"},
        {"# PRETTY_NAME=\"commented\"\nNAME=x\n", "Linux"},
        {"PRETTY_NAME=\"\"\n", "Linux"},
        {"", "Linux"},
        {"  PRETTY_NAME=\"Indented\"  \nPRETTY_NAME=\"Last wins\"", "Last wins"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomDistributionOsRelease(c.contenu), c.nom) << c.contenu;
}

TEST(SystemInfo, NomProduitWindowsReadsOsReleaseUnderTheRoot) {
    RacineTemporaire racine;
    // With no file at all the two functions differ: the product name is "Erreur", while the
    // version record carries "Linux".
    EXPECT_EQ(NomProduitWindows(racine.Racine()), "Erreur");
    EXPECT_EQ(VersionWindows(racine.Racine()),
              (TWindowsVersion{TFamilleWindows::WinVistaOrPlus, "Linux"}));

    racine.Ecrire("usr/lib/os-release", "PRETTY_NAME=\"Fallback OS\"\n");
    EXPECT_EQ(NomProduitWindows(racine.Racine()), "Fallback OS");

    // The file in etc goes before the one in usr/lib, which is still there and serves as the
    // fallback.
    racine.Ecrire("etc/os-release", kOsRelease);
    EXPECT_EQ(NomProduitWindows(racine.Racine()), "Debian GNU/Linux 12 (bookworm)");
    // A root that ends in a slash must lead to the same file.
    EXPECT_EQ(NomProduitWindows(racine.Racine() + "/"), "Debian GNU/Linux 12 (bookworm)");
    TWindowsVersion v;
    VersionWindows(v, racine.Racine());
    EXPECT_EQ(v.Famille, TFamilleWindows::WinVistaOrPlus);
    EXPECT_EQ(v.Version, "Debian GNU/Linux 12 (bookworm)");
}

TEST(SystemInfo, TexteProcesseurTakesTheFirstModelName) {
    RacineTemporaire racine;
    EXPECT_EQ(TexteProcesseur(racine.Racine()), " ?");
    // A cpuinfo without a "model name" line gives the same " ?" as a missing file; the leading
    // blank is part of the text.
    racine.Ecrire("proc/cpuinfo", "processor\t: 0\nCPU implementer\t: 0x41\n");
    EXPECT_EQ(TexteProcesseur(racine.Racine()), " ?");
    racine.Ecrire("proc/cpuinfo", kCpuinfo);
    EXPECT_EQ(TexteProcesseur(racine.Racine()), "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz");
    // The parser itself returns an empty text for a missing value, not " ?".
    EXPECT_EQ(ModeleProcesseurCpuinfo("model name:"), "");
    EXPECT_EQ(ModeleProcesseurCpuinfo("model name\t:  AMD Ryzen 7  \r\n"), "AMD Ryzen 7");
}

TEST(SystemInfo, KernelVersionAndSystemType) {
    struct Cas {
        const char* release;
        const char* machine;
        int majeure, mineure;
        const char* type;
    };
    // The version is read from the leading numbers: "6.1.0-18-amd64" gives 6 and 1, and "6" alone
    // has minor 0. Text without numbers gives 0 and 0, and so does a major number too large for an
    // int, even though a readable minor follows it. The machine "s390x" is a 64-bit one without
    // "64" in its name, so looking for these digits is not enough; an empty machine counts as 32
    // bits.
    const Cas cas[] = {
        {"6.1.0-18-amd64", "x86_64", 6, 1, "Système d'exploitation 64 bits"},
        {"5.15.0-1051-raspi", "aarch64", 5, 15, "Système d'exploitation 64 bits"},
        {"4.19.0", "armv7l", 4, 19, "Système d'exploitation 32 bits"},
        {"3.2", "i686", 3, 2, "Système d'exploitation 32 bits"},
        {"6.5.0", "s390x", 6, 5, "Système d'exploitation 64 bits"},
        {"6.5.0", "ppc64le", 6, 5, "Système d'exploitation 64 bits"},
        {"6", "riscv64", 6, 0, "Système d'exploitation 64 bits"},
        {"", "", 0, 0, "Système d'exploitation 32 bits"},
        {"x.y", "", 0, 0, "Système d'exploitation 32 bits"},
        {"99999999999.1", "", 0, 0, "Système d'exploitation 32 bits"},
    };
    for (const auto& c : cas) {
        const TNoyau noyau{c.release, c.machine};
        EXPECT_EQ(VersionWindowsMajeure(noyau), c.majeure) << c.release;
        EXPECT_EQ(VersionWindowsMineure(noyau), c.mineure) << c.release;
        EXPECT_EQ(TexteTypeSysteme(noyau), c.type) << c.machine;
        // The release is handed back unchanged, also when no number could be read from it.
        EXPECT_EQ(TexteVersionWindows(noyau), c.release);
    }
}

TEST(SystemInfo, TheRunningMachineGivesTexts) {
    EXPECT_FALSE(NomProduitWindows().empty());
    EXPECT_FALSE(TexteVersionWindows().empty());
    EXPECT_GT(VersionWindowsMajeure(), 0);
    EXPECT_FALSE(TexteProcesseur().empty());
    EXPECT_TRUE(TexteTypeSysteme().starts_with("Système d'exploitation "));
    EXPECT_EQ(VersionWindows().Famille, TFamilleWindows::WinVistaOrPlus);
    EXPECT_FALSE(VersionWindows().Version.empty());
    EXPECT_EQ(TexteVersionWindows(), NoyauCourant().Release);
    // The check goes one way: a 64-bit process needs a 64-bit kernel, but a 32-bit process may run
    // on either, so nothing is expected of it.
    if (sizeof(void*) == 8) {
        EXPECT_EQ(TexteTypeSysteme(), "Système d'exploitation 64 bits");
    }
}
