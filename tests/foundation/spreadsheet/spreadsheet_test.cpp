/*
 * Checks how lines of text become typed cells and then an .xlsx workbook. The RegleCellule tests
 * follow the steps in memory: CelluleExport types one text, ChampsLigneExport splits one line, and
 * AjouterFeuilleListe turns a list of lines into a sheet. The ExportTableur tests save with
 * EnregistrerClasseur and judge the result from outside, through unzip and a LibreOffice
 * conversion to CSV, then try saves that must fail. kNomenclature feeds several tests, so changing
 * it moves the cell references and the CSV text they expect.
 */
#include "foundation/spreadsheet/spreadsheet.h"

#include "foundation/errors.h"
#include "platform/process.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

using test_support::Lancer;

using test_support::LireFichier;

// The bill of materials of the checks below: a quoted field holding ";",
// package names that look like numbers, a word, an empty field, the digit 3
// and two trailing empty fields.
const TStringList kNomenclature{
    "Composant;Valeur;Boîtier;Quantité;Prix", "R1;10k;0805;3;0.25", "C2;100n;0603;12;-0.5",
    "U1;\"LM317; régulateur\";TO-220;1;",     "mot;;3;;",
};

} // namespace

TEST(RegleCellule, TypesDesCellules) {
    struct Cas {
        std::string texte;
        bool toutEnTexte;
        TTypeCellule type;
        double valeur;
    };
    // toutEnTexte turns "3" into a text, but an empty text stays Vide with either setting.
    const Cas cas[] = {
        {"3", false, TTypeCellule::Entier, 3},
        {"-12", false, TTypeCellule::Entier, -12},
        {"0", false, TTypeCellule::Entier, 0},
        {"2.5", false, TTypeCellule::Reel, 2.5},
        {"0.25", false, TTypeCellule::Reel, 0.25},
        {"-0.5", false, TTypeCellule::Reel, -0.5},
        // Texts a number would change stay texts.
        {"0805", false, TTypeCellule::Texte, 0},
        {"0603", false, TTypeCellule::Texte, 0},
        {"007", false, TTypeCellule::Texte, 0},
        {"-007", false, TTypeCellule::Texte, 0},
        {"00.5", false, TTypeCellule::Texte, 0},
        {"+5", false, TTypeCellule::Texte, 0},
        {"1e5", false, TTypeCellule::Texte, 0},
        {"99999999999", false, TTypeCellule::Texte, 0},
        {"2,5", false, TTypeCellule::Texte, 0},
        {"10k", false, TTypeCellule::Texte, 0},
        {" 5", false, TTypeCellule::Texte, 0},
        {"", false, TTypeCellule::Vide, 0},
        {"3", true, TTypeCellule::Texte, 0},
        {"", true, TTypeCellule::Vide, 0},
    };
    for (const auto& c : cas) {
        const TCellule cel = CelluleExport(c.texte, c.toutEnTexte);
        EXPECT_EQ(cel.Type, c.type) << c.texte;
        if (c.type == TTypeCellule::Entier || c.type == TTypeCellule::Reel) {
            // Exact comparison works on these doubles because 2.5, 0.25 and -0.5 have exact binary
            // forms; a value such as 0.1 would depend on how it is parsed.
            EXPECT_EQ(cel.Valeur, c.valeur) << c.texte;
        } else if (c.type == TTypeCellule::Texte) {
            EXPECT_EQ(cel.Texte, c.texte);
        }
    }
}

TEST(RegleCellule, ChampsDesLignes) {
    struct Cas {
        std::string ligne;
        std::vector<std::string> champs;
    };
    // Each ";" outside quotes adds a field, so "mot;;3;;" gives five and an empty line still gives
    // one. A quote opens a quoted field only at the field's start: the one in Ecran 12" is kept as
    // a character. Inside, a doubled quote stands for one, an unclosed quote runs to the end of
    // the line, and text after the closing quote is joined to the field.
    const Cas cas[] = {
        {"a;b", {"a", "b"}},
        {"mot;;3;;", {"mot", "", "3", "", ""}},
        {"", {""}},
        {";", {"", ""}},
        {"\"10k; 1%\";x", {"10k; 1%", "x"}},
        {"\"a\"\"b\";c", {"a\"b", "c"}},
        {"Ecran 12\";x", {"Ecran 12\"", "x"}},
        {"\"ouvert;x", {"ouvert;x"}},
        {"\"q\"suite;z", {"qsuite", "z"}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ChampsLigneExport(c.ligne), c.champs) << c.ligne;
}

TEST(RegleCellule, FeuilleDeLignes) {
    TClasseur classeur;
    const TFeuille& f = AjouterFeuilleListe(classeur, kNomenclature, false);
    EXPECT_EQ(f.Nom, "Feuille 1");
    ASSERT_EQ(f.Lignes.size(), 5u);
    // A word, an empty cell and a number; the trailing empty cells are gone.
    const TLigneCellules& derniere = f.Lignes[4];
    // The line "mot;;3;;" splits into five fields; the two after the 3 are dropped, while the
    // empty one before it stays so that 3 keeps its column. The size is asserted because the next
    // lines index the cells.
    ASSERT_EQ(derniere.size(), 3u);
    EXPECT_EQ(derniere[0].Type, TTypeCellule::Texte);
    EXPECT_EQ(derniere[1].Type, TTypeCellule::Vide);
    EXPECT_EQ(derniere[2].Type, TTypeCellule::Entier);
    // The quoted ";" does not split: U1's line has five fields, and dropping the empty price
    // leaves four.
    EXPECT_EQ(f.Lignes[3].size(), 4u);
    EXPECT_EQ(f.Lignes[3][1].Texte, "LM317; régulateur");
    // f is not read after this call, so the test does not depend on the reference surviving the
    // addition of a second sheet.
    EXPECT_EQ(AjouterFeuilleListe(classeur, kNomenclature, true).Nom, "Feuille 2");
    // Row 1, column 3 is R1's quantity "3", a text here because this sheet was built with
    // toutEnTexte set.
    EXPECT_EQ(classeur.Feuilles()[1].Lignes[1][3].Type, TTypeCellule::Texte);
}

TEST(ExportTableur, LibreOfficeLitLesCellules) {
    test_support::DossierTemporaire d;
    TClasseur classeur;
    AjouterFeuilleListe(classeur, kNomenclature, false);
    const fs::path xlsx = d.Chemin() / "nomenclature.xlsx";
    EnregistrerClasseur(classeur, xlsx.string());
    ASSERT_TRUE(fs::is_regular_file(xlsx));

    // The cells inside the workbook: "0805" is a text (t="s"), 3 a number in
    // integer format, and the sheet is "Feuille 1".
    const auto feuille = Lancer("unzip", {"-p", xlsx.string(), "xl/worksheets/sheet1.xml"});
    const auto classeurXml = Lancer("unzip", {"-p", xlsx.string(), "xl/workbook.xml"});
    ASSERT_EQ(feuille.CodeSortie, 0);
    ASSERT_EQ(classeurXml.CodeSortie, 0);
    EXPECT_NE(feuille.Sortie.find("<c r=\"C2\" t=\"s\">"), std::string::npos);
    // Columns follow the fields and rows count from 1 with the header first, so R1's quantity is
    // D2. The prices in E2 and E3 carry no style attribute.
    EXPECT_NE(feuille.Sortie.find("<c r=\"D2\" s=\"1\"><v>3</v></c>"), std::string::npos);
    EXPECT_NE(feuille.Sortie.find("<c r=\"E2\"><v>0.25</v></c>"), std::string::npos);
    EXPECT_NE(feuille.Sortie.find("<c r=\"E3\"><v>-0.5</v></c>"), std::string::npos);
    // E4 would be U1's empty price: a dropped trailing cell must leave no element in the XML.
    EXPECT_EQ(feuille.Sortie.find("r=\"E4\""), std::string::npos);
    EXPECT_NE(classeurXml.Sortie.find("name=\"Feuille 1\""), std::string::npos);

    // In the filter options, 59 and 34 are the character codes of ";" and the double quote, the
    // separator and the quoting seen in the expected text.
    const std::string csv = test_support::ConvertirLibreOffice(
        d.Chemin(), xlsx.string(), "csv:Text - txt - csv (StarCalc):59,34,76,1", "nomenclature.csv");
    // LibreOffice quotes the text cells: "0805" and "0603" came back as texts,
    // the quantities and prices as numbers, the empty cells as empty.
    EXPECT_EQ(csv, "\"Composant\";\"Valeur\";\"Boîtier\";\"Quantité\";\"Prix\"\n"
                   "\"R1\";\"10k\";\"0805\";3;0.25\n"
                   "\"C2\";\"100n\";\"0603\";12;-0.5\n"
                   "\"U1\";\"LM317; régulateur\";\"TO-220\";1;\n"
                   "\"mot\";;3;;\n")
        << csv;
}

TEST(ExportTableur, CeQuUneFeuilleNePeutPasTenir) {
    test_support::DossierTemporaire d;
    TClasseur classeur;
    TFeuille& f = classeur.AjouterFeuille();
    // 40000 characters exceed the 32767 that an .xlsx cell can hold. The long text is the second
    // cell of the first row, hence the B1 looked for in the message.
    f.Lignes.push_back({CelluleExport("a", false), CelluleExport(std::string(40000, 'x'), false)});
    const std::string chemin = d.Fichier("trop.xlsx");
    try {
        EnregistrerClasseur(classeur, chemin);
        FAIL() << "texte trop long accepté";
    } catch (const EFichier& e) {
        EXPECT_NE(std::string(e.what()).find("cellule B1"), std::string::npos) << e.what();
    }
    // A refused save must not leave a partial workbook under the final name.
    EXPECT_FALSE(fs::exists(chemin));

    TClasseur petit;
    AjouterFeuilleListe(petit, {"1;2"}, false);
    // The folder "absent" does not exist, and saving must fail rather than create it.
    EXPECT_THROW(EnregistrerClasseur(petit, d.Fichier("absent/x.xlsx")), EFichier);
    // An existing workbook is replaced whole, and nothing else is left behind.
    EnregistrerClasseur(petit, d.Fichier("x.xlsx"));
    EnregistrerClasseur(petit, d.Fichier("x.xlsx"));
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(d.Chemin()))
        ++n;
    // The count covers the whole folder, so it also shows that the two failed saves above left
    // nothing there.
    EXPECT_EQ(n, 1);
}
