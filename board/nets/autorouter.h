// The grid autorouter: a Lee maze router that turns the ratsnest links of a
// board into copper tracks on one face, or on the copper face and then on the
// component face. For every pad that must join its group it marks a byte grid
// with obstacles, spreads a numbered wave from what the group already reaches
// and walks back from the pad along falling wave numbers; the path becomes
// straight runs at 0, 90 and (when allowed) 45 degrees.
//
// The router reads only its settings record; the routing parameters dialog
// fills it. It places no via, leaves existing tracks as they are, and writes
// its segments and link states only at the end of a face that ran whole.
#pragma once

#include "model/board_document.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nets {

// Every control of the routing parameters dialog that the router reads.
struct RoutingSettings {
    // "Largeur des pistes à router": index in the track width table.
    int IndexLargeur = 8;
    // "Pas de routage": 2.54 mm divided by 1, 2, 4, 8, 16.
    int IndexPas = 1;
    // "Ecart Piste/Piste et Piste/Pastille": 2.54 mm divided by 1 to 32.
    int IndexEcart = 1;
    // "Router sur": the copper side (else the component side).
    bool CoteCuivre = true;
    // "Effectuer une 2ème passe sur le coté composant".
    bool DeuxiemePasse = false;
    // "Autoriser les segments à 45°".
    bool Autoriser45 = true;
    // "1 piste = 1 réseau" (else "1 piste = 1 connexion").
    bool PisteParReseau = true;
    // "Ignorer ces composants" (else "Stopper le routage") for the
    // components off the routing pitch, with the free space around them.
    bool IgnorerNonAuPas = false;
    double EspaceLibre = 2.54;

    double Pas() const;
    double Ecart() const;
    int32_t Largeur() const;
};

// The track width table of the board (1/100 mm).
extern const int32_t kLargeursRoutage[25];

struct TBilanRoutage {
    int NbConnexion = 0;
    int NbARouter = 0;
    int NbRoutee = 0;
    int NbNonRoutee = 0;
    int NbNonAuPas = 0;
};

// A pad seen by the router: its cell, its half sizes in cells, its shape
// code, its group (0: an obstacle only) and its state (0 waiting, 1 joined
// or seed, 255 failed).
struct TPast {
    int32_t Cx = 0;
    int32_t Cy = 0;
    double Cr1 = 0;
    double Cr2 = 0;
    uint8_t Cf = 0;
    int32_t Cn = 0;
    uint8_t Cc = 0;
};

// A line seen by the router: its end cells, its half width in cells, its
// group (0 for a fixed obstacle), 1 for a routed run, the route that made it.
struct TSeg {
    int32_t Sx1 = 0;
    int32_t Sy1 = 0;
    int32_t Sx2 = 0;
    int32_t Sy2 = 0;
    double Sdl = 0;
    int32_t Sn = 0;
    uint8_t Sc = 0;
    int32_t Sr = 0;
};

// What a stopped face says: the reason, then the closing lines.
std::string MessageArretRoutage(const std::string& raison);

// RouterFace drawing the whole grid again for every pad (no grid of the
// fixed obstacles, no runs marked as they are made): the reference the fast
// form is checked against. With grillesDifferentes, each pad's grid is also
// made the fast way, and the pads whose two grids differ are counted there.
bool RouterFaceReference(model::TVardo& vardo, const RoutingSettings& reglages, model::TFace face,
                         int32_t pisteBase, TBilanRoutage& bilan,
                         int* grillesDifferentes = nullptr);

// The checks that can refuse a run, on every face the settings route, made
// before anything of the board is changed: false, with the stop's message
// box shown, when one refuses.
bool RoutagePossible(const model::TVardo& vardo, const RoutingSettings& reglages, bool afficher);

// Routes the face chosen in the settings (and then the component face with
// the second pass) into the two records; passe is 1 (copper), 2 (component)
// or 3 (both). afficher: a single trial, with the wait window and the
// journal. False when a face stopped on a check.
bool LancerRoutage(model::TVardo& vardo, const RoutingSettings& reglages, TBilanRoutage& bilanCu,
                   TBilanRoutage& bilanCo, bool afficher, int& passe);

// One face: true when it was routed (some links may stay unrouted), false
// when it stopped; the stop's message box has been shown.
bool RouterFace(model::TVardo& vardo, const RoutingSettings& reglages, model::TFace face,
                int32_t pisteBase, bool afficher, TBilanRoutage& bilan);

// Multiple trials: the writer saves the backup of the board and each trial
// board under the name given; from the second trial on the links are
// shuffled from the seed (none: the board's own clock-seeded order).
struct TEssaisRoutage {
    int NbEssais = 1;
    // Up to 100 % (at most 500 trials).
    bool JusquA100 = false;
    // The storage folder, with its final "/".
    std::string Dossier;
    std::function<void(const model::TVardo&, const std::string& fichier)> Ecrire;
    std::optional<uint64_t> Graine;
};

struct TResultatEssais {
    int NbRealises = 0;
    int Meilleur = 0;
    double TauxMeilleur = -1;
    std::string FichierMeilleur;
    // The success rate of each trial run, in order.
    std::vector<double> Taux;
    bool Arret = false;
    bool Interrompu = false;
};

// The trial file name: folder + board name without extension + " [Essai nn].kv5".
std::string NomFichierEssai(const std::string& dossier, const std::string& nomVardo, int n);

// Runs the trials on the board, writing their lines to the report page;
// the board keeps the last trial's tracks, and its file name is put back in
// every case.
TResultatEssais EssaisMultiples(model::TVardo& vardo, const RoutingSettings& reglages,
                                const TEssaisRoutage& essais);

} // namespace nets
