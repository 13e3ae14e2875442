/*
 * Checks a footprint search, runs it over up to three library folders and gives the paths of
 * thumbnails. RechercherEmpreintes takes the ticked folders in turn through one TFileSearch, whose
 * finish handler filters the files found. Each match is added to both chemins and lignes, which
 * are not emptied first, so they must start at equal length for their positions to agree.
 */
#include "board/editing/footprint_search.h"

#include "foundation/message.h"
#include "foundation/text_record.h"
#include "platform/utf8.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace dialogs {

namespace {

std::string Minuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The folder's path is a prefix of the file's, letters compared without
// regard to case.
bool Prefixe(const std::string& f, const std::string& dossier) {
    // Without the first test an unset folder would count as a prefix of every path.
    return !dossier.empty() && f.size() >= dossier.size() &&
           platform::EgalSansCasse(f.substr(0, dossier.size()), dossier);
}

} // namespace

bool RechercheAdmise(const std::string& texte, const std::array<bool, 3>& coches) {
    if (texte.empty()) {
        foundation::AfficherMessage("Le texte à rechercher ne peut être vide");
        return false;
    }
    // The text is looked for as it stands, so a joker would only match itself.
    if (texte.find_first_of("*?") != std::string::npos) {
        foundation::AfficherJokerInterdit();
        return false;
    }
    if (!coches[0] && !coches[1] && !coches[2]) {
        foundation::AfficherMessage("Il faut sélectionner au minimum un dossier");
        return false;
    }
    return true;
}

void RechercherEmpreintes(foundation::TFileSearch& fs, const foundation::TDossiersBibliotheque& d,
                          const std::array<bool, 3>& coches, const std::string& texte,
                          foundation::TStringList& chemins, std::vector<std::string>& lignes) {
    // A Stop left from an earlier search would end the loop at once. It is tested again before
    // each folder, so stopping during one skips the rest.
    fs.Stop = false;
    for (int k = 0; k < 3 && !fs.Stop; ++k) {
        const std::string& dossier = d.Chemins[k];
        if (!coches[k] || dossier.empty())
            continue;
        fs.SearchFile = dossier + "*" + ".cps";
        fs.RecurseSubFolders = true;
        // Set before Start, and bound by reference to the arguments of this call, so it holds only
        // while the call lasts.
        fs.OnFinish = [&] {
            const foundation::TStringList& trouves = fs.FilesFound();
            for (int i = 0; i < trouves.Count(); ++i) {
                const std::string& f = trouves[i];
                if (!NomContientRecherche(f, texte))
                    continue;
                chemins.Add(f);
                std::string ligne = f;
                // The folders are tried whether ticked or not, and the first prefix wins. With
                // "/lib/" as the first, "/lib/dip/dip14.cps" shows as "D1:  dip/dip14.cps"; a
                // second folder nested in it would show as D1 too.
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

// Only the bare name counts: "DIP" finds "dip14.cps", but "cps" does not, nor does the name of its
// folder.
bool NomContientRecherche(const std::string& chemin, const std::string& texte) {
    return Minuscules(std::filesystem::path(chemin).stem().string()).find(Minuscules(texte)) !=
           std::string::npos;
}

std::vector<std::string> CheminsVignette(const std::string& dossierVignette,
                                         const std::string& modele) {
    return render::CheminsVignette(dossierVignette, modele, kExtensionsVignette);
}

std::string CheminVignette(const std::string& dossierVignette, const std::string& modele) {
    return render::CheminVignette(dossierVignette, modele, kExtensionsVignette);
}

} // namespace dialogs
