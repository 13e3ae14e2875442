// The keyboard goes back to the document after the frame's controls were
// used: a menu item or a menu closed with Escape, a bar button, a choice in
// a bar's list leave the focus on the document window, so that its keys
// work at once.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace document {

class TRetourClavier : public QObject {
public:
    // The document that takes the keyboard: the active window's, or none.
    TRetourClavier(QWidget& cadre, std::function<QWidget*()> document);

    // Follows every action, every menu and every list of the frame's bars
    // made so far.
    void Suivre();
    // Gives the keyboard to the document now, unless a modal window or a
    // pop-up has it.
    void Rendre();

private:
    QWidget& cadre_;
    std::function<QWidget*()> document_;
};

} // namespace document
