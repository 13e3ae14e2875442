/*
 * Checks the parsers that turn netlist text into plain records, before any board is involved. Most
 * readers take lines already split plus a file name that serves for error messages, so these tests
 * need no disk; the footprint inventory is the exception and walks a temporary folder. Malformed
 * input must throw ENetlist with the file and the line counted from 1. Text decoding and line
 * splitting are tested separately, as the other cases pass clean lines.
 */
#include "board/nets/netlist_readers.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using nets::ENetlist;
using Lignes = std::vector<std::string>;

// Turns the pins into pairs, which can be compared with the expected lists and printed by the test
// library when they differ.
std::vector<std::pair<std::string, int32_t>> Broches(const nets::TLigneNet& n) {
    std::vector<std::pair<std::string, int32_t>> r;
    for (const nets::TBrocheNet& b : n.Broches)
        r.push_back({b.Ref, b.Past});
    return r;
}

TEST(NetlistCalay, LignesDuFichierNet) {
    struct Cas {
        const char* nom;
        Lignes lignes;
        std::vector<std::string> noms;
        std::vector<std::vector<std::pair<std::string, int32_t>>> broches;
    };
    const std::vector<Cas> cas = {
        {"une seule broche: pas de reseau", {"/N1 U1(1))"}, {}, {}},
        {"prefixe retire, parenthese finale inutile",
         {"/GND U1(7) C3(2)"},
         {"GND"},
         {{{"U1", 7}, {"C3", 2}}}},
        {"k broches dans l'ordre du fichier",
         {"-- commentaire", "", "\\VCC\tU1(14),U2(14)  R1(2));"},
         {"VCC"},
         {{{"U1", 14}, {"U2", 14}, {"R1", 2}}}},
        {"ligne continuee par ;",
         {"/N2 U1(3) U2(4);", "  R5(1) R6(2))", "/N3 A(1) B(2))"},
         {"N2", "N3"},
         {{{"U1", 3}, {"U2", 4}, {"R5", 1}, {"R6", 2}}, {{"A", 1}, {"B", 2}}}},
        {"separateurs en fin coupes", {"/N4 U1(1) U2(2)) , \t"}, {"N4"}, {{{"U1", 1}, {"U2", 2}}}},
    };
    for (const Cas& c : cas) {
        const std::vector<nets::TLigneNet> r = nets::LireFichierNet(c.lignes, "x.net");
        // Stops the test on a wrong count, since the loop indexes the expected lists by the
        // result's size.
        ASSERT_EQ(r.size(), c.noms.size()) << c.nom;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].Nom, c.noms[i]) << c.nom;
            EXPECT_EQ(Broches(r[i]), c.broches[i]) << c.nom;
        }
    }
}

TEST(NetlistCalay, ErreursNommentFichierEtLigne) {
    struct Cas {
        const char* nom;
        Lignes lignes;
        const char* attendu;
    };
    const std::vector<Cas> cas = {
        {"pastille non entiere", {"", "/N1 U1(a) U2(1))"}, "Fichier x.net, ligne 2"},
        {"broche sans parenthese", {"/N1 U1 U2(1))"}, "ligne 1"},
        {"nombre trop grand", {"/N1 U1(99999999999) U2(1))"}, "ligne 1"},
    };
    for (const Cas& c : cas) {
        try {
            nets::LireFichierNet(c.lignes, "x.net");
            // Reached only when the reader accepts the bad line without throwing.
            ADD_FAILURE() << c.nom;
        } catch (const ENetlist& e) {
            EXPECT_NE(std::string(e.what()).find(c.attendu), std::string::npos)
                << c.nom << ": " << e.what();
        }
    }
}

TEST(NetlistCalay, FichierComposants) {
    const Lignes lignes = {"-- titre", "", "10k R1 RESISTANCE_QUART_DE_WATT_LONGUE ,\t",
                           "74HC00\tU1,\tDIP14", "100n, C1  CMS 0805"};
    // With false, footprint names are cut to 20 characters: RESISTANCE_QUART_DE_ is exactly 20.
    // With true the full name stays. The title and the empty line give no record, so three of the
    // five lines remain.
    const std::vector<nets::TLigneCmp> court = nets::LireFichierCmp(lignes, false);
    ASSERT_EQ(court.size(), 3u);
    EXPECT_EQ(court[0].Val, "10k");
    EXPECT_EQ(court[0].Ref, "R1");
    EXPECT_EQ(court[0].Empreinte, "RESISTANCE_QUART_DE_");
    EXPECT_EQ(court[1].Empreinte, "DIP14");
    EXPECT_EQ(court[2].Ref, "C1");
    // The footprint is the whole rest of the line, inner spaces included; only separators at its
    // end are cut.
    EXPECT_EQ(court[2].Empreinte, "CMS 0805");
    EXPECT_EQ(nets::LireFichierCmp(lignes, true)[0].Empreinte, "RESISTANCE_QUART_DE_WATT_LONGUE");
}

TEST(NetlistCalay, Correspondances) {
    // The name ends at the first space or tab, and the rest, trimmed, is the footprint, so DIP/DIP
    // 14 keeps its space. A name with nothing after it is an error, not an empty footprint.
    const auto r = nets::LireFichierCorrespondance(
        {"* commentaire", "R_1/4W\tRES/R400 ", "", "DIP14   DIP/DIP 14"}, "c.stf");
    EXPECT_EQ(r, (std::vector<std::pair<std::string, std::string>>{{"R_1/4W", "RES/R400"},
                                                                   {"DIP14", "DIP/DIP 14"}}));
    EXPECT_THROW(nets::LireFichierCorrespondance({"SEUL"}, "c.stf"), ENetlist);
}

TEST(NetlistTransfert, Sections) {
    const Lignes lignes = {
        "¤#Reseaux¤",   "1·U1·7·0·A·", "1·C3·2·4·VCC·", "3·R1·1·1·B·",
        "¤#Parametre¤", "0·257·",      "¤#Symbole¤",    "U1·74HC00·DIP14·SO14·1000·2000·1·1·0·0·"};
    const nets::TFichierTransfert t = nets::LireFichierTransfert(lignes, "x.tra");
    ASSERT_EQ(t.Reseaux.size(), 3u);
    EXPECT_EQ(t.Reseaux[1].NomC, "C3");
    EXPECT_EQ(t.Reseaux[1].Past, 2);
    EXPECT_EQ(t.Reseaux[1].Genre, foundation::TGenreBroche::alim);
    EXPECT_TRUE(t.PlusieursFeuilles);
    EXPECT_TRUE(t.CMS);
    ASSERT_EQ(t.Symboles.size(), 1u);
    // A symbol line holds two footprint names; this is the second, after DIP14. The position and
    // four visibility flags follow.
    EXPECT_EQ(t.Symboles[0].EmpreinteCMS, "SO14");
    EXPECT_EQ(t.Symboles[0].Pos, (foundation::TPoint{1000, 2000}));
    EXPECT_EQ(t.Symboles[0].Vis, (std::array<bool, 4>{true, true, false, false}));
    // Missing sections are skipped.
    const nets::TFichierTransfert vide = nets::LireFichierTransfert({"texte"}, "x.tra");
    EXPECT_TRUE(vide.Reseaux.empty());
    EXPECT_FALSE(vide.PlusieursFeuilles);
    // In turn: a pad that is no integer, the unknown pin kind 9, a symbol line with too few
    // fields, and a parameter that is no integer.
    for (const Lignes& mauvais :
         {Lignes{"¤#Reseaux¤", "1·U1·x·0·A·"}, Lignes{"¤#Reseaux¤", "1·U1·1·9·A·"},
          Lignes{"¤#Symbole¤", "U1·V·E·F·1·"}, Lignes{"¤#Parametre¤", "a·1·"}}) {
        try {
            nets::LireFichierTransfert(mauvais, "x.tra");
            ADD_FAILURE() << mauvais[1];
        } catch (const ENetlist& e) {
            EXPECT_NE(std::string(e.what()).find("x.tra, ligne 2"), std::string::npos) << e.what();
        }
    }
}

TEST(NetlistTexte, Utf8OuWindows1252) {
    EXPECT_EQ(nets::DecoderTexteNetlist("R\xC3\xA9sistance"), "R\xC3\xA9sistance");
    // A lone E9 byte before an s is not valid UTF-8, so the text is read as Windows-1252, where E9
    // is é, and becomes C3 A9. Valid UTF-8 passes unchanged, and a leading byte order mark is
    // removed.
    EXPECT_EQ(nets::DecoderTexteNetlist("R\xE9sistance"), "R\xC3\xA9sistance");
    EXPECT_EQ(nets::DecoderTexteNetlist("\xEF\xBB\xBF"
                                        "A"),
              "A");
    // \r\n counts as one line end, and a single \r or \n also ends a line.
    EXPECT_EQ(nets::LignesNetlist("a\r\nb\rc\nd"), (Lignes{"a", "b", "c", "d"}));
}

TEST(InventaireEmpreintes, RechercheSansCasseEtParDossier) {
    test_support::DossierTemporaire tmp;
    namespace fs = std::filesystem;
    const fs::path bib = tmp.Chemin() / "bib";
    for (const char* d : {"b_cms/SO", "a_classique", ".cache", "a_classique/DIP"})
        fs::create_directories(bib / d);
    // The three spellings of DIP14 differ in case between disk and search, which lets the checks
    // tell which of the two files was found.
    for (const char* f : {"a_classique/R400.cps", "a_classique/DIP/Dip14.cps", "b_cms/SO/dip14.CPS",
                          "b_cms/SO/so8.cps", ".cache/R400.cps", "a_classique/notes.txt"})
        std::ofstream(bib / f) << "x";
    // Links are not followed: the walk never loops nor leaves the library.
    fs::create_directory_symlink(bib, bib / "a_classique" / "boucle");
    nets::TInventaireEmpreintes inv;
    std::vector<std::pair<std::string, int>> dossiers;
    // The empty library path adds nothing. Nested folders get no entry of their own in dossiers,
    // and a_classique comes first although b_cms was created before it.
    inv.Recenser({bib.string(), ""}, &dossiers);
    ASSERT_EQ(dossiers.size(), 2u);
    EXPECT_EQ(dossiers[0].first, (bib / "a_classique").string());
    auto nom = [&](int i) { return i < 0 ? std::string("-") : inv.Liste()[i].Name; };
    EXPECT_EQ(nom(inv.Chercher("r400")), "R400.cps");
    // Two files match the bare name; the one under a_classique wins, as the folders are taken in
    // order.
    EXPECT_EQ(nom(inv.Chercher("DIP14")), "Dip14.cps");
    // A folder before the name narrows the search, with either slash and in any case. If that
    // folder does not match, the result is -1, without falling back to the bare name.
    EXPECT_EQ(nom(inv.Chercher("so/dip14")), "dip14.CPS");
    EXPECT_EQ(nom(inv.Chercher("SO\\DIP14")), "dip14.CPS");
    EXPECT_EQ(inv.Chercher("autre/dip14"), -1);
    EXPECT_EQ(inv.Chercher("../../etc/passwd"), -1);
    EXPECT_EQ(inv.Chercher("notes"), -1);
    EXPECT_EQ(inv.Chercher(""), -1);
}

} // namespace
