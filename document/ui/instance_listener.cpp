/*
 * Ties a single-instance object to the Qt event loop: a notifier on its descriptor fires when data
 * is waiting, and the messages then read are passed to the receiver in order.
 */
#include "document/ui/instance_listener.h"

#include <QSocketNotifier>

namespace document {

TEcouteInstance::TEcouteInstance(std::unique_ptr<platform::InstanceUnique> instance,
                                 std::function<void(const std::string&)> recevoir)
    : instance_(std::move(instance)) {
    // notificateur_ then stays null, which the destructor may delete without effect.
    if (!instance_ || instance_->Descripteur() < 0)
        return;
    notificateur_ = new QSocketNotifier(instance_->Descripteur(), QSocketNotifier::Read, this);
    connect(notificateur_, &QSocketNotifier::activated, this,
            [this, recevoir = std::move(recevoir)] {
                for (const std::string& texte : instance_->Recevoir())
                    recevoir(texte);
            });
}

// The notifier goes before the instance whose socket it watches.
TEcouteInstance::~TEcouteInstance() {
    delete notificateur_;
}

} // namespace document
