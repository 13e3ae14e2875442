// Orbisk's pack files: lines kept byte for byte, the ".bak" of the previous
// content, changes made by another program, the search, its history, the
// model list, the settings and the remembered lines.
#include "scene3d/pack_file.h"

#include "foundation/errors.h"
#include "foundation/folder_options.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace scene3d;
namespace fs = std::filesystem;

// A well-formed pack line of that package and macro.
std::string Ligne(const std::string& boitier, const std::string& macro) {
    // Field 0 is the package, the loop adds fields 1 to 30, and the last line adds the macro as
    // field 31 and the two comments as 32 and 33. That makes 34 fields with 33 separators, the
    // count of a complete pack line.
    std::string l = boitier;
    for (int i = 1; i <= 30; ++i)
        l += ":0";
    return l + ":" + macro + "(:de:us";
}

TEST(PackFile, UneLigneModifieeEstLaSeuleQuiChange) {
    // Windows-1252 ("é" is 0xE9), LF line ends, no line end after the last
    // line, an empty line and a comment: all written back as they were.
    struct Cas {
        std::string octets;
        TCodagePack codage;
    };
    const std::vector<Cas> cas = {
        {"// caf\xE9\n\nDIL8:1:x\nSO8:r\xE9sistance", TCodagePack::Cp1252},
        {"// caf\xC3\xA9\r\n\r\nDIL8:1:x\r\nSO8:r\xC3\xA9sistance\r\n", TCodagePack::Utf8},
    };
    for (const Cas& c : cas) {
        // Each case has a folder of its own, so a ".bak" left by the first cannot satisfy the
        // check of the second.
        test_support::DossierTemporaire tmp;
        const std::string f = tmp.Fichier("3dpack.dat");
        platform::EcrireOctetsFichier(f, c.octets);
        TFichierPack p;
        ASSERT_TRUE(p.Lire(f));
        EXPECT_EQ(p.Codage(), c.codage);
        ASSERT_EQ(p.Lignes.size(), 4u);
        EXPECT_EQ(p.Lignes[1], "");
        // In memory the lines are UTF-8 whatever the file's encoding: the single byte E9 of the
        // first case is read as C3 A9.
        EXPECT_EQ(p.Lignes[3], "SO8:r\xC3\xA9sistance");
        p.Enregistrer();
        EXPECT_EQ(platform::LireOctetsFichier(f), c.octets);
        p.Lignes[2] = "DIL8:é:y";
        p.Enregistrer();
        // The expected bytes come from the original ones, with the 8 bytes of "DIL8:1:x" replaced
        // by the new line in the file's own encoding. A change anywhere else in the file, line
        // ends included, fails the comparison.
        std::string attendu = c.octets;
        const std::string e = c.codage == TCodagePack::Utf8 ? "\xC3\xA9" : "\xE9";
        attendu.replace(attendu.find("DIL8:1:x"), 8, "DIL8:" + e + ":y");
        EXPECT_EQ(platform::LireOctetsFichier(f), attendu);
        EXPECT_EQ(platform::LireOctetsFichier(tmp.Fichier("3dpack.bak")), c.octets);
    }
}

TEST(PackFile, LesOctetsLusSEcriventDeMeme) {
    // Bytes Windows-1252 leaves undefined, a lone CR, mixed line ends, an
    // invalid UTF-8 sequence beside valid ones.
    for (const std::string octets :
         {std::string("\x81\x8D\x8F\x90\x9D\r\n"), std::string("a\rb\r\n"),
          std::string("\xC3\xA9\xC3\n"), std::string(""), std::string("\n\n"),
          // A CR at a line's end in a file of LF ends is the line's own, and
          // two CRs before LF keep the first as text.
          std::string("a\nb\r\n"), std::string("a\r\nb\r\r\n")}) {
        const TTextePack t = DecouperTextePack(octets);
        EXPECT_EQ(AssemblerTextePack(t), octets) << testing::PrintToString(octets);
    }
    // Both line ends in one file: the first line's end for every line.
    const TTextePack t = DecouperTextePack("a\r\nb\nc\r\n");
    EXPECT_EQ(t.Lignes, (std::vector<std::string>{"a", "b", "c"}));
    // Here the round trip does not give the input back: the lone LF after b becomes CR LF, and 8
    // bytes become 9.
    EXPECT_EQ(AssemblerTextePack(t), "a\r\nb\r\nc\r\n");
}

TEST(PackFile, LeBakGardeLeContenuPrecedent) {
    test_support::DossierTemporaire tmp;
    const std::string f = tmp.Fichier("kv3d_pack.dat");
    platform::EcrireOctetsFichier(f, "A\r\n");
    TFichierPack p;
    ASSERT_TRUE(p.Lire(f));
    p.Lignes = {"B"};
    // This save moves A to the ".bak"; the next one must replace it with B, since one earlier
    // content is kept. The new lines take the CR LF learnt from the file by Lire.
    p.Enregistrer();
    p.Lignes = {"C"};
    p.Enregistrer();
    EXPECT_EQ(platform::LireOctetsFichier(f), "C\r\n");
    EXPECT_EQ(platform::LireOctetsFichier(tmp.Fichier("kv3d_pack.bak")), "B\r\n");
    // No temporary file stays behind.
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.Fichier("")))
        ++n;
    EXPECT_EQ(n, 2);
}

TEST(PackFile, UneLigneQueLeCodageNePeutTenirNeChangeRien) {
    test_support::DossierTemporaire tmp;
    const std::string f = tmp.Fichier("3dpack.dat");
    platform::EcrireOctetsFichier(f, "caf\xE9\r\n");
    TFichierPack p;
    ASSERT_TRUE(p.Lire(f));
    p.Lignes[0] = "\xE2\x88\x9A"; // U+221A, not in Windows-1252
    // The conversion has to fail before the pack or its ".bak" is touched, otherwise a character
    // that cannot be stored would cost the user the old content.
    EXPECT_THROW(p.Enregistrer(), foundation::EConversion);
    EXPECT_EQ(platform::LireOctetsFichier(f), "caf\xE9\r\n");
    EXPECT_FALSE(platform::FichierExiste(tmp.Fichier("3dpack.bak")));
}

TEST(PackFile, FichierAbsentOuModifieAuDehors) {
    test_support::DossierTemporaire tmp;
    const std::string f = tmp.Fichier("3dusrpac.dat");
    TFichierPack p;
    EXPECT_FALSE(p.Lire(f));
    EXPECT_FALSE(p.Charge());
    EXPECT_THROW(p.Enregistrer(), platform::EFichier);
    EXPECT_FALSE(platform::FichierExiste(f));

    platform::EcrireOctetsFichier(f, "A\r\n");
    ASSERT_TRUE(p.Lire(f));
    EXPECT_FALSE(p.ModifieAuDehors());
    // The object's own save must renew what it remembers of the file, or the next check would take
    // it for another program's change.
    p.Enregistrer();
    EXPECT_FALSE(p.ModifieAuDehors());
    // Same size, later time.
    platform::EcrireOctetsFichier(f, "B\r\n");
    // "B" has the size of "A", so the size cannot show the change; two seconds are enough even for
    // file systems that store times coarsely.
    fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(2));
    EXPECT_TRUE(p.ModifieAuDehors());
    fs::remove(f);
    EXPECT_TRUE(p.ModifieAuDehors());
}

TEST(PackFile, NomDuBak) {
    EXPECT_EQ(NomFichierBak("/a/3dpack.dat"), "/a/3dpack.bak");
    EXPECT_EQ(NomFichierBak("/a.b/pack"), "/a.b/pack.bak");
}

TEST(PackFile, Recherche) {
    const std::vector<std::string> l = {"un", "xABCx", "deux", "abc", "Écru"};
    EXPECT_EQ(ChercherLignePack(l, "abc", 0), 1);
    EXPECT_EQ(ChercherLignePack(l, "abc", 2), 3);
    EXPECT_EQ(ChercherLignePack(l, "abc", 4), -1);
    EXPECT_EQ(ChercherLignePack(l, "écr", 0), 4);
    EXPECT_EQ(ChercherLignePack(l, "", 0), -1);
}

TEST(PackFile, Historique) {
    THistorique h;
    EXPECT_TRUE(AjouterHistorique(h, "abc"));
    EXPECT_FALSE(AjouterHistorique(h, "abc"));
    EXPECT_FALSE(AjouterHistorique(h, "ABC"));
    EXPECT_FALSE(AjouterHistorique(h, ""));
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(AjouterHistorique(h, "t" + std::to_string(i)));
    EXPECT_EQ(h[0], "t10");
    EXPECT_EQ(h[9], "t1"); // "abc", the oldest, is gone
    EXPECT_TRUE(AjouterHistorique(h, "abc"));
}

TEST(PackFile, ListeDesModeles) {
    const std::vector<std::string> l = {Ligne("DIL8", "DIP8"),    "",
                                        "// " + Ligne("X", "CMT"), "/" + Ligne("Y", "CMT2"),
                                        Ligne("SO8", "cap"),      Ligne("DIL14", "dip8"),
                                        "pas:une:ligne",           Ligne("R", "AXIAL")};
    // Names are sorted and compared without case: "cap" stands between "AXIAL" and "DIP8", and
    // "dip8" is dropped in favour of the spelling met first. Lines that begin with a slash or have
    // too few fields give no name, and the parenthesis is cut off.
    EXPECT_EQ(ListeModeles3D(l), (std::vector<std::string>{"AXIAL", "cap", "DIP8"}));
}

TEST(PackFile, ReglagesAllerRetour) {
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire home{"HOME", tmp.Fichier("home")};
    platform::IniFile vide;
    const TReglagesOrbisk d = LireReglagesOrbisk(vide);
    EXPECT_EQ(d.Langage, kFrancais);
    EXPECT_EQ(d.DirPvExe, "povray");
    EXPECT_EQ(d.DirDat, foundation::DossierDocumentsFamille() + "3D/");
    EXPECT_EQ(d.Pack, "kv3d_packperso.dat");
    EXPECT_EQ(d.TailleLB, 8);

    TReglagesOrbisk r;
    r.Langage = kAnglais;
    r.DirPvExe = "/opt/povray";
    r.DirPv = "/opt/";
    r.DirInc = "/inc/";
    r.DirDat = "/Dat/";
    r.DirVignette = "/img/";
    r.DirFsPov = "/tmp/s/";
    r.Pack = "mon.dat";
    r.Recherche = "abc";
    r.TailleLB = 11;
    r.OldFile = "/Dat/mon.dat";
    r.Soft = TLogicielToUse::lEagle;
    r.Historique[0] = "abc";
    r.Historique[3] = "x=y";
    const std::string f = tmp.Fichier("orbisk_option.ini");
    {
        platform::IniFile ini(f);
        EcrireReglagesOrbisk(ini, r);
        ini.UpdateFile();
    }
    const platform::IniFile relu(f);
    EXPECT_EQ(LireReglagesOrbisk(relu), r);
    EXPECT_EQ(relu.ReadString("Orbisk", "dir_inc", ""), "/inc/");
    EXPECT_EQ(relu.ReadInteger("Orbisk", "Soft", 0), 1);
    // Keys count from 1, so Historique[3] is stored under "4"; the "=" inside the value must
    // survive.
    EXPECT_EQ(relu.ReadString("Historique", "4", ""), "x=y");
}

TEST(PackFile, LignesMemoriseesParCheminEchappe) {
    test_support::DossierTemporaire tmp;
    const std::string f = tmp.Fichier("orbisk_option.ini");
    // The paths hold characters with a meaning of their own in an ini file: "=", brackets and ";".
    // Two differ by case alone and must keep 7 and 9 apart, and the literal "%41" must not be
    // decoded into "A".
    const std::vector<std::pair<std::string, int>> cas = {
        {"/a=b/3dpack.dat", 4}, {"/Packs/3dpack.dat", 7}, {"/packs/3dpack.dat", 9},
        {"/packs/[x];y%41.dat", 2}, {"/packs/été.dat", 5}};
    {
        platform::IniFile ini(f);
        for (const auto& [chemin, index] : cas)
            EcrireLigneMemorisee(ini, chemin, index);
        ini.UpdateFile();
    }
    const platform::IniFile relu(f);
    for (const auto& [chemin, index] : cas)
        EXPECT_EQ(LireLigneMemorisee(relu, chemin), index) << chemin;
    EXPECT_EQ(LireLigneMemorisee(relu, "/autre.dat"), -1);
    // "=" becomes %3D and the capital P becomes %50, while small letters, "/" and "." stay.
    // Escaping capitals keeps "/Packs" and "/packs" distinct.
    EXPECT_EQ(CleLigneMemorisee("/a=b/P.dat"), "/a%3Db/%50.dat");
}

} // namespace
