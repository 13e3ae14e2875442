/*
 * Works out the user's and the machine's folders from environment variables, with fixed fallbacks,
 * and creates the private folders and temporary files. Folder texts pass through AjouterBarre, so
 * later code can append a name to them directly. A private folder is used only after a check of
 * its owner and rights, and failure comes back as an empty string. The only state kept between
 * calls is the table of substitute folders in DossierTemporairePrive, guarded by a mutex.
 */
#include "platform/user_folders.h"

#include "platform/environment.h"
#include "platform/process.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr const char* kNomFamille = "zentira";

void AjouterBarre(std::string& dossier) {
    // An empty text stays empty: adding the bar would turn "no folder" into the root "/".
    if (!dossier.empty() && dossier.back() != '/')
        dossier += '/';
}

// The variable's value when it is an absolute path (the XDG rule: a
// relative value is ignored), with its final "/".
std::string DossierVariable(const char* nom) {
    auto v = VariableEnvironnement(nom);
    if (!v || v->empty() || v->front() != '/')
        return {};
    AjouterBarre(*v);
    return *v;
}

// A folder of this user that no one else may enter, and not a link.
bool DossierPrive(const std::string& dossier) {
    struct stat st {};
    if (::lstat(dossier.c_str(), &st) != 0)
        return false;
    // The mask 077 covers the rights of group and others: mode 0700 leaves 0 and passes, mode 0750
    // leaves 050 and fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The folder, created with mode 0700 when absent; empty unless it is private.
std::string DossierPriveCree(const std::string& dossier) {
    // EEXIST is no failure, since the folder usually remains from an earlier run; the check on the
    // next step decides whether it can be used.
    if (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return DossierPrive(dossier) ? dossier : std::string();
}

} // namespace

std::string DossierPersonnel() {
    std::string d = DossierVariable("HOME");
    if (!d.empty())
        return d;
    // getpwuid_r puts the texts pw points to into this buffer, so it must live until pw_dir is
    // copied. An entry too long for it makes the call fail and the result "/".
    std::vector<char> tampon(16384);
    passwd pw{};
    passwd* resultat = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, tampon.data(), tampon.size(), &resultat) == 0 &&
        resultat != nullptr && resultat->pw_dir != nullptr && resultat->pw_dir[0] == '/') {
        d = resultat->pw_dir;
        AjouterBarre(d);
        return d;
    }
    return "/";
}

std::string DossierConfigUtilisateur() {
    const std::string d = DossierVariable("XDG_CONFIG_HOME");
    return d.empty() ? DossierPersonnel() + ".config/" : d;
}

std::string DossierDonneesUtilisateur() {
    const std::string d = DossierVariable("XDG_DATA_HOME");
    return d.empty() ? DossierPersonnel() + ".local/share/" : d;
}

std::string DossierConfigMachine() {
    const std::string liste = VariableEnvironnement("XDG_CONFIG_DIRS").value_or("");
    std::size_t debut = 0;
    // Empty and relative entries are passed over: "rel::/opt/xdg:/etc" gives "/opt/xdg/".
    while (debut < liste.size()) {
        std::size_t fin = liste.find(':', debut);
        if (fin == std::string::npos)
            fin = liste.size();
        std::string d = liste.substr(debut, fin - debut);
        if (!d.empty() && d.front() == '/') {
            AjouterBarre(d);
            return d;
        }
        debut = fin + 1;
    }
    return "/etc/xdg/";
}

std::string DossierDocuments() {
    const std::string personnel = DossierPersonnel();
    const std::string outil = TrouverProgramme("xdg-user-dir");
    if (!outil.empty()) {
        auto r = ExecuterEtAttendre(outil, {"DOCUMENTS"}, std::chrono::seconds(5));
        std::string d = r.Sortie;
        while (!d.empty() && (d.back() == '\n' || d.back() == '\r'))
            d.pop_back();
        AjouterBarre(d);
        // The bar was added before this test, so both sides of the comparison with personnel end
        // in "/". A line break left inside means several lines of output, and the answer is
        // refused.
        if (r.Termine && r.CodeSortie == 0 && !d.empty() && d.front() == '/' && d != personnel &&
            d.find('\n') == std::string::npos)
            return d;
    }
    return personnel + "Documents/";
}

std::string DossierProgrammes() {
    return "/usr/bin/";
}

std::string DossierTemporaireSysteme() {
    const std::string d = DossierVariable("TMPDIR");
    return d.empty() ? "/tmp/" : d;
}

std::string DossierTemporairePrive() {
    static std::mutex verrou;
    static std::map<std::string, std::string> remplacants;
    const std::string base = DossierTemporaireSysteme();
    const std::string dossier = base + kNomFamille + "-" + std::to_string(::geteuid()) + "/";
    // The lock also covers the making of the folder, so that two threads finding the usual name
    // taken do not each make a substitute.
    std::lock_guard<std::mutex> garde(verrou);
    // The table is keyed by base because TMPDIR may change during the run. A remembered folder is
    // checked again, as it may have been removed or its rights changed.
    auto it = remplacants.find(base);
    if (it != remplacants.end() && DossierPrive(it->second))
        return it->second;
    if (!DossierPriveCree(dossier).empty())
        return dossier;
    // The usual name is taken by something this user must not trust.
    std::string modele = base + kNomFamille + "-" + std::to_string(::geteuid()) + "-XXXXXX";
    // mkdtemp overwrites the six X in place and needs them at the very end, so the "/" is added
    // only afterwards.
    if (::mkdtemp(modele.data()) == nullptr)
        return {};
    modele += '/';
    remplacants[base] = modele;
    return modele;
}

std::string DossierExecutionPrive() {
    const std::string execution = DossierVariable("XDG_RUNTIME_DIR");
    if (!execution.empty() && DossierPrive(execution)) {
        const std::string d = DossierPriveCree(execution + kNomFamille + "/");
        if (!d.empty())
            return d;
    }
    return DossierTemporairePrive();
}

std::string CreerFichierTemporaire(const std::string& dossier, const std::string& nom) {
    if (dossier.empty() || nom.empty() || nom.find('/') != std::string::npos)
        return {};
    std::string d = dossier;
    AjouterBarre(d);
    const std::size_t point = nom.rfind('.');
    // A dot in first place belongs to the name: ".profile" has no extension, while "a.tar.gz"
    // splits into "a.tar" and ".gz".
    const bool avecExtension = point != std::string::npos && point > 0;
    const std::string radical = avecExtension ? nom.substr(0, point) : nom;
    const std::string extension = avecExtension ? nom.substr(point) : std::string();
    std::string modele = d + radical + "-XXXXXX" + extension;
    // mkstemps chooses the name and creates the file in one step, so no other process can take the
    // name in between. The suffix length tells it where the X end.
    const int fd = ::mkstemps(modele.data(), static_cast<int>(extension.size()));
    if (fd < 0)
        return {};
    ::close(fd);
    return modele;
}

std::string CheminExecutable() {
    std::vector<char> tampon(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", tampon.data(), tampon.size());
        if (n < 0)
            return {};
        // readlink does not report a cut path: a result that fills the buffer may be incomplete,
        // so it is read again into one twice as large.
        if (static_cast<std::size_t>(n) < tampon.size())
            return std::string(tampon.data(), static_cast<std::size_t>(n));
        tampon.resize(tampon.size() * 2);
    }
}

} // namespace platform
