// The bill of materials of a board: its components grouped by a chosen key
// (one line per group with the names, the count and the key), the text of
// the list with its header, and its writers: plain text, RTF, CSV (";") and
// spreadsheet (.xlsx).
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/board_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace cam {

// One group: the names in order of addition, and the key.
class TEnr {
public:
    std::vector<std::string> Nom;
    std::string Valeur;

    // The names joined with ", ".
    std::string ListeDesNoms() const;
    // Names, two TABs (or ": " without tabs), count, " x ", key.
    std::string Text(bool tabulations) const;
    // Names, separator, count, separator, key.
    std::string ExportCVS(std::string_view separateur) const;
    // The same three fields as cells.
    std::vector<std::string> Champs() const;
};

class TListEnr {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TEnr& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
    void Clear() { items_.clear(); }

    // The first group of that exact key; null when none.
    TEnr* ValeurExiste(std::string_view cle);
    // The first group whose first name is exactly that name; null when none.
    TEnr* NomExiste(std::string_view nom);
    // Appends the name to the group of the key, or a new group at the end.
    void AddNewSimple(std::string_view nom, std::string_view cle);
    // The same, but a name already in the group (without case) is not added
    // again: one line per package for parts of several gates.
    void AddNewCIPorte(std::string_view nom, std::string_view cle);
    std::string Text(int index, bool tabulations) const;
    // One line per group, ExportCVS(";").
    void ExportCSV(foundation::TStringList& lignes) const;
    // Those lines as a text file (Windows-1252, through a temporary file).
    void ExportCSV(const std::string& fichier) const;

private:
    std::vector<TEnr> items_;
};

// The keys of "Regrouper par", in the order of its items.
enum class TCleNomenclature : uint8_t {
    Valeur,
    Champ3,
    Champ4,
    Fabricant,
    Commentaire,
    Type,
    NomFichier
};

struct TOptionNomenclature {
    TCleNomenclature Cle = TCleNomenclature::Valeur;
    // "Utiliser des tabulations".
    bool Tabulations = true;
    // "Séparer les changement de lettres".
    bool SeparerLettres = true;
    // "Ignorer les composants à 1 pastille".
    bool IgnorerUnePastille = true;
    // "Formater les cellules ( Texte )".
    bool CellulesTexte = false;
};

// The board's components in natural name order (R2 before R10), without
// those of exactly one pad when asked; the board's own list is not touched.
std::vector<const model::TComposant*> ComposantsNomenclature(const model::TVardo& vd,
                                                             bool ignorerUnePastille);
// The key of a component.
std::string CleNomenclature(const model::TComposant& c, TCleNomenclature cle);
// The groups of those components (AddNewSimple of field 1 and the key).
TListEnr Regrouper(const std::vector<const model::TComposant*>& composants, TCleNomenclature cle);

// A line of the list as shown, with its look.
struct TLigneNomenclature {
    std::string Texte;
    bool Bleu = false;
    bool Gras = false;
    bool operator==(const TLigneNomenclature&) const = default;
};

// "Korvalin", "Liste des composants", the creation line, an empty line,
// "Fichier:" and the board file (blue, bold), an empty line, then the group
// lines, an empty line before each change of first letter when asked.
std::vector<TLigneNomenclature> LignesNomenclature(const std::string& fichierCarte,
                                                   const TListEnr& liste,
                                                   const TOptionNomenclature& option,
                                                   std::string_view ligneDate);

// The plain texts of those lines.
std::vector<std::string> TextesNomenclature(const std::vector<TLigneNomenclature>& lignes);
// The whole list for the clipboard: every line followed by CR.
std::string TextePressePapier(const std::vector<TLigneNomenclature>& lignes);
// The list as an RTF document (two colours, bold), ASCII only: other
// characters as \u escapes.
std::string TexteRTF(const std::vector<TLigneNomenclature>& lignes);

// The writers; each writes through a temporary file and raises EFichier
// when the file cannot be written.
void EcrireNomenclatureTXT(const std::vector<TLigneNomenclature>& lignes,
                           const std::string& fichier);
void EcrireNomenclatureRTF(const std::vector<TLigneNomenclature>& lignes,
                           const std::string& fichier);
void EcrireNomenclatureCSV(const TListEnr& liste, const std::string& fichier);
// One worksheet, one cell per field; every cell a text with cellulesTexte.
void EcrireNomenclatureXLSX(const TListEnr& liste, const std::string& fichier, bool cellulesTexte);

// "Erreur lors de l'écriture du fichier\r" + the file name.
std::string MessageErreurEcriture(const std::string& fichier);

} // namespace cam
