// Vire's options file: the defaults written when it is missing, the keys
// read back, the defaults record serving for missing keys, and the other
// keys of the file kept.
#include "viewers/vire_options.h"

#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace viewers::vire;

TEST(VireOptions, FichierAbsentLesDefautsEcrits) {
    test_support::DossierTemporaire d;
    const std::string f = d.Fichier("vire_option.ini");
    TOption o;
    // Two fields are moved away from their defaults, so the equality below proves that reading
    // overwrites the record and does not merely leave it alone.
    o.StayOnTop = false;
    o.Look.X = 7;
    LireOptions(o, TOption(), f);
    EXPECT_EQ(o, TOption());
    ASSERT_TRUE(platform::FichierExiste(f));
    const platform::IniFile ini(f);
    // The record has six colours but five keys: entry 0 has none.
    EXPECT_EQ(ini.ReadSection("Couleur"),
              (std::vector<std::string>{"ncolor1", "ncolor2", "ncolor3", "ncolor4", "ncolor5"}));
    EXPECT_EQ(ini.ReadSection("Preference"),
              (std::vector<std::string>{"affichernom", "pressepap", "stayon", "X", "Y", "W", "H",
                                        "A", "B"}));
    EXPECT_EQ(ini.ReadInteger("Couleur", "ncolor3", 0), 0xFF00FF);
    EXPECT_EQ(ini.ReadInteger("Preference", "W", 0), 400);
}

TEST(VireOptions, EcritPuisRelu) {
    test_support::DossierTemporaire d;
    const std::string f = d.Fichier("vire_option.ini");
    // The file starts with a foreign section and with a foreign key inside a section that Vire
    // also writes; both must survive the writing.
    std::ofstream(f) << "[Autre]\r\ncle=valeur\r\n[Preference]\r\nEditeur=x\r\n";
    TOption o;
    // Every field differs from its default, so a key that is not written or not read back would
    // show. Entry 0 is given a 1 that must get lost.
    o.Couleur = {1, 2, 3, 4, 5, 6};
    o.AfficherChamp = true;
    o.PressePap = false;
    o.StayOnTop = false;
    o.Look = {10, 20, 300, 500, 250, 90};
    EcrireOptions(o, f);
    TOption lu;
    LireOptions(lu, TOption(), f);
    o.Couleur[0] = 0xC0C0C0; // entry 0 is fixed, never stored
    EXPECT_EQ(lu, o);
    const platform::IniFile ini(f);
    EXPECT_EQ(ini.ReadString("Autre", "cle", ""), "valeur");
    EXPECT_EQ(ini.ReadString("Preference", "Editeur", ""), "x");
}

TEST(VireOptions, ClesAbsentesSelonLeRecordParDefaut) {
    test_support::DossierTemporaire d;
    const std::string f = d.Fichier("vire_option.ini");
    // W alone is stored: 640 must come from the file, the rest from the record below.
    std::ofstream(f) << "[Preference]\r\nW=640\r\n";
    // These defaults differ from those of TOption(), which shows that missing keys take the record
    // passed in and not the built-in values.
    TOption defaut;
    defaut.Look.H = 333;
    defaut.Couleur[2] = 0x123456;
    defaut.PressePap = false;
    TOption o;
    LireOptions(o, defaut, f);
    EXPECT_EQ(o.Look.W, 640);
    EXPECT_EQ(o.Look.H, 333);
    EXPECT_EQ(o.Couleur[2], 0x123456);
    EXPECT_FALSE(o.PressePap);
    EXPECT_EQ(o.Couleur[0], 0xC0C0C0);
}

} // namespace
