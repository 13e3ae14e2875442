// The rulers of a footprint window, its display unit, the mouse read-outs
// and the wheel. The rulers lie over the first pixels of the drawing along
// the top and the left, so that every pixel keeps its model point whether
// they are shown or not.
#include "document/ui/ruler.h"
#include "footprint/editor/child.h"
#include "footprint/editor/main_frame.h"
#include "footprint/editor/tool_info.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace footprint {

namespace {

// Watches the window: its size lays out the rulers, the mouse moves feed
// the read-outs (the modes still get them), the wheel zooms or scrolls.
class TSuiviFenetre : public QObject {
public:
    // Parented to the window, so Qt deletes the filter along with the window it refers to.
    explicit TSuiviFenetre(TChild& c) : QObject(&c), c_(c) {}

    // The same filter sits on the window and on both rulers, and objet tells which of them got the
    // event. True stops the event here, false lets it go on to its widget.
    bool eventFilter(QObject* objet, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            if (objet == &c_)
                c_.DessinerRegles();
            return false;
        case QEvent::MouseMove:
            if (objet == &c_) {
                const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
                c_.AfficherSouris(p.x(), p.y());
            }
            return false;
        case QEvent::KeyPress:
            if (objet == &c_) {
                auto* k = static_cast<QKeyEvent*>(event);
                int touche = k->key();
                c_.FormKeyDown(&c_, touche, foundation::EtatTouches(k->modifiers()));
                const QList<uint> texte = k->text().toUcs4();
                // The character goes on to FormKeyPress when touche is still not 0 after
                // FormKeyDown and the key carries text; Shift alone, for instance, carries none.
                if (touche != 0 && !texte.isEmpty()) {
                    char32_t car = texte.front();
                    c_.FormKeyPress(&c_, car);
                }
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
            // There is no test on objet here: a press on a ruler ends a keyboard move just as one
            // on the drawing does.
            c_.FinDeplacementClavier();
            return false;
        case QEvent::Wheel: {
            auto* w = static_cast<QWheelEvent*>(event);
            // The horizontal angle stands in when the vertical one is zero, so a sideways wheel
            // works too.
            const int delta = w->angleDelta().y() != 0 ? w->angleDelta().y() : w->angleDelta().x();
            if (delta == 0)
                return false;
            // Goes through global coordinates because the event may come from a ruler, whose own
            // origin differs: the vertical ruler starts 23 pixels down the window.
            const QPoint p = c_.mapFromGlobal(w->globalPosition().toPoint());
            c_.FormMouseWheel(delta, {p.x(), p.y()});
            return true;
        }
        case QEvent::ContextMenu:
            if (objet != &c_ && c_.PpMenuRegle != nullptr) {
                c_.PpMenuRegle->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    TChild& c_;
};

constexpr int kEpaisseurRegle = 23;

} // namespace

// Called before anything that needs the rulers or their menu. ChangerUnite comes last because it
// goes through the actions of PpMenuRegle.
void TChild::CreerRegles() {
    RH = new document::TRegleHori(this);
    RH->setObjectName("RH");
    RV = new document::TRegleVerti(this);
    RV->setObjectName("RV");
    PpMenuRegle = document::CreerMenuRegle(
        this, *RH, *RV, [this](foundation::TUnite u) { ChangerUnite(u); },
        [this] { AfficherCacherRegle(); });
    auto* suivi = new TSuiviFenetre(*this);
    for (QObject* o :
         {static_cast<QObject*>(this), static_cast<QObject*>(RH), static_cast<QObject*>(RV)})
        o->installEventFilter(suivi);
    // Without tracking, Qt sends mouse moves only while a button is held, and the read-outs would
    // stand still.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The information window forgets this window when it goes.
    if (TToolInfo* t = frame_->ToolInfo)
        connect(this, &QObject::destroyed, t, [t, moi = static_cast<QObject*>(this)] {
            // By the time destroyed is emitted the TChild part is already gone, so moi is a plain
            // QObject pointer that is compared and not followed. The test spares another window
            // that has since taken the information window over.
            if (t->Child == moi) {
                t->Child = nullptr;
                t->SetFootprint(nullptr);
            }
        });
    const bool montrer = OptionCourante().Regle;
    RH->setVisible(montrer);
    RV->setVisible(montrer);
    // The unit items show the window's unit.
    ChangerUnite(Unite);
}

void TChild::DessinerRegles() {
    if (RH == nullptr)
        return;
    // The horizontal ruler takes the full width and the vertical one starts beneath it: a height
    // of 600 leaves it 577 pixels, and a height under 23 leaves it 0.
    RH->setGeometry(0, 0, width(), kEpaisseurRegle);
    RV->setGeometry(0, kEpaisseurRegle, kEpaisseurRegle, std::max(0, height() - kEpaisseurRegle));
    // Unlike isVisible, isVisibleTo is also true while the window itself is not on screen yet.
    if (!RH->isVisibleTo(this))
        return;
    // The drawing area ends 150 grid steps from 0.
    const platform::TPoint fin = document::CircuitVersEcran(Vue, {38100, 38100});
    // The vertical ruler's own zero lies 23 pixels below the window's, hence the negative offset;
    // AfficherSouris makes the same shift for its marker.
    document::GraduerRegles(*RH, *RV, Vue, IndexGrille, width(), height(), fin, Vue.Origine1, Unite,
                            0, -kEpaisseurRegle);
}

void TChild::AfficherCacherRegle() {
    const bool montrer = !RH->isVisibleTo(this);
    RH->setVisible(montrer);
    RV->setVisible(montrer);
    // Has to follow setVisible, since DessinerRegles leaves hidden rulers ungraduated.
    if (montrer)
        DessinerRegles();
    document::ActualiserMenuRegle(PpMenuRegle, *RH, this);
}

void TChild::ChangerUnite(foundation::TUnite nouvelle) {
    Unite = nouvelle;
    DessinerRegles();
    const char* coche = Unite == foundation::TUnite::uMm   ? "Mm"
                        : Unite == foundation::TUnite::uCm ? "Cm"
                                                           : "Pas";
    for (QAction* a : PpMenuRegle->actions())
        if (a->text() == "Pas" || a->text() == "Mm" || a->text() == "Cm") {
            a->setCheckable(true);
            a->setChecked(a->text() == coche);
        }
    AfficherDistanceOrigines();
}

void TChild::AfficherSouris(int32_t x, int32_t y) {
    SourisPixel = {x, y};
    // The pixel becomes a footprint point first, then a distance from the reference: X 1270 with
    // Origine1 at 254 is shown as a distance of 1016.
    const platform::TPoint p = document::EcranVersCircuit(Vue, x, y, 0);
    const platform::TPoint o = Vue.Origine1;
    frame_->Pan0->setText(QString::fromStdString(TexteDistance(p.X - o.X)));
    frame_->Pan1->setText(QString::fromStdString(TexteDistance(p.Y - o.Y)));
    if (TToolInfo* t = frame_->ToolInfo; t != nullptr && t->isVisible()) {
        t->Panel1X->setText(frame_->Pan0->text());
        t->Panel1Y->setText(frame_->Pan1->text());
        t->Panel2X->setText(QString::fromStdString(TexteDistance(p.X - Origine2.X)));
        t->Panel2Y->setText(QString::fromStdString(TexteDistance(p.Y - Origine2.Y)));
    }
    if (RH != nullptr && RH->isVisibleTo(this)) {
        RH->SetPosition(x);
        RV->SetPosition(y - kEpaisseurRegle);
    }
}

void TChild::FormMouseWheel(int delta, platform::TPoint souris) {
    TSouris& s = OptionCourante().Souris;
    switch (s.ActionWheel) {
    case 1: {
        const double z =
            document::ZoomMolette(Vue.Zoom, delta, s.KZoom, OptionDefaut().Souris.KZoom);
        if (s.ZoomSurCurseur) {
            // Read before the zoom changes, as the same pixel then stands for another point. The
            // point ends up in the middle of the window, not under the cursor, and a refused zoom
            // moves nothing.
            const platform::TPoint p = document::EcranVersCircuit(Vue, souris.X, souris.Y, 4);
            if (ChangerZoom(true, false, z))
                CentrerSur(p);
        } else {
            ChangerZoom(true, true, z);
        }
        return;
    }
    case 2: {
        const int32_t pas = document::IncrementDefilement(Vue.Zoom);
        int32_t& position = AxeMoletteHorizontal ? Vue.H : Vue.V;
        // Turning the wheel forward lowers the offset, which brings the upper or left part of the
        // drawing into view.
        position = delta <= 0 ? position + pas : position - pas;
        Redessiner();
        return;
    }
    default:
        return;
    }
}

// The offsets are subtracted when drawing, so adding the gap to the middle brings p there: in a
// window 800 wide, a point at pixel 600 raises Vue.H by 200 and lands at 400.
void TChild::CentrerSur(platform::TPoint p) {
    const platform::TPoint e = document::CircuitVersEcran(Vue, p);
    Vue.H += e.X - width() / 2;
    Vue.V += e.Y - height() / 2;
    Redessiner();
}

} // namespace footprint
