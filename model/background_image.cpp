/*
 * Holds a sheet's background picture: its record line, its copy, its decoding and its size. Lire
 * only stores the path and the placement; ChargerFichier later picks a picture object, decodes the
 * file and may derive Width and Height. MettreAEchelle derives the same two from resolutions given
 * by the caller, and needs a decoded picture. Both sizes count 2540 units to the inch.
 */
#include "model/background_image.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/text_helpers.h"
#include "model/champs.h"

#include <atomic>
#include <new>

namespace model {

namespace {

// The function-local static is built on first use, so it is ready even when called from another
// file's static initialisation.
std::atomic<int>& PixelsParPouce() {
    static std::atomic<int> n{96};
    return n;
}

} // namespace

int PixelsParPouceEcran() {
    return PixelsParPouce().load();
}

// Zero and negative values fall back to 96, which keeps the divisor in ChargerFichier positive.
void DefinirPixelsParPouceEcran(int pixelsParPouce) {
    PixelsParPouce().store(pixelsParPouce > 0 ? pixelsParPouce : 96);
}

TImageFond::TImageFond() {
    Prop_Garder = true;
    Gra = std::make_unique<Picture>(platform::TypeImage::Bitmap);
}

bool TImageFond::FichierOK() const {
    return FichierImageExiste(Fichier);
}

void TImageFond::Assign(const TAncetre& source) {
    const TImageFond& s = SourceDe<TImageFond>(source);
    TCustomLogo::Assign(s);
    Visible = s.Visible;
    Top = s.Top;
    Left = s.Left;
    Width = s.Width;
    Height = s.Height;
}

std::unique_ptr<TAncetre> TImageFond::Dupliquer() const {
    auto r = std::make_unique<TImageFond>();
    r->Assign(*this);
    return r;
}

// The fields go into locals first: a conversion that raises leaves the members untouched.
void TImageFond::Lire(std::string_view s) {
    const foundation::TListeChamps c = foundation::DecomposerLigne(s);
    std::string fichier = c.Texte(0);
    const int32_t left = c.Entier(1);
    const int32_t top = c.Entier(2);
    const int32_t width = c.Entier(3);
    const int32_t height = c.Entier(4);
    const bool visible = c.Booleen(5);
    const bool garder = c.Count() >= 7 ? c.Booleen(6) : true;
    Fichier = std::move(fichier);
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    Visible = visible;
    Prop_Garder = garder;
}

std::string TImageFond::EcrireFichier() const {
    std::string r;
    AjouterChamp(r, Fichier);
    AjouterChamp(r, Left);
    AjouterChamp(r, Top);
    AjouterChamp(r, Width);
    AjouterChamp(r, Height);
    AjouterChamp(r, Visible ? 1 : 0);
    AjouterChamp(r, Prop_Garder ? 1 : 0);
    // A closing field that Lire does not read.
    AjouterChamp(r, 0);
    return r;
}

// Counts fields only; Lire can still raise EConversion on a line accepted here.
bool TImageFond::ParametreValide(std::string_view s) {
    return foundation::DecomposerLigne(s).Count() >= 6;
}

bool TImageFond::ChargerFichier(bool aMiseAEchelle, TStringList* slResult) {
    // Done before the file is looked for, so a missing file can still replace Gra with an empty
    // picture.
    if (std::unique_ptr<Picture> gra = CreerGraSelonExt(Fichier))
        Gra = std::move(gra);
    FichierValide = false;
    if (!FichierOK())
        return false;
    if (!DecoderImage(Gra.get(), Fichier, slResult))
        return false;
    FichierValide = true;
    if (aMiseAEchelle) {
        const double pw = Gra->Width();
        const double ph = Gra->Height();
        // The width comes from the rounded height to keep the proportions. At 96 pixels per inch a
        // picture of 192 by 96 gives h = 96 * 2540 / 96 = 2540, then w = 2540 * 192 / 96 = 5080.
        const int32_t h = foundation::Arrondi(ph * 2540 / PixelsParPouceEcran());
        const int32_t w = foundation::Arrondi(h * pw / ph);
        Height = h;
        Width = w;
    }
    return true;
}

void TImageFond::MettreAEchelle(double aResolutionX, double aResolutionY) {
    // Written as a negation so that NaN is refused too.
    if (!(aResolutionX > 0) || !(aResolutionY > 0))
        throw foundation::EArgument("Résolution non valide : elle doit être positive.");
    if (!Gra || Gra->Empty())
        return;
    const int32_t w = foundation::Arrondi(Gra->Width() * 2540.0 / aResolutionX);
    const int32_t h = foundation::Arrondi(Gra->Height() * 2540.0 / aResolutionY);
    Width = w;
    Height = h;
}

std::string TImageFond::TexteInfo() const {
    using foundation::TexteBooleen;
    return "Fic.OK: " + TexteBooleen(FichierOK(), 1) + ", " + "Garder Prop." + ": " +
           TexteBooleen(Prop_Garder, 1) + ", " + "Vis." + ": " + TexteBooleen(Visible, 1) + ", " +
           Fichier + ", " + "Pos." + foundation::TextePoint({Left, Top}) + ", " + "Taille" +
           foundation::TextePoint({Width, Height});
}

} // namespace model
