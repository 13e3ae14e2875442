/*
 * Draws the two rulers, graduates them for a view and runs their popup menu. TCustomRegle does all
 * the drawing in the horizontal ruler's coordinates, and Pt swaps x and y for the vertical one.
 * GraduerRegles turns the view's grid into spacing, offset and labels, stores them through setters
 * that don't repaint, then updates both rulers; paintEvent works everything out again from those
 * fields. The menu acts on both rulers but reads its state from the horizontal one.
 */
#include "document/ui/ruler.h"

#include "foundation/checked.h"
#include "platform/ui/qt_canvas.h"

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QPainter>

#include <cmath>
#include <optional>
#include <utility>

namespace document {

using platform::Canvas;
using platform::TBrushStyle;
using platform::TColor;
using platform::TPenMode;
using platform::TPenStyle;

namespace {

constexpr TColor kGris = 0x808080;
constexpr TColor kOmbre = 0xA0A0A0;
// Red is in the low byte of a TColor, so this is red plus green, without blue.
constexpr TColor kJaune = 0x00FFFF;

int32_t Rnd(double x) {
    return foundation::Arrondi(x);
}

} // namespace

TCustomRegle::TCustomRegle(QWidget* owner, bool horizontale)
    : QFrame(owner), horizontale_(horizontale) {
    setAutoFillBackground(false);
    // Qt doesn't clear the background under this attribute, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (horizontale_)
        setFixedHeight(23);
    else
        setFixedWidth(23);
}

// Zero is accepted and means no sub-divisions: SousPas then gives 0 and the loops that draw them
// are skipped.
void TCustomRegle::SetNbDivSec(int32_t v) {
    if (v >= 0)
        FNbDivSec = v;
}

// On the horizontal ruler a position below 24 lies in the free corner zone and is ignored, so the
// triangle stays where it was. Otherwise both boxes are marked for repainting, the old one to
// erase the triangle and the new one to draw it.
void TCustomRegle::SetPosition(int32_t v) {
    if (horizontale_ && v < 24)
        return;
    update(BoiteCurseur(OldPosition));
    FPosition = v;
    update(BoiteCurseur(v));
    OldPosition = v;
}

void TCustomRegle::SetStyle(platform::TFontStyles v) {
    if (v == FStyle)
        return;
    FStyle = v;
    // The vertical ruler draws its labels with its own FontVerti, not with FStyle, so the style
    // has to be copied there as well.
    if (auto* verti = dynamic_cast<TRegleVerti*>(this))
        verti->FontVerti.Style = v;
    update();
}

platform::TCanvasFont TCustomRegle::PoliceEtiquette() const {
    return {"Arial", 14, 0, FStyle, platform::clBlack};
}

int32_t TCustomRegle::Longueur() const {
    return horizontale_ ? width() : height();
}

// With srDecroissant, values count from the far end: on a ruler 500 pixels long, 100 becomes 400.
int32_t TCustomRegle::PositionEcran(int32_t v) const {
    return FSens == TTipeRegleSens::srCroissant ? v : Longueur() - v;
}

double TCustomRegle::SousPas() const {
    return FNbDivSec == 0 ? 0 : FEcart / static_cast<double>(FNbDivSec);
}

platform::TPoint TCustomRegle::Pt(int32_t x, int32_t y) const {
    return horizontale_ ? platform::TPoint{x, y} : platform::TPoint{y, x};
}

void TCustomRegle::Ligne(Canvas& c, int32_t pos, int32_t de, int32_t a) const {
    const platform::TPoint p1 = Pt(pos, de);
    const platform::TPoint p2 = Pt(pos, a);
    c.MoveTo(p1.X, p1.Y);
    c.LineTo(p2.X, p2.Y);
}

// Genre 0 is a long tick and 1 a short one, both grey with a white line beside them for an
// engraved look; 2 is a black sub-division tick. Another genre draws nothing. Ticks in the
// horizontal ruler's corner zone are dropped.
void TCustomRegle::DessinerGraduation(Canvas& c, int32_t pos, int genre) const {
    if (horizontale_ && pos < 24)
        return;
    c.Pen = {kGris, 1, TPenStyle::psSolid, TPenMode::pmCopy};
    switch (genre) {
    case 0:
    case 1: {
        const int32_t fin = genre == 0 ? 12 : 4;
        Ligne(c, pos, 1, fin);
        c.Pen.Color = platform::clWhite;
        Ligne(c, pos + 1, 1, fin);
        break;
    }
    case 2:
        c.Pen.Color = platform::clBlack;
        Ligne(c, pos, 1, 8);
        break;
    default:
        break;
    }
}

// In mGCen mode the label sits in the middle of the step that follows the graduation. With a step
// of 100 and pos 200 that is 250, or 150 when the ruler runs backwards.
int32_t TCustomRegle::CentreTexteGraduation(int32_t pos) const {
    if (FModeGrad == TModeGrad::mGCen)
        return pos + (FSens == TTipeRegleSens::srCroissant ? 1 : -1) * Rnd(FEcart / 2.0);
    return pos;
}

void TCustomRegle::DessinerTexteGraduation(Canvas& c, int32_t pos, const std::string& texte) const {
    if (horizontale_ && pos <= 23)
        return;
    const int32_t centre = CentreTexteGraduation(pos);
    c.TextAlign = platform::TA_CENTER | platform::TA_TOP;
    const platform::TPoint p = Pt(centre, 2);
    c.TextOut(p.X, p.Y, texte);
}

void TCustomRegle::DessinerCurseur(Canvas& c, int32_t pos, TColor fond, TColor trait) const {
    c.Brush = {fond, TBrushStyle::bsSolid};
    c.Pen = {trait, 1, TPenStyle::psSolid, TPenMode::pmCopy};
    const platform::TPoint points[] = {Pt(pos - 7, 20), Pt(pos, 13), Pt(pos + 7, 20)};
    c.Polygon(points);
}

void TCustomRegle::DessinerPositionZ(Canvas& c) const {
    const int32_t z = FPositionZ;
    if (horizontale_ && z < 24)
        return;
    c.Brush = {kJaune, TBrushStyle::bsSolid};
    c.Pen = {platform::clBlack, 1, TPenStyle::psSolid, TPenMode::pmCopy};
    const platform::TPoint points[] = {Pt(z - 4, 1), Pt(z, 5), Pt(z + 4, 1)};
    c.Polygon(points);
}

// Covers the triangle of DessinerCurseur, which spans pos - 7 to pos + 7 and depths 13 to 20, with
// one pixel to spare on each side. Change both together, or moving the cursor leaves traces.
QRect TCustomRegle::BoiteCurseur(int32_t pos) const {
    const QRect r(pos - 8, 12, 17, 10);
    return horizontale_ ? r : QRect(r.y(), r.x(), r.height(), r.width());
}

void TCustomRegle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    platform::QtCanvas c(painter, width(), height());
    const int32_t w = width(), h = height();

    // The panel: its colour, a raised outer bevel and a lowered inner one.
    c.Pen.Style = TPenStyle::psClear;
    c.Brush = {kCouleurPanneau, TBrushStyle::bsSolid};
    c.FillRect({0, 0, w, h});
    auto cadre = [&c](int32_t l, int32_t t, int32_t r, int32_t b, TColor hautGauche,
                      TColor basDroite) {
        c.Pen = {hautGauche, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        c.MoveTo(l, b - 1);
        c.LineTo(l, t);
        c.LineTo(r - 1, t);
        c.Pen.Color = basDroite;
        c.MoveTo(r - 1, t);
        c.LineTo(r - 1, b - 1);
        c.LineTo(l - 1, b - 1);
    };
    cadre(0, 0, w, h, platform::clWhite, kOmbre);
    cadre(1, 1, w - 1, h - 1, kOmbre, platform::clWhite);

    c.Font = PoliceEtiquette();
    c.Brush.Style = TBrushStyle::bsClear;
    // The free corner zone: a grey and white separator at x 22 and 23, with the unit's text to its
    // left. This is why the horizontal ruler's drawing methods test for 24.
    if (horizontale_) {
        c.Pen = {kGris, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        c.MoveTo(23, 1);
        c.LineTo(23, h - 1);
        c.Pen.Color = platform::clWhite;
        c.MoveTo(22, 0);
        c.LineTo(22, h - 2);
        c.TextAlign = platform::TA_LEFT | platform::TA_TOP;
        c.TextOut(4, 2, FTexteZoneLibre);
    }

    const double s = SousPas();
    // A step of zero or less would divide by zero below, so only the cursor and the marker are
    // drawn.
    if (FEcart <= 0) {
        DessinerCurseur(c, FPosition, FColorCurseur, platform::clBlack);
        DessinerPositionZ(c);
        return;
    }
    // Sub-divisions before the origin: every graduation step between the
    // ruler's start and the origin, whatever the step and the origin.
    if (FNbDivSec > 0) {
        // Starts at the step that covers the ruler's first pixel. With an origin at 250 and a step
        // of 100, k runs from 3 to 1 and the bases are -50, 50 and 150. An origin at or before 0
        // gives no turn at all.
        for (int32_t k = static_cast<int32_t>(std::ceil(FDecalage / static_cast<double>(FEcart)));
             k >= 1; --k) {
            const int32_t base = Rnd(FDecalage - k * static_cast<double>(FEcart));
            DessinerGraduation(c, PositionEcran(base), 2);
            // Sub-divisions two pixels apart or less would run together, so they are left out.
            if (s > 2)
                for (int32_t j = 1; j < FNbDivSec; ++j)
                    DessinerGraduation(c, PositionEcran(base + Rnd(j * s)), 2);
        }
    }

    {
        // Graduations from the first one whose step reaches the ruler (an
        // origin before the ruler's start leaves the first ones out of
        // sight) to the end of the ruler.
        const int32_t premiere =
            FDecalage >= 0
                ? 0
                : static_cast<int32_t>(std::floor(-FDecalage / static_cast<double>(FEcart)));
        // With an origin at -230, a step of 100 and a length of 500, premiere is 2 (pixel -30) and
        // n is 7 (pixel 470). A positive origin isn't subtracted, so the last graduations may fall
        // past the end, out of sight.
        const int32_t n =
            Rnd((Longueur() - std::min<int32_t>(FDecalage, 0)) / static_cast<double>(FEcart));
        const auto nbTextes = static_cast<int32_t>(FTexte.size());
        for (int32_t i = premiere; i <= n; ++i) {
            const int32_t p = Rnd(i * static_cast<double>(FEcart) + FDecalage);
            // Main marks stop with the labels' list, even where an entry is empty, while
            // sub-divisions go on to the ruler's end. A label centred on its mark gets the short
            // tick, to leave room for the text.
            if (i < nbTextes) {
                const bool court =
                    FModeGrad == TModeGrad::mGSur && !FTexte[static_cast<size_t>(i)].empty();
                DessinerGraduation(c, PositionEcran(p), court ? 1 : 0);
            }
            if (s > 2) {
                for (int32_t j = 1; j < FNbDivSec; ++j)
                    DessinerGraduation(c, PositionEcran(p + Rnd(j * s)), 2);
            } else if (FModeGrad != TModeGrad::mGCen) {
                // A grey half-step tick.
                const int32_t x = PositionEcran(p + Rnd(FEcart / 2.0));
                c.Pen = {kGris, 1, TPenStyle::psSolid, TPenMode::pmCopy};
                const platform::TPoint a = Pt(x - 2, 6), b = Pt(x + 2, 6);
                c.MoveTo(a.X, a.Y);
                c.LineTo(b.X, b.Y);
            }
        }
        c.Font = PoliceEtiquette();
        c.Brush.Style = TBrushStyle::bsClear;
        // A label that would run into the last one drawn is left out (long
        // values on a fine pitch, an origin off the pitch).
        std::optional<std::pair<int32_t, int32_t>> dernier;
        for (int32_t i = premiere; i <= n && i < nbTextes; ++i) {
            const std::string& texte = FTexte[static_cast<size_t>(i)];
            if (texte.empty())
                continue;
            const int32_t pos = PositionEcran(Rnd(i * static_cast<double>(FEcart) + FDecalage));
            const int32_t centre = CentreTexteGraduation(pos);
            // Half the label's width plus a margin of 2. Labels 40 wide centred at 100 and 130
            // take 78 to 122 and 108 to 152, so the second is skipped. Testing both ends makes
            // this work in either direction of the ruler.
            const int32_t demi = c.TextExtent(texte).cx / 2 + 2;
            if (dernier && centre + demi > dernier->first && centre - demi < dernier->second)
                continue;
            dernier = std::pair{centre - demi, centre + demi};
            DessinerTexteGraduation(c, pos, texte);
        }
    }

    // Drawn last so that they lie over the marks and labels.
    DessinerCurseur(c, FPosition, FColorCurseur, platform::clBlack);
    DessinerPositionZ(c);
}

// ---- TRegleHori

TRegleHori::TRegleHori(QWidget* owner) : TCustomRegle(owner, true) {}

void TRegleHori::SetTexteZoneLibre(const std::string& v) {
    if (v != FTexteZoneLibre)
        FTexteZoneLibre = v;
}

// ---- TRegleVerti

TRegleVerti::TRegleVerti(QWidget* owner)
    : TCustomRegle(owner, false), FontVerti{"Arial", 14, 900, 0, platform::clBlack} {}

platform::TCanvasFont TRegleVerti::PoliceEtiquette() const {
    return FontVerti;
}

// ---- Graduation of a view

void GraduerRegles(TRegleHori& rh, TRegleVerti& rv, const TVueEcran& v, int indexGrille,
                   int32_t largeur, int32_t hauteur, TPoint pageA2, TPoint origine,
                   foundation::TUnite unite, int32_t decalageH, int32_t decalageV) {
    const TGrilleEcran g = CalculerGrille(v, indexGrille, largeur, hauteur, pageA2);
    rh.SetTexteZoneLibre(unite == foundation::TUnite::uMm   ? "mm"
                         : unite == foundation::TUnite::uCm ? "cm"
                                                            : "pas");
    // A grid step of 254 at zoom 1 gives 10 pixels.
    const double espacement = g.M * v.Zoom * 10 / 254;
    // The number of snap steps in one grid step: 1000 with a snap of 100 gives 10. The two lower
    // limits prevent a division by zero and a count below 1.
    const int32_t divisions = std::max(1, ArrondiPair(g.M / std::max(1.0, v.Accro)));
    // Screen pixel 0 is converted to a drawing point, with a last argument chosen from the grid
    // step, and that point is converted back. Graduation 0 is placed at the pixel so found, which
    // need not be 0, and the labels start from the same point, so marks and texts agree.
    const TPoint debut = EcranVersCircuit(v, 0, 0, g.M == 254 ? 6 : g.M == 1000 ? 3 : 2);
    const TPoint ecranDebut = CircuitVersEcran(v, debut);
    const TPoint o1 = CircuitVersEcran(v, origine);
    // The count is limited by the page's far corner as well as by the view: 800 pixels of view, a
    // corner at 600 and a spacing of 100 ask for 8 labels.
    const int nbX = ArrondiPair(std::min(largeur, pageA2.X) / std::max(1.0, espacement)) + 2;
    const int nbY = ArrondiPair(std::min(hauteur, pageA2.Y) / std::max(1.0, espacement)) + 2;
    for (TCustomRegle* r : {static_cast<TCustomRegle*>(&rh), static_cast<TCustomRegle*>(&rv)}) {
        r->SetEcart(static_cast<float>(espacement));
        r->SetNbDivSec(divisions);
    }
    rh.SetDecalage(ecranDebut.X + decalageH);
    rv.SetDecalage(ecranDebut.Y + decalageV);
    rh.SetPositionZ(o1.X + decalageH);
    rv.SetPositionZ(o1.Y + decalageV);
    rh.SetTexte(LibellesRegle(debut.X, g.M, nbX, espacement, origine.X, unite));
    rv.SetTexte(LibellesRegle(debut.Y, g.M, nbY, espacement, origine.Y, unite));
    rh.update();
    rv.update();
}

// ---- The popup menu

QMenu* CreerMenuRegle(QWidget* fenetre, TRegleHori& rh, TRegleVerti& rv,
                      std::function<void(foundation::TUnite)> unite,
                      std::function<void()> afficherCacher) {
    // The window owns the menu. The actions keep references to both rulers, so the rulers must
    // live as long as the menu can be used.
    auto* m = new QMenu(fenetre);
    m->setObjectName("PpMenuRegle");
    const auto item = [&](const char* texte, std::function<void()> action) {
        QAction* a = m->addAction(QString::fromUtf8(texte));
        QObject::connect(a, &QAction::triggered, m, std::move(action));
        return a;
    };
    item("Pas", [unite] { unite(foundation::TUnite::uPas); });
    item("Mm", [unite] { unite(foundation::TUnite::uMm); });
    item("Cm", [unite] { unite(foundation::TUnite::uCm); });
    m->addSeparator();
    // The new style comes from the horizontal ruler alone and replaces the whole style of both, so
    // they can't drift apart. The refresh then sets the check mark from the result, whatever the
    // click did to it.
    QAction* gras = item("Gras", [m, &rh, &rv, fenetre] {
        const platform::TFontStyles style = (rh.Style() & platform::fsBold) ? 0 : platform::fsBold;
        rh.SetStyle(style);
        rv.SetStyle(style);
        ActualiserMenuRegle(m, rh, fenetre);
    });
    gras->setCheckable(true);
    m->addSeparator();
    // This item's text changes, so it is found again by its object name.
    item("Cacher", std::move(afficherCacher))->setObjectName("MPopup14");
    QObject::connect(m, &QMenu::aboutToShow, m,
                     [m, &rh, fenetre] { ActualiserMenuRegle(m, rh, fenetre); });
    return m;
}

// isVisibleTo asks whether the ruler would show if fenetre did, so a window not yet on screen
// doesn't make it count as hidden.
void ActualiserMenuRegle(QMenu* menu, const TRegleHori& rh, const QWidget* fenetre) {
    for (QAction* a : menu->actions()) {
        if (a->objectName() == "MPopup14")
            a->setText(rh.isVisibleTo(fenetre) ? "Cacher" : "Afficher");
        else if (a->text() == "Gras")
            a->setChecked((rh.Style() & platform::fsBold) != 0);
    }
}

// Compares with the text the item has now, so only one of "Cacher" and "Afficher" can match.
// ActualiserMenuRegle should run first if the rulers' visibility may have changed. An unknown text
// does nothing.
void ChoisirMenuRegle(QMenu* menu, const std::string& item) {
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->text().toStdString() == item) {
            // "Gras" is checkable: the toggle follows the rulers, not the click.
            a->trigger();
            return;
        }
}

} // namespace document
