// The page control of the dialogs. It draws its own tabs (the active one
// filled with a pale blue gradient, its caption bold) and can switch to a
// mode in which a tree beside it lists the pages and only the page chosen
// there is shown, as a single full-width tab.
#pragma once

#include "platform/graphics_types.h"

#include <QTabBar>
#include <QTabWidget>

#include <string>

class QPainter;
class QTreeWidget;

namespace foundation {

enum class TFonctionnement { tfNormal, tfAvecTreeView };

// Fills the rectangle with a gradient from debut to fin: direction 0 one
// vertical line per x from left to right, 1 one horizontal line per y.
void DessinerDegrade(QPainter& canvas, const QRect& rect, platform::TColor debut, int direction,
                     platform::TColor fin);

class TJppTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TJppTabBar(QWidget* parent = nullptr);
    TFonctionnement Fonctionnement = TFonctionnement::tfNormal;
    // Width of every tab; 0 for the width of its caption.
    int LargeurOnglet = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
};

class TJppPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TJppPageControl(QWidget* parent = nullptr);

    // Switches to the tree mode once: one node per page whose tab is
    // visible, in page order; the first is selected and applied. Later
    // selections in the tree apply themselves.
    void AvecTreeView(QTreeWidget* treeView);
    // Shows only the tab of the page of the tree's selected node, then fires
    // OnChange.
    void OnChangeTreeView();
    // Selects node AIndex - 1 (AIndex from 1) and applies it; an index
    // outside the nodes changes nothing.
    void SelectionnerTabSheet(int AIndex);
    // Pads every page caption with ElargirNomOnglet.
    void SetWidthOnglet();
    void ResizeTabSheet();
    std::string NomOnglet(int AIndexOnglet) const;

    QTreeWidget* FTreeView() const { return treeView_; }
    TFonctionnement FFonctionnement() const { return barre_->Fonctionnement; }
    bool FInitTV() const { return initTV_; }
    TJppTabBar* Barre() const { return barre_; }

signals:
    void OnChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TJppTabBar* barre_;
    QTreeWidget* treeView_ = nullptr;
    bool initTV_ = false;
};

} // namespace foundation
