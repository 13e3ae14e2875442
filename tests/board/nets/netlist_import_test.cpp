/*
 * Runs whole netlist imports against real files in a temporary folder and checks the resulting
 * board, the report and the importer's own lists. A test writes its netlist text to disk, fills a
 * settings object, gives it to an importer and calls it on a board; components, links and outline
 * are then read back from that board. The same steps cover both input formats, new boards, updates
 * of an existing board, and failures, which must leave the board as it was. Several tests also
 * save the board and read it again. Report lines and error counts come from the shared journal, so
 * the fixture's journal object must exist before an import runs.
 */
#include "tests/support/netlist_fixture.h"
#include "board/nets/netlist_import.h"
#include "foundation/report_page.h"
#include "foundation/version.h"
#include "model/board_document.h"
#include "model/board_file.h"
#include "model/board_options.h"
#include "model/footprint_file.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using foundation::TPoint;
using nets::TFormatNet;
using nets::TModeTraitement;

using netlist_test::EcrireEmpreinte;

// Binary mode keeps the \r\n of the test texts as written. The temporary stream closes at the end
// of the statement, so the text is on disk before an importer opens the file.
void Ecrire(const fs::path& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

const char* const kTransfert = "¤#Reseaux¤\r\n"
                               "1·R1·1·0·A·\r\n"
                               "1·U1·3·0·B·\r\n"
                               "1·R2·2·0·C·\r\n"
                               "2·R2·1·0··\r\n"
                               "4·U1·8·4·VCC·\r\n"
                               "4·R1·2·4·VCC·\r\n"
                               "¤#Parametre¤\r\n"
                               "1·0·\r\n"
                               "¤#Symbole¤\r\n"
                               "R1·10k·RES·RES·1000·1000·1·1·0·0·\r\n"
                               "R2·22k·res·RES·2000·1000·1·0·0·0·\r\n"
                               "U1·74HC00·Dip8·DIP8·3000·3000·1·1·0·0·\r\n"
                               "¤#FIN¤\r\n";

// Gives each test an empty board, a journal and a small footprint library. Members are destroyed
// in reverse order, so the board goes before the temporary folder and the journal.
class ImportNetlist : public ::testing::Test {
protected:
    test_support::JournalTest journal;
    test_support::DossierTemporaire tmp;
    // Held by pointer so that a test can put a new board in its place, or swap one in, while the
    // helpers below go on reading vd.
    std::unique_ptr<model::TVardo> vd =
        std::make_unique<model::TVardo>(model::OptionDefaut().Demarre.CVis);

    // Footprints lie one level below bib while the settings name bib itself, so each successful
    // lookup also proves that subfolders are searched. RES gets 2 pads and DIP8 gets 8, which is
    // why pads 33 and 9 of U1 serve as missing ones.
    void SetUp() override {
        fs::create_directories(tmp.Chemin() / "bib" / "classique");
        EcrireEmpreinte(tmp.Chemin() / "bib" / "classique" / "RES.cps", 2);
        EcrireEmpreinte(tmp.Chemin() / "bib" / "classique" / "DIP8.cps", 8);
    }

    // Returns the path to put in the settings. Writing the same name again replaces the earlier
    // text, so files needed at the same time must have different names.
    std::string Fichier(const std::string& nom, const std::string& texte) {
        Ecrire(tmp.Chemin() / nom, texte);
        return tmp.Fichier(nom);
    }

    nets::TReglagesNetlist Reglages(TFormatNet format, TModeTraitement mode) const {
        nets::TReglagesNetlist r;
        r.Format = format;
        r.ModeTraitement = mode;
        r.CBJournal = false;
        r.Bibliotheques = {(tmp.Chemin() / "bib").string()};
        return r;
    }

    // The settings are taken by value: setting Fichier1 here leaves the caller's copy as it was,
    // so a test can pass the same settings twice. The importer ends with this call; tests that
    // look into its lists build their own.
    bool ImporterTransfert(const std::string& texte, nets::TReglagesNetlist r) {
        r.Fichier1 = Fichier("carte.tra", texte);
        nets::TImportNetlist import(r);
        return import.Importer(*vd);
    }

    // Matches a part of a line. The report is HTML, so expected texts carry entities such as
    // &eacute;, or stop just before the accented letter.
    static bool Contient(const std::vector<std::string>& lignes, const std::string& texte) {
        return std::any_of(lignes.begin(), lignes.end(), [&](const std::string& l) {
            return l.find(texte) != std::string::npos;
        });
    }

    // Gives the board's own component, not a copy, so moving it through this pointer moves it on
    // the board. The result is null when no component has the name.
    model::TComposant* Composant(const std::string& nom) const { return vd->ListC.NomExiste(nom); }

    // The links as "R1.1-U1.3" by component names.
    std::vector<std::string> Liens() const {
        // A link stores component IDs and pad numbers, so names are looked up through the
        // component list. The result keeps the order of ListG, which the expected lists rely on.
        std::vector<std::string> r;
        for (const model::TGuide* g : vd->ListG)
            r.push_back(vd->ListC.NomComposantID(g->ID1) + "." + std::to_string(g->P1) + "-" +
                        vd->ListC.NomComposantID(g->ID2) + "." + std::to_string(g->P2));
        return r;
    }
};

TEST_F(ImportNetlist, TransfertSurNouveauVardo) {
    ASSERT_TRUE(
        ImporterTransfert(kTransfert, Reglages(TFormatNet::traplh, TModeTraitement::tNew_child)));
    ASSERT_EQ(vd->ListC.Count(), 3);
    // A net of k pins gives k - 1 links in file order; nets whose numbers
    // are not consecutive are separate chains; a single pin gives none.
    EXPECT_EQ(Liens(), (std::vector<std::string>{"R1.1-U1.3", "U1.3-R2.2", "U1.8-R1.2"}));
    const model::TComposant* r2 = Composant("R2");
    ASSERT_NE(r2, nullptr);
    // Champ[1] holds the designator, Champ[2] the value and Champ[4] the footprint file. The file
    // name keeps the netlist's spelling, res, although the file on disk is RES.cps.
    EXPECT_EQ(r2->Champ[2].Text, "22k");
    EXPECT_EQ(r2->Champ[4].Text, "res.cps");
    // The flags of R2's symbol line are 1·0·0·0, and the second one hides the value.
    EXPECT_FALSE(r2->Champ[2].Visible);
    // U1's pin 8 has kind 4 in the netlist, which marks the pad as a supply pin.
    EXPECT_EQ(Composant("U1")->PastilleExiste(8)->Genre, foundation::TGenreBroche::alim);
    // The outline surrounds the placed components with 10.16 mm.
    foundation::TTaille composants, bordure;
    vd->ListC.CalculerTaille(composants);
    vd->ListB.CalculerTaille(bordure);
    EXPECT_EQ(vd->ListB.Count(), 4);
    // Board units are hundredths of a millimetre, so 10.16 mm is 1016.
    EXPECT_EQ(bordure.Xmin, composants.Xmin - 1016);
    EXPECT_EQ(bordure.Ymax, composants.Ymax + 1016);
    EXPECT_EQ(vd->Dive.Origine1, (TPoint{bordure.Xmin, bordure.Ymax}));
    const std::vector<std::string> rapport = journal.Lignes();
    // The single-pin net 2 counts as a net but adds no link: three nets give 2 + 0 + 1 = 3
    // connections.
    EXPECT_TRUE(Contient(rapport, "3 r&eacute;seau(x)"));
    EXPECT_TRUE(Contient(rapport, "3 connexion(s)"));
    EXPECT_EQ(foundation::ErreurJournal.Nombre.Fatale, 0);

    // The board made from the netlist opens in the board reader after a save.
    vd->FileName = tmp.Fichier("carte.kv5");
    vd->EcrireFichier();
    auto relu = model::LireFichierVardo(vd->FileName, model::OptionDefaut().Demarre.CVis);
    EXPECT_EQ(relu->ListC.Count(), 3);
    EXPECT_EQ(relu->ListG.Count(), 3);
}

TEST_F(ImportNetlist, PositionsDuSchemaSurUneFeuille) {
    nets::TReglagesNetlist r = Reglages(TFormatNet::traplh, TModeTraitement::tNew_child);
    // With CB3 set, the symbol positions of the schematic are used. U1 is given at 3000, 3000 and
    // lands on 2794, which is 11 x 254, the last multiple of 254 below 3000.
    r.CB3 = true;
    std::string texte = kTransfert;
    ASSERT_TRUE(ImporterTransfert(texte, r));
    EXPECT_EQ(Composant("U1")->Origine, (TPoint{2794, 2794}));
    // On several sheets the positions are not kept, with a warning.
    texte.replace(texte.find("1·0·\r\n"), 6, "0·0·\r\n");
    // A new board is needed because the first import has already filled vd.
    vd = std::make_unique<model::TVardo>(model::OptionDefaut().Demarre.CVis);
    ASSERT_TRUE(ImporterTransfert(texte, r));
    EXPECT_NE(Composant("U1")->Origine, (TPoint{2794, 2794}));
    EXPECT_EQ(foundation::ErreurJournal.Nombre.Avertissement, 1);
}

TEST_F(ImportNetlist, EchecsLaissentLeVardoIntact) {
    // A board with one component and a link.
    ASSERT_TRUE(
        ImporterTransfert(kTransfert, Reglages(TFormatNet::traplh, TModeTraitement::tNew_child)));
    // The saved form of the whole board serves as the reference, so a change to any saved
    // component, link or outline would show, not just a change in counts.
    const std::vector<std::string> avant = vd->LignesFichier().Lignes();
    struct Cas {
        const char* nom;
        std::string texte;
        const char* erreur;
    };
    const std::string base = kTransfert;
    // Replaces the first occurrence only, always starting from the unchanged base, so each case
    // holds one error. A pattern that is missing from the base makes replace throw instead of
    // testing a correct netlist by mistake.
    auto remplacer = [&](const std::string& de, const std::string& par) {
        std::string t = base;
        t.replace(t.find(de), de.size(), par);
        return t;
    };
    // The errors arise at different stages: a field that is no integer or does not fit is reported
    // with its line, while a missing footprint or pad shows up when names are matched with the
    // library. The case u1 shows that designators are case-sensitive, unlike footprint names.
    const std::vector<Cas> cas = {
        {"empreinte absente", remplacer("Dip8·DIP8", "DIP9·DIP9"), "Nombre d'empreintes"},
        {"champ non entier", remplacer("1·R1·1·0", "1·R1·x·0"), "ligne 2"},
        {"pastille absente", remplacer("1·U1·3·0", "1·U1·33·0"), "Erreur d'analyse"},
        {"reference en minuscules", remplacer("1·U1·3·0", "1·u1·3·0"), "Erreur d'analyse"},
        {"position trop grande", remplacer("1000·1000", "99999999999·1000"), "ligne 11"},
    };
    for (const Cas& c : cas) {
        // Both modes must fail without a trace: a new board must not clear the old one too early,
        // and an update must not apply half of its changes.
        for (TModeTraitement mode : {TModeTraitement::tNew_child, TModeTraitement::tAct}) {
            nets::TReglagesNetlist r = Reglages(TFormatNet::traplh, mode);
            r.Fichier1 = Fichier("faux.tra", c.texte);
            nets::TImportNetlist import(r);
            EXPECT_FALSE(import.Importer(*vd)) << c.nom;
            EXPECT_EQ(vd->LignesFichier().Lignes(), avant) << c.nom;
            EXPECT_GE(foundation::ErreurJournal.Nombre.Fatale, 1) << c.nom;
            EXPECT_TRUE(Contient(journal.Lignes(), c.erreur)) << c.nom;
            // A failed import also empties the importer's own working lists.
            EXPECT_EQ(import.LnetC.Count(), 0);
            EXPECT_EQ(import.LnetG.Count(), 0);
            EXPECT_TRUE(import.ListZazNet.empty());
            EXPECT_TRUE(import.ListZazDisk.Liste().empty());
        }
    }
    nets::TReglagesNetlist r = Reglages(TFormatNet::traplh, TModeTraitement::tAct);
    r.Fichier1 = tmp.Fichier("absent.tra");
    EXPECT_FALSE(nets::TImportNetlist(r).Importer(*vd));
    EXPECT_TRUE(Contient(journal.Lignes(), "Fichier non trouv"));
    EXPECT_EQ(vd->LignesFichier().Lignes(), avant);
}

TEST_F(ImportNetlist, CalayTailleFixeEtCorrespondances) {
    nets::TReglagesNetlist r = Reglages(TFormatNet::callay, TModeTraitement::tNew_pl);
    r.ModePlacement = nets::TPlacementNetlist::Pla2;
    r.Largeur = 50;
    r.Hauteur = 40;
    r.CB1 = true;
    // Lines of the .cmp file read value, designator, footprint. R_QUART and DIL8 are not in the
    // library, so the import depends on the correspondence file to turn them into res and
    // classique/DIP8.
    r.Fichier1 = Fichier("carte.cmp", "-- composants\r\n10k R1 R_QUART\r\n74HC00 U1 DIL8\r\n");
    r.Fichier2 = Fichier("carte.net", "/GND R1(1) U1(4)\r\n/VCC U1(8);\r\n R1(2) U1(1))\r\n");
    r.Fichier3 =
        Fichier("carte.stf", "* correspondances\r\nR_QUART\tres\r\nDIL8 classique/DIP8\r\n");
    nets::TImportNetlist import(r);
    ASSERT_TRUE(import.Importer(*vd));
    // The semicolon after U1(8) continues the VCC net on the next line, so it has the pins U1.8,
    // R1.2 and U1.1 and gives two links.
    EXPECT_EQ(Liens(), (std::vector<std::string>{"R1.1-U1.4", "U1.8-R1.2", "R1.2-U1.1"}));
    // The folder part of classique/DIP8 is used for the search but is not kept in the field.
    EXPECT_EQ(Composant("U1")->Champ[4].Text, "DIP8.cps");
    // The outline is the fixed rectangle.
    foundation::TTaille bordure;
    vd->ListB.CalculerTaille(bordure);
    // Largeur and Hauteur are in millimetres: 50 x 40 becomes 5000 x 4000 board units.
    EXPECT_EQ(bordure.Xmax - bordure.Xmin, 5000);
    EXPECT_EQ(bordure.Ymax - bordure.Ymin, 4000);
    EXPECT_EQ(bordure.Min(), import.Angle1);
    // A name without correspondence stops the import.
    auto vide = std::make_unique<model::TVardo>(model::OptionDefaut().Demarre.CVis);
    // The new correspondence file leaves out DIL8. A second, empty board takes this import, so
    // that the zero count below shows nothing was added.
    r.Fichier3 = Fichier("carte.stf", "R_QUART res\r\n");
    EXPECT_FALSE(nets::TImportNetlist(r).Importer(*vide));
    EXPECT_TRUE(Contient(journal.Lignes(), "Correspondance non trouv"));
    EXPECT_EQ(vide->ListC.Count(), 0);
}

TEST_F(ImportNetlist, EchecsCalay) {
    const std::string cmp = Fichier("ok.cmp", "10k R1 RES\r\n74HC00 U1 DIP8\r\n");
    const std::string net = Fichier("ok.net", "/GND R1(1) U1(4)\r\n");
    struct Cas {
        const char* nom;
        std::string cmp, net;
        const char* erreur;
    };
    // All files are written while this table is built, before the first import runs. The bad files
    // therefore need names of their own: a second x.net would replace the one of an earlier case.
    const std::vector<Cas> cas = {
        {"fichier CMP absent", tmp.Fichier("absent.cmp"), net, "lecture du fichier"},
        {"fichier NET absent", cmp, tmp.Fichier("absent.net"), "lecture du fichier"},
        {"empreinte absente", Fichier("x.cmp", "10k R1 RES\r\n1 U1 DIP9\r\n"), net,
         "NON DISPONIBLE"},
        {"pastille absente", cmp, Fichier("x.net", "/GND R1(1) U1(9)\r\n"),
         "PROBLEME: Pastille 9 de U1 non trouv"},
        {"pastille non entiere", cmp, Fichier("y.net", "-\r\n/GND R1(1) U1(4x)\r\n"), "ligne 2"},
    };
    for (const Cas& c : cas) {
        nets::TReglagesNetlist r = Reglages(TFormatNet::callay, TModeTraitement::tNew_child);
        r.Fichier1 = c.cmp;
        r.Fichier2 = c.net;
        nets::TImportNetlist import(r);
        // One board serves all cases, which works because each failure must leave it without
        // components and outline.
        EXPECT_FALSE(import.Importer(*vd)) << c.nom;
        EXPECT_EQ(vd->ListC.Count(), 0) << c.nom;
        EXPECT_EQ(vd->ListB.Count(), 0) << c.nom;
        EXPECT_TRUE(Contient(journal.Lignes(), c.erreur)) << c.nom;
        EXPECT_EQ(import.LnetC.Count(), 0) << c.nom;
    }
}

// The board made from any netlist saves and opens again, equal; but for the
// view line, which the window sets (a board that never had one reads the
// default zoom).
void RelireEgal(model::TVardo& vd, const std::string& chemin) {
    vd.FileName = chemin;
    vd.EcrireFichier();
    auto relu = model::LireFichierVardo(chemin, model::OptionDefaut().Demarre.CVis);
    // Must come before the comparison, since the lines of both boards include these view settings.
    relu->ParamUser = vd.ParamUser;
    EXPECT_EQ(relu->LignesFichier().Lignes(), vd.LignesFichier().Lignes());
}

// Characters that the board cannot hold are replaced: in the transfer text, the currency sign
// inside R¤1 becomes * and the omega becomes a question mark; in the Calay text, the middle dot in
// the value becomes a bullet. Each net also names its first pin twice in a row, which would link a
// pad to itself; that link is dropped with a report line.
TEST_F(ImportNetlist, OutsideTextsAndRepeatedPinsGiveABoardThatOpensAgain) {
    const std::string puce = "\xE2\x80\xA2";
    struct Cas {
        const char* nom;
        TFormatNet format;
        std::string fichier1, fichier2; // ".tra" or ".cmp", then ".net"
        std::vector<std::string> textes;  // "designator / value" of each component
        std::vector<std::string> liens;
        std::vector<std::string> rapport; // lines the report holds
    };
    // The literals are split because a hex escape takes in all hex digits that follow: \xB7
    // directly before 1 would be read as one longer escape.
    const Cas cas[] = {
        {"transfert", TFormatNet::traplh,
         "\xC2\xA4#Reseaux\xC2\xA4\r\n1\xC2\xB7R\xC2\xA4" "1\xC2\xB7" "1\xC2\xB7" "0\xC2\xB7\xC2\xB7\r\n"
         "1\xC2\xB7R\xC2\xA4" "1\xC2\xB7" "1\xC2\xB7" "0\xC2\xB7\xC2\xB7\r\n"
         "1\xC2\xB7U1\xC2\xB7" "3\xC2\xB7" "0\xC2\xB7\xC2\xB7\r\n"
         "\xC2\xA4#Symbole\xC2\xA4\r\n"
         "R\xC2\xA4" "1\xC2\xB7" "10k\xCE\xA9\xC2\xB7RES\xC2\xB7RES\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7"
         "1\xC2\xB7" "1\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7\r\n"
         "U1\xC2\xB7" "74HC00\xC2\xB7" "DIP8\xC2\xB7" "DIP8\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7" "1\xC2\xB7"
         "1\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7\r\n",
         "",
         {"R*1 / 10k?", "U1 / 74HC00"},
         {"R*1.1-U1.3"},
         {"Texte import&eacute;", "R*", "10k?", "Connexion ignor&eacute;e"}},
        {"Calay", TFormatNet::callay, "10k\xC2\xB7" "5% R1 RES\r\n74HC00 U1 DIP8\r\n",
         "/GND R1(1) R1(1) U1(4)\r\n",
         {"R1 / 10k" + puce + "5%", "U1 / 74HC00"},
         {"R1.1-U1.4"},
         {"Connexion ignor&eacute;e"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto carte = std::make_unique<model::TVardo>(model::OptionDefaut().Demarre.CVis);
        nets::TReglagesNetlist r = Reglages(c.format, TModeTraitement::tNew_child);
        r.Fichier1 = Fichier(c.format == TFormatNet::traplh ? "t.tra" : "t.cmp", c.fichier1);
        if (!c.fichier2.empty())
            r.Fichier2 = Fichier("t.net", c.fichier2);
        ASSERT_TRUE(nets::TImportNetlist(r).Importer(*carte));
        // Liens reads the fixture's vd, so the case's board is swapped in for the checks and
        // swapped out at the end of the loop.
        std::swap(vd, carte);
        std::vector<std::string> textes;
        for (const model::TComposant* co : vd->ListC)
            textes.push_back(co->Champ[1].Text + " / " + co->Champ[2].Text);
        EXPECT_EQ(textes, c.textes);
        EXPECT_EQ(Liens(), c.liens);
        for (const std::string& l : c.rapport)
            EXPECT_TRUE(Contient(journal.Lignes(), l)) << l;
        RelireEgal(*vd, tmp.Fichier("t.kv5"));
        std::swap(vd, carte);
    }
}

TEST_F(ImportNetlist, PositionBeyondTheRangeIsRefusedWithItsLine) {
    nets::TReglagesNetlist r = Reglages(TFormatNet::traplh, TModeTraitement::tNew_child);
    r.CB3 = true;
    std::string texte = kTransfert;
    // The search text first occurs in R1's symbol line, and the 4 replaced characters are its X
    // value. 10000001 is refused while reading, hence the line number; 9999999 below passes that
    // check and fails later, so the message names the component instead.
    texte.replace(texte.find("1000\xC2\xB7" "1000"), 4, "10000001");
    EXPECT_FALSE(ImporterTransfert(texte, r));
    EXPECT_EQ(vd->ListC.Count(), 0);
    EXPECT_TRUE(Contient(journal.Lignes(), "ligne 11 : La valeur 10000001 est hors des limites"));
    // Within the range, but its pads beyond it once placed there.
    texte = kTransfert;
    texte.replace(texte.find("1000\xC2\xB7" "1000"), 4, "9999999");
    EXPECT_FALSE(ImporterTransfert(texte, r));
    EXPECT_EQ(vd->ListC.Count(), 0);
    EXPECT_TRUE(Contient(journal.Lignes(), "R1 : La valeur 1000"));
}

// The update lists R1 twice, with 10k and with 47k. Both entries match the same existing
// component, so handling each on its own could give two components one ID, and links find their
// ends by ID. The test leaves open which value wins.
TEST_F(ImportNetlist, UpdateNamingOneComponentTwiceKeepsIDsUnique) {
    ASSERT_TRUE(
        ImporterTransfert(kTransfert, Reglages(TFormatNet::traplh, TModeTraitement::tNew_child)));
    const std::string deux = "\xC2\xA4#Reseaux\xC2\xA4\r\n1\xC2\xB7R1\xC2\xB7" "1\xC2\xB7"
                             "0\xC2\xB7\xC2\xB7\r\n1\xC2\xB7U1\xC2\xB7" "3\xC2\xB7" "0\xC2\xB7\xC2\xB7\r\n"
                             "\xC2\xA4#Symbole\xC2\xA4\r\n"
                             "R1\xC2\xB7" "10k\xC2\xB7RES\xC2\xB7RES\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7"
                             "1\xC2\xB7" "1\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7\r\n"
                             "R1\xC2\xB7" "47k\xC2\xB7RES\xC2\xB7RES\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7"
                             "1\xC2\xB7" "1\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7\r\n"
                             "U1\xC2\xB7" "74HC00\xC2\xB7" "DIP8\xC2\xB7" "DIP8\xC2\xB7" "0\xC2\xB7"
                             "0\xC2\xB7" "1\xC2\xB7" "1\xC2\xB7" "0\xC2\xB7" "0\xC2\xB7\r\n";
    ASSERT_TRUE(ImporterTransfert(deux, Reglages(TFormatNet::traplh, TModeTraitement::tAct)));
    std::vector<std::string> noms;
    std::vector<int32_t> ids;
    for (const model::TComposant* co : vd->ListC) {
        noms.push_back(co->Champ[1].Text);
        ids.push_back(co->Divers.ID);
    }
    EXPECT_EQ(noms, (std::vector<std::string>{"R1", "U1"}));
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(Liens(), (std::vector<std::string>{"R1.1-U1.3"}));
    EXPECT_TRUE(Contient(journal.Lignes(), "Composant nomm&eacute; deux fois"));
    RelireEgal(*vd, tmp.Fichier("maj.kv5"));
}

TEST_F(ImportNetlist, MiseAJourDuVardo) {
    ASSERT_TRUE(
        ImporterTransfert(kTransfert, Reglages(TFormatNet::traplh, TModeTraitement::tNew_child)));
    // R1 moved by hand, its link to U1 routed.
    Composant("R1")->Positionner({5080, 5080});
    // Read back after the move, so the later check compares with where the component really
    // stands.
    const TPoint r1 = Composant("R1")->Origine;
    // Link 0 is R1.1-U1.3, the only old link that the new netlist also contains.
    vd->ListG.GetGuide(0)->StateR = model::TStateRoutage::srFait;
    // The new netlist drops R2, changes R1's value and adds R3.
    const std::string nouveau = "¤#Reseaux¤\r\n1·R1·1·0··\r\n1·U1·3·0··\r\n1·R3·1·0··\r\n"
                                "¤#Symbole¤\r\n"
                                "R1·47k·RES·RES·0·0·1·1·0·0·\r\n"
                                "U1·74HC00·DIP8·DIP8·0·0·1·1·0·0·\r\n"
                                "R3·1k·RES·RES·0·0·1·1·0·0·\r\n";
    struct Cas {
        bool horsNetlist;
        std::vector<std::string> composants;
    };
    // With CB14 set, components absent from the netlist stay on the board; without it they are
    // removed. R2 is the one concerned, and when kept it comes first in the list.
    for (const Cas& c : {Cas{false, {"R1", "U1", "R3"}}, Cas{true, {"R2", "R1", "U1", "R3"}}}) {
        // Each case updates its own copy, so the first update does not change the starting point
        // of the second. The reference carte is valid as long as copie lives.
        auto copie = vd->Dupliquer();
        model::TVardo& carte = static_cast<model::TVardo&>(*copie);
        nets::TReglagesNetlist r = Reglages(TFormatNet::traplh, TModeTraitement::tAct);
        r.CB14 = c.horsNetlist;
        r.Fichier1 = Fichier("maj.tra", nouveau);
        nets::TImportNetlist import(r);
        ASSERT_TRUE(import.Importer(carte));
        std::vector<std::string> noms;
        for (const model::TComposant* co : carte.ListC)
            noms.push_back(co->Champ[1].Text);
        EXPECT_EQ(noms, c.composants);
        const model::TComposant* r1n = carte.ListC.NomExiste("R1");
        EXPECT_EQ(r1n->Origine, r1);
        EXPECT_EQ(r1n->Champ[2].Text, "47k");
        // The link that exists before and after keeps its routed state.
        ASSERT_EQ(carte.ListG.Count(), 2);
        EXPECT_EQ(carte.ListG.GetGuide(0)->StateR, model::TStateRoutage::srFait);
        EXPECT_EQ(carte.ListG.GetGuide(1)->StateR, model::TStateRoutage::srNone);
        // IDs stay distinct.
        std::vector<int32_t> ids;
        for (const model::TComposant* co : carte.ListC)
            ids.push_back(co->Divers.ID);
        // Sorting brings equal IDs side by side, which adjacent_find needs to see a duplicate.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

        EXPECT_EQ(import.SLActC_Initial.Count(), 3);
        // Entries read designator / value. R1 is listed with its new value, as a component that
        // stayed but changed.
        EXPECT_EQ(import.SLActC_Restant1.Lignes(), (std::vector<std::string>{"R1 / 47k"}));
        EXPECT_EQ(import.SLActC_Ajoute.Lignes(), (std::vector<std::string>{"R3 / 1k"}));
        const std::vector<std::string> rapport = journal.Lignes();
        if (c.horsNetlist) {
            EXPECT_TRUE(import.SLActC_Detruit.Vide());
            EXPECT_EQ(import.SLActC_HorsNetlist.Lignes(), (std::vector<std::string>{"R2 / 22k"}));
            // A component kept from outside the netlist appears in two lists: this one and
            // SLActC_HorsNetlist.
            EXPECT_NE(import.SLActC_Restant0.IndexOf("R2 / 22k"), -1);
            EXPECT_TRUE(Contient(rapport, "Composants conserv&eacute;s ( car hors netlist ) "
                                          "apr&egrave;s importation [1]"));
        } else {
            EXPECT_EQ(import.SLActC_Detruit.Lignes(), (std::vector<std::string>{"R2 / 22k"}));
            EXPECT_TRUE(
                Contient(rapport, "Composants supprim&eacute;s apr&egrave;s importation [1]"));
        }
        EXPECT_TRUE(Contient(rapport, "Composants avant importation [3]"));
        EXPECT_TRUE(Contient(rapport, "Composants ajout&eacute;s apr&egrave;s importation [1]"));
    }
}

} // namespace
