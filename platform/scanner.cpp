#include "platform/scanner.h"

#include "platform/canvas.h"
#include "platform/errors.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <poll.h>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

SANE_Handle H(void* h) {
    return static_cast<SANE_Handle>(h);
}

void Verifier(SANE_Status s, const char* quoi) {
    if (s != SANE_STATUS_GOOD)
        throw EErreur(std::string(quoi) + ": " + sane_strstatus(s));
}

// The option of that name, or -1.
int Option(SANE_Handle h, const char* nom, const SANE_Option_Descriptor** d) {
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* o = sane_get_option_descriptor(h, i);
        if (o == nullptr)
            return -1;
        if (o->name != nullptr && std::strcmp(o->name, nom) == 0) {
            *d = o;
            return i;
        }
    }
}

// SANE in this process: started by the first Ouvrir, ended by TerminerSane
// on the thread that started it, and never started again.
enum class TEtatSane { Arrete, Demarre, Termine };

struct TSaneDuProcessus {
    std::mutex verrou;
    TEtatSane etat = TEtatSane::Arrete;
    std::thread::id fil;
};

TSaneDuProcessus& SaneDuProcessus() {
    static TSaneDuProcessus s;
    return s;
}

bool SaneDemarre() {
    TSaneDuProcessus& s = SaneDuProcessus();
    const std::lock_guard<std::mutex> garde(s.verrou);
    if (s.etat == TEtatSane::Arrete) {
        SANE_Int version = 0;
        if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
            return false;
        s.etat = TEtatSane::Demarre;
        s.fil = std::this_thread::get_id();
    }
    return s.etat == TEtatSane::Demarre;
}

bool SaneEnMarche() {
    TSaneDuProcessus& s = SaneDuProcessus();
    const std::lock_guard<std::mutex> garde(s.verrou);
    return s.etat == TEtatSane::Demarre;
}

bool SaneTermine() {
    TSaneDuProcessus& s = SaneDuProcessus();
    const std::lock_guard<std::mutex> garde(s.verrou);
    return s.etat == TEtatSane::Termine;
}

TEssaiListeScanners& EssaiListe() {
    static TEssaiListeScanners essai;
    return essai;
}

std::string Texte(const char* t) {
    return t != nullptr ? t : "";
}

bool EcrireTout(int fd, const std::string& donnees) {
    size_t fait = 0;
    while (fait < donnees.size()) {
        const ssize_t n = ::write(fd, donnees.data() + fait, donnees.size() - fait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fait += static_cast<size_t>(n);
    }
    return true;
}

// The listing's child: starts SANE, lists the local devices and writes each
// to the pipe as its name and its product, both ended by a NUL byte, then
// ends at once with 0 (1 when SANE could not be started or the pipe not
// written). SANE is not ended there: the process ends with it. A crash
// leaves no core file.
[[noreturn]] void ListerDansEnfant(int fd) {
    const rlimit sansCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &sansCore);
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        ::_exit(1);
    if (EssaiListe())
        EssaiListe()();
    std::string donnees;
    const SANE_Device** liste = nullptr;
    if (sane_get_devices(&liste, SANE_TRUE) == SANE_STATUS_GOOD && liste != nullptr)
        for (int i = 0; liste[i] != nullptr; ++i) {
            donnees += Texte(liste[i]->name);
            donnees += '\0';
            donnees += Texte(liste[i]->vendor) + " " + Texte(liste[i]->model);
            donnees += '\0';
        }
    ::_exit(EcrireTout(fd, donnees) ? 0 : 1);
}

// What the child wrote until it closed the pipe; nothing when the deadline
// came first.
std::optional<std::string> LireJusquALaFin(int fd, std::chrono::steady_clock::time_point limite) {
    std::string r;
    char tampon[4096];
    for (;;) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
                               limite - std::chrono::steady_clock::now())
                               .count();
        if (reste <= 0)
            return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        const ssize_t lu = ::read(fd, tampon, sizeof tampon);
        if (lu < 0 && errno == EINTR)
            continue;
        if (lu < 0)
            return std::nullopt;
        if (lu == 0)
            return r;
        r.append(tampon, static_cast<size_t>(lu));
    }
}

// Waits for the child until the deadline, then kills it; its status when it
// ended by itself.
std::optional<int> Recolter(pid_t pid, std::chrono::steady_clock::time_point limite) {
    int statut = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &statut, WNOHANG);
        if (r == pid)
            return statut;
        if (r < 0 && errno != EINTR)
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= limite)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    return std::nullopt;
}

// The devices the child wrote; nothing when the text is cut short.
std::optional<std::vector<TSourceScanner>> LireSources(const std::string& donnees) {
    std::vector<TSourceScanner> r;
    size_t debut = 0;
    while (debut < donnees.size()) {
        const size_t finNom = donnees.find('\0', debut);
        const size_t finProduit =
            finNom == std::string::npos ? finNom : donnees.find('\0', finNom + 1);
        if (finProduit == std::string::npos)
            return std::nullopt;
        r.push_back({donnees.substr(debut, finNom - debut),
                     donnees.substr(finNom + 1, finProduit - finNom - 1)});
        debut = finProduit + 1;
    }
    return r;
}

// The threads of this process, by their kernel ids.
std::set<std::string> Fils() {
    std::set<std::string> r;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task", ec))
        r.insert(e.path().filename().string());
    return r;
}

// Waits (a few seconds at most) until the threads that a backend started
// for this pass have ended on their own.
void AttendreFinDesFils(const std::set<std::string>& avant, const std::set<std::string>& apres) {
    std::vector<std::string> nouveaux;
    for (const std::string& t : apres)
        if (avant.count(t) == 0)
            nouveaux.push_back(t);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (const std::string& t : nouveaux) {
        std::error_code ec;
        while (std::filesystem::exists("/proc/self/task/" + t, ec) &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

bool TerminerSane() {
    TSaneDuProcessus& s = SaneDuProcessus();
    const std::lock_guard<std::mutex> garde(s.verrou);
    if (s.etat == TEtatSane::Demarre) {
        if (s.fil != std::this_thread::get_id())
            return false;
        sane_exit();
    }
    s.etat = TEtatSane::Termine;
    return true;
}

TEssaiListeScanners DefinirEssaiListeScanners(TEssaiListeScanners essai) {
    std::swap(EssaiListe(), essai);
    return essai;
}

TScanner::~TScanner() {
    if (void* h = Handle())
        sane_close(H(h));
}

void* TScanner::Handle() const {
    return handle_ != nullptr && SaneEnMarche() ? handle_ : nullptr;
}

std::vector<TSourceScanner> TScanner::Sources(std::chrono::milliseconds delai) {
    disponible_ = false;
    if (SaneTermine())
        return {};
    const auto limite = std::chrono::steady_clock::now() + delai;
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        ListerDansEnfant(tube[1]);
    }
    ::close(tube[1]);
    if (pid < 0) {
        ::close(tube[0]);
        return {};
    }
    const std::optional<std::string> donnees = LireJusquALaFin(tube[0], limite);
    ::close(tube[0]);
    const std::optional<int> statut =
        Recolter(pid, donnees ? limite : std::chrono::steady_clock::now());
    if (!donnees || !statut || !WIFEXITED(*statut) || WEXITSTATUS(*statut) != 0)
        return {};
    std::optional<std::vector<TSourceScanner>> r = LireSources(*donnees);
    if (!r)
        return {};
    disponible_ = true;
    return std::move(*r);
}

void TScanner::Ouvrir(const std::string& nom) {
    if (!SaneDemarre())
        throw EErreur("SANE n'est pas disponible");
    if (handle_ != nullptr) {
        sane_close(H(handle_));
        handle_ = nullptr;
    }
    SANE_Handle h = nullptr;
    Verifier(sane_open(nom.c_str(), &h), nom.c_str());
    handle_ = h;
}

void TScanner::DefinirResolution(int dpi) {
    const SANE_Option_Descriptor* d = nullptr;
    void* h = Handle();
    const int i = h != nullptr ? Option(H(h), SANE_NAME_SCAN_RESOLUTION, &d) : -1;
    if (i < 0)
        return;
    SANE_Word v = d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi;
    Verifier(sane_control_option(H(h), i, SANE_ACTION_SET_VALUE, &v, nullptr),
             SANE_NAME_SCAN_RESOLUTION);
}

int TScanner::Resolution() {
    const SANE_Option_Descriptor* d = nullptr;
    void* h = Handle();
    const int i = h != nullptr ? Option(H(h), SANE_NAME_SCAN_RESOLUTION, &d) : -1;
    if (i < 0)
        return 0;
    SANE_Word v = 0;
    Verifier(sane_control_option(H(h), i, SANE_ACTION_GET_VALUE, &v, nullptr),
             SANE_NAME_SCAN_RESOLUTION);
    return d->type == SANE_TYPE_FIXED ? static_cast<int>(std::lround(SANE_UNFIX(v))) : v;
}

void TScanner::DefinirMode(TModeScanner mode) {
    const SANE_Option_Descriptor* d = nullptr;
    void* h = Handle();
    const int i = h != nullptr ? Option(H(h), SANE_NAME_SCAN_MODE, &d) : -1;
    if (i < 0 || d->type != SANE_TYPE_STRING)
        return;
    std::string v(mode == TModeScanner::Couleur ? SANE_VALUE_SCAN_MODE_COLOR
                                                : SANE_VALUE_SCAN_MODE_GRAY);
    v.resize(static_cast<size_t>(std::max<SANE_Int>(d->size, static_cast<SANE_Int>(v.size() + 1))));
    Verifier(sane_control_option(H(h), i, SANE_ACTION_SET_VALUE, v.data(), nullptr),
             SANE_NAME_SCAN_MODE);
}

bool TScanner::Acquerir(Picture& image, const std::function<bool()>& continuer) {
    if (Handle() == nullptr)
        throw EErreur("Aucun scanner ouvert");
    annuler_ = false;
    SANE_Handle h = H(handle_);
    const std::set<std::string> filsAvant = Fils();
    Verifier(sane_start(h), "sane_start");
    const std::set<std::string> filsDuBackend = Fils();
    SANE_Parameters p{};
    const SANE_Status sp = sane_get_parameters(h, &p);
    if (sp != SANE_STATUS_GOOD) {
        sane_cancel(h);
        Verifier(sp, "sane_get_parameters");
    }
    const bool gris = p.format == SANE_FRAME_GRAY;
    if ((!gris && p.format != SANE_FRAME_RGB) || p.depth != 8 || p.pixels_per_line <= 0 ||
        p.bytes_per_line < p.pixels_per_line * (gris ? 1 : 3)) {
        sane_cancel(h);
        throw EErreur("Format d'image du scanner non pris en charge");
    }
    // The data, read to its end (the line count may be unknown beforehand).
    // The backend is never stopped in the middle of a pass: backends that
    // read in a thread stop it by cancelling the thread, which can leave it
    // holding a lock of the C library and hang the program (SANE's test
    // device does, even at the end of a pass while its thread is ending).
    // So Escape lets the pass run to its end, its data dropped; and when the
    // size of the pass is known, the threads the backend started for it are
    // waited for, to their end, before its last byte is read (which ends the
    // pass), and the end of file is not asked for.
    const int64_t attendu = p.lines > 0 ? int64_t{p.lines} * p.bytes_per_line : -1;
    int64_t total = 0;
    std::vector<unsigned char> donnees;
    std::vector<unsigned char> bloc(64 * 1024);
    bool annule = false;
    bool filsAttendus = false;
    for (;;) {
        if (!annule && (annuler_ || (continuer && !continuer()))) {
            annule = true;
            donnees = {};
        }
        if (attendu >= 0 && total >= attendu)
            break;
        // The last byte is read only once the backend's threads have ended:
        // reading it ends the pass, which stops them.
        if (attendu >= 0 && total == attendu - 1 && !filsAttendus) {
            AttendreFinDesFils(filsAvant, filsDuBackend);
            filsAttendus = true;
        }
        const int64_t reste = attendu - total - (filsAttendus ? 0 : 1);
        const int64_t demande = attendu >= 0
                                    ? std::min<int64_t>(reste, static_cast<int64_t>(bloc.size()))
                                    : static_cast<int64_t>(bloc.size());
        SANE_Int lu = 0;
        const SANE_Status s = sane_read(h, bloc.data(), static_cast<SANE_Int>(demande), &lu);
        if (s == SANE_STATUS_EOF)
            break;
        if (s == SANE_STATUS_CANCELLED) {
            sane_cancel(h);
            return false;
        }
        if (s != SANE_STATUS_GOOD) {
            sane_cancel(h);
            Verifier(s, "sane_read");
        }
        total += lu;
        if (annule)
            continue;
        donnees.insert(donnees.end(), bloc.begin(), bloc.begin() + lu);
        if (donnees.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            sane_cancel(h);
            throw EErreur("Image du scanner trop grande");
        }
    }
    sane_cancel(h);
    if (annule)
        return false;
    const size_t parLigne = static_cast<size_t>(p.bytes_per_line);
    const int32_t lignes = static_cast<int32_t>(donnees.size() / parLigne);
    if (lignes <= 0)
        throw EErreur("Le scanner n'a livré aucune ligne");
    TBitmap b(p.pixels_per_line, lignes);
    for (int32_t y = 0; y < lignes; ++y) {
        const unsigned char* l = donnees.data() + static_cast<size_t>(y) * parLigne;
        for (int32_t x = 0; x < p.pixels_per_line; ++x) {
            const unsigned char* c = gris ? l + x : l + 3 * x;
            const uint32_t r = c[0], g = gris ? c[0] : c[1], bl = gris ? c[0] : c[2];
            b.SetPixel(x, y, 0xFF000000u | r << 16 | g << 8 | bl);
        }
    }
    image = Picture::DepuisPixels(TypeImage::Bitmap, std::move(b));
    return true;
}

} // namespace platform
