/*
 * Makes a copy of a board with larger or smaller pads, lists the pads that vanished from such a
 * copy, and settles the name and place of its file. CreerVardoDerive duplicates first, then
 * removes and resizes on the duplicate, so the source stays as it was. Nothing here writes to
 * disk: the caller gets the board, the name and the reason for a refusal.
 */
#include "board/editing/derived_boards.h"

#include "foundation/checked.h"
#include "foundation/files_folders.h"
#include "model/board_document.h"

#include <filesystem>
#include <system_error>

namespace dialogs {

namespace fs = std::filesystem;

namespace {

// Links and dots are resolved as far as the path exists, so a target not yet written can be
// compared too. If either path fails to resolve, both are compared as text, where "a/../b" equals
// "b" but links are not followed.
bool MemeFichier(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    const fs::path pa = fs::weakly_canonical(a, ec1), pb = fs::weakly_canonical(b, ec2);
    return ec1 || ec2 ? fs::path(a).lexically_normal() == fs::path(b).lexically_normal() : pa == pb;
}

} // namespace

std::unique_ptr<model::TVardo> CreerVardoDerive(const model::TVardo& vd, const TReglagesDerive& r,
                                                const std::string& fichier) {
    auto ty = std::make_unique<model::TVardo>(vd.CVis);
    ty->FileName = fichier;
    ty->ParamUser = vd.ParamUser;
    ty->CVis = vd.CVis;
    vd.Dive.DupliquerDans(ty->Dive);
    vd.ListC.Dupliquer(ty->ListC);
    vd.ListB.Dupliquer(ty->ListB);
    // Both sides of the pad grow or shrink by the radius change.
    const int32_t d = foundation::Arrondi(r.RayonMm * 100 * 2);
    // With RayonMm at 0.3, d is 60 hundredths of a millimetre; Augmenter below tells whether it is
    // added or taken away.
    model::TOptionModifPastille o;
    o.ForcerDTPZero = true;
    o.AValeur = d;
    if (r.Genre == TGenreDerive::Vernis) {
        // Vias covered by the mask get no opening.
        if (r.Traversees)
            ty->ListC.SupprimerTraverse();
        o.Augmenter = true;
        o.Exclure.Traverse = r.Traversees;
    } else {
        // Ink on the vias keeps them, reduced like the other pads; without
        // it (or with surface-mount pads only) they go.
        if (r.UniquementCMS)
            ty->ListC.SupprimerPastilleNonCMS();
        if (!r.Traversees || r.UniquementCMS)
            ty->ListC.SupprimerTraverse();
        o.Augmenter = false;
    }
    // Resizing comes after the removals, so it works only on the pads that are left.
    ty->ListC.ModifierPastilleTaille(o);
    return ty;
}

std::vector<std::string> PastillesDisparues(const model::TVardo& derive) {
    std::vector<std::string> lignes;
    for (const model::TComposant* c : derive.ListC)
        for (const model::TPastille* p : c->LPa) {
            // One side without size is enough, and a pad on both sides is still listed once. A
            // symmetric shape is judged by L alone, so its H may be 0.
            bool disparue = false;
            for (model::TFace f : {model::TFace::fCu, model::TFace::fCo}) {
                const model::TDimPastille& d = p->DimFace(f);
                disparue =
                    disparue || (p->IsSurFace(f) &&
                                 (d.L <= 0 || (!model::IsFormeSymetrique(d.Forme) && d.H <= 0)));
            }
            if (disparue)
                lignes.push_back(model::NomComposant(*c) + ": " + "Pastille" + " " +
                                 std::to_string(p->Numero));
        }
    return lignes;
}

std::string NomFichierDerive(const std::string& fichierVardo, TGenreDerive genre) {
    // Only the last extension goes: "carte.v2.kv5" becomes "carte.v2_encre.kv5". A board without a
    // file name gives "vardo_encre.kv5".
    const std::string base =
        fichierVardo.empty() ? std::string("vardo") : fs::path(fichierVardo).stem().string();
    return base + "_" + (genre == TGenreDerive::Vernis ? "épargne" : "encre") + ".kv5";
}

std::string RefusCibleDerivee(const std::string& dossier, const std::string& nom,
                              const std::vector<std::string>& vardosOuverts) {
    if (dossier.empty())
        return "Le vardo n'a pas encore de dossier: enregistrez-le ou choisissez un autre "
               "dossier.";
    if (nom.empty())
        return "Nom du fichier vide";
    std::string raison;
    // A separator would lead out of dossier. It is tested before NomFichierValide, so raison is
    // still empty then and the general text is used.
    if (nom.find_first_of("/\\") != std::string::npos || !foundation::NomFichierValide(nom, raison))
        return nom + ": " + (raison.empty() ? std::string("Nom de fichier non valide") : raison);
    const std::string chemin = (fs::path(dossier) / nom).string();
    // A board never saved has an empty name and cannot clash.
    for (const std::string& ouvert : vardosOuverts)
        if (!ouvert.empty() && MemeFichier(ouvert, chemin))
            return chemin + ": " + "ce vardo est ouvert, il ne peut pas être remplacé.";
    return {};
}

} // namespace dialogs
