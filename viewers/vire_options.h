// Vire's option record and options file: the five colours of its drawing,
// the showing of the footprint's texts, the copying of the chosen name to
// the clipboard, the stay-on-top switch and the window's geometry, in the
// program's "_option" file (sections "Couleur" and "Preference").
#pragma once

#include "platform/graphics_types.h"

#include <array>
#include <string>

namespace viewers::vire {

using platform::TColor;

// Window left, top, height, width; drawing pane width; folder pane width.
struct TLook {
    int X = 50;
    int Y = 50;
    int H = 230;
    int W = 400;
    int A = 160;
    int B = 120;
    bool operator==(const TLook&) const = default;
};

// Colour entries: 0 fixed grey (not stored), 1 background, 2 grid,
// 3 outline, 4 pad, 5 pad number.
inline constexpr int kFond = 1;
inline constexpr int kGrille = 2;
inline constexpr int kContour = 3;
inline constexpr int kPastille = 4;
inline constexpr int kNumero = 5;

struct TOption {
    std::array<TColor, 6> Couleur{0xC0C0C0, 0xC0C0C0, 0x808080, 0xFF00FF, 0xFF0000, 0xFFFF};
    bool AfficherChamp = false;
    bool PressePap = true;
    bool StayOnTop = true;
    std::string Editeur; // not used by Vire
    int Wait_left = 0;   // not used by Vire
    int Wait_top = 0;    // not used by Vire
    TLook Look;
    bool operator==(const TOption&) const = default;
};

// Fills the record with the defaults.
void OptionParDefaut(TOption& option);

// The live record and the defaults record (filled once at start; its values
// are the defaults of every key read).
TOption& Option();
TOption& OptionDefaut();

// Reads the file into the record, each key defaulting to the defaults
// record; without the file, the record takes the defaults and the file is
// written at once. EFichier when the file cannot be read or written.
void LireOptions(TOption& option, const TOption& defaut, const std::string& fichier);
// Writes the record (the file's other sections and keys stay).
void EcrireOptions(const TOption& option, const std::string& fichier);

} // namespace viewers::vire
