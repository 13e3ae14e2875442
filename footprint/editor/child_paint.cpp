// The painting of a footprint window into its kept picture: the background,
// the grid, the closed contours, contours, arcs, pads (by their real shapes,
// copper side green, component side red, both faces of the same size in the
// pad colour), fields and texts, then the origin marks.
#include "footprint/designer_options.h"
#include "footprint/editor/child.h"

#include "platform/ui/qt_canvas.h"
#include "render/drawing.h"
#include "render/footprint_drawing.h"
#include "render/pictures.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace footprint {

namespace {

QColor Couleur(platform::TColor c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The drawing area: 150 grid steps each way from 0.
constexpr int32_t kLimiteDessin = 38100;

} // namespace

void TChild::Redessiner() {
    imageValide_ = false;
    update();
}

const QImage& TChild::Image() {
    if (!imageValide_ || image_.size() != size())
        DessinerImage();
    return image_;
}

void TChild::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.drawImage(0, 0, ImageEcran());
}

void TChild::DessinerImage() {
    const TOption& o = OptionCourante();
    image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    image_.fill(Couleur(o.Couleur[0]));
    imageValide_ = true;
    platform::QtCanvas canvas(image_);

    // The background image under everything, at the window's view.
    if (ImageFond->Visible && ImageFond->FichierValide) {
        render::TParamDessin fond;
        fond.Zoom = Vue.Zoom * 1000 / 254;
        fond.DecalageX = -Vue.H;
        fond.DecalageY = -Vue.V;
        render::DessinerImageFond(canvas, fond, *ImageFond);
    }

    // The grid: one pixel per grid point, a cross of four pixels around it
    // once the points are 30 pixels apart.
    const double pas = Vue.PasGrille > 0 ? Vue.PasGrille : 254;
    const double m = std::max(2.0, pas * Vue.Zoom * 10 / 254);
    const platform::TColor grille = o.Couleur[5];
    const platform::TPoint hg = document::EcranVersCircuit(Vue, 0, 0, 4);
    const platform::TPoint bd = document::EcranVersCircuit(Vue, width(), height(), 4);
    const auto premier = [&](int32_t v) { return std::max(0.0, std::ceil(v / pas) * pas); };
    for (double y = premier(hg.Y); y <= std::min<double>(bd.Y, kLimiteDessin); y += pas)
        for (double x = premier(hg.X); x <= std::min<double>(bd.X, kLimiteDessin); x += pas) {
            const platform::TPoint e = document::CircuitVersEcran(
                Vue, {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))});
            if (m >= 30) {
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                    canvas.SetPixel(e.X + dx, e.Y + dy, grille);
            } else {
                canvas.SetPixel(e.X, e.Y, grille);
            }
        }

    // The footprint, through the shared drawing with this program's colours.
    render::TEtatDessin etat;
    render::TParamDessin& pd = etat.ParamDessin;
    pd.Zoom = Vue.Zoom * 1000 / 254;
    pd.DecalageX = -Vue.H;
    pd.DecalageY = -Vue.V;
    pd.Cible = 0;
    pd.CouleursPropres = false;
    pd.CouleurContour = o.Couleur[1];
    pd.CouleurFondPointille = o.Couleur[0];
    render::TVisuCanvas& v = etat.VisuCanvas;
    v.Couleur[11] = 0x008000;
    v.Couleur[12] = 0x0000FF;
    v.Couleur[6] = o.Couleur[2];
    v.Couleur[10] = o.Couleur[4];
    v.CouleurTrou = o.Couleur[7];
    v.Trou = TrousVisibles;
    v.TrouCMS = TrousVisibles;
    v.Numero = NumerosVisibles;
    const model::TComposant& c = *Cp;
    render::DessinerDessinComposant(canvas, pd, c);
    render::DessinerPastillesComposant(canvas, etat, c);
    render::DessinerChampsComposant(canvas, etat, c);
    if (c.Divers.TexteVisible)
        render::DessinerTextesComposant(canvas, pd, c);

    // The origin marks: the coordinate frame's origin as a diagonal cross
    // and a circle, the footprint's origin as an upright cross and a square,
    // each with its centre pixel in the grid colour.
    const int pasPixels = document::CalculerPas(Vue.Zoom);
    canvas.Pen.Color = o.Couleur[3];
    canvas.Pen.Width = 2;
    canvas.Pen.Style = platform::TPenStyle::psSolid;
    canvas.Pen.Mode = platform::TPenMode::pmCopy;
    canvas.Brush.Style = platform::TBrushStyle::bsClear;
    const int32_t d = pasPixels / 2;
    const platform::TPoint r = document::CircuitVersEcran(Vue, Vue.Origine1);
    canvas.MoveTo(r.X - d, r.Y - d);
    canvas.LineTo(r.X + d, r.Y + d);
    canvas.MoveTo(r.X - d, r.Y + d);
    canvas.LineTo(r.X + d, r.Y - d);
    const int32_t rc = pasPixels / 4;
    canvas.Ellipse(r.X - rc, r.Y - rc, r.X + rc, r.Y + rc);
    canvas.SetPixel(r.X, r.Y, grille);
    const platform::TPoint oc = document::CircuitVersEcran(Vue, c.Origine);
    canvas.MoveTo(oc.X - d, oc.Y);
    canvas.LineTo(oc.X + d, oc.Y);
    canvas.MoveTo(oc.X, oc.Y - d);
    canvas.LineTo(oc.X, oc.Y + d);
    const int32_t q = pasPixels / 8;
    canvas.Rectangle(oc.X - q, oc.Y - q, oc.X + q, oc.Y + q);
    canvas.SetPixel(oc.X, oc.Y, grille);
}

} // namespace footprint
