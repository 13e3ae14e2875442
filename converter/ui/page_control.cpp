/*
 * Draws a tab bar with its own captions, the active one bold and red, the others plain black, and
 * installs it in a tab widget. The size hint and the painting use the same caption stripped of its
 * ampersand, so the room reserved matches the text drawn.
 */
#include "converter/ui/page_control.h"

#include "foundation/page_control_rules.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace converter {

namespace {

QString SansEsperluette(const QString& legende, int& souligne) {
    return QString::fromStdString(
        foundation::TexteSansEsperluette(legende.toStdString(), souligne));
}

} // namespace

TJppTabBar::TJppTabBar(QWidget* parent) : QTabBar(parent) {
    setUsesScrollButtons(false);
}

// Measures each tab in bold, active or not, so that activating one neither clips its text nor
// shifts its neighbours. A bold text of 100 pixels asks for at least 116.
QSize TJppTabBar::tabSizeHint(int index) const {
    const QSize s = QTabBar::tabSizeHint(index);
    QFont gras = font();
    gras.setBold(true);
    int souligne = -1;
    const QString texte = SansEsperluette(tabText(index), souligne);
    return {std::max(s.width(), QFontMetrics(gras).horizontalAdvance(texte) + 16), s.height()};
}

void TJppTabBar::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.text.clear();
        p.drawControl(QStyle::CE_TabBarTabShape, option);
        // Leaves 2 pixels of the style's border at the left, top and right. A tab 116 wide keeps
        // 112, so a text of 100 has 6 on each side.
        const QRect r = tabRect(i).adjusted(2, 2, -2, 0);
        p.fillRect(r, palette().brush(QPalette::Window));
        const bool actif = i == currentIndex();
        QFont police = font();
        police.setBold(actif);
        p.setFont(police);
        p.setPen(actif ? QColor(255, 0, 0) : QColor(0, 0, 0));
        int souligne = -1;
        const QString visible = SansEsperluette(tabText(i), souligne);
        const QFontMetrics fm(police);
        const int gauche = r.left() + (r.width() - fm.horizontalAdvance(visible)) / 2;
        // drawText takes the baseline, not the top, so the ascent is added to the centred top.
        const int base = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
        p.drawText(gauche, base, visible);
        // The underline is drawn by hand, one pixel below the baseline. The text before the marked
        // letter gives its start.
        if (souligne >= 0 && souligne < visible.size()) {
            const int x = gauche + fm.horizontalAdvance(visible.left(souligne));
            const int w = fm.horizontalAdvance(visible.mid(souligne, 1));
            p.drawLine(x, base + 1, x + w - 1, base + 1);
        }
    }
}

TJppPageControl::TJppPageControl(QWidget* parent) : QTabWidget(parent) {
    // The bar has to be installed before the first tab is added, which doing it in the constructor
    // ensures.
    barre_ = new TJppTabBar(this);
    barre_->setObjectName("TabBar");
    setTabBar(barre_);
}

} // namespace converter
