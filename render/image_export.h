// Board image export: one side of the board, its silkscreen or several
// layers superposed, drawn into a bitmap at a chosen resolution, written as
// a BMP file of the chosen depth, a JPG file, or both.
//
// This unit holds what does not need a window: the resolution and depth
// lists, the image size and its limits, the drawing state, the drawing order
// of the layers, the file names, and writing the files.
#pragma once

#include "model/board_options.h"
#include "platform/canvas.h"
#include "render/drawing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace model {
class TVardo;
}

namespace render {

// The texts of the resolution and colour depth lists, in order.
const std::vector<std::string>& TextesResolutionImage();
const std::vector<std::string>& TextesProfondeurImage();
// Pixels per millimetre of a resolution index; no selection (or an index
// outside the list) counts as index 4, 300 dots per inch.
double PixelsParMmImage(int indexResolution);
// Bits per pixel of a depth index: 1, 8, 16, 32; no selection gives 32.
int BitsParPixelImage(int indexProfondeur);

// What the user chose.
struct TChoixImage {
    // 1 copper side, 2 component side, 3 silkscreen, 4 layers superposed.
    int Selection = 1;
    // With 3: the copper-side surface-mount components (else those of the
    // component side).
    bool ImplantationCMSCu = true;
    // With 4: the copper side, the component side, and the silkscreen of the
    // normal, copper-side surface-mount, component-side surface-mount and
    // mixed components.
    bool SupCu = false;
    bool SupCo = false;
    bool ImCuCo = false;
    bool ImCu = false;
    bool ImCo = false;
    bool ImMi = false;
    int Resolution = 4;
    int Profondeur = -1;
    model::TNiveauGris NiveauGris = model::TNiveauGris::ngNG;
    // The size of the sheet, or a size of its own in millimetres.
    bool TailleFeuille = true;
    int32_t LargeurMm = 100;
    int32_t HauteurMm = 100;
    // "Inclure": pad holes, the outline, empty ground planes.
    bool Trous = true;
    bool Bordures = true;
    bool PlansVides = true;
    bool operator==(const TChoixImage&) const = default;
};

// With 4, at least one layer is chosen.
bool SelectionImageValide(const TChoixImage& choix);

struct TTailleImage {
    int64_t Largeur = 0;
    int64_t Hauteur = 0;
    bool operator==(const TTailleImage&) const = default;
};

// Pixels: the sheet (page size in 1/100 mm) times the resolution, or the
// millimetres of the own size times the resolution, each rounded half to
// even, so the image covers exactly what was asked.
TTailleImage TailleImage(const TChoixImage& choix, foundation::TPoint dimPage);

// The largest drawing the export makes: its 32-bit picture takes 4 bytes a
// pixel.
inline constexpr uint64_t kPixelsMaxImage = uint64_t{1} << 28;
// The largest side of a JPG picture.
inline constexpr int64_t kCoteMaxJpeg = 65500;
// True when a picture of that size can be drawn and written in the formats
// chosen: no empty side, within the drawing limit, a BMP file within its
// format's 4 GiB, JPG sides within that format's limit.
bool TailleImageAdmise(const TTailleImage& taille, int bitsParPixel, bool bmp, bool jpg);
// "Mémoire système insuffisante." and "Image: " + width + " x " + height +
// " pixels", on two lines.
std::string MessageMemoireImage(const TTailleImage& taille);

// The drawing state of the export: scale r, the colour mode, the layers and
// silkscreen placements chosen, the options' colours and drawing values.
TEtatDessin EtatDessinImage(const TChoixImage& choix, const model::TOption& option);

// Draws the board in the export's order: when the copper side is chosen,
// the main ground plane on it then the layer; the same for the component
// side; the silkscreen when it shows any placement; last the outline when
// asked.
void DessinerImageCircuit(platform::Canvas& canvas, const TEtatDessin& etat,
                          const model::TVardo& vd, bool bordures);

// The JPG quality of the export.
inline constexpr int kQualiteJpegImage = 90;

// Writes the picture (its pixels reduced to the depth) as a BMP file of that
// depth with the resolution in its header, and as a JPG file, for each
// non-empty path. The files are written atomically.
void EcrireImages(platform::TBitmap& pixels, int bitsParPixel, double pixelsParMm,
                  const std::string& fichierBmp, const std::string& fichierJpg);

// ---- File names

// The folder part of a path, ending with "/"; empty when it has none.
std::string DossierDuFichier(const std::string& chemin);
// The path with its extension replaced (or added), the folder kept.
std::string ChangerExtension(const std::string& chemin, const std::string& extension);

// What the name typed for the pictures gives.
struct TNomImage {
    // Empty when the name is refused; the message then says why.
    std::string Fichier;
    std::string Message;
};
// An empty name is refused; the folder must exist; a name that is only a
// folder (ending with "/", or an existing folder) gets the base name +
// ".bmp".
TNomImage NomImageSaisi(const std::string& texte, const std::string& nomBase);

} // namespace render
