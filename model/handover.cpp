/*
 * Writes a footprint to a temporary file and later deletes it, keeping no state between the two
 * calls: the caller holds the returned path, and deletion checks it against the private folder,
 * asked for again.
 */
#include "model/handover.h"

#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "platform/user_folders.h"

#include <unistd.h>

namespace model {

namespace {

// The folder part of a path, with its final "/".
std::string DossierDe(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

} // namespace

std::string EcrireFichierEchange(const TComposant& composant,
                                 const foundation::TVersionLogiciel& v) {
    const std::string dossier = platform::DossierTemporairePrive();
    if (dossier.empty())
        throw foundation::EFichier("Impossible de créer le dossier temporaire.");
    std::string nom = foundation::NomLogiciel(foundation::SoftCourant());
    if (nom.empty())
        nom = "Composant";
    const std::string chemin = platform::CreerFichierTemporaire(dossier, nom + ".cps");
    if (chemin.empty())
        throw foundation::EFichier("Impossible de créer un fichier temporaire dans le dossier " +
                                   foundation::CheminEntreGuillemets(dossier) + ".");
    // The file already exists here, so a failed write removes it before the same exception goes on
    // to the caller.
    try {
        composant.EcrireFichier(chemin, v);
    } catch (...) {
        ::unlink(chemin.c_str());
        throw;
    }
    return chemin;
}

bool SupprimerFichierEchange(const std::string& chemin) {
    const std::string dossier = platform::DossierTemporairePrive();
    // The paths are compared as text: with folder "/t/", "/t/a.cps" passes, while "/t/x/a.cps"
    // yields "/t/x/" and a bare name yields "", both refused.
    if (dossier.empty() || DossierDe(chemin) != dossier)
        return false;
    const std::string nom = chemin.substr(dossier.size());
    if (nom.empty() || nom == "." || nom == "..")
        return false;
    // Also false when the file is already gone.
    return ::unlink(chemin.c_str()) == 0;
}

} // namespace model
