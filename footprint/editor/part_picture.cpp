/*
 * Draws a footprint block as a picture for copying out. EtatImagePartie builds the fixed drawing
 * state from the options, and ImagePartie passes it, with the block's shapes, to the shared
 * picture routine. The block must already be moved to the origin, because the state applies no
 * offset.
 */
#include "footprint/editor/part_picture.h"

#include "render/footprint_drawing.h"

namespace footprint {

render::TEtatDessin EtatImagePartie(const TOption& options, bool trous, bool numeros) {
    render::TEtatDessin etat;
    render::TParamDessin& pd = etat.ParamDessin;
    // 1/100 mm to tenths of a millimetre.
    pd.Zoom = 10;
    // With no shift here, a shape left at negative coordinates would fall outside the picture.
    pd.DecalageX = 0;
    pd.DecalageY = 0;
    pd.Cible = 0;
    pd.CouleursPropres = false;
    pd.CouleurContour = options.Couleur[1];
    pd.CouleurFondPointille = 0xFFFFFF;
    render::TVisuCanvas& v = etat.VisuCanvas;
    v.Couches = model::kSetCu | model::kSetCo | model::kSetIm;
    v.Couleur[11] = 0x008000;
    v.Couleur[12] = 0x0000FF;
    v.Couleur[6] = options.Couleur[2];
    v.Couleur[10] = options.Couleur[4];
    v.CouleurTrou = 0xFFFFFF;
    v.Trou = trous;
    // One flag drives both hole settings, so they cannot differ.
    v.TrouCMS = trous;
    v.Numero = numeros;
    return etat;
}

render::TCopieBloc ImagePartie(const TBlock& bloc, int32_t largeur, int32_t hauteur,
                               const render::TEtatDessin& etat) {
    // Later shapes paint over earlier ones: zones lie at the bottom and pads come last, so that
    // their holes and numbers stay visible.
    return render::DessinerImageCopie(largeur, hauteur, [&](platform::Canvas& canvas) {
        for (const model::TZoneDessin* z : bloc.LZo)
            render::DessinerZoneDessin(canvas, etat.ParamDessin, *z);
        for (const model::TContour* co : bloc.LCo)
            render::DessinerContour(canvas, etat.ParamDessin, *co);
        for (const model::TArc* a : bloc.LAr)
            render::DessinerArc(canvas, etat.ParamDessin, *a);
        for (const model::TPastille* p : bloc.LPa)
            render::DessinerPastille(canvas, etat, *p);
    });
}

} // namespace footprint
