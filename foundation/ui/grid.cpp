/*
 * Keeps text in the table's items, the kind of each column in descriptors and ticks in one list
 * per check-box column, then paints the cells through a delegate that calls back into
 * DessinerCellule. A second view on the same model and selection lies over the top of the grid to
 * hold the fixed rows, so changes of width, height, scroll position and row count are passed on to
 * it. Clicks and keys on check boxes both end in Basculer, which flips the state and repaints. Set
 * up in this order: SetNombreColonne, SetRowCount, SetColonne, then InitBoolCell, because ticks
 * are stored only in the lists that last call creates. The free functions at the end draw
 * gradients, check texts and copy the grid into a workbook.
 */
#include "foundation/ui/grid.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "platform/ini_file.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <filesystem>

namespace foundation {

namespace {

// Unpacks the channels one by one: a TColor holds blue in its high byte and red in its low byte,
// so handing the word to QColor as it is would swap the two.
QColor Couleur(platform::TColor c) {
    return QColor(platform::RougeDe(c), platform::VertDe(c), platform::BleuDe(c));
}

QPixmap ImageCase(bool cochee) {
    QPixmap p(13, 13);
    p.fill(Qt::white);
    QPainter peintre(&p);
    peintre.setPen(QColor(0x40, 0x40, 0x40));
    // A one-pixel pen draws a rectangle of width 12 over pixels 0 to 12, which is exactly the edge
    // of the 13-pixel picture.
    peintre.drawRect(0, 0, 12, 12);
    if (cochee) {
        QPen pen(Qt::black);
        pen.setWidth(2);
        peintre.setPen(pen);
        peintre.drawLine(3, 6, 5, 9);
        peintre.drawLine(5, 9, 10, 3);
    }
    return p;
}

// Both the grid and the view of its fixed rows get a delegate of this class, so a cell looks the
// same in either. The grid is also the Qt parent, which deletes the delegate and keeps grille_
// valid for as long as it lives.
class TDelegueGrille : public QStyledItemDelegate {
public:
    explicit TDelegueGrille(TCAOGrid* grille) : QStyledItemDelegate(grille), grille_(grille) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // DessinerCellule changes the font and the pen; saving and restoring keeps that from
        // leaking into the next cell painted.
        painter->save();
        // Qt indexes go row then column, while the grid's own methods take the column first.
        grille_->DessinerCellule(*painter, option.rect, index.column(), index.row(),
                                 (option.state & QStyle::State_Selected) != 0);
        painter->restore();
    }

private:
    TCAOGrid* grille_;
};

bool EstFleche(int touche) {
    return touche == Qt::Key_Left || touche == Qt::Key_Right || touche == Qt::Key_Up ||
           touche == Qt::Key_Down;
}

// Pressing a modifier alone sends its own key event; without this test, Shift or Ctrl would
// already toggle a check box.
bool EstModificateur(int touche) {
    return touche == Qt::Key_Shift || touche == Qt::Key_Control || touche == Qt::Key_Alt ||
           touche == Qt::Key_Meta || touche == Qt::Key_AltGr;
}

} // namespace

// --- TListBoolCell -----------------------------------------------------------

bool TListBoolCell::GetCell(int Index) const {
    // Count() is the number of rows when the list was filled, so a row added to the grid later
    // reads as false here and ignores writes.
    if (Index < 0 || Index >= Count())
        return false;
    return cellules_[static_cast<std::size_t>(Index)].BoolCell;
}

void TListBoolCell::SetCell(int Index, bool AValue) {
    if (Index < 0 || Index >= Count())
        return;
    cellules_[static_cast<std::size_t>(Index)].BoolCell = AValue;
}

// --- TCAOGrid ----------------------------------------------------------------

TCAOGrid::TCAOGrid(QWidget* parent)
    : QTableWidget(parent), checkT_(ImageCase(true)), checkF_(ImageCase(false)) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setDefaultSectionSize(24);
    // Replaces the standard painting; item texts reach the screen only through DessinerCellule.
    setItemDelegate(new TDelegueGrille(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The fixed rows: a view of the same cells, over the top of the grid.
    lignesFixes_ = new QTableView(this);
    lignesFixes_->setObjectName("LignesFixes");
    // The model must be set before the selection model: setModel gives the view a new selection
    // model of its own, which the next line replaces with the grid's.
    lignesFixes_->setModel(model());
    lignesFixes_->setSelectionModel(selectionModel());
    lignesFixes_->setItemDelegate(new TDelegueGrille(this));
    lignesFixes_->horizontalHeader()->hide();
    lignesFixes_->verticalHeader()->hide();
    lignesFixes_->setFrameShape(QFrame::NoFrame);
    // The overlay takes no focus, opens no editor and shows no scroll bars, so keyboard input,
    // editing and scrolling stay with the grid underneath.
    lignesFixes_->setFocusPolicy(Qt::NoFocus);
    lignesFixes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lignesFixes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lignesFixes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lignesFixes_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lignesFixes_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lignesFixes_->viewport()->installEventFilter(this);
    viewport()->installEventFilter(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, lignesFixes_->horizontalScrollBar(),
            &QScrollBar::setValue);
    // A scroll bar clamps its value to its range. If the grid scrolled before the overlay's range
    // had grown, the overlay would stay short of it, so the position is applied again whenever the
    // range changes.
    connect(lignesFixes_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        lignesFixes_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int largeur) { lignesFixes_->setColumnWidth(col, largeur); });
    // A row height also decides how tall the overlay must be, so the overlay is placed again as
    // well as resized row by row.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int h) {
        lignesFixes_->setRowHeight(row, h);
        PlacerLignesFixes();
    });
    // The overlay shows newly inserted rows by default; those below the fixed ones must be hidden
    // again.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { MasquerLignesNonFixes(); });
    // New columns start in the overlay with its own default width, so all widths are copied from
    // the grid.
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] {
        for (int c = 0; c < columnCount(); ++c)
            lignesFixes_->setColumnWidth(c, columnWidth(c));
    });

    // Done after the connections, so that the first rows and columns already go through the
    // handlers above.
    SetColCount(5);
    SetRowCount(5);
}

TCAOGrid::~TCAOGrid() = default;

// Row r stays visible in the overlay only while r < fixedRows_; with one fixed row, row 0 is shown
// and rows 1 and up are hidden. Must run after each change of fixedRows_ or of the row count.
void TCAOGrid::MasquerLignesNonFixes() {
    for (int r = 0; r < rowCount(); ++r)
        lignesFixes_->setRowHidden(r, r >= fixedRows_);
    PlacerLignesFixes();
}

// Lays the overlay on the top of the cells' area, as tall as the fixed rows together: one fixed
// row of 24 pixels gives a 24-pixel strip. The height never exceeds the viewport, and with no
// fixed rows the overlay is hidden.
void TCAOGrid::PlacerLignesFixes() {
    int hauteur = 0;
    for (int r = 0; r < std::min(fixedRows_, rowCount()); ++r)
        hauteur += rowHeight(r);
    // The overlay is a child of the grid, not of the viewport, so it needs the viewport's position
    // in the grid's coordinates.
    const QRect v = viewport()->geometry();
    lignesFixes_->setGeometry(v.x(), v.y(), v.width(), std::min(hauteur, v.height()));
    lignesFixes_->setVisible(hauteur > 0);
    lignesFixes_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

void TCAOGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    PlacerLignesFixes();
}

void TCAOGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    // Qt can call this while the constructor is still setting up the headers and scroll modes,
    // before the overlay exists.
    if (lignesFixes_ != nullptr)
        PlacerLignesFixes();
}

bool TCAOGrid::eventFilter(QObject* objet, QEvent* event) {
    // The scroll bars coming and going resize the cells' area.
    if (lignesFixes_ != nullptr && objet == viewport() && event->type() == QEvent::Resize)
        PlacerLignesFixes();
    if (lignesFixes_ != nullptr && objet == lignesFixes_->viewport() &&
        event->type() == QEvent::MouseButtonPress) {
        const auto* souris = static_cast<QMouseEvent*>(event);
        if (CliquerCase(lignesFixes_->indexAt(souris->position().toPoint())))
            return true;
    }
    return QTableWidget::eventFilter(objet, event);
}

// A negative count is taken as 0. The column descriptors and the tick lists are left alone;
// SetNombreColonne is the call that resets them too.
void TCAOGrid::SetColCount(int n) {
    setColumnCount(std::max(0, n));
    AppliquerDrapeauxTous();
}

void TCAOGrid::SetRowCount(int n) {
    setRowCount(std::max(0, n));
    AppliquerDrapeauxTous();
    MasquerLignesNonFixes();
}

void TCAOGrid::SetFixedRows(int n) {
    // The new count must be stored first, since both the cell flags and the hidden rows are worked
    // out from it.
    fixedRows_ = std::max(0, n);
    AppliquerDrapeauxTous();
    MasquerLignesNonFixes();
}

void TCAOGrid::SetFixedCols(int n) {
    fixedCols_ = std::max(0, n);
    AppliquerDrapeauxTous();
}

// Creates the cell's item on first use. Does not check the bounds itself; SetCells does so before
// calling.
QTableWidgetItem* TCAOGrid::Item(int col, int row) {
    QTableWidgetItem* i = item(row, col);
    if (i == nullptr) {
        i = new QTableWidgetItem();
        // The item has to be in the table before its flags are set, because AppliquerDrapeaux
        // looks it up there and does nothing when it finds none.
        setItem(row, col, i);
        AppliquerDrapeaux(col, row);
    }
    return i;
}

// The fixed cells of a check-box column are not boxes: they keep showing their title as text.
bool TCAOGrid::EstCaseACocher(int col, int row) const {
    return row >= fixedRows_ && col >= fixedCols_ && Colonne(col) == TNatureCol::ncBool;
}

void TCAOGrid::AppliquerDrapeaux(int col, int row) {
    QTableWidgetItem* i = item(row, col);
    if (i == nullptr)
        return;
    // Fixed cells are enabled only, so they can be neither selected nor edited. Check boxes can be
    // selected but not edited, otherwise a key or a double click would open a text editor over the
    // box.
    Qt::ItemFlags d = Qt::ItemIsEnabled;
    if (row >= fixedRows_ && col >= fixedCols_) {
        d |= Qt::ItemIsSelectable;
        if (!EstCaseACocher(col, row))
            d |= Qt::ItemIsEditable;
    }
    i->setFlags(d);
}

void TCAOGrid::AppliquerDrapeauxTous() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            AppliquerDrapeaux(c, r);
}

// Reading is lenient where writing is not: a cell without an item, or one outside the grid, gives
// an empty text, whereas SetCells throws EIndexListe outside the grid.
std::string TCAOGrid::Cells(int ACol, int ARow) const {
    const QTableWidgetItem* i = item(ARow, ACol);
    return i == nullptr ? std::string() : i->text().toStdString();
}

void TCAOGrid::SetCells(int ACol, int ARow, const std::string& texte) {
    if (ACol < 0 || ACol >= columnCount())
        throw EIndexListe(MessageIndexHorsLimites(ACol, columnCount()));
    if (ARow < 0 || ARow >= rowCount())
        throw EIndexListe(MessageIndexHorsLimites(ARow, rowCount()));
    Item(ACol, ARow)->setText(QString::fromStdString(texte));
}

// Resets every column to left-aligned text and drops all ticks, so SetColonne and InitBoolCell
// have to be called again afterwards.
void TCAOGrid::SetNombreColonne(int n) {
    SetColCount(n);
    colonnes_.assign(static_cast<std::size_t>(std::max(0, n)), TColonne{});
    boolColonnes_.clear();
    // SetColCount set the flags from the old descriptors; they are set again now that the new ones
    // are in place.
    AppliquerDrapeauxTous();
}

// A column beyond the descriptors takes its alignment from DefautAlign, so it can never be a
// check-box column.
TNatureCol TCAOGrid::Colonne(int Index) const {
    if (Index >= 0 && Index < static_cast<int>(colonnes_.size()))
        return colonnes_[static_cast<std::size_t>(Index)].NatureCol;
    switch (DefautAlign) {
    case 2:
        return TNatureCol::ncString_right;
    case 6:
        return TNatureCol::ncString_center;
    default:
        return TNatureCol::ncString_left;
    }
}

// Ignored for a column without descriptor. Only the kind and the flags change: a column turned
// into ncBool holds no ticks until InitBoolCell has run.
void TCAOGrid::SetColonne(int Index, TNatureCol nature) {
    if (Index < 0 || Index >= static_cast<int>(colonnes_.size()))
        return;
    colonnes_[static_cast<std::size_t>(Index)].NatureCol = nature;
    for (int r = 0; r < rowCount(); ++r)
        AppliquerDrapeaux(Index, r);
}

// Builds the lists afresh, so existing ticks are lost. Each list gets the present row count; call
// this again after adding rows, or their ticks will not be kept.
void TCAOGrid::InitBoolCell() {
    boolColonnes_.clear();
    for (const TColonne& c : colonnes_) {
        if (c.NatureCol != TNatureCol::ncBool) {
            // The empty entry keeps the positions aligned: boolColonnes_[c] must belong to column
            // c.
            boolColonnes_.push_back(nullptr);
            continue;
        }
        auto liste = std::make_unique<TListBoolCell>();
        for (int r = 0; r < rowCount(); ++r)
            liste->Add(false);
        boolColonnes_.push_back(std::move(liste));
    }
}

bool TCAOGrid::BoolCells(int IndexX, int IndexY) const {
    if (IndexX < 0 || IndexX >= static_cast<int>(boolColonnes_.size()))
        return false;
    const auto& liste = boolColonnes_[static_cast<std::size_t>(IndexX)];
    // The list is null for a text column; the test comes first so that it reads as not ticked.
    return liste && liste->GetCell(IndexY);
}

void TCAOGrid::SetBoolCells(int IndexX, int IndexY, bool valeur) {
    if (IndexX < 0 || IndexX >= static_cast<int>(boolColonnes_.size()))
        return;
    if (auto& liste = boolColonnes_[static_cast<std::size_t>(IndexX)])
        liste->SetCell(IndexY, valeur);
}

void TCAOGrid::InitColonneBool(int AIndexCol, bool ABool) {
    if (Colonne(AIndexCol) != TNatureCol::ncBool)
        return;
    // Starts at row 1 whatever fixedRows_ is, leaving the caption row out; NbChecked counts over
    // the same rows.
    for (int r = 1; r < rowCount(); ++r) {
        SetBoolCells(AIndexCol, r, ABool);
        RepaintCell(AIndexCol, r);
    }
}

void TCAOGrid::CocherColonne(int AButton, int AColonne) {
    if (AButton == 0)
        InitColonneBool(AColonne, true);
    else if (AButton == 1)
        InitColonneBool(AColonne, false);
}

int TCAOGrid::NbChecked(int AIndexCol) const {
    if (Colonne(AIndexCol) != TNatureCol::ncBool)
        return 0;
    int n = 0;
    for (int r = 1; r < rowCount(); ++r)
        n += BoolCells(AIndexCol, r) ? 1 : 0;
    return n;
}

// Appends without clearing the list it is given. Row 0 is included, so an entry's index equals its
// row only if the list was empty: a grid of 5 rows then gives 5 entries, 0 to 4.
void TCAOGrid::SauverColonne(int AColonne, TListBoolCell& AListBoolCell) const {
    for (int r = 0; r < rowCount(); ++r)
        AListBoolCell.Add(BoolCells(AColonne, r));
}

void TCAOGrid::RepaintCell(int ACol, int ARow) {
    const QModelIndex index = model()->index(ARow, ACol);
    viewport()->update(visualRect(index));
    // A fixed row is also on show in the overlay, which has a viewport of its own to refresh.
    if (ARow < fixedRows_)
        lignesFixes_->viewport()->update(lignesFixes_->visualRect(index));
}

// An owner called "Dlg" and a grid called "Liste" give "Dlg_Liste"; without an owner it is
// "_Liste". Renaming either object loses sight of the widths already saved.
std::string TCAOGrid::NomSection(const QObject* AComponent) const {
    return (AComponent != nullptr ? AComponent->objectName().toStdString() : std::string()) + "_" +
           objectName().toStdString();
}

void TCAOGrid::EcrireLargeurColonne(platform::IniFile& AIniFile, const QObject* AComponent) const {
    const std::string section = NomSection(AComponent);
    for (int c = 0; c < columnCount(); ++c)
        AIniFile.WriteInteger(section, "cw" + std::to_string(c), columnWidth(c));
}

void TCAOGrid::LireLargeurColonne(const platform::IniFile& AIniFile, const QObject* AComponent) {
    std::error_code ec;
    // The error_code form of exists reports a failure as false instead of throwing, so an
    // unreadable path simply leaves the widths as they are.
    if (AIniFile.FileName().empty() || !std::filesystem::exists(AIniFile.FileName(), ec))
        return;
    const std::string section = NomSection(AComponent);
    if (!AIniFile.SectionExists(section))
        return;
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, AIniFile.ReadInteger(section, "cw" + std::to_string(c), 50));
}

// Takes the item texts only and knows nothing of ticks, which is why CopierVersTableur writes them
// into the cells first. Two rows of two cells give "a\tb\t\rc\td\t\r", with a tab after the last
// cell too.
std::string TCAOGrid::TexteTableur() const {
    std::string t;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            t += Cells(c, r);
            t += '\t';
        }
        t += '\r';
    }
    return t;
}

void TCAOGrid::CopierVersTableur() {
    // The letters stay in the cells afterwards, but are not seen there since a box is painted from
    // its state. Row 0 is skipped to keep the column title.
    for (int c = 0; c < columnCount(); ++c)
        if (Colonne(c) == TNatureCol::ncBool)
            for (int r = 1; r < rowCount(); ++r)
                SetCells(c, r, BoolCells(c, r) ? "O" : "N");
    if (QClipboard* presse = QGuiApplication::clipboard())
        presse->setText(QString::fromStdString(TexteTableur()));
}

// Works through the cases in order of priority: check box, then background, then text. A check box
// is drawn the same whether selected or not, and a fixed cell keeps its fixed colours even when
// reported as selected.
void TCAOGrid::DessinerCellule(QPainter& painter, const QRect& rect, int col, int row,
                               bool selectionnee) const {
    const TNatureCol nature = Colonne(col);
    if (row >= fixedRows_ && nature == TNatureCol::ncBool) {
        painter.fillRect(rect, Couleur(kCouleurCaseACocher));
        const QPixmap& image = BoolCells(col, row) ? checkT_ : checkF_;
        // Centres the picture: for a cell starting at x = 10 and 64 wide, (20 + 64) / 2 - 13 / 2 =
        // 42 - 6 = 36.
        const int gauche = (2 * rect.left() + rect.width()) / 2 - image.width() / 2;
        const int haut = (2 * rect.top() + rect.height()) / 2 - image.height() / 2;
        painter.drawPixmap(gauche, haut, image);
        return;
    }
    const bool fixe = row < fixedRows_ || col < fixedCols_;
    platform::TColor debut = kCouleurCelluleDebut;
    platform::TColor fin = kCouleurCelluleFin;
    if (fixe) {
        debut = kCouleurFixeDebut;
        fin = platform::clWhite;
    } else if (selectionnee) {
        debut = kCouleurSelectionDebut;
        fin = platform::clWhite;
    }
    Rect_Degrader(painter, rect, debut, fin, TGridGradationType::gtHorizontal);
    // Comes before the caption test, so a column of this kind shows no title either.
    if (nature == TNatureCol::ncNone)
        return;
    QFont police = font();
    police.setBold(row == 0);
    painter.setFont(police);
    painter.setPen(Qt::black);
    const QString texte = QString::fromStdString(Cells(col, row));
    // The caption is bold and centred whatever the column's alignment. This depends on row 0
    // itself, not on fixedRows_: further fixed rows follow the column's kind.
    if (row == 0) {
        painter.drawText(rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, texte);
        return;
    }
    switch (nature) {
    case TNatureCol::ncString_center:
        painter.drawText(rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, texte);
        break;
    case TNatureCol::ncString_right:
        painter.drawText(rect.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop, texte);
        break;
    default:
        painter.drawText(rect.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, texte);
        break;
    }
}

// Has no effect on a column without a tick list, since SetBoolCells ignores it. Callers decide
// beforehand whether the cell is a check box.
void TCAOGrid::Basculer(int col, int row) {
    SetBoolCells(col, row, !BoolCells(col, row));
    RepaintCell(col, row);
}

bool TCAOGrid::CliquerCase(const QModelIndex& index) {
    if (!index.isValid() || !EstCaseACocher(index.column(), index.row()))
        return false;
    // The event goes no further after a toggle, so currentChanged does not run for this click and
    // the active cell is recorded here. CaseIsBool is left alone, as it describes the current
    // cell.
    CaseActive = QPoint(index.column(), index.row());
    Basculer(index.column(), index.row());
    return true;
}

// Any mouse button toggles a box. The base class is then skipped, so the click neither selects the
// cell nor moves the current one.
void TCAOGrid::mousePressEvent(QMouseEvent* event) {
    if (CliquerCase(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void TCAOGrid::keyPressEvent(QKeyEvent* event) {
    // On a check box every other key toggles; arrows still go to the base class so that the user
    // can move off the cell.
    if (!CaseIsBool || EstFleche(event->key()) || EstModificateur(event->key())) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    Basculer(CaseActive.x(), CaseActive.y());
    event->accept();
}

void TCAOGrid::currentChanged(const QModelIndex& courant, const QModelIndex& precedent) {
    QTableWidget::currentChanged(courant, precedent);
    // When there is no current cell any more, the last active cell and its kind are kept.
    if (!courant.isValid())
        return;
    CaseActive = QPoint(courant.column(), courant.row());
    CaseIsBool = courant.column() >= fixedCols_ && Colonne(courant.column()) == TNatureCol::ncBool;
}

// --- Gradient ----------------------------------------------------------------

platform::TColor CouleurDegrade(platform::TColor debut, platform::TColor fin, int p, int L) {
    auto canal = [p, L](int d, int f) {
        const double v = L > 0 ? d + static_cast<double>(f - d) * p / L : d;
        return std::clamp(Arrondi(v), 0, 255);
    };
    return platform::RGB(canal(platform::RougeDe(debut), platform::RougeDe(fin)),
                         canal(platform::VertDe(debut), platform::VertDe(fin)),
                         canal(platform::BleuDe(debut), platform::BleuDe(fin)));
}

void Rect_Degrader(QPainter& ACanvas, const QRect& ARect, platform::TColor AStartColor,
                   platform::TColor AEndColor, TGridGradationType type) {
    if (ARect.width() <= 0 || ARect.height() <= 0)
        return;
    if (type == TGridGradationType::gtNone) {
        ACanvas.fillRect(ARect, Couleur(AStartColor));
        return;
    }
    // The image starts uninitialised, which is fine only because the loops below write every pixel
    // of it.
    QImage image(ARect.size(), QImage::Format_RGB32);
    const bool horizontal = type == TGridGradationType::gtHorizontal;
    const int L = horizontal ? ARect.width() : ARect.height();
    // p stops at L - 1, so the last line is one step short of the end colour; a gradient one pixel
    // long shows just the start colour.
    for (int p = 0; p < L; ++p) {
        const platform::TColor c = CouleurDegrade(AStartColor, AEndColor, p, L);
        const QRgb rgb = qRgb(platform::RougeDe(c), platform::VertDe(c), platform::BleuDe(c));
        if (horizontal)
            for (int y = 0; y < image.height(); ++y)
                image.setPixel(p, y, rgb);
        else
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, p, rgb);
    }
    ACanvas.drawImage(ARect.topLeft(), image);
}

// --- Checks and export ------------------------------------------------------

bool GrilleChampsValides(const TCAOGrid& grid) {
    // Goes down one column before moving to the next, so the error shown is the first in that
    // order and not the topmost. Only texts are looked at, not ticks.
    for (int c = 1; c < grid.ColCount(); ++c) {
        for (int r = 1; r < grid.RowCount(); ++r) {
            const std::string texte = grid.Cells(c, r);
            if (!TexteChampValide(texte)) {
                AfficherCaracteresInterditsPosition(texte, "[" + grid.Cells(c, 0) + "," +
                                                               grid.Cells(0, r) + "]");
                return false;
            }
        }
    }
    return true;
}

TFeuille& AjouterFeuilleGrille(TClasseur& classeur, const TCAOGrid& grid, bool toutEnTexte) {
    std::vector<std::vector<std::string>> lignes;
    for (int r = 0; r < grid.RowCount(); ++r) {
        std::vector<std::string> ligne;
        for (int c = 0; c < grid.ColCount(); ++c) {
            // Reads the ticks from their states, so the cells' texts stay untouched and the grid
            // can be const, unlike in CopierVersTableur. Row 0 keeps the column title.
            if (r > 0 && grid.Colonne(c) == TNatureCol::ncBool)
                ligne.push_back(grid.BoolCells(c, r) ? "O" : "N");
            else
                ligne.push_back(grid.Cells(c, r));
        }
        lignes.push_back(std::move(ligne));
    }
    return AjouterFeuilleTableau(classeur, lignes, toutEnTexte);
}

bool ExporterGrilleXLS(TCAOGrid& grid, const std::string& fichier) {
    std::string dossier;
    std::string nom;
    if (!fichier.empty()) {
        const auto barre = fichier.find_last_of('/');
        // Keeps the final slash: "/tmp/liste.txt" gives the folder "/tmp/". A bare file name gives
        // no folder, and the dialog then opens where it would by default.
        dossier = barre == std::string::npos ? std::string() : fichier.substr(0, barre + 1);
        nom = NomFichierSansExtension(fichier) + ".xlsx";
    } else {
        dossier = DossierDocumentsFamille();
        nom = "Tableau exporté.xlsx";
    }
    QFileDialog dialogue(&grid);
    dialogue.setObjectName("DialogueExportXLS");
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setNameFilter("Classeur Excel (*.xlsx)");
    // Added by the dialog when the user types a name without an extension.
    dialogue.setDefaultSuffix("xlsx");
    if (!dossier.empty())
        dialogue.setDirectory(QString::fromStdString(dossier));
    dialogue.selectFile(QString::fromStdString(nom));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return false;
    const std::string chemin = dialogue.selectedFiles().front().toStdString();
    try {
        TClasseur classeur;
        AjouterFeuilleGrille(classeur, grid, false);
        EnregistrerClasseur(classeur, chemin);
        return true;
    } catch (const EErreur& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur);
        return false;
    }
}

} // namespace foundation
