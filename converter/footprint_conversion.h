// Version-4 footprints (".zaz"): the reader, the conversion into a version-5
// footprint and the converter's ".cps" writer.
//
// ".zaz" sections, each optional: "#Autre" (origin; miscellany
// Montage·Designator·Special·Reserve·Fabriquant·Image·Prix·Commentaire·;
// fields 1 to 4 as Text·X·Y·Haut·Color·Style·Visible·), "#Contour", "#Arc",
// "#ZoneDessin", "#Pastille"; the file ends with "#FIN".
#pragma once

#include "converter/v4_objects.h"
#include "converter/v4_records.h"
#include "model/component.h"

#include <memory>
#include <string>
#include <vector>

namespace converter {

// What the user chose for a conversion.
struct TOptionsConversion {
    // "Fichiers de version < 4.3": colours are old sixteen-colour indexes.
    bool AnciennesCouleurs = false;
    // "Utiliser la police suivante ( nom + numéro des broches des symboles )"
    // and that font.
    bool UtiliserPoliceBroche = false;
    foundation::TPolice PoliceBroche{"Arial", 300, 0, 0, 0};
};

// A version-4 footprint read from the lines of a file or of a board's
// numbered block (`fichier` names it in the messages). Every value the
// version-5 footprint file could not hold is refused: ELectureDocument
// naming the file, the section and the line.
std::unique_ptr<v4::TComposant> LireComposantV4(const TLignesV4& lignes,
                                                const std::string& fichier);
std::unique_ptr<v4::TComposant> LireFichierZaz(const std::string& chemin);

// A new version-5 footprint from a version-4 one; `nouveauFichier` is the
// path of the file it will be written to.
std::unique_ptr<model::TComposant> ConvertirComposant(const v4::TComposant& ancien,
                                                      const std::string& nouveauFichier,
                                                      const TOptionsConversion& options);

// The converter's ".cps": its header over the body of the footprint file,
// written whole (a temporary file renamed when complete).
void EcrireFichierComposant(const model::TComposant& c, const std::string& chemin);

// Reads the ".zaz", converts it and writes the ".cps" at `cible`; on any
// error (ELectureDocument, or EFichier when the file cannot be written)
// nothing is written and an older file keeps its bytes.
void ConvertirFichierZaz(const std::string& source, const std::string& cible,
                         const TOptionsConversion& options);

} // namespace converter
