// The MDI area of a document program's main frame, whose background the
// program paints (its name and version embossed over grey, the publisher's
// lines), and the cursor pictures of the editing modes.
#pragma once

#include <QColor>
#include <QCursor>
#include <QMdiArea>

#include <functional>
#include <string>

class QPainter;
class QSize;

namespace document {

class TZoneMDI : public QMdiArea {
    Q_OBJECT
public:
    explicit TZoneMDI(QWidget* parent = nullptr) : QMdiArea(parent) {}
    // Paints the area's background; false leaves the area's own.
    std::function<bool(QPainter&, const QSize&)> PeindreFond;
    // A press on the area's background (not on a window).
    std::function<void(QMouseEvent*)> OnMouseDown;

    // The Window menu: the windows not minimised side by side (coteACote)
    // or one above the other, filling the area; the minimised ones in a
    // row along the bottom; every window minimised, the last first.
    void Mosaique(bool coteACote);
    void ReorganiserIcones();
    void ToutReduire();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The background on an area of that size: grey $808080, the program's name
// (Arial bold italic 30 at (50, 80)) and the version text (bold 15 at
// (80, 140)) each written three times (white at (x, y), black at
// (x - 2, y - 2), relief at (x - 1, y - 1)), then seven lines in $C0C0C0 at
// x = 20 from y = 220: the publisher's five lines, "Mail: " and "Web: ".
// Positions are those of the top of the text.
void PeindreFondMDI(QPainter& p, const QSize& taille, const std::string& programme,
                    const std::string& version, const QColor& relief);

// A cross-hair with its hot spot at the centre and the mark (one or two
// characters naming the mode) at the lower right.
QCursor DessinerCurseur(const std::string& marque);

} // namespace document
