// The footprint designer's options: its own record (the board program has
// another under the same name), the defaults, and its options file
// (executable's name + "_option.ini"). Two program-wide records exist:
// OptionCourante, the options in force, and OptionDefaut, the defaults that
// every key missing from the file takes.
#pragma once

#include "model/board_options.h"
#include "platform/graphics_types.h"

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class IniFile;
}

namespace footprint {

using model::TNiveauGris;

inline constexpr int kNbCouleurs = 8;

struct TImageFond {
    std::string FileName;
    std::string Parametre;
    bool operator==(const TImageFond&) const = default;
};

struct TSouris {
    bool ZoomSurCurseur = false;
    bool Relacher = true;
    bool MoletteDep = false;
    bool DCModifier = false;
    // 0 none, 1 zoom, 2 scrolling.
    int32_t ActionWheel = 1;
    double KZoom = 1.1;
    bool operator==(const TSouris&) const = default;
};

struct TDemarre {
    // Index into the zoom table (3: zoom 1), the snap steps (0 ... 13) and
    // the grid steps (0 ... 12).
    int32_t Zoom = 3;
    int32_t Acro = 0;
    int32_t Grille = 0;
    bool VerifierEXT = true;
    bool operator==(const TDemarre&) const = default;
};

struct TEdition {
    bool Confirmer = true;
    TNiveauGris NiveauGris = TNiveauGris::ngColor;
    double CoefMulTrait = 1.0;
    bool operator==(const TEdition&) const = default;
};

struct TGrilleOption {
    bool ZoomP = false;
    bool AvantPlan = false;
    bool operator==(const TGrilleOption&) const = default;
};

// The user's two snap steps and two grid steps, hundredths of a millimetre.
struct TAGPerso {
    double Accro1 = 127;
    double Accro2 = 63.5;
    double Grille1 = 127;
    double Grille2 = 63.5;
    bool operator==(const TAGPerso&) const = default;
};

struct TOption {
    // $BBGGRR: 0 background, 1 contour, 2 pad, 3 origin, 4 pad number, 5
    // grid, 6 highlight, 7 pad hole.
    std::array<platform::TColor, kNbCouleurs> Couleur{0xC0C0C0, 0xFF00FF, 0xFF0000, 0x808000,
                                                      0x00FFFF, 0x808080, 0x00FF00, 0x808080};
    std::array<std::string, 3> ListeDernierFichier;
    std::array<std::string, 3> ListeDernierDossier;
    bool ConfirmerDelete = false;
    bool Hint = true;
    bool BtnSurgissant = true;
    bool Regle = true;
    bool AfficherTypeAbr = false;
    bool AfficherCentreArc = false;
    bool IconeLang_FR = false;
    bool ToolInfoVisible = true;
    TImageFond ImageFond;
    TSouris Souris;
    TDemarre Demarre;
    TEdition Edition;
    TGrilleOption Grille;
    TAGPerso AGPerso;
    // Neither stored nor shown: text files open with their associated program.
    std::string Editeur;
    bool operator==(const TOption&) const = default;
};

TOption& OptionCourante();
TOption& OptionDefaut();

// Every field to its default; Editeur is left as it is.
void OptionParDefaut(TOption& option);

// The options file of the program.
std::string FichierOptions();
// Without the file, the options in force become the defaults and are
// written; otherwise every key is read, a missing or unusable one taking the
// value of OptionDefaut.
void LireOptions();
void LireOptions(const std::string& fichier);
// Writes every key from the options in force; the file's other keys and
// sections stay.
void EcrireOptions();
void EcrireOptions(const std::string& fichier);

void LireOptionsIni(const platform::IniFile& ini, TOption& option);
void EcrireOptionsIni(platform::IniFile& ini, const TOption& option);

} // namespace footprint
