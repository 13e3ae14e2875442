#include "platform/file_bytes.h"

#include "platform/errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

bool FichierExiste(const std::string& chemin) {
    struct stat st {};
    return !chemin.empty() && ::stat(chemin.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DossierExiste(const std::string& chemin) {
    struct stat st {};
    return !chemin.empty() && ::stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CheminEntreGuillemets(const std::string& chemin) {
    return "\" " + chemin + " \"";
}

namespace {

std::string ErreurSysteme(int code) {
    return std::strerror(code);
}

class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

std::string LireOctetsFichier(const std::string& chemin) {
    Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int e = errno;
        if (e == ENOENT)
            throw EFichier(CheminEntreGuillemets(chemin) + "\rCe fichier est introuvable");
        throw EFichier("Impossible d'ouvrir le fichier " + CheminEntreGuillemets(chemin) + "\r" +
                       ErreurSysteme(e));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode))
        throw EFichier("Impossible d'ouvrir le fichier " + CheminEntreGuillemets(chemin) +
                       "\rC'est un dossier.");
    std::string octets;
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), tampon, sizeof tampon);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EFichier("Erreur de lecture du fichier " + CheminEntreGuillemets(chemin) + "\r" +
                           ErreurSysteme(errno));
        }
        if (n == 0)
            break;
        octets.append(tampon, static_cast<std::size_t>(n));
    }
    return octets;
}

void EcrireOctetsFichier(const std::string& chemin, std::string_view octets) {
    const std::size_t barre = chemin.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : chemin.substr(0, barre + 1);
    const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    std::string modele =
        (barre == std::string::npos ? std::string() : dossier) + "." + nom + ".XXXXXX";
    auto echec = [&](const std::string& quoi, int e) {
        throw EFichier("Impossible d'enregistrer le fichier " + CheminEntreGuillemets(chemin) +
                       "\r" + quoi + ": " + ErreurSysteme(e));
    };
    Descripteur fd(::mkostemp(modele.data(), O_CLOEXEC));
    if (fd.get() < 0)
        echec("Création du fichier temporaire", errno);
    const std::string temporaire = modele;
    auto abandonner = [&](const std::string& quoi) {
        const int e = errno;
        ::unlink(temporaire.c_str());
        echec(quoi, e);
    };
    // Keep the permissions of the file replaced; a new file gets the usual ones.
    struct stat st {};
    mode_t mode;
    if (::stat(chemin.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        mode = 0666 & ~masque;
    }
    if (::fchmod(fd.get(), mode) != 0)
        abandonner("Droits du fichier");
    std::size_t ecrit = 0;
    while (ecrit < octets.size()) {
        const ssize_t n = ::write(fd.get(), octets.data() + ecrit, octets.size() - ecrit);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            abandonner("Écriture");
        }
        ecrit += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0)
        abandonner("Écriture");
    if (::close(fd.release()) != 0)
        abandonner("Écriture");
    if (::rename(temporaire.c_str(), chemin.c_str()) != 0)
        abandonner("Remplacement");
}

} // namespace platform
