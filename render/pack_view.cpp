/*
 * Prepares what a library window shows of the packs: LirePacksAffichage fills the list,
 * TexteModele3D searches it and yields the model name, and CheminVignette turns that name into an
 * existing image path.
 */
#include "render/pack_view.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace render {

TPacksLus LirePacksAffichage(const std::string& dossierDAT, TStringList& packs) {
    TPacksLus r;
    packs.Clear();
    // A separate list is needed because ChargerFichierListe replaces the contents of the one it is
    // given.
    TStringList personnel;
    r.General = ChargerFichierListe(packs, dossierDAT + kFichierPack);
    if (!r.General)
        packs.Clear();
    r.Personnel = ChargerFichierListe(personnel, dossierDAT + kFichierPackPerso);
    if (r.Personnel)
        for (const std::string& l : personnel)
            packs.Add(l);
    return r;
}

std::string TexteEtatPack(const std::string& nom, bool trouve) {
    return nom + (trouve ? " [OK]" : " [non trouvé]");
}

std::string TexteModele3D(const std::string& nom, const TStringList& packs, std::string& modele) {
    modele.clear();
    TLAssign assign;
    int index = -1;
    if (!ChercherAssociation(packs, nom, assign, index))
        return nom + " " + "[" + "pas de modèle 3D associé" + "]";
    // A line that was read successfully has a macro head ending in "(", so the name is never empty
    // here: "DIL14(" gives "DIL14".
    modele = assign.MacroPV.substr(0, assign.MacroPV.size() - 1);
    return nom + " " + "[" + "modèle 3D" + ": " + modele + "]";
}

std::vector<std::string> CheminsVignette(const std::string& dossierVignette,
                                         const std::string& modele,
                                         std::initializer_list<const char*> extensions) {
    // The empty name that TexteModele3D leaves when there is no model stops here too; otherwise
    // the path would be the folder plus a bare extension.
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
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    for (const std::string& c : CheminsVignette(dossierVignette, modele, extensions))
        if (std::filesystem::is_regular_file(c, ec))
            return c;
    return {};
}

int LargeurVignette(int taille) {
    // Steps outside the range are clamped: 0 gives 200 and 9 gives 650.
    return 50 + 150 * std::clamp(taille, 1, 4);
}

int TailleVignetteSuivante(int taille, bool boutonGauche) {
    if (boutonGauche)
        return taille % 4 + 1;
    return taille <= 2 ? 4 : 1;
}

} // namespace render
