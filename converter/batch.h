// The converter's batch: a list of version-4 files of one kind, each
// converted into its version-5 file beside it, every file accounted for.
//
// A file whose new file already exists is left alone unless replacing was
// asked; two files of the list whose new files differ only by case give one
// new file, the first's; a file that cannot be read, converted or written is
// reported with its line and reason and the batch goes on. Every new file is
// written under a temporary name, renamed when complete, then read back;
// only the old files whose new file was read back may be deleted, and they
// go to the trash.
#pragma once

#include "converter/footprint_conversion.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace converter {

// The five kinds, in the order of the window's choices.
enum class TGenreConversion { Empreinte, Vardo, Symbole, Schema, Modele };

struct TDescriptionGenre {
    std::string_view Masque;            // "*.zaz"
    std::string_view Extension;         // ".zaz"
    std::string_view ExtensionNouvelle; // ".cps"
};
const TDescriptionGenre& DescriptionGenre(TGenreConversion genre);

// The new file of an old one: same folder and name, the new extension.
std::string CheminCible(const std::string& source, TGenreConversion genre);

// The checks before a batch: the message of the box when the list is empty
// or when its first file does not carry the kind's extension (compared
// without regard to case); nothing when the batch may start.
struct TRefusLot {
    std::string Texte;
    bool Information = false; // an information box, otherwise a warning
};
std::optional<TRefusLot> VerifierListe(const std::vector<std::string>& fichiers,
                                       TGenreConversion genre);

enum class TEtatFichier { Converti, Existant, Collision, Echec };

struct TResultatFichier {
    std::string Source;
    std::string Cible;
    TEtatFichier Etat = TEtatFichier::Echec;
    // For a failure: the line of the old file (0 when none is to blame) and
    // the reason. For a conversion: a note for the journal, or empty.
    int Ligne = 0;
    std::string Raison;
};

struct TBilanLot {
    std::vector<TResultatFichier> Fichiers;
    int Convertis() const;
    int Ignores() const;
    int Echecs() const;
    // "12 convertis / 1 ignoré / 2 en échec"
    std::string TexteBilan() const;
};

struct TParametresLot {
    TGenreConversion Genre = TGenreConversion::Empreinte;
    TOptionsConversion Options;
    // "Remplacer les fichiers existants"
    bool Remplacer = false;
    // After each file: files done, files in the list.
    std::function<void(std::size_t, std::size_t)> Progression;
};

TBilanLot ConvertirLot(const std::vector<std::string>& fichiers, const TParametresLot& p);

// One journal line per file of the batch, then the counts.
std::vector<std::string> LignesJournal(const TBilanLot& bilan);

// Moves to the trash each old file of the batch whose new file was written
// and read back, and that still exists; one journal line per file moved or
// not moved.
std::vector<std::string> SupprimerAnciensFichiers(const TBilanLot& bilan);

} // namespace converter
