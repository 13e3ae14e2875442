/*
 * Arranges the child windows of the MDI area, lets the program paint its background through a
 * callback, and draws that background and the editing cursors. The two callbacks are optional:
 * with PeindreFond or OnMouseDown unset, the area behaves as a plain QMdiArea. The drawing
 * functions keep no state and build their fonts on each call.
 */
#include "document/ui/mdi_area.h"

#include "foundation/ui/internet_dialog.h"

#include <QFont>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace document {

void TZoneMDI::Mosaique(bool coteACote) {
    QList<QMdiSubWindow*> visibles;
    for (QMdiSubWindow* w : subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized())
            visibles.push_back(w);
    const QRect zone = viewport()->rect();
    const int n = static_cast<int>(visibles.size());
    for (int i = 0; i < n; ++i) {
        visibles[i]->showNormal();
        if (coteACote)
            visibles[i]->setGeometry(zone.width() * i / n, 0,
                                     zone.width() * (i + 1) / n - zone.width() * i / n,
                                     zone.height());
        else
            visibles[i]->setGeometry(0, zone.height() * i / n, zone.width(),
                                     zone.height() * (i + 1) / n - zone.height() * i / n);
    }
}

void TZoneMDI::ReorganiserIcones() {
    int x = 0;
    for (QMdiSubWindow* w : subWindowList(QMdiArea::CreationOrder))
        if (w->isMinimized()) {
            // Each window starts where the previous one ended; the row does not wrap when it is
            // wider than the area.
            w->move(x, viewport()->height() - w->height());
            x += w->width();
        }
}

void TZoneMDI::ToutReduire() {
    const auto fenetres = subWindowList(QMdiArea::CreationOrder);
    for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it)
        (*it)->showMinimized();
}

void TZoneMDI::paintEvent(QPaintEvent* event) {
    bool peint = false;
    if (PeindreFond) {
        QPainter p(viewport());
        peint = PeindreFond(p, viewport()->size());
    }
    // The area's own painting runs only if the callback is missing or returned false, otherwise it
    // would cover what was just painted.
    if (!peint)
        QMdiArea::paintEvent(event);
}

void TZoneMDI::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event);
    QMdiArea::mousePressEvent(event);
}

namespace {

// The order matters: the relief colour comes last and covers the middle of the white and black
// copies, which stay visible only at its lower right and upper left edges.
void TexteEnRelief(QPainter& p, int x, int y, const QString& texte, const QColor& relief) {
    p.setPen(Qt::white);
    p.drawText(x, y, texte);
    p.setPen(Qt::black);
    p.drawText(x - 2, y - 2, texte);
    p.setPen(relief);
    p.drawText(x - 1, y - 1, texte);
}

} // namespace

void PeindreFondMDI(QPainter& p, const QSize& taille, const std::string& programme,
                    const std::string& version, const QColor& relief) {
    p.save();
    p.fillRect(QRect(QPoint(0, 0), taille), QColor(0x80, 0x80, 0x80));
    QFont police("Arial");
    police.setPointSize(30);
    police.setBold(true);
    police.setItalic(true);
    p.setFont(police);
    // drawText places the baseline, so the ascent is added to make 80 the top of the text.
    TexteEnRelief(p, 50, 80 + p.fontMetrics().ascent(), QString::fromStdString(programme), relief);
    police.setPointSize(15);
    police.setItalic(false);
    p.setFont(police);
    TexteEnRelief(p, 80, 140 + p.fontMetrics().ascent(), QString::fromStdString(version), relief);
    police.setPointSize(10);
    police.setBold(false);
    p.setFont(police);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    std::vector<std::string> lignes{foundation::editeur::TexteAuteur()};
    for (const std::string& l : foundation::editeur::LignesSociete())
        lignes.push_back(l);
    // Cut or padded with empty lines to exactly five, so that the mail and web lines stay at rows
    // 5 and 6, with tops at 320 and 340.
    lignes.resize(5);
    lignes.push_back(std::string("Mail: ") + foundation::editeur::kAdresseMail);
    lignes.push_back(std::string("Web: ") + foundation::editeur::kSiteWeb);
    const int ascent = p.fontMetrics().ascent();
    for (std::size_t i = 0; i < lignes.size(); ++i)
        p.drawText(20, 220 + 20 * static_cast<int>(i) + ascent, QString::fromStdString(lignes[i]));
    p.restore();
}

QCursor DessinerCurseur(const std::string& marque) {
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The wide white pass goes first and the thin black one over it, leaving a white outline that
    // shows on dark and light images.
    for (int trait = 0; trait < 2; ++trait) {
        p.setPen(QPen(trait == 0 ? Qt::white : Qt::black, trait == 0 ? 3 : 1));
        p.drawLine(15, 2, 15, 12);
        p.drawLine(15, 18, 15, 28);
        p.drawLine(2, 15, 12, 15);
        p.drawLine(18, 15, 28, 15);
    }
    QFont police("Arial");
    police.setPixelSize(8);
    police.setBold(true);
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(QRect(17, 20, 15, 11), Qt::AlignCenter, QString::fromStdString(marque));
    p.setPen(Qt::black);
    p.drawText(QRect(16, 19, 15, 11), Qt::AlignCenter, QString::fromStdString(marque));
    p.end();
    // The hot spot (15, 15) lies in the gap the four strokes leave between 12 and 18, so the pixel
    // aimed at stays visible.
    return QCursor(image, 15, 15);
}

} // namespace document
