// A scroll box that can be drawn on directly: it owns a canvas bound to its
// client area, raises OnPaint whenever the area must be painted again,
// reports presses on its scroll bars and border, and can be cleared to a
// colour. Document windows draw their board on it; placement dialogs draw
// previews on it.
//
// The canvas draws into an image of the client area that the window shows:
// drawing code may use it at any time, inside OnPaint or not, and what it
// draws shows at once. The area is painted again (cleared to the box's
// colour, then OnPaint) when it is shown or resized and when the owner asks
// with Invalider; drawing through the canvas alone does not run OnPaint.
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace foundation {

class TScrollBoxPaint : public QScrollArea {
    Q_OBJECT

public:
    using TNotification = std::function<void(TScrollBoxPaint* sender)>;

    explicit TScrollBoxPaint(QWidget* owner = nullptr);
    ~TScrollBoxPaint() override;

    // The canvas of the client area; the same object for the box's life.
    platform::Canvas& Canvas();
    // The whole client area filled with the colour, scroll position
    // notwithstanding.
    void Effacer(platform::TColor couleur);
    // Paints the client area again (clear, then OnPaint).
    void Invalider();
    // An image (RGB32) put over the client area from its top-left corner;
    // with a transparent colour, its pixels of that colour keep what lies
    // beneath.
    void PoserImage(const QImage& image, std::optional<QRgb> transparente = std::nullopt);
    // The zone of an image of the client area's size put at the same place
    // (the rest stays), shown at once without OnPaint.
    void PoserZone(const QImage& image, const QRect& zone);
    // The same for several zones, shown in one update.
    void PoserZones(const QImage& image, const std::vector<QRect>& zones);
    // The vertical scroll range of a drawing plage pixels high: the bar
    // shown when that exceeds the client area, its value kept in range
    // without a repaint.
    void DefinirPlageVerticale(int plage);
    // What the client area shows.
    const QImage& Image() const { return image_; }

    // Whether the client area is cleared before OnPaint; an owner that
    // covers all of it itself turns it off.
    bool EffacerAvantOnPaint = true;
    TNotification OnPaint;
    TNotification OnNCLButtonDown;
    TNotification OnNCRButtonDown;

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    class TCanvasSurface;

    void Dimensionner();
    void Peindre(const QRegion& region);
    void Pression(Qt::MouseButton bouton);

    QImage image_;
    std::unique_ptr<TCanvasSurface> canvas_;
    bool aPeindre_ = true;
};

} // namespace foundation
