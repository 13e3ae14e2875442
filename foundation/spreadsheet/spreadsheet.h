// Spreadsheet export: a workbook of worksheets made of typed cells, built
// from a table of texts or from ";"-separated lines, and saved as an .xlsx
// file through libxlsxwriter.
//
// The cell rule keeps as texts the texts that only look like numbers: a
// package "0805", a reference "007" or a "+5" stay as typed, so nothing a
// user wrote is changed by the export.
#pragma once

#include "foundation/text_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

enum class TTypeCellule { Vide, Texte, Entier, Reel };

struct TCellule {
    TTypeCellule Type = TTypeCellule::Vide;
    std::string Texte; // the text of a text cell
    double Valeur = 0; // the value of a number cell
    bool operator==(const TCellule&) const = default;
};

using TLigneCellules = std::vector<TCellule>;

struct TFeuille {
    std::string Nom;
    std::vector<TLigneCellules> Lignes;
};

// The word that names worksheets, followed by " " and their number.
inline constexpr std::string_view kNomFeuille = "Feuille";

class TClasseur {
public:
    // A new worksheet named "Feuille N" (N from 1).
    TFeuille& AjouterFeuille();
    const std::vector<TFeuille>& Feuilles() const { return feuilles_; }

private:
    std::vector<TFeuille> feuilles_;
};

// The cell a text gives: with toutEnTexte a text cell; otherwise an integer
// text gives a number cell in integer format and a real text with a point a
// number cell, except texts that a number would change (a leading zero
// before another digit, as "0805" or "-007"); anything else a text cell. An
// empty text gives an empty cell.
TCellule CelluleExport(std::string_view texte, bool toutEnTexte);
void AjouterCelluleExport(TLigneCellules& ligne, std::string_view texte, bool toutEnTexte);

// The fields of a ";"-separated line. A field that begins with a quotation
// mark runs to the closing one ("" inside it stands for one quotation mark),
// so a quoted field may hold ";"; other fields are taken as they stand.
std::vector<std::string> ChampsLigneExport(std::string_view ligne);

// One worksheet with one row per line, cells split as ChampsLigneExport
// does, each through the cell rule; trailing empty cells of a row dropped.
TFeuille& AjouterFeuilleListe(TClasseur& classeur, const TStringList& lignes, bool toutEnTexte);
// One worksheet with one row per row of texts, each through the cell rule
// (for producers whose texts may hold ";").
TFeuille& AjouterFeuilleTableau(TClasseur& classeur,
                                const std::vector<std::vector<std::string>>& lignes,
                                bool toutEnTexte);

// Writes the workbook as an .xlsx file (through a temporary file of the same
// folder, renamed over the old one). EFichier on failure, naming the cell a
// worksheet cannot hold.
void EnregistrerClasseur(const TClasseur& classeur, const std::string& chemin);

} // namespace foundation
