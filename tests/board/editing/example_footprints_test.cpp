/*
 * Installs the example footprints into an empty library, reads two of them back, then installs
 * again to see that a library already in use receives nothing.
 */
#include "board/editing/example_footprints.h"
#include "model/footprint_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(EmpreintesExemple, ANewLibraryGetsOurFootprintsOnceAndTheyRead) {
    test_support::DossierTemporaire tmp;
    const std::string source = std::string(KV_TEST_DATA) + "/../../data/footprints";
    const std::string lib = tmp.Fichier("lib1");
    EXPECT_EQ(editor::InstallerEmpreintesExemple(source, lib), 4);
    EXPECT_EQ(model::LireFichierComposant(lib + "/Resistances/RES_400.cps")->LPa.Count(), 2);
    EXPECT_EQ(model::LireFichierComposant(lib + "/CMS/R_0805.cps")->Divers.Face, model::TFace::fCu);
    // A library that holds a family is left alone.
    fs::remove(lib + "/Resistances/RES_400.cps");
    // Only one file was removed; R_0805 and the others still make the library count as filled, so
    // zero are copied.
    EXPECT_EQ(editor::InstallerEmpreintesExemple(source, lib), 0);
    EXPECT_FALSE(fs::exists(lib + "/Resistances/RES_400.cps"));
}

} // namespace
