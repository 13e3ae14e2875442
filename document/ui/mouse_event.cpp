/*
 * Turns a Qt mouse event into a TSouris, with the position rounded to whole pixels.
 */
#include "document/ui/mouse_event.h"

#include "foundation/ui/coordinates_window.h"

#include <QMouseEvent>

namespace document {

TSouris SourisDe(const QMouseEvent* e) {
    TSouris s;
    switch (e->button()) {
    case Qt::LeftButton:
        s.Bouton = TBoutonSouris::Gauche;
        break;
    case Qt::RightButton:
        s.Bouton = TBoutonSouris::Droit;
        break;
    case Qt::MiddleButton:
        s.Bouton = TBoutonSouris::Milieu;
        break;
    // A move, for which Qt reports no button, leaves Bouton at the default value TSouris gives it.
    default:
        break;
    }
    s.Shift = foundation::EtatTouches(e->modifiers(), e->buttons());
    const QPoint p = e->position().toPoint();
    s.X = p.x();
    s.Y = p.y();
    return s;
}

} // namespace document
