// The search of the footprint library folders by footprint name, run on a
// worker thread: the results come in as they are found, and a stop request
// ends the walk at its next entry.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace viewers {

// Whether the footprint file's name without folder and extension contains
// the text, both lower-cased.
bool NomContientTexte(const std::string& chemin, const std::string& texte);

// The line of a result: "D1:  ", "D2:  " or "D3:  " and the path without
// that folder, for the first of the three folders (empty: not searched)
// that begins the path, letters compared without regard to case; else the
// whole path.
std::string LigneResultat(const std::string& chemin, const std::vector<std::string>& dossiers);

struct TResultat {
    std::string Chemin;
    std::string Ligne;
};

class TRechercheEmpreintes {
public:
    TRechercheEmpreintes() = default;
    ~TRechercheEmpreintes();
    TRechercheEmpreintes(const TRechercheEmpreintes&) = delete;
    TRechercheEmpreintes& operator=(const TRechercheEmpreintes&) = delete;

    // Searches the folders (each with its final "/", in order; an empty one
    // is skipped), each with its files before its sub-folders, for the
    // ".cps" files whose name contains the text. libelles: the three
    // folders that name the result lines. A search still running is
    // stopped first.
    void Lancer(std::vector<std::string> dossiers, std::vector<std::string> libelles,
                std::string texte);
    // Ends the search at its next entry; what it found stays.
    void Arreter();
    // Waits for the end of the search.
    void Attendre();
    bool EnCours() const { return enCours_; }
    // The results found since the last call.
    std::vector<TResultat> Prendre();

private:
    void Parcourir(const std::string& dossier, const std::vector<std::string>& libelles,
                   const std::string& texte, std::vector<std::string>& vus);
    std::thread fil_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> enCours_{false};
    std::mutex verrou_;
    std::vector<TResultat> nouveaux_;
};

} // namespace viewers
