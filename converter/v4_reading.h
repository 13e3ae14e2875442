// What the version-4 readers share: the walk of a section's record lines
// with errors naming the file, the section and the line, the checked value
// readers, and the drawing objects' record lines.
#pragma once

#include "converter/v4_objects.h"
#include "converter/v4_records.h"
#include "foundation/text_record.h"
#include "model/reader_kit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace converter {

// Hands each record line of the first section `nom` to
// parLigne(index in the section, fields); an error of it becomes an
// ELectureDocument naming the file, the section and the line. The number of
// lines of the section, -1 when it is absent.
template <class F>
int ParcourirSectionV4(const TLignesV4& lignes, const std::string& fichier, std::string_view nom,
                       F&& parLigne) {
    int debut = 0, fin = 0;
    if (!LireSectionV4(nom, lignes, debut, fin))
        return -1;
    for (int i = debut; i < fin; ++i) {
        const std::string& l = lignes.Lignes[static_cast<size_t>(i)];
        model::LireOuSignaler([&] { parLigne(i - debut, l); },
                              [&](const std::string& cause) {
                                  return model::ErreurSectionFichier(
                                      fichier, nom, lignes.Numeros[static_cast<size_t>(i)], cause);
                              });
    }
    return fin - debut;
}

// The error of a section with too few lines, on its header line.
model::ELectureDocument ErreurLignesV4(const TLignesV4& lignes, const std::string& fichier,
                                       std::string_view nom, int nombre, int attendu);
// The file must end with an end header: ELectureDocument refusing it
// otherwise.
void VerifierFinV4(const TLignesV4& lignes, const std::string& fichier, std::string_view genre);

// A numbered block present in a file: its number and its header's line.
struct TBlocPresentV4 {
    int Numero = 0;
    int Ligne = 0;
};

// The count of a count section ("#NombreComposant", ...): its first line
// holds N, a decimal integer of 0 or more, and the blocks present (those
// named prefixe followed by a number, in increasing order) must be exactly
// those numbered 0 to N - 1. `ligne` is the count line's number, 0 when the
// section is absent (a count of 0). An ELectureDocument naming the file and
// the line otherwise.
void VerifierNombreBlocsV4(const std::string& fichier, std::string_view section, int ligne,
                           int32_t nombre, std::string_view prefixe,
                           const std::vector<TBlocPresentV4>& presents);
// The blocks of a file whose headers are named prefixe followed by a
// number, each number once (its first header), by increasing number.
std::vector<TBlocPresentV4> BlocsPresentsV4(const TLignesV4& lignes, std::string_view prefixe);
// N of a count line.
int32_t NombreV4(const foundation::TListeChamps& c);

// A coordinate or length within the documents' bounds.
int32_t CoordonneeV4(const foundation::TListeChamps& c, int i);
// An integer within min to max (the field's error otherwise).
int32_t IntervalleV4(const foundation::TListeChamps& c, int i, int32_t min, int32_t max);
uint8_t OctetV4(const foundation::TListeChamps& c, int i);
// A size, drill or width: never negative.
int32_t DimensionV4(const foundation::TListeChamps& c, int i, int32_t max = model::kCoordonneeMax);
// The line holds at least n fields.
void AuMoinsV4(const foundation::TListeChamps& c, int n);

std::unique_ptr<v4::TContour> LireContourV4(const foundation::TListeChamps& f);
std::unique_ptr<v4::TArc> LireArcV4(const foundation::TListeChamps& f);
// The count never asks for more points than the line holds; the brush
// style is one a version-5 zone can hold.
std::unique_ptr<v4::TZoneDessin> LireZoneV4(const foundation::TListeChamps& f);

} // namespace converter
