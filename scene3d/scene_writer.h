// Orbisk's scene writer: from one pack line, a POV-Ray scene that shows the
// package's body alone. The template scene "Orbisk_Introduction.pov" of the
// include folder is copied with its include lines fixed, then come the axes,
// the camera of one of seven views, an optional grid on the board plane and
// the body built by the 3D export, wrapped in the macro Orbisk_Package() and
// optionally cut at the board plane.
//
// Scenes are written in UTF-8 through a temporary file; the template is read
// as UTF-8 when it is valid UTF-8, else as Windows-1252.
#pragma once

#include "foundation/text_file.h"
#include "render/pack_files.h"
#include "scene3d/pack_lines.h"

#include <string>
#include <string_view>

namespace scene3d {

using foundation::TStringList;

// The view options of the main window, with its controls' defaults.
struct TOptionVue3D {
    bool Vue1a = false;   // "Dessus ( Perspective )"
    bool Vue1b = true;    // "Dessus ( Perspective 1 )"
    bool Vue2 = false;    // "Dessous ( Perspective )"
    bool Vue3 = false;    // "Dessus"
    bool Vue4 = false;    // "Dessous"
    bool Vue5 = false;    // "Face ( Selon Z ) "
    bool Vue6 = false;    // "Coté ( Selon X )"
    bool Zm = false;      // "Z-"
    bool Zp = false;      // "Z+"
    bool Grille1 = true;  // "2.54 mm"
    bool Grille2 = false; // "1.27 mm"
    bool Grille3 = false; // "Aucune"
    bool QuadV = false;   // "Quad. vertical"
    bool Rot = true;      // "Rotation Y 180°"
    bool UseValeur = false;
    bool Coupe = false; // "Coupe Z=0"
    bool AxeXZ = true;
    bool AxeY = true;
    bool HDRI = false;
    int NbLigne = 10; // 2 to 100
    std::string Valeur = "10K";
};

// Index of the first line that contains the text (case counts), -1 when none.
int ChercherLigneContenant(const TStringList& liste, std::string_view texte);
// The first line naming nom becomes the include of dossier + nom, after a
// comment line naming the folder; nothing when no line names it.
void RemplacerInclude(TStringList& liste, std::string_view nom, std::string_view dossier);
// The first line naming nom becomes "#declare nom = on;" (or "no").
void ActiverHDRI(TStringList& liste, std::string_view nom, bool actif);
// Appends the axes, the camera and the grid.
void EcrireVues(const TOptionVue3D& options, TStringList& liste);
// Appends the package macro of the record and the final statement. The
// options file keeps the per-model 3D options.
void EcrireMacroPackage(const TOptionVue3D& options, const render::TLAssign& assign, int angle,
                        const std::string& fichierOptions, TStringList& liste);

inline constexpr const char* kFichierIntroduction = "Orbisk_Introduction.pov";
inline constexpr const char* kFichierImage = "Image.pov";

// What a scene is made from: the window's settings.
struct TReglagesScene {
    std::string DossierInclude; // the template and the include files ("dir_inc")
    std::string DossierScene;   // the scene folder ("Dir_FsPOV")
    bool NomMacro = true;       // "NomMacro.pov" chosen, else "Image.pov"
    TOptionVue3D Vue;
    TLogicielToUse LogicielToUse = TLogicielToUse::lKorvalin;
    std::string FichierOptions; // per-model 3D options
    int IndexLigne = 0;         // line number of the decoding message
    std::string TexteVersion;   // header texts of the scene
    std::string TexteAuteur;
    std::string AdresseWeb;
};

// What the window shows after a scene.
struct TResultatScene {
    bool Resultat = false;
    bool Decodee = false;   // the line was decoded: the renderer may start
    std::string FichierPOV; // empty when nothing was written
    std::string Statut;
    bool StatutSucces = false;
    // The decoding failure to show in a warning box (interactive only).
    std::string MessageDecodage;
};

// Builds and writes the scene of one pack line into the folder.
TResultatScene CreerFichierPOV(std::string_view ligne, const std::string& dossier, bool interactif,
                               const TReglagesScene& reglages);

} // namespace scene3d
