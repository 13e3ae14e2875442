/*
 * Runs a tab widget in one of two ways: as ordinary tabs, or steered by a tree that has one node
 * for each page visible when AvecTreeView is called. In tree mode the selected node decides the
 * only tab left visible, and that tab is stretched over the control like a title band. The control
 * steers its tab bar through two fields, Fonctionnement for the drawing and LargeurOnglet for the
 * width. OnChange comes from Qt's currentChanged in normal mode and from OnChangeTreeView in tree
 * mode.
 */
#include "foundation/ui/page_control.h"

#include "foundation/ui/qt_text.h"

#include "foundation/page_control_rules.h"
#include "foundation/ui/colour_panel.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTreeWidget>

namespace foundation {

namespace {

constexpr platform::TColor kDebutDegrade = 0xF0CAA6;
constexpr int kMaxNoeuds = 256;

} // namespace

// Draws one line per pixel: direction 0 runs the colours from left to right, any other value from
// top to bottom. An empty rectangle draws nothing, and the painter gets its own pen back.
void DessinerDegrade(QPainter& canvas, const QRect& rect, platform::TColor debut, int direction,
                     platform::TColor fin) {
    canvas.save();
    if (direction == 0) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            canvas.setPen(VersQColor(CouleurDegrade(debut, fin, x, rect.left(), rect.right())));
            canvas.drawLine(x, rect.top(), x, rect.bottom());
        }
    } else {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            canvas.setPen(VersQColor(CouleurDegrade(debut, fin, y, rect.top(), rect.bottom())));
            canvas.drawLine(rect.left(), y, rect.right(), y);
        }
    }
    canvas.restore();
}

TJppTabBar::TJppTabBar(QWidget* parent) : QTabBar(parent) {
    setUsesScrollButtons(false);
    setDrawBase(true);
}

QSize TJppTabBar::tabSizeHint(int index) const {
    QSize s = QTabBar::tabSizeHint(index);
    // A positive width set by the control overrides the measured one; 0 means measure the caption.
    if (LargeurOnglet > 0)
        return {LargeurOnglet, s.height()};
    // Room for the bold caption of the active tab.
    QFont gras = font();
    gras.setBold(true);
    int souligne = -1;
    const QString texte = Q(TexteSansEsperluette(tabText(index).toStdString(), souligne));
    // The caption is measured without its ampersand, which is not drawn. If the style asks for 60
    // and the bold text takes 50, the tab gets 50 + 16 = 66.
    return {std::max(s.width(), QFontMetrics(gras).horizontalAdvance(texte) + 16), s.height()};
}

// The same size as the hint, so that a crowded bar does not squeeze a tab below the room its bold
// caption needs.
QSize TJppTabBar::minimumTabSizeHint(int index) const {
    return tabSizeHint(index);
}

void TJppTabBar::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.text.clear();
        const QRect r = tabRect(i);
        const bool actif = i == currentIndex();
        // Only the shape is left to the style. The gradient goes over it and the caption comes
        // last, or the gradient would cover the text.
        p.drawControl(QStyle::CE_TabBarTabShape, option);
        QFont police = font();
        std::string legende = tabText(i).toStdString();
        if (Fonctionnement == TFonctionnement::tfAvecTreeView || actif)
            DessinerDegrade(p, r.adjusted(2, 2, -2, 0), kDebutDegrade, 0, platform::clWhite);
        if (Fonctionnement == TFonctionnement::tfAvecTreeView) {
            legende = QString::fromStdString(legende).trimmed().toStdString();
            police = QFont("Arial");
            police.setPointSize(12);
            police.setBold(true);
        } else {
            police.setBold(actif);
        }
        p.setFont(police);
        p.setPen(Fonctionnement == TFonctionnement::tfAvecTreeView
                     ? QColor(Qt::black)
                     : palette().color(QPalette::WindowText));
        int souligne = -1;
        // Measured without the ampersand but drawn with it below, where TextShowMnemonic turns it
        // into an underline. Measuring the raw caption would push the text off centre.
        const QString visible = Q(TexteSansEsperluette(legende, souligne));
        const QFontMetrics fm(police);
        const int largeur = fm.horizontalAdvance(visible);
        const int hauteur = fm.height();
        int gauche;
        int haut;
        if (Fonctionnement == TFonctionnement::tfAvecTreeView) {
            gauche = r.left() + 25;
            haut = r.top() + (r.height() - hauteur) / 2 + 1;
        } else {
            // A caption 40 wide in a tab 100 wide starts 30 pixels from the tab's left edge.
            gauche = r.left() + (r.width() - largeur) / 2;
            haut = r.top() + (r.height() - hauteur) / 2 - 1;
        }
        p.drawText(QRect(gauche, haut, largeur + 1, hauteur),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine,
                   Q(legende));
    }
}

TJppPageControl::TJppPageControl(QWidget* parent) : QTabWidget(parent) {
    barre_ = new TJppTabBar(this);
    barre_->setObjectName("TabBar");
    // Qt requires the tab bar to be replaced before any page is added.
    setTabBar(barre_);
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // In tree mode OnChangeTreeView changes the current tab and emits OnChange itself, so
        // passing this signal on as well would report one choice twice.
        if (barre_->Fonctionnement == TFonctionnement::tfNormal)
            emit OnChange();
    });
}

// Takes effect once: later calls, and a null tree, are ignored. Existing nodes of the tree are
// cleared. A page whose tab is hidden at this moment gets no node.
void TJppPageControl::AvecTreeView(QTreeWidget* treeView) {
    if (initTV_ || treeView == nullptr)
        return;
    treeView_ = treeView;
    barre_->Fonctionnement = TFonctionnement::tfAvecTreeView;
    QFont police("Arial");
    police.setPointSize(11);
    treeView_->setFont(police);
    treeView_->clear();
    treeView_->setHeaderHidden(true);
    treeView_->setColumnCount(1);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        auto* noeud = new QTreeWidgetItem(treeView_, {tabText(i).trimmed()});
        // The node keeps the page itself rather than its index, so it still finds the page if tabs
        // move. The pointer is not guarded, so the page must outlive the node.
        noeud->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(widget(i)));
    }
    treeView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView_->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView_->setRootIsDecorated(false);
    treeView_->setItemsExpandable(false);
    treeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (treeView_->topLevelItemCount() > 0)
        treeView_->setCurrentItem(treeView_->topLevelItem(0));
    treeView_->setFocus();
    // Called by hand because the signal is connected only afterwards; the first selection is thus
    // handled exactly once.
    OnChangeTreeView();
    connect(treeView_, &QTreeWidget::itemSelectionChanged, this, [this] { OnChangeTreeView(); });
    initTV_ = true;
}

void TJppPageControl::OnChangeTreeView() {
    if (treeView_ == nullptr)
        return;
    QWidget* page = nullptr;
    const QList<QTreeWidgetItem*> choisis = treeView_->selectedItems();
    if (!choisis.isEmpty())
        page = qobject_cast<QWidget*>(choisis.first()->data(0, Qt::UserRole).value<QObject*>());
    // Show the chosen tab first, so hiding the others never moves the
    // current page elsewhere.
    const int choisi = page != nullptr ? indexOf(page) : -1;
    if (choisi >= 0) {
        setTabVisible(choisi, true);
        setCurrentIndex(choisi);
    }
    // With nothing selected choisi is -1, and this loop hides every tab.
    for (int i = 0; i < count(); ++i)
        if (i != choisi)
            setTabVisible(i, false);
    // A control 300 wide gives a tab of 296. LargeurOnglet is a plain field, so the bar has to be
    // told to lay out and repaint.
    barre_->LargeurOnglet = std::max(0, width() - 4);
    barre_->updateGeometry();
    barre_->update();
    emit OnChange();
}

// AIndex counts nodes from 1, not tabs; a value below 1 or past the last node, or past 256, is
// ignored.
void TJppPageControl::SelectionnerTabSheet(int AIndex) {
    if (treeView_ == nullptr)
        return;
    const int n = std::min(treeView_->topLevelItemCount(), kMaxNoeuds);
    if (AIndex < 1 || AIndex > n)
        return;
    // The tree's signal is held back so that the page changes once, through the direct call. That
    // call also runs when the node was already selected and no signal would come.
    const QSignalBlocker bloque(treeView_);
    treeView_->setCurrentItem(treeView_->topLevelItem(AIndex - 1));
    OnChangeTreeView();
}

void TJppPageControl::SetWidthOnglet() {
    // Rewrites the stored captions, those of hidden tabs included, so later reads of tabText
    // return the new text.
    for (int i = 0; i < count(); ++i)
        setTabText(i, Q(ElargirNomOnglet(tabText(i).toStdString())));
}

void TJppPageControl::ResizeTabSheet() {
    // Below 5 pixels the last width stays. A width of 0 would mean measured tabs, and resizeEvent
    // would then stop following the control.
    if (width() >= 5) {
        barre_->LargeurOnglet = width() - 4;
        barre_->updateGeometry();
    }
}

std::string TJppPageControl::NomOnglet(int AIndexOnglet) const {
    return foundation::NomOnglet(tabText(AIndexOnglet).toStdString());
}

void TJppPageControl::resizeEvent(QResizeEvent* event) {
    // Done before the base class lays out the bar, so that the layout already uses the new width.
    // Tabs measured by their captions are left alone.
    if (barre_->LargeurOnglet > 0)
        ResizeTabSheet();
    QTabWidget::resizeEvent(event);
}

} // namespace foundation
