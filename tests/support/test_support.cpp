/*
 * Keeps tests apart from the machine's own files and settings, and runs outside programs for them.
 * EnvironnementTest points the home, XDG and temporary variables into one tree, so a
 * DossierTemporaire made after it lands inside that tree. ConvertirLibreOffice and SortieDe go
 * through Lancer, which resolves the program with Outil before running it, and they turn a bad
 * ending into a test failure.
 */
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_support {

namespace {

// A new folder (mode 0700) from the pattern ending in "XXXXXX".
fs::path NouveauDossier(const fs::path& modele) {
    std::string s = modele.string();
    // mkdtemp replaces the X's in place, hence the writable copy; s then holds the real folder
    // name.
    if (::mkdtemp(s.data()) == nullptr)
        throw std::runtime_error("mkdtemp " + modele.string());
    return s;
}

} // namespace

DossierTemporaire::DossierTemporaire()
    : chemin_(NouveauDossier(fs::temp_directory_path() / "kv-test-XXXXXX")) {}

DossierTemporaire::~DossierTemporaire() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(chemin_, ec);
}

std::vector<std::string> DossierTemporaire::Noms() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(chemin_))
        r.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so sorting makes the result comparable.
    std::sort(r.begin(), r.end());
    return r;
}

VariableTemporaire::VariableTemporaire(std::string nom, const std::optional<std::string>& valeur)
    : nom_(std::move(nom)) {
    // The old value is saved before the change. A variable that was unset leaves ancienne_ empty,
    // so the destructor unsets it again, while one set to an empty string gets that back.
    if (const char* v = std::getenv(nom_.c_str()))
        ancienne_ = v;
    if (valeur)
        ::setenv(nom_.c_str(), valeur->c_str(), 1);
    else
        ::unsetenv(nom_.c_str());
}

VariableTemporaire::~VariableTemporaire() {
    if (ancienne_)
        ::setenv(nom_.c_str(), ancienne_->c_str(), 1);
    else
        ::unsetenv(nom_.c_str());
}

std::string LireFichier(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Outil(const std::string& programme) {
    // A name with a slash is taken as a path and must be executable; any other is searched for.
    // Failure gives an empty string, which Lancer tests for.
    const std::string chemin = programme.find('/') != std::string::npos
                                   ? (::access(programme.c_str(), X_OK) == 0 ? programme : "")
                                   : platform::TrouverProgramme(programme);
    if (chemin.empty())
        ADD_FAILURE() << "the outside program \"" << programme
                      << "\" is missing: scripts/setup --tests installs it";
    return chemin;
}

platform::TResultatExecution Lancer(const std::string& programme,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::seconds delai) {
    const std::string chemin = Outil(programme);
    if (chemin.empty())
        return {};
    return platform::ExecuterEtAttendre(chemin, arguments, delai);
}

std::string ConvertirLibreOffice(const std::filesystem::path& dossier, const std::string& fichier,
                                 const std::string& filtre, const std::string& sortie,
                                 const std::string& filtreEntree, const std::string& locale) {
    // env reads the leading NAME=value items as assignments and runs the first argument after
    // them, so the path of soffice must follow all three. The profile inside dossier keeps the run
    // off the user's own.
    std::vector<std::string> arguments{"LC_ALL=" + locale,
                                       "LANG=" + locale,
                                       "HOME=" + dossier.string(),
                                       Outil("soffice"),
                                       "--headless",
                                       "--norestore",
                                       "-env:UserInstallation=file://" +
                                           (dossier / "profil").string()};
    if (!filtreEntree.empty())
        arguments.push_back("--infilter=" + filtreEntree);
    for (const std::string& a : {std::string("--convert-to"), filtre, std::string("--outdir"),
                                 (dossier / "sortie").string(), fichier})
        arguments.push_back(a);
    const auto r = Lancer("env", arguments, std::chrono::seconds(180));
    EXPECT_TRUE(r.Termine) << "soffice ne s'est pas terminé";
    EXPECT_EQ(r.CodeSortie, 0) << r.Sortie;
    return LireFichier(dossier / "sortie" / sortie);
}

bool FiniAvant(const std::function<void()>& travail, std::chrono::seconds delai) {
    // The detached thread shares ownership of the task, which therefore outlives this function
    // after a timeout. The work is not stopped then, so whatever travail refers to must stay valid
    // beyond a false return.
    auto tache = std::make_shared<std::packaged_task<void()>>(travail);
    std::future<void> fin = tache->get_future();
    std::thread([tache] { (*tache)(); }).detach();
    if (fin.wait_for(delai) != std::future_status::ready)
        return false;
    // Rethrows in the caller an exception that travail threw.
    fin.get();
    return true;
}

std::string SortieDe(const std::string& programme, const std::vector<std::string>& arguments,
                     std::chrono::seconds delai) {
    const auto r = Lancer(programme, arguments, delai);
    if (r.Lance && !r.Termine)
        ADD_FAILURE() << programme << " did not end within " << delai.count() << " s";
    else if (r.Lance && r.CodeSortie != 0)
        ADD_FAILURE() << programme << " ended with the code " << r.CodeSortie << ":\n" << r.Sortie;
    return r.Sortie;
}

EnvironnementTest::EnvironnementTest() {
    const char* tmp = std::getenv("TMPDIR");
    // Only an absolute TMPDIR is used; unset, empty or relative falls back to /tmp.
    const fs::path base = tmp != nullptr && tmp[0] == '/' ? fs::path(tmp) : fs::path("/tmp");
    racine_ = NouveauDossier(base / "kv-env-XXXXXX");
    // The temporary folder is shared as /tmp is, so a check that drops to an
    // unprivileged user can reach the folders handed to it there; the others
    // stay private.
    const fs::perms prive = fs::perms::owner_all;
    const fs::perms partage = fs::perms::all | fs::perms::sticky_bit;
    const fs::perms traversable = prive | fs::perms::group_exec | fs::perms::others_exec;
    // mkdtemp leaves the root at 0700; 0711 lets other users pass through to tmp without listing
    // the root.
    fs::permissions(racine_, traversable);
    const struct {
        const char* variable;
        const char* nom;
        fs::perms droits;
    } dossiers[] = {
        {"HOME", "home", prive},           {"XDG_CONFIG_HOME", "config", prive},
        {"XDG_DATA_HOME", "data", prive},  {"XDG_CACHE_HOME", "cache", prive},
        {"XDG_RUNTIME_DIR", "run", prive}, {"TMPDIR", "tmp", partage},
    };
    for (const auto& d : dossiers) {
        const fs::path chemin = racine_ / d.nom;
        fs::create_directory(chemin);
        // Set explicitly because the umask trims the mode create_directory gives, which would
        // close tmp to others.
        fs::permissions(chemin, d.droits);
        ::setenv(d.variable, chemin.c_str(), 1);
    }
}

EnvironnementTest::~EnvironnementTest() {
    std::error_code ec;
    fs::remove_all(racine_, ec);
}

bool PrendreLocaleDeLEnvironnement() {
    const char* voulue = std::getenv("KV_EXPECT_LOCALE");
    // A locale that cannot be set is an error only when KV_EXPECT_LOCALE is present; otherwise the
    // run goes on and returns true.
    if (std::setlocale(LC_ALL, "") == nullptr && voulue != nullptr) {
        std::fprintf(stderr, "locale %s is not installed (scripts/setup installs it)\n", voulue);
        return false;
    }
    if (voulue == nullptr)
        return true;
    try {
        // The C++ global locale is separate from the setlocale call above, and std::locale throws
        // for a name it cannot load.
        std::locale::global(std::locale(""));
    } catch (const std::exception&) {
        std::fprintf(stderr, "locale %s is not usable\n", voulue);
        return false;
    }
    return true;
}

} // namespace test_support
