/*
 * Checks the foundation text helpers with googletest, mostly by running a table of inputs and
 * expected results through one loop. The tables mix accented letters and multi-byte signs with
 * plain ASCII, so a helper that counts bytes instead of characters fails. Failed EXPECT checks
 * print the row's input, which is how to find the row at fault. Routines with output parameters
 * get them prefilled with a marker value, to prove that the outputs are written even when the
 * result is false. The ordering of designators is checked three ways: by fixed pairs, by
 * exhaustive checks over random names, and by a real sort.
 */
#include "foundation/errors.h"
#include "foundation/text_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

using namespace foundation;

namespace {

// Reduces a comparison result to -1, 0 or 1, for example -7 gives 0 - 1 = -1. The ordering tests
// rely on this because they compare signs and negate them, whatever magnitude ComparerAlphaN
// returns.
int Signe(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

TEST(TextHelpers, LastCharacterRoutinesWorkOnCodePoints) {
    struct Cas {
        const char* texte;
        char32_t dernier;
        const char* dernierTexte;
        const char* sansDernier;
    };
    // The non-ASCII rows end in characters of two bytes ("é", "·") or three ("€"), so cutting one
    // byte would leave a broken sequence. The empty text yields a space as its last character but
    // two empty texts, so the code point alone does not tell "" from a text ending in a space.
    const Cas cas[] = {
        {"", U' ', "", ""},           {"a", U'a', "a", ""},   {"abc", U'c', "c", "ab"},
        {"carré", U'é', "é", "carr"}, {"1·", U'·', "·", "1"}, {"x€", U'€', "€", "x"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(DernierCaractere(c.texte), c.dernier) << c.texte;
        EXPECT_EQ(DernierCaractereTexte(c.texte), c.dernierTexte) << c.texte;
        EXPECT_EQ(SansDernierCaractere(c.texte), c.sansDernier) << c.texte;
    }
}

TEST(TextHelpers, SupprimerCaractereDebutKeepsAtLeastOneCharacter) {
    struct Cas {
        const char* avant;
        char32_t c;
        const char* apres;
    };
    // Removal stops when a single character is left, so "0000" becomes "0" and a number of value
    // zero keeps a digit. Only the leading run is touched: "a00" stays as it is. An empty text
    // stays empty.
    const Cas cas[] = {
        {"000123", U'0', "123"}, {"0000", U'0', "0"}, {"0", U'0', "0"},     {"", U'0', ""},
        {"ééa", U'é', "a"},      {"éé", U'é', "é"},   {"a00", U'0', "a00"},
    };
    for (const auto& c : cas) {
        // The routine edits its argument in place, so each row works on its own copy of the
        // literal.
        std::string t = c.avant;
        SupprimerCaractereDebut(t, c.c);
        EXPECT_EQ(t, c.apres) << c.avant;
    }
}

TEST(TextHelpers, CaseAndEmptinessTests) {
    // Only the first letter changes, and it may lie outside ASCII: "é" must become "É" while the
    // rest of the text stays as written.
    EXPECT_EQ(PremiereLettreMajuscule("résistance"), "Résistance");
    EXPECT_EQ(PremiereLettreMajuscule("étain fondu"), "Étain fondu");
    EXPECT_EQ(PremiereLettreMajuscule("ABC"), "ABC");
    EXPECT_EQ(PremiereLettreMajuscule(""), "");

    EXPECT_TRUE(IsTexteVide(""));
    EXPECT_TRUE(IsTexteVide("   "));
    // Spaces alone count as empty, but one other character among them is enough to make the text
    // non-empty.
    EXPECT_FALSE(IsTexteVide(" a "));

    EXPECT_TRUE(MemeTexte("Carte", "CARTE", true));
    EXPECT_TRUE(MemeTexte("élément", "ÉLÉMENT", true));
    EXPECT_FALSE(MemeTexte("Carte", "CARTE", false));
    EXPECT_TRUE(MemeTexte("Carte", "Carte", false));
    // Ignoring case does not ignore accents: "élément" equals "ÉLÉMENT" but not "element".
    EXPECT_FALSE(MemeTexte("élément", "element", true));
}

TEST(TextHelpers, TexteFinitPar) {
    struct Cas {
        const char* fin;
        const char* texte;
        bool ignorer;
        bool resultat;
    };
    // The ending comes first and the text second. An empty ending gives false, unlike
    // std::string::ends_with, which accepts it. An ending longer than the text also gives false,
    // and "É" against "café" shows that case folding covers accented letters.
    const Cas cas[] = {
        {".kv5", "a.kv5.kv5", false, true},  {".kv5", "a.kv5x", false, false},
        {".KV5", "carte.kv5", false, false}, {".KV5", "carte.kv5", true, true},
        {"", "carte.kv5", true, false},      {".kv5", "", true, false},
        {".kv5", ".kv5", false, true},       {"carte.kv5", ".kv5", false, false},
        {"É", "café", true, true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteFinitPar(c.fin, c.texte, c.ignorer), c.resultat) << c.fin << " " << c.texte;
}

TEST(TextHelpers, CompleterEspacesGivesOneMoreThanTheWidth) {
    struct Cas {
        const char* texte;
        int largeur;
        const char* resultat;
    };
    // Spaces are added until the text is one character longer than the width: "ab" with width 4
    // gets three spaces and ends with five characters. "abcde" already has five and is left alone,
    // as is "ab" for width -1. Width counts characters, so "é" with width 2 gets two spaces
    // although it takes two bytes.
    const Cas cas[] = {
        {"ab", 4, "ab   "}, {"abcd", 4, "abcd "}, {"abcde", 4, "abcde"},
        {"", 0, " "},       {"é", 2, "é  "},      {"ab", -1, "ab"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CompleterEspaces(c.texte, c.largeur), c.resultat) << c.texte << c.largeur;
}

TEST(TextHelpers, RepeterCaractere) {
    EXPECT_EQ(RepeterCaractere(U'-', 3), "---");
    EXPECT_EQ(RepeterCaractere(U'·', 2), "··");
    // A count of zero or below gives an empty text rather than an error.
    EXPECT_EQ(RepeterCaractere(U'x', 0), "");
    EXPECT_EQ(RepeterCaractere(U'x', -5), "");
}

TEST(TextHelpers, AjouterTitreEncadreFramesWithDashLinesOfTheFramedLength) {
    TStringList liste{"avant"};
    AjouterTitreEncadre(liste, "Opération");
    // The title has 9 characters, with three spaces and one bar on each side: 9 + 6 + 2 = 17. The
    // "é" takes two bytes, hence 18 bytes. The dash lines must follow the character count, or they
    // would stick out by one dash.
    const std::string cadre = "|   Opération   |"; // 17 characters, 18 bytes
    const std::string tirets(17, '-');
    // An empty line separates the frame from what the list already held.
    EXPECT_EQ(liste, (TStringList{"avant", "", tirets, cadre, tirets}));
}

TEST(TextHelpers, AjouterTexteSiNouveau) {
    TStringList liste;
    AjouterTexteSiNouveau(liste, "R1");
    AjouterTexteSiNouveau(liste, "R2");
    AjouterTexteSiNouveau(liste, "R1");
    AjouterTexteSiNouveau(liste, "r1");
    // The second "R1" is dropped and the first keeps its place. The comparison is case-sensitive,
    // so "r1" is a new text.
    EXPECT_EQ(liste, (TStringList{"R1", "R2", "r1"}));
}

TEST(TextHelpers, Swaps) {
    std::string a = "a", b = "b";
    EchangerTexte(a, b);
    EXPECT_EQ(a, "b");
    EXPECT_EQ(b, "a");
    int32_t x = 1, y = -2;
    EchangerEntier(x, y);
    EXPECT_EQ(x, -2);
    EXPECT_EQ(y, 1);
}

TEST(TextHelpers, TexteBooleen) {
    struct Cas {
        bool valeur;
        int style;
        const char* texte;
    };
    // Styles 1 to 3 choose the pair of words. The values tried outside that range, 0, 4 and -1,
    // give an empty text instead of an error.
    const Cas cas[] = {{true, 1, "vrai"}, {false, 1, "faux"}, {true, 2, "O"},
                       {false, 2, "N"},   {true, 3, "oui"},   {false, 3, "non"},
                       {true, 0, ""},     {false, 4, ""},     {true, -1, ""}};
    for (const auto& c : cas)
        EXPECT_EQ(TexteBooleen(c.valeur, c.style), c.texte) << c.valeur << " " << c.style;
}

TEST(TextHelpers, TextePointeurIsFixedWidthUpperCaseHex) {
    // The address is made from an integer and must not be dereferenced; only its printed form
    // matters here.
    const auto* p = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x40a1f0));
    // Two hex digits per byte, so the expected width follows the platform: 16 digits with 8-byte
    // pointers. "40A1F0" fills six of them and zeros fill the other ten.
    const std::size_t largeur = 2 * sizeof(void*);
    std::string attendu = std::string(largeur - 6, '0') + "40A1F0";
    EXPECT_EQ(TextePointeur(p), attendu);
    EXPECT_EQ(TextePointeur(nullptr), std::string(largeur, '0'));
    const auto* max = reinterpret_cast<const void*>(UINTPTR_MAX);
    EXPECT_EQ(TextePointeur(max), std::string(largeur, 'F'));
}

TEST(TextHelpers, Extensions) {
    struct Cas {
        const char* nom;
        const char* sansExtension;
        const char* nomSansExtension;
    };
    // Only a dot after the last separator starts an extension, so the dot in the folder "a.kv5" is
    // left alone when the file is plain "b". Only the last extension goes: "archive.tar.gz" keeps
    // ".tar". A name that is nothing but an extension, as in "/x/.kv5", becomes empty. Both "\"
    // and "/" count as separators.
    const Cas cas[] = {
        {"C:\\a.kv5\\b.kv5", "C:\\a.kv5\\b", "b"},
        {"/home/u/a.kv5/b.kv5", "/home/u/a.kv5/b", "b"},
        {"/home/u/a.kv5/b", "/home/u/a.kv5/b", "b"},
        {"carte", "carte", "carte"},
        {"carte.kv5", "carte", "carte"},
        {"archive.tar.gz", "archive.tar", "archive.tar"},
        {"dossier/", "dossier/", ""},
        {"", "", ""},
        {"/x/.kv5", "/x/", ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(SansExtension(c.nom), c.sansExtension) << c.nom;
        EXPECT_EQ(NomFichierSansExtension(c.nom), c.nomSansExtension) << c.nom;
    }
    // Both directions accept the extension with or without its dot, so applying either one twice
    // changes nothing. Empty stays empty: no lone "." is produced.
    EXPECT_EQ(ExtensionSansPoint(".kv5"), "kv5");
    EXPECT_EQ(ExtensionSansPoint("kv5"), "kv5");
    EXPECT_EQ(ExtensionSansPoint(""), "");
    EXPECT_EQ(ExtensionAvecPoint("kv5"), ".kv5");
    EXPECT_EQ(ExtensionAvecPoint(".kv5"), ".kv5");
    EXPECT_EQ(ExtensionAvecPoint(""), "");
}

TEST(TextHelpers, AjouterAntislashFinal) {
    struct Cas {
        const char* avant;
        const char* apres;
    };
    // The character added is "/", and only when the path does not already end with it. An empty
    // path stays empty, because adding "/" would turn it into the root folder.
    const Cas cas[] = {{"/home/u", "/home/u/"}, {"/home/u/", "/home/u/"}, {"/", "/"}, {"", ""}};
    for (const auto& c : cas) {
        std::string d = c.avant;
        AjouterAntislashFinal(d);
        EXPECT_EQ(d, c.apres) << c.avant;
    }
}

TEST(TextHelpers, RaccourcirChemin) {
    const std::string long51 = "/home/dossier/sous-dossiers/projets/2021/carte1.kv5";
    // Guards the boundary rows below. 51 characters is the first length that gets shortened and 50
    // the last that does not, so editing the literal without keeping its length would defeat the
    // test.
    ASSERT_EQ(long51.size(), 51u);
    const std::string long50 = long51.substr(0, 50);
    struct Cas {
        std::string chemin;
        std::string resultat;
    };
    // A shortened path keeps its first folder and its file name, with "..." for the folders
    // between. In the "/ab/c/" row, "/ab/.../" would take 8 characters where "/ab/c/" takes 6, so
    // shortening would lengthen the path and it is returned unchanged.
    const Cas cas[] = {
        {long51, "/home/.../carte1.kv5"},
        {long50, long50},
        {"relatif/dossier/sous-dossier/projets/2021/carte.kv5", "relatif/.../carte.kv5"},
        {"C:/dossier/sous-dossier/projets/2021/mars/carte.kv5", "C:/.../carte.kv5"},
        // No folder to drop, or nothing gained: unchanged.
        {"/" + std::string(60, 'a') + ".kv5", "/" + std::string(60, 'a') + ".kv5"},
        {"/home/" + std::string(60, 'a') + ".kv5", "/home/" + std::string(60, 'a') + ".kv5"},
        {"/ab/c/" + std::string(50, 'z'), "/ab/c/" + std::string(50, 'z')},
        // Characters, not bytes, are counted: 45 characters, 90 bytes.
        {"/é/" + std::string(40, 'x') + "/é", "/é/" + std::string(40, 'x') + "/é"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(RaccourcirChemin(c.chemin), c.resultat) << c.chemin;
    // Builds 3 + 45 + 8 = 56 characters, above the 50 limit, with accents both in the folder that
    // is kept and in the one that is dropped.
    std::string accents = "/é/";
    for (int i = 0; i < 45; ++i)
        accents += "é";
    accents += "/f/g.kv5";
    EXPECT_EQ(RaccourcirChemin(accents), "/é/.../g.kv5");
}

TEST(TextHelpers, DernierePosition) {
    // Positions count from 1, which leaves 0 free to mean "not found". They count characters: the
    // last dot of "é.é.é" is the fourth character, although it is the sixth byte.
    EXPECT_EQ(DernierePosition(U'/', "/a/b/c"), 5);
    EXPECT_EQ(DernierePosition(U'x', "abc"), 0);
    EXPECT_EQ(DernierePosition(U'x', ""), 0);
    EXPECT_EQ(DernierePosition(U'.', "é.é.é"), 4);
    EXPECT_EQ(DernierePosition(U'é', "aé"), 2);
}

TEST(TextHelpers, Cutting) {
    struct Cas {
        const char* texte;
        int routine; // 0 "\", 1 "/", 2 first separator, 3 "·"
        bool trouve;
        const char* avant;
        const char* apres;
    };
    // Only the first separator cuts, and it belongs to neither half. Routine 2 gives "/" priority:
    // "a\b/c" is cut at the "/" even though the "\" comes earlier, and the "\" is used when the
    // text has no "/". When nothing is found, both halves come back empty.
    const Cas cas[] = {
        {"a\\b\\c", 0, true, "a", "b\\c"}, {"a/b", 0, false, "", ""},
        {"a/b/c", 1, true, "a", "b/c"},    {"/a", 1, true, "", "a"},
        {"a/", 1, true, "a", ""},          {"a\\b/c", 2, true, "a\\b", "c"},
        {"a\\b", 2, true, "a", "b"},       {"ab", 2, false, "", ""},
        {"x·y·z", 3, true, "x", "y·z"},    {"xyz", 3, false, "", ""},
    };
    for (const auto& c : cas) {
        // Prefilled so that the rows without a separator prove that the outputs are cleared, not
        // left as the caller had them.
        std::string avant = "inchangé", apres = "inchangé";
        bool r = false;
        switch (c.routine) {
        case 0:
            r = CouperAuPremierAntiSlash(c.texte, avant, apres);
            break;
        case 1:
            r = CouperAuPremierSlash(c.texte, avant, apres);
            break;
        case 2:
            r = CouperAuPremierSeparateur(c.texte, avant, apres);
            break;
        default:
            r = CouperAuCaractere(c.texte, avant, apres, U'·');
            break;
        }
        EXPECT_EQ(r, c.trouve) << c.texte;
        EXPECT_EQ(avant, c.avant) << c.texte;
        EXPECT_EQ(apres, c.apres) << c.texte;
    }
}

TEST(TextHelpers, NumberHelpers) {
    EXPECT_EQ(ValeurAbsolue(-5), 5);
    EXPECT_EQ(AbsI(7), 7);
    EXPECT_EQ(AbsI(INT32_MAX), INT32_MAX);
    EXPECT_EQ(AbsI(-INT32_MAX), INT32_MAX);
    // INT32_MIN has no positive counterpart in 32 bits: 2147483648 is one above INT32_MAX. The
    // helpers must throw, since negating it would overflow. The check on -INT32_MAX above covers
    // the largest magnitude that still works.
    EXPECT_THROW(ValeurAbsolue(INT32_MIN), EDebordement);
    EXPECT_THROW(AbsI(INT32_MIN), EDebordement);
    EXPECT_EQ(MaxI(-1, 2), 2);
    EXPECT_EQ(MinI(-1, 2), -1);
    EXPECT_EQ(MaxR(-1.5, 2.5), 2.5);
    EXPECT_EQ(MinR(-1.5, 2.5), -1.5);
    // Both bounds belong to the range. Bounds given in reverse order are not swapped, so 2 is not
    // between 3 and 1.
    EXPECT_TRUE(Entre(1, 1, 3));
    EXPECT_TRUE(Entre(3, 1, 3));
    EXPECT_FALSE(Entre(4, 1, 3));
    EXPECT_FALSE(Entre(2, 3, 1));
    EXPECT_TRUE(EntreR(1.5, 1, 2));
    EXPECT_FALSE(EntreR(2.0001, 1, 2));
    const int objet = 0;
    EXPECT_TRUE(ObjetExiste(&objet));
    EXPECT_FALSE(ObjetExiste(nullptr));
}

TEST(TextHelpers, MemeSigneIsTheWheelDirectionTest) {
    struct Cas {
        int32_t a, b;
        bool meme;
    };
    // Zero goes with the negative side: two values match when both are above zero or both are zero
    // or below. So (0, -5) and (INT32_MIN, 0) match but (1, 0) does not, which makes the order of
    // zero and sign worth keeping in mind in callers.
    const Cas cas[] = {{1, 5, true},  {-1, -5, true}, {0, -5, true},      {0, 0, true},
                       {1, 0, false}, {-1, 1, false}, {120, -120, false}, {INT32_MIN, 0, true}};
    for (const auto& c : cas)
        EXPECT_EQ(MemeSigne(c.a, c.b), c.meme) << c.a << " " << c.b;
}

TEST(TextHelpers, EntierSurChiffres) {
    struct Cas {
        int32_t n;
        int nombre;
        const char* texte;
    };
    // The count covers digits only, so -5 on 2 digits is "-05", three characters long. Numbers
    // that need more digits are not cut: 1234 on 3 stays "1234". Counts of 0, 4 and -1 give an
    // empty text. INT32_MIN must print in full, which a plain negation in 32 bits could not do.
    const Cas cas[] = {
        {7, 3, "007"},   {42, 3, "042"},
        {123, 3, "123"}, {1234, 3, "1234"},
        {7, 2, "07"},    {10, 2, "10"},
        {0, 2, "00"},    {5, 1, "5"},
        {-5, 2, "-05"},  {-42, 3, "-042"},
        {7, 0, ""},      {7, 4, ""},
        {7, -1, ""},     {INT32_MIN, 3, "-2147483648"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EntierSurNChiffres(c.n, c.nombre), c.texte) << c.n << " " << c.nombre;
    EXPECT_EQ(EntierSur2Chiffres(9), "09");
    EXPECT_EQ(EntierSur3Chiffres(99), "099");
}

TEST(TextHelpers, TexteDateHeureWithAGivenMoment) {
    // Value initialisation clears the fields not set below. In std::tm, years count from 1900 and
    // months from 0.
    std::tm m{};
    m.tm_year = 2021 - 1900;
    m.tm_mon = 2; // March
    m.tm_mday = 1;
    m.tm_hour = 9;
    m.tm_min = 5;
    m.tm_sec = 7;
    m.tm_wday = 4; // wrong on purpose: the weekday comes from the date
    struct Cas {
        const char* format;
        const char* texte;
    };
    // The format governs only the date in the middle; the capitalised weekday, " à " and the time
    // are added around it. An empty format therefore leaves two spaces in a row. Format letters
    // work in either case, and text in single or double quotes is copied without being read as a
    // format.
    const Cas cas[] = {
        {"dd/mm/yyyy", "Lundi 01/03/2021 à 09:05:07"},
        {"d/m/yy", "Lundi 1/3/21 à 09:05:07"},
        {"yyyy-mm-dd", "Lundi 2021-03-01 à 09:05:07"},
        {"DD.MM.YYYY", "Lundi 01.03.2021 à 09:05:07"},
        {"dddd d mmmm yyyy", "Lundi lundi 1 mars 2021 à 09:05:07"},
        {"ddd d mmm", "Lundi lun. 1 mars à 09:05:07"},
        {"'le' d \"d\"", "Lundi le 1 d à 09:05:07"},
        {"", "Lundi  à 09:05:07"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteDateHeure(c.format, m), c.texte) << c.format;

    struct Jour {
        int mday;
        const char* nom;
    };
    // 1 March 2021 is a Monday, so days 1 to 7 run through a whole week. The tm_wday field keeps
    // the value 4 throughout, so a routine that trusted it would give the same name seven times.
    const Jour jours[] = {{1, "Lundi"},    {2, "Mardi"},  {3, "Mercredi"}, {4, "Jeudi"},
                          {5, "Vendredi"}, {6, "Samedi"}, {7, "Dimanche"}};
    for (const auto& j : jours) {
        m.tm_mday = j.mday;
        // The extra character is the space after the name, so the name must match as a whole word.
        EXPECT_EQ(TexteDateHeure("", m).substr(0, std::string(j.nom).size() + 1),
                  std::string(j.nom) + " ")
            << j.mday;
    }
    // 28 February 2021 is the day before that Monday, so the weekday must be Sunday. The month
    // also brings in an accented abbreviation.
    m.tm_mon = 1;
    m.tm_mday = 28;
    m.tm_hour = 23;
    m.tm_min = 59;
    m.tm_sec = 59;
    EXPECT_EQ(TexteDateCreation("dd mmm yyyy", m),
              "Date de création: Dimanche 28 févr. 2021 à 23:59:59");
}

TEST(TextHelpers, TexteDateHeureOfNowHasTheWholeShape) {
    // The current moment is not known to the test, so only the layout is checked, not the values.
    const std::string t = TexteDateHeure("dd/mm/yyyy");
    static const char* const jours[] = {"Lundi ",    "Mardi ",  "Mercredi ", "Jeudi ",
                                        "Vendredi ", "Samedi ", "Dimanche "};
    const auto jour = std::find_if(std::begin(jours), std::end(jours),
                                   [&](const char* j) { return t.starts_with(j); });
    // This has to stop the test on failure, because the next line dereferences the iterator.
    ASSERT_NE(jour, std::end(jours)) << t;
    // What remains is 10 bytes of date, 4 for " à " (the "à" takes two) and 8 of time. The size is
    // asserted before the fixed offsets are read.
    const std::string reste = t.substr(std::string(*jour).size());
    // "dd/mm/yyyy à HH:mm:ss"
    ASSERT_EQ(reste.size(), 10u + 4u + 8u) << t;
    EXPECT_EQ(reste.substr(10, 4), " à ");
    EXPECT_EQ(reste[2], '/');
    // The time starts at byte 10 + 4 = 14, so the colon after the hours is at byte 16.
    EXPECT_EQ(reste[16], ':');
    EXPECT_TRUE(TexteDateCreation("dd/mm/yyyy").starts_with("Date de création: "));
}

TEST(TextHelpers, SeparerPrefixeNumero) {
    struct Cas {
        const char* nom;
        bool resultat;
        const char* prefixe;
        int32_t numero;
    };
    // The prefix ends at the first digit or "-", and everything after it must convert to a 32-bit
    // integer. "R--3" splits into "R" and "--3", which does not convert, so the result is false
    // with the prefix "R" and number 0. "R2147483648" fails the same way by overflow. With neither
    // digit nor "-", as in "GND", the prefix is empty too.
    const Cas cas[] = {
        {"R12", true, "R", 12},         {"R-3", true, "R", -3},
        {"12", true, "", 12},           {"R12A", false, "R", 0},
        {"GND", false, "", 0},          {"", false, "", 0},
        {"IC007", true, "IC", 7},       {"R2147483647", true, "R", 2147483647},
        {"R2147483648", false, "R", 0}, {"R-2147483648", true, "R", INT32_MIN},
        {"R-", false, "R", 0},          {"R 5", true, "R ", 5},
        {"é12", true, "é", 12},         {"R--3", false, "R", 0},
    };
    for (const auto& c : cas) {
        // Marker values: the false rows expect a prefix and 0 here, so the routine must set both
        // outputs on failure as well.
        std::string prefixe = "inchangé";
        int32_t numero = 99;
        EXPECT_EQ(SeparerPrefixeNumero(c.nom, prefixe, numero), c.resultat) << c.nom;
        EXPECT_EQ(prefixe, c.prefixe) << c.nom;
        EXPECT_EQ(numero, c.numero) << c.nom;
    }
}

TEST(TextHelpers, NomSuivantKeepsTheWidthAndNeverOverflows) {
    struct Cas {
        const char* nom;
        const char* suivant;
    };
    // Leading zeros keep the width until a carry needs one more digit: "R099" gives "R100" and
    // "R999" gives "R1000". A "-" before the digits is a sign, so the count rises towards zero:
    // "R-010" gives "R-009", and "R-1" gives "R0" without the sign. Numbers are not bound to 32
    // bits. A name that does not end in a digit comes back unchanged.
    const Cas cas[] = {
        {"R12", "R13"},
        {"R9", "R10"},
        {"C9", "C10"},
        {"GND", "GND"},
        {"R12A", "R12A"},
        {"R007", "R008"},
        {"R099", "R100"},
        {"R999", "R1000"},
        {"R0", "R1"},
        {"R00", "R01"},
        {"12", "13"},
        {"R-3", "R-2"},
        {"R-1", "R0"},
        {"R-10", "R-9"},
        {"R-010", "R-009"},
        {"R-0", "R1"},
        {"R2147483647", "R2147483648"},
        {"R99999999999999999999", "R100000000000000000000"},
        {"R-", "R-"},
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomSuivant(c.nom), c.suivant) << c.nom;
}

TEST(TextHelpers, ComparerAlphaNOrdersDesignatorsNaturally) {
    struct Cas {
        const char* a;
        const char* b;
        int signe;
    };
    // Runs of digits compare by value, so "R2" precedes "R10". Letters compare first without case
    // or accents, which puts "r1" before "R2" and "éa" before "Eb". Differences left over only
    // break ties: "R1" precedes "r1", "R07" precedes "R7" and "R-0" precedes "R0". A name that is
    // the start of another comes first.
    const Cas cas[] = {
        {"R2", "R10", -1}, {"C1", "R1", -1},
        {"R10", "R9", 1},  {"R-3", "R1", -1},
        {"R1", "R1", 0},   {"r1", "R2", -1},
        {"R1", "r1", -1},  {"R", "R1", -1},
        {"R1", "R1A", -1}, {"R1A", "R2", -1},
        {"R10", "R1A", 1}, {"R007", "R8", -1},
        {"R07", "R7", -1}, {"R-10", "R-3", -1},
        {"1", "A", -1},    {"IC2", "IC10", -1},
        {"U1", "IC1", 1},  {"R99999999999999999999", "R100000000000000000000", -1},
        {"R-0", "R0", -1}, {"éa", "Eb", -1},
        {"", "A", -1},     {"", "", 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Signe(ComparerAlphaN(c.a, c.b)), c.signe) << c.a << " " << c.b;
        // Swapping the arguments must flip the sign, and MoinsAlphaN must agree with a negative
        // result; a sort depends on both.
        EXPECT_EQ(Signe(ComparerAlphaN(c.b, c.a)), -c.signe) << c.b << " " << c.a;
        EXPECT_EQ(MoinsAlphaN(c.a, c.b), c.signe < 0) << c.a << " " << c.b;
    }
}

TEST(TextHelpers, ComparerAlphaNIsATotalOrder) {
    // Pieces chosen to collide once joined: both cases of a letter, an accent, a minus sign, and
    // digits with and without leading zeros. "0" followed by "9", for instance, has the value of a
    // plain "9".
    const std::vector<std::string> alphabet = {"R", "r", "C",  "IC",  "U", "-", "0", "1",
                                               "2", "9", "10", "007", "A", "a", "é"};
    // A fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 gen(12345);
    std::uniform_int_distribution<std::size_t> lettre(0, alphabet.size() - 1);
    // Zero pieces are allowed, so the empty name takes part, and short lengths make duplicates
    // likely.
    std::uniform_int_distribution<int> longueur(0, 4);
    std::vector<std::string> noms;
    for (int i = 0; i < 250; ++i) {
        std::string nom;
        for (int n = longueur(gen); n > 0; --n)
            nom += alphabet[lettre(gen)];
        noms.push_back(nom);
    }
    const std::size_t n = noms.size();
    // Holds the sign for names i and j at i * n + j. Filling it once costs 250 * 250 = 62,500
    // comparisons; the triple loop below then reads integers instead of comparing texts again.
    std::vector<int> cmp(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            cmp[i * n + j] = Signe(ComparerAlphaN(noms[i], noms[j]));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // Antisymmetry, and on the diagonal it forces a name to equal itself. The next check
            // demands 0 for identical texts and for no others, so "R07" and "R7" may not tie.
            ASSERT_EQ(cmp[i * n + j], -cmp[j * n + i]) << noms[i] << " " << noms[j];
            ASSERT_EQ(cmp[i * n + j] == 0, noms[i] == noms[j]) << noms[i] << " " << noms[j];
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            if (cmp[i * n + j] >= 0)
                continue;
            // Transitivity: if i precedes j and j precedes k, then i must precede k. Without it,
            // std::sort has undefined behaviour with this comparison.
            for (std::size_t k = 0; k < n; ++k) {
                if (cmp[j * n + k] < 0) {
                    ASSERT_LT(cmp[i * n + k], 0) << noms[i] << " " << noms[j] << " " << noms[k];
                }
            }
        }
}

TEST(TextHelpers, SortingDesignatorsWithMoinsAlphaN) {
    const char* const prefixes[] = {"R", "r", "C", "IC", "U", "Q", "D", "TP", "J", "é"};
    std::mt19937 gen(2021);
    std::uniform_int_distribution<std::size_t> prefixe(0, std::size(prefixes) - 1);
    std::uniform_int_distribution<int> numero(-20, 3000);
    std::uniform_int_distribution<int> suffixe(0, 9);
    std::vector<std::string> noms;
    for (int i = 0; i < 4000; ++i) {
        std::string nom = prefixes[prefixe(gen)] + std::to_string(numero(gen));
        // About one name in ten gets a letter after its number, so plain and suffixed names are
        // mixed in the sort.
        if (suffixe(gen) == 0)
            nom += "A";
        noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end(),
              [](const std::string& a, const std::string& b) { return MoinsAlphaN(a, b); });
    // Equal neighbours are allowed because random names can repeat.
    for (std::size_t i = 1; i < noms.size(); ++i)
        ASSERT_LE(ComparerAlphaN(noms[i - 1], noms[i]), 0) << noms[i - 1] << " " << noms[i];
    // Within one prefix, numbers come in increasing order.
    std::vector<std::string> r;
    // "R" is the only prefix in the table that starts with this byte; "r" is left out. Suffixed
    // names are dropped so that what follows the first character is a whole number, possibly
    // negative.
    std::copy_if(noms.begin(), noms.end(), std::back_inserter(r), [](const std::string& s) {
        return s.size() > 1 && s[0] == 'R' && s.back() != 'A';
    });
    for (std::size_t i = 1; i < r.size(); ++i)
        ASSERT_LE(std::stoi(r[i - 1].substr(1)), std::stoi(r[i].substr(1)));
}

TEST(TextHelpers, LireValeurAvecMultiplicateurIgnoresTheLocale) {
    struct Cas {
        const char* texte;
        bool resultat;
        double valeur;
    };
    // Case matters for "m" (0.001) and "M" (a million), while "k" and "K" both mean a thousand.
    // Comma and point both serve as the decimal mark, but a second one makes the text invalid. A
    // space may precede the multiplier, and text after it is ignored, as in "4.7kΩ". Letters that
    // are not multipliers here leave the number as it is: "47 nF" gives 47.
    const Cas cas[] = {
        {"4.7k", true, 4700},    {"4,7k", true, 4700},  {"4.7K", true, 4700},
        {"2.2M", true, 2200000}, {"10", true, 10},      {"1m", true, 0.001},
        {"100 k", true, 100000}, {"4.7kΩ", true, 4700}, {"47 nF", true, 47},
        {"-5", true, -5},        {"1.5x", true, 1.5},   {"", false, 0},
        {"k", false, 0},         {"-", false, 0},       {"1.2.3k", false, 0},
        {"1,2,3", false, 0},     {"1-2", false, 0},     {".5k", true, 500},
    };
    for (const auto& c : cas) {
        // A marker that no row expects: texts that fail must set the value to 0, not leave it
        // alone.
        double v = 123;
        EXPECT_EQ(LireValeurAvecMultiplicateur(c.texte, v), c.resultat) << c.texte;
        EXPECT_DOUBLE_EQ(v, c.valeur) << c.texte;
    }
}
