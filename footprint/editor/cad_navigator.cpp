/*
 * Shows a CAD drawing through a kept picture and lets the mouse choose which part is seen. Mouse
 * actions change fenetre_, the wanted part in drawing units, and Actualiser then drops the picture
 * and asks for a repaint. The next paintEvent calls Image, which draws again only when the picture
 * is stale or its size differs from the widget's.
 */
#include "footprint/editor/cad_navigator.h"

#include "platform/ui/qt_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace footprint {

TNavigateurCAO::TNavigateurCAO(QWidget* parent) : QWidget(parent) {
    setObjectName("FsgPaintBox");
    setMinimumSize(200, 150);
    setCursor(Qt::CrossCursor);
    bande_ = new QRubberBand(QRubberBand::Rectangle, this);
}

TNavigateurCAO::~TNavigateurCAO() = default;

// The preview is built once here, while layer visibility is read from dessin_ at each redraw, so a
// layer change needs Actualiser only.
void TNavigateurCAO::Charger(const cad::TDessin* dessin) {
    dessin_ = dessin;
    apercu_ = dessin != nullptr ? cad::TApercuCAD(*dessin, {}) : cad::TApercuCAD();
    ToutVoir();
}

void TNavigateurCAO::Actualiser() {
    valide_ = false;
    update();
}

void TNavigateurCAO::ToutVoir() {
    fenetre_ = apercu_.Etendue;
    // A margin of a twentieth on each side.
    const double mx = (fenetre_.X2 - fenetre_.X1) / 20, my = (fenetre_.Y2 - fenetre_.Y1) / 20;
    fenetre_ = {fenetre_.X1 - mx, fenetre_.Y1 - my, fenetre_.X2 + mx, fenetre_.Y2 + my};
    Actualiser();
}

cad::TFenetreCAD TNavigateurCAO::Fenetre() const {
    return cad::TApercuCAD::Ajuster(fenetre_, width(), height());
}

void TNavigateurCAO::ZoomerRectangle(const QRect& r) {
    if (r.width() < 4 || r.height() < 4)
        return;
    const cad::TFenetreCAD f = Fenetre();
    // Pixel rows grow downwards and drawing Y upwards, hence the subtraction from Y2. The +1 takes
    // in the last pixel: with 400 pixels showing X 0 to 800, s is 2 and columns 100 to 199 become
    // X 200 to 400.
    const double s = (f.X2 - f.X1) / std::max(width(), 1);
    fenetre_ = {f.X1 + r.left() * s, f.Y2 - (r.bottom() + 1) * s, f.X1 + (r.right() + 1) * s,
                f.Y2 - r.top() * s};
    Actualiser();
}

const QImage& TNavigateurCAO::Image() {
    if (!valide_ || image_.size() != size()) {
        image_ = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
        platform::QtCanvas canvas(image_);
        apercu_.Dessiner(canvas, fenetre_,
                         dessin_ != nullptr ? cad::CalquesVisibles(*dessin_) : std::vector<bool>{});
        valide_ = true;
    }
    return image_;
}

void TNavigateurCAO::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Image());
}

void TNavigateurCAO::resizeEvent(QResizeEvent*) {
    valide_ = false;
}

void TNavigateurCAO::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ToutVoir();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    depart_ = event->position().toPoint();
    bande_->setGeometry(QRect(depart_, QSize()));
    bande_->show();
}

void TNavigateurCAO::mouseMoveEvent(QMouseEvent* event) {
    if (bande_->isVisible())
        bande_->setGeometry(QRect(depart_, event->position().toPoint()).normalized());
}

void TNavigateurCAO::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !bande_->isVisible())
        return;
    bande_->hide();
    // Normalizing lets a drag up or to the left zoom too; its negative size would otherwise fail
    // the 4 pixel test.
    ZoomerRectangle(QRect(depart_, event->position().toPoint()).normalized());
}

void TNavigateurCAO::mouseDoubleClickEvent(QMouseEvent*) {
    bande_->hide();
    ToutVoir();
}

} // namespace footprint
