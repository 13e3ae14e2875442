#include "foundation/scanner.h"
#include "foundation/wait_progress.h"
#include "platform/errors.h"
#include "platform/picture.h"
#include "tests/support/escape_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// SANE with its "test" backend alone, so no network backend runs.
class Scanner : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire config{"SANE_CONFIG_DIR", tmp.Fichier("sane")};
    test_support::AttenteEchap attente;
    void SetUp() override {
        fs::create_directories(tmp.Fichier("sane"));
        std::ofstream(tmp.Fichier("sane/dll.conf")) << "test\n";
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

} // namespace
