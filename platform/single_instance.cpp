/*
 * Makes one copy of a program the holder of a lock file and carries messages to it over a Unix
 * socket. Prendre locks first and replaces the socket only while it holds the lock, so the lock
 * alone decides which copy is first; a copy whose socket fails still holds the instance.
 * EnvoyerAInstance connects, writes and half-closes, and Recevoir takes that end of stream as the
 * end of the message. The set of names held by this process, shared under a mutex, lets
 * AutreInstanceEnCours leave out its own lock.
 */
#include "platform/single_instance.h"

#include "platform/user_folders.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

using Horloge = std::chrono::steady_clock;

std::string CheminVerrou(const std::string& dossier, const std::string& programme) {
    return dossier + programme + ".lock";
}

std::string CheminSocket(const std::string& dossier, const std::string& programme) {
    return dossier + programme + ".socket";
}

// The name becomes part of a file name in the private folder; a slash would lead into another
// folder.
bool NomValide(const std::string& programme) {
    return !programme.empty() && programme.find('/') == std::string::npos && programme != "." &&
           programme != "..";
}

bool AdresseSocket(const std::string& chemin, sockaddr_un& adresse) {
    std::memset(&adresse, 0, sizeof adresse);
    adresse.sun_family = AF_UNIX;
    // The path must fit with its final zero: with Linux's 108-byte sun_path, 107 characters pass
    // and 108 are refused.
    if (chemin.size() >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
    return true;
}

// The whole lock of the file, an open-file-description lock: it belongs to
// this descriptor alone and goes when it is closed or the process ends.
flock VerrouEntier(short type) {
    // The zero initialisation matters: the F_OFD_ commands require l_pid to be 0. A zero l_len
    // reaches to the end of the file however long it is, so an empty file can be locked.
    flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fl;
}

// The programs whose instance this process holds.
std::mutex verrouDetenues;
// Callers hold verrouDetenues while they use the set.
std::set<std::string>& Detenues() {
    static std::set<std::string> detenues;
    return detenues;
}

bool EcrireTout(int fd, const std::string& texte) {
    std::size_t ecrit = 0;
    while (ecrit < texte.size()) {
        // send may take only part of the text, so the next turn starts at ecrit. MSG_NOSIGNAL
        // turns a receiver that has gone into an error return instead of a SIGPIPE that would end
        // the process. An empty text sends nothing and succeeds.
        const ssize_t n = ::send(fd, texte.data() + ecrit, texte.size() - ecrit, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        ecrit += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

InstanceUnique::InstanceUnique(std::string programme) : programme_(std::move(programme)) {}

InstanceUnique::~InstanceUnique() {
    // The socket file is removed while the lock is still held; after the lock is released, the
    // same path could already belong to a new copy.
    if (ecoute_ >= 0) {
        ::close(ecoute_);
        ::unlink(socket_.c_str());
    }
    if (verrou_ >= 0) {
        ::close(verrou_);
        std::lock_guard<std::mutex> garde(verrouDetenues);
        Detenues().erase(programme_);
    }
}

bool InstanceUnique::Prendre() {
    // Opening the file again would give a separate lock owner, which would conflict with the lock
    // already held here.
    if (verrou_ >= 0)
        return true;
    const std::string dossier = DossierExecutionPrive();
    if (dossier.empty() || !NomValide(programme_))
        return true;
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // keep the lock alive after this copy closes it.
    const int fd = ::open(CheminVerrou(dossier, programme_).c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return true;
    flock fl = VerrouEntier(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return false;
    }
    verrou_ = fd;
    {
        std::lock_guard<std::mutex> garde(verrouDetenues);
        Detenues().insert(programme_);
    }
    // Holding the lock, any socket left by a copy that ended is stale.
    socket_ = CheminSocket(dossier, programme_);
    sockaddr_un adresse;
    // From here on a failure still returns true: the lock is held, ecoute_ stays -1 and Recevoir
    // gives nothing.
    if (!AdresseSocket(socket_, adresse))
        return true;
    ::unlink(socket_.c_str());
    // Non-blocking, so that accept4 in Recevoir fails once no connection is waiting, which ends
    // its loop.
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0)
        return true;
    if (::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
        ::listen(s, 16) != 0) {
        ::close(s);
        return true;
    }
    ecoute_ = s;
    return true;
}

std::vector<std::string> InstanceUnique::Recevoir() {
    std::vector<std::string> messages;
    if (ecoute_ < 0)
        return messages;
    for (;;) {
        const int c = ::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // The sender writes its message and closes; wait for the end a little.
        std::string message;
        bool complet = false;
        // One deadline covers the whole message, so a sender that trickles bytes cannot extend it:
        // after 500 ms, poll is given at most 1500. Connections are read one after the other, each
        // with its own two seconds.
        const auto limite = Horloge::now() + std::chrono::seconds(2);
        char tampon[4096];
        for (;;) {
            const auto reste =
                std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now())
                    .count();
            if (reste <= 0)
                break;
            pollfd p{c, POLLIN, 0};
            const int n = ::poll(&p, 1, static_cast<int>(reste));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            const ssize_t lu = ::read(c, tampon, sizeof tampon);
            if (lu < 0 && errno == EINTR)
                continue;
            if (lu < 0)
                break;
            // A read of 0 is the sender's end of stream, the sole proof that the message is whole;
            // a timeout, an error or an excess of size leaves complet false.
            if (lu == 0) {
                complet = true;
                break;
            }
            message.append(tampon, static_cast<std::size_t>(lu));
            // A message longer than any document path is not one: dropped.
            if (message.size() > kTailleMaxMessage)
                break;
        }
        ::close(c);
        if (complet)
            messages.push_back(std::move(message));
    }
    return messages;
}

bool InstanceEnCours(const std::string& programme) {
    const std::string dossier = DossierExecutionPrive();
    if (dossier.empty() || !NomValide(programme))
        return false;
    const int fd =
        ::open(CheminVerrou(dossier, programme).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    flock fl = VerrouEntier(F_WRLCK);
    // F_OFD_GETLK takes no lock: it sets l_type to F_UNLCK when the write lock could be placed,
    // and otherwise describes the lock in the way. This descriptor is a separate owner, so a lock
    // held by this very process shows too.
    const bool enCours = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return enCours;
}

bool AutreInstanceEnCours(const std::string& programme) {
    {
        std::lock_guard<std::mutex> garde(verrouDetenues);
        // The lock is exclusive, so if this process holds it no other copy can.
        if (Detenues().count(programme) != 0)
            return false;
    }
    return InstanceEnCours(programme);
}

bool EnvoyerAInstance(const std::string& programme, const std::string& message) {
    const std::string dossier = DossierExecutionPrive();
    sockaddr_un adresse;
    if (dossier.empty() || !NomValide(programme) ||
        !AdresseSocket(CheminSocket(dossier, programme), adresse))
        return false;
    // The running copy may be starting: it holds the lock before it listens.
    const auto limite = Horloge::now() + std::chrono::seconds(2);
    // Each try uses a new socket, 20 ms after the last. The wait goes on only while some copy
    // holds the lock, so with no holder the first failed connection ends it.
    for (;;) {
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0)
            return false;
        if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0) {
            // The shutdown marks the end of the message for the reader. Success means the system
            // accepted the bytes, not that Recevoir has read them.
            const bool ok = EcrireTout(s, message) && ::shutdown(s, SHUT_WR) == 0;
            ::close(s);
            return ok;
        }
        ::close(s);
        if (Horloge::now() >= limite || !InstanceEnCours(programme))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace platform
