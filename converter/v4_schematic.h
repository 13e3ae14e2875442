// Version-4 schematics and schematic models (".plh", ".plm"): the old model
// and its reader. Up to eight sheets with their symbols, wires and buses,
// junctions, labels, bus entries, texts and drawings.
#pragma once

#include "converter/v4_board.h"
#include "converter/v4_symbol.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace converter::v4 {

// A sheet of the old schematic: page and work sizes, margins, name, title
// and its font, format and orientation.
// A schematic without a sheet line keeps the defaults of the board's sheet.
struct T1FeuillePL {
    TPoint Page = T1Feuille{}.DimPage;
    TPoint Travail = T1Feuille{}.DimTravail;
    std::array<int32_t, 4> Marges = T1Feuille{}.Marges;
    std::string Nom, Titre;
    int32_t TitreHaut = T1Feuille{}.TitreHaut;
    int32_t TitreCouleur = T1Feuille{}.TitreCouleur;
    uint8_t TitreStyle = T1Feuille{}.TitreStyle;
    uint8_t Format = T1Feuille{}.Format;
    uint8_t Orientation = T1Feuille{}.Orientation;
};

struct TSchDiv {
    std::array<T1FeuillePL, 8> Feuilles;
    TPoint Point{400, 400};
    uint8_t Numero = 0;
    uint8_t VersionMajeur = 0, VersionMineur = 0;
    std::string Nom = "PELLATRO";
    TSchDiv();
};

// The objects of a sheet: their sheet number, their points and fields.
struct TFilBus {
    TPoint A1, A2;
    uint8_t Feuille = 0, Genre = 0;
};
struct TJonction {
    TPoint Pos;
    uint8_t Feuille = 0;
};
struct TLabele {
    TPoint Pos;
    std::string Text;
    uint8_t Orientation = 0, Feuille = 0, Taille = 4;
};
struct TEntreBus {
    TPoint A1, A2;
    std::string Nom;
    uint8_t Orientation = 0, Feuille = 0;
    int32_t Taille = 0;
};
struct TTexteS {
    TPoint Pos;
    std::string Text = "DOVALUNE";
    std::string Police = "arial";
    uint8_t Style = 0;
    int32_t Haut = 400;
    uint8_t Orientation = 0, Feuille = 0;
    int32_t Couleur = 0;
};
struct TDessinDsT {
    TPoint A1, A2;
    uint8_t Genre = 0, Feuille = 0;
    int32_t CouleurTrait = 0, Largeur = 0;
    uint8_t StyleTrait = 0, Style2 = 0;
    int32_t CouleurFond = 0;
};
struct TDessinDaT : TDessinDsT {
    TPoint PosTexte;
    std::string Text;
    int32_t HautTexte = 0;
    uint8_t OctetTexte = 0;
};

class TSchema {
public:
    std::vector<std::unique_ptr<TSymbole>> Symboles;
    std::vector<TFilBus> FilBus;
    std::vector<TJonction> Jonctions;
    std::vector<TLabele> Labels;
    std::vector<TEntreBus> EntreBus;
    std::vector<TTexteS> Textes;
    std::vector<TDessinDsT> DessinsSansTexte;
    std::vector<TDessinDaT> DessinsAvecTexte;
    TSchDiv Divers;
    // The transfer parameters: four bytes and a fifth.
    std::array<int32_t, 5> Transfert{1, 0, 0, 0, 3};
};

} // namespace converter::v4

namespace converter {

// A version-4 schematic from the lines of its file; every value the new
// files could not hold is refused: ELectureDocument naming the file, the
// section and the line.
std::unique_ptr<v4::TSchema> LireSchemaV4(const TLignesV4& lignes, const std::string& fichier);
std::unique_ptr<v4::TSchema> LireFichierSchemaV4(const std::string& chemin);

} // namespace converter
