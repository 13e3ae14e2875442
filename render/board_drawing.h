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

#include <vector>

namespace model {
class TVardo;
}

namespace render {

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

    // Appends every object of a list (anything that iterates over pointers).
    template <class Liste, class T> static void Ajouter(std::vector<const T*>& v, const Liste& l) {
        for (const auto* o : l)
            v.push_back(o);
    }
};

// The objects of a board.
TContenuCircuit ContenuCircuit(const model::TVardo& vardo);

// The whole board, the layers chosen by VisuCanvas.Couches: the main ground
// plane then the copper side; the main plane then the component side; the
// silkscreen; last the outline when VisuCanvas.Bordure.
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
// With ownFace clear the text is drawn only when it lies on `couche`, whose
// colour it takes.
void DessinerTexte(Canvas& canvas, const TEtatDessin& etat, const model::TTexteKV& texte,
                   bool ownFace, uint8_t couche);
void DessinerBordure(Canvas& canvas, const TEtatDessin& etat, const model::TBordure& bordure);

} // namespace render
