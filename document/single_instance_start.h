// One running copy of a document program per user: the first start keeps
// the program's instance (and listens on it, see ui/instance_listener.h); a
// later start hands its message to the running copy and ends without a
// window.
#pragma once

#include "platform/single_instance.h"

#include <memory>
#include <string>

namespace document {

struct TDemarrageUnique {
    // The instance of the first start; none for a later start.
    std::unique_ptr<platform::InstanceUnique> Instance;
    // The exit status of a later start: 0 when the running copy got the
    // message, 1 otherwise.
    int Sortie = 0;
};

// titre names the program's instance; message is what a later start hands
// over.
TDemarrageUnique DemarrerInstanceUnique(const std::string& titre, const std::string& message);

} // namespace document
