/*
 * Has TDlg109 derive two boards, named after "épargne" and "encre", from a sample board, and
 * checks the files written, the refusals and the warnings. Ouvrir fills and saves the sample
 * board, then opens the dialog on it; each call to Generer writes one board and announces it
 * through the OuvrirVardo callback. The list ouverts therefore starts with the source board and
 * grows by one for each board made.
 */
#include "board/dialogs/mask_paste_dialog.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "platform/file_bytes.h"
#include "tests/support/derived_board.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace dialogs_test;
using dialogs::TDlg109;
using dialogs::TGenreDerive;
using test_support::RemplirVardoDerive;
using test_support::UnePastille;
using ui_test::EnregistreurMessages;

class Dlg109 : public FixtureDialogues {
protected:
    model::TVardo vd{model::TCVis{}};
    std::vector<std::string> ouverts;
    // The board is named and saved before the dialog is built, because the proposed file names
    // come from it: carte.kv5 gives carte_épargne.kv5. Components a test added to vd beforehand
    // stay in it.
    std::unique_ptr<TDlg109> Ouvrir() {
        RemplirVardoDerive(vd);
        vd.FileName = tmp.Fichier("carte.kv5");
        vd.EcrireFichier();
        ouverts = {vd.FileName};
        auto dlg = std::make_unique<TDlg109>(vd);
        // Both callbacks work on the fixture's list: opening a board only notes its path, and no
        // window is created.
        dlg->VardosOuverts = [this] { return ouverts; };
        dlg->OuvrirVardo = [this](const std::string& f) { ouverts.push_back(f); };
        dlg->show();
        return dlg;
    }
};

TEST_F(Dlg109, BothBoardsAreWrittenBesideTheBoardOpenedAndReadBack) {
    auto dlg = Ouvrir();
    EXPECT_EQ(dlg->Edit10->text().toStdString(), "carte_épargne.kv5");
    EXPECT_EQ(dlg->Edit110->text().toStdString(), "carte_encre.kv5");
    EnregistreurMessages messages;
    ASSERT_TRUE(dlg->Generer(TGenreDerive::Vernis));
    ASSERT_TRUE(dlg->Generer(TGenreDerive::Encre));
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(ouverts.size(), 3u);
    for (const char* nom : {"carte_épargne.kv5", "carte_encre.kv5"}) {
        // Read into a new board, so that the checks bear on the file and not on what is in memory.
        // The result has components but no track segments.
        model::TVardo relu{model::TCVis{}};
        relu.FileName = tmp.Fichier(nom);
        ASSERT_NO_THROW(relu.LireFichier()) << nom;
        EXPECT_GT(relu.ListC.Count(), 0) << nom;
        EXPECT_EQ(relu.ListS.Count(), 0) << nom;
    }
}

TEST_F(Dlg109, TheBoardsOwnFileAndAnExistingFileAnsweredNoAreLeftAlone) {
    auto dlg = Ouvrir();
    const std::string avant = platform::LireOctetsFichier(vd.FileName);
    dlg->Edit10->setText("carte.kv5");
    {
        // The answer is yes on purpose: even so, the board's own file may not be overwritten.
        EnregistreurMessages messages(foundation::TReponseMessage::Oui);
        EXPECT_FALSE(dlg->Generer(TGenreDerive::Vernis));
        ASSERT_EQ(messages.messages.size(), 1u);
    }
    EXPECT_EQ(platform::LireOctetsFichier(vd.FileName), avant);
    const std::string existant = tmp.Fichier("carte_encre.kv5");
    platform::EcrireOctetsFichier(existant, "x");
    {
        EnregistreurMessages messages(foundation::TReponseMessage::Non);
        EXPECT_FALSE(dlg->Generer(TGenreDerive::Encre));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].Type, foundation::TTypeMessage::Confirmation);
    }
    EXPECT_EQ(platform::LireOctetsFichier(existant), "x");
    // Only the source board is listed, so a refused generation opens nothing.
    EXPECT_EQ(ouverts.size(), 1u);
}

TEST_F(Dlg109, ABoardNeverSavedHasNoFolderToWriteInto) {
    auto dlg = Ouvrir();
    // Cleared after the dialog has proposed its file names, so only the folder is lacking.
    vd.FileName.clear();
    EnregistreurMessages messages;
    EXPECT_FALSE(dlg->Generer(TGenreDerive::Vernis));
    ASSERT_EQ(messages.messages.size(), 1u);
    // With an explicit folder the same board can be written, under the name proposed earlier.
    dlg->RB320->setChecked(true);
    dlg->Edit320->setText(QString::fromStdString(tmp.Fichier("")));
    EXPECT_TRUE(dlg->Generer(TGenreDerive::Vernis));
    EXPECT_TRUE(fs::exists(tmp.Fichier("carte_épargne.kv5")));
}

// A 0402 pad of 0.5 x 0.6 mm has nothing left after the default 0.3 mm
// reduction: the paste board is made, and the user is told which pads vanished.
TEST_F(Dlg109, PadsThePasteReductionMakesVanishAreListed) {
    for (int numero : {1, 2}) {
        auto c = UnePastille(model::kSetCu, 50, 0, {4000 + 100 * numero, 1000}, false);
        // Sizes are in hundredths of a millimetre. Taking 0.3 mm off each side leaves 0.5 - 0.6 =
        // -0.1 mm one way and 0.6 - 0.6 = 0 the other.
        c->GetPastille(0)->DimCu = c->GetPastille(0)->DimCo = {50, 60, model::TForme::fRect};
        c->GetPastille(0)->Numero = numero;
        c->Champ[1].Text = "C" + std::to_string(numero);
        vd.ListC.AddNewComposant(std::move(c));
    }
    auto dlg = Ouvrir();
    EnregistreurMessages messages;
    ASSERT_TRUE(dlg->Generer(TGenreDerive::Vernis));
    // The reduction concerns the paste alone, so the first board raises no warning.
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_TRUE(dlg->Generer(TGenreDerive::Encre));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Pastilles sans encre, leur taille étant inférieure à la réduction ( 2 ):\r"
              "C1: Pastille 1\rC2: Pastille 2");
    // The warning does not stop the work: the paste board is opened like the first, which makes
    // three with the source.
    EXPECT_EQ(ouverts.size(), 3u);
}

} // namespace
