/*
 * Finds library files by a piece of their name, finds a model's picture, and starts the drawing
 * program. A search is meant to pass the admission test first, since the search itself checks
 * neither an empty text nor wildcards. Results go to two lists, full paths and display lines,
 * filled together for each file kept.
 */
#include "foundation/footprint_search.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_record.h"
#include "platform/utf8.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace foundation {

namespace {

std::string Minuscules(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The folder's path is a prefix of the file's, letters compared without
// regard to case.
bool Prefixe(const std::string& f, const std::string& dossier) {
    // An empty folder is refused, as it would otherwise be a prefix of every path and claim the
    // file.
    return !dossier.empty() && f.size() >= dossier.size() &&
           platform::EgalSansCasse(f.substr(0, dossier.size()), dossier);
}

} // namespace

bool RechercheAdmise(const std::string& texte, const std::array<bool, 3>& coches) {
    if (texte.empty()) {
        AfficherMessage("Le texte à rechercher ne peut être vide");
        return false;
    }
    // The text is compared literally, so a wildcard would only be looked for as an ordinary
    // character.
    if (texte.find_first_of("*?") != std::string::npos) {
        AfficherJokerInterdit();
        return false;
    }
    if (!coches[0] && !coches[1] && !coches[2]) {
        AfficherMessage("Il faut sélectionner au minimum un dossier");
        return false;
    }
    return true;
}

void RechercherEmpreintes(TFileSearch& fs, const TDossiersBibliotheque& d,
                          const std::array<bool, 3>& coches, const std::string& texte,
                          TStringList& chemins, std::vector<std::string>& lignes) {
    // Clears a stop left by an earlier search; one raised during this search skips the remaining
    // folders.
    fs.Stop = false;
    for (int k = 0; k < 3 && !fs.Stop; ++k) {
        const std::string& dossier = d.Chemins[k];
        if (!coches[k] || dossier.empty())
            continue;
        fs.SearchFile = dossier + "*" + ".cps";
        fs.RecurseSubFolders = true;
        // Set before Start so that the matches have a receiver. It captures the arguments by
        // reference and must not be called once this function has returned.
        fs.OnFinish = [&] {
            const TStringList& trouves = fs.FilesFound();
            for (int i = 0; i < trouves.Count(); ++i) {
                const std::string& f = trouves[i];
                if (!NomContientRecherche(f, texte))
                    continue;
                chemins.Add(f);
                std::string ligne = f;
                // All three folders are tried, ticked or not, and the first match gives the label:
                // a file "sub/x.cps" under the second folder shows as "D2:  sub/x.cps".
                for (int j = 0; j < 3; ++j)
                    if (Prefixe(f, d.Chemins[j])) {
                        ligne = "D" + std::to_string(j + 1) + ":  " + f.substr(d.Chemins[j].size());
                        break;
                    }
                lignes.push_back(ligne);
            }
        };
        fs.Start();
    }
}

bool NomContientRecherche(const std::string& chemin, const std::string& texte) {
    // Only the stem counts: "dip" finds "/lib/DIP16.cps", but "cps" or "lib" does not.
    return Minuscules(std::filesystem::path(chemin).stem().string()).find(Minuscules(texte)) !=
           std::string::npos;
}

std::vector<std::string> CheminsVignette(const std::string& dossierVignette,
                                         const std::string& modele,
                                         std::initializer_list<const char*> extensions) {
    // A name with a separator or ".." could lead out of the picture folder, so it yields no path
    // at all.
    const bool simple = !modele.empty() && modele != "." &&
                        modele.find_first_of("/\\") == std::string::npos &&
                        modele.find("..") == std::string::npos;
    std::vector<std::string> r;
    if (simple)
        for (const char* e : extensions)
            r.push_back(dossierVignette + modele + e);
    return r;
}

std::string CheminVignette(const std::string& dossierVignette, const std::string& modele,
                           std::initializer_list<const char*> extensions) {
    std::error_code ec;
    // The order of the extensions is the priority. The error code keeps an unreadable path from
    // throwing; it just counts as absent.
    for (const std::string& c : CheminsVignette(dossierVignette, modele, extensions))
        if (std::filesystem::is_regular_file(c, ec))
            return c;
    return {};
}

std::vector<std::string> CheminsVignette(const std::string& dossierVignette,
                                         const std::string& modele) {
    return CheminsVignette(dossierVignette, modele, kExtensionsVignette);
}

std::string CheminVignette(const std::string& dossierVignette, const std::string& modele) {
    return CheminVignette(dossierVignette, modele, kExtensionsVignette);
}

bool LancerDessinateur(const std::string& fichier) {
    const std::string programme = DossierExe() + "rividuzov";
    std::error_code ec;
    // Tested before launching so that a missing program and a failed launch give different
    // messages.
    if (!std::filesystem::is_regular_file(programme, ec)) {
        AfficherMessage("Programme non trouvé: " + programme);
        return false;
    }
    if (!LancerProcessus(programme, {fichier})) {
        TCommande c{programme, {fichier}};
        AfficherMessage("Erreur d'éxécution : " + c.Texte());
        return false;
    }
    return true;
}

} // namespace foundation
