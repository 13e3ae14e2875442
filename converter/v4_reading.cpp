/*
 * Checks and converts the fields of version-4 record lines, and checks that a file is closed and
 * its numbered blocks are complete. Small readers take one integer field and throw when it is out
 * of range; those for contours, arcs and drawing zones build their objects from them. Field errors
 * name no file or line, so the caller has to add these, as the board reader does through
 * model::LireOuSignaler.
 */
#include "converter/v4_reading.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "model/champs.h"

#include <cstdint>
#include <map>

namespace converter {

using foundation::TListeChamps;

namespace {
// Brush styles a drawing zone can hold.
constexpr int kNbStyleZone = 8;
} // namespace

model::ELectureDocument ErreurLignesV4(const TLignesV4& lignes, const std::string& fichier,
                                       std::string_view nom, int nombre, int attendu) {
    int debut = 0, fin = 0;
    LireSectionV4(nom, lignes, debut, fin);
    const int ligne = debut > 0 ? lignes.Numeros[static_cast<size_t>(debut - 1)] : 0;
    return model::ErreurSectionFichier(fichier, nom, ligne,
                                       "La section compte " + std::to_string(nombre) +
                                           " ligne(s) au lieu de " + std::to_string(attendu) + ".");
}

void VerifierFinV4(const TLignesV4& lignes, const std::string& fichier, std::string_view genre) {
    // The last line closes the file: a file cut short ends elsewhere.
    if (!lignes.Lignes.empty() && IsEnTeteFinV4(lignes.Lignes.back()))
        return;
    throw model::ErreurPasDuGenre(fichier, genre, std::string(model::kCauseFinAbsente),
                                  lignes.Numeros.empty() ? 1 : lignes.Numeros.back());
}

int32_t NombreV4(const TListeChamps& c) {
    // The upper bound excludes nothing in an int32_t; only a negative count is refused.
    return IntervalleV4(c, 0, 0, INT32_MAX);
}

void VerifierNombreBlocsV4(const std::string& fichier, std::string_view section, int ligne,
                           int32_t nombre, std::string_view prefixe,
                           const std::vector<TBlocPresentV4>& presents) {
    const std::string bloc = std::string(prefixe) + std::string(foundation::kCarChamp);
    // The blocks 0, 1, ... in place; the first one that is not tells what
    // is wrong.
    std::size_t k = 0;
    // presents must be sorted by number without duplicates. With 3 announced, blocks 0, 1, 3 stop
    // k at 2 and block 3 is reported as beyond the count; blocks 0, 2 stop k at 1 and block 1 is
    // reported as absent.
    while (k < presents.size() && static_cast<int32_t>(k) < nombre &&
           presents[k].Numero == static_cast<int>(k))
        ++k;
    if (k < presents.size() && presents[k].Numero >= nombre)
        throw model::ErreurSectionFichier(
            fichier, section, ligne > 0 ? ligne : presents[k].Ligne,
            "Le bloc \"" + bloc + std::to_string(presents[k].Numero) +
                "\" dépasse le nombre annoncé (" + std::to_string(nombre) + ").");
    if (static_cast<int32_t>(k) < nombre)
        throw model::ErreurSectionFichier(fichier, section, ligne,
                                          "Le bloc \"" + bloc + std::to_string(k) +
                                              "\" est absent.");
}

std::vector<TBlocPresentV4> BlocsPresentsV4(const TLignesV4& lignes, std::string_view prefixe) {
    // The map sorts by number and, for a repeated block, keeps the line of the first header.
    std::map<int, int> vus;
    for (int i = 0; i < lignes.Count(); ++i) {
        const std::string& l = lignes.Lignes[static_cast<size_t>(i)];
        if (!IsEnTeteV4(l))
            continue;
        const std::string nom = NomEnTeteV4(l);
        if (nom.size() <= prefixe.size() || !nom.starts_with(prefixe))
            continue;
        const std::string_view suite = std::string_view(nom).substr(prefixe.size());
        const auto n = foundation::EssayerTexteEnEntier(suite);
        // Only the number as it is written back names the block.
        if (n && *n >= 0 && std::to_string(*n) == suite)
            vus.try_emplace(*n, lignes.Numeros[static_cast<size_t>(i)]);
    }
    std::vector<TBlocPresentV4> r;
    for (const auto& [n, ligne] : vus)
        r.push_back({n, ligne});
    return r;
}

int32_t DimensionV4(const TListeChamps& c, int i, int32_t max) {
    return IntervalleV4(c, i, 0, max);
}

int32_t CoordonneeV4(const TListeChamps& c, int i) {
    const int32_t v = c.Entier(i);
    model::VerifierValeur(v);
    return v;
}

int32_t IntervalleV4(const TListeChamps& c, int i, int32_t min, int32_t max) {
    const int32_t v = c.Entier(i);
    // Both bounds are accepted: with 0 and 255, 255 passes and 256 throws.
    if (v < min || v > max)
        throw foundation::EConversion(model::MessageValeurHorsLimites(i, v));
    return v;
}

uint8_t OctetV4(const TListeChamps& c, int i) {
    // The range is tested before the cast, which would turn 256 into 0.
    return static_cast<uint8_t>(IntervalleV4(c, i, 0, 255));
}

void AuMoinsV4(const TListeChamps& c, int n) {
    // A minimum only: extra fields are accepted. Called before the fields are read, it reports a
    // short line by its count.
    if (c.Count() < n)
        throw foundation::EIndexListe("La ligne compte " + std::to_string(c.Count()) +
                                      " champ(s) au lieu de " + std::to_string(n) + ".");
}

std::unique_ptr<v4::TContour> LireContourV4(const TListeChamps& f) {
    auto o = std::make_unique<v4::TContour>();
    o->A1 = {CoordonneeV4(f, 0), CoordonneeV4(f, 1)};
    o->A2 = {CoordonneeV4(f, 2), CoordonneeV4(f, 3)};
    if (f.Count() >= 5)
        o->Width = DimensionV4(f, 4);
    return o;
}

std::unique_ptr<v4::TArc> LireArcV4(const TListeChamps& f) {
    auto a = std::make_unique<v4::TArc>();
    a->Pos = {CoordonneeV4(f, 0), CoordonneeV4(f, 1)};
    a->Rayon = CoordonneeV4(f, 2);
    // The angles are kept as written and not brought into 0 to 360.
    a->Debut = f.Entier(3);
    a->Fin = f.Entier(4);
    // The optional fields go by position: six fields give a width and leave the default style,
    // seven give both.
    if (f.Count() >= 6)
        a->Width = DimensionV4(f, 5);
    if (f.Count() >= 7)
        a->Style = f.Entier(6);
    return a;
}

std::unique_ptr<v4::TZoneDessin> LireZoneV4(const TListeChamps& f) {
    auto z = std::make_unique<v4::TZoneDessin>();
    z->Color = f.Entier(0);
    z->ColorDef = OctetV4(f, 1);
    z->Style = static_cast<uint8_t>(IntervalleV4(f, 2, 0, kNbStyleZone - 1));
    // Four fields come before the pairs: with 10 fields, (10 - 4) / 2 = 3 points at most, so the
    // announced count cannot take the loop past the end of the line.
    const int32_t n = IntervalleV4(f, 3, 0, (f.Count() - 4) / 2);
    for (int32_t i = 0; i < n; ++i)
        z->LPt.AddPoint(CoordonneeV4(f, 4 + 2 * i), CoordonneeV4(f, 5 + 2 * i));
    return z;
}

} // namespace converter
