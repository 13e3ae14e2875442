#include "platform/scanner.h"

#include "platform/canvas.h"
#include "platform/errors.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <thread>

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

// SANE is started once for the whole run (some backends do not come back
// after sane_exit within one process) and stopped at its end.
bool SaneDemarre() {
    static const bool demarre = [] {
        SANE_Int version = 0;
        if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
            return false;
        std::atexit([] { sane_exit(); });
        return true;
    }();
    return demarre;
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

TScanner::TScanner() : disponible_(SaneDemarre()) {}

TScanner::~TScanner() {
    if (handle_ != nullptr)
        sane_close(H(handle_));
}

std::vector<TSourceScanner> TScanner::Sources() {
    std::vector<TSourceScanner> r;
    if (!disponible_)
        return r;
    const SANE_Device** liste = nullptr;
    if (sane_get_devices(&liste, SANE_TRUE) != SANE_STATUS_GOOD || liste == nullptr)
        return r;
    for (int i = 0; liste[i] != nullptr; ++i)
        r.push_back({liste[i]->name, std::string(liste[i]->vendor) + " " + liste[i]->model});
    return r;
}

void TScanner::Ouvrir(const std::string& nom) {
    if (!disponible_)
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
    const int i = handle_ != nullptr ? Option(H(handle_), SANE_NAME_SCAN_RESOLUTION, &d) : -1;
    if (i < 0)
        return;
    SANE_Word v = d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi;
    Verifier(sane_control_option(H(handle_), i, SANE_ACTION_SET_VALUE, &v, nullptr),
             SANE_NAME_SCAN_RESOLUTION);
}

int TScanner::Resolution() {
    const SANE_Option_Descriptor* d = nullptr;
    const int i = handle_ != nullptr ? Option(H(handle_), SANE_NAME_SCAN_RESOLUTION, &d) : -1;
    if (i < 0)
        return 0;
    SANE_Word v = 0;
    Verifier(sane_control_option(H(handle_), i, SANE_ACTION_GET_VALUE, &v, nullptr),
             SANE_NAME_SCAN_RESOLUTION);
    return d->type == SANE_TYPE_FIXED ? static_cast<int>(std::lround(SANE_UNFIX(v))) : v;
}

void TScanner::DefinirMode(TModeScanner mode) {
    const SANE_Option_Descriptor* d = nullptr;
    const int i = handle_ != nullptr ? Option(H(handle_), SANE_NAME_SCAN_MODE, &d) : -1;
    if (i < 0 || d->type != SANE_TYPE_STRING)
        return;
    std::string v(mode == TModeScanner::Couleur ? SANE_VALUE_SCAN_MODE_COLOR
                                                : SANE_VALUE_SCAN_MODE_GRAY);
    v.resize(static_cast<size_t>(std::max<SANE_Int>(d->size, static_cast<SANE_Int>(v.size() + 1))));
    Verifier(sane_control_option(H(handle_), i, SANE_ACTION_SET_VALUE, v.data(), nullptr),
             SANE_NAME_SCAN_MODE);
}

bool TScanner::Acquerir(Picture& image, const std::function<bool()>& continuer) {
    if (handle_ == nullptr)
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
