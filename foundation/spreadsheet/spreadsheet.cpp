/*
 * Turns texts into typed cells, gathers them in worksheets and writes the workbook through
 * libxlsxwriter. Lines are first cut into fields, tables come already cut, and both go through
 * CelluleExport, which decides between text and number. EnregistrerClasseur then checks the size
 * limits, fills a temporary file and puts it in place once the library has closed it without
 * error. Failures while saving are raised as EFichier with a message that begins with the target
 * path.
 */
#include "foundation/spreadsheet/spreadsheet.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <unistd.h>
#include <xlsxwriter.h>

namespace foundation {

namespace {

// libxlsxwriter formats numbers with the C library, under the thread's
// locale: a French locale would write "0,25", which readers take for 0. The
// numeric part of the thread's locale is "C" while this object lives.
class LocaleNumeriqueC {
public:
    // Starts from a copy of the global locale and replaces its numeric part alone, so the other
    // categories keep their settings. If either step fails, c_ stays null and the thread's locale
    // is left as it was.
    LocaleNumeriqueC() {
        locale_t base = ::duplocale(LC_GLOBAL_LOCALE);
        if (base == nullptr)
            return;
        c_ = ::newlocale(LC_NUMERIC_MASK, "C", base);
        // On success newlocale takes over base, so it is freed here on failure alone.
        if (c_ == nullptr) {
            ::freelocale(base);
            return;
        }
        avant_ = ::uselocale(c_);
    }
    // The former locale goes back in place before c_ is freed, since a locale still in use by the
    // thread must not be freed.
    ~LocaleNumeriqueC() {
        if (c_ == nullptr)
            return;
        ::uselocale(avant_);
        ::freelocale(c_);
    }
    // A copy would restore the locale and free c_ a second time.
    LocaleNumeriqueC(const LocaleNumeriqueC&) = delete;
    LocaleNumeriqueC& operator=(const LocaleNumeriqueC&) = delete;

private:
    locale_t c_ = nullptr;
    locale_t avant_ = nullptr;
};

// Digits a number would not keep: a "0" followed by another digit at the
// start of the number part.
bool ZeroNonSignificatif(std::string_view texte) {
    std::size_t i = 0;
    if (i < texte.size() && (texte[i] == '-' || texte[i] == '+'))
        ++i;
    // "-007" is caught at index 1. "0" and "0.5" are not, because no digit follows their zero.
    return i + 1 < texte.size() && texte[i] == '0' && texte[i + 1] >= '0' && texte[i + 1] <= '9';
}

std::string NomCellule(std::size_t ligne, std::size_t colonne) {
    std::string lettres;
    // Column letters have no zero digit, hence the c - 1 at both steps. For column index 27, c is
    // 28: 27 % 26 gives B, then c becomes 1 and gives A, so row index 0 reads "AB1".
    std::size_t c = colonne + 1;
    while (c > 0) {
        lettres.insert(lettres.begin(), static_cast<char>('A' + (c - 1) % 26));
        c = (c - 1) / 26;
    }
    return lettres + std::to_string(ligne + 1);
}

// Longest text a worksheet cell holds, in UTF-16 code units as the format
// counts them.
constexpr std::size_t kLongueurMaxCellule = 32767;

// Code points above 0xFFFF count for two, as they take a surrogate pair in UTF-16.
std::size_t LongueurUtf16(std::string_view texte) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < texte.size())
        n += platform::LireCodePoint(texte, pos) > 0xFFFF ? 2 : 1;
    return n;
}

// Runs when an exception leaves EnregistrerClasseur before the explicit close. Closing is also
// what frees the library's workbook.
struct FermerClasseur {
    void operator()(lxw_workbook* w) const {
        if (w != nullptr)
            workbook_close(w);
    }
};

} // namespace

// The reference returned holds until the next call, which may move the worksheets in memory.
TFeuille& TClasseur::AjouterFeuille() {
    TFeuille f;
    f.Nom = std::string(kNomFeuille) + " " + std::to_string(feuilles_.size() + 1);
    feuilles_.push_back(std::move(f));
    return feuilles_.back();
}

TCellule CelluleExport(std::string_view texte, bool toutEnTexte) {
    TCellule c;
    if (texte.empty())
        return c;
    // Number cells keep their source text too, so the length check made when saving applies to
    // them as well.
    c.Texte = std::string(texte);
    c.Type = TTypeCellule::Texte;
    if (toutEnTexte || ZeroNonSignificatif(texte))
        return c;
    if (IsEntier(texte)) {
        c.Type = TTypeCellule::Entier;
        c.Valeur = static_cast<double>(TexteEnEntier(texte));
    } else if (texte.find('.') != std::string_view::npos && IsReel(texte)) {
        c.Type = TTypeCellule::Reel;
        c.Valeur = ValReel(texte);
    }
    return c;
}

void AjouterCelluleExport(TLigneCellules& ligne, std::string_view texte, bool toutEnTexte) {
    ligne.push_back(CelluleExport(texte, toutEnTexte));
}

// Walks the line with one index that stands at the start of a field on each turn. The line
// "a;b";c; with its quotation marks gives three fields: a;b, then c, then an empty one. An empty
// line gives one empty field, and a quoted field left open runs to the end of the line.
std::vector<std::string> ChampsLigneExport(std::string_view ligne) {
    std::vector<std::string> champs;
    std::size_t i = 0;
    for (;;) {
        std::string champ;
        if (i < ligne.size() && ligne[i] == '"') {
            ++i;
            while (i < ligne.size()) {
                if (ligne[i] == '"') {
                    // A doubled quotation mark is tested before the closing one; otherwise the
                    // field would end at the first of the pair.
                    if (i + 1 < ligne.size() && ligne[i + 1] == '"') {
                        champ += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                champ += ligne[i++];
            }
            // Text between the closing quotation mark and the separator.
            while (i < ligne.size() && ligne[i] != ';')
                champ += ligne[i++];
        } else {
            const std::size_t fin = ligne.find(';', i);
            champ = std::string(
                ligne.substr(i, fin == std::string_view::npos ? ligne.size() - i : fin - i));
            i = fin == std::string_view::npos ? ligne.size() : fin;
        }
        champs.push_back(std::move(champ));
        if (i >= ligne.size())
            break;
        ++i; // the ";"
        // A separator at the very end still opens a last, empty field, which the loop would not
        // reach.
        if (i == ligne.size()) {
            champs.emplace_back();
            break;
        }
    }
    return champs;
}

namespace {

TLigneCellules LigneCellules(const std::vector<std::string>& textes, bool toutEnTexte) {
    TLigneCellules ligne;
    ligne.reserve(textes.size());
    for (const std::string& t : textes)
        AjouterCelluleExport(ligne, t, toutEnTexte);
    return ligne;
}

} // namespace

TFeuille& AjouterFeuilleListe(TClasseur& classeur, const TStringList& lignes, bool toutEnTexte) {
    TFeuille& f = classeur.AjouterFeuille();
    for (const std::string& l : lignes) {
        TLigneCellules ligne = LigneCellules(ChampsLigneExport(l), toutEnTexte);
        // "a;;" becomes a row of one cell. An empty line becomes an empty row, still added so that
        // later lines keep their row numbers.
        while (!ligne.empty() && ligne.back().Type == TTypeCellule::Vide)
            ligne.pop_back();
        f.Lignes.push_back(std::move(ligne));
    }
    return f;
}

TFeuille& AjouterFeuilleTableau(TClasseur& classeur,
                                const std::vector<std::vector<std::string>>& lignes,
                                bool toutEnTexte) {
    TFeuille& f = classeur.AjouterFeuille();
    // Trailing empty cells stay here, so row sizes match the table given.
    for (const auto& l : lignes)
        f.Lignes.push_back(LigneCellules(l, toutEnTexte));
    return f;
}

void EnregistrerClasseur(const TClasseur& classeur, const std::string& chemin) {
    const std::string echec =
        "Impossible d'enregistrer le tableau " + CheminEntreGuillemets(chemin);
    // Check first what a worksheet cannot hold, so that nothing is written.
    for (const TFeuille& f : classeur.Feuilles()) {
        // These limits also guarantee that the casts of l and c to the library's narrower row and
        // column types lose nothing.
        if (f.Lignes.size() > LXW_ROW_MAX)
            throw EFichier(echec + "\rUne feuille contient au plus " + std::to_string(LXW_ROW_MAX) +
                           " lignes.");
        for (std::size_t l = 0; l < f.Lignes.size(); ++l) {
            if (f.Lignes[l].size() > LXW_COL_MAX)
                throw EFichier(echec + "\rUne feuille contient au plus " +
                               std::to_string(LXW_COL_MAX) + " colonnes.");
            for (std::size_t c = 0; c < f.Lignes[l].size(); ++c)
                if (LongueurUtf16(f.Lignes[l][c].Texte) > kLongueurMaxCellule)
                    throw EFichier(echec + "\rLe texte de la cellule " + NomCellule(l, c) +
                                   " dépasse " + std::to_string(kLongueurMaxCellule) +
                                   " caractères.");
        }
    }

    // The library writes the file by its name: the temporary file of the
    // atomic save, renamed over the old one once complete.
    platform::TEnregistrementAtomique enregistrement(chemin);
    const std::string& temporaire = enregistrement.CheminTemporaire();

    // The order of these locals matters. The library formats the numbers when the workbook is
    // closed, so the locale object must outlive classeurXlsx, and the temporary file must outlive
    // both; destruction runs in reverse order of declaration.
    const LocaleNumeriqueC localeC;
    lxw_workbook_options options{};
    std::unique_ptr<lxw_workbook, FermerClasseur> classeurXlsx(
        workbook_new_opt(temporaire.c_str(), &options));
    if (!classeurXlsx)
        throw EFichier(echec);
    lxw_format* formatEntier = workbook_add_format(classeurXlsx.get());
    format_set_num_format(formatEntier, "0");
    for (const TFeuille& f : classeur.Feuilles()) {
        lxw_worksheet* feuille = workbook_add_worksheet(classeurXlsx.get(), f.Nom.c_str());
        // The library returns null for a name it refuses, such as a duplicate or one that is too
        // long.
        if (feuille == nullptr)
            throw EFichier(echec + "\rNom de feuille refusé: " + f.Nom);
        for (std::size_t l = 0; l < f.Lignes.size(); ++l) {
            for (std::size_t c = 0; c < f.Lignes[l].size(); ++c) {
                const TCellule& cel = f.Lignes[l][c];
                const auto ligne = static_cast<lxw_row_t>(l);
                const auto colonne = static_cast<lxw_col_t>(c);
                lxw_error e = LXW_NO_ERROR;
                switch (cel.Type) {
                case TTypeCellule::Vide:
                    break;
                case TTypeCellule::Texte:
                    e = worksheet_write_string(feuille, ligne, colonne, cel.Texte.c_str(), nullptr);
                    break;
                case TTypeCellule::Entier:
                    e = worksheet_write_number(feuille, ligne, colonne, cel.Valeur, formatEntier);
                    break;
                case TTypeCellule::Reel:
                    e = worksheet_write_number(feuille, ligne, colonne, cel.Valeur, nullptr);
                    break;
                }
                if (e != LXW_NO_ERROR)
                    throw EFichier(echec + "\rCellule " + NomCellule(l, c) + ": " +
                                   lxw_strerror(e));
            }
        }
    }
    // release() hands the pointer over, so the deleter does not close the workbook a second time.
    // The file is written during this call, which is why its error code must be checked before the
    // rename.
    const lxw_error e = workbook_close(classeurXlsx.release());
    if (e != LXW_NO_ERROR)
        throw EFichier(echec + "\r" + lxw_strerror(e));
    enregistrement.Valider();
}

} // namespace foundation
