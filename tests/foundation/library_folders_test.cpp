// The listings of the footprint library browsers: sub-folders and footprint
// files sorted without regard to case, the extension in any case.
#include "foundation/library_folders.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The result is compared as a whole list, so order counts: "connecteurs", "dossier.cps", "IC",
// "res" is the order without case, whereas a plain byte sort would put "IC" first.
TEST(ListesBibliotheque, SousDossiersEtEmpreintesTriesSansCasse) {
    test_support::DossierTemporaire t;
    const std::string d = t.Fichier("lib") + "/";
    for (const char* s : {"res", "IC", "connecteurs"})
        fs::create_directories(d + s);
    for (const char* f : {"b.cps", "A.CPS", "c.Cps", "d.cps.bak", "e.txt"})
        std::ofstream(d + f) << "x";
    // A folder whose name ends in .cps has to show up among the sub-folders and stay out of the
    // files, so the extension alone cannot decide.
    fs::create_directories(d + "dossier.cps");
    std::error_code ec;
    EXPECT_EQ(foundation::SousDossiers(d, ec),
              (std::vector<std::string>{"connecteurs", "dossier.cps", "IC", "res"}));
    EXPECT_FALSE(ec);
    EXPECT_EQ(foundation::FichiersEmpreintes(d),
              (std::vector<std::string>{"A.CPS", "b.cps", "c.Cps"}));
    // ec was checked clear above; here the same variable must come back set.
    EXPECT_TRUE(foundation::SousDossiers(d + "absent/", ec).empty());
    EXPECT_TRUE(ec);
    EXPECT_TRUE(foundation::SousDossiers("", ec).empty());
    EXPECT_TRUE(foundation::FichiersEmpreintes(d + "absent/").empty());
}

} // namespace
