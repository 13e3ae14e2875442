// The boards derived from a board for the solder mask and the solder
// paste: they carry only its pads (enlarged for the mask, reduced for the
// paste) and its outline; their file names and the targets refused.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace model {
class TVardo;
}

namespace dialogs {

enum class TGenreDerive { Vernis, Encre };

struct TReglagesDerive {
    TGenreDerive Genre = TGenreDerive::Vernis;
    // The radius change, in mm.
    double RayonMm = 0.3;
    // Mask: "Recouvrir les traversées" (the vias are removed). Paste:
    // "Déposer l'encre sur les traversées" (the vias are kept, reduced).
    bool Traversees = true;
    // Paste: "Déposer l'encre uniquement sur les pastilles CMS".
    bool UniquementCMS = true;
};

// The derived board named fichier: the source's view, visibility,
// miscellany, components and outline; pads grown or reduced, drill holes
// gone.
std::unique_ptr<model::TVardo> CreerVardoDerive(const model::TVardo& vd, const TReglagesDerive& r,
                                                const std::string& fichier);

// The pads of a derived board that its reduction made vanish (no width or
// no height on a side they are on), one line each: "R1: Pastille 2".
std::vector<std::string> PastillesDisparues(const model::TVardo& derive);

// "carte_épargne.kv5" and "carte_encre.kv5" for the board file "…/carte.kv5".
std::string NomFichierDerive(const std::string& fichierVardo, TGenreDerive genre);

// Why the derived file cannot go to dossier + nom (empty when it can): an
// empty or invalid name, no folder, or the file of an open board.
std::string RefusCibleDerivee(const std::string& dossier, const std::string& nom,
                              const std::vector<std::string>& vardosOuverts);

} // namespace dialogs
