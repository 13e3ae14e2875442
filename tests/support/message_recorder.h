// A recorder of the message routine for the tests: every message shown while
// it lives, answered as the test says.
#pragma once

#include "foundation/message.h"

#include <string>
#include <vector>

namespace test_support {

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
    EnregistreurMessages(const EnregistreurMessages&) = delete;
    EnregistreurMessages& operator=(const EnregistreurMessages&) = delete;

    // The answer to the messages from now on.
    void Repondre(foundation::TReponseMessage reponse) { reponse_ = reponse; }
    // The texts of the messages, in order.
    std::vector<std::string> Textes() const {
        std::vector<std::string> r;
        for (const foundation::TMessage& m : messages)
            r.push_back(m.Texte);
        return r;
    }

    std::vector<foundation::TMessage> messages;

private:
    foundation::TReponseMessage reponse_;
    foundation::TSortieMessages ancienne_;
};

} // namespace test_support
