// Drawing a board, or one of its layers, on any canvas: ground planes with
// their clearances and thermal spokes, tracks, components (pads on the copper
// layers, outlines and fields on the silkscreen), board texts (mirrored ones
// included), logos and the board outline. Later drawing covers earlier
// drawing.
//
// The objects to draw are given as a TContenuCircuit, which a board, a block
// or a selection fills; the drawing skips whatever lies outside the canvas's
// visible part, so its cost follows what shows.
#pragma once

#include "model/board_objects.h"
#include "model/component.h"
#include "model/ground_planes.h"
#include "render/drawing.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace model {
class TVardo;
}

namespace render {

// A box in board units with room for widened boxes beyond 32 bits.
struct TBoiteGrille {
    int64_t Xmin = 0;
    int64_t Ymin = 0;
    int64_t Xmax = -1;
    int64_t Ymax = -1;

    bool IsVide() const { return Xmax < Xmin || Ymax < Ymin; }
};

// A uniform grid over the boxes of the objects of a list: a rectangle finds
// the objects whose box meets it, each once and in list order.
class TGrilleBoites {
public:
    TGrilleBoites() = default;
    // One box per object, the index in the list is the object's; objects with
    // an empty box are never found. With an earlier grid made from the very
    // same boxes, its cells are shared instead of made again.
    explicit TGrilleBoites(std::span<const TBoiteGrille> boites,
                           const TGrilleBoites* ancienne = nullptr);

    // The indexes, in ascending order, of the objects whose box meets r
    // (edges included).
    void Chercher(const TBoiteGrille& r, std::vector<uint32_t>& indices) const;
    // The length of the list the grid was made for.
    size_t Taille() const { return d_ != nullptr ? d_->taille_ : 0; }
    // Whether the grid was made from these boxes.
    bool MemesBoites(std::span<const TBoiteGrille> boites) const;

private:
    // An object in a cell (its place in ids_), with the first cell (column,
    // row) it lies in.
    struct Entree {
        uint32_t Indice;
        uint16_t Colonne;
        uint16_t Rangee;
    };
    // The cells, never changed once made: grids made from the same boxes
    // share them.
    struct Donnees {
        size_t taille_ = 0;
        // The objects with a box, in list order: their indexes and boxes.
        std::vector<uint32_t> ids_;
        std::vector<TBoiteGrille> boites_;
        // The objects of cell k are entrees_[debuts_[k] .. debuts_[k + 1]).
        std::vector<uint32_t> debuts_;
        std::vector<Entree> entrees_;
        // Objects over too many cells (places in ids_), looked at on every
        // search.
        std::vector<uint32_t> grands_;
        int64_t x0_ = 0, y0_ = 0, pasX_ = 1, pasY_ = 1;
        int32_t nx_ = 0, ny_ = 0;
    };
    std::shared_ptr<const Donnees> d_;
};

class TIndexCircuit;

// The objects of a board (or of a block) to draw, owned elsewhere.
struct TContenuCircuit {
    // The main ground plane (none when null).
    const model::TPlanMasse* PMasse = nullptr;
    std::vector<const model::TPlanMasse*> ListP;
    std::vector<const model::TSegment*> ListS;
    std::vector<const model::TComposant*> ListC;
    std::vector<const model::TTexteKV*> ListT;
    std::vector<const model::TLogoKV*> ListL;
    std::vector<const model::TBordure*> ListB;
    // Drawn only with Option.Guides.
    std::vector<const model::TGuide*> ListG;

    // Appends every object of a list (anything that iterates over pointers).
    template <class Liste, class T> static void Ajouter(std::vector<const T*>& v, const Liste& l) {
        for (const auto* o : l)
            v.push_back(o);
    }

    // Where the objects above lie (IndexerContenu), so that a drawing visits
    // only the objects it may show; none: every object is visited.
    // Whoever changes the lists or the objects makes the index again (or
    // drops it). The drawing is the same with or without it.
    std::shared_ptr<const TIndexCircuit> Index;
};

// The objects of a board.
TContenuCircuit ContenuCircuit(const model::TVardo& vardo);

// Makes the index of the contents as they are now (replacing any). The grids
// of an earlier index (of these or other contents) whose objects lie where
// they lay then serve again: the index is the same as one made anew.
void IndexerContenu(TContenuCircuit& c, const TIndexCircuit* ancien = nullptr);
// Whether the contents hold the very objects an index (theirs when null)
// was made from.
bool IndexAJour(const TContenuCircuit& c, const TIndexCircuit* index = nullptr);
// The drawing without the index, object after object: what the index must
// give (and the way taken when there is none).
void DessinerCircuitCanvasSansIndex(Canvas& canvas, const TEtatDessin& etat,
                                    const TContenuCircuit& c);

// The whole board, the layers chosen by VisuCanvas.Couches: the main ground
// plane then the copper side; the main plane then the component side (the
// two sides the other way round with Option.CoteComposantDabord); the
// silkscreen; the connections with Option.Guides; last the outline when
// VisuCanvas.Bordure.
void DessinerCircuitCanvas(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c);
void DessinerCircuitCanvas(Canvas& canvas, const TEtatDessin& etat, const model::TVardo& vardo);
// One layer (0 copper side, 1 component side, 2 silkscreen): logos, ground
// planes, tracks, components, texts.
void DessinerCouche(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c,
                    uint8_t couche);
void DessinerCouche(Canvas& canvas, const TEtatDessin& etat, const model::TVardo& vardo,
                    uint8_t couche);

void DessinerSegment(Canvas& canvas, const TEtatDessin& etat, const model::TSegment& segment);
// With ownFace clear the plane is drawn on `couche` when it lies on it; with
// ownFace set on its own copper side (the copper side first).
void DessinerPlanMasse(Canvas& canvas, const TEtatDessin& etat, const model::TPlanMasse& plan,
                       bool ownFace, uint8_t couche);
// The clearance of a plane pad, with its thermal spokes.
void DessinerPM_Pastille(Canvas& canvas, const TEtatDessin& etat,
                         const model::TPM_Pastille& pastille);
// The box a board text of extent t covers when drawn at pos (its width
// along the text, turned for a text at 90 degrees, placed by its alignment).
platform::TRect EtendueTexte(const model::TTexteKV& texte, platform::TTailleTexte t, TPoint pos);
// The text of `texte` in the colour q and the cell height `hauteur`,
// flipped left to right (turned by 90 degrees when its angle is not 0),
// anchored at pos as the unflipped text would be.
void TexteMiroir(Canvas& canvas, const model::TTexteKV& texte, TPoint pos, int32_t hauteur,
                 TColor q);
// With ownFace clear the text is drawn only when it lies on `couche`, whose
// colour it takes.
void DessinerTexte(Canvas& canvas, const TEtatDessin& etat, const model::TTexteKV& texte,
                   bool ownFace, uint8_t couche);
void DessinerBordure(Canvas& canvas, const TEtatDessin& etat, const model::TBordure& bordure);
// A connection, when Visible and CMSOK: a 1-pixel line of its style in the
// connection colour (index 8).
void DessinerGuide(Canvas& canvas, const TEtatDessin& etat, const model::TGuide& guide);

} // namespace render
