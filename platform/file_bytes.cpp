/*
 * Reads whole files into memory, and saves them by filling a temporary file beside the target and
 * renaming it into place. A save first follows symbolic links to the real target, then opens its
 * folder and keeps that descriptor, so creation, renaming and removal are all relative to the same
 * folder. Ecrire may then be called several times before Valider commits. Until the rename
 * succeeds the old file is untouched, and an abandoned save removes its temporary file on
 * destruction.
 */
#include "platform/file_bytes.h"

#include "platform/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

// stat follows symbolic links, so a link whose target is missing counts as absent, while a device
// or a pipe counts as a file.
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

// Owns one descriptor and closes it on scope exit, including when LireOctetsFichier throws.
// Copying is forbidden because two owners would close the same number twice.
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
        // Saved at once, since building the message may itself change errno.
        const int e = errno;
        if (e == ENOENT)
            throw EFichier(CheminEntreGuillemets(chemin) + "\rCe fichier est introuvable");
        throw EFichier("Impossible d'ouvrir le fichier " + CheminEntreGuillemets(chemin) + "\r" +
                       ErreurSysteme(e));
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so without this test the failure would only show up at
    // the first read.
    if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode))
        throw EFichier("Impossible d'ouvrir le fichier " + CheminEntreGuillemets(chemin) +
                       "\rC'est un dossier.");
    // The size is only a hint, capped at 1 GiB: the loop below reads until end of file whatever
    // fstat reported.
    std::string octets;
    // Room for a regular file's bytes at once: no copy as the text grows.
    if (S_ISREG(st.st_mode) && st.st_size > 0)
        octets.reserve(static_cast<std::size_t>(std::min<off_t>(st.st_size, off_t{1} << 30)));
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

namespace {

// The file a save writes: a symbolic link is followed to the file it names
// (which may not exist yet), so the link stays and its target changes.
std::string CibleEnregistrement(const std::string& chemin) {
    // A relative link is resolved from the folder of the link itself: "/a/l" pointing to "b/f"
    // gives "/a/b/f". An absolute link replaces the whole path. After 40 links followed, meeting
    // another raises ELOOP, which ends cycles.
    std::string cible = chemin;
    for (int sauts = 0;; ++sauts) {
        struct stat st {};
        if (::lstat(cible.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return cible;
        if (sauts == 40)
            throw EFichier("Impossible d'enregistrer le fichier " + CheminEntreGuillemets(chemin) +
                           "\r" + ErreurSysteme(ELOOP));
        // One byte more than the reported length, so a completely filled buffer reveals a name
        // that may be cut short. 256 serves when the size is reported as zero.
        std::string lien(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(cible.c_str(), lien.data(), lien.size());
        if (n < 0 || static_cast<std::size_t>(n) >= lien.size())
            return cible;
        lien.resize(static_cast<std::size_t>(n));
        const std::size_t barre = cible.rfind('/');
        cible = lien.front() == '/' || barre == std::string::npos
                    ? lien
                    : cible.substr(0, barre + 1) + lien;
    }
}

constexpr std::size_t kLettresAleatoires = 6;

// Must accept every character LettresAleatoires can produce, or abandoned temporary files would no
// longer be recognised.
bool LettreAleatoire(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string LettresAleatoires() {
    static constexpr char kLettres[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One generator per thread, so concurrent saves need no lock.
    thread_local std::mt19937_64 alea{std::random_device{}() ^ static_cast<uint64_t>(::getpid())
                                                                   << 32};
    std::string r(kLettresAleatoires, '0');
    for (char& c : r)
        c = kLettres[alea() % (sizeof kLettres - 1)];
    return r;
}

} // namespace

std::optional<pid_t> AuteurTemporaire(std::string_view entree, std::string_view nom) {
    // "." nom "." pid "." six letters or digits, nothing else.
    if (entree.size() < nom.size() + 2 || entree[0] != '.' || entree.substr(1, nom.size()) != nom ||
        entree[nom.size() + 1] != '.')
        return std::nullopt;
    std::string_view reste = entree.substr(nom.size() + 2);
    const std::size_t point = reste.find('.');
    // At most nine digits keep the number below 2147483647. Refusing a leading zero also rules out
    // process 0, which kill would take as the caller's whole process group. For nom "a.ini",
    // ".a.ini.123.abcDEF" leaves "123.abcDEF" here and yields 123.
    if (point == 0 || point == std::string_view::npos || point > 9 || reste[0] == '0' ||
        reste.size() - point - 1 != kLettresAleatoires)
        return std::nullopt;
    pid_t pid = 0;
    for (char c : reste.substr(0, point)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    for (char c : reste.substr(point + 1))
        if (!LettreAleatoire(c))
            return std::nullopt;
    return pid;
}

namespace {

// Removes the temporary files of saves of `nom` whose writer no longer runs.
void SupprimerTemporairesAbandonnes(int dossier, const std::string& nom) {
    // closedir closes the descriptor it was given, so the scan opens its own and leaves dossier
    // for the save. Cleaning is optional: a failure here does not stop the save.
    const int fd = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* d = ::fdopendir(fd);
    if (d == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        // Signal 0 delivers nothing and only tests for the process. EPERM means it runs under
        // another user, so just ESRCH allows removal.
        const std::optional<pid_t> pid = AuteurTemporaire(e->d_name, nom);
        // Only the files of writers that no longer run; never one of a live
        // process (ours included), never a link or anything but a file.
        if (!pid || *pid == ::getpid() || ::kill(*pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(d);
}

} // namespace

// The destructor does not run when a constructor throws, so what Ouvrir had acquired is released
// here.
TEnregistrementAtomique::TEnregistrementAtomique(const std::string& chemin) : chemin_(chemin) {
    try {
        Ouvrir();
    } catch (...) {
        Liberer();
        throw;
    }
}

void TEnregistrementAtomique::Ouvrir() {
    const std::string cible = CibleEnregistrement(chemin_);
    const std::size_t barre = cible.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : cible.substr(0, barre + 1);
    nom_ = barre == std::string::npos ? cible : cible.substr(barre + 1);
    dossier_ = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier_ < 0)
        Echec("Ouverture du dossier", errno);
    SupprimerTemporairesAbandonnes(dossier_, nom_);
    // Keep the permissions of the file replaced, set on the descriptor; a new
    // file gets the usual ones (0666 less the umask, applied on creation).
    struct stat st {};
    // When replacing, the temporary file starts as 0600 and gets its final mode through fchmod,
    // which the umask does not affect. Its contents are thus not exposed more widely in between.
    const bool remplace = ::fstatat(dossier_, nom_.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
    const std::string prefixe = "." + nom_ + "." + std::to_string(::getpid()) + ".";
    for (int essai = 0; fd_ < 0; ++essai) {
        temporaire_ = prefixe + LettresAleatoires();
        fd_ =
            ::openat(dossier_, temporaire_.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, remplace ? 0600 : 0666);
        // Only a name already taken is worth another draw; other errors end the loop at once.
        if (fd_ < 0 && (errno != EEXIST || essai == 100)) {
            const int e = errno;
            // No file was created under this name; left set, it would make Liberer delete a file
            // belonging to someone else.
            temporaire_.clear();
            Echec("Création du fichier temporaire", e);
        }
    }
    if (remplace && ::fchmod(fd_, st.st_mode & 07777) != 0)
        Abandonner("Droits du fichier");
    cheminTemporaire_ = (barre == std::string::npos ? std::string() : dossier) + temporaire_;
}

TEnregistrementAtomique::~TEnregistrementAtomique() {
    Liberer();
}

// Harmless when repeated, as each resource is reset once released. The folder is closed last
// because unlinkat needs it.
void TEnregistrementAtomique::Liberer() {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!temporaire_.empty())
        ::unlinkat(dossier_, temporaire_.c_str(), 0);
    temporaire_.clear();
    if (dossier_ >= 0)
        ::close(std::exchange(dossier_, -1));
}

void TEnregistrementAtomique::Echec(const std::string& quoi, int e) const {
    throw EFichier("Impossible d'enregistrer le fichier " + CheminEntreGuillemets(chemin_) + "\r" +
                   quoi + ": " + ErreurSysteme(e));
}

// Call it right after the failing call: errno is read first, before close and unlinkat can
// overwrite it.
void TEnregistrementAtomique::Abandonner(const std::string& quoi) {
    const int e = errno;
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    ::unlinkat(dossier_, temporaire_.c_str(), 0);
    temporaire_.clear();
    Echec(quoi, e);
}

void TEnregistrementAtomique::Ecrire(std::string_view octets) {
    std::size_t ecrit = 0;
    while (ecrit < octets.size()) {
        // write may take fewer bytes than asked: if 6 of 10 are accepted, the next turn sends the
        // remaining 4.
        const ssize_t n = ::write(fd_, octets.data() + ecrit, octets.size() - ecrit);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Abandonner("Écriture");
        }
        ecrit += static_cast<std::size_t>(n);
    }
}

void TEnregistrementAtomique::Valider() {
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd_) != 0)
        Abandonner("Écriture");
    // Some file systems report a write error only on close, so its result counts. fd_ is already
    // -1 by then, which prevents a second close.
    if (::close(std::exchange(fd_, -1)) != 0)
        Abandonner("Écriture");
    if (::renameat(dossier_, temporaire_.c_str(), dossier_, nom_.c_str()) != 0)
        Abandonner("Remplacement");
    // The temporary name no longer exists after the rename. If flushing the folder then fails, an
    // error is raised although the new file is in place; EINVAL and ENOTSUP are tolerated for file
    // systems that cannot flush a folder.
    temporaire_.clear();
    // The folder's entry reaches the disk too, so a power loss keeps the new file.
    if (::fsync(dossier_) != 0 && errno != EINVAL && errno != ENOTSUP)
        Echec("Écriture du dossier", errno);
}

void EcrireOctetsFichier(const std::string& chemin, std::string_view octets) {
    TEnregistrementAtomique f(chemin);
    f.Ecrire(octets);
    f.Valider();
}

} // namespace platform
