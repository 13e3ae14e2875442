// The board window's file commands: reading the board file, Save and Save
// As, the copy of the day, the auto-save and its recovery file, the closing
// question, and the first free designator number.
//
// A board is read all or nothing: a file that cannot be read opens no
// window. Saving writes through a temporary file renamed over the old one,
// then the numbered backup copies; the save commands say whether the board
// file was written, and closing keeps the window when it was not.
#pragma once

#include "board/editor/child.h"

#include <ctime>
#include <functional>
#include <string>

namespace editor {

// Today, for the copy of the day; tests give a fixed date.
std::function<std::tm()>& DateDuJour();

class TCommandesFichier {
public:
    explicit TCommandesFichier(TChild& fenetre) : c_(fenetre) {}

    bool LireFichier(bool AVerifierImage);
    // Writes the board under Vd->FileName; false (after the message) when the
    // file could not be written.
    bool SauverFichier(bool AjoutDansMenu, bool ShowWait);
    // The Save command; true when the board file was written.
    bool MenuFichierSauver();
    // Save As; true when the board was written under the chosen name.
    bool MenuFichierSauverSous();
    bool SauverFichierBakJour();
    // The auto-save: the board file only (no backup copy); a board never
    // saved goes to its recovery file in the backups folder.
    bool SauverAuto();
    // The recovery file of a board never saved.
    std::string FichierRecuperation() const;
    // The closing question; true when the window may close.
    bool Fermer();
    int NumeroLibre(const std::string& prefixe) const;

private:
    bool CopierImages(const std::string& ancienDossier, const std::string& nouveauDossier);

    TChild& c_;
};

} // namespace editor
