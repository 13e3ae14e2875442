// Drawing blocks of board objects: a block on a canvas, the preview of a
// block file, and the drawing of a block copied as a picture.
#pragma once

#include "model/block_file.h"
#include "model/board_options.h"
#include "render/board_drawing.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// The objects of a block.
TContenuCircuit ContenuBloc(const model::TBlock& bloc);

// The block with the drawing state the caller filled: the main plane and
// the copper side, the main plane and the component side, the silkscreen
// (each with its logos, planes, tracks, components and texts), the outline
// in colour 9, then the visible links in colour 8, each with its own pen
// style, at width round(Zoom / 6).
void DessinerExt(Canvas& canvas, const TEtatDessin& etat, const model::TBlock& bloc);
// The same for objects given one by one (the links apart).
void DessinerBlocContenu(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& contenu,
                         const std::vector<const model::TGuide*>& liens, bool avecLiens);

// The preview of a block file.
class TPrevue_KVB {
public:
    TPrevue_KVB();

    const model::TBlock& Blo() const { return *FBlo; }
    const TTaille& Taille() const { return FTaille; }
    bool Empty() const { return FEmpty; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }

    // Reads the block from the lines of a block file (empty lines dropped),
    // then its box and size; a block without objects is empty. A read error
    // (ELectureDocument) leaves the preview empty.
    void Charger(const foundation::TStringList& lignes);
    // The same from the bytes of a block file, decoded as a file is.
    void ChargerOctets(std::string_view octets);
    void ChargerFichier(const std::string& fichier);
    // Takes a copy of the other preview's block, box and size (the block it
    // held before is dropped, not added to).
    void Assign(const TPrevue_KVB& source);
    // Draws the block centred in the rectangle in the options' colours;
    // nothing when empty.
    void Draw(Canvas& canvas, const platform::TRect& rect, const model::TOption& options);

    // The zoom of the preview in a rectangle of largeur × hauteur pixels.
    static double ZoomApercu(int32_t largeur, int32_t hauteur, const TTaille& taille);

private:
    void Mesurer();

    std::unique_ptr<model::TBlock> FBlo;
    bool FEmpty = true;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    TTaille FTaille;
};

// The drawing state of a block copied as a picture at scale z: the options'
// colour mode and colours, the board view's faces, outlines, fields, holes
// and numbers.
TEtatDessin EtatCopieBloc(const model::TOption& options, const model::TCVis& cVis, double z);
// What a copied block draws: the copper side when the view shows it (main
// plane, then layer), the component side likewise, the silkscreen when an
// outline side is shown, the outline, and the links unless the options
// leave them out (Edition.Con).
void DessinerCopieBloc(Canvas& canvas, const TEtatDessin& etat, const model::TCVis& cVis,
                       const TContenuCircuit& contenu,
                       const std::vector<const model::TGuide*>& liens,
                       const model::TOption& options);

} // namespace render
