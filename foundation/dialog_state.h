// The dialog-state file: one section per dialog (the form's name), one key
// per control (the control's name). This part holds what needs no window:
// how values are written and read, the keys of check-list items, the
// window position keys and the check that a stored position still lies on
// a screen, and the routines that keep single values of a dialog.
//
// Each routine opens the file, acts and closes it. Reading a file that does
// not exist, or cannot be read, gives the defaults; a write that fails
// raises EFichier.
#pragma once

#include "foundation/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IniFile;
}

namespace foundation {

// Reals are written with "." and as many digits as they need to read back
// the same; "." and "," are both read.
std::string TexteReelDlg(double valeur);
std::optional<double> ReelDlg(std::string_view texte);
double LireReelIni(const platform::IniFile& ini, std::string_view section, std::string_view cle,
                   double defaut);
void EcrireReelIni(platform::IniFile& ini, std::string_view section, std::string_view cle,
                   double valeur);

// The key of item `index` of a check list: its name followed by the index.
std::string CleCaseCochee(std::string_view nom, int index);
// A selected index read from the file is applied only when it names an item
// (or is -1, no selection); any other keeps the control as designed.
bool IndexApplicable(int32_t index, int32_t nombre);

// A window rectangle in pixels (outer position, inner size).
struct TRectDlg {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TRectDlg&) const = default;
};

// "state" of the position keys.
inline constexpr int32_t kEtatNormal = 0;
inline constexpr int32_t kEtatMinimise = 1;
inline constexpr int32_t kEtatMaximise = 2;

// Writes "left", "top", "width", "height" and "state".
void EcrirePositionIni(platform::IniFile& ini, std::string_view section, const TRectDlg& rect,
                       int32_t etat);

// What a stored position gives.
struct TPositionLue {
    bool Maximise = false;
    TRectDlg Rect; // when not maximised
    bool operator==(const TPositionLue&) const = default;
};
// The rectangle centred on the screen: (screen size - window size) / 2.
TRectDlg RectCentre(const TRectDlg& ecran, int32_t largeur, int32_t hauteur);
// Reads the position keys: maximised when "state" is 2; otherwise "left" and
// "top" (default: centred on `ecran`) and "width" and "height" (default: the
// current size; a stored size of 0 or less also keeps it). A window that
// would not overlap any of the screens `ecrans` is centred on `ecran`.
TPositionLue LirePositionIni(const platform::IniFile& ini, std::string_view section,
                             const TRectDlg& courant, const TRectDlg& ecran,
                             const std::vector<TRectDlg>& ecrans);

// Single values of a dialog, in its section of the file at `chemin`.
bool SectionDlgExiste(std::string_view section, const std::string& chemin);
void EcrireChaineDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                     std::string_view valeur);
std::string LireChaineDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                          std::string_view defaut);
void EcrireEntierDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                     int32_t valeur);
int32_t LireEntierDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                      int32_t defaut);
void EcrireReelDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                   double valeur);
double LireReelDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                   double defaut);
void EcrireBoolDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                   bool valeur);
bool LireBoolDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                 bool defaut);
// The font record line under "police", or under a key of the caller's; a
// missing, empty or unreadable value reads as the default font.
void EcrirePoliceDlg(std::string_view section, const std::string& chemin, const TPolice& police);
void LirePoliceDlg(std::string_view section, const std::string& chemin, TPolice& police);
void EcrirePoliceCleDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                        const TPolice& police);
void LirePoliceCleDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                      TPolice& police);

// The file as it stands for reading (empty when missing or unreadable), and
// the file opened for changes (EFichier when it exists but cannot be read).
platform::IniFile OuvrirDlgLecture(const std::string& chemin);
platform::IniFile OuvrirDlgEcriture(const std::string& chemin);
// Writes the changes; EFichier when they cannot be written.
void EnregistrerDlg(platform::IniFile& ini);

} // namespace foundation
