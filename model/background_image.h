// The background image of a board's sheet: a picture (a scanned or drawn
// layout) shown under the board to trace over. It is a logo whose own
// placement is Left, Top, Width and Height (the inherited Pos, L and H are
// not used), with a visibility flag. Like every logo it keeps only the path
// of its picture, and a picture that cannot be read only marks it not valid.
#pragma once

#include "model/logo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// The screen's pixels per inch, by which a background picture is given its
// size on loading. The window layer sets it at start; 96 until then.
int PixelsParPouceEcran();
void DefinirPixelsParPouceEcran(int pixelsParPouce);

class TImageFond : public TCustomLogo {
public:
    bool Visible = false;
    int32_t Top = 0;
    int32_t Left = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    // Not visible, keeping proportions, an empty bitmap as picture, all
    // sizes 0.
    TImageFond();

    // The picture file exists (FichierValide tells whether it was decoded).
    bool FichierOK() const;

    // The logo assignment, then Visible, Top, Left, Width and Height; only
    // from another background image.
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;

    // Reads the record line: fields 0 to 5, the keep-proportions flag from
    // field 6 when the line has it (true otherwise). The picture is not
    // loaded. A missing field raises EIndexListe, a wrong one EConversion;
    // the image is then left as it was.
    void Lire(std::string_view s);
    // Fichier·Left·Top·Width·Height·Visible·Prop_Garder·0·
    std::string EcrireFichier() const override;
    // The line has at least the 6 fields Lire needs.
    static bool ParametreValide(std::string_view s);

    // Takes the picture object the extension calls for (another extension
    // keeps the current one) and decodes the file when it exists. With
    // aMiseAEchelle the size follows the picture at the screen's
    // resolution. A picture that cannot be decoded marks the image not valid
    // and adds "<Fichier>: Fichier image non valide" to slResult when it is
    // given; it is never raised. True when the picture was decoded.
    bool ChargerFichier(bool aMiseAEchelle, TStringList* slResult = nullptr);
    // Width and Height from the picture's size at these resolutions (dots
    // per inch). Without a decoded picture nothing changes; a resolution
    // that is not positive raises EArgument.
    void MettreAEchelle(double aResolutionX, double aResolutionY);

    std::string TexteInfo() const override;
};

} // namespace model
