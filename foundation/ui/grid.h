// The string grid of the list dialogs: a kind per column (text aligned left,
// centre or right, no text, or check boxes toggled by a click or a key),
// cells painted with a horizontal colour gradient, column widths kept in a
// settings file, the grid copied to the clipboard as tab-separated text,
// the check of its user texts, and its export as a worksheet.
//
// Like the string grids it stands for, the grid holds its caption row and
// title column as ordinary cells: row 0 and column 0 are the fixed cells
// (FixedRows and FixedCols), cells are read and written as Cells(col, row).
#pragma once

#include "foundation/spreadsheet/spreadsheet.h"
#include "platform/graphics_types.h"

#include <QPixmap>
#include <QPoint>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace platform {
class IniFile;
}

namespace foundation {

enum class TNatureCol { ncString_left, ncString_center, ncString_right, ncBool, ncNone };
enum class TGridGradationType { gtNone, gtHorizontal, gtVertical };

struct TColonne {
    TNatureCol NatureCol = TNatureCol::ncString_left;
};

struct TBoolCell {
    bool BoolCell = false;
};

// One state per row.
class TListBoolCell {
public:
    // False beyond the end.
    bool GetCell(int Index) const;
    // Ignored beyond the end.
    void SetCell(int Index, bool AValue);
    void Add(bool valeur) { cellules_.push_back({valeur}); }
    int Count() const { return static_cast<int>(cellules_.size()); }
    void Clear() { cellules_.clear(); }

private:
    std::vector<TBoolCell> cellules_;
};

// Colours of the cells ($BBGGRR words).
inline constexpr platform::TColor kCouleurCaseACocher = 0xF4EDFF;
inline constexpr platform::TColor kCouleurFixeDebut = 0xC8C8C8;
inline constexpr platform::TColor kCouleurSelectionDebut = 0x0000FF;
inline constexpr platform::TColor kCouleurCelluleDebut = 0xA4DBFF;
inline constexpr platform::TColor kCouleurCelluleFin = 0xF0FBFF;

class TCAOGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TCAOGrid(QWidget* parent = nullptr);
    ~TCAOGrid() override;

    // Alignment of the columns without descriptor: 2 right, 6 centre, else left.
    int DefautAlign = 0;

    // --- The string grid
    int ColCount() const { return columnCount(); }
    void SetColCount(int n);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int n);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int n);
    void SetFixedCols(int n);
    std::string Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& texte);
    int ColWidths(int ACol) const { return columnWidth(ACol); }
    void SetColWidths(int ACol, int largeur) { setColumnWidth(ACol, largeur); }

    // --- Column kinds and check boxes
    // Sets the column count and one left-aligned text descriptor per column.
    void SetNombreColonne(int n);
    TNatureCol Colonne(int Index) const;
    void SetColonne(int Index, TNatureCol nature);
    // One false state per row (header row included) for each check-box column.
    void InitBoolCell();
    bool BoolCells(int IndexX, int IndexY) const;
    void SetBoolCells(int IndexX, int IndexY, bool valeur);
    void InitColonneBool(int AIndexCol, bool ABool);
    // AButton 0 (left button): every row from 1 on ticked; 1 (right): cleared.
    void CocherColonne(int AButton, int AColonne);
    int NbChecked(int AIndexCol) const;
    void SauverColonne(int AColonne, TListBoolCell& AListBoolCell) const;
    void RepaintCell(int ACol, int ARow);

    // --- Column widths in a settings file
    // The section: the owner's name + "_" + the grid's name.
    std::string NomSection(const QObject* AComponent) const;
    void EcrireLargeurColonne(platform::IniFile& AIniFile, const QObject* AComponent) const;
    // Only when the file and the section exist; a missing key gives 50.
    void LireLargeurColonne(const platform::IniFile& AIniFile, const QObject* AComponent);

    // --- Clipboard
    // Writes "O" or "N" into the cells of the check-box columns (from row 1
    // on), then puts TexteTableur on the clipboard.
    void CopierVersTableur();
    // Each cell followed by a tab, each row ended by a carriage return.
    std::string TexteTableur() const;

    // The last cell selected or clicked, and whether the selected cell is a
    // check box.
    QPoint CaseActive;
    bool CaseIsBool = false;

    // The ticked and empty box pictures.
    const QPixmap& BMP_Check_T() const { return checkT_; }
    const QPixmap& BMP_Check_F() const { return checkF_; }

    // Paints one cell as the grid does (used by the grid's delegate).
    void DessinerCellule(QPainter& painter, const QRect& rect, int col, int row,
                         bool selectionnee) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;

private:
    QTableWidgetItem* Item(int col, int row);
    // A click on a check box ticks or clears it; true when it was one.
    bool CliquerCase(const QModelIndex& index);
    // The fixed rows drawn over the top of the grid, so they stay in sight
    // while the rest scrolls.
    void PlacerLignesFixes();
    void MasquerLignesNonFixes();
    void AppliquerDrapeaux(int col, int row);
    void AppliquerDrapeauxTous();
    bool EstCaseACocher(int col, int row) const;
    void Basculer(int col, int row);

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    QTableView* lignesFixes_ = nullptr;
    std::vector<TColonne> colonnes_;
    // Parallel to colonnes_: a state list for check-box columns, none otherwise.
    std::vector<std::unique_ptr<TListBoolCell>> boolColonnes_;
    QPixmap checkT_;
    QPixmap checkF_;
};

// Fills the rectangle with a gradient from the start to the end colour, one
// colour per column (horizontal) or row (vertical); gtNone fills it with the
// start colour.
void Rect_Degrader(QPainter& ACanvas, const QRect& ARect, platform::TColor AStartColor,
                   platform::TColor AEndColor, TGridGradationType type);
// The colour at position p of a gradient of length L.
platform::TColor CouleurDegrade(platform::TColor debut, platform::TColor fin, int p, int L);

// Checks every data cell (column 1 on, then row 1 on) with TexteChampValide;
// the first bad one is reported with its position "[column title,row title]".
bool GrilleChampsValides(const TCAOGrid& grid);

// A worksheet copying the grid: row 0 as it stands, check boxes as "O"/"N",
// other cells through the cell rule.
TFeuille& AjouterFeuilleGrille(TClasseur& classeur, const TCAOGrid& grid, bool toutEnTexte);

// Asks for the workbook's name (the given file's name with ".xlsx" in its
// folder, or "Tableau exporté.xlsx" in the family documents folder) and
// writes the grid there with typed cells. False when cancelled or when the
// file could not be written (the user was told).
bool ExporterGrilleXLS(TCAOGrid& grid, const std::string& fichier);

} // namespace foundation
