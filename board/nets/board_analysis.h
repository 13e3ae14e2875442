// The checks a board goes through before it is sent out: its analysis
// report (".rap"), its comparison file (".trc": components and copper nets),
// the comparison of that file with the schematic's transfer file (".tra"),
// written as a ".cop" text file, the gap presets of the clearance check,
// and the ratsnest list. None of them changes the board.
#pragma once

#include "board/nets/netlist_readers.h"
#include "foundation/text_file.h"
#include "model/board_document.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace nets {

// One component of a comparison side; ID is -1 on the schematic side.
struct TCompareC {
    std::string Nom;
    std::string Valeur;
    std::string Zaz;
    int32_t ID = -1;
};
// The first entry of that exact name, -1 when none.
int IndexDuNom(const std::vector<TCompareC>& liste, std::string_view nom);
inline bool IsNameDansList(const std::vector<TCompareC>& liste, std::string_view nom) {
    return IndexDuNom(liste, nom) >= 0;
}

// One pin of a net of a comparison side. Quatre is the side's fourth field:
// the pin kind on the schematic side, the component ID on the board side.
struct TCompareE {
    int32_t IndexTRA = -1;
    int32_t IndexTRC = -1;
    int32_t Pas = 0;
    std::string Com;
    int32_t Quatre = 0;

    // "Réseau: [TRC000 / TRA000]"
    std::string TexteReseau() const;
    // Mode 0: the net text, " --> ", pad " de " designator; mode 1:
    // "-->  " pad " de " designator.
    std::string Texte(int mode) const;
};
// The first entry with that designator (exact) and pad; -1 when none.
int Index(const std::vector<TCompareE>& liste, std::string_view com, int32_t pas);
inline bool IsDansList(const std::vector<TCompareE>& liste, std::string_view com, int32_t pas) {
    return Index(liste, com, pas) >= 0;
}
// That entry's net number on either side, -1 when there is no such entry.
int32_t IndiceTRA(const std::vector<TCompareE>& liste, std::string_view com, int32_t pas);
int32_t IndiceTRC(const std::vector<TCompareE>& liste, std::string_view com, int32_t pas);

// ---- The comparison file

// The lines of the ".trc" file: "#Symbole" (designator, value, footprint
// file name without folder and extension, ID), "#NombreSymbole", and, when
// the board has tracks, "#Reseaux" (net, designator, pad, ID per pad of
// each copper net). False when stopped by the cancel flag.
bool LignesFichierTRC(model::TVardo& vd, foundation::TStringList& lignes);
// Writes those lines as the file (through a temporary file); false, and no
// file written, when stopped.
bool CreerFichierTRC(model::TVardo& vd, const std::string& fichier);

// A ".trc" file read back: its components and pins (IndexTRC the net).
struct TFichierComparaison {
    std::vector<TCompareC> Composants;
    std::vector<TCompareE> Broches;
};
// Any field that cannot be read raises ENetlist naming the file and line.
TFichierComparaison LireFichierTRC(const std::vector<std::string>& lignes,
                                   std::string_view fichier);

struct TOptionComparaison {
    // CBTra: vias and straps of the board are left out of the report.
    bool SupprimerTraversees = true;
    std::string FichierCOP;
    std::string FichierTRA;
    std::string FichierTRC;
    // The program's version text, and the moment of the date line.
    std::string Version;
    std::tm Moment{};
};

// The lines of the ".cop" report comparing the schematic (tra) with the
// board's comparison file (trc); vd gives the kinds of the board's
// components (by ID) and its ground-plane warnings.
foundation::TStringList ComparerFichiers(const model::TVardo& vd, const TFichierTransfert& tra,
                                         const TFichierComparaison& trc,
                                         const TOptionComparaison& option);
// Reads both files, writes the report as option.FichierCOP (through a
// temporary file). A missing file raises EFichier naming it; a field that
// cannot be read ENetlist.
void CreerFichierCOP(const model::TVardo& vd, const TOptionComparaison& option);

// ---- Clearance check

enum class TClasseDRC : uint8_t { Classe3, Classe4, Classe5, Autre };
// The gap in hundredths of a millimetre: 31, 21, 15, or autreMm × 100.
double EcartDRC(TClasseDRC classe, double autreMm);

// The board's file name with another extension (".rap", ".trc", ".cop",
// ".tra"). Written files are opened with foundation::EditerFichier, which
// passes the file as one argument without a shell.
std::string FichierAnalyse(const model::TVardo& vd, std::string_view extension);

} // namespace nets
