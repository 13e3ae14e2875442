/*
 * Hands the keyboard focus back to the document once a control of the frame has been used. Suivre
 * connects the controls' signals to Rendre, and Rendre asks the callback for the document each
 * time, so a change of active window needs no new call to Suivre.
 */
#include "document/ui/keyboard_return.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace document {

TRetourClavier::TRetourClavier(QWidget& cadre, std::function<QWidget*()> document)
    : QObject(&cadre), cadre_(cadre), document_(std::move(document)) {}

// Only controls that exist now are found, and a second call would connect them again.
void TRetourClavier::Suivre() {
    // Queued: the command runs first (a dialog it opens closes before).
    for (QAction* a : cadre_.findChildren<QAction*>())
        connect(a, &QAction::triggered, this, &TRetourClavier::Rendre, Qt::QueuedConnection);
    // A menu closed without a choice (Escape, a click elsewhere) too.
    for (QMenu* m : cadre_.findChildren<QMenu*>())
        connect(m, &QMenu::aboutToHide, this, &TRetourClavier::Rendre, Qt::QueuedConnection);
    for (QToolBar* b : cadre_.findChildren<QToolBar*>())
        for (QComboBox* c : b->findChildren<QComboBox*>())
            connect(c, &QComboBox::activated, this, &TRetourClavier::Rendre, Qt::QueuedConnection);
}

void TRetourClavier::Rendre() {
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
        return;
    QWidget* d = document_ ? document_() : nullptr;
    // A document shown in another top-level window does not take the focus.
    if (d != nullptr && d->isVisible() && d->window() == cadre_.window())
        d->setFocus(Qt::OtherFocusReason);
}

} // namespace document
