// One running copy per program and user, and the hand-over of a document to
// it. The first copy of a program takes a lock named after the program in the
// private runtime folder (platform/user_folders.h) and listens on a
// Unix-domain socket beside it. A later start finds the lock taken, connects,
// sends its message (a document path, or nothing) and ends. The lock goes
// with the process that holds it, so a copy that crashed never blocks the
// next start. Messages pass whole up to kTailleMaxMessage bytes (far more
// than any path).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The largest message the running copy takes; a longer one is dropped.
inline constexpr std::size_t kTailleMaxMessage = 64 * 1024;

// The lock and listening socket of the running copy of one program.
class InstanceUnique {
public:
    explicit InstanceUnique(std::string programme);
    ~InstanceUnique();
    InstanceUnique(const InstanceUnique&) = delete;
    InstanceUnique& operator=(const InstanceUnique&) = delete;

    // Takes the program's instance: true when this is the first running copy
    // (it then listens), false when another copy holds it. Also true when the
    // private runtime folder cannot be used: the copy then runs alone.
    bool Prendre();
    bool Detenue() const { return verrou_ >= 0; }
    // The listening socket, to watch for readability; -1 when not listening.
    int Descripteur() const { return ecoute_; }
    // The messages of the copies that connected since the last call (empty
    // texts included), without blocking when there is none.
    std::vector<std::string> Recevoir();

private:
    std::string programme_;
    std::string socket_;
    int verrou_ = -1;
    int ecoute_ = -1;
};

// True when a copy of the program holds its instance (this process too).
bool InstanceEnCours(const std::string& programme);
// The same, leaving out the instance this process holds.
bool AutreInstanceEnCours(const std::string& programme);

// Sends the message to the running copy; false when none takes it within a
// couple of seconds.
bool EnvoyerAInstance(const std::string& programme, const std::string& message);

} // namespace platform
