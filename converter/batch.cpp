/*
 * Takes a list of old files through the converter of one kind and keeps an outcome for each.
 * ConvertirLot settles the files in list order: target path, collision test, existence test, then
 * ConvertirUn, which picks the converter and hands the new file to Relire. A file becomes Converti
 * once both conversion and reading back have ended without an exception. The TBilanLot it returns
 * is what the later steps share: LignesJournal puts it into words, and SupprimerAnciensFichiers
 * uses the states in it to choose which old files go to the trash.
 */
#include "converter/batch.h"

#include "converter/board_conversion.h"
#include "converter/converter_symbol.h"
#include "converter/schematic.h"
#include "footprint/symbol/symbol.h"
#include "foundation/errors.h"
#include "foundation/file_operations.h"
#include "foundation/text_file.h"
#include "model/board_file.h"
#include "model/footprint_file.h"
#include "model/reader_kit.h"

#include <array>
#include <exception>
#include <filesystem>
#include <unordered_set>

namespace converter {

namespace {

namespace fs = std::filesystem;

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which accented bytes give where char is signed.
std::string Minuscules(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Reads the new file back with the reader of its format; raises what the
// reader raises. A schematic has no reader here: its lines read back must be
// those written.
void Relire(TGenreConversion genre, const std::string& cible,
            const std::vector<std::string>& lignesEcrites) {
    switch (genre) {
    case TGenreConversion::Empreinte:
        model::LireFichierComposant(cible);
        return;
    case TGenreConversion::Vardo: {
        foundation::TStringList rapport;
        model::LireFichierVardo(cible, VisibiliteConvertie(), &rapport);
        // A single report line rejects the new file, even if the reader raised nothing; the first
        // line becomes the reason in the journal.
        if (rapport.Count() > 0)
            throw foundation::EFichier(rapport[0]);
        return;
    }
    case TGenreConversion::Symbole: {
        symbol::TSymbole s;
        s.ClearFreeObjet(true);
        s.LireFichier(cible);
        return;
    }
    case TGenreConversion::Schema:
    case TGenreConversion::Modele:
        // lignesEcrites counts for these two kinds alone; ConvertirUn passes an empty list for the
        // others.
        if (foundation::LireLignesFichier(cible) != lignesEcrites)
            throw foundation::EFichier("Le fichier relu diffère du fichier écrit");
        return;
    }
}

// Converts one file into cible and reads it back; the note for the journal.
std::string ConvertirUn(TGenreConversion genre, const std::string& source, const std::string& cible,
                        const TOptionsConversion& options) {
    std::string note;
    std::vector<std::string> lignes;
    switch (genre) {
    case TGenreConversion::Empreinte:
        ConvertirFichierZaz(source, cible, options);
        break;
    case TGenreConversion::Vardo:
        // This converter works out the new path itself, while Relire opens cible: its ".kv5" must
        // stay equal to the extension DescriptionGenre gives, or the wrong file would be read
        // back.
        ConvertirFichierKv3(source, options);
        break;
    case TGenreConversion::Symbole:
        ConvertirFichierSym(source, options);
        break;
    case TGenreConversion::Schema:
    case TGenreConversion::Modele:
        // These kinds fill lignes for the comparison in Relire and are the ones that give a note.
        note = ConvertirFichierSchema(source, options, &lignes).second;
        break;
    }
    Relire(genre, cible, lignes);
    return note;
}

// A message of several lines on one journal line.
std::string SurUneLigne(std::string texte) {
    std::string r;
    for (char c : texte) {
        if (c == '\r' || c == '\n') {
            // A run of line breaks gives one space, and breaks at the start give none: "a\r\nb"
            // and "a\r\rb" both become "a b".
            if (!r.empty() && r.back() != ' ')
                r += ' ';
        } else {
            r += c;
        }
    }
    return r;
}

// French plural, so zero stays singular: "0 converti", "1 converti", "2 convertis".
std::string Pluriel(int n, const char* mot) {
    return std::to_string(n) + " " + mot + (n > 1 ? "s" : "");
}

} // namespace

const TDescriptionGenre& DescriptionGenre(TGenreConversion genre) {
    static constexpr std::array<TDescriptionGenre, 5> kGenres{{
        {"*.zaz", ".zaz", ".cps"},
        {"*.kv3", ".kv3", ".kv5"},
        {"*.sym", ".sym", ".tsy"},
        {"*.plh", ".plh", ".pl5"},
        {"*.plm", ".plm", ".pm5"},
    }};
    // The enum value is the index, so the rows above must follow the order of TGenreConversion.
    // The array is static, so the reference stays valid after the call.
    return kGenres[static_cast<std::size_t>(genre)];
}

std::string CheminCible(const std::string& source, TGenreConversion genre) {
    fs::path p(source);
    // Replaces just the last extension: "carte.v2.kv3" gives "carte.v2.kv5".
    p.replace_extension(std::string(DescriptionGenre(genre).ExtensionNouvelle));
    return p.string();
}

std::optional<TRefusLot> VerifierListe(const std::vector<std::string>& fichiers,
                                       TGenreConversion genre) {
    if (fichiers.empty())
        return TRefusLot{"Pas de fichier à convertir\r\rConversion interrompue.", true};
    const std::string_view attendue = DescriptionGenre(genre).Extension;
    // Looks at the first file alone, with both sides in lower case, so "CARTE.KV3" passes for
    // ".kv3".
    if (Minuscules(fs::path(fichiers.front()).extension().string()) != Minuscules(attendue))
        return TRefusLot{"Le fichier " + fichiers.front() + "\r" +
                             "n'est pas un fichier d'extension " + std::string(attendue) +
                             "\r\rConversion interrompue.",
                         false};
    return std::nullopt;
}

// Convertis, Ignores and Echecs split the four states between them, so their sum is the number of
// files in the batch. Each comparison adds 0 or 1.
int TBilanLot::Convertis() const {
    int n = 0;
    for (const TResultatFichier& f : Fichiers)
        n += f.Etat == TEtatFichier::Converti;
    return n;
}

int TBilanLot::Ignores() const {
    int n = 0;
    for (const TResultatFichier& f : Fichiers)
        n += f.Etat == TEtatFichier::Existant || f.Etat == TEtatFichier::Collision;
    return n;
}

int TBilanLot::Echecs() const {
    int n = 0;
    for (const TResultatFichier& f : Fichiers)
        n += f.Etat == TEtatFichier::Echec;
    return n;
}

std::string TBilanLot::TexteBilan() const {
    return Pluriel(Convertis(), "converti") + " / " + Pluriel(Ignores(), "ignoré") + " / " +
           std::to_string(Echecs()) + " en échec";
}

TBilanLot ConvertirLot(const std::vector<std::string>& fichiers, const TParametresLot& p) {
    TBilanLot bilan;
    bilan.Fichiers.reserve(fichiers.size());
    // New files of this batch, by their path in lower case.
    std::unordered_set<std::string> cibles;
    for (const std::string& source : fichiers) {
        TResultatFichier r;
        r.Source = source;
        r.Cible = CheminCible(source, p.Genre);
        // The existence test below stands outside the try block; this overload reports its error
        // here instead of throwing, which would end the whole batch. symlink_status does not
        // follow links, so a link whose target is gone still counts as an existing file.
        std::error_code ec;
        // The insertion is also the test: it fails when an earlier source of the list gave the
        // same path apart from case. It comes before the existence test, so that with Remplacer a
        // second source cannot overwrite the new file of the first.
        if (!cibles.insert(Minuscules(r.Cible)).second) {
            r.Etat = TEtatFichier::Collision;
        } else if (!p.Remplacer && fs::exists(fs::symlink_status(r.Cible, ec))) {
            r.Etat = TEtatFichier::Existant;
        } else {
            // Etat starts as Echec and changes only after ConvertirUn has returned, so the
            // handlers just fill in the reason.
            try {
                r.Raison = ConvertirUn(p.Genre, source, r.Cible, p.Options);
                r.Etat = TEtatFichier::Converti;
            } catch (const model::ELectureDocument& e) {
                // This handler must stay ahead of the general one, which has no line number to
                // keep.
                r.Ligne = e.Ligne();
                r.Raison = e.what();
            } catch (const std::exception& e) {
                r.Raison = e.what();
            }
        }
        // Added before Progression is called, so the size already counts this file: the first of
        // three reports (1, 3).
        bilan.Fichiers.push_back(std::move(r));
        if (p.Progression)
            p.Progression(bilan.Fichiers.size(), fichiers.size());
    }
    return bilan;
}

std::vector<std::string> LignesJournal(const TBilanLot& bilan) {
    std::vector<std::string> l;
    for (const TResultatFichier& f : bilan.Fichiers) {
        switch (f.Etat) {
        case TEtatFichier::Converti:
            l.push_back("Converti : " + f.Source + " -> " + f.Cible);
            // A note takes a second, indented line under its file.
            if (!f.Raison.empty())
                l.push_back("    " + SurUneLigne(f.Raison));
            break;
        case TEtatFichier::Existant:
            l.push_back("Ignoré : " + f.Source + " (" + f.Cible + " existe déjà)");
            break;
        case TEtatFichier::Collision:
            l.push_back("Ignoré : " + f.Source + " (" + f.Cible +
                        " ne diffère que par la casse d'un fichier déjà converti)");
            break;
        case TEtatFichier::Echec:
            // The line number is left out when it is 0.
            l.push_back("Échec : " + f.Source +
                        (f.Ligne > 0 ? ", ligne " + std::to_string(f.Ligne) : std::string()) +
                        " : " + SurUneLigne(f.Raison));
            break;
        }
    }
    l.push_back("Bilan : " + bilan.TexteBilan());
    return l;
}

std::vector<std::string> SupprimerAnciensFichiers(const TBilanLot& bilan) {
    std::vector<std::string> l;
    for (const TResultatFichier& f : bilan.Fichiers) {
        // Files skipped or failed keep their old file, since this batch read back no new file for
        // them.
        if (f.Etat != TEtatFichier::Converti)
            continue;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(f.Source, ec)))
            continue;
        try {
            // Tried file by file, so one that cannot be moved gets its own journal line and the
            // rest still go.
            foundation::PlacerDansCorbeille(f.Source);
            l.push_back("Placé dans la corbeille : " + f.Source);
        } catch (const std::exception& e) {
            l.push_back("Non supprimé : " + f.Source + " : " + SurUneLigne(e.what()));
        }
    }
    return l;
}

} // namespace converter
