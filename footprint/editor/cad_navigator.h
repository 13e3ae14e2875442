// The navigator of the CAD import dialog: the drawing shown whole in a kept
// picture, the hidden layers left out. Dragging the left button draws a
// rectangle and zooms into it; a double click or the right button shows the
// whole drawing again.
#pragma once

#include "footprint/cad/cad_preview.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QRubberBand;

namespace footprint {

class TNavigateurCAO : public QWidget {
    Q_OBJECT
public:
    explicit TNavigateurCAO(QWidget* parent = nullptr);
    ~TNavigateurCAO() override;

    // Walks the drawing (none: an empty navigator) and shows it whole; the
    // drawing must outlive the navigator or the next Charger.
    void Charger(const cad::TDessin* dessin);
    // The layers' visibility changed: drawn again.
    void Actualiser();
    void ToutVoir();
    // Zooms into the rectangle of pixels (ignored below 4 pixels a side).
    void ZoomerRectangle(const QRect& pixels);

    const cad::TApercuCAD& Apercu() const { return apercu_; }
    // The part of the drawing shown (adjusted to the navigator's shape).
    cad::TFenetreCAD Fenetre() const;
    // The kept picture, drawn when out of date.
    const QImage& Image();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const cad::TDessin* dessin_ = nullptr;
    cad::TApercuCAD apercu_;
    cad::TFenetreCAD fenetre_;
    QImage image_;
    bool valide_ = false;
    QRubberBand* bande_ = nullptr;
    QPoint depart_;
};

} // namespace footprint
