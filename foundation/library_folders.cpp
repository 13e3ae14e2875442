/*
 * Builds the list of library folders from the shared option record, and lists sub-folders or
 * footprint files through one template, Entrees, which takes the filter as a parameter.
 * InitDossiers refreshes that record before reading it, so the order of its two calls matters.
 * Directory errors travel in a std::error_code: SousDossiers hands it to its caller,
 * FichiersEmpreintes drops it.
 */
#include "foundation/library_folders.h"

#include "foundation/file_search.h"
#include "foundation/folder_options.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

namespace foundation {

TDossiersBibliotheque InitDossiers(TSoft soft) {
    try {
        LireOptionDossier(soft);
    } catch (const std::exception&) {
        // The record in force is kept.
    }
    const TOptionDossier& o = OptionDossierCourant();
    TDossiersBibliotheque d;
    d.Chemins = {o.KV_RepZaz1, o.KV_RepZaz2, o.KV_RepZaz3};
    for (int i = 0; i < 3; ++i)
        d.Bulles[i] = d.Chemins[i].empty() ? "(vide)" : d.Chemins[i];
    return d;
}

namespace {

namespace fs = std::filesystem;

std::string Minuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The entries of the folder that pass the test, sorted without regard to case.
template <class Test>
std::vector<std::string> Entrees(const std::string& dossier, std::error_code& ec, Test garder) {
    std::vector<std::string> noms;
    // Cleared before the early return, so that an empty folder name gives no names and no error.
    ec.clear();
    if (dossier.empty())
        return noms;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        // Each entry has its own code: one that cannot be examined fails its test, whereas an
        // error in ec would end the whole listing.
        std::error_code e2;
        if (garder(*it, e2))
            noms.push_back(it->path().filename().string());
    }
    std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
        return Minuscules(a) < Minuscules(b);
    });
    return noms;
}

} // namespace

std::vector<std::string> SousDossiers(const std::string& dossier, std::error_code& ec) {
    return Entrees(dossier, ec, [](const fs::directory_entry& e, std::error_code& e2) {
        return e.is_directory(e2);
    });
}

std::vector<std::string> FichiersEmpreintes(const std::string& dossier) {
    std::error_code ec;
    return Entrees(dossier, ec, [](const fs::directory_entry& e, std::error_code& e2) {
        return e.is_regular_file(e2) && NomCorrespondMasque(e.path().filename().string(), "*.CPS");
    });
}

} // namespace foundation
