/*
 * Turns clicks on a small dial into angles and paints the dial with its needle. A left click goes
 * through AngleDuClic into FAngle, then asks for a repaint and emits OnChange; SetAngle ends the
 * same way for a new value within range. Painting only copies the image that Dessin builds from
 * the current size and FAngle.
 */
#include "footprint/editor/round_control.h"

#include "foundation/checked.h"
#include "platform/ui/qt_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace footprint {

namespace {

// Colours are written blue, green, red: 0xFF0000 is blue.
constexpr platform::TColor kBleu = 0xFF0000;
constexpr platform::TColor kRouge = 0x0000FF;

void Ligne(platform::Canvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// A 4 × 4 square centred on the point, black edge, red inside.
void Repere(platform::Canvas& c, int x, int y) {
    // Pen and brush are put back at the end, since Dessin goes on drawing lines with its own blue
    // pen between the marks.
    const platform::TCanvasPen pen = c.Pen;
    const platform::TCanvasBrush brush = c.Brush;
    c.Pen.Color = platform::clBlack;
    c.Pen.Width = 1;
    c.Brush.Color = kRouge;
    c.Brush.Style = platform::TBrushStyle::bsSolid;
    c.Rectangle(x - 2, y - 2, x + 2, y + 2);
    c.Pen = pen;
    c.Brush = brush;
}

} // namespace

std::optional<int32_t> AngleDuClic(int w, int x, int y) {
    const int c = w / 2;
    const double dx = x - c;
    // Screen y grows downwards, so the difference is reversed to make up positive.
    const double dy = c - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0)
        return std::nullopt;
    // Adding half a step before the integer division rounds to the nearest 45. With w = 80, a
    // click at (70, 20) gives dx 30, dy 20, about 33.7 degrees, then 56, then 45; at (70, 60) dy
    // is negative and the result is 360 - 45 = 315.
    const int32_t alpha = foundation::Arrondi(std::acos(dx / d) * 180 / std::numbers::pi + 22.5);
    const int32_t s = (alpha / 45) * 45;
    return dy >= 0 ? s : 360 - s;
}

TRond::TRond(QWidget* owner) : QWidget(owner) {
    setFixedSize(80, 80);
    setCursor(Qt::PointingHandCursor);
}

void TRond::SetAngle(int32_t valeur) {
    if (valeur == FAngle || valeur < 0 || valeur > 360)
        return;
    FAngle = valeur;
    update();
    emit OnChange();
}

QImage TRond::Dessin() const {
    const int w = width();
    const int c = w / 2;
    QImage image(w, height(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the circle leaves the corners uncovered.
    image.fill(palette().color(backgroundRole()));
    platform::QtCanvas canvas(image);
    canvas.Pen = {kBleu, 1, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
    canvas.Brush.Style = platform::TBrushStyle::bsClear;
    canvas.Ellipse(0, 0, w - 1, w - 1);
    canvas.Brush.Style = platform::TBrushStyle::bsSolid;
    Ligne(canvas, 0, c, w, c);
    Ligne(canvas, c, 0, c, w);
    for (const auto& [x, y] : {std::pair{2, c}, {w - 2, c}, {c, 2}, {c, w - 2}})
        Repere(canvas, x, y);
    // 0.707 is about the cosine of 45 degrees, which puts the diagonals' ends on the circle: for w
    // = 80, r is 28, a is 12 and b is 68.
    const int r = foundation::Arrondi(w * 0.707 / 2);
    const int a = c - r, b = w - a;
    Ligne(canvas, a, a, b, b);
    Ligne(canvas, b, a, a, b);
    for (const auto& [x, y] : {std::pair{a, a}, {b, b}, {b, a}, {a, b}})
        Repere(canvas, x, y);
    // The needle inverts what lies under it.
    const double t = FAngle * std::numbers::pi / 180;
    canvas.Pen.Mode = platform::TPenMode::pmNot;
    canvas.Pen.Width = 5;
    Ligne(canvas, c, c, c + foundation::Arrondi(std::cos(t) * c),
          c - foundation::Arrondi(std::sin(t) * c));
    return image;
}

void TRond::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Dessin());
}

void TRond::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const std::optional<int32_t> angle = AngleDuClic(width(), pos.x(), pos.y());
    if (!angle)
        return;
    // Every click tells its angle, the same one again too.
    FAngle = *angle;
    update();
    emit OnChange();
}

} // namespace footprint
