// The scanner routines the programs share (the board's background image,
// the footprint designer, the 3D visualiser): one scanner session, the list
// of its sources, the resolution of the source chosen, and the scan of one
// image into a BMP file behind the wait window (Escape cancels it).
#pragma once

#include "platform/scanner.h"

#include <memory>
#include <string>
#include <vector>

namespace foundation {

// The session: made by InitTwain, freed by LibererTwain.
struct TEtatScanner {
    std::unique_ptr<platform::TScanner> Scanner;
    // SANE could be started.
    bool Disponible = false;
    std::vector<platform::TSourceScanner> Sources;
};
TEtatScanner& EtatScanner();

// Starts the session and lists the sources (in a child process: a backend
// that crashes there leaves an empty list); the availability flag tells
// whether SANE could be started.
void InitTwain();
// The product names of the sources, in the session's order.
std::vector<std::string> ListerSourcesTwain();
// The resolution the open source uses, in dots per inch (x and y alike).
void LireResolutionTwain(double& x, double& y);
void LibererTwain();
// Frees the session and ends SANE for the rest of the run; the programs call
// it once their windows are closed, on their main thread.
void TerminerTwain();

// What the user chose in our scanner dialog.
struct TReglageScan {
    int Source = 0;
    int Resolution = 75;
    platform::TModeScanner Mode = platform::TModeScanner::Couleur;
};

// Opens the source, scans one image and writes it as a BMP file at cible
// (written whole or not at all). False when the user cancelled: no file is
// then written. EErreur when the source fails.
bool NumeriserVersBmp(const TReglageScan& reglage, const std::string& cible,
                      platform::Picture& image);

} // namespace foundation
