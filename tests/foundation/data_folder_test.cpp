// The programs' data folder: a program installed into a prefix finds the
// report template that the install put there, not the one of the sources.
#include "foundation/folder_options.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(DossierDonnees, LeProgrammeInstalleTrouveSesFichiers) {
    test_support::DossierTemporaire d;
    const fs::path prefixe = d.Chemin() / "prefixe";
    const auto install = test_support::Lancer(
        KV_CMAKE, {"--install", KV_BUILD_DIR, "--prefix", prefixe.string()},
        std::chrono::seconds(120));
    ASSERT_TRUE(install.Termine);
    ASSERT_EQ(install.CodeSortie, 0) << install.Sortie;
    for (const char* f : {"Journal_EnTete.htm", "Journal_Jo.png", "Coche_verte.png"})
        EXPECT_TRUE(fs::is_regular_file(prefixe / "share/zentira/journal" / f)) << f;
    EXPECT_TRUE(fs::is_directory(prefixe / "share/zentira/3d"));

    // The probe copied beside the installed programs.
    fs::create_directories(prefixe / "bin");
    const fs::path sonde = prefixe / "bin/data_probe";
    fs::copy_file(fs::path(KV_BUILD_DIR) / "tests/helpers/data_probe", sonde);
    const auto r = test_support::Lancer(sonde.string(), {(d.Chemin() / "journal").string()});
    ASSERT_TRUE(r.Termine);
    ASSERT_EQ(r.CodeSortie, 0) << r.Sortie;
    EXPECT_EQ(r.Sortie, (prefixe / "share/zentira/").string() + "\nmodele\n");
}
