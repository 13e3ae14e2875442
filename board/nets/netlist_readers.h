// Readers of what the schematic side produces: the transfer file ".tra" of
// the family's schematic program, the Calay netlist (".cmp" components and
// ".net" nets), the correspondence file that renames footprints, and the
// inventory of the footprint files of the library folders. These readers
// take files other programs wrote: any input gives either their content or
// an ENetlist naming the file and the line, never anything half read.
#pragma once

#include "foundation/errors.h"
#include "foundation/types.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nets {

using foundation::TGenreBroche;
using foundation::TPoint;

enum class TFormatNet : uint8_t { callay, traplh };

// A field of a netlist file that cannot be read (a number that is not an
// integer, a correspondence line without its second name): the message names
// the file and the line.
class ENetlist : public foundation::EConversion {
public:
    using foundation::EConversion::EConversion;
};

// One footprint file of the library: its name with extension, its folder
// (ending with "/").
struct TZazSurDisk {
    std::string Name;
    std::string Path;
};

// One component of the netlist whose footprint was found.
struct TZazNet {
    std::string FileN;
    std::string Ref;
    std::string Val;
    TPoint Ori{0, 0};
    int Ind = -1;
    std::array<bool, 4> Vis{true, true, false, false};
};

// One pin of a net of the transfer file.
struct TReseau {
    int32_t Num = 0;
    std::string NomC;
    int32_t Past = 0;
    TGenreBroche Genre = TGenreBroche::simpl;
    std::string NomB;
};

// The text of a netlist file: a UTF-8 byte-order mark is skipped; a file that
// is valid UTF-8 throughout is UTF-8, any other Windows-1252.
std::string DecoderTexteNetlist(std::string_view octets);
// Its lines (CR LF, LF or CR).
std::vector<std::string> LignesNetlist(std::string_view octets);

// ---- Transfer file

struct TSymboleTransfert {
    std::string Ref;
    std::string Val;
    std::string Empreinte;    // through-hole footprint
    std::string EmpreinteCMS; // surface-mount footprint
    TPoint Pos{0, 0};
    std::array<bool, 4> Vis{};
};

struct TFichierTransfert {
    std::vector<TReseau> Reseaux;
    // From the parameter line (false without one).
    bool PlusieursFeuilles = false;
    bool CMS = false;
    std::vector<TSymboleTransfert> Symboles;
};

// Sections "#Reseaux", "#Parametre" and "#Symbole" (each may be missing);
// a section runs from its header line to the next header or the end.
TFichierTransfert LireFichierTransfert(const std::vector<std::string>& lignes,
                                       std::string_view fichier);

// ---- Calay files

struct TLigneCmp {
    std::string Val;
    std::string Ref;
    std::string Empreinte;
};
// With creeParNetVardo false the footprint name keeps its first 20
// characters.
std::vector<TLigneCmp> LireFichierCmp(const std::vector<std::string>& lignes, bool creeParNetVardo);

struct TBrocheNet {
    std::string Ref;
    int32_t Past = 0;
};
struct TLigneNet {
    std::string Nom;
    std::vector<TBrocheNet> Broches;
};
// The net lines of three items or more (a net name and at least two pins),
// with a line ending in ";" continued by the next one.
std::vector<TLigneNet> LireFichierNet(const std::vector<std::string>& lignes,
                                      std::string_view fichier);

// Pairs (name in the ".cmp" file, name to use); "*" lines are comments.
std::vector<std::pair<std::string, std::string>>
LireFichierCorrespondance(const std::vector<std::string>& lignes, std::string_view fichier);

// ---- Footprint inventory

class TInventaireEmpreintes {
public:
    // The ".cps" files under the direct sub-folders (not beginning with ".")
    // of each library folder, in that order, sub-folders searched too; links
    // to folders are not followed. dossiersTrouves receives, per sub-folder,
    // its path and the number of files found.
    void Recenser(const std::vector<std::string>& bibliotheques,
                  std::vector<std::pair<std::string, int>>* dossiersTrouves = nullptr);
    void Ajouter(TZazSurDisk zaz);
    void Vider();

    const std::vector<TZazSurDisk>& Liste() const { return liste_; }
    // The first footprint of that name (ignoring case), -1 when none. A name
    // with "/" or "\" is a folder part and a file part: the file must lie in
    // a folder whose path ends with that folder part. The name is only
    // compared with the inventory, never opened as a path.
    int Chercher(std::string_view nom) const;

private:
    std::vector<TZazSurDisk> liste_;
    // Upper-cased file name -> indexes of the files of that name, in order.
    std::unordered_map<std::string, std::vector<int>> parNom_;
};

} // namespace nets
