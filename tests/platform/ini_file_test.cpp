/*
 * Feeds INI text to IniFile in memory or through a temporary folder, then checks the values read
 * and the exact bytes written. Text comes in as Windows-1252 or, after a byte order mark, UTF-8,
 * and goes out with CRLF line ends, in Windows-1252 unless the text calls for UTF-8. Names match
 * without regard to case, and lines that are not key lines keep their place. Changes stay in
 * memory, with Modified true, until UpdateFile replaces the file.
 */
#include "platform/ini_file.h"

#include "tests/support/test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using platform::EFichierIni;
using platform::IniFile;

namespace {

// Builds an object with no file name: changes can be inspected through Octets, but UpdateFile
// would throw.
IniFile Depuis(std::string_view octets) {
    IniFile ini;
    ini.LireOctets(octets);
    return ini;
}

using test_support::LireFichier;

} // namespace

TEST(IniFile, LectureDesValeurs) {
    struct Cas {
        const char* quoi;
        const char* fichier;
        const char* section;
        const char* cle;
        const char* attendu; // nullptr: the default "<défaut>"
    };
    // For a repeated key or section the first one counts: the later [s] is not merged, so its j is
    // not found. An unclosed "[T" opens no section, and k still belongs to S.
    const Cas cas[] = {
        {"casse des noms", "[Dossier_CAO]\r\nVardo=/d/\r\n", "dossier_cao", "VARDO", "/d/"},
        {"espaces rognés", "[S]\r\n  cle \t=  a b \t\r\n", "S", "cle", "a b"},
        {"guillemets doubles", "[S]\r\nk=\"  dedans  \"\r\n", "S", "k", "  dedans  "},
        {"guillemets simples", "[S]\r\nk='x'\r\n", "S", "k", "x"},
        {"guillemets dépareillés", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'"},
        {"pas d'échappement", "[S]\r\nk=C:\\new\\table\r\n", "S", "k", "C:\\new\\table"},
        {"pas de liste", "[S]\r\nk=1,2,3\r\n", "S", "k", "1,2,3"},
        {"pas de variable", "[S]\r\nk=%HOME%/$USER\r\n", "S", "k", "%HOME%/$USER"},
        {"égal dans la valeur", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"valeur vide", "[S]\r\nk=\r\n", "S", "k", ""},
        {"première clé en double", "[S]\r\nk=premier\r\nK=second\r\n", "S", "k", "premier"},
        {"première section en double", "[S]\r\nk=a\r\n[s]\r\nk=b\r\n", "S", "k", "a"},
        {"clé de la seconde section", "[S]\r\nk=a\r\n[s]\r\nj=c\r\n", "S", "j", nullptr},
        {"fins de ligne LF", "[S]\nk=lf\n", "S", "k", "lf"},
        {"fins de ligne CR", "[S]\rk=cr\r", "S", "k", "cr"},
        {"sans fin de ligne finale", " [ S ] \r\nk=v", "S", "k", "v"},
        {"Windows-1252", "[S]\r\nDevise=\x80\r\n", "S", "devise", "€"},
        {"UTF-8 avec BOM", "\xEF\xBB\xBF[S]\r\nk=\xE2\x82\xAC \xCE\xA9\r\n", "S", "k", "€ Ω"},
        {"casse des accents", "[R\xE9glages]\r\nk=v\r\n", "RÉGLAGES", "k", "v"},
        {"commentaire", "[S]\r\n;k=v\r\n", "S", ";k", nullptr},
        {"ligne sans égal", "[S]\r\nk\r\n", "S", "k", nullptr},
        {"avant toute section", "k=v\r\n[S]\r\n", "S", "k", nullptr},
        {"section absente", "[S]\r\nk=v\r\n", "T", "k", nullptr},
        {"crochet non fermé", "[S]\r\n[T\r\nk=v\r\n", "S", "k", "v"},
    };
    for (const auto& c : cas) {
        const IniFile ini = Depuis(c.fichier);
        EXPECT_EQ(ini.ReadString(c.section, c.cle, "<défaut>"), c.attendu ? c.attendu : "<défaut>")
            << c.quoi;
        // Tells an empty value from a missing one: "k=" exists and reads as "", without the
        // default.
        EXPECT_EQ(ini.ValueExists(c.section, c.cle), c.attendu != nullptr) << c.quoi;
    }
}

TEST(IniFile, EntiersEtBooleens) {
    struct Cas {
        const char* valeur;
        int32_t attendu;
    };
    // Hexadecimal takes the full 32 bits, so 0xFFFFFFFF is -1, while decimal 2147483648 is one
    // past the largest value and gives the default 99, as does text left over after the digits.
    const Cas cas[] = {
        {"12", 12},
        {"-5", -5},
        {" 42 ", 42},
        {"0x1F", 31},
        {"0XFF", 255},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"2147483648", 99},
        {"1.5", 99},
        {"1,5", 99},
        {"abc", 99},
        {"", 99},
        {"0x", 99},
        {"12abc", 99},
        {"+5", 99},
    };
    for (const auto& c : cas) {
        const IniFile ini = Depuis(std::string("[S]\r\nk=") + c.valeur + "\r\n");
        EXPECT_EQ(ini.ReadInteger("S", "k", 99), c.attendu) << c.valeur;
    }
    const IniFile ini = Depuis("[S]\r\nun=1\r\nzero=0\r\ndeux=2\r\nmoins=-1\r\noui=oui\r\n");
    EXPECT_TRUE(ini.ReadBool("S", "un", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    // 2 and -1 are true like 1. Text that is not a number gives back the default, as "oui" does
    // below with true and then false.
    EXPECT_TRUE(ini.ReadBool("S", "deux", false));
    EXPECT_TRUE(ini.ReadBool("S", "moins", false));
    EXPECT_TRUE(ini.ReadBool("S", "oui", true));
    EXPECT_FALSE(ini.ReadBool("S", "oui", false));
    EXPECT_TRUE(ini.ReadBool("S", "absente", true));
}

TEST(IniFile, FichierNeufOctetPourOctet) {
    IniFile ini;
    ini.WriteString("Preference", "nom", "Carte €");
    ini.WriteInteger("Preference", "zoom", -2);
    ini.WriteBool("Preference", "grille", true);
    ini.WriteString("Couleur", "ncolor0", "255");
    ini.WriteString("Preference", "chemin", "C:\\cartes\\a,b;c \"q\"");
    ini.WriteBool("Preference", "grille", false);
    // Keys stay in the order of their first write, so grille keeps its place with its second
    // value, and chemin joins its section although Couleur was begun before it. The euro sign is
    // the single byte 0x80.
    EXPECT_EQ(ini.Octets(), "[Preference]\r\n"
                            "nom=Carte \x80\r\n"
                            "zoom=-2\r\n"
                            "grille=0\r\n"
                            "chemin=C:\\cartes\\a,b;c \"q\"\r\n"
                            "\r\n"
                            "[Couleur]\r\n"
                            "ncolor0=255\r\n");
}

TEST(IniFile, LesAutresLignesRestentEnPlace) {
    const std::string avant = "; notes\r\n"
                              "[A]\r\n"
                              "x=1\r\n"
                              "; note\r\n"
                              "libre\r\n"
                              "\r\n"
                              "[B]\r\n"
                              "y=2\r\n";
    IniFile ini = Depuis(avant);
    EXPECT_EQ(ini.Octets(), avant); // read and written back unchanged
    EXPECT_FALSE(ini.Modified());
    // A new key goes after the last line of its section that is not blank, here "libre", so the
    // blank line still parts A from B.
    ini.WriteString("a", "z", "3");
    // The line takes the spelling of the latest write: y=2 becomes Y=5.
    ini.WriteString("B", "Y", "5");
    ini.WriteString("C", "w", "6");
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(ini.Octets(), "; notes\r\n"
                            "[A]\r\n"
                            "x=1\r\n"
                            "; note\r\n"
                            "libre\r\n"
                            "z=3\r\n"
                            "\r\n"
                            "[B]\r\n"
                            "Y=5\r\n"
                            "\r\n"
                            "[C]\r\n"
                            "w=6\r\n");
}

TEST(IniFile, FinsDeLigneUnifieesEnCrLf) {
    IniFile ini = Depuis("[A]\nx=1\ry=2");
    EXPECT_EQ(ini.Octets(), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST(IniFile, SectionsEtCles) {
    IniFile ini = Depuis("[A]\r\nx=1\r\nX=2\r\ny=3\r\n[B]\r\n[a]\r\nz=4\r\n");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "B"}));
    // Lookup stops at the first [A]: z of the later [a] is not listed, and X, a repeat of x, is
    // left out.
    EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(ini.ReadSection("absente").empty());
    EXPECT_TRUE(ini.SectionExists("b"));

    // Both x=1 and X=2 must go, or the second would come to light as the value of x.
    ini.DeleteKey("A", "X");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    EXPECT_EQ(ini.ReadString("A", "y", ""), "3");
    // The later [a] must go too; otherwise that section would now answer for A.
    ini.EraseSection("A");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.Octets(), "[B]\r\n");
}

TEST(IniFile, CaracteresHorsWindows1252) {
    IniFile ini;
    // Ω has no Windows-1252 byte, so the whole file switches to UTF-8 with a byte order mark.
    ini.WriteString("S", "titre", "Ω résistance");
    const std::string octets = ini.Octets();
    ASSERT_TRUE(octets.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(Depuis(octets).ReadString("S", "titre", ""), "Ω résistance");
}

// A Windows-1252 file whose first characters are "ï»¿" keeps them when
// written again and read back.
TEST(IniFile, DebutSemblableAUnBom) {
    // A byte order mark, then Windows-1252 text: its first line is "ï»¿ÿ".
    const IniFile ini = Depuis("\xEF\xBB\xBF\xEF\xBB\xBF\xFF\r\n[S]\r\nk=v\r\n");
    const std::string ecrit = ini.Octets();
    const IniFile relu = Depuis(ecrit);
    EXPECT_EQ(relu.Octets(), ecrit);
    EXPECT_EQ(relu.ReadString("S", "k", ""), "v");
    // As Windows-1252 the text would begin with the bytes EF BB BF and lose them as a mark on the
    // next read. So a real mark comes first and ï»¿ÿ follows as two-byte characters.
    EXPECT_TRUE(ecrit.starts_with("\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xBF\r\n"));
}

TEST(IniFile, NomsEtValeursRefuses) {
    struct Cas {
        const char* section;
        const char* cle;
        const char* valeur;
    };
    // Written out, several of these would read back as something else: a line break would start a
    // new line or section, "=" would cut the key short, ";k" would become a comment.
    const Cas cas[] = {
        {"S", "k", "a\r\n[T]\r\nk=b"},
        {"S", "k", "a\nb"},
        {"S", "a=b", "v"},
        {"S", "", "v"},
        {"S", ";k", "v"},
        {"S]", "k", "v"},
        {"", "k", "v"},
        {"S\n", "k", "v"},
    };
    for (const auto& c : cas) {
        IniFile ini = Depuis("[S]\r\nk=1\r\n");
        EXPECT_THROW(ini.WriteString(c.section, c.cle, c.valeur), EFichierIni) << c.valeur;
        // A refused write must leave both the bytes and Modified as they were.
        EXPECT_EQ(ini.Octets(), "[S]\r\nk=1\r\n");
        EXPECT_FALSE(ini.Modified());
    }
}

TEST(IniFile, EnregistrementParRemplacement) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("options.ini");
    {
        IniFile ini(chemin); // missing: empty
        EXPECT_TRUE(ini.ReadSections().empty());
        ini.WriteString("S", "k", "€");
        ini.UpdateFile();
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_EQ(LireFichier(chemin), "[S]\r\nk=\x80\r\n");
    ::chmod(chemin.c_str(), 0640);
    {
        // The second round replaces an existing file, now with mode 0640, which the new file must
        // take over.
        IniFile ini(chemin);
        EXPECT_EQ(ini.ReadString("S", "k", ""), "€");
        ini.WriteString("S", "j", "2");
        ini.UpdateFile();
    }
    EXPECT_EQ(LireFichier(chemin), "[S]\r\nk=\x80\r\nj=2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(chemin.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // No temporary file is left beside it.
    int nombre = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dossier.Chemin()))
        ++nombre;
    EXPECT_EQ(nombre, 1);
}

TEST(IniFile, ErreursDeFichier) {
    test_support::DossierTemporaire dossier;
    // A folder where the file should be.
    std::filesystem::create_directory(dossier.Chemin() / "dossier.ini");
    EXPECT_THROW(IniFile(dossier.Fichier("dossier.ini")), EFichierIni);
    // A folder that does not exist.
    IniFile ini(dossier.Fichier("absent/options.ini"));
    // Loading raised no error, since the file is simply missing; the absent folder shows only at
    // UpdateFile.
    ini.WriteString("S", "k", "v");
    try {
        ini.UpdateFile();
        FAIL() << "no error";
    } catch (const EFichierIni& e) {
        EXPECT_NE(std::string(e.what()).find("\" " + dossier.Fichier("absent/options.ini") + " \""),
                  std::string::npos)
            << e.what();
    }
    // The changes are not on disk, so they must still count as unsaved.
    EXPECT_TRUE(ini.Modified());
    // A file without a name.
    IniFile sansNom;
    sansNom.WriteString("S", "k", "v");
    EXPECT_THROW(sansNom.UpdateFile(), EFichierIni);
}
