/*
 * Checks how text records are split, written and read back, how sections and sub-files are found,
 * and which characters a user text may hold. Records are lines whose fields end with "·", and
 * section headers are names enclosed in "¤"; the tests write both signs as UTF-8 bytes. The
 * section tests run once through the free functions and once through TSectionsFichier, and both
 * must give the same answers. Texts from outside are converted and then put through the validity
 * test, so the two must agree on the reserved characters. The message test swaps the program-wide
 * message output and must put the old one back.
 */
#include "foundation/errors.h"
#include "foundation/message.h"
#include "foundation/text_record.h"

#include <gtest/gtest.h>

#include <vector>

using namespace foundation;

namespace {

// "¤" and "·" as they stand in a test text.
const std::string S = "\xC2\xA4";
const std::string F = "\xC2\xB7";

// Builds the header line by hand, "¤#Arc¤" for "#Arc", so that expected values do not depend on
// EnTeteSection, which is itself under test.
std::string H(const std::string& nom) {
    return S + nom + S;
}

TStringList Lignes(std::initializer_list<std::string> l) {
    return TStringList(l);
}

} // namespace

TEST(Splitter, FieldsAtEachSeparator) {
    struct Cas {
        std::string ligne;
        std::vector<std::string> champs;
    };
    // A separator closes a field, so one at the end of the line adds nothing: "a·b·" and "a·b"
    // both give two fields. It takes a second one to add an empty field, as in "a·b··". An empty
    // line still gives one empty field, not an empty list.
    const Cas cas[] = {
        {"a" + F + "b" + F, {"a", "b"}},
        {"a" + F + "b", {"a", "b"}},
        {"a" + F + F + "b" + F, {"a", "", "b"}},
        {"a" + F + "b" + F + F, {"a", "b", ""}},
        {"", {""}},
        {F, {""}},
        {"12" + F + F, {"12", ""}},
        {"1200" + F + "-350" + F, {"1200", "-350"}},
        {"\xC3\xA9t\xC3\xA9" + F + "\xE2\x82\xAC" + F, {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DecomposerLigne(c.ligne).Champs(), c.champs) << c.ligne;
}

TEST(Splitter, OtherSeparatorAndCheckedFields) {
    EXPECT_EQ(DecomposerLigneSur("home/user/x", U'/').Champs(),
              (std::vector<std::string>{"home", "user", "x"}));
    EXPECT_EQ(DecomposerLigneSur("a:b:", U':').Champs(), (std::vector<std::string>{"a", "b"}));

    // Three fields, numbered from 0. Index 3 is therefore already outside and throws, while
    // EntierOu returns its fallback for index 7. Reel accepts a decimal comma.
    const TListeChamps c = DecomposerLigne("12" + F + "abc" + F + "2,5" + F);
    EXPECT_EQ(c.Entier(0), 12);
    EXPECT_EQ(c.EntierOu(7, -1), -1);
    EXPECT_DOUBLE_EQ(c.Reel(2), 2.5);
    EXPECT_THROW(c.Entier(3), EIndexListe);
    EXPECT_THROW(c[-1], EIndexListe);
    // The exception is caught by hand because its message must quote the text that would not
    // convert. FAIL is reached only when nothing is thrown.
    try {
        c.Entier(1);
        FAIL();
    } catch (const EConversion& e) {
        EXPECT_NE(std::string(e.what()).find("\"abc\""), std::string::npos);
    }
    // A line of spaces is a record whose first integer conversion fails.
    EXPECT_THROW(DecomposerLigne("   ").Entier(0), EConversion);
}

TEST(Headers, HeaderTestAndName) {
    struct Cas {
        std::string ligne;
        bool entete;
        std::string nom;
    };
    // A header must start and end with "¤". A line holding a single "¤" satisfies both and has an
    // empty name. One trailing space makes the line an ordinary record, and a "·" inside the name
    // is kept.
    const Cas cas[] = {
        {H("#Arc"), true, "#Arc"},
        {S, true, ""},
        {H(""), true, ""},
        {H("#Arc") + " ", false, ""},
        {"", false, ""},
        {"#Arc", false, ""},
        {H("#Composant" + F + "3"), true, "#Composant" + F + "3"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(IsEnTeteSection(c.ligne), c.entete) << c.ligne;
        // The name is only asked for on lines that are headers.
        if (c.entete) {
            EXPECT_EQ(NomDeSection(c.ligne), c.nom) << c.ligne;
        }
    }
    EXPECT_EQ(EnTeteSection("#Pastille"), H("#Pastille"));
}

// Each case is run through both readers: the plain scan and the header index.
class Sections : public testing::TestWithParam<bool> {
protected:
    // The parameter picks the reader. The indexed one is built anew for each call, so no state
    // passes from one lookup to the next.
    bool Lire(const char* nom, const TStringList& src, TStringList& dest) {
        if (GetParam())
            return TSectionsFichier(src).LireSection(nom, dest);
        return LireSection(nom, src, dest);
    }
    bool LireSous(const char* nom, const TStringList& src, TStringList& dest) {
        if (GetParam())
            return TSectionsFichier(src).LireSousFichier(nom, dest);
        return LireSousFichier(nom, src, dest);
    }
};

TEST_P(Sections, SectionReading) {
    const TStringList src = Lignes({"<< Vardo Korvalin >>", H("#Version"), "8" + F + "3" + F,
                                    H("#Vide"), H("#Pastille"), "1" + F, "/2" + F, H("#pastille"),
                                    "9" + F, H("#Pastille"), "3" + F, H("#Arc") + " ", H("#FIN")});
    // The old content must be replaced by a successful read, not added to. A failed read empties
    // the list, as the "#Arc" check below shows.
    TStringList d{"reste"};
    EXPECT_TRUE(Lire("#Version", src, d));
    EXPECT_EQ(d, Lignes({"8" + F + "3" + F}));
    // Present but empty.
    EXPECT_TRUE(Lire("#Vide", src, d));
    EXPECT_TRUE(d.Vide());
    // First of two sections of one name; names compare with case; a "/" line
    // is a record line.
    EXPECT_TRUE(Lire("#Pastille", src, d));
    EXPECT_EQ(d, Lignes({"1" + F, "/2" + F}));
    EXPECT_TRUE(Lire("#pastille", src, d));
    EXPECT_EQ(d, Lignes({"9" + F}));
    // A header with a trailing space is a record, not a header.
    EXPECT_FALSE(Lire("#Arc", src, d));
    EXPECT_TRUE(d.Vide());
    EXPECT_FALSE(Lire("#Absente", src, d));
}

TEST_P(Sections, CutShortFileRaisesListIndexError) {
    // No header follows "#Contour", so reading it runs off the end and throws instead of returning
    // a partial section. "#Version" is still readable because the next header closes it. As a
    // sub-file it throws, since only an end header closes a sub-file and there is none.
    const TStringList src = Lignes({H("#Version"), "8" + F, H("#Contour"), "1" + F, "2" + F});
    TStringList d;
    EXPECT_TRUE(Lire("#Version", src, d));
    EXPECT_THROW(Lire("#Contour", src, d), EIndexListe);
    EXPECT_THROW(LireSous("#Version", src, d), EIndexListe);
}

TEST_P(Sections, SubFileEndsAtEndHeaderOfAnyCase) {
    // Ordinary headers such as "#Pastille" are content of the sub-file and are copied with it. The
    // first end header in any case stops the copy and is written as "#FIN", so the second
    // component ends at "#Fin" and leaves the last line alone.
    const TStringList src = Lignes({H("#Composant" + F + "1"), H("#Pastille"), "1" + F, H("#fin"),
                                    "apres", H("#Composant" + F + "2"), "x", H("#Fin"), H("#FIN")});
    TStringList d;
    EXPECT_TRUE(LireSous(("#Composant" + F + "1").c_str(), src, d));
    EXPECT_EQ(d, Lignes({H("#Pastille"), "1" + F, H("#FIN")}));
    // The copy is itself a complete file for the section reader.
    TStringList p;
    EXPECT_TRUE(LireSection("#Pastille", d, p));
    EXPECT_EQ(p, Lignes({"1" + F}));
    EXPECT_TRUE(LireSous(("#Composant" + F + "2").c_str(), src, d));
    EXPECT_EQ(d, Lignes({"x", H("#FIN")}));
    // The whole header name must match: "#Composant" does not find "#Composant·1".
    EXPECT_FALSE(LireSous("#Composant", src, d));
}

// Bool() supplies false, then true: first the plain scan, then the index.
INSTANTIATE_TEST_SUITE_P(PlainAndIndexed, Sections, testing::Bool());

TEST(LineList, EmptyAndCommentLines) {
    // A line of spaces is not an empty line and survives both routines. Optimiser also drops lines
    // that start with "/", which SupprimerLigneVide keeps.
    TStringListFile l{"a", "", "  ", "/comment", "b", ""};
    TStringListFile vides = l;
    vides.SupprimerLigneVide();
    EXPECT_EQ(vides, (TStringListFile{"a", "  ", "/comment", "b"}));
    l.Optimiser();
    EXPECT_EQ(l, (TStringListFile{"a", "  ", "b"}));
}

TEST(Records, PointAndFont) {
    EXPECT_EQ(EcrirePoint({1200, -350}), "1200" + F + "-350" + F);
    EXPECT_EQ(LirePoint(DecomposerLigne(EcrirePoint({-7, 9})), 0), (TPoint{-7, 9}));
    EXPECT_EQ(EcrirePolice(PoliceDefaut()), "Arial" + F + "300" + F + "0" + F + "0" + F + "0" + F);

    // Two style flags are combined to check that the set survives being written as one number and
    // read back.
    TPolice p{"Liberation Sans", 250, 90, 0xFF, platform::fsBold | platform::fsItalic};
    TPolice lu;
    LirePolice(EcrirePolice(p), lu);
    EXPECT_EQ(lu, p);
    // An empty text means the default font. A text that is present but too short, or holds a
    // non-number, throws instead of falling back to it.
    LirePolice("", lu);
    EXPECT_EQ(lu, PoliceDefaut());
    EXPECT_THROW(LirePolice("Arial" + F + "300" + F, lu), EIndexListe);
    EXPECT_THROW(LirePolice("Arial" + F + "x" + F + "0" + F + "0" + F + "0" + F, lu), EConversion);
    // A font embedded in a longer record is read from the same fields.
    const TListeChamps c = DecomposerLigne("5" + F + EcrirePolice(p) + "0" + F);
    // Written fonts end with a separator, so they can be joined into a longer record. Here "5" is
    // field 0, the font takes fields 1 to 5, and the last "0" is field 6.
    EXPECT_EQ(PoliceDesChamps(c, 1), p);
}

TEST(UserTexts, ReservedCharactersAndCodePage) {
    struct Cas {
        std::string texte;
        bool valide;
    };
    const Cas cas[] = {
        {"", true},
        {"R12 10k", true},
        {"\xC3\xA9\xC2\xB0\xC2\xB5\xE2\x82\xAC", true}, // é ° µ €
        {"\r", false},
        {"a\nb", false},
        {"a" + F, false},
        {S + "x", false},
        {"\xCE\xA9", false}, // Ω: not in the files' code page
        {"\xE4\xB8\xAD", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteChampValide(c.texte), c.valide) << c.texte;

    EXPECT_TRUE(TexteSansJoker("R1"));
    EXPECT_FALSE(TexteSansJoker("R*"));
    EXPECT_FALSE(TexteSansJoker("R?"));
    // The character is given as a code point: 0xB7 is "·", and each one counts once although it
    // takes two bytes.
    EXPECT_EQ(NbCaractere(0xB7, "a" + F + "b" + F), 2);
    EXPECT_EQ(NbCaractere(U'x', ""), 0);
}

TEST(UserTexts, OutsideTextsBecomeValidFieldsAndAreReported) {
    struct Cas {
        std::string entree;
        std::string sortie;
        std::string ligne; // empty: nothing replaced, no report line
    };
    const std::string point = "\xE2\x80\xA2";
    // "·" becomes "•", "¤" becomes "*", and a CR LF pair becomes one space, not two. A character
    // outside the code page becomes "?", and the report names it once even when it was replaced
    // twice. Bytes that are not valid UTF-8 are read as Windows-1252 first, so E9 gives "é" and B7
    // gives "·", which is then replaced in turn. The report quotes the text after conversion.
    const Cas cas[] = {
        {"R12 10k", "R12 10k", ""},
        {"", "", ""},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", ""},
        {"a" + F + "b", "a" + point + "b",
         "Texte import\xC3\xA9 \"a" + point + "b\" : \"" + F + "\" remplac\xC3\xA9 par \"" + point +
             "\"."},
        {S + "#FIN" + S, "*#FIN*",
         "Texte import\xC3\xA9 \"*#FIN*\" : \"" + S + "\" remplac\xC3\xA9 par \"*\"."},
        {"ligne 1\r\nligne 2\nfin\r", "ligne 1 ligne 2 fin ",
         "Texte import\xC3\xA9 \"ligne 1 ligne 2 fin \" : fin de ligne remplac\xC3\xA9"
         "e par une espace."},
        // Latin-1 bytes that are no UTF-8: é, then the reserved byte B7.
        {"caf\xE9\xB7", "caf\xC3\xA9" + point,
         "Texte import\xC3\xA9 \"caf\xC3\xA9" + point +
             "\" : octets lus en Windows-1252, \"" + F + "\" remplac\xC3\xA9 par \"" + point +
             "\"."},
        {"10k\xCE\xA9 \xCE\xA9", "10k? ?",
         "Texte import\xC3\xA9 \"10k? ?\" : \"\xCE\xA9\" remplac\xC3\xA9 par \"?\"."},
    };
    for (const auto& c : cas) {
        // A new object per row, so Lignes() holds only that row's report.
        TTextesImportes t;
        const std::string r = t.Convertir(c.entree);
        EXPECT_EQ(r, c.sortie) << c.entree;
        // Whatever the input, the converted text must be accepted as a field. Nettoyer must give
        // the same text without needing an object.
        EXPECT_TRUE(TexteChampValide(r)) << c.entree;
        EXPECT_EQ(TTextesImportes::Nettoyer(c.entree), r);
        if (c.ligne.empty())
            EXPECT_TRUE(t.Lignes().empty()) << c.entree;
        else
            EXPECT_EQ(t.Lignes(), std::vector<std::string>{c.ligne}) << c.entree;
    }
}

TEST(UserTexts, RefusalMessagesByteForByte) {
    // The literals are split after \xA9 because a hex escape takes in every hex digit that
    // follows: the "e" of the next word would become part of it.
    const std::string attendu = "Les caract\xC3\xA8res suivants: \r\r"
                                "\" \xC2\xA4 \" [alt207]\r"
                                "\" \xC2\xB7 \" [alt250]\r"
                                "\" LF \" [$A,10,Entr\xC3\xA9"
                                "e ou Retour ligne]\r"
                                "\" CR \" [$D,13,Entr\xC3\xA9"
                                "e ou Retour ligne]\r"
                                "\rsont interdits dans les champs textes.";
    EXPECT_EQ(MessageCaracteresInterdits(), attendu);

    std::vector<TMessage> vus;
    // The replacement keeps a reference to the local list, so the old output has to be restored
    // before the list goes out of scope. That is done before the first ASSERT, which could leave
    // the test early.
    auto ancienne = DefinirSortieMessages([&](const TMessage& m) {
        vus.push_back(m);
        return TReponseMessage::Ok;
    });
    AfficherCaracteresInterditsPosition("a" + F, "Ligne 3");
    AfficherCaracteresInterdits("\xCE\xA9 ohm \xCE\xA9");
    AfficherJokerInterdit();
    DefinirSortieMessages(ancienne);

    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].Texte, attendu + "\r\rTexte concern\xC3\xA9: a" + F + "\rPosition: Ligne 3");
    EXPECT_EQ(vus[0].Type, TTypeMessage::Avertissement);
    EXPECT_EQ(vus[0].Boutons, TBoutonsMessage::Ok);
    // The character the files cannot hold is named once.
    EXPECT_NE(vus[1].Texte.find("\"\xCE\xA9\""), std::string::npos);
    EXPECT_EQ(vus[1].Texte.find("\"\xCE\xA9\" \"\xCE\xA9\""), std::string::npos);
    EXPECT_EQ(vus[2].Texte, "Les caract\xC3\xA8res * et ? sont interdits.");
}

TEST(QuoteAwareSplit, PlainMode) {
    struct Cas {
        std::string texte;
        std::vector<std::string> items;
        int separateurs;
    };
    // The return value counts separators, so there is one item more than that. Unlike in
    // DecomposerLigne, a separator at the end does open a last empty item: "a;b;" gives three.
    const Cas cas[] = {
        {"a;b;c", {"a", "b", "c"}, 2},
        {"a;;b", {"a", "", "b"}, 2},
        {"a;b;", {"a", "b", ""}, 2},
        {"abc", {"abc"}, 0},
        {"", {""}, 0},
        {";", {"", ""}, 1},
    };
    for (const auto& c : cas) {
        // Old content must be cleared, not extended.
        std::vector<std::string> items{"reste"};
        EXPECT_EQ(DecouperTexte(c.texte, items, ";"), c.separateurs) << c.texte;
        EXPECT_EQ(items, c.items) << c.texte;
    }
}

TEST(QuoteAwareSplit, OptionsAndDelimiters) {
    std::vector<std::string> items;
    // Dropping empty items does not change the count: three separators are reported for two items.
    EXPECT_EQ(DecouperTexte("a;;b;", items, ";", odSupprimerVides), 3);
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));

    // Each character of the separator text splits on its own, and with this option the separators
    // found become items in their places.
    EXPECT_EQ(DecouperTexte("a;b,c", items, ";,", odGarderSeparateurs), 2);
    EXPECT_EQ(items, (std::vector<std::string>{"a", ";", "b", ",", "c"}));

    // Separators inside delimiters do not split and are not counted; a doubled
    // delimiter gives one.
    EXPECT_EQ(DecouperTexte("\"10k; 1%\";\"dit \"\"x\"\"\";z", items, ";", 0, "\""), 2);
    EXPECT_EQ(items, (std::vector<std::string>{"10k; 1%", "dit \"x\"", "z"}));

    // Text between a closing delimiter and the next separator is dropped by default, so the "b" is
    // lost. odGarderApresDelimiteur joins it to the item instead.
    EXPECT_EQ(DecouperTexte("\"a\"b;c", items, ";", 0, "\""), 1);
    EXPECT_EQ(items, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(DecouperTexte("\"a\"b;c", items, ";", odGarderApresDelimiteur, "\""), 1);
    EXPECT_EQ(items, (std::vector<std::string>{"ab", "c"}));
}

TEST(QuoteAwareSplit, ParseErrors) {
    std::vector<std::string> items;
    try {
        // A character cannot be both separator and delimiter, and the call is refused with an
        // exception.
        DecouperTexte("a;b", items, ";", 0, ";");
        FAIL();
    } catch (const EAnalyse& e) {
        EXPECT_STREQ(e.what(), "le D\xC3\xA9limiteur \";\" ne peut pas \xC3\xAAtre un "
                               "S\xC3\xA9parateur !");
    }
    try {
        // A delimiter left open is an error, not an item that runs to the end of the text; the
        // message gives the count of delimiters found, here 1.
        DecouperTexte("\"a;b", items, ";", 0, "\"");
        FAIL();
    } catch (const EAnalyse& e) {
        EXPECT_STREQ(e.what(), "Nombre de D\xC3\xA9limiteur Incorrect : \"1\" !");
    }
}
