#include "board/dialogs/footprint_library.h"

#include "board/dialogs/footprint_search_dialog.h"
#include "foundation/message.h"
#include "foundation/text_record.h"

#include <QRadioButton>
#include <QString>

namespace dialogs {

bool RechercheAdmise(const std::string& texte, const std::array<bool, 3>& coches) {
    if (texte.empty()) {
        foundation::AfficherMessage("Le texte à rechercher ne peut être vide");
        return false;
    }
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

namespace {

// The folder's path is a prefix of the file's, letters compared without
// regard to case.
bool Prefixe(const std::string& f, const std::string& dossier) {
    return !dossier.empty() && f.size() >= dossier.size() &&
           QString::compare(QString::fromStdString(f.substr(0, dossier.size())),
                            QString::fromStdString(dossier), Qt::CaseInsensitive) == 0;
}

} // namespace

void RechercherEmpreintes(foundation::TFileSearch& fs, const foundation::TDossiersBibliotheque& d,
                          const std::array<bool, 3>& coches, const std::string& texte,
                          foundation::TStringList& chemins, std::vector<std::string>& lignes) {
    fs.Stop = false;
    for (int k = 0; k < 3 && !fs.Stop; ++k) {
        const std::string& dossier = d.Chemins[k];
        if (!coches[k] || dossier.empty())
            continue;
        fs.SearchFile = dossier + "*" + ".cps";
        fs.RecurseSubFolders = true;
        fs.OnFinish = [&] {
            const foundation::TStringList& trouves = fs.FilesFound();
            for (int i = 0; i < trouves.Count(); ++i) {
                const std::string& f = trouves[i];
                if (!NomContientRecherche(f, texte))
                    continue;
                chemins.Add(f);
                std::string ligne = f;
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

void CocherFace(model::TFace face, QRadioButton* normal, QRadioButton* cu, QRadioButton* co,
                QRadioButton* mixte) {
    switch (face) {
    case model::TFace::fCu:
        cu->setChecked(true);
        break;
    case model::TFace::fCo:
        co->setChecked(true);
        break;
    case model::TFace::fMixte:
        mixte->setChecked(true);
        break;
    default:
        normal->setChecked(true);
        break;
    }
}

} // namespace dialogs
