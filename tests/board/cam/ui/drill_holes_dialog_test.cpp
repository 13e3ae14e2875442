// The drill holes dialog driven as a user does: resizing and unifying the
// holes with the list of pads left too small, the pad shapes of the chosen
// components, and the PDF chart as the poppler tools read it.
#include "board/cam/ui/drill_holes_dialog.h"
#include "cam_dialogs_fixture.h"
#include "foundation/ui/choice_controls.h"
#include "foundation/ui/number_entry.h"
#include "model/sheet.h"
#include "tests/support/drill_test_board.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <locale>
#include <sstream>

namespace {

using namespace cam_ui_test;
using cam::TDlg123;
using foundation::TReponseMessage;
using ui_test::EnregistreurMessages;

// Opens the drill holes dialog on a board of three pads, works its controls, and checks the result
// in the pads, the journal page and the PDF chart. Each test opens its own dialog over the
// fixture's board, which the dialog changes in place, so the pad pointers filled by SetUp show the
// outcome directly. Recorders and file answers have to exist before the click that needs them,
// because the tests read the outcome right after it. Board lengths are hundredths of a millimetre,
// while the number entries take millimetres.
class Dlg123 : public FixtureFAO {
protected:
    std::unique_ptr<model::TVardo> vd = drill_test::VardoVide();
    model::TPastille *p03 = nullptr, *p08 = nullptr, *p12 = nullptr;
    void SetUp() override {
        FixtureFAO::SetUp();
        vd->FileName = tmp.Fichier("cartes/essai.kv5");
        // 300 x 200 mm, the size the chart test expects of the PDF's first page.
        vd->Dive.Feuille->DimPage = {30000, 20000};
        model::TComposant* u1 = drill_test::Composant(*vd, "U1");
        p03 = drill_test::Pastille(u1, {3000, 3000}, 1, 30);
        p08 = drill_test::Pastille(u1, {10000, 5000}, 2, 80);
        model::TComposant* r1 = drill_test::Composant(*vd, "R1");
        p12 = drill_test::Pastille(r1, {20000, 15000}, 1, 120);
    }
    // Shown with show() and not exec(), so the test keeps control and can click, then read
    // result() or isVisible() while the dialog still exists.
    std::unique_ptr<TDlg123> Ouvrir() {
        auto dlg = std::make_unique<TDlg123>(*vd);
        dlg->show();
        return dlg;
    }
};

TEST_F(Dlg123, ReduireSousZeroDonneZero) {
    auto dlg = Ouvrir();
    dlg->CBU->setChecked(true);
    dlg->RBU2->setChecked(true);
    // A change of -50 applied to each hole: 80 gives 30 and 120 gives 70, but 30 would give -20
    // and is held at 0 in both L and H.
    dlg->SNU2->SetValeurR(-0.5);
    EnregistreurMessages messages(TReponseMessage::Oui);
    QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Unifier les trous de perçage ?");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(p03->DimTP.L, 0);
    EXPECT_EQ(p03->DimTP.H, 0);
    EXPECT_EQ(p08->DimTP.L, 30);
    EXPECT_EQ(p12->DimTP.L, 70);
}

TEST_F(Dlg123, UnTrouUnifiePlusLargeQueDesPastillesLesListe) {
    auto dlg = Ouvrir();
    dlg->CBU->setChecked(true);
    // One diameter for all the holes, 200, against lands of 130, 180 and 220: only the two pads of
    // U1 end up with a hole wider than their land.
    dlg->SN1->SetValeurR(2.0); // lands are hole + 1 mm: 1.3, 1.8 and 2.2 mm
    {
        // No: the dialog stays, nothing changes.
        EnregistreurMessages non(TReponseMessage::Non);
        QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(p08->DimTP.L, 80);
    }
    // Created after the block above has destroyed the recorder that answered No, so the second
    // click gets Yes.
    EnregistreurMessages oui(TReponseMessage::Oui);
    QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(p12->DimTP.L, 200);
    ASSERT_EQ(dlg->PastillesSignalees.size(), 2u);
    // Only the start of each entry is compared. The entries follow the pad order within U1.
    EXPECT_EQ(dlg->PastillesSignalees[0].rfind("Pastille 1 de U1 ( ", 0), 0u);
    EXPECT_EQ(dlg->PastillesSignalees[1].rfind("Pastille 2 de U1 ( ", 0), 0u);
    std::string page;
    for (const std::string& l : journal->Lignes())
        page += l;
    // The journal page is HTML, so the accent and the > sign are looked for as entities.
    EXPECT_NE(page.find("Avertissement: Trou de per&ccedil;age &gt; Taille: "), std::string::npos)
        << page;
}

TEST_F(Dlg123, ModifierLesPastillesDesComposantsCoches) {
    auto dlg = Ouvrir();
    // The list in name order.
    ASSERT_EQ(dlg->CLB->count(), 2);
    // R1 was added second, hence GetComposant(1), yet it comes first in the sorted list.
    EXPECT_EQ(dlg->CLB->item(0)->text().toStdString(),
              "R1 - " + vd->ListC.GetComposant(1)->Champ[2].Text);
    // Keeps the messages of all the clicks below. Contient searches the whole list, which works
    // because each expected text is different.
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->SBForme, Qt::LeftButton);
    EXPECT_TRUE(Contient(messages.messages, "Aucun coté sélectionné."));
    dlg->CBCu->setChecked(true);
    QTest::mouseClick(dlg->Button2, Qt::LeftButton);
    QTest::mouseClick(dlg->SBForme, Qt::LeftButton);
    EXPECT_TRUE(Contient(messages.messages, "Aucun composant sélectionné."));
    dlg->CBTP->setChecked(true);
    dlg->CBoxFi->setCurrentIndex(8);
    dlg->CLB->SetChecked(0, true);
    QTest::mouseClick(dlg->SBForme, Qt::LeftButton);
    EXPECT_TRUE(Contient(messages.messages, "seules les 7 premières formes"));
    // The refused shape leaves the land at its first size, hole 120 + 100.
    EXPECT_EQ(p12->DimCu.L, 220);

    dlg->CBTP->setChecked(false);
    dlg->CBoxFi->setCurrentIndex(3); // square
    dlg->SNFi1->SetValeurR(2.5);
    // Starts after the refused attempts, so the count covers the successful click alone.
    int redessins = 0;
    dlg->Redessiner = [&] { ++redessins; };
    QTest::mouseClick(dlg->SBForme, Qt::LeftButton);
    EXPECT_EQ(redessins, 1);
    EXPECT_EQ(p12->DimCu.Forme, model::TForme::fCarre);
    EXPECT_EQ(p12->DimCu.L, 250);
    EXPECT_EQ(p12->DimCo.L, 220); // the component side was not chosen
    EXPECT_EQ(p08->DimCu.L, 180); // U1 was not checked
}

using Dlg123Externe = Dlg123;

TEST_F(Dlg123Externe, CartePdfIndividuelle) {
    auto dlg = Ouvrir();
    dlg->RBI->setChecked(true);
    dlg->CBO4->setChecked(false);
    const std::string pdf = tmp.Fichier("cartes/carte.pdf");
    {
        ReponsesFichiers r({pdf});
        QTest::mouseClick(dlg->SB1, Qt::LeftButton);
        // The single answer has been used, so Proposes holds an entry for the at(0) that follows.
        ASSERT_EQ(r.Restantes(), 0);
        EXPECT_EQ(r.Proposes.at(0), usinage + "essai.pdf");
    }
    ASSERT_TRUE(fs::is_regular_file(pdf));
    // Giving a page range makes pdfinfo print a size line for each page, with the fixed spacing
    // matched below.
    const std::string info = test_support::SortieDe("pdfinfo", {"-f", "1", "-l", "2", pdf});
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  850 x 567 pts"), std::string::npos) << info;

    // 254 dots per inch is 10 pixels per millimetre, and -singlefile keeps the page number out of
    // the name, giving page.pgm.
    test_support::SortieDe("pdftoppm", {"-r", "254", "-gray", "-f", "1", "-l", "1", "-singlefile",
                                        pdf, tmp.Fichier("page")});
    const std::string t = test_support::LireFichier(tmp.Fichier("page.pgm"));
    std::istringstream in(t);
    in.imbue(std::locale::classic()); // "3000", not the user's digit grouping
    std::string magie;
    int l = 0, h = 0, max = 0;
    in >> magie >> l >> h >> max;
    // Skips the one whitespace byte between the header and the pixels. Without it the pixel data
    // would start one byte early and the size check would fail.
    in.get();
    const std::string octets = t.substr(static_cast<size_t>(in.tellg()));
    ASSERT_EQ(octets.size(), static_cast<size_t>(l) * static_cast<size_t>(h));
    // True if some pixel in the square of side 2d + 1 around (x, y) is darker than mid-grey. The
    // square must lie inside the page, as the indices are not checked.
    auto sombrePres = [&](int x, int y, int d) {
        for (int j = y - d; j <= y + d; ++j)
            for (int i = x - d; i <= x + d; ++i)
                if (static_cast<unsigned char>(octets[static_cast<size_t>(j * l + i)]) < 128)
                    return true;
        return false;
    };
    // The 0.8 mm hole at (960, 460) px: a circle of radius 7.5 px (digit 0),
    // and inside it a triangle of radius 3.75 px pointing left (digit 8):
    // its tip at 3.75 px left of the centre, its upright side 1.9 px right.
    const int x = 960, y = 460;
    EXPECT_TRUE(sombrePres(x + 7, y, 1));
    EXPECT_TRUE(sombrePres(x, y - 7, 1));
    EXPECT_TRUE(sombrePres(x - 4, y, 1));
    EXPECT_TRUE(sombrePres(x + 2, y + 2, 1));
    // This pixel is about 6.7 px from the centre, between the triangle and the circle. The
    // distance is 0 because a wider square would touch the circle.
    EXPECT_FALSE(sombrePres(x - 6, y + 3, 0));
}

} // namespace
