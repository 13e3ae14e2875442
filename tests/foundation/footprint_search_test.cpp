/*
 * Checks how a footprint name becomes the path of its thumbnail. CheminsVignette lists candidate
 * paths in order of preference, and CheminVignette picks the first one that exists on disk, or
 * gives an empty string.
 */
#include "foundation/footprint_search.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(VignetteDeModele, SeulUnNomSimpleChercheUneVignette) {
    test_support::DossierTemporaire tmp;
    const std::string v = tmp.Fichier("vignettes") + "/";
    fs::create_directories(v);
    fs::create_directories(tmp.Fichier("x"));
    for (const char* f : {"x.png", "rc0805.jpg", "rc0805.bmp"})
        std::ofstream(v + f) << "image";
    std::ofstream(tmp.Fichier("x.png")) << "outside";
    EXPECT_TRUE(foundation::CheminsVignette(v, "../../x").empty());
    EXPECT_TRUE(foundation::CheminsVignette(v, "a/b").empty());
    EXPECT_TRUE(foundation::CheminsVignette(v, "").empty());
    EXPECT_EQ(foundation::CheminVignette(v, ".."), "");
    // The .png is listed although it has not been created yet: candidates do not depend on the
    // disk.
    EXPECT_EQ(foundation::CheminsVignette(v, "rc0805"),
              (std::vector<std::string>{v + "rc0805.png", v + "rc0805.jpg", v + "rc0805.bmp"}));
    EXPECT_EQ(foundation::CheminVignette(v, "rc0805"), v + "rc0805.jpg");
    // Creating the .png changes the answer, since it ranks before the .jpg.
    std::ofstream(v + "rc0805.png") << "image";
    EXPECT_EQ(foundation::CheminVignette(v, "rc0805"), v + "rc0805.png");
}

} // namespace
