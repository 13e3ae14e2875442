/*
 * Keeps dialog values in an ini file at two levels. The routines taking an IniFile work on one
 * already open, which suits a caller handling many values; those taking a path open the file for a
 * single value. Path reads go through OuvrirDlgLecture, which turns a file error into an empty
 * file so that defaults come back. Path writes go through Ecrire, which opens, changes and saves,
 * and lets EFichier reach the caller.
 */
#include "foundation/dialog_state.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/text_record.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <charconv>

namespace foundation {

namespace {

// Edges that only touch do not overlap: a rectangle from 0 with width 100 and one starting at 100
// give gauche = droite = 100, hence false. Sums are 64-bit because Left + Width of stored values
// may exceed 32 bits.
bool Chevauche(const TRectDlg& a, const TRectDlg& b) {
    const int64_t gauche = std::max<int64_t>(a.Left, b.Left);
    const int64_t droite = std::min<int64_t>(int64_t{a.Left} + a.Width, int64_t{b.Left} + b.Width);
    const int64_t haut = std::max<int64_t>(a.Top, b.Top);
    const int64_t bas = std::min<int64_t>(int64_t{a.Top} + a.Height, int64_t{b.Top} + b.Height);
    return gauche < droite && haut < bas;
}

} // namespace

std::string TexteReelDlg(double valeur) {
    char tampon[64];
    // Without a precision argument, to_chars picks the shortest text that reads back to the same
    // double and ignores the locale, so the separator is "." everywhere.
    auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    if (ec != std::errc())
        return "0";
    std::string t(tampon, fin);
    // Negative zero loses its sign in the file.
    return t == "-0" ? "0" : t;
}

std::optional<double> ReelDlg(std::string_view texte) {
    return EssayerTexteEnReel(texte);
}

double LireReelIni(const platform::IniFile& ini, std::string_view section, std::string_view cle,
                   double defaut) {
    if (!ini.ValueExists(section, cle))
        return defaut;
    // Read as text and parsed here, so a value that is present but not a number also gives the
    // default.
    return ReelDlg(ini.ReadString(section, cle, "")).value_or(defaut);
}

void EcrireReelIni(platform::IniFile& ini, std::string_view section, std::string_view cle,
                   double valeur) {
    ini.WriteString(section, cle, TexteReelDlg(valeur));
}

std::string CleCaseCochee(std::string_view nom, int index) {
    return std::string(nom) + std::to_string(index);
}

bool IndexApplicable(int32_t index, int32_t nombre) {
    // With an empty list (nombre 0), -1 is the one index accepted.
    return index >= -1 && index < nombre;
}

// The rectangle is written for a maximised window too, although LirePositionIni does not read it
// back in that state.
void EcrirePositionIni(platform::IniFile& ini, std::string_view section, const TRectDlg& rect,
                       int32_t etat) {
    ini.WriteInteger(section, "left", rect.Left);
    ini.WriteInteger(section, "top", rect.Top);
    ini.WriteInteger(section, "width", rect.Width);
    ini.WriteInteger(section, "height", rect.Height);
    ini.WriteInteger(section, "state", etat);
}

TRectDlg RectCentre(const TRectDlg& ecran, int32_t largeur, int32_t hauteur) {
    // On a screen at 1920 of width 1920, a window 800 wide gets Left = 1920 + 560 = 2480. A window
    // wider than the screen gets a negative offset: 1000 on 800 starts 100 pixels before the
    // screen's left edge.
    return {static_cast<int32_t>(ecran.Left + (int64_t{ecran.Width} - largeur) / 2),
            static_cast<int32_t>(ecran.Top + (int64_t{ecran.Height} - hauteur) / 2), largeur,
            hauteur};
}

TPositionLue LirePositionIni(const platform::IniFile& ini, std::string_view section,
                             const TRectDlg& courant, const TRectDlg& ecran,
                             const std::vector<TRectDlg>& ecrans) {
    TPositionLue p;
    // A stored minimised state falls through and is treated as normal, so the window comes back
    // visible.
    if (ini.ReadInteger(section, "state", kEtatNormal) == kEtatMaximise) {
        p.Maximise = true;
        p.Rect = courant;
        return p;
    }
    int32_t largeur = ini.ReadInteger(section, "width", courant.Width);
    int32_t hauteur = ini.ReadInteger(section, "height", courant.Height);
    // Sizes must be settled before centring, because the centred position is computed from them.
    if (largeur <= 0)
        largeur = courant.Width;
    if (hauteur <= 0)
        hauteur = courant.Height;
    const TRectDlg centre = RectCentre(ecran, largeur, hauteur);
    // Left and top fall back separately: a file holding just "left" keeps it and takes the centred
    // top.
    p.Rect = {ini.ReadInteger(section, "left", centre.Left),
              ini.ReadInteger(section, "top", centre.Top), largeur, hauteur};
    // Stays false when the list of screens is empty, which also leads to the centred rectangle.
    // One pixel of overlap on one screen is enough to keep the stored position.
    bool visible = false;
    for (const TRectDlg& e : ecrans)
        visible = visible || Chevauche(p.Rect, e);
    if (!visible)
        p.Rect = centre;
    return p;
}

platform::IniFile OuvrirDlgLecture(const std::string& chemin) {
    try {
        return platform::IniFile(chemin);
    } catch (const EFichier&) {
        // Other exception types are not caught and still reach the caller.
        return platform::IniFile();
    }
}

// No fallback to an empty file here: saving from one could replace the existing sections with the
// single new value.
platform::IniFile OuvrirDlgEcriture(const std::string& chemin) {
    return platform::IniFile(chemin);
}

void EnregistrerDlg(platform::IniFile& ini) {
    ini.UpdateFile();
}

bool SectionDlgExiste(std::string_view section, const std::string& chemin) {
    return OuvrirDlgLecture(chemin).SectionExists(section);
}

namespace {

// Shared frame of the single-value writers. If f throws, the save is not reached and the changes
// made in memory are dropped.
template <typename F> void Ecrire(const std::string& chemin, F&& f) {
    platform::IniFile ini = OuvrirDlgEcriture(chemin);
    f(ini);
    EnregistrerDlg(ini);
}

} // namespace

void EcrireChaineDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                     std::string_view valeur) {
    Ecrire(chemin, [&](platform::IniFile& ini) { ini.WriteString(section, cle, valeur); });
}

std::string LireChaineDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                          std::string_view defaut) {
    return OuvrirDlgLecture(chemin).ReadString(section, cle, defaut);
}

void EcrireEntierDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                     int32_t valeur) {
    Ecrire(chemin, [&](platform::IniFile& ini) { ini.WriteInteger(section, cle, valeur); });
}

int32_t LireEntierDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                      int32_t defaut) {
    return OuvrirDlgLecture(chemin).ReadInteger(section, cle, defaut);
}

void EcrireReelDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                   double valeur) {
    Ecrire(chemin, [&](platform::IniFile& ini) { EcrireReelIni(ini, section, cle, valeur); });
}

double LireReelDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                   double defaut) {
    // The temporary IniFile lives until the end of the full expression, so the reference
    // LireReelIni receives stays valid throughout the read.
    return LireReelIni(OuvrirDlgLecture(chemin), section, cle, defaut);
}

void EcrireBoolDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                   bool valeur) {
    Ecrire(chemin, [&](platform::IniFile& ini) { ini.WriteBool(section, cle, valeur); });
}

bool LireBoolDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                 bool defaut) {
    return OuvrirDlgLecture(chemin).ReadBool(section, cle, defaut);
}

// Fixed key, so a section holds one font this way; a dialog with several needs EcrirePoliceCleDlg
// with distinct keys.
void EcrirePoliceDlg(std::string_view section, const std::string& chemin, const TPolice& police) {
    EcrirePoliceCleDlg(section, chemin, "police", police);
}

void LirePoliceDlg(std::string_view section, const std::string& chemin, TPolice& police) {
    LirePoliceCleDlg(section, chemin, "police", police);
}

void EcrirePoliceCleDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                        const TPolice& police) {
    EcrireChaineDlg(section, chemin, cle, EcrirePolice(police));
}

void LirePoliceCleDlg(std::string_view section, const std::string& chemin, std::string_view cle,
                      TPolice& police) {
    const std::string ligne = LireChaineDlg(section, chemin, cle, "");
    try {
        LirePolice(ligne, police);
    } catch (const EErreur&) {
        // LirePolice works directly on the caller's object, so a failure midway could leave it
        // partly filled; assigning the whole default clears that. The font the caller passed in
        // does not serve as the default.
        police = PoliceDefaut();
    }
}

} // namespace foundation
