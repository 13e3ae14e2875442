/*
 * Tries to register the instance, and sends the message when that yields none; the sending result
 * then sets the exit status.
 */
#include "document/single_instance_start.h"

#include "foundation/files_folders.h"

namespace document {

TDemarrageUnique DemarrerInstanceUnique(const std::string& titre, const std::string& message) {
    TDemarrageUnique d;
    d.Instance = foundation::EnregistrerMessageInstance(titre);
    if (!d.Instance)
        d.Sortie = foundation::EnvoyerMessageInstance(titre, message) ? 0 : 1;
    return d;
}

} // namespace document
