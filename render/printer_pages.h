// The current printer as the printing code sees it: whether one is
// connected, its resolution, its unprintable margins and physical page, its
// name and port, and the texts that describe it. The window layer describes
// the platform's printer (render/ui/printer.h) and registers the
// description here; tests register a fake. Without a registration there is
// no printer.
#pragma once

#include "model/sheet.h"

#include <cstdint>
#include <functional>
#include <string>

namespace render {

// What the platform tells of the current printer, in printer pixels.
struct TDescriptionImprimante {
    // At least one printer is listed.
    bool Connectee = false;
    // Reading the printer's capabilities failed.
    bool Erreur = false;
    std::string Nom;
    // Where the printer is connected; empty when unknown.
    std::string Port;
    // Dots per inch (horizontal).
    int32_t Resolution = 300;
    // Offset of the printable area from the paper's edge.
    int32_t DecalageX = 0;
    int32_t DecalageY = 0;
    // The paper, in the printer's current orientation.
    int32_t LargeurPhysique = 0;
    int32_t HauteurPhysique = 0;
    model::TOrientationImprimante Orientation = model::TOrientationImprimante::poPortrait;
    bool AvecModeDevice = true;
    bool Couleur = false;
    bool RectoVerso = false;
    int32_t Copies = 1;
    bool operator==(const TDescriptionImprimante&) const = default;
};

using TSourceImprimante = std::function<TDescriptionImprimante()>;

// Installs the routine that describes the current printer and returns the
// previous one (empty: no printer). The sheets of new boards take their
// margins from it as well (without one, their own default).
TSourceImprimante DefinirImprimante(TSourceImprimante source);
// The printer changed (setup dialog): the sheets ask again.
void ImprimanteChangee();
// The current description (asked each time).
TDescriptionImprimante DescriptionImprimante();

// Resolution of the current printer, dots per inch; 300 after an error.
extern int32_t ResolutionImprimante;
// No printer installed (set by ImprimanteConnectee).
extern bool AucuneImprimante;

// The page of the printer or of a sheet, hundredths of a millimetre.
struct TPage {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t mH = 0;
    int32_t mB = 0;
    int32_t mD = 0;
    int32_t mG = 0;
    model::TOrientationImprimante Orientation = model::TOrientationImprimante::poPortrait;
    bool operator==(const TPage&) const = default;
};

// True when a printer is listed; then ResolutionImprimante is its
// resolution. An error while reading it sets 300 and answers false.
bool ImprimanteConnectee();
// Printer pixels to hundredths of a millimetre: Rnd(pixels × 2540 / dpi).
int32_t CentiemesImprimante(int32_t pixels);
// Left and right from the horizontal offset, top and bottom from the
// vertical one; with mmEntiers each cut down to whole millimetres. No
// printer: all 0 and false.
bool MargesImprimante(int32_t& haut, int32_t& bas, int32_t& droite, int32_t& gauche,
                      bool mmEntiers);
// The physical page; in landscape X is the larger side. No printer: 1 × 1.
void DimensionsImprimante(int32_t& x, int32_t& y, bool paysage);
TPage PageImprimante(model::TOrientationImprimante orientation, bool mmEntiers);
std::string NomImprimante();
// The port, or "Port non valide" when it is unknown.
std::string PortImprimante();
// Name + " [" + port + "]".
std::string NomEtPortImprimante();
// "( Aucune imprimante connectée )" or "( " + name and port + " )"; the
// answer is ImprimanteConnectee.
bool TexteImprimante(std::string& label);
bool ImprimanteCouleur();
bool ImprimanteRectoVerso();
// The printer information text, lines separated by CR; "Aucune imprimante"
// without a printer.
std::string TexteInfoImprimante(bool paysage);

// A sheet whose page has a size: a sheet read from a file may not.
bool FeuilleValide(const model::T1Feuille& feuille);
// The sheet's page size, margins and orientation; an A4 page (in the
// sheet's orientation) for a sheet without a valid size.
TPage PageFeuille(const model::T1Feuille& feuille);

} // namespace render
