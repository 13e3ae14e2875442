/*
 * Drives the netlist import dialog through its widgets and checks what reaches the board. The
 * fixture owns a fresh board and lends it to each dialog by raw pointer. A test opens the dialog
 * with a format and a mode, enters file names, then clicks the import button or calls Importer
 * directly. The outcome is read from the board's lists, the dialog's result and the journal lines.
 */
#include "board/dialogs/netlist_dialog.h"
#include "foundation/report_page.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "tests/support/netlist_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <fstream>

namespace {

using namespace dialogs_test;
using dialogs::TDlg113;
using nets::TFormatNet;
using nets::TModeTraitement;
using ui_test::EnregistreurMessages;

class Dlg113 : public FixtureDialogues {
protected:
    test_support::JournalTest journal;
    // The dialogs hold only a raw pointer to this board, so a test that replaces it must do so
    // while no dialog opened on the old one is still in use.
    std::unique_ptr<model::TVardo> vd;

    void SetUp() override {
        FixtureDialogues::SetUp();
        netlist_test::PreparerBibliotheque(tmp.Chemin());
        vd = std::make_unique<model::TVardo>(model::OptionCourante().Demarre.CVis);
    }

    // The three fields are set before show() because opening the dialog uses them: the format and
    // mode decide which widgets are enabled, and an update takes its file names from the board.
    std::unique_ptr<TDlg113> Ouvrir(TFormatNet format, TModeTraitement mode) {
        auto dlg = std::make_unique<TDlg113>();
        dlg->Format = format;
        dlg->ModeTraitement = mode;
        dlg->Vd = vd.get();
        dlg->show();
        return dlg;
    }

    // Binary mode keeps the \r\n line ends as written. The stream is a temporary, so the file is
    // flushed and closed before its path is returned.
    std::string Fichier(const std::string& nom, const std::string& texte) {
        std::ofstream(tmp.Chemin() / nom, std::ios::binary) << texte;
        return tmp.Fichier(nom);
    }

    // Searches line by line, so a text that runs over two journal lines is not found.
    bool Contient(const std::string& texte) const {
        const std::vector<std::string> l = journal.Lignes();
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) {
            return s.find(texte) != std::string::npos;
        });
    }
};

TEST_F(Dlg113, NewBoardFromTheTransferFileInBothSizingModes) {
    struct Cas {
        const char* nom;
        bool fixe;
        int32_t largeur, hauteur;
    };
    // The zero sizes of the automatic case are never entered; only the fixed case uses them.
    for (const Cas& c : {Cas{"automatique", false, 0, 0}, Cas{"fixe", true, 50, 40}}) {
        vd = std::make_unique<model::TVardo>(model::OptionCourante().Demarre.CVis);
        auto dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tNew_child);
        dlg->Edit1->setText(QString::fromStdString(netlist_test::Transfert()));
        dlg->CBJournal->setChecked(false);
        if (c.fixe) {
            dlg->RB2->setChecked(true);
            dlg->SN1->SetValeurI(c.largeur);
            dlg->SN2->SetValeurI(c.hauteur);
        }
        // The width can be typed only when the fixed size is chosen, so the state of the inner
        // edit follows RB2.
        EXPECT_EQ(dlg->SN1->findChild<QLineEdit*>()->isEnabled(), c.fixe) << c.nom;
        QTest::mouseClick(dlg->BtnImporter, Qt::LeftButton);
        EXPECT_EQ(dlg->result(), QDialog::Accepted) << c.nom;
        EXPECT_FALSE(dlg->isVisible()) << c.nom;
        ASSERT_EQ(vd->ListC.Count(), 3) << c.nom;
        EXPECT_EQ(vd->ListG.Count(), 3) << c.nom;
        foundation::TTaille composants, bordure;
        vd->ListC.CalculerTaille(composants);
        vd->ListB.CalculerTaille(bordure);
        ASSERT_EQ(vd->ListB.Count(), 4) << c.nom;
        if (c.fixe) {
            // One unit entered is 100 board units: a width of 50 gives 5000 and a height of 40
            // gives 4000.
            EXPECT_EQ(bordure.Xmax - bordure.Xmin, 5000) << c.nom;
            EXPECT_EQ(bordure.Ymax - bordure.Ymin, 4000) << c.nom;
        } else {
            // The automatic border lies 1016 units outside the components: if their Xmin were
            // 2000, the border would start at 984.
            EXPECT_EQ(bordure.Xmin, composants.Xmin - 1016) << c.nom;
            EXPECT_EQ(bordure.Ymax, composants.Ymax + 1016) << c.nom;
        }
    }
}

TEST_F(Dlg113, CalayFilesOntoANewBoard) {
    auto dlg = Ouvrir(TFormatNet::callay, TModeTraitement::tNew_pl);
    // The Calay format enables the second file and the correspondence box.
    EXPECT_TRUE(dlg->Edit2->isEnabled());
    EXPECT_FALSE(dlg->CB3->isEnabled());
    EXPECT_EQ(dlg->L1->text(), "Fichier CMP ( composant )");
    // The first file holds two components. The second joins pin 1 of R1 and pin 4 of U1 under one
    // name, hence two components and one net below.
    dlg->Edit1->setText(
        QString::fromStdString(Fichier("carte.cmp", "10k R1 RES\r\n74HC00 U1 DIP8\r\n")));
    dlg->Edit2->setText(QString::fromStdString(Fichier("carte.net", "/GND R1(1) U1(4)\r\n")));
    dlg->CBJournal->setChecked(false);
    EXPECT_TRUE(dlg->Importer());
    EXPECT_EQ(vd->ListC.Count(), 2);
    EXPECT_EQ(vd->ListG.Count(), 1);
    // Back to the transfer format: the second file is not used.
    dlg = Ouvrir(TFormatNet::callay, TModeTraitement::tNew_pl);
    dlg->Combo1->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to run the dialog's handler.
    emit dlg->Combo1->activated(0);
    EXPECT_EQ(dlg->Format, TFormatNet::traplh);
    EXPECT_FALSE(dlg->Edit2->isEnabled());
    EXPECT_EQ(dlg->L2->text(), "Non utilisé");
    EXPECT_EQ(dlg->Reglages().Fichier2, "");
}

TEST_F(Dlg113, AFailedRunLeavesTheBoardAndTheDialogOpen) {
    auto dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tNew_child);
    dlg->Edit1->setText(QString::fromStdString(netlist_test::Transfert()));
    dlg->CBJournal->setChecked(false);
    ASSERT_TRUE(dlg->Importer());
    // The board's file lines are the reference for the failing runs. The import before them must
    // succeed, or the comparison would only be between empty boards.
    const std::vector<std::string> avant = vd->LignesFichier().Lignes();
    struct Cas {
        const char* nom;
        // Runs once the dialog is open, so that what it enters is not replaced by the values set
        // on opening.
        std::function<void(TDlg113&)> preparer;
    };
    const std::vector<Cas> cas = {
        {"champ non entier",
         [&](TDlg113& d) {
             // One numeric field of a valid file becomes the letter x. If the fixture no longer
             // held this row, find would give npos and replace would throw, so the case cannot
             // pass unnoticed.
             std::string t = test_support::LireFichier(netlist_test::Transfert());
             const std::string champ = "1·R1·1·0";
             t.replace(t.find(champ), champ.size(), "1·R1·x·0");
             d.Edit1->setText(QString::fromStdString(Fichier("faux.tra", t)));
         }},
        {"fichier absent",
         [&](TDlg113& d) { d.Edit1->setText(QString::fromStdString(tmp.Fichier("absent.tra"))); }},
        {"largeur non valide",
         [&](TDlg113& d) {
             // The file is valid here, so the empty width, required by RB2, is the only reason to
             // stop.
             d.Edit1->setText(QString::fromStdString(netlist_test::Transfert()));
             d.RB2->setChecked(true);
             d.SN1->findChild<QLineEdit*>()->setText("");
         }},
    };
    for (const Cas& c : cas) {
        // Built before the click so that messages raised by the failing import go to the recorder.
        EnregistreurMessages messages;
        dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tAct);
        dlg->CBJournal->setChecked(false);
        c.preparer(*dlg);
        QTest::mouseClick(dlg->BtnImporter, Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible()) << c.nom;
        EXPECT_EQ(vd->LignesFichier().Lignes(), avant) << c.nom;
    }
}

TEST_F(Dlg113, UpdateListsTheComponentsUnderTheirTitles) {
    auto dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tNew_child);
    dlg->Edit1->setText(QString::fromStdString(netlist_test::Transfert()));
    dlg->CBJournal->setChecked(false);
    ASSERT_TRUE(dlg->Importer());
    // The new netlist drops R2.
    std::string t = test_support::LireFichier(netlist_test::Transfert());
    // R2 has to go from the component row and from both of its pin rows. An absent text makes
    // erase throw, which reveals a changed fixture.
    for (const std::string retire :
         {"R2·22k·res·RES·2000·1000·1·0·0·0·\r\n", "1·R2·2·0·C·\r\n2·R2·1·0··\r\n"})
        t.erase(t.find(retire), retire.size());
    const std::string maj = Fichier("maj.tra", t);
    for (bool horsNetlist : {false, true}) {
        // Each pass updates its own copy, because the first one removes R2 and the second needs it
        // present again.
        auto copie = model::DupliquerObjet(*vd);
        dlg = std::make_unique<TDlg113>();
        dlg->ModeTraitement = TModeTraitement::tAct;
        dlg->Vd = copie.get();
        dlg->show();
        EXPECT_TRUE(dlg->CB14->isEnabled());
        dlg->Edit1->setText(QString::fromStdString(maj));
        dlg->CB14->setChecked(horsNetlist);
        dlg->CBJournal->setChecked(false);
        ASSERT_TRUE(dlg->Importer()) << horsNetlist;
        // CB14 decides the fate of a component missing from the new netlist: ticked, R2 is kept
        // and listed as outside the netlist; unticked, it is deleted.
        EXPECT_EQ(copie->ListC.NomExiste("R2") != nullptr, horsNetlist);
        // The report page writes accents as entities.
        EXPECT_TRUE(Contient("Composants avant importation [3]"));
        // The second pass expects this title to be gone, so the journal must not still hold the
        // lines of the first import.
        EXPECT_EQ(Contient("Composants supprim&eacute;s apr&egrave;s importation [1]"),
                  !horsNetlist);
        EXPECT_EQ(Contient("( car hors netlist ) apr&egrave;s importation [1]"), horsNetlist);
    }
}

TEST_F(Dlg113, StatesComeBackExceptForASchematicTransfer) {
    {
        auto dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tNew_child);
        EXPECT_TRUE(dlg->RB3->isChecked());
        EXPECT_TRUE(dlg->CB4->isChecked());
        dlg->RB2->setChecked(true);
        dlg->SN1->SetValeurI(70);
        dlg->CB4->setChecked(false);
        dlg->CBJournal->setChecked(false);
        // Leaving by reject still keeps the states, and the scope destroys this dialog before the
        // next one opens.
        dlg->reject();
    }
    auto dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tNew_child);
    EXPECT_TRUE(dlg->RB2->isChecked());
    EXPECT_EQ(dlg->SN1->ValeurI(), 70);
    EXPECT_FALSE(dlg->CB4->isChecked());
    // These fields must match the restored widgets straight after opening, without a click.
    EXPECT_EQ(dlg->ModePlacement, model::TPlacementNetlist::Pla2);
    EXPECT_FALSE(dlg->PlacerBordure);
    dlg->reject();
    // The tNew_pl mode ignores the states kept a moment ago: the width is back to 100, not 70.
    dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tNew_pl);
    EXPECT_TRUE(dlg->RB3->isChecked());
    EXPECT_EQ(dlg->SN1->ValeurI(), 100);
    EXPECT_TRUE(dlg->CB4->isChecked());
}

TEST_F(Dlg113, KeepingTheSchematicPositionsAsksForAnAutomaticSize) {
    auto dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tNew_child);
    // RB1 is chosen first so that the move to RB3 is seen to come from CB3 and not from the
    // initial state.
    dlg->RB1->setChecked(true);
    dlg->CB3->setChecked(true);
    EXPECT_TRUE(dlg->RB3->isChecked());
    EXPECT_FALSE(dlg->RB1->isEnabled());
    EXPECT_FALSE(dlg->RB2->isEnabled());
    EXPECT_TRUE(dlg->Reglages().CB3);
    // The update of a board names its files after the board.
    vd->FileName = tmp.Fichier("vardos/proj.kv5");
    dlg = Ouvrir(TFormatNet::callay, TModeTraitement::tAct);
    const std::string net = foundation::OptionDossierCourant().KV_RepNet;
    EXPECT_EQ(dlg->Edit1->text().toStdString(), net + "proj.cmp");
    EXPECT_EQ(dlg->Edit2->text().toStdString(), net + "proj.net");
    EXPECT_TRUE(dlg->CB10->isEnabled());
    EXPECT_FALSE(dlg->LNouveau->isEnabled());
}

TEST_F(Dlg113, QuitEndsTheDialogWithoutImporting) {
    auto dlg = Ouvrir(TFormatNet::traplh, TModeTraitement::tNew_child);
    int quitter = 0;
    // Rejected is also the result of a dialog that has not ended, so this counter is what proves
    // that the button was handled.
    dlg->Quitter = [&] { ++quitter; };
    // With a valid file entered, an import started by mistake would fill ListC.
    dlg->Edit1->setText(QString::fromStdString(netlist_test::Transfert()));
    QTest::mouseClick(dlg->BtnQuitter, Qt::LeftButton);
    EXPECT_EQ(quitter, 1);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(vd->ListC.Count(), 0);
}

} // namespace
