/*
 * The export choices become a pixel size, a drawing state and finally files. TailleImage and
 * EtatDessinImage both take their scale from PixelsParMmImage, which keeps the drawing and its
 * bitmap in proportion. TailleImageAdmise judges a size before a bitmap of it is made,
 * DessinerImageCircuit paints the layers from bottom to top, and EcrireImages reduces the finished
 * picture and encodes it. The file name functions work on text and only look up folders on disk.
 */
#include "render/image_export.h"

#include "foundation/checked.h"
#include "foundation/text_helpers.h"
#include "model/board_document.h"
#include "platform/file_bytes.h"
#include "platform/picture.h"
#include "render/board_drawing.h"

#include <cmath>

namespace render {

using model::TFace;

// The position in this list is the index PixelsParMmImage takes, so both tables must keep the same
// order and length. The figures in the texts are for display; the scale comes from the other
// table.
const std::vector<std::string>& TextesResolutionImage() {
    static const std::vector<std::string> textes = {
        "5 pixels / mm ( 125.2 pixels / pouces )",  "10 pixels / mm ( 250.4 pixels / pouces )",
        "20 pixels / mm ( 508,8 pixels / pouces )", "150 pixels / pouces ( 5.9 pixels / mm )",
        "300 pixels / pouces ( 11.8 pixels / mm )", "600 pixels / pouces  ( 23,6 pixels / mm )",
        "900 pixels / pouces ( 35.4 pixels / mm )", "1200 pixels / pouces ( 47,2 pixels / mm )",
    };
    return textes;
}

// Same order as the table of BitsParPixelImage.
const std::vector<std::string>& TextesProfondeurImage() {
    static const std::vector<std::string> textes = {
        "1 bit / pixel   ( Noir & Blanc )",
        "8 bits / pixel   ( 256 couleurs )",
        "16 bits / pixel   ( 65 536 couleurs )",
        "32 bits / pixel   ( 4.3 milliards de couleurs )",
    };
    return textes;
}

double PixelsParMmImage(int indexResolution) {
    // Resolutions per inch are divided by 25.4 mm: 300 / 25.4 is about 11.811 pixels per
    // millimetre.
    static constexpr double r[] = {5,          10,         20,         150 / 25.4,
                                   300 / 25.4, 600 / 25.4, 900 / 25.4, 1200 / 25.4};
    if (indexResolution < 0 || indexResolution >= static_cast<int>(std::size(r)))
        indexResolution = 4;
    return r[indexResolution];
}

int BitsParPixelImage(int indexProfondeur) {
    static constexpr int bits[] = {1, 8, 16, 32};
    // The default Profondeur of -1 ends here.
    if (indexProfondeur < 0 || indexProfondeur >= static_cast<int>(std::size(bits)))
        return 32;
    return bits[indexProfondeur];
}

bool SelectionImageValide(const TChoixImage& c) {
    // The layer flags count only with selection 4; the other selections are valid whatever the
    // flags hold.
    return c.Selection != 4 || c.SupCu || c.SupCo || c.ImCuCo || c.ImCu || c.ImCo || c.ImMi;
}

namespace {

// The cap is still far above INT32_MAX, so TailleImageAdmise refuses a capped size instead of
// seeing a wrapped one.
int64_t ArrondiPixels(double x) {
    const double r = std::nearbyint(x);
    // Beyond any admissible size: kept out of the integer range's edge.
    return r > 1e15 ? int64_t{1'000'000'000'000'000} : static_cast<int64_t>(r);
}

} // namespace

TTailleImage TailleImage(const TChoixImage& choix, foundation::TPoint dimPage) {
    const double r = PixelsParMmImage(choix.Resolution);
    // The page is in hundredths of a millimetre, hence the division by 100: a width of 21000 at
    // 300 dots per inch gives 2480.3, so 2480 pixels.
    if (choix.TailleFeuille)
        return {ArrondiPixels(dimPage.X * r / 100), ArrondiPixels(dimPage.Y * r / 100)};
    return {ArrondiPixels(choix.LargeurMm * r), ArrondiPixels(choix.HauteurMm * r)};
}

bool TailleImageAdmise(const TTailleImage& t, int bitsParPixel, bool bmp, bool jpg) {
    // Must come first: it makes the unsigned conversions exact and the division by the height
    // possible.
    if (t.Largeur < 1 || t.Hauteur < 1 || t.Largeur > INT32_MAX || t.Hauteur > INT32_MAX)
        return false;
    const auto l = static_cast<uint64_t>(t.Largeur);
    const auto h = static_cast<uint64_t>(t.Hauteur);
    // Same test as width x height > limit, without forming the product. With a height of 16384 the
    // quotient is 16384, so a square of that side passes and a width of 16385 fails.
    if (l > kPixelsMaxImage / h)
        return false;
    if (bmp && platform::TailleFichierBmp(l, h, bitsParPixel) > UINT32_MAX)
        return false;
    // A long thin picture can pass the pixel limit and still fail here: 70000 x 100 is accepted
    // for a BMP but not for a JPG.
    if (jpg && (t.Largeur > kCoteMaxJpeg || t.Hauteur > kCoteMaxJpeg))
        return false;
    return true;
}

std::string MessageMemoireImage(const TTailleImage& t) {
    return std::string("Mémoire système insuffisante.") + "\r" +
           "Image: " + std::to_string(t.Largeur) + " x " + std::to_string(t.Hauteur) + " " +
           "pixels";
}

TEtatDessin EtatDessinImage(const TChoixImage& choix, const model::TOption& option) {
    TEtatDessin e;
    TParamDessin& p = e.ParamDessin;
    p.Zoom = PixelsParMmImage(choix.Resolution);
    p.NiveauGris = choix.NiveauGris;
    p.Blanc = false;
    p.DecalageX = 0;
    p.DecalageY = 0;
    p.Cible = 2;
    p.FacteurPlume = 1;
    p.MethodeTexteVertical = 1;
    p.MethodeBitmap = 1;
    p.MethodeJPEG = 1;
    const bool blanc = option.Edition.Blanc;
    p.CouleurFondPointille = blanc ? 0xFFFFFF : option.Couleur[0];
    p.CouleursPropres = false;
    p.CouleurContour = option.Couleur[5];
    p.FacteurTexte = 1;

    TVisuCanvas& v = e.VisuCanvas;
    // Both sets start empty because the superposed case below only adds to them.
    v.Couches = 0;
    v.FacesImplantation = 0;
    switch (choix.Selection) {
    case 1:
        v.Couches = model::kSetCu;
        break;
    case 2:
        v.Couches = model::kSetCo;
        break;
    case 3:
        // DessinerImageCircuit draws the silkscreen because FacesImplantation is not empty;
        // Couches decides only its two copper layers.
        v.Couches = model::kSetIm;
        v.FacesImplantation = choix.ImplantationCMSCu ? model::kSetCu : model::kSetCo;
        break;
    // Superposed layers: each flag adds its own bits, so any combination works. The silkscreen
    // flags touch FacesImplantation alone.
    default:
        if (choix.SupCu)
            v.Couches |= model::kSetCu;
        if (choix.SupCo)
            v.Couches |= model::kSetCo;
        if (choix.ImCuCo)
            v.FacesImplantation |= model::SetFace(TFace::fCuCo);
        if (choix.ImCu)
            v.FacesImplantation |= model::kSetCu;
        if (choix.ImCo)
            v.FacesImplantation |= model::kSetCo;
        if (choix.ImMi)
            v.FacesImplantation |= model::SetFace(TFace::fMixte);
        break;
    }
    v.Couleur = option.Couleur;
    v.Champs = true;
    v.ChampVisible = {true, true, true, true};
    v.Bordure = false;
    v.PMVide = choix.PlansVides;
    // Logos are drawn whatever the window shows of pictures.
    v.Image = true;
    // One choice governs the holes of both kinds of pads.
    v.Trou = choix.Trous;
    v.TrouCMS = choix.Trous;
    v.Numero = false;
    // Follows the same white-background option as CouleurFondPointille above.
    v.CouleurTrou = blanc ? 0xFFFFFF : option.Couleur[18];
    e.Option = TOptionDessin::De(option);
    return e;
}

void DessinerImageCircuit(platform::Canvas& canvas, const TEtatDessin& etat,
                          const model::TVardo& vd, bool bordures) {
    // Gathered once and shared by the copper layers and the silkscreen.
    const TContenuCircuit contenu = ContenuCircuit(vd);
    for (uint8_t couche : {uint8_t{0}, uint8_t{1}}) {
        if (!model::FaceDansSet(static_cast<TFace>(couche), etat.VisuCanvas.Couches))
            continue;
        // The ground plane goes first so that the layer's own items are painted over it.
        DessinerPlanMasse(canvas, etat, vd.PMasse, false, couche);
        DessinerCouche(canvas, etat, contenu, couche);
    }
    if (etat.VisuCanvas.FacesImplantation != 0)
        DessinerCouche(canvas, etat, contenu, 2);
    // Last, so that no layer covers the outline.
    if (bordures)
        for (const model::TBordure* b : vd.ListB)
            DessinerBordure(canvas, etat, *b);
}

void EcrireImages(platform::TBitmap& pixels, int bitsParPixel, double pixelsParMm,
                  const std::string& fichierBmp, const std::string& fichierJpg) {
    // This changes the caller's picture, and the JPG is encoded from the reduced pixels too: at 1
    // bit per pixel it is black and white as well.
    platform::ReduireProfondeur(pixels, bitsParPixel);
    if (!fichierBmp.empty()) {
        // A BMP header gives its resolution in pixels per metre: 11.811 per millimetre becomes
        // 11811.
        const auto parMetre = static_cast<uint32_t>(std::nearbyint(pixelsParMm * 1000));
        platform::EcrireOctetsFichier(fichierBmp,
                                      platform::EncoderBmp(pixels, bitsParPixel, parMetre));
    }
    if (!fichierJpg.empty())
        platform::EcrireOctetsFichier(fichierJpg, platform::EncoderJpeg(pixels, kQualiteJpegImage));
}

std::string ChangerExtension(const std::string& chemin, const std::string& extension) {
    // The extension is appended as given; no dot is added here.
    return foundation::SansExtension(chemin) + extension;
}

std::string DossierDuFichier(const std::string& chemin) {
    const std::size_t separateur = chemin.rfind('/');
    // The separator is kept: "/a/b.bmp" gives "/a/", and "b.bmp" gives an empty text.
    return separateur == std::string::npos ? std::string() : chemin.substr(0, separateur + 1);
}

TNomImage NomImageSaisi(const std::string& texte, const std::string& nomBase) {
    // Must precede the call to back() below, which needs a non-empty text.
    if (texte.empty())
        return {"", "Il manque le nom du fichier."};
    std::string fichier = texte;
    // An existing folder typed without its separator is that folder.
    if (fichier.back() != '/' && platform::DossierExiste(fichier))
        fichier += '/';
    const std::string dossier = DossierDuFichier(fichier);
    // A bare file name such as "plan.bmp" has no folder part and is refused, not placed in the
    // current folder.
    if (dossier.empty() || !platform::DossierExiste(dossier))
        return {"", std::string("Ce dossier est introuvable") + "\r" + "( " + dossier + " )"};
    // Equal lengths mean that nothing follows the last separator. With the base name "carte", an
    // existing folder "/tmp" becomes "/tmp/" and then "/tmp/carte.bmp".
    if (dossier.size() == fichier.size())
        fichier += nomBase + ".bmp";
    return {fichier, ""};
}

} // namespace render
