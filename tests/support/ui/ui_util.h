// Helpers of the window tests: a recorder of the message routine, a way to
// act on the modal dialog a call is about to run, and a guard that closes a
// dialog left open.
#pragma once

#include "foundation/message.h"
#include "tests/support/message_recorder.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace ui_test {

using test_support::EnregistreurMessages;

// Runs `action` on the next modal dialog once it is shown (polling the event
// loop), so a test can look at it and close it.
inline void QuandModal(std::function<void(QWidget*)> action, int essais = 200) {
    QTimer::singleShot(10, [action = std::move(action), essais]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            action(modal);
            return;
        }
        if (essais > 0)
            QuandModal(std::move(action), essais - 1);
    });
}

// While it lives, every 5 s, the modal dialog then open is rejected, so that a
// dialog left open by a failed check does not stop the test program.
class GardeDialogues {
public:
    GardeDialogues() {
        minuterie_.setInterval(5000);
        QObject::connect(&minuterie_, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        minuterie_.start();
    }

private:
    QTimer minuterie_;
};

} // namespace ui_test
