// Version-4 boards (".kv3"): the old board objects and their reader.
//
// Sections, found wherever they stand (a header has "¤" first and last):
// "#Version", "#Vardo" (the origin), "#Feuille", "#BMPFond",
// "#NombreComposant" with the "#Composant·i" blocks (".zaz" layout),
// "#NombrePMasse" with the "#PlanMasse·i" blocks ("#PMAutre", "#PMSegment",
// "#PMPastille"), "#Segment", "#Guide", "#Bordure", "#Texte", "#Zone"; the
// file ends with "#FIN".
#pragma once

#include "converter/v4_objects.h"
#include "converter/v4_records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace converter::v4 {

struct T1Feuille {
    TPoint DimPage{21000, 29700};
    TPoint DimTravail;
    // Margins 1 to 4; no printer is asked, so a board without a sheet line
    // has margins 0.
    std::array<int32_t, 4> Marges{};
    std::string Titre = "KORVALIN";
    int32_t TitreHaut = 500;
    int32_t TitreCouleur = 0;
    uint8_t TitreStyle = 4;
    // 0 A4, 1 A3, 2 "perso."; 0 "portrait", 1 "paysage ".
    uint8_t Format = 0;
    uint8_t Orientation = 0;
};

struct TBmpFond {
    std::string Fichier;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    int32_t Visible = 0;
};

struct TVarDiv {
    uint8_t VersionMajeur = 0, VersionMineur = 0;
    TPoint Origine1{2032, 2032};
    TPoint Origine2{2032, 2032};
    T1Feuille Feuille;
    TBmpFond ImageFond;
};

struct TSegment {
    TPoint A1, A2;
    int32_t Reseau = 0, Piste = 0;
    // 1 copper side, 2 component side; width in tenths of a millimetre.
    uint8_t Face = 1;
    uint8_t Largeur = 0;
};

struct TGuide {
    TPoint A1, A2;
    int32_t Reseau = 0;
    uint8_t StateR = 0, Visible = 1;
    int32_t Pad1 = 0;
    std::string Composant1;
    uint8_t Face1 = 0;
    int32_t Pad2 = 0;
    std::string Composant2;
    uint8_t Face2 = 0;
};

struct TBordure {
    TPoint A1, A2;
};

struct TTexteV {
    TPoint Pos;
    std::string Text, Police;
    uint8_t Style = 0;
    // Millimetres.
    uint8_t Haut = 0;
    // 0 normal, 1 turned a quarter, 2 mirrored, 3 turned and mirrored.
    int32_t Orientation = 0;
    // 1 copper, 2 component, 4 silkscreen.
    uint8_t Faces = 1;
};

struct TZoneCuivre {
    uint8_t Face = 1;
    std::vector<TPoint> Points;
};

struct TPM_Segment {
    TPoint A1, A2;
    uint8_t Face = 1, Largeur = 0;
};

struct TPM_Pastille {
    TPoint Pos;
    int32_t Largeur = 0, Hauteur = 0;
    uint8_t Forme = 0, Face = 1;
};

struct TPlanMasse {
    // 3 marks an empty plane.
    int32_t Tipe = 3;
    int32_t IsolationPi = 10, IsolationPa = 10;
    int32_t PotType = 1, PotPast = 0;
    std::string PotComp;
    TZoneCuivre Forme;
    std::vector<TPM_Segment> Segments;
    std::vector<TPM_Pastille> Pastilles;

    bool IsVide() const {
        return Tipe == 3 || (Segments.empty() && Pastilles.empty() && Forme.Points.empty());
    }
};

struct TVardo {
    TVarDiv Dive;
    std::vector<std::unique_ptr<TComposant>> Composants;
    TPlanMasse PMasse;
    std::vector<TSegment> Segments;
    std::vector<TGuide> Guides;
    std::vector<TBordure> Bordures;
    std::vector<TTexteV> Textes;
    std::vector<TZoneCuivre> Zones;
};

} // namespace converter::v4

namespace converter {

// A version-4 board from the lines of its file; every value the new board
// file could not hold is refused: ELectureDocument naming the file, the
// section and the line. The background picture is never opened.
std::unique_ptr<v4::TVardo> LireVardoV4(const TLignesV4& lignes, const std::string& fichier);
std::unique_ptr<v4::TVardo> LireFichierKv3(const std::string& chemin);

} // namespace converter
