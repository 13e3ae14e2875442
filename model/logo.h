// Logos: a picture file placed on the drawing. The document keeps the path,
// the placed size and the proportion rule, never the picture itself; the
// decoded picture (Gra) is held for drawing and shared, not copied, between
// copies of a document.
//
// A stored path is data: it is used as a path only when, with "\" read as
// "/", it is absolute; anything it names must be a regular file, and the
// picture is decoded within the size and pixel limits of platform/picture.h.
// A missing, unreadable or corrupt picture leaves the logo in the document,
// marked not valid (FichierValide false), and never stops a document from
// opening.
#pragma once

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/arc.h"
#include "model/liste_objet.h"
#include "platform/picture.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

using foundation::TStringList;
using foundation::TTaille;
using platform::Picture;

// The message added for a picture that cannot be decoded.
inline constexpr std::string_view kFichierImageNonValide = "Fichier image non valide";

// The picture kind of a picture object: 0 bitmap, 1 JPEG, 2 PNG, 3 SVG (0
// when there is none).
uint8_t TypeGraphique(const Picture* gra);

// The picture object a file's extension calls for (".bmp", ".jpg", ".png",
// ".svg", without regard to case); null for any other extension.
std::unique_ptr<Picture> CreerGraSelonExt(std::string_view fichier);

// The stored path as a path of this system ("\" read as "/"); empty when it
// is not an absolute path (a path of another system, or a relative one).
std::string CheminImageLocal(std::string_view fichier);
// The file name part of a stored path (after the last "\" or "/").
std::string NomFichierImage(std::string_view fichier);
// The stored path names something (other than a folder) on this system.
bool FichierImageExiste(std::string_view fichier);
// Reads the picture file into gra (none: nothing to read into). When it
// cannot be decoded, gra is cleared and kFichierImageNonValide added to
// slResult (when given) after the file's name. True when decoded.
bool DecoderImage(Picture* gra, const std::string& fichier, TStringList* slResult);

class TCustomLogo : public TAvecPosition {
public:
    // Placed width and height, hundredths of a millimetre.
    int32_t L = 0;
    int32_t H = 0;
    // The picture file's full path, as stored.
    std::string Fichier;
    // Keep the picture's own proportions when resizing.
    bool Prop_Garder = false;
    // The picture's own width / height.
    double Prop_Ori = 0;
    // The decoded picture; null when no picture object exists.
    std::unique_ptr<Picture> Gra;
    // The picture was found and decoded.
    bool FichierValide = false;

    // An empty logo: everything zero, no picture object.
    TCustomLogo() = default;
    // A logo newly placed: L, H and Fichier, the picture loaded; a loaded
    // bitmap, JPEG or PNG picture keeps its proportions.
    TCustomLogo(int32_t aL, int32_t aH, std::string aFichier);
    // Reads a record line (fields 0 to 6), then loads the picture; the
    // stored keep-proportions flag is kept. A missing field raises
    // EIndexListe, a wrong one EConversion.
    explicit TCustomLogo(std::string_view ligneFichier);
    explicit TCustomLogo(const foundation::TListeChamps& champs);
    TCustomLogo(const TCustomLogo&) = delete;
    TCustomLogo& operator=(const TCustomLogo&) = delete;

    // (Re)loads the picture: FichierValide tells whether it was found and
    // decoded. A picture that exists but cannot be decoded adds
    // "<Fichier>: Fichier image non valide" to slResult when it is given.
    bool ChargerFichier(TStringList* slResult = nullptr);
    // With a picture: L and H from its size in pixels (× 10), Prop_Ori their
    // ratio.
    void InitTaille();
    // The box from Pos to Pos + (L, H).
    void CalculerTaille(TTaille& taille) const;
    // Corner 1 Pos, 2 top right, 3 bottom right, 4 bottom left; EIndexListe
    // for another index.
    TPoint Angle(int aIndex) const;

    // Pos, H, L, Fichier, FichierValide, Prop_Garder and Prop_Ori of any
    // logo; the picture is shared when the source has a valid one.
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;

    // Checks that the picture file exists; when it does not, looks for a
    // file of the same name in the folder of aFileName (the document being
    // checked) and takes it (see the .cpp). slResult1 receives the report
    // lines, slResult2 (kept sorted, without duplicates regardless of case)
    // the names of the pictures not found.
    bool VerifierFichierImage(const std::string& aFileName, std::string_view aInfoFolio,
                              std::string_view aInfoCartouche, TStringList* slResult1,
                              TStringList* slResult2);

    virtual std::string TexteInfo() const;
    // Pos.X·Pos.Y·L·H·Fichier·Prop_Garder·round(Prop_Ori × 1000)·
    virtual std::string EcrireFichier() const;

protected:
    // The fields of a record line, without loading the picture.
    void LireChamps(const foundation::TListeChamps& champs);
    // Loads the picture of a newly placed logo.
    void ChargerNouveau();
};

// A list of logos (T is TCustomLogo or one of its kinds).
template <class T = TCustomLogo, TPossession P = TPossession::Proprietaire>
class TListCustomLogoT : public TListObjetV<T, P> {
    static_assert(std::derived_from<T, TCustomLogo>);

public:
    // VerifierFichierImage of every logo in order; how many failed.
    int VerifierFichierImage(const std::string& aFileName, std::string_view aInfoFolio,
                             std::string_view aInfoCartouche, TStringList* slResult1,
                             TStringList* slResult2) {
        int n = 0;
        for (T* l : *this)
            if (!l->VerifierFichierImage(aFileName, aInfoFolio, aInfoCartouche, slResult1,
                                         slResult2))
                ++n;
        return n;
    }
    int NbImageValide() const {
        int n = 0;
        for (const T* l : *this)
            if (l->FichierValide)
                ++n;
        return n;
    }
    // The lower-cased path of every valid logo whose file exists, each once.
    void ListeImage(TStringList& slResult) const;
    // Every logo whose Fichier is oldFileName (without regard to case) takes
    // newFileName (not reloaded) and is appended to lResultI.
    void ModifierLien(std::string_view oldFileName, const std::string& newFileName,
                      TListObjet<T, TPossession::Vue>& lResultI);
};

void AjouterImageListe(TStringList& slResult, const TCustomLogo& logo);
bool MemeFichierImage(std::string_view a, std::string_view b);

template <class T, TPossession P>
void TListCustomLogoT<T, P>::ListeImage(TStringList& slResult) const {
    for (const T* l : *this)
        AjouterImageListe(slResult, *l);
}

template <class T, TPossession P>
void TListCustomLogoT<T, P>::ModifierLien(std::string_view oldFileName,
                                          const std::string& newFileName,
                                          TListObjet<T, TPossession::Vue>& lResultI) {
    for (T* l : *this)
        if (MemeFichierImage(l->Fichier, oldFileName)) {
            l->Fichier = newFileName;
            lResultI.Add(l);
        }
}

using TListCustomLogo = TListCustomLogoT<TCustomLogo>;

} // namespace model
