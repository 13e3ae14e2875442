#include "foundation/scanner.h"
#include "foundation/wait_progress.h"
#include "platform/errors.h"
#include "platform/picture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A wait window whose Escape comes after a given number of blocks.
class AttenteFactice : public foundation::IFenetreAttente {
public:
    int EchapApres = -1;
    int Blocs = 0;
    bool Montree = false;
    void Init() override {}
    void ShowWithBar(const std::string&, bool, bool) override { Montree = true; }
    void ShowWithText(const std::string&, bool, bool) override { Montree = true; }
    void SetMax(int) override {}
    void Inc(int) override {
        if (++Blocs == EchapApres)
            foundation::CalculInterrompu = true;
    }
    void SetText(const std::string&) override {}
    void SetTextAction(const std::string&) override {}
    void StopChronometre() override {}
    std::string DureeDuCalcul() const override { return {}; }
    void Cacher() override { Montree = false; }
};

// SANE with its "test" backend alone, so no network backend runs.
class Scanner : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire config{"SANE_CONFIG_DIR", tmp.Fichier("sane")};
    AttenteFactice attente;
    foundation::IFenetreAttente* ancienne = nullptr;
    void SetUp() override {
        fs::create_directories(tmp.Fichier("sane"));
        std::ofstream(tmp.Fichier("sane/dll.conf")) << "test\n";
        ancienne = foundation::DefinirFenetreAttente(&attente);
        foundation::InitTwain();
    }
    void TearDown() override {
        foundation::LibererTwain();
        foundation::DefinirFenetreAttente(ancienne);
    }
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
    foundation::CalculInterrompu = false;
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
