/*
 * Drives the dialog that edits all components of a board in a grid and derives a grouped parts
 * list from it. The fixture fills a small board, and the tests type into cells, switch pages and
 * press buttons, then look at the board, the list, the clipboard or the exported files. Grid edits
 * reach the components on OK or when the list page is opened. That is why cancelling has to put
 * the board back, which is tested through the change host that counts undo levels.
 */
#include "board/cam/ui/bom_dialog.h"
#include "foundation/ui/grid.h"
#include "foundation/ui/page_control.h"
#include "model/board_document.h"
#include "tests/support/change_host.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace dialogs_test;
using ui_test::EnregistreurMessages;

// The number of pads matters: a part with a single pad is left out of the list by default. Pads
// are numbered from 1 and set 254 units apart. The component is filled before the board takes
// ownership of it.
void Ajouter(model::TVardo& vd, const std::string& nom, const std::string& valeur, int pastilles) {
    auto c = std::make_unique<model::TComposant>();
    for (int i = 0; i < pastilles; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Numero = i + 1;
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {150, 150, model::TForme::fRonde};
        p->Pos = {254 * i, 0};
        c->LPa.Add(std::move(p));
    }
    c->Champ[1].Text = nom;
    c->Champ[2].Text = valeur;
    c->Champ[2].Visible = true;
    vd.ListC.AddNewComposant(std::move(c));
}

// A board of five components entered out of name order, so the sorting in the grid shows. Three
// share the value 10k and can be grouped, and TP1 has one pad and no value.
class Dlg117 : public FixtureDialogues {
protected:
    model::TVardo vd{model::TCVis{}};
    std::string demande;
    void SetUp() override {
        FixtureDialogues::SetUp();
        Ajouter(vd, "R10", "10k", 2);
        Ajouter(vd, "C1", "100n", 2);
        Ajouter(vd, "R2", "10k", 2);
        Ajouter(vd, "TP1", "", 1);
        Ajouter(vd, "R1", "10k", 2);
        vd.FileName = tmp.Fichier("carte.kv5");
    }
    std::unique_ptr<cam::TDlg117> Ouvrir() {
        auto dlg = std::make_unique<cam::TDlg117>(vd);
        // Stands in for the file question and answers with the same base name every time, so
        // exports with the same extension meet each other's file. It holds the fixture, which
        // outlives the dialog.
        dlg->DemanderFichier = [this](const std::string&, const std::string& ext,
                                      const std::string&) { return tmp.Fichier("liste." + ext); };
        dlg->show();
        return dlg;
    }
    // Row 0 is the heading, so the search starts at 1. Gives -1 when the name is missing. Looking
    // rows up by name keeps the tests free of the sort order.
    int Ligne(const cam::TDlg117& dlg, const std::string& nom) {
        for (int r = 1; r < dlg.ST->RowCount(); ++r)
            if (dlg.ST->Cells(0, r) == nom)
                return r;
        return -1;
    }
};

TEST_F(Dlg117, TheGridInNameOrderAndTheGroupedList) {
    auto dlg = Ouvrir();
    // Five components and the heading row.
    ASSERT_EQ(dlg->ST->RowCount(), 6);
    std::vector<std::string> noms;
    for (int r = 1; r < 6; ++r)
        noms.push_back(dlg->ST->Cells(0, r));
    // Digits in a name are compared as numbers: R2 comes before R10, where plain text order would
    // put R10 first.
    EXPECT_EQ(noms, (std::vector<std::string>{"C1", "R1", "R2", "R10", "TP1"}));
    EXPECT_EQ(dlg->ST->Cells(6, 1), "1"); // a price of 100 units
    // Column 3 is the visibility box of the value. Columns 4, 6, 7 and 8 used in the later tests
    // are value, price, manufacturer and comment.
    EXPECT_TRUE(dlg->ST->BoolCells(3, 1));
    // The one-pad test point is in the grid, not in the list.
    ASSERT_EQ(dlg->LEnr.Count(), 2);
    EXPECT_EQ(dlg->LEnr.Text(1, true), "R1, R2, R10\t\t3 x 10k");
    EXPECT_NE(dlg->RE->toPlainText().toStdString().find("R1, R2, R10\t\t3 x 10k"),
              std::string::npos);
    dlg->CB3->setChecked(false);
    // Clearing the box lets TP1 into the list, which is rebuilt at once without reopening the
    // page.
    EXPECT_EQ(dlg->LEnr.Count(), 3);
}

TEST_F(Dlg117, OKWritesTheGridBackAndABadCellKeepsTheDialogOpen) {
    auto dlg = Ouvrir();
    const int r1 = Ligne(*dlg, "R1");
    // Text that is no number does not block OK: the price ends up as 0, as checked at the end.
    dlg->ST->SetCells(6, r1, "abc");
    dlg->ST->SetCells(4, r1, "22k");
    dlg->ST->SetCells(7, Ligne(*dlg, "C1"), "Murata");
    // This is the cell that keeps the dialog open. Once it is emptied the next click on OK
    // succeeds, although the bad price is still there.
    dlg->ST->SetCells(8, Ligne(*dlg, "R2"), "¤");
    {
        // Recorded in its own block, so the message of the refused click is caught and the
        // recorder is gone before the second click.
        EnregistreurMessages messages;
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
        EXPECT_FALSE(messages.messages.empty());
        EXPECT_TRUE(dlg->isVisible());
    }
    dlg->ST->SetCells(8, Ligne(*dlg, "R2"), "");
    QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    const model::TComposant* r1c = vd.ListC.NomExiste("R1");
    ASSERT_NE(r1c, nullptr);
    EXPECT_EQ(r1c->Divers.Prix, 0);
    EXPECT_EQ(r1c->Champ[2].Text, "22k");
    EXPECT_EQ(vd.ListC.NomExiste("C1")->Divers.Fabriquant, "Murata");
}

TEST_F(Dlg117, CancelAfterTheListPagePutsTheBoardBackAndLeavesNoUndoLevel) {
    // The lines the board would be saved as, so the later comparison covers everything that goes
    // into its file.
    const auto avant = vd.LignesFichier();
    // Has to be set before the call that opens the dialog, because that call does not return until
    // the dialog closes.
    ui_test::QuandModal([](QWidget* w) {
        auto* dlg = static_cast<cam::TDlg117*>(w);
        dlg->ST->SetCells(4, 1, "1µ");
        dlg->JPP->setCurrentIndex(1); // the grid is written to the components
        dlg->reject();
    });
    test_support::HoteChangement hote(vd);
    {
        // The change lives in this block only, so it has ended before the host's counters are
        // read.
        model::TChangement changement(hote, "");
        EXPECT_FALSE(cam::ExecuterDlg117(vd, nullptr, changement));
    }
    EXPECT_EQ(vd.LignesFichier(), avant);
    EXPECT_TRUE(hote.Niveaux.empty());
    // The board is installed again once, which is how the edit already written by the page switch
    // is undone.
    EXPECT_EQ(hote.Installations, 1);
    EXPECT_EQ(hote.Modifications, 0);

    // OK keeps one level under the dialog's caption and marks the board.
    ui_test::QuandModal([](QWidget* w) { static_cast<cam::TDlg117*>(w)->accept(); });
    {
        model::TChangement changement(hote, "");
        EXPECT_TRUE(cam::ExecuterDlg117(vd, nullptr, changement));
    }
    EXPECT_EQ(hote.Niveaux, std::vector<std::string>{"Editer tous les composants"});
    // The count covers both runs, so 1 also confirms that the cancelled run added none.
    EXPECT_EQ(hote.Modifications, 1);

    // A board without components gets a message instead of the dialog. No callback is set up here
    // to close a dialog.
    model::TVardo vide{model::TCVis{}};
    test_support::HoteChangement hoteVide(vide);
    EnregistreurMessages messages;
    {
        model::TChangement changement(hoteVide, "");
        EXPECT_FALSE(cam::ExecuterDlg117(vide, nullptr, changement));
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Aucun composant à éditer.");
    EXPECT_TRUE(hoteVide.Niveaux.empty());
    EXPECT_EQ(hoteVide.Modifications, 0);
}

TEST_F(Dlg117, TheTextExportsAndTheClipboard) {
    auto dlg = Ouvrir();
    ASSERT_TRUE(dlg->SauverCSV());
    // One line per group with names, count and value, each ended by a carriage return and a line
    // feed. TP1 is absent, as in the list.
    EXPECT_EQ(test_support::LireFichier(tmp.Fichier("liste.csv")),
              "C1;1;100n\r\nR1, R2, R10;3;10k\r\n");
    ASSERT_TRUE(dlg->SauverTXT());
    EXPECT_NE(
        test_support::LireFichier(tmp.Fichier("liste.txt")).find("R1, R2, R10\t\t3 x 10k\r\n"),
        std::string::npos);
    {
        // An existing file answered No is left alone.
        EnregistreurMessages messages(foundation::TReponseMessage::Non);
        // The export above already made this file, so the question comes up. No gives false, and
        // it is asked only once.
        EXPECT_FALSE(dlg->SauverCSV());
        EXPECT_EQ(messages.messages.size(), 1u);
    }
    dlg->CopierTout();
    const std::string presse = QApplication::clipboard()->text().toStdString();
    EXPECT_NE(presse.find("Liste des composants\r"), std::string::npos);
    // Lines on the clipboard end with a bare carriage return.
    EXPECT_EQ(presse.find('\n'), std::string::npos);
}

TEST_F(Dlg117, BomDialogExterneBothWorkbooksReadByLibreOffice) {
    auto dlg = Ouvrir();
    vd.ListC.NomExiste("C1")->Champ[2].Text = "0805";
    // The grid was filled before the board was changed and would write the old value back when the
    // page switches, so the cell is set as well.
    dlg->ST->SetCells(4, Ligne(*dlg, "C1"), "0805");
    dlg->JPP->setCurrentIndex(1);
    // With values stored as text, 0805 keeps its leading zero; as a number it would come back as
    // 805.
    dlg->CBFTexte->setChecked(true);
    ASSERT_TRUE(dlg->SauverXLS());
    const std::string filtre = "csv:Text - txt - csv (StarCalc):59,34,76,1";
    EXPECT_EQ(test_support::ConvertirLibreOffice(tmp.Chemin(), tmp.Fichier("liste.xlsx"), filtre,
                                                 "liste.csv"),
              "\"C1\";\"1\";\"0805\"\n\"R1, R2, R10\";\"3\";\"10k\"\n");
    // Both workbooks get the same name, so the first is removed, or the second export would ask
    // about overwriting it.
    fs::remove(tmp.Fichier("liste.xlsx"));
    ASSERT_TRUE(dlg->SauverGrilleXLS());
    const std::string grille = test_support::ConvertirLibreOffice(
        tmp.Chemin(), tmp.Fichier("liste.xlsx"), filtre, "liste.csv");
    // Cuts at the first line end to compare the heading row alone.
    EXPECT_EQ(grille.substr(0, grille.find('\n')),
              "\"Composant\";\"Vi.\";\"Nom\";\"Vi.\";\"Valeur\";\"Type\";\"Prix\";\"Fabricant\";"
              "\"Commentaire\"");
    // A ticked box is exported as the letter O.
    EXPECT_NE(grille.find("\"C1\";\"O\";\"C1\";\"O\";\"0805\""), std::string::npos) << grille;
}

} // namespace
