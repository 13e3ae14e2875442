/*
 * Searches footprint folders on a worker thread and hands the matches over in batches. Lancer
 * starts the thread, Parcourir walks one folder and calls itself for the sub-folders, and Prendre
 * lets another thread collect what has arrived. The mutex guards the list of new results, while
 * the stop and running flags are atomics that need no lock. Arreter only asks for the end, so code
 * that must know the worker is gone calls Attendre after it.
 */
#include "viewers/library_search.h"

#include "foundation/file_search.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace viewers {

namespace fs = std::filesystem;

namespace {

// Works byte by byte; the cast keeps bytes above 127 from reaching tolower as negative values,
// which is undefined.
std::string Minuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// An empty text matches every name. "/lib/DIP14.cps" with "ip1" is compared as "dip14" and
// matches, while the folder part does not count.
bool NomContientTexte(const std::string& chemin, const std::string& texte) {
    return Minuscules(fs::path(chemin).stem().string()).find(Minuscules(texte)) !=
           std::string::npos;
}

// With the folders "/a/", "" and "/c/", the path "/c/dip/so8.cps" gives "D3:  dip/so8.cps": the
// number is the position in the list, empty entries included.
std::string LigneResultat(const std::string& chemin, const std::vector<std::string>& dossiers) {
    for (size_t j = 0; j < dossiers.size(); ++j) {
        const std::string& d = dossiers[j];
        if (!d.empty() && chemin.size() >= d.size() &&
            platform::EgalSansCasse(chemin.substr(0, d.size()), d))
            return "D" + std::to_string(j + 1) + ":  " + chemin.substr(d.size());
    }
    return chemin;
}

// The worker uses this object's members, and destroying a thread that was not joined ends the
// program.
TRechercheEmpreintes::~TRechercheEmpreintes() {
    Arreter();
    Attendre();
}

void TRechercheEmpreintes::Lancer(std::vector<std::string> dossiers,
                                  std::vector<std::string> libelles, std::string texte) {
    // The old worker must be joined before stop_ is cleared, or it would miss the request and run
    // on.
    Arreter();
    Attendre();
    stop_ = false;
    // Set before the thread starts, so a caller asking EnCours right after Lancer sees a running
    // search.
    enCours_ = true;
    fil_ = std::thread([this, dossiers = std::move(dossiers), libelles = std::move(libelles),
                        texte = std::move(texte)] {
        for (const std::string& d : dossiers)
            if (!d.empty() && !stop_) {
                // Each starting folder has its own list of visited folders, so one folder lying
                // under two of them is searched for both.
                std::vector<std::string> vus;
                Parcourir(d, libelles, texte, vus);
            }
        // Cleared after the last batch was stored: a caller that sees false and then calls Prendre
        // misses nothing.
        enCours_ = false;
    });
}

void TRechercheEmpreintes::Parcourir(const std::string& dossier,
                                     const std::vector<std::string>& libelles,
                                     const std::string& texte, std::vector<std::string>& vus) {
    std::error_code ec;
    // A folder reached twice (a link back up the tree) is walked once.
    const std::string canon = fs::canonical(dossier, ec).string();
    if (ec || std::find(vus.begin(), vus.end(), canon) != vus.end())
        return;
    vus.push_back(canon);
    std::vector<std::string> fichiers, sous;
    // An error while reading the folder ends this loop, and the names gathered so far are still
    // used.
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        if (stop_)
            return;
        const std::string nom = it->path().filename().string();
        // A separate error code, so that one entry whose type cannot be read does not end the
        // loop.
        std::error_code e2;
        if (it->is_directory(e2))
            sous.push_back(nom);
        else if (foundation::NomCorrespondMasque(nom, "*.cps"))
            fichiers.push_back(nom);
    }
    const auto ordre = [](const std::string& a, const std::string& b) {
        return Minuscules(a) < Minuscules(b);
    };
    std::sort(fichiers.begin(), fichiers.end(), ordre);
    std::sort(sous.begin(), sous.end(), ordre);
    // Matches are gathered here first, so the lock is taken once per folder and held briefly.
    std::vector<TResultat> trouves;
    for (const std::string& f : fichiers) {
        // Leaves the loop rather than the method, so the matches already found are still
        // delivered.
        if (stop_)
            break;
        const std::string chemin = dossier + f;
        if (NomContientTexte(chemin, texte))
            trouves.push_back({chemin, LigneResultat(chemin, libelles)});
    }
    if (!trouves.empty()) {
        const std::lock_guard<std::mutex> garde(verrou_);
        nouveaux_.insert(nouveaux_.end(), std::make_move_iterator(trouves.begin()),
                         std::make_move_iterator(trouves.end()));
    }
    for (const std::string& s : sous) {
        if (stop_)
            return;
        // The final "/" is added because file paths are built by plain concatenation.
        Parcourir(dossier + s + "/", libelles, texte, vus);
    }
}

void TRechercheEmpreintes::Arreter() {
    stop_ = true;
}

void TRechercheEmpreintes::Attendre() {
    // Does nothing before a first search or after an earlier wait.
    if (fil_.joinable())
        fil_.join();
}

std::vector<TResultat> TRechercheEmpreintes::Prendre() {
    const std::lock_guard<std::mutex> garde(verrou_);
    std::vector<TResultat> r;
    // The swap empties the shared list under the lock, so each result is handed out once.
    r.swap(nouveaux_);
    return r;
}

} // namespace viewers
