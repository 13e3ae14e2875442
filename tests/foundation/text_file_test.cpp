/*
 * Checks the conversion between Windows-1252 bytes and UTF-8, then the line splitting, file access
 * and TStringList used with it. Text in memory is UTF-8, while files written as lines hold code
 * page bytes with CR LF ends, so the expected values are spelled as hex bytes on both sides. Tests
 * that touch the disk each work in their own temporary folder and share no state, so their order
 * does not matter.
 */
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using namespace foundation;
using test_support::DossierTemporaire;

namespace {

std::string TousLesOctets() {
    std::string o;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        o += static_cast<char>(b);
    return o;
}

} // namespace

TEST(Cp1252, EveryByteRoundTrips) {
    const std::string octets = TousLesOctets();
    const std::string texte = platform::Cp1252VersUtf8(octets);
    EXPECT_EQ(Utf8VersCp1252(texte), octets);
    // From 0x80 to 0x9F the code page differs from Latin-1, as with 0x80 for the euro sign; from
    // 0xA0 up, byte and code point are equal. The undefined 0x81 maps to the control of the same
    // number, which lets it survive the round trip.
    EXPECT_EQ(platform::Cp1252VersUnicode(0x80), U'\u20AC');
    EXPECT_EQ(platform::Cp1252VersUnicode(0xB7), U'\u00B7');
    EXPECT_EQ(platform::Cp1252VersUnicode(0xA4), U'\u00A4');
    EXPECT_EQ(platform::Cp1252VersUnicode(0x9F), U'\u0178');
    EXPECT_EQ(platform::Cp1252VersUnicode(0x81), U'\u0081');
}

TEST(Cp1252, TextWithoutC1BytesDecodesAtEveryOffset) {
    // Such text takes the word-at-a-time path: every byte from 0xA0 up, at
    // every place within a word, among ASCII runs of every length.
    std::string octets;
    std::string attendu;
    for (int b = 0xA0; b < 0x100; ++b)
        for (int avant = 0; avant < 10; ++avant) {
            for (int k = 0; k < avant; ++k) {
                octets += static_cast<char>('0' + k);
                attendu += static_cast<char>('0' + k);
            }
            octets += static_cast<char>(b);
            // The byte value is the code point here (0xE9 is U+00E9), so the expected text is
            // built without the converter under test.
            platform::AjouterCodePoint(attendu, static_cast<char32_t>(b));
        }
    // Ends the text with a short ASCII run after the last high byte.
    octets += "fin";
    attendu += "fin";
    for (std::size_t debut = 0; debut < 9; ++debut) {
        // A view keeps the shifted address, whereas a copied string would start again at its own
        // buffer. Starts 0 to 8 go through all the alignments of an eight-byte word.
        const std::string_view o = std::string_view(octets).substr(debut);
        // The skipped bytes are decoded apart and put back in front, so one expected text serves
        // all the starts. Cutting anywhere is valid because each byte is a whole character.
        const std::string a = platform::Cp1252VersUtf8(octets.substr(0, debut));
        EXPECT_EQ(a + platform::Cp1252VersUtf8(o), attendu) << debut;
    }
}

TEST(Cp1252, AgreesWithTheSystemConverter) {
    // iconv knows every byte but the five the code page leaves undefined.
    DossierTemporaire d;
    std::string octets;
    for (int b = 1; b < 256; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            octets += static_cast<char>(b);
    EcrireOctetsFichier(d.Fichier("in"), octets);
    const std::string commande =
        "iconv -f WINDOWS-1252 -t UTF-8 '" + d.Fichier("in") + "' > '" + d.Fichier("out") + "'";
    if (std::system(commande.c_str()) != 0)
        GTEST_SKIP() << "iconv cannot convert from WINDOWS-1252 here";
    EXPECT_EQ(LireOctetsFichier(d.Fichier("out")), platform::Cp1252VersUtf8(octets));
}

TEST(Cp1252, TextOutsideTheCodePageIsRefusedNotDropped) {
    std::string octets, fautif;
    // The third argument receives the whole refused character, both bytes of the omega, and not
    // just its first byte.
    EXPECT_FALSE(platform::EssayerUtf8VersCp1252("R1 \xCE\xA9 x", octets, &fautif));
    EXPECT_EQ(fautif, "\xCE\xA9");
    EXPECT_THROW(Utf8VersCp1252("\xE4\xB8\xAD"), EConversion);
    // A U+0080 control is not one of the five undefined bytes kept as such.
    EXPECT_FALSE(platform::TexteCodableCp1252("\xC2\x80"));
    // U+0081 can go back to byte 0x81, which has no other meaning, but byte 0x80 is already the
    // euro sign: accepting U+0080 would make it return as U+20AC.
    EXPECT_TRUE(platform::TexteCodableCp1252("\xC2\x81"));
    EXPECT_EQ(Utf8VersCp1252("\xC3\xA9\xC2\xB0\xC2\xB5\xE2\x82\xAC"), "\xE9\xB0\xB5\x80");
}

TEST(LineSplit, AllLineEnds) {
    struct Cas {
        std::string texte;
        std::vector<std::string> lignes;
    };
    // CR LF counts as one end, a lone CR or LF as one each, so LF followed by CR makes two and
    // leaves an empty line between them. An end closes a line without opening another: "\r\n" is
    // one empty line, and an empty text has none.
    const Cas cas[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DecouperLignes(c.texte), c.lignes);
}

TEST(LineFiles, WrittenInTheCodePageWithCrLf) {
    DossierTemporaire d;
    const std::string f = d.Fichier("carte.kv5");
    // The literals are cut after \xB7 because a hex escape takes all the hex digits that follow:
    // "\xB7" and "10" in one piece would read as a single escape.
    TStringList l{"\xC2\xA4#Version\xC2\xA4",
                  "caf\xC3\xA9\xC2\xB7"
                  "10\xC2\xB0\xC2\xB7"
                  "5\xC2\xB5m\xC2\xB7"
                  "\xE2\x82\xAC\xC2\xB7",
                  ""};
    l.SaveToFile(f);
    // The last, empty entry is written as a bare CR LF, which is what lets the reload below give
    // back three lines.
    EXPECT_EQ(LireOctetsFichier(f), "\xA4#Version\xA4\r\ncaf\xE9\xB7"
                                    "10\xB0\xB7"
                                    "5\xB5m\xB7\x80\xB7\r\n\r\n");
    TStringList lu;
    lu.LoadFromFile(f);
    EXPECT_EQ(lu, l);
}

TEST(LineFiles, ByteOrderMarkIsSkipped) {
    DossierTemporaire d;
    EcrireOctetsFichier(d.Fichier("a"), "\xEF\xBB\xBF"
                                        "caf\xC3\xA9\nb");
    // After the mark the bytes are read as UTF-8: C3 A9 stays one "é", where the code page would
    // give two characters.
    EXPECT_EQ(LireLignesFichier(d.Fichier("a")), (std::vector<std::string>{"caf\xC3\xA9", "b"}));
}

TEST(LineFiles, UnwritableTextLeavesTheOldFileWhole) {
    DossierTemporaire d;
    const std::string f = d.Fichier("x.cps");
    EcrireLignesFichier(f, {"ancien"});
    // The first line could be encoded, yet it must not reach the file either: one refused line
    // cancels the whole write.
    EXPECT_THROW(EcrireLignesFichier(f, {"nouveau", "\xCE\xA9"}), EConversion);
    EXPECT_EQ(LireOctetsFichier(f), "ancien\r\n");
    // No temporary file is left behind.
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(d.Chemin()))
        ++n;
    EXPECT_EQ(n, 1);
}

TEST(LineFiles, ReplacingKeepsPermissions) {
    DossierTemporaire d;
    const std::string f = d.Fichier("x.txt");
    EcrireOctetsFichier(f, "1");
    // chmod is not subject to the umask, so the mode is exactly 0640 before the second write.
    ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
    EcrireOctetsFichier(f, "2");
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(LireOctetsFichier(f), "2");
}

TEST(LineFiles, MissingFileAndFolderErrors) {
    DossierTemporaire d;
    try {
        LireOctetsFichier(d.Fichier("absent.kv5"));
        FAIL();
    } catch (const EFichier& e) {
        // The message is compared whole, including the lone CR between the quoted path and the
        // sentence.
        EXPECT_EQ(std::string(e.what()),
                  "\" " + d.Fichier("absent.kv5") + " \"\rCe fichier est introuvable");
    }
    // A folder given as the file to read is an error too, not an empty content.
    EXPECT_THROW(LireOctetsFichier(d.Chemin().string()), EFichier);
    EXPECT_THROW(EcrireOctetsFichier(d.Fichier("pas/de/dossier.txt"), "x"), EFichier);
}

TEST(StringList, CheckedIndexes) {
    TStringList l{"a", "b"};
    EXPECT_EQ(l[1], "b");
    EXPECT_THROW(l[2], EIndexListe);
    EXPECT_THROW(l[-1], EIndexListe);
    EXPECT_THROW(l.Delete(5), EIndexListe);
    // With two entries, 2 is the last valid place to insert and appends, as the next call shows,
    // while 3 is refused. The refused calls leave the list as it was.
    EXPECT_THROW(l.Insert(3, "x"), EIndexListe);
    l.Insert(2, "c");
    l.Delete(0);
    EXPECT_EQ(l, (TStringList{"b", "c"}));
    EXPECT_EQ(l.IndexOf("c"), 1);
    EXPECT_EQ(l.IndexOf("z"), -1);
    // Each line gets its CR LF, the last one included.
    EXPECT_EQ(l.Text(), "b\r\nc\r\n");
}
