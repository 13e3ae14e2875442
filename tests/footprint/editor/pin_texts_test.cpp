// Texts imported from a symbol's pins: where each placement puts them, what
// the report lists, and the dialog's grid, its checks at OK and its
// spreadsheet read by LibreOffice.
#include "footprint/editor/pin_import_dialog.h"
#include "footprint/editor/pin_texts.h"
#include "footprint/symbol/symbol.h"
#include "foundation/report_page.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/grid.h"
#include "frame_fixture.h"
#include "model/texte.h"
#include "tests/support/ui/ui_util.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rividuzov_test {
namespace {

using footprint::TBilanTextesBroches;
using footprint::TLigneBroche;
using footprint::TPlacementTextes;
using symbol::TBroche;
using symbol::TSymbole;

std::unique_ptr<TBroche> Broche(const std::string& num, const std::string& nom) {
    return std::make_unique<TBroche>(num, model::TPoint{}, model::TPoint{}, model::TPoint{},
                                     foundation::TGenreBroche::negat, symbol::TSens::gauche, nom,
                                     300, symbol::TTypeBrocheF::entree,
                                     symbol::TTypeBrocheE::digital, symbol::TTypeBrocheT::cmos,
                                     symbol::TTypeBrocheP::prPrioritaire);
}

// Pads numbered as given, 254 apart on a row, 150 wide.
void Pastilles(model::TComposant& c, const std::vector<int>& numeros) {
    int32_t x = 0;
    for (int n : numeros) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = {x, 1000};
        p->Numero = n;
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {150, 150, model::TForme::fRonde};
        c.LPa.Add(std::move(p));
        x += 254;
    }
}

foundation::TPolice Police() {
    foundation::TPolice p = foundation::PoliceDefaut();
    p.Haut = 200;
    return p;
}

struct Texte {
    std::string contenu;
    model::TPoint pos;
    int32_t align;
};

std::vector<Texte> Textes(const model::TComposant& c) {
    std::vector<Texte> r;
    for (int i = 0; i < c.LTe.Count(); ++i)
        r.push_back({c.LTe[i]->Text[0], c.LTe[i]->Pos, c.LTe[i]->AlignH});
    return r;
}

TEST(TextesBroches, EightPinsOnEightPadsCentred) {
    TSymbole s;
    model::TComposant c;
    Pastilles(c, {1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<TLigneBroche> lignes;
    for (int n = 8; n >= 1; --n)
        s.LBr.Add(Broche(std::to_string(n), "P" + std::to_string(n)));
    lignes = footprint::LignesBroches(s);
    ASSERT_EQ(lignes.size(), 8u);
    EXPECT_EQ(lignes[0].Numero, "1");
    EXPECT_EQ(lignes[0].Texte, "P1");
    TBilanTextesBroches bilan;
    ASSERT_TRUE(footprint::PlacerTextesBroches(c, s, lignes, TPlacementTextes::AuCentrePastilles,
                                               Police(), bilan));
    const auto t = Textes(c);
    ASSERT_EQ(t.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t[i].contenu, "P" + std::to_string(i + 1));
        EXPECT_EQ(t[i].pos, (model::TPoint{i * 254, 1000 - 100}));
        EXPECT_EQ(t[i].align, foundation::kAlignCentre);
    }
    EXPECT_TRUE(bilan.NonInt.empty() && bilan.PasPas.empty() && bilan.PasBro.empty());
    EXPECT_EQ(bilan.OK.size(), 8u);
    EXPECT_TRUE(c.Divers.TexteVisible);

    // The report has no warning section.
    foundation::HTMLJournal().DefinirDossierJournal(::testing::TempDir() + "/journal_textes/");
    footprint::RapporterTextesBroches(bilan, "huit.tsy", "Importer des textes");
    const std::string page = foundation::HTMLJournal().OctetsPage();
    EXPECT_NE(page.find(foundation::TexteHTML("Symbole importé: huit.tsy")), std::string::npos);
    EXPECT_EQ(page.find("Il y a des"), std::string::npos);
}

// Pins 1, 2, 9 (no pad), A1 (not a number) and 3 with its text cleared, on
// pads 1, 2, 3 and 10: in every placement the texts go where the placement
// says, pins without a pad in the column to the right of the footprint, and
// the lists are the same.
TEST(TextesBroches, UnmatchedPinsAndPadsInEveryPlacement) {
    TSymbole s;
    for (const char* n : {"1", "2", "3", "9", "A1"})
        s.LBr.Add(Broche(n, std::string("N") + n));
    const std::vector<TLigneBroche> lignes{{"1", "N1", "N1"},
                                           {"2", "N2", "N2"},
                                           {"3", "N3", ""},
                                           {"9", "N9", "N9"},
                                           {"A1", "NA1", "NA1"}};
    // The footprint's box: pads at x 0 ... 762, y 1000, 150 wide.
    const int32_t droite = 762 + 75 + 200;
    const int32_t haut = 1000 - 75;
    struct Cas {
        TPlacementTextes placement;
        std::vector<Texte> attendus;
    };
    const std::vector<Cas> cas{
        {TPlacementTextes::ADroiteComposant,
         {{"N1", {droite, haut + 240}, 0},
          {"N2", {droite, haut + 480}, 0},
          // Pin 9 has no pad: its running offset grows once for the
          // missing pad and once for its line in the column.
          {"N9", {droite, haut + 960}, 0},
          {"NA1", {droite, haut + 1200}, 0}}},
        {TPlacementTextes::ADroitePastilles,
         {{"N1", {200, 900}, 0},
          {"N2", {254 + 200, 900}, 0},
          {"N9", {droite, 240}, 0},
          {"NA1", {droite, haut + 480}, 0}}},
        {TPlacementTextes::AuDessusPastilles,
         {{"N1", {0, 700}, 6},
          {"N2", {254, 700}, 6},
          {"N9", {droite, haut + 480}, 0},
          {"NA1", {droite, haut + 720}, 0}}},
        {TPlacementTextes::AuCentrePastilles,
         {{"N1", {0, 900}, 6},
          {"N2", {254, 900}, 6},
          {"N9", {droite, haut + 480}, 0},
          {"NA1", {droite, haut + 720}, 0}}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(static_cast<int>(k.placement));
        model::TComposant c;
        Pastilles(c, {1, 2, 3, 10});
        TBilanTextesBroches bilan;
        ASSERT_TRUE(footprint::PlacerTextesBroches(c, s, lignes, k.placement, Police(), bilan));
        const auto t = Textes(c);
        ASSERT_EQ(t.size(), k.attendus.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].contenu, k.attendus[i].contenu);
            EXPECT_EQ(t[i].pos, k.attendus[i].pos) << t[i].contenu;
            EXPECT_EQ(t[i].align, k.attendus[i].align) << t[i].contenu;
        }
        EXPECT_EQ(bilan.NonInt, std::vector<std::string>{"Broche A1: Ce nom n'est un numéro"});
        EXPECT_EQ(bilan.PasPas,
                  std::vector<std::string>{"Broche 9 ( N9 ): Pas de pastille de ce numéro"});
        EXPECT_EQ(bilan.PasBro,
                  std::vector<std::string>{"Pastille 10: Pas de broche de ce numéro"});
        EXPECT_EQ(bilan.OK.size(), 2u);
    }

    TBilanTextesBroches bilan;
    model::TComposant c;
    Pastilles(c, {1, 2, 3, 10});
    ASSERT_TRUE(footprint::PlacerTextesBroches(c, s, lignes, TPlacementTextes::ADroiteComposant,
                                               Police(), bilan));
    foundation::HTMLJournal().DefinirDossierJournal(::testing::TempDir() + "/journal_textes/");
    footprint::RapporterTextesBroches(bilan, "cinq.tsy", "Importer des textes");
    const std::string page = foundation::HTMLJournal().OctetsPage();
    for (const char* attendu :
         {"Il y a des broches dont le nom n'est pas un numéro", "Broche A1: Ce nom n'est un numéro",
          "Il y a des broches sans pastille de même numéro",
          "Broche 9 ( N9 ): Pas de pastille de ce numéro",
          "Il y a des pastilles sans broche de même numéro",
          "Liste des pastilles concernées: ", "Pastille 10: Pas de broche de ce numéro"})
        EXPECT_NE(page.find(foundation::TexteHTML(attendu)), std::string::npos) << attendu;
    // The cleared row is neither placed nor reported.
    EXPECT_EQ(page.find("N3"), std::string::npos);
}

TEST(TextesBroches, AFootprintWithoutSizeTakesNoText) {
    TSymbole s;
    s.LBr.Add(Broche("1", "A"));
    model::TComposant c;
    TBilanTextesBroches bilan;
    EXPECT_FALSE(footprint::PlacerTextesBroches(
        c, s, {{"1", "A", "A"}}, TPlacementTextes::ADroiteComposant, Police(), bilan));
    EXPECT_EQ(c.LTe.Count(), 0);
}

using DialogueTextes = FixtureCadre;

TEST_F(DialogueTextes, GridChecksAndSpreadsheet) {
    // A symbol file of three pins, written by the symbol model.
    const std::string tsy = tmp.Fichier("trois.tsy");
    {
        TSymbole s;
        s.LBr.Add(Broche("2", "OUT"));
        s.LBr.Add(Broche("1", "IN"));
        s.LBr.Add(Broche("3", "GND"));
        s.EcrireFichier(tsy, foundation::VersionLogiciel());
    }
    model::TComposant c;
    footprint::TDlg18 dlg(c, tmp.Fichier("empreintes/SO8.cps"));
    dlg.show();
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Ok; };

    // Nothing to import yet.
    EXPECT_FALSE(dlg.OK());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Aucun texte à importer.");

    dlg.ChoisirSymbole = [&] { return tsy; };
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dlg.CG->RowCount(), 4);
    EXPECT_EQ(dlg.CG->Cells(0, 1), "  1");
    EXPECT_EQ(dlg.CG->Cells(1, 1), "  IN");
    EXPECT_EQ(dlg.CG->Cells(2, 1), "IN");
    EXPECT_EQ(dlg.CG->Cells(0, 3), "  3");
    EXPECT_EQ(dlg.LabI1->text(), "trois.tsy");
    EXPECT_EQ(dlg.LabI3->text(), "3");

    // No size: said, the dialog stays.
    messages.clear();
    EXPECT_FALSE(dlg.OK());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Impossible de calculer la taille de l'empreinte: \rLe "
                                 "positionnement des textes est donc impossible.");

    // A typed middle dot would spoil the file: refused, nothing added.
    Pastilles(c, {1, 2, 3});
    dlg.CG->SetCells(2, 2, "SORTIE·1");
    messages.clear();
    EXPECT_FALSE(dlg.OK());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(c.LTe.Count(), 0);
    EXPECT_TRUE(dlg.isVisible());

    // The spreadsheet of the grid, read back by LibreOffice in French.
    ui_test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
    QTest::mouseClick(dlg.SBXLS, Qt::LeftButton);
    const std::string xlsx = tmp.Fichier("empreintes/SO8.xlsx");
    ASSERT_TRUE(fs::is_regular_file(xlsx));
    const std::string csv = test_support::ConvertirLibreOffice(
        tmp.Chemin(), xlsx, "csv:Text - txt - csv (StarCalc):59,34,76,1", "SO8.csv", "",
        "fr_FR.UTF-8");
    EXPECT_EQ(csv, "\"Numéro\";\"Nom\";\"Texte importé\"\n\"  1\";\"  IN\";\"IN\"\n"
                   "\"  2\";\"  OUT\";\"SORTIE·1\"\n\"  3\";\"  GND\";\"GND\"\n");

    // Corrected, the texts go in; the third placement centres them.
    dlg.CG->SetCells(2, 2, "SORTIE");
    dlg.RB3->setChecked(true);
    messages.clear();
    EXPECT_TRUE(dlg.OK());
    ASSERT_EQ(c.LTe.Count(), 3);
    EXPECT_EQ(c.LTe[1]->Text[0], "SORTIE");
    EXPECT_EQ(c.LTe[1]->AlignH, foundation::kAlignCentre);
    EXPECT_EQ(c.LTe[1]->Police.Haut, 200);
    EXPECT_EQ(c.LTe[1]->Police.Color, 0xBD39FFu);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

} // namespace
} // namespace rividuzov_test
