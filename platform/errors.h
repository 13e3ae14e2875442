// Root of the typed errors the code raises on purpose, and the file error of
// the platform layer. Each carries the message the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class EErreur : public std::runtime_error {
public:
    explicit EErreur(const std::string& message) : std::runtime_error(message) {}
};

// A file that cannot be opened, read or written.
class EFichier : public EErreur {
public:
    using EErreur::EErreur;
};

} // namespace platform
