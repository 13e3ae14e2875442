// Helpers of the window tests: a recorder of the message routine and a way
// to act on the modal dialog a call is about to run.
#pragma once

#include "foundation/message.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace ui_test {

// Records every message shown while it lives, and answers with `reponse`.
class EnregistreurMessages {
public:
    explicit EnregistreurMessages(
        foundation::TReponseMessage reponse = foundation::TReponseMessage::Ok)
        : reponse_(reponse) {
        ancienne_ = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            messages.push_back(m);
            return reponse_;
        });
    }
    ~EnregistreurMessages() { foundation::DefinirSortieMessages(ancienne_); }
    std::vector<foundation::TMessage> messages;

private:
    foundation::TReponseMessage reponse_;
    foundation::TSortieMessages ancienne_;
};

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

} // namespace ui_test
