/*
 * Starts other programs with posix_spawn, without a shell, and settles what becomes of each child.
 * The starting functions all go through Demarrer, which returns 0 or an error number. After a
 * successful start the child is either awaited up to a steady-clock deadline with AttendreFin or
 * handed to RecolterPlusTard, whose detached thread collects it. A started pid must be collected
 * by one of these, once, or it stays a zombie.
 */
#include "platform/process.h"

#include "platform/environment.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

using Horloge = std::chrono::steady_clock;

// The argument vector of a program: its path as argv[0], then the arguments.
std::vector<char*> Argv(const std::string& programme, const std::vector<std::string>& arguments) {
    // The entries point into programme and arguments, so both must stay alive and unchanged until
    // posix_spawn returns. The two extra places are for the program's path and the closing null:
    // two arguments give four entries.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(programme.c_str()));
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Owns the spawn attributes for the length of one start. Copying is deleted because the attribute
// object must be destroyed exactly once.
class Attributs {
public:
    explicit Attributs(bool sessionPropre) {
        posix_spawnattr_init(&attr_);
        sigset_t vide, tous;
        sigemptyset(&vide);
        sigfillset(&tous);
        // A child inherits the calling thread's signal mask, and ignored signals stay ignored
        // across exec. The empty mask and the full default set give the program a normal start
        // even if, say, SIGPIPE is ignored here.
        posix_spawnattr_setsigmask(&attr_, &vide);
        posix_spawnattr_setsigdefault(&attr_, &tous);
        short drapeaux = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        // In a session of its own the child has no controlling terminal, so a Ctrl+C typed in this
        // process's terminal does not reach it.
        if (sessionPropre)
            drapeaux |= POSIX_SPAWN_SETSID;
        // The mask and the default set have no effect unless their flags are set here.
        posix_spawnattr_setflags(&attr_, drapeaux);
    }
    ~Attributs() { posix_spawnattr_destroy(&attr_); }
    Attributs(const Attributs&) = delete;
    Attributs& operator=(const Attributs&) = delete;
    posix_spawnattr_t* get() { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

// Owns the list of descriptor and folder changes that the child carries out, in the order they
// were added, before the program is executed.
class Actions {
public:
    Actions() { posix_spawn_file_actions_init(&actions_); }
    ~Actions() { posix_spawn_file_actions_destroy(&actions_); }
    Actions(const Actions&) = delete;
    Actions& operator=(const Actions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Starts the program; the descriptor sortie (when >= 0) becomes its standard
// output. Every descriptor above the standard three is closed in the child.
int Demarrer(const std::string& programme, const std::vector<std::string>& arguments, int sortie,
             bool sessionPropre, pid_t& pid, const std::string& dossierTravail = {}) {
    // posix_spawn does not search PATH, and a relative path would depend on the current folder.
    // The refusal uses the same kind of value as posix_spawn's own errors.
    if (programme.empty() || programme.front() != '/')
        return ENOENT;
    Attributs attr(sessionPropre);
    Actions actions;
    if (!dossierTravail.empty())
        posix_spawn_file_actions_addchdir_np(actions.get(), dossierTravail.c_str());
    // This must come before the closing action below, which closes sortie itself; the copy on
    // standard output remains.
    if (sortie >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), sortie, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    auto argv = Argv(programme, arguments);
    // posix_spawn returns the error number instead of setting errno, so callers must test this
    // value.
    return posix_spawn(&pid, programme.c_str(), actions.get(), attr.get(), argv.data(), environ);
}

// Collects the child later, so that a program left running never stays a
// zombie once it ends.
void RecolterPlusTard(pid_t pid) {
    // The pid is captured by value because the thread outlives this call. One thread stays blocked
    // for as long as the program runs.
    std::thread([pid] {
        int statut;
        while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Waits for the child until the deadline; true with its status when it ended.
bool AttendreFin(pid_t pid, Horloge::time_point limite, int& statut) {
    // waitpid has no timeout, hence the polling. The child is looked at before the clock, so even
    // a deadline already past gets one check. After false, a child still running remains for the
    // caller to collect.
    for (;;) {
        const pid_t r = ::waitpid(pid, &statut, WNOHANG);
        if (r == pid)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
        if (Horloge::now() >= limite)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool Executable(const std::string& chemin) {
    struct stat st {};
    // A folder can also pass the X_OK test, where it means permission to enter, so only regular
    // files are accepted.
    return ::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(chemin.c_str(), X_OK) == 0;
}

} // namespace

std::string TrouverProgramme(const std::string& nom) {
    if (nom.empty() || nom.find('/') != std::string::npos)
        return {};
    const std::string chemins =
        VariableEnvironnement("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    std::size_t debut = 0;
    // For "/usr/bin:/bin" (13 characters) debut goes 0, 9, then 14, which ends the loop. With no
    // further colon, fin is the length, so debut always passes it.
    while (debut <= chemins.size()) {
        std::size_t fin = chemins.find(':', debut);
        if (fin == std::string::npos)
            fin = chemins.size();
        std::string dossier = chemins.substr(debut, fin - debut);
        // Relative entries are skipped as well as empty ones, so the result is always an absolute
        // path, as Demarrer requires.
        if (!dossier.empty() && dossier.front() == '/') {
            if (dossier.back() != '/')
                dossier += '/';
            const std::string candidat = dossier + nom;
            if (Executable(candidat))
                return candidat;
        }
        debut = fin + 1;
    }
    return {};
}

bool LancerProgramme(const std::string& programme, const std::vector<std::string>& arguments,
                     int* erreur) {
    pid_t pid = 0;
    const int e = Demarrer(programme, arguments, -1, true, pid);
    // Written on success too, as 0.
    if (erreur != nullptr)
        *erreur = e;
    if (e != 0)
        return false;
    RecolterPlusTard(pid);
    return true;
}

bool LancerProgrammeDans(const std::string& programme, const std::vector<std::string>& arguments,
                         const std::string& dossierTravail, int* erreur) {
    pid_t pid = 0;
    // An empty dossierTravail adds no folder change, which makes this the same start as
    // LancerProgramme.
    const int e = Demarrer(programme, arguments, -1, true, pid, dossierTravail);
    if (erreur != nullptr)
        *erreur = e;
    if (e != 0)
        return false;
    RecolterPlusTard(pid);
    return true;
}

TResultatExecution ExecuterEtAttendre(const std::string& programme,
                                      const std::vector<std::string>& arguments,
                                      std::chrono::milliseconds delai) {
    TResultatExecution r;
    int tube[2];
    // Close-on-exec keeps the pipe out of programs started meanwhile by other threads; one holding
    // the write end would delay the end of file.
    if (::pipe2(tube, O_CLOEXEC) != 0)
        return r;
    pid_t pid = 0;
    // The write end is closed here right after the start, whether it worked or not: while this
    // process held it, read could never report the end.
    const int e = Demarrer(programme, arguments, tube[1], false, pid);
    ::close(tube[1]);
    if (e != 0) {
        ::close(tube[0]);
        return r;
    }
    r.Lance = true;
    const auto limite = Horloge::now() + delai;
    char tampon[4096];
    for (;;) {
        // Recomputed on each turn so that reading and ending share one deadline. Less than a
        // millisecond left truncates to 0 and ends the reading.
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now()).count();
        if (reste <= 0)
            break;
        pollfd p{tube[0], POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        const ssize_t lu = ::read(tube[0], tampon, sizeof tampon);
        if (lu < 0 && errno == EINTR)
            continue;
        // Zero means that every copy of the write end is closed, including those the child passed
        // on to its own children.
        if (lu <= 0)
            break;
        r.Sortie.append(tampon, static_cast<std::size_t>(lu));
    }
    ::close(tube[0]);
    int statut = 0;
    // Closing its output does not mean the child has ended, so it is still awaited until the same
    // deadline.
    if (AttendreFin(pid, limite, statut)) {
        r.Termine = true;
        // A child ended by a signal has Termine true but keeps CodeSortie at -1.
        if (WIFEXITED(statut))
            r.CodeSortie = WEXITSTATUS(statut);
    } else {
        ::kill(pid, SIGKILL);
        // SIGKILL cannot be caught or ignored, so this blocking wait only collects the killed
        // child.
        while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
        }
    }
    return r;
}

TResultatExecution LancerEtSurveiller(const std::string& programme,
                                      const std::vector<std::string>& arguments,
                                      std::chrono::milliseconds delai) {
    TResultatExecution r;
    pid_t pid = 0;
    if (Demarrer(programme, arguments, -1, true, pid) != 0)
        return r;
    r.Lance = true;
    int statut = 0;
    if (!AttendreFin(pid, Horloge::now() + delai, statut)) {
        RecolterPlusTard(pid);
        return r;
    }
    r.Termine = true;
    if (WIFEXITED(statut))
        r.CodeSortie = WEXITSTATUS(statut);
    return r;
}

bool AdresseWebAutorisee(std::string_view adresse) {
    const std::size_t deuxPoints = adresse.find(':');
    if (deuxPoints == std::string_view::npos)
        return false;
    std::string schema;
    for (char c : adresse.substr(0, deuxPoints)) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        schema += c;
    }
    return schema == "http" || schema == "https" || schema == "mailto";
}

bool OuvrirAvecBureau(const std::string& cible) {
    const std::string ouvreur = TrouverProgramme("xdg-open");
    // A text starting with "-" would be taken for one of the opener's options.
    if (ouvreur.empty() || cible.empty() || cible.front() == '-')
        return false;
    pid_t pid = 0;
    if (Demarrer(ouvreur, {cible}, -1, true, pid) != 0)
        return false;
    int statut = 0;
    if (!AttendreFin(pid, Horloge::now() + std::chrono::seconds(3), statut)) {
        RecolterPlusTard(pid);
        return true;
    }
    // An opener ended by a signal counts as a failure, like a nonzero exit code.
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

} // namespace platform
