/*
 * Checks the sixteen custom colour slots in their three forms: an array of values, a list of
 * "ColorX=hex" texts, and an ini file holding that list. Conversions are tried in both directions,
 * then the file is compared byte for byte and read back. The default path is checked last, against
 * a redirected settings folder.
 */
#include "foundation/custom_colours.h"

#include "foundation/errors.h"
#include "foundation/folder_options.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace foundation;

namespace {

// Binary mode keeps the \r\n pairs that the tests compare. A file that cannot be opened gives an
// empty string.
std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void Ecrire(const std::string& chemin, const std::string& octets) {
    std::ofstream(chemin, std::ios::binary) << octets;
}

} // namespace

TEST(CouleursPerso, TexteDesValeurs) {
    EXPECT_EQ(TexteCouleurPerso(0x0000FF), "0000ff");
    EXPECT_EQ(TexteCouleurPerso(0x00A0B0C0), "a0b0c0");
    // The empty marker has eight digits where a colour has six, so it cannot be confused with
    // white, ffffff.
    EXPECT_EQ(TexteCouleurPerso(kCouleurPersoVide), "ffffffff");
}

TEST(CouleursPerso, LaLettreChoisitLaCase) {
    // The letter gives the slot, in either case: D is 3 and b is 1. Q would be slot 16, one past
    // the end, and "Bidon" names none, so both are dropped. "zz" is not hexadecimal, so slot 2
    // stays empty.
    const TCasesCouleursPerso cases =
        CasesDeListe({"ColorD=00ff00", "colorb=123456", "ColorQ=000001", "Bidon", "ColorC=zz"});
    EXPECT_EQ(cases[3], 0x00ff00);
    EXPECT_EQ(cases[1], 0x123456);
    EXPECT_EQ(cases[0], kCouleurPersoVide);
    EXPECT_EQ(cases[2], kCouleurPersoVide);
    TCasesCouleursPerso toutes;
    toutes.fill(kCouleurPersoVide);
    toutes[15] = 0xFF;
    const TListeCouleursPerso liste = ListeDeCases(toutes);
    ASSERT_EQ(liste.size(), 16u);
    EXPECT_EQ(liste[0], "ColorA=ffffffff");
    EXPECT_EQ(liste[15], "ColorP=0000ff");
    EXPECT_EQ(CasesDeListe(liste), toutes);
}

TEST(CouleursPerso, FichierAbsentPuisSeizeCles) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("CouleurPerso.ini");
    // A missing file reads as an empty list and raises nothing.
    EXPECT_TRUE(LireCouleursPerso(chemin).empty());
    EcrireCouleursPerso(chemin, {});
    EXPECT_FALSE(std::filesystem::exists(chemin)); // an empty list writes nothing
    TCasesCouleursPerso cases;
    cases.fill(kCouleurPersoVide);
    cases[0] = 0x0000FF;
    EcrireCouleursPerso(chemin, ListeDeCases(cases));
    // The stored value holds an equals sign of its own, so a reader must split each line at the
    // first one only.
    std::string attendu = "[ColorPerso]\r\nnColor0=ColorA=0000ff\r\n";
    for (int i = 1; i < 16; ++i)
        attendu +=
            "nColor" + std::to_string(i) + "=Color" + static_cast<char>('A' + i) + "=ffffffff\r\n";
    EXPECT_EQ(Contenu(chemin), attendu);
    EXPECT_EQ(LireCouleursPerso(chemin), ListeDeCases(cases));
}

TEST(CouleursPerso, UneSeuleCleDIndiceTrois) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("CouleurPerso.ini");
    // Keys 0 to 2 are absent, so reading must not stop at the first gap.
    Ecrire(chemin, "[ColorPerso]\r\nnColor3=ColorD=00ff00\r\n");
    const TListeCouleursPerso liste = LireCouleursPerso(chemin);
    ASSERT_EQ(liste, TListeCouleursPerso{"ColorD=00ff00"});
    EXPECT_EQ(CasesDeListe(liste)[3], 0x00ff00); // its letter, not its key, picks slot 4
}

TEST(CouleursPerso, CheminParDefautDansLeDossierDesReglages) {
    test_support::DossierTemporaire d;
    {
        // The variable is redirected for this block only, which keeps the user's own settings
        // folder out of the test.
        test_support::VariableTemporaire config("XDG_CONFIG_HOME", d.Chemin().string());
        const std::string chemin = CheminCouleursPerso();
        EXPECT_EQ(chemin, DossierIni(2) + "CouleurPerso.ini");
        EXPECT_TRUE(chemin.starts_with(d.Chemin().string()));
    }
    DefinirCheminCouleursPerso("/tmp/x/CouleurPerso.ini");
    EXPECT_EQ(CheminCouleursPerso(), "/tmp/x/CouleurPerso.ini");
    DefinirCheminCouleursPerso("");
}
