// The bill of materials: grouping, the list text and its four writers; the
// spreadsheet and RTF files are read back by LibreOffice.
#include "board/cam/bill_of_materials.h"
#include "foundation/text_file.h"
#include "tests/support/drill_test_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using cam::TLigneNomenclature;
using cam::TListEnr;
using drill_test::Composant;
using drill_test::Pastille;

// R10, R2, R1 of 10k (given out of order), C1 "0805" by type, TP1 of one pad.
std::unique_ptr<model::TVardo> Carte() {
    auto vd = drill_test::VardoVide();
    vd->FileName = "/cartes/essai.kv5";
    for (const char* nom : {"R10", "R2", "R1"}) {
        model::TComposant* c = Composant(*vd, nom);
        // Champ[2] holds the value and Champ[1] the name; NomType is the key when grouping by
        // type.
        c->Champ[2].Text = "10k";
        c->Divers.NomType = "0805";
        Pastille(c, {0, 0}, 1, 80);
        Pastille(c, {400, 0}, 2, 80);
    }
    model::TComposant* c = Composant(*vd, "C1");
    c->Champ[2].Text = "100n";
    c->Divers.NomType = "0805";
    Pastille(c, {0, 0}, 1, 80);
    Pastille(c, {400, 0}, 2, 80);
    // No value and no type are set here, so this part also shows how an empty key is printed.
    model::TComposant* tp = Composant(*vd, "TP1");
    Pastille(tp, {0, 0}, 1, 80);
    return vd;
}

TEST(Nomenclature, RegroupementEtLignes) {
    auto vd = Carte();
    const auto composants = cam::ComposantsNomenclature(*vd, true);
    // Five components are on the board; `true` drops TP1, which has a single pad.
    ASSERT_EQ(composants.size(), 4u);
    EXPECT_EQ(vd->ListC.Items(0)->Champ[1].Text, "R10"); // the board keeps its order
    const TListEnr l = cam::Regrouper(composants, cam::TCleNomenclature::Valeur);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Text(0, true), "C1\t\t1 x 100n");
    // Names follow their number: plain text order would put R10 before R2.
    EXPECT_EQ(l.Text(1, true), "R1, R2, R10\t\t3 x 10k");
    EXPECT_EQ(l.Text(1, false), "R1, R2, R10: 3 x 10k");
    EXPECT_EQ(l[1].ExportCVS(";"), "R1, R2, R10;3;10k");
    // By type, the one-pad test point kept.
    const TListEnr t =
        cam::Regrouper(cam::ComposantsNomenclature(*vd, false), cam::TCleNomenclature::Type);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Text(0, false), "C1, R1, R2, R10: 4 x 0805");
    // An empty type still makes a group of its own, and its line keeps the blank after the "x". It
    // comes after 0805, so the groups follow their component names and not their key.
    EXPECT_EQ(t.Text(1, false), "TP1: 1 x ");

    cam::TOptionNomenclature o;
    const auto lignes = cam::LignesNomenclature(vd->FileName, l, o, "Date de création: x");
    // With the default options a blank line parts C1 from the resistors, because the first letter
    // of the names changes.
    EXPECT_EQ(cam::TextesNomenclature(lignes),
              (std::vector<std::string>{"Korvalin", "Liste des composants", "Date de création: x",
                                        "", "Fichier:", "/cartes/essai.kv5", "", "",
                                        "C1\t\t1 x 100n", "", "R1, R2, R10\t\t3 x 10k"}));
    EXPECT_TRUE(lignes[4].Bleu && lignes[4].Gras && lignes[5].Bleu);
    o.SeparerLettres = false;
    o.Tabulations = false;
    // Only the last line is compared: without tabulations it takes the ": " form.
    EXPECT_EQ(cam::TextesNomenclature(cam::LignesNomenclature("f", l, o, "d")).back(),
              "R1, R2, R10: 3 x 10k");
    // Each line ends with a carriage return, the last one included.
    EXPECT_EQ(cam::TextePressePapier({{"a"}, {"b"}}), "a\rb\r");
}

TEST(Nomenclature, GroupesParCle) {
    TListEnr l;
    l.AddNewSimple("U1", "LM324");
    l.AddNewSimple("U2", "LM324");
    l.AddNewSimple("U1", "LM324");
    // Adding neither sorts nor drops a repeated name: U1 given twice counts twice. The sorted
    // names of the board lists therefore come from the steps before.
    EXPECT_EQ(l.Text(0, false), "U1, U2, U1: 3 x LM324");
    TListEnr p;
    p.AddNewCIPorte("U1", "LM324");
    p.AddNewCIPorte("u1", "LM324");
    p.AddNewCIPorte("U1", "lm324");
    // Three calls leave two entries. The second adds nothing, since LM324 is already there and
    // "u1" is not found afterwards; the third has "lm324", which differs by case and so stands
    // apart.
    EXPECT_EQ(p.Count(), 2);
    EXPECT_EQ(p.Text(0, false), "U1: 1 x LM324");
    // Both searches return a pointer to the same entry, the one pairing U1 with LM324.
    EXPECT_EQ(p.NomExiste("U1"), p.ValeurExiste("LM324"));
    EXPECT_EQ(p.NomExiste("u1"), nullptr);
}

TEST(Nomenclature, FichiersTexteEtCSV) {
    test_support::DossierTemporaire d;
    auto vd = Carte();
    const TListEnr l =
        cam::Regrouper(cam::ComposantsNomenclature(*vd, true), cam::TCleNomenclature::Valeur);
    const std::string csv = d.Fichier("liste.csv");
    cam::EcrireNomenclatureCSV(l, csv);
    // Three fields a line, no heading row, and CR LF after each line.
    EXPECT_EQ(test_support::LireFichier(csv), "C1;1;100n\r\nR1, R2, R10;3;10k\r\n");
    const std::string txt = d.Fichier("liste.txt");
    cam::EcrireNomenclatureTXT({{"Créé"}, {"R1\t\t1 x 1k"}}, txt);
    // The text file holds one byte per accented letter, E9 for é, although the strings in memory
    // are UTF-8.
    EXPECT_EQ(test_support::LireFichier(txt), "Cr\xE9\xE9\r\nR1\t\t1 x 1k\r\n");
    // A missing folder is not created; the writer throws, and the caller can show the message
    // checked below.
    EXPECT_THROW(cam::EcrireNomenclatureTXT({{"a"}}, d.Fichier("absent/x.txt")),
                 foundation::EFichier);
    EXPECT_EQ(cam::MessageErreurEcriture("x.txt"), "Erreur lors de l'écriture du fichier\rx.txt");
}

std::string Convertir(const test_support::DossierTemporaire& d, const std::string& fichier,
                      const std::string& filtre, const std::string& sortie,
                      const std::string& filtreEntree = "") {
    // The input filter may stay empty for a spreadsheet. RTF has to name one, because LibreOffice
    // would otherwise open it as a text document, to which the spreadsheet's CSV export does not
    // apply.
    return test_support::ConvertirLibreOffice(d.Chemin(), fichier, filtre, sortie, filtreEntree);
}

TEST(NomenclatureExterne, TableurLuParLibreOffice) {
    test_support::DossierTemporaire d;
    TListEnr l;
    l.AddNewSimple("C1", "0805");
    l.AddNewSimple("R1", "10k");
    l.AddNewSimple("R2", "10k");
    // The semicolon is also the separator of the exported CSV, so this value must come back inside
    // one quoted cell, accent included.
    l.AddNewSimple("U1", "LM317; régulateur");
    const std::string xlsx = d.Fichier("liste.xlsx");
    cam::EcrireNomenclatureXLSX(l, xlsx, false);
    // "0805" stays a text (quoted), the counts are numbers.
    EXPECT_EQ(Convertir(d, xlsx, "csv:Text - txt - csv (StarCalc):59,34,76,1", "liste.csv"),
              "\"C1\";1;\"0805\"\n\"R1, R2\";2;\"10k\"\n\"U1\";1;\"LM317; régulateur\"\n");
    // With `true` the counts are written as texts and come back quoted, "2" instead of 2. The path
    // is the same as above, so the second file must replace the first.
    cam::EcrireNomenclatureXLSX(l, xlsx, true);
    EXPECT_EQ(
        Convertir(d, xlsx, "csv:Text - txt - csv (StarCalc):59,34,76,1", "liste.csv"),
        "\"C1\";\"1\";\"0805\"\n\"R1, R2\";\"2\";\"10k\"\n\"U1\";\"1\";\"LM317; régulateur\"\n");
}

TEST(NomenclatureExterne, RTFLuParLibreOffice) {
    test_support::DossierTemporaire d;
    auto vd = Carte();
    const TListEnr l =
        cam::Regrouper(cam::ComposantsNomenclature(*vd, true), cam::TCleNomenclature::Valeur);
    const auto lignes =
        cam::LignesNomenclature(vd->FileName, l, {}, "Date de création: Dimanche 27/12/2026");
    const std::string rtf = d.Fichier("liste.rtf");
    cam::EcrireNomenclatureRTF(lignes, rtf);
    // Calc's RTF import gives one cell per paragraph; a TAB comes back as a
    // blank.
    const std::string texte = Convertir(d, rtf, "csv:Text - txt - csv (StarCalc):59,34,76,1",
                                        "liste.csv", "Rich Text Format (StarCalc)");
    // The expected rows are built from the very lines given to the writer, so this checks text and
    // order, not colour or bold.
    std::vector<std::string> attendues;
    for (std::string l : cam::TextesNomenclature(lignes)) {
        std::replace(l.begin(), l.end(), '\t', ' ');
        // An empty paragraph comes back as an empty row without quotes, while a filled one is
        // quoted.
        attendues.push_back(l.empty() ? "" : "\"" + l + "\"");
    }
    EXPECT_EQ(foundation::DecouperLignes(texte), attendues) << texte;
}

} // namespace
