// The running copy of a document program listens, in its event loop, to the
// later starts: each message they hand over goes to the receiver.
#pragma once

#include "platform/single_instance.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace document {

class TEcouteInstance : public QObject {
public:
    // Without an instance, or one that cannot listen, nothing arrives.
    TEcouteInstance(std::unique_ptr<platform::InstanceUnique> instance,
                    std::function<void(const std::string&)> recevoir);
    ~TEcouteInstance() override;

private:
    std::unique_ptr<platform::InstanceUnique> instance_;
    QSocketNotifier* notificateur_ = nullptr;
};

} // namespace document
