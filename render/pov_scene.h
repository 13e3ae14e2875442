// The POV-Ray scene of a board: the options of one export, the scene values
// (the POV-Ray identifiers the introduction declares), the number, vector,
// colour and string texts, the coordinate conversion, and the first pieces
// of the scene: introduction, axes and board body.
//
// Lengths of the board are integers in hundredths of a millimetre; every
// number of the scene is in millimetres, written with "." whatever the
// locale. Scenes are UTF-8 and declare "charset utf8"; every text that goes
// into a scene string is escaped (TexteChainePOV), and fonts are given as
// the font file that fontconfig finds for their family (FichierPolicePOV).
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/pad.h"
#include "platform/graphics_types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

using foundation::TStringList;
using foundation::TTaille;
using platform::TColor;
using platform::TPoint;

// ---- Options of one export

struct TOption3D {
    struct {
        bool Auto = true;
        int Pos = 1;  // 1 below, 2 above, 3 right, 4 left
        int Zoom = 1; // 1 whole board, 2 whole board with margin
    } Camera;
    bool Light_auto = true;
    // The board body is the outline's bounding box (else a prism on its corners).
    bool PcbRect = false;
    struct {
        bool Inclure = false;
        bool PCBOnly = true;
    } TrouPastille;
    model::TSetFace Face = model::kSetCuCo;
    // Folder of the pack files, the include files and the scene (with its "/").
    std::string DirDAT;
    bool UsePack = true;
    bool UsePackPerso = false;
    std::string FileOptionPac;
    bool Debug_Com = false;
    struct {
        int Choix = 1;
        TColor ColorPlanUni = 0x808080;
        TColor ColorBackGround = 0xFFFFFF;
        bool HDRI = false;
    } Environnement;
    struct {
        bool UseCol_preset = true;
        TColor Color = 0x008080;
    } Circuit;
    struct {
        bool UseCol_Pds = true;
        TColor Color = 0x808080;
        bool NormalCoteComposant = false;
    } Pastille;
    struct {
        int32_t Largeur = 20; // 1/100 mm
        int32_t Offset = 50;  // 1/100 mm
    } Implantation;
};

TOption3D& Option3D();

// ---- Scene values

struct TValeursScene {
    int global_res_shape = 1;
    int global_res_colselect = 0;
    int global_res_col = 1;
    bool pcb_upsidedown = false;
    char pcb_rotdir = 'x';
    double pin_length = 2.5;
    bool environment = true;
    double global_diode_bend_radius = 1;
    double global_res_bend_radius = 1;
    bool global_solder = true;
    bool global_show_screws = true;
    bool global_show_washers = true;
    bool global_show_nuts = true;
    bool global_fast_mode = false;
    int col_preset = 2;
    bool pin_short = true;
    double pcb_height = 1.5;
    double pcb_cuheight = 0.035;
    double pcb_x_size = 100;
    double pcb_y_size = 100;
    double pcb_x_pos = 50;
    double pcb_y_pos = 50;
    double global_pcb_real_hole = 2;
    double cam_x = -20;
    double cam_y = 200;
    double cam_z = -20;
    double cam_a = 50;
    double cam_look_x = 50;
    double cam_look_y = 0;
    double cam_look_z = 50;
    double pcb_rotate_x = 0;
    double pcb_rotate_y = 0;
    double pcb_rotate_z = 0;
    bool pcb_board = true;
    bool pcb_parts = true;
    struct TLampe {
        double pos_x, pos_y, pos_z, intense;
    };
    TLampe lgt[4] = {
        {13, 26, 24, 0.75}, {-13, 26, 24, 0.75}, {13, 26, -16, 0.75}, {-13, 26, -16, 0.75}};
};

TValeursScene& ValeursScene();
void ValeursSceneParDefaut();

// ---- Scene lines of the generation in progress

TStringList& LignesScene();
void AjouterLigneScene(std::string ligne);

// ---- Texts

// A real with that many decimals and "." (trailing zeros dropped, "0" for zero).
std::string TexteReel(double x, int decimales = 3);
std::string TexteVecteur3(double x, double y, double z);
std::string TexteVecteur2(double x, double y);
std::string TexteVecteurNul();
// " translate<x,y,z>", empty when all three are exactly 0.
std::string TexteTranslate(double x, double y, double z);
// " rotate<x,y,z>", empty when all three are exactly 0.
std::string TexteRotate(double x, double y, double z);
// " scale<x,y,z>", always.
std::string TexteScale(double x, double y, double z);
std::string TexteTranslateTexte(std::string_view a, std::string_view b, std::string_view c);
// "rgb<r,g,b>" of a colour word (low byte red), 2 decimals each.
std::string CouleurPovRay(TColor couleur);

// The text as it may stand between the double quotes of a scene string:
// "\" and the double quote escaped, control characters dropped.
std::string TexteChainePOV(std::string_view texte);
// Q + escaped text + Q.
std::string ChainePOV(std::string_view texte);

// The font file POV-Ray reads for a font family: the TrueType file that
// fontconfig matches for it (fc-match, started with an argument list), else
// POV-Ray's own "timrom.ttf" from its library, and then manquante is set.
// Results are kept for the program's life.
std::string FichierPolicePOV(std::string_view famille, bool* manquante = nullptr);
// The font POV-Ray falls back to.
inline constexpr const char* kPoliceSecoursPOV = "timrom.ttf";
// Tests replace the look-up: it returns the file of a family, empty when
// none is found. An empty routine restores fontconfig.
using TResolveurPolice = std::function<std::string(std::string_view famille)>;
TResolveurPolice DefinirResolveurPolice(TResolveurPolice resolveur);

// ---- Declarations

void DeclarerEntier(std::string_view nom, long long valeur);
void DeclarerReel(std::string_view nom, double valeur);
void DeclarerOnOff(std::string_view nom, bool valeur);
void DeclarerCaractere(std::string_view nom, char valeur);
void DeclarerTexte(std::string_view nom, std::string_view valeur);
void LocalReel(std::string_view nom, double valeur);
void LocalOnOff(std::string_view nom, bool valeur);
// "// ", "// ===== name =====", "// ".
void EcrireTitreSection(std::string_view nom);

// ---- Coordinates

// A board point at height h (both in 1/100 mm) as a scene point (mm).
struct TPointScene {
    double x, y, z;
};
TPointScene PointScene(TPoint p, double h);
// " translate<x,y,z>" of that point.
std::string TexteTranslatePoint(TPoint p, double h);
// Kind 0: each point as <x,z> of the conversion; kind 2: each point
// divided by 100 as it is. No separator between the points.
std::string TextePointsPrisme(const std::vector<TPoint>& points, int genre);

// ---- Pieces of the scene

// The board size from the outline's box; false (the values unchanged) for
// an empty box.
bool CalculerTaillePCB(const TTaille& boiteContour);
void PositionnerLampes();
void PositionnerCamera();
void EcrireIntroduction();
void EcrireAxes();
// The board body: a box, or a prism on the closed corner list.
void EcrirePCB(const std::vector<TPoint>& coins);

// The maker's web address of the scene header and the messages.
const std::string& AdresseWebEditeur();

} // namespace render
