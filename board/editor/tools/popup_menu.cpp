/*
 * Builds a tool's pop-up menu by turning a list of UTF-8 captions into actions and separators,
 * with the window as Qt parent.
 */
#include "board/editor/tools/popup_menu.h"

#include <QMenu>
#include <QString>

namespace editor {

QMenu* CreerMenuSurgissant(QWidget* fenetre, const char* nom,
                           std::initializer_list<const char*> items) {
    auto* m = new QMenu(fenetre);
    m->setObjectName(nom);
    for (const char* i : items) {
        if (*i == 0)
            m->addSeparator();
        else
            m->addAction(QString::fromUtf8(i));
    }
    return m;
}

} // namespace editor
