// The round angle control: a small dial on which a click picks an angle in
// steps of 45 degrees (counter-clockwise from the right-hand direction); a
// needle shows the angle.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace footprint {

// The angle a click at (x, y) picks on a dial of width w: the direction
// from the centre snapped to 45 degrees, 360 for the right-hand direction
// seen from just below it; none at the centre itself, which gives no
// direction.
std::optional<int32_t> AngleDuClic(int w, int x, int y);

class TRond : public QWidget {
    Q_OBJECT
public:
    explicit TRond(QWidget* owner = nullptr);

    int32_t Angle() const { return FAngle; }
    // Ignored for the current angle and outside 0 ... 360; otherwise the
    // angle is stored, drawn and OnChange fires.
    void SetAngle(int32_t valeur);
    // The dial with the needle of the angle, as painted.
    QImage Dessin() const;

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int32_t FAngle = 35;
};

} // namespace footprint
