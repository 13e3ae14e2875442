// Drawing a footprint (a component with its pads, contours, arcs, drawing
// zones, texts, four fields and origin) on any canvas, by the drawing state
// of render/drawing.h.
#pragma once

#include "model/component.h"
#include "render/drawing.h"

namespace render {

// The whole component (tout), or one layer of it: couche 0 or 1 (a copper
// layer) its pads, couche 2 (the silkscreen) its zones, contours, arcs and
// fields when its placement is one of FacesImplantation; with origine, its
// origin mark. The outline colour is the option colour 7 for a component
// mounted on the copper side, 5 otherwise.
void DessinerComposant(Canvas& canvas, const TEtatDessin& etat, const model::TComposant& composant,
                       bool tout, uint8_t couche, bool origine);

// Its zones, contours and arcs, in that order (the outline colour already
// set in the parameters).
void DessinerDessinComposant(Canvas& canvas, const TParamDessin& p,
                             const model::TComposant& composant);
// Its pads that the layers drawn show.
void DessinerPastillesComposant(Canvas& canvas, const TEtatDessin& etat,
                                const model::TComposant& composant);
// Its visible fields, when fields are drawn.
void DessinerChampsComposant(Canvas& canvas, const TEtatDessin& etat,
                             const model::TComposant& composant);
// Its texts.
void DessinerTextesComposant(Canvas& canvas, const TParamDessin& p,
                             const model::TComposant& composant);

// A pad: its land or lands, its hole and its number.
void DessinerPastille(Canvas& canvas, const TEtatDessin& etat, const model::TPastille& pastille);
// A land or a hole of that shape centred on the canvas point C, pen and
// brush in the colour.
void DessinerFormePastille(Canvas& canvas, const TParamDessin& p, TColor couleur,
                           const model::TDimPastille& dim, TPoint c);
// A footprint field.
void DessinerChamp(Canvas& canvas, const TParamDessin& p, const foundation::TChamp& champ);
// A footprint text. EDebordement when its scaled height does not fit 32 bits.
void DessinerTexteComposant(Canvas& canvas, const TParamDessin& p, const model::TTexte& texte);
// The origin mark: a cross and a circle, the point itself set.
void DessinerOrigine(Canvas& canvas, const TParamDessin& p, TPoint point, TColor couleur);

// The regular hexagon of radius R, and the octagon of half-size R, centred on
// the canvas point, filled with the canvas's brush.
void DessinerHexagone(Canvas& canvas, TPoint centre, int32_t r);
void DessinerOctogone(Canvas& canvas, TPoint centre, int32_t r);

} // namespace render
