/*
 * Exercises the list grid on a small parts table: check-box columns, mouse and keyboard input,
 * copying, column widths, text checks, colours, the fixed title row and export. The tick states
 * live apart from the cell texts and only become "O" or "N" when the grid is copied or exported.
 * Row 0 holds the captions and is left out of ticking and counting. Arguments need care: the
 * grid's own methods take column then row, while the Qt methods take row then column.
 */
#include "foundation/ui/grid.h"

#include "foundation/spreadsheet/spreadsheet.h"
#include "platform/ini_file.h"
#include "platform/process.h"
#include "tests/support/ui/ui_util.h"

#include "tests/support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

// A grid of a list dialog: a title column, a check-box column "Vi." and two
// text columns.
class Grille : public ::testing::Test {
protected:
    // The natures of the columns are set before the tick states are initialised. The form is shown
    // and its events processed at the end because clicks and visualRect() need a finished layout.
    void SetUp() override {
        forme.setObjectName("Dlg140");
        grille = new TCAOGrid(&forme);
        grille->setObjectName("ST");
        grille->SetRowCount(4);
        grille->SetNombreColonne(4);
        grille->SetColonne(1, TNatureCol::ncBool);
        grille->SetColonne(3, TNatureCol::ncString_right);
        grille->InitBoolCell();
        const char* textes[4][4] = {{"Composant", "Vi.", "Valeur", "Prix"},
                                    {"R1", "", "10k", "0.25"},
                                    {"C2", "", "0603", "12"},
                                    {"U1", "", "LM317", ""}};
        // The table is indexed by row then column, whereas SetCells takes the column first.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                grille->SetCells(c, r, textes[r][c]);
        forme.resize(400, 200);
        grille->resize(400, 200);
        forme.show();
        QApplication::processEvents();
    }
    // Gives the centre of a cell in viewport coordinates, so the clicks that use it must be sent
    // to the viewport. The model index takes the row first, hence the swap.
    QPoint Centre(int col, int row) const {
        return grille->visualRect(grille->model()->index(row, col)).center();
    }

    QWidget forme;
    // Owned by the form through Qt's parent link, so the fixture never deletes it.
    TCAOGrid* grille = nullptr;
    test_support::DossierTemporaire dossier;
};

} // namespace

// The list holds one entry. Writes at 5 and -1 are dropped without making it grow, and reads
// outside it give false.
TEST(ListeBool, HorsLimites) {
    TListBoolCell l;
    l.Add(false);
    l.SetCell(0, true);
    l.SetCell(5, true);
    l.SetCell(-1, true);
    EXPECT_TRUE(l.GetCell(0));
    EXPECT_FALSE(l.GetCell(1));
    EXPECT_FALSE(l.GetCell(-1));
    EXPECT_EQ(l.Count(), 1);
}

TEST_F(Grille, ColonnesSansDescripteur) {
    struct Cas {
        int defautAlign;
        TNatureCol attendu;
    };
    // Column 7 is beyond the four columns of the grid, so its nature comes from the default
    // alignment: 2 gives right, 6 gives centre, and other values such as 0 or 3 give left.
    for (const Cas& c : {Cas{2, TNatureCol::ncString_right}, Cas{6, TNatureCol::ncString_center},
                         Cas{0, TNatureCol::ncString_left}, Cas{3, TNatureCol::ncString_left}}) {
        grille->DefautAlign = c.defautAlign;
        EXPECT_EQ(grille->Colonne(7), c.attendu) << c.defautAlign;
    }
    grille->SetColonne(7, TNatureCol::ncBool);
    // Setting a nature on a column that doesn't exist is ignored. Left is expected because the
    // last case of the loop left the default alignment at 3.
    EXPECT_EQ(grille->Colonne(7), TNatureCol::ncString_left);
    grille->SetBoolCells(7, 1, true);
    EXPECT_FALSE(grille->BoolCells(7, 1));
    // Outside check-box columns the states read false and writes are ignored.
    grille->SetBoolCells(2, 1, true);
    EXPECT_FALSE(grille->BoolCells(2, 1));
    EXPECT_EQ(grille->NbChecked(2), 0);
}

TEST_F(Grille, CasesACocherParClicEtTouche) {
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, Centre(1, 2));
    EXPECT_TRUE(grille->BoolCells(1, 2));
    // The active cell is stored as a point with the column in x and the row in y.
    EXPECT_EQ(grille->CaseActive, QPoint(1, 2));
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, Centre(1, 2));
    EXPECT_FALSE(grille->BoolCells(1, 2));
    // The header row of a check-box column toggles nothing.
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, Centre(1, 0));
    EXPECT_FALSE(grille->BoolCells(1, 0));
    EXPECT_EQ(grille->NbChecked(1), 0);

    // A key on a selected check box toggles it; arrows move.
    grille->setFocus();
    // Row first here. Making a cell current is enough to update CaseIsBool; no click is needed.
    grille->setCurrentCell(1, 1);
    EXPECT_TRUE(grille->CaseIsBool);
    QTest::keyClick(grille, Qt::Key_Space);
    EXPECT_TRUE(grille->BoolCells(1, 1));
    // An arrow only moves the current cell: the box reached in row 2 must stay clear, while a
    // letter typed there ticks it.
    QTest::keyClick(grille, Qt::Key_Down);
    EXPECT_EQ(grille->currentRow(), 2);
    EXPECT_FALSE(grille->BoolCells(1, 2));
    QTest::keyClick(grille, Qt::Key_X);
    EXPECT_TRUE(grille->BoolCells(1, 2));
    EXPECT_EQ(grille->NbChecked(1), 2);
    // On a text cell a key starts editing instead.
    grille->setCurrentCell(1, 2);
    QTest::keyClick(grille, Qt::Key_Right);
    EXPECT_FALSE(grille->CaseIsBool);
    QTest::keyClick(grille, Qt::Key_A);
    // Qt creates the cell editor as a child of the viewport, and only once editing has begun.
    auto* editeur = grille->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    EXPECT_TRUE(editeur->isVisible());
    QTest::keyClick(editeur, Qt::Key_B);
    // The key that opens the editor also goes into it and replaces the old text: the price "0.25"
    // gives way to "a", then "ab".
    EXPECT_EQ(editeur->text(), "ab");
}

TEST_F(Grille, ColonneEntiereEtSauvegarde) {
    // The first argument is the action, 0 to tick and 1 to clear; the second is the column. Three
    // boxes are ticked out of four rows, since the caption row is skipped.
    grille->CocherColonne(0, 1);
    EXPECT_EQ(grille->NbChecked(1), 3);
    EXPECT_FALSE(grille->BoolCells(1, 0));
    grille->CocherColonne(1, 1);
    EXPECT_EQ(grille->NbChecked(1), 0);
    grille->InitColonneBool(1, true);
    grille->SetBoolCells(1, 2, false);
    TListBoolCell liste;
    grille->SauverColonne(1, liste);
    // The saved list has one entry per row, caption row included, so its indexes match the grid's
    // rows. Entry 0 stays false even after the whole column was set to true.
    ASSERT_EQ(liste.Count(), 4);
    EXPECT_FALSE(liste.GetCell(0));
    EXPECT_TRUE(liste.GetCell(1));
    EXPECT_FALSE(liste.GetCell(2));
    EXPECT_TRUE(liste.GetCell(3));
}

TEST_F(Grille, CopieVersLeTableur) {
    grille->SetBoolCells(1, 1, true);
    grille->SetBoolCells(1, 3, true);
    grille->CopierVersTableur();
    // Every cell is followed by a tab, the last one too, and every row ends with a carriage return
    // alone. The empty price of U1 therefore shows as two tabs in a row.
    const std::string attendu = "Composant\tVi.\tValeur\tPrix\t\r"
                                "R1\tO\t10k\t0.25\t\r"
                                "C2\tN\t0603\t12\t\r"
                                "U1\tO\tLM317\t\t\r";
    EXPECT_EQ(grille->TexteTableur(), attendu);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), attendu);
    // The captions stay; the cells of the check-box column keep "O"/"N".
    EXPECT_EQ(grille->Cells(1, 0), "Vi.");
    EXPECT_EQ(grille->Cells(1, 2), "N");
}

TEST_F(Grille, LargeursDeColonnes) {
    // The section name joins the object names of the form and the grid, so renaming either one
    // would lose the saved widths.
    EXPECT_EQ(grille->NomSection(&forme), "Dlg140_ST");
    const std::string chemin = dossier.Fichier("korvalin_dlg.ini");
    for (int c = 0; c < 4; ++c)
        grille->SetColWidths(c, 70 + c);
    // No file, then a file without the section: the widths stay.
    grille->LireLargeurColonne(platform::IniFile(chemin), &forme);
    // Column 2 was set to 70 + 2, and reading a file that doesn't exist must leave that alone.
    EXPECT_EQ(grille->ColWidths(2), 72);
    {
        platform::IniFile ini(chemin);
        ini.WriteInteger("Autre", "x", 1);
        // The values reach the disk here; the next read opens the file afresh and would not see
        // them otherwise.
        ini.UpdateFile();
    }
    grille->LireLargeurColonne(platform::IniFile(chemin), &forme);
    EXPECT_EQ(grille->ColWidths(2), 72);

    platform::IniFile ini(chemin);
    grille->EcrireLargeurColonne(ini, &forme);
    // Removes one width from an otherwise complete section, to see what a single missing key
    // gives.
    ini.DeleteKey("Dlg140_ST", "cw3");
    ini.UpdateFile();
    EXPECT_EQ(platform::IniFile(chemin).ReadInteger("Dlg140_ST", "cw1", 0), 71);
    // Every width is first changed to 20, so the values found after reading can only come from the
    // file or the default.
    for (int c = 0; c < 4; ++c)
        grille->SetColWidths(c, 20);
    grille->LireLargeurColonne(platform::IniFile(chemin), &forme);
    EXPECT_EQ(grille->ColWidths(0), 70);
    EXPECT_EQ(grille->ColWidths(2), 72);
    EXPECT_EQ(grille->ColWidths(3), 50); // missing key
}

TEST_F(Grille, ControleDesTextes) {
    ui_test::EnregistreurMessages messages;
    EXPECT_TRUE(GrilleChampsValides(*grille));
    // Columns are walked first: the cell of column 2 row 3 comes before the
    // one of column 3 row 1.
    grille->SetCells(3, 1, "a·b");
    grille->SetCells(2, 3, "x¤y");
    // The same middle dot as above, written as its UTF-8 bytes, in the first caption. The walk
    // would meet this cell first, yet the message names another one: the caption row isn't
    // checked.
    grille->SetCells(0, 0, "R\xC2\xB7");
    EXPECT_FALSE(GrilleChampsValides(*grille));
    ASSERT_EQ(messages.messages.size(), 1u);
    // A cell is named by the caption of its column and the first cell of its row: column 2, row 3
    // gives "[Valeur,U1]".
    EXPECT_NE(messages.messages[0].Texte.find("[Valeur,U1]"), std::string::npos)
        << messages.messages[0].Texte;
}

TEST_F(Grille, CouleursDesCellules) {
    EXPECT_EQ(CouleurDegrade(0xC8C8C8, 0xFFFFFF, 0, 100), 0xC8C8C8);
    // Colours hold red in the low byte, so 0x0000FF is red. Halfway to white, green and blue reach
    // 127.5, rounded to 128.
    EXPECT_EQ(CouleurDegrade(0x0000FF, 0xFFFFFF, 50, 100), platform::RGB(255, 128, 128));
    EXPECT_EQ(CouleurDegrade(0x000000, 0x0000FF, 1, 2), platform::RGB(128, 0, 0));
    EXPECT_EQ(CouleurDegrade(0x000000, 0x000003, 1, 2), platform::RGB(2, 0, 0)); // 1.5 to even
    QImage image(10, 4, QImage::Format_RGB32);
    QPainter peintre(&image);
    // The position is divided by the full width: at x = 5 the grey is 255 * 5 / 10 = 127.5, so
    // 128, and at x = 9 it is 229.5, so 230. The end colour itself is never reached.
    Rect_Degrader(peintre, QRect(0, 0, 10, 4), 0x000000, 0xFFFFFF,
                  TGridGradationType::gtHorizontal);
    // Without a gradation the area is filled with the first colour, and the second one is ignored.
    Rect_Degrader(peintre, QRect(0, 2, 10, 2), 0x0000FF, 0, TGridGradationType::gtNone);
    peintre.end();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 1), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(9, 0), QColor(230, 230, 230));
    EXPECT_EQ(image.pixelColor(9, 3), QColor(255, 0, 0));

    // As drawn: the check-box cell pale pink, the fixed cells grey to white.
    grille->setCurrentCell(2, 2);
    const QImage vue = grille->viewport()->grab().toImage();
    const QRect caseCochee = grille->visualRect(grille->model()->index(1, 1));
    EXPECT_EQ(vue.pixelColor(caseCochee.left() + 1, caseCochee.top() + 1),
              QColor(0xFF, 0xED, 0xF4));
    const QRect fixe = grille->visualRect(grille->model()->index(2, 0));
    EXPECT_EQ(vue.pixelColor(fixe.left(), fixe.center().y()), QColor(0xC8, 0xC8, 0xC8));
    // The selected cell is told apart by the line near its bottom edge: red here, pale blue-grey
    // or other tints never being compared, only the exact colour of an unselected cell in the same
    // column.
    const QRect choisie = grille->visualRect(grille->model()->index(2, 2));
    EXPECT_EQ(vue.pixelColor(choisie.left(), choisie.bottom() - 1), QColor(255, 0, 0));
    const QRect autre = grille->visualRect(grille->model()->index(3, 2));
    EXPECT_EQ(vue.pixelColor(autre.left(), autre.bottom() - 1), QColor(0xFF, 0xDB, 0xA4));
    // The picture is saved only when this environment variable names a folder.
    if (const char* copie = std::getenv("KV_CAPTURES"))
        grille->grab().save(QString(copie) + "/grille.png");
}

// The title row stays in sight while the rows scroll under it.
TEST_F(Grille, LaLigneFixeResteVisible) {
    grille->SetRowCount(40);
    for (int r = 4; r < 40; ++r)
        grille->SetCells(0, r, "R" + std::to_string(r));
    // Until the vertical scroll bar has come, the cells' area keeps its width.
    for (int i = 0; i < 3 && !grille->verticalScrollBar()->isVisible(); ++i)
        QApplication::processEvents();
    // The bar narrows the viewport, so the width of the title row can only be compared once it is
    // visible.
    ASSERT_TRUE(grille->verticalScrollBar()->isVisible());
    QApplication::processEvents();
    const int h = grille->rowHeight(0);
    // The title row is a second table view laid over the top of the cells. Its geometry has to
    // match the viewport's width and the height of row 0.
    auto* fixes = grille->findChild<QTableView*>("LignesFixes");
    ASSERT_NE(fixes, nullptr);
    const QRect titre = fixes->geometry();
    EXPECT_EQ(titre, QRect(grille->viewport()->geometry().topLeft(),
                           QSize(grille->viewport()->width(), h)));
    const QImage enHaut = grille->grab().toImage().copy(titre);
    grille->verticalScrollBar()->setValue(grille->verticalScrollBar()->maximum());
    QApplication::processEvents();
    // Scrolled by more than one title height, row 0 would be out of sight without the overlay.
    ASSERT_GT(grille->verticalScrollBar()->value(), h);
    const QImage enBas = grille->grab().toImage().copy(titre);
    EXPECT_EQ(enHaut, enBas);
    // The rows below it did scroll.
    EXPECT_NE(grille->rowAt(h + 1), 1);

    // A column widened and the grid scrolled sideways: the title row follows.
    grille->SetColWidths(2, 300);
    QApplication::processEvents();
    grille->horizontalScrollBar()->setValue(100);
    QApplication::processEvents();
    EXPECT_EQ(fixes->columnWidth(2), 300);
    // The overlay scrolls by itself, so its column widths and its horizontal position both have to
    // follow the main grid.
    EXPECT_EQ(fixes->horizontalScrollBar()->value(), 100);
}

TEST_F(Grille, FeuilleEtExport) {
    grille->SetBoolCells(1, 2, true);
    TClasseur classeur;
    const TFeuille& f = AjouterFeuilleGrille(classeur, *grille, false);
    ASSERT_EQ(f.Lignes.size(), 4u);
    EXPECT_EQ(f.Lignes[0][1].Texte, "Vi.");
    EXPECT_EQ(f.Lignes[1][1].Texte, "N");
    EXPECT_EQ(f.Lignes[2][1].Texte, "O");
    // "0603" is a component size: as a number it would lose its leading zero, so it stays text.
    // "12" becomes an integer and "0.25" a real.
    EXPECT_EQ(f.Lignes[2][2].Type, TTypeCellule::Texte); // "0603"
    EXPECT_EQ(f.Lignes[2][3].Type, TTypeCellule::Entier);
    EXPECT_EQ(f.Lignes[1][3].Type, TTypeCellule::Reel);

    // This file is never created. Only its path matters: the dialog opens in its folder and
    // proposes its name with the extension changed to xlsx.
    const std::string carte = dossier.Fichier("carte.kv5");
    std::string dossierPropose, nomPropose;
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        dossierPropose = d->directory().absolutePath().toStdString();
        auto* nom = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nom, nullptr);
        nomPropose = nom->text().toStdString();
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(ExporterGrilleXLS(*grille, carte));
    EXPECT_EQ(nomPropose, "carte.xlsx");
    EXPECT_EQ(fs::path(dossierPropose), dossier.Chemin());
    ASSERT_TRUE(fs::is_regular_file(dossier.Chemin() / "carte.xlsx"));
    const auto r = test_support::Lancer(
        "unzip", {"-p", dossier.Fichier("carte.xlsx"), "xl/worksheets/sheet1.xml"});
    // Sheet cells count from A1, so column 2, row 2 is C3. It refers to a shared string, while D3
    // holds 12 directly as a number.
    EXPECT_NE(r.Sortie.find("<c r=\"C3\" t=\"s\">"), std::string::npos);
    EXPECT_NE(r.Sortie.find("<c r=\"D3\" s=\"1\"><v>12</v></c>"), std::string::npos);

    // Cancelled: nothing written.
    ui_test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(ExporterGrilleXLS(*grille, ""));
}
