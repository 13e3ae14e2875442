/*
 * Creates one sunken label on a toolbar, which is also its Qt parent and so deletes it.
 */
#include "document/ui/status_panels.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

namespace document {

QLabel* AjouterPanneauEtat(QToolBar& barre, const char* nom, const char* texte, const char* hint,
                           int largeur, QObject* filtre) {
    auto* l = new QLabel(QString::fromUtf8(texte), &barre);
    l->setObjectName(nom);
    l->setToolTip(QString::fromUtf8(hint));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    if (largeur > 0)
        l->setMinimumWidth(largeur);
    else
        l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (filtre != nullptr)
        l->installEventFilter(filtre);
    // addWidget returns the action that wraps the label; both carry the same name, so a lookup by
    // name can find either.
    barre.addWidget(l)->setObjectName(nom);
    return l;
}

} // namespace document
