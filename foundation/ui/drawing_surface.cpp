/*
 * Keeps what the box shows in an off-screen image, so that a paint event can copy pixels instead
 * of redrawing. Drawing calls go through a wrapper canvas, which hands its pen, brush, font,
 * alignment and pen position to a Qt canvas bound to the image, then schedules an update of the
 * viewport. A size change replaces the image, rebinds the wrapper and raises aPeindre_; the next
 * paint event sees that flag, runs OnPaint and copies the result to the window. PoserImage and the
 * zone methods write straight into the pixels, past the canvas.
 */
#include "foundation/ui/drawing_surface.h"

#include "platform/ui/qt_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace foundation {

// The canvas of the box: the same object whatever the size of the client
// area, drawing through a canvas over the current image.
class TScrollBoxPaint::TCanvasSurface : public platform::Canvas {
public:
    explicit TCanvasSurface(TScrollBoxPaint& boite) : boite_(boite) {}

    // The old canvas is dropped first, since it draws into an image that may be about to be
    // replaced. With a null pointer or null image nothing is bound: drawing calls are ignored,
    // sizes read 0 and GetPixel gives -1.
    void Lier(QImage* image) {
        interne_.reset();
        if (image != nullptr && !image->isNull())
            interne_ = std::make_unique<platform::QtCanvas>(*image);
    }

    int32_t Largeur() const override { return interne_ ? interne_->Largeur() : 0; }
    int32_t Hauteur() const override { return interne_ ? interne_->Hauteur() : 0; }

    void LineTo(int32_t x, int32_t y) override {
        Faire([&](platform::Canvas& c) { c.LineTo(x, y); });
        // The position must be kept here too, because Transmettre overwrites the inner one before
        // each drawing call. From (0, 0), LineTo(10, 0) then LineTo(10, 5) draws the second
        // segment from (10, 0); without this line it would start at (0, 0) again.
        PenPos = {x, y};
    }
    void Polyline(std::span<const platform::TPoint> p) override {
        Faire([&](platform::Canvas& c) { c.Polyline(p); });
    }
    void Polygon(std::span<const platform::TPoint> p) override {
        Faire([&](platform::Canvas& c) { c.Polygon(p); });
    }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        Faire([&](platform::Canvas& c) { c.Rectangle(x1, y1, x2, y2); });
    }
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a, int32_t b) override {
        Faire([&](platform::Canvas& c) { c.RoundRect(x1, y1, x2, y2, a, b); });
    }
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        Faire([&](platform::Canvas& c) { c.Ellipse(x1, y1, x2, y2); });
    }
    void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4) override {
        Faire([&](platform::Canvas& c) { c.Arc(x1, y1, x2, y2, x3, y3, x4, y4); });
    }
    void Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4) override {
        Faire([&](platform::Canvas& c) { c.Pie(x1, y1, x2, y2, x3, y3, x4, y4); });
    }
    void FillRect(const platform::TRect& r) override {
        Faire([&](platform::Canvas& c) { c.FillRect(r); });
    }
    void TextOut(int32_t x, int32_t y, std::string_view texte) override {
        Faire([&](platform::Canvas& c) { c.TextOut(x, y, texte); });
    }
    platform::TTailleTexte TextExtent(std::string_view texte) override {
        if (!interne_)
            return {};
        Transmettre();
        return interne_->TextExtent(texte);
    }
    void SetPixel(int32_t x, int32_t y, platform::TColor couleur) override {
        Faire([&](platform::Canvas& c) { c.SetPixel(x, y, couleur); });
    }
    platform::TColor GetPixel(int32_t x, int32_t y) override {
        return interne_ ? interne_->GetPixel(x, y) : -1;
    }
    void StretchDraw(const platform::TRect& r, const platform::TBitmap& image) override {
        Faire([&](platform::Canvas& c) { c.StretchDraw(r, image); });
    }
    void TransparentDraw(const platform::TRect& r, const platform::TBitmap& image,
                         platform::TColor transparente) override {
        Faire([&](platform::Canvas& c) { c.TransparentDraw(r, image, transparente); });
    }
    void Sauver() override {
        // The public attributes are stacked here as well as in the inner canvas: Transmettre
        // copies them inward at the next drawing call and would undo a restore made only inside.
        // PenPos is not part of the state stacked here.
        pile_.push_back({Pen, Brush, Font, TextAlign});
        if (interne_)
            interne_->Sauver();
    }
    void Restaurer() override {
        if (pile_.empty())
            return;
        const Etat& e = pile_.back();
        Pen = e.Pen;
        Brush = e.Brush;
        Font = e.Font;
        TextAlign = e.TextAlign;
        pile_.pop_back();
        if (interne_)
            interne_->Restaurer();
    }
    // Clips change no pixel, so they need no update. They are held by the inner canvas alone and
    // do not carry over when the image is replaced.
    void ClipRect(const platform::TRect& r) override {
        if (interne_)
            interne_->ClipRect(r);
    }
    void ClipPolygon(std::span<const platform::TPoint> p) override {
        if (interne_)
            interne_->ClipPolygon(p);
    }
    void ClipEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        if (interne_)
            interne_->ClipEllipse(x1, y1, x2, y2);
    }
    void ClipRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a,
                       int32_t b) override {
        if (interne_)
            interne_->ClipRoundRect(x1, y1, x2, y2, a, b);
    }
    platform::TRect RectangleVisible() const override {
        return interne_ ? interne_->RectangleVisible() : platform::TRect{};
    }
    std::unique_ptr<platform::Canvas> CreerCanvasMemoire(int32_t largeur,
                                                         int32_t hauteur) override {
        return std::make_unique<platform::QtImageCanvas>(largeur, hauteur);
    }
    platform::TBitmap LireBitmap() const override {
        return interne_ ? interne_->LireBitmap() : platform::TBitmap{};
    }

private:
    struct Etat {
        platform::TCanvasPen Pen;
        platform::TCanvasBrush Brush;
        platform::TCanvasFont Font;
        uint32_t TextAlign;
    };

    void Transmettre() {
        interne_->Pen = Pen;
        interne_->Brush = Brush;
        interne_->Font = Font;
        interne_->TextAlign = TextAlign;
        interne_->PenPos = PenPos;
    }

    // Common path of the drawing calls. Qt merges repeated update requests into a later paint
    // event, so a long series of calls does not repaint the window each time.
    template <class F> void Faire(F&& f) {
        if (!interne_)
            return;
        Transmettre();
        f(*interne_);
        boite_.viewport()->update();
    }

    TScrollBoxPaint& boite_;
    std::unique_ptr<platform::QtCanvas> interne_;
    std::vector<Etat> pile_;
};

TScrollBoxPaint::TScrollBoxPaint(QWidget* owner)
    : QScrollArea(owner), canvas_(std::make_unique<TCanvasSurface>(*this)) {
    // Qt is told not to erase the viewport first, which holds because Peindre covers the exposed
    // area with the image.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    Dimensionner();
}

TScrollBoxPaint::~TScrollBoxPaint() {
    canvas_->Lier(nullptr);
}

platform::Canvas& TScrollBoxPaint::Canvas() {
    return *canvas_;
}

// The pen takes the brush's colour so that the outline is filled too. Both stay set on the canvas
// afterwards, so a caller must set its own again before drawing.
void TScrollBoxPaint::Effacer(platform::TColor couleur) {
    platform::Canvas& c = *canvas_;
    c.Pen = {couleur, 1, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
    c.Brush = {couleur, platform::TBrushStyle::bsSolid};
    c.Rectangle(0, 0, image_.width(), image_.height());
}

void TScrollBoxPaint::DefinirPlageVerticale(int plage) {
    const int h = viewport()->height();
    setVerticalScrollBarPolicy(plage > h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A range change can move the bar's value; with its signals blocked the area does not react by
    // scrolling. For plage 500 and a height of 300 the range is 0 to 200; for plage 200 it is 0 to
    // 0 and the bar is hidden.
    const QSignalBlocker bloque(verticalScrollBar());
    verticalScrollBar()->setRange(0, std::max(0, plage - h));
    verticalScrollBar()->setPageStep(h);
}

void TScrollBoxPaint::Invalider() {
    aPeindre_ = true;
    viewport()->update();
}

void TScrollBoxPaint::PoserImage(const QImage& image, std::optional<QRgb> transparente) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        PoserImage(image.convertToFormat(QImage::Format_RGB32), transparente);
        return;
    }
    const int largeur = std::min(image.width(), image_.width());
    const int hauteur = std::min(image.height(), image_.height());
    // Alpha is forced to opaque on both sides so that only red, green and blue are compared: a key
    // of 0x00FF00FF matches a pixel of 0xFFFF00FF, which is then skipped. Without a colour the key
    // is unused, as rows are copied whole.
    const QRgb cle = transparente ? (*transparente | 0xFF000000u) : 0;
    for (int y = 0; y < hauteur; ++y) {
        const auto* de = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* a = reinterpret_cast<QRgb*>(image_.scanLine(y));
        if (!transparente) {
            std::copy(de, de + largeur, a);
            continue;
        }
        for (int x = 0; x < largeur; ++x)
            if ((de[x] | 0xFF000000u) != cle)
                a[x] = de[x];
    }
}

namespace {

// Copies the zone of one image of the client area's size into the other.
QRect CopierZone(const QImage& de, QImage& vers, const QRect& zone) {
    // Rows are copied as raw 32-bit pixels, so both images must share a format; otherwise the
    // empty result tells the caller that nothing changed. A zone at x 90, 20 wide, over images 100
    // wide is cut to 10 pixels.
    const QRect r = zone.intersected(de.rect()).intersected(vers.rect());
    if (r.isEmpty() || de.format() != vers.format())
        return {};
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(de.constScanLine(y)) + r.left();
        std::copy(ligne, ligne + r.width(), reinterpret_cast<QRgb*>(vers.scanLine(y)) + r.left());
    }
    return r;
}

} // namespace

void TScrollBoxPaint::PoserZone(const QImage& image, const QRect& zone) {
    const QRect r = CopierZone(image, image_, zone);
    if (!r.isEmpty())
        viewport()->update(r);
}

void TScrollBoxPaint::PoserZones(const QImage& image, const std::vector<QRect>& zones) {
    std::vector<QRect> posees;
    posees.reserve(zones.size());
    for (const QRect& z : zones)
        if (const QRect r = CopierZone(image, image_, z); !r.isEmpty())
            posees.push_back(r);
    if (posees.empty())
        return;
    QRegion region;
    for (const QRect& r : posees)
        region += r;
    viewport()->update(region);
}

void TScrollBoxPaint::Dimensionner() {
    // A viewport of zero width or height would give a null image, so at least one pixel is kept.
    const QSize taille = viewport()->size().expandedTo(QSize(1, 1));
    if (taille == image_.size())
        return;
    // The canvas must let go of the image before it is replaced. The new image starts blank, hence
    // the flag that asks for OnPaint; pen, brush and font survive because the wrapper holds them.
    canvas_->Lier(nullptr);
    image_ = QImage(taille, QImage::Format_RGB32);
    image_.fill(palette().color(QPalette::Window));
    canvas_->Lier(&image_);
    aPeindre_ = true;
}

void TScrollBoxPaint::Peindre(const QRegion& region) {
    if (aPeindre_) {
        // Lowered before OnPaint, so an Invalider made during it is kept for the next event.
        // Drawing in OnPaint also schedules another paint event, which then finds the flag down
        // and just copies the image instead of looping.
        aPeindre_ = false;
        // The box's own background, then the owner's drawing.
        if (EffacerAvantOnPaint) {
            const QColor fond = palette().color(QPalette::Window);
            platform::Canvas& c = *canvas_;
            // Keeps the pen and brush the owner left on the canvas through the clearing.
            c.Sauver();
            c.Pen.Style = platform::TPenStyle::psClear;
            c.Brush = {platform::RGB(fond.red(), fond.green(), fond.blue()),
                       platform::TBrushStyle::bsSolid};
            c.FillRect({0, 0, image_.width(), image_.height()});
            c.Restaurer();
        }
        if (OnPaint)
            OnPaint(this);
    }
    // Rectangle by rectangle: many small zones are cheaper so than under
    // a clip of their region.
    QPainter p(viewport());
    if (region.rectCount() > 1)
        for (const QRect& r : region)
            p.drawImage(r.topLeft(), image_, r);
    else
        p.drawImage(0, 0, image_);
}

bool TScrollBoxPaint::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        Dimensionner();
        break;
    case QEvent::Paint:
        // Checked here too in case the size changed since the image was made; with an equal size
        // it returns at once and keeps the drawing.
        Dimensionner();
        Peindre(static_cast<QPaintEvent*>(event)->region());
        return true;
    case QEvent::MouseButtonPress: {
        // A press on the client area ends here: it must not reach the box
        // as a press on its border.
        QScrollArea::viewportEvent(event);
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QScrollArea::viewportEvent(event);
}

void TScrollBoxPaint::Pression(Qt::MouseButton bouton) {
    if (bouton == Qt::LeftButton && OnNCLButtonDown)
        OnNCLButtonDown(this);
    else if (bouton == Qt::RightButton && OnNCRButtonDown)
        OnNCRButtonDown(this);
}

bool TScrollBoxPaint::eventFilter(QObject* objet, QEvent* event) {
    // The base class may filter other objects as well, so the test on the two bars keeps their
    // presses from being reported.
    if (event->type() == QEvent::MouseButtonPress &&
        (objet == horizontalScrollBar() || objet == verticalScrollBar()))
        Pression(static_cast<QMouseEvent*>(event)->button());
    // The normal handling always follows.
    return QScrollArea::eventFilter(objet, event);
}

bool TScrollBoxPaint::event(QEvent* event) {
    // Presses on the client area reach the box through viewportEvent; those
    // that come here fell on its border.
    if (event->type() == QEvent::MouseButtonPress)
        Pression(static_cast<QMouseEvent*>(event)->button());
    return QScrollArea::event(event);
}

} // namespace foundation
