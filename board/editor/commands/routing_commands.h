// The board window's commands that take a schematic to a routed, checked
// board: the netlist import (also at the window's creation), the
// autorouter (parameters, one trial, multiple trials, deleting the tracks
// and the trial files), the origin check of the manufacturing commands, the
// main ground plane, the page setup, the image and 3D exports, the board
// analysis and the segment angle check, and the deletion of the board's
// file. Each change goes through the window's ExecuterCommande, so a failed
// command leaves the board as it was.
#pragma once

#include "board/editor/child.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace nets {
struct TBilanRoutage;
} // namespace nets

namespace editor {

// What the board commands take from outside: the writer of the trial files
// (none: the board file writer), the seed of the trials' shuffles (none: the
// clock), and the ground-plane parameters dialog, registered by whoever
// provides it (none: the window's own, DialoguePlanMassePrincipal).
struct TOutilsCommandes {
    std::function<void(const model::TVardo&, const std::string& fichier)> EcrireEssai;
    std::optional<uint64_t> GraineEssais;
    std::function<bool(TChild&, model::TPlanMasse&, model::TChangement&)> DialoguePlanMasse;
};
TOutilsCommandes& OutilsCommandes();
// The text of the one-trial result box after "Essai terminé avec succès.".
std::string TexteResultatEssai(const nets::TBilanRoutage& cu, const nets::TBilanRoutage& co,
                               int passe);

class TCommandesRoutage {
public:
    explicit TCommandesRoutage(TChild& fenetre) : c_(fenetre) {}

    void MenuImporterNetlist();
    void MenuRouteurParametre();
    // True when the board has no track, or after OK has deleted them.
    bool VerifierPistesExistantes();
    void MenuRouteurUnEssai();
    // The trials run on a copy: the window keeps the board it had.
    void MenuRouteurEssaiMultiple();
    void MenuRouteurAnnuler(bool showDlg);
    // The trial files of the board's folder, moved to the trash.
    void MenuRouteurSupFichier();
    // False when the first origin was moved onto the outline's corner.
    bool VerifierOrigine();
    void MenuPlanMassePrincipal();
    void MenuPage();
    // Moves the board's file to the trash, then closes the window.
    void MenuEffacer();
    void MenuFAOBMPJPG();
    void MenuGenererImage3D();
    void MenuAnalyserVardo();
    void MenuVisuNon45();
    // Creation kinds 1 (netlist) and 2 (schematic transfer): the import
    // dialog on the new window's board.
    void ImporterALaCreation(int param, const std::string& fichier, bool AVerifierImage);
    // Closing asks nothing and writes no copy (the board's file is gone).
    bool FermerSansSauver = false;

private:
    TChild& c_;
};

} // namespace editor
