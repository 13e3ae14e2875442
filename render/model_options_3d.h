// Per-model 3D options: the choices that belong to one component rather than
// to its package (a LED's colour, transparency and raise, a jumper, a
// socket, a maker's logo, a quartz height). They are kept per component in
// "OptionPac.ini" of the 3D data folder, one section per component identity,
// and asked in the dialog "Option du modèle 3D" when the request mode says
// so. The answer lands in the program-wide record OptionPac(), which the
// object builder reads right after the request.
//
// Reals are written with "." and read with "." or ","; the logo name is kept
// too (key "nomlo"), so that a stored logo survives a restart.
#pragma once

#include "platform/graphics_types.h"

#include <functional>
#include <string>

namespace render {

using platform::TColor;

enum class TTypeOptionPac { opLed, opCavalier, opSupport, opLogo, opQuartz };
enum class TTypeDemandePac { dpTjs, dpSiBesoin, dpJamais };

struct TOptionLed {
    TColor Couleur = 255;
    double CoefTransparence = 0.5;
    double Rehausse = 5; // mm
};
struct TAvecCavalier {
    bool CavalierPresent = false;
};
struct TAvecSupport {
    bool SupportPresent = false;
};
struct TNomLogo {
    bool Present = false;
    std::string Nom;
};
struct TQuartz {
    double Hauteur = 10; // mm
};

struct TOptionPac {
    TTypeOptionPac TypeOptionPac = TTypeOptionPac::opLed;
    TTypeDemandePac TypeDemandePac = TTypeDemandePac::dpSiBesoin;
    // The current component's section was found in the file.
    bool MemoireDispo = false;
    std::string FileName;
    // Identity of the component: the section name and the dialog's title.
    std::string TitreDlg;
    TOptionLed Led;
    TAvecCavalier Cavalier;
    TAvecSupport Support;
    TNomLogo NomLogo;
    TQuartz Quartz;
};

// The program-wide record.
TOptionPac& OptionPac();

// The logos the dialog offers, and the one it selects by design.
inline constexpr const char* kLogosModele[] = {"ATMEL", "FTDI", "PHILIPS", "ST"};
inline constexpr const char* kLogoParDefaut = "PHILIPS";

// One request: FileName, TitreDlg and TypeOptionPac are set, then by the
// request mode: dpTjs reads the file and shows the dialog; dpSiBesoin reads
// the file and shows the dialog only when the section is missing; dpJamais
// takes the defaults without reading the file.
void DemanderOptionPac(TTypeOptionPac type, const std::string& titre, const std::string& fichier);

// The current kind's part of the record takes its defaults, then, when the
// file holds the section TitreDlg, the values of its keys. MemoireDispo
// tells whether the section was found. A file that cannot be read counts as
// missing.
void LireOptionPac();

// The defaults of every kind: red LED, 0.5 and 5 mm; no jumper, no socket,
// no logo (the name is left as it is); a quartz of 10 mm.
void OptionPacParDefaut();

// Writes the current kind's keys of the record into the section TitreDlg of
// FileName (nothing when FileName is empty). EFichier when the file cannot
// be written or cannot hold the section's name.
void EnregistrerOptionPac(const TOptionPac& option);
void EnregistrerOptionPac();

// The dialog of a request: it shows the record's current kind, and on OK
// puts the controls' values into the record, calls EnregistrerOptionPac and
// returns true; closed otherwise, it returns false and the record keeps what
// it held. The window layer installs it; without one no dialog is shown.
using TDialogueOptionPac = std::function<bool(TOptionPac&)>;
TDialogueOptionPac DefinirDialogueOptionPac(TDialogueOptionPac dialogue);

} // namespace render
