// The footprint designer's options file: every key with its default on a
// first start, values read back as written, bad values taking the default.
#include "footprint/designer_options.h"
#include "platform/ini_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using footprint::TOption;

// Runs LireOptions and EcrireOptions on an ini file in a temporary folder and compares the options
// as a whole with an expected TOption. Both functions work on the one option set behind
// OptionCourante(), which outlives a test, so the fixture copies it when built and TearDown puts
// it back, whatever the test left there. Each test picks a path, calls the functions with it, then
// looks at OptionCourante() or opens the file again through platform::IniFile.
class OptionsEmpreinte : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    TOption ancienne = footprint::OptionCourante();
    void TearDown() override { footprint::OptionCourante() = ancienne; }
};

TEST_F(OptionsEmpreinte, SansFichierChaqueCleEstEcriteAvecSonDefaut) {
    const std::string f = tmp.Fichier("rividuzov_option.ini");
    // Moves Hint off its default, written as "1" in the table below, so the comparison with
    // TOption{} holds only if LireOptions also resets the options in memory when the file is
    // missing.
    footprint::OptionCourante().Hint = false;
    footprint::LireOptions(f);
    EXPECT_EQ(footprint::OptionCourante(), TOption{});
    ASSERT_TRUE(fs::exists(f));
    const platform::IniFile ini(f);
    struct Cle {
        const char* section;
        const char* cle;
        const char* valeur;
    };
    // The values are the exact text expected in the file: booleans as 0 or 1, and decimals with a
    // point, as in "63.5".
    const Cle cles[] = {{"Couleur", "ncolor0", "12632256"},  {"Couleur", "ncolor1", "16711935"},
                        {"Couleur", "ncolor2", "16711680"},  {"Couleur", "ncolor3", "8421376"},
                        {"Couleur", "ncolor4", "65535"},     {"Couleur", "ncolor5", "8421504"},
                        {"Couleur", "ncolor6", "65280"},     {"Couleur", "ncolor7", "8421504"},
                        {"Old_Fichier", "ancienF1", ""},     {"Old_Fichier", "ancienF2", ""},
                        {"Old_Fichier", "ancienF3", ""},     {"Old_Fichier", "ancienD1", ""},
                        {"Old_Fichier", "ancienD2", ""},     {"Old_Fichier", "ancienD3", ""},
                        {"Preference", "confirmation", "0"}, {"Preference", "hint", "1"},
                        {"Preference", "BtnSurg", "1"},      {"Preference", "regle", "1"},
                        {"Preference", "affta", "0"},        {"Preference", "affArc", "0"},
                        {"Preference", "iconeFR", "0"},      {"Preference", "ToolI", "1"},
                        {"ImageFond", "imf1", ""},           {"ImageFond", "imf2", ""},
                        {"Preference", "Sou_Zo", "0"},       {"Preference", "Sou_Re", "1"},
                        {"Preference", "Sou_MoD", "0"},      {"Preference", "Sou_DCm", "0"},
                        {"Preference", "Sou_Aw", "1"},       {"Preference", "Sou_Kz", "1.1"},
                        {"Demarrage", "zoomI", "3"},         {"Demarrage", "accro", "0"},
                        {"Demarrage", "grille", "0"},        {"Demarrage", "dem_ext", "1"},
                        {"Preference", "edition1", "1"},     {"Preference", "edition2", "2"},
                        {"Preference", "edition4", "1"},     {"Preference", "griZo", "0"},
                        {"Preference", "griAv", "0"},        {"Preference", "accro1", "127"},
                        {"Preference", "accro2", "63.5"},    {"Preference", "grille1", "127"},
                        {"Preference", "grille2", "63.5"}};
    for (const Cle& c : cles) {
        SCOPED_TRACE(c.cle);
        EXPECT_TRUE(ini.ValueExists(c.section, c.cle));
        // "?" tells a missing key from an empty one: ancienF1 must be present and read back as "",
        // not as the fallback.
        EXPECT_EQ(ini.ReadString(c.section, c.cle, "?"), c.valeur);
    }
    // Counts the keys of all the sections against the 43 rows above. A key written without a row
    // here fails the test, so a new option needs its row too.
    std::size_t n = 0;
    for (const std::string& s : ini.ReadSections())
        n += ini.ReadSection(s).size();
    EXPECT_EQ(n, std::size(cles));
}

TEST_F(OptionsEmpreinte, CeQuiEstEcritEstRelu) {
    const std::string f = tmp.Fichier("rividuzov_option.ini");
    {
        // A key the options do not use, put in the file first to see whether EcrireOptions keeps
        // what it finds there.
        platform::IniFile ini(f);
        ini.WriteString("Autre", "garde", "oui");
        ini.UpdateFile();
    }
    // 8, 13 and 12 in Demarre are each one below the zoomI, accro and grille values refused in the
    // next test (9, 14 and 13). Changing a limit touches both tests.
    TOption o;
    o.Couleur[5] = 0x123456;
    o.ListeDernierFichier = {"/a/b.cps", "/c.cps", ""};
    o.ListeDernierDossier = {"/a/", "", ""};
    o.Grille.AvantPlan = true;
    o.Edition.NiveauGris = footprint::TNiveauGris::ngNB;
    o.Souris.ActionWheel = 2;
    o.Souris.KZoom = 1.25;
    o.Demarre = {8, 13, 12, false};
    o.AGPerso = {1, 2.5, 10, 1000};
    o.ImageFond = {"/f/fond.png", "1·2·3"};
    footprint::OptionCourante() = o;
    footprint::EcrireOptions(f);
    // Without this reset the comparison would pass on the values still in memory, even if
    // LireOptions read nothing.
    footprint::OptionCourante() = TOption{};
    footprint::LireOptions(f);
    EXPECT_EQ(footprint::OptionCourante(), o);
    EXPECT_EQ(platform::IniFile(f).ReadString("Autre", "garde", ""), "oui");
}

TEST_F(OptionsEmpreinte, UneValeurInutilisablePrendLeDefaut) {
    const std::string f = tmp.Fichier("rividuzov_option.ini");
    // Each case spoils one key: out of range, not a number at all, "nan", which a number parser
    // may accept, or "1e400", beyond the largest double (about 1.8e308).
    struct Cas {
        const char* section;
        const char* cle;
        const char* valeur;
    } cas[] = {{"Preference", "edition2", "3"},   {"Preference", "edition2", "x"},
               {"Preference", "Sou_Aw", "-1"},    {"Demarrage", "zoomI", "9"},
               {"Demarrage", "accro", "14"},      {"Demarrage", "grille", "13"},
               {"Preference", "Sou_Kz", "nan"},   {"Preference", "grille1", "0"},
               {"Preference", "accro2", "1e400"}, {"Preference", "edition4", "9"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cle) + "=" + c.valeur);
        {
            platform::IniFile ini(f);
            ini.WriteString(c.section, c.cle, c.valeur);
            ini.UpdateFile();
        }
        footprint::LireOptions(f);
        EXPECT_EQ(footprint::OptionCourante(), TOption{});
        // The next case starts with no file, so it meets its own bad value alone; edition2, for
        // one, is tried twice.
        fs::remove(f);
    }
}

} // namespace
