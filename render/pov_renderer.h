// Starting POV-Ray on a scene: the program named by the folder record
// (its folder KV3D_PvEngine and file KV3D_PvEngineExe), started with an
// argument list and never through a shell:
//   povray +I"<scene>" +O"<image>" +L"<3D data folder>" +W<w> +H<h>
// in the 3D data folder. The double quotes inside the arguments are
// POV-Ray's own syntax for paths holding spaces. POV-Ray 3.7 opens only
// paths of printable ASCII characters: for a data folder with other
// characters, the scene and the image are given by their names in the
// working folder (and "+L."). A program or folder path holding a double
// quote or a line end is refused.
#pragma once

#include "foundation/folder_options.h"

#include <functional>
#include <string>
#include <vector>

namespace render {

// Size of the rendered image, in pixels.
inline constexpr int kLargeurRendu = 800;
inline constexpr int kHauteurRendu = 600;

struct TDemarrageRendu {
    std::string Programme;
    std::vector<std::string> Arguments;
    std::string DossierTravail;
};

// The image POV-Ray writes for a scene: the scene's path with ".png".
std::string FichierImageRendu(const std::string& fichierPOV);

// The start of POV-Ray on the scene, with the include folder dirDAT.
TDemarrageRendu CommandeRendu(const foundation::TOptionDossier& dossiers,
                              const std::string& fichierPOV, const std::string& dirDAT,
                              int largeur = kLargeurRendu, int hauteur = kHauteurRendu);

// The checks before a generation for rendering (steps of "Générer l'image"):
// a renderer not configured, or its folder missing, gives the warning and
// the information message, and false.
bool VerifierConfigurationRendu(const foundation::TOptionDossier& dossiers);
// The information message on POV-Ray's installation.
std::string MessageInformationPovRay();

// Starts POV-Ray (ExecuterProgramme's checks and message on failure); a
// path POV-Ray cannot take gives a warning and false.
bool LancerRendu(const TDemarrageRendu& demarrage);

// The windowed programs start it through a launcher that watches its end
// (render/ui); tests replace it; an empty routine restores the plain start.
using TLanceurProgramme = std::function<bool(const TDemarrageRendu&)>;
TLanceurProgramme DefinirLanceurRendu(TLanceurProgramme lanceur);

} // namespace render
