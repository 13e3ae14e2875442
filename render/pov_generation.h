// Generation of the POV-Ray scene of a board: the order of the whole scene
// file (introduction and board body, object macros, then the composition
// of the macros and the problem lists), its report in the report page, and
// the 3D data folder that the scene, the pack files and the include files
// share.
#pragma once

#include "foundation/types.h"
#include "model/board_document.h"
#include "render/model_options_3d.h"
#include "render/pov_objects.h"
#include "render/pov_scene.h"

#include <string>
#include <vector>

namespace render {

// The choices of the 3D export dialog that make one scene.
struct TChoixExport3D {
    // Page "Option"
    bool CoteCu = false;    // "Vue coté cuivre"
    bool PcbBox = false;    // "Contour rectangulaire"
    double Epaisseur = 1.5; // mm
    bool CouleurPcbPreset = true;
    TColor CouleurPcb = 0x008080;
    bool CouleurPdsPreset = true;
    TColor CouleurPds = 0x808080;
    bool PastilleNormal = false;
    bool PlanMasse = true;
    bool Texte = true;
    bool Implantation = true;
    bool ImChamp = true;
    bool ImTexte = true;
    bool Composant = true;
    bool TrouInclure = false;
    bool TrouPCBOnly = true;
    TTypeDemandePac DemandePac = TTypeDemandePac::dpSiBesoin;
    // Page "Lampe et caméra"
    bool LumiereAuto = true;
    bool CameraAuto = true;
    int PosCamera = 1; // 1 below .. 4 left
    int Zoom = 1;
    double CamX = 50, CamY = 50, CamZ = 50;
    double VueX = 50, VueY = 0, VueZ = 50;
    int AngleCamera = 60; // degrees, 1 to 179
    // Page "Environnement"
    bool Environnement = true;
    int Plan = 1; // 1 water .. 5 marble
    TColor CouleurPlanUni = 0x808080;
    TColor CouleurFond = 0xFFFFFF;
    bool HDRI = false;
    // Page "Dossier"
    bool UsePack = true;
    bool UsePackPerso = false;
    // Page "Avancé"
    bool DebugAxes = false;
    bool DebugCom = false;
    double Decalage = 0.5; // silkscreen above copper, mm
};

// The largest camera angle POV-Ray accepts for its perspective camera.
inline constexpr int kAngleCameraMax = 179;

// What the generation reads of a board.
struct TCircuitScene {
    // Full path of the board file; empty for a board never saved.
    std::string FileName;
    // The box of the outline pieces' ends.
    TTaille BoiteContour;
    // The outline's corner list, and whether the walk closed.
    std::vector<TPoint> Coins;
    bool ContourFerme = false;
    bool PlanMassePrincipalVide = true;
    std::vector<const model::TSegment*> Segments;
    // The ground planes other than the main one.
    std::vector<TPlanScene> Plans;
    std::vector<const model::TTexteKV*> Textes;
    TComposants Composants;
};

// What the generation reads of the board: its lists (pointers into the
// board, which must outlive the result), its outline's box and corners.
TCircuitScene CircuitScene(const model::TVardo& vd);

// The scene's path for a board: the 3D data folder + the board's file name
// (without its folder) with the extension ".pov"; the characters POV-Ray
// cannot take in a file name (anything but printable ASCII, and the double
// quote) become "_". Empty for a board without a file name.
std::string NomFichierPOV(const std::string& dirDAT, const std::string& fichierCircuit);

// The folder of the installed include and pack files ("3d/" of the
// programs' data folder unless set).
void DefinirDossier3DInstalle(std::string dossier);
const std::string& Dossier3DInstalle();
// Creates the 3D data folder when missing and copies into it the installed
// include and pack files it lacks (never over a file of the user). False
// when the folder cannot be created.
bool PreparerDossier3D(const std::string& dirDAT);

// Writes the scene of the board into dirDAT (fichierPOV receives its path)
// and the report of the generation. False when the report counts a fatal
// error (outline not closed, board not saved, pack file missing, scene not
// written): no scene is written then, except when only a pack file was
// missing (the scene then has no components).
bool GenererFichierPOV(const TCircuitScene& circuit, const TChoixExport3D& choix,
                       const std::string& dirDAT, std::string& fichierPOV);

} // namespace render
